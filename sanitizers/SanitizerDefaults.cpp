// Linked into every program of the sanitizer build (VANTORY_SANITIZE), so
// the program, each test and a run by hand all check the same way without
// an environment to set up. The sanitizer runtime calls these at start-up;
// ASAN_OPTIONS, LSAN_OPTIONS and UBSAN_OPTIONS still override them.

extern "C" {

const char* __asan_default_options() {
  return "detect_stack_use_after_return=1:strict_init_order=1:check_initialization_order=1";
}

const char* __ubsan_default_options() { return "print_stacktrace=1"; }

// Only leaks of memory that a system library allocated itself and keeps
// for the life of the process; every other leak, anything allocated from
// our code or from Qt, is still reported and fails the run.
// - fontconfig: Qt loads the font configuration once and never calls
//   FcFini; the XML parser's nodes of that configuration are never freed.
// - libdbus: Qt's xcb platform looks for a session bus (for its theme and
//   accessibility); libdbus keeps buffers of that attempt.
const char* __lsan_default_suppressions() {
  return "leak:libfontconfig.so.1\n"
         "leak:libdbus-1.so.3\n";
}

}  // extern "C"
