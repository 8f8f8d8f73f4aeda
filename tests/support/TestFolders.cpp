/*
 * Provides file helpers for the per-test folder, whose root string is set through MutableTestRoot
 * and read through TestRoot. Whole-file writes and reads throw runtime_error on failure, and
 * SetFileAge sets an entry's times relative to now.
 */
#include "TestFolders.h"

#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace testing_support {

// A function-local static gives one shared root, and only code that declares this function can
// change it.
std::string& MutableTestRoot() {
  static std::string root;
  return root;
}

const std::string& TestRoot() { return MutableTestRoot(); }

void WriteFile(const std::string& path, const std::string& bytes) {
  // Missing folders are made first, so the open below does not fail on them.
  fs::create_directories(fs::path(path).parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // This one check after the write catches both a failed open and a failed write.
  if (!out) throw std::runtime_error("cannot write " + path);
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path);
  std::ostringstream buffer;
  buffer << in.rdbuf();
  return buffer.str();
}

bool FileExists(const std::string& path) { return fs::exists(path); }

void SetFileAge(const std::string& path, std::chrono::seconds age) {
  // Whole seconds only. The same time goes to both access and modification, and
  // AT_SYMLINK_NOFOLLOW dates a link rather than its target.
  const timespec time{std::chrono::system_clock::to_time_t(std::chrono::system_clock::now() - age), 0};
  const timespec times[2] = {time, time};
  if (::utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW) != 0)
    throw std::runtime_error("cannot date " + path);
}

std::string PreferencesPath() { return TestRoot() + "/config/Vantory"; }
std::string DocumentsPath() { return TestRoot() + "/home/Documents"; }

}  // namespace testing_support
