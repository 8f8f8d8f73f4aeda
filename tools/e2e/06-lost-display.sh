#!/usr/bin/env bash
# Block 6, losing the display: the X server goes away under the program (a
# desktop session that ends abruptly, a dropped remote display). Qt's X11
# plugin then calls exit(1); the program must end there as a bare Qt program
# does ("The X11 connection broke", status 1, no crash, no sanitizer
# report), in every state it can be in: idle, with a table holding an
# unsaved edit, with the Load File dialog open and with Delete Name's
# question up. Each case runs on an X server of its own, which it stops.
# None stores anything: the program ends before any window closes.
#
# Sets up: vantory.txt (position 70,10, a count of 1) and an empty
# firstnames.txt, as block 5 leaves them: a name is added before Delete
# Name can ask. Screenshots: e2e-lost-edited.png, e2e-lost-load-file.png,
# e2e-lost-question.png.
#   tools/e2e/06-lost-display.sh [path/to/vantory [artefact folder]]
# shellcheck source-path=SCRIPTDIR source=lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
starts_numbered_from 6

mkdir -p "$prefs"
printf '#Window1Position 70,10\n#SavedNoNames 1\n' >"$prefs/vantory.txt"
: >"$store"

# display_lost CASE SETUP...: starts the program on a new X server, runs
# SETUP there, stops the server and checks how the program ended.
display_lost() {
  new_display lost
  start_program
  "${@:2}"
  kill "$new_xvfb_pid"
  wait "$new_xvfb_pid" 2>/dev/null || true
  wait "$new_wm_pid" 2>/dev/null || true
  new_xvfb_pid="" new_wm_pid=""
  export DISPLAY=$shared_display
  poll "$wait_seconds" program_ended ||
    fail "start $run ($1): vantory still runs ${wait_seconds} s after its display went away"
  local output=$work/vantory-$run.log
  ended_with "$app_pid" 1 "vantory, its display gone ($1),"
  app_pid=""
  no_sanitizer_report "$output" "when the display went away ($1)"
  grep -q 'The X11 connection broke' "$output" ||
    fail "start $run ($1): vantory ended without saying the X11 connection broke"
  log "start $run: display lost $1: \"The X11 connection broke\", status 1"
}
# The cases.
add_a_name() {
  open_first_names
  add_name Dana
}
table_edited() {
  add_a_name
  screenshot e2e-lost-edited.png
}
load_file_open() {
  open_first_names
  open_load_file
  screenshot e2e-lost-load-file.png
}
question_up() {
  add_a_name
  click "$table" "$table_content" 60 30
  ask_delete_name
  screenshot e2e-lost-question.png
}
store_before=$(cksum <"$store") prefs_before=$(cksum <"$prefs/vantory.txt")
display_lost idle :
display_lost "a table holding an unsaved edit" table_edited
display_lost "the Load File dialog open" load_file_open
display_lost "Delete Name's question up" question_up
[ "$(cksum <"$store")" = "$store_before" ] && [ "$(cksum <"$prefs/vantory.txt")" = "$prefs_before" ] ||
  fail "a lost display changed the stored first names or preferences"
