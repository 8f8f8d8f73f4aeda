#!/usr/bin/env bash
# End-to-end test: the built program in a real X session (Xvfb + openbox),
# used and closed the way a person does it, five starts in a row with one
# home folder:
#   1. first start: the window shows at the default place, the last menu
#      (behind the narrow menu bar's extension) opens from the keyboard;
#      closed through the window manager, the program stores its
#      preferences and both name tables and quits;
#   2. second start: the window comes back where it was stored; the user
#      moves it, raises the count by one and closes it again;
#   3. third start: the window comes back at the moved place with the count
#      kept; in the first-name table a pasted two-line name is added as one
#      name and Load File on a FIFO is refused at once; closing stores the
#      same position again (no drift);
#   4. a start watched on the X server: only the main window is mapped,
#      the pasted name came back, Delete Name asks once, a dragged row stays
#      selected, a long save shows the wait cursor;
#   5. a stored position off every screen with Qt's options on the command
#      line, an empty first-name table on Print (with a count of -3 the
#      print dialog opens; with a count of 1 a plain message, no print
#      dialog), and help, about box and self-test left open at the quit
#      (exit status 0);
#   6. losing the display: on an X server of its own that then stops, the
#      program ends as a bare Qt program does (it says "The X11 connection
#      broke", status 1, no crash), idle, with a table holding an unsaved
#      edit, with the Load File dialog open and with Delete Name's question
#      up;
#   7. a 20,000,000-character name loaded from a file: Delete Name's prompt
#      shows within a second, narrow, the name shortened with an ellipsis;
#      the stored table keeps the name whole;
#   8. the help window: its scroll bar's thumb is at the top on opening and
#      goes down and up with the text; Tab and Shift+Tab in the help text
#      leave it unchanged;
#   9. writes that fail: on a full disk (tmpfs) each Save Vantory to a File
#      says so and the quit keeps every file; a read-only settings folder,
#      read-only files and an unreadable store (as a user of no
#      privileges): one plain message a table, none for vantory.txt,
#      every file kept;
#  10. two copies on one settings folder: the second says so and ends
#      (status 1) with no main window and nothing written, and the first's
#      edits survive; a copy killed with kill -9 does not block the next;
#      stored places 0,0 and -20,-5 are used as stored;
#  11. lock files in the way: empty, garbled, a folder, a dangling link, a
#      dead process's, one naming a live process that holds nothing, and
#      (as a user of no privileges) an unreadable one and root's: each
#      starts as usual (status 0, tables stored, lock gone); another
#      machine's lock is named in a message (status 1); a live copy's lock
#      made unreadable, and a folder made read-only (its stores links into a
#      writable folder), still refuse a second copy; the stale lock left in
#      that folder is run without, one copy at a time.
#  12. ending with the session: SIGTERM, SIGHUP and SIGINT each end the
#      program as a quit (the edited table stored, vantory.txt written, the
#      lock released, status 0), also with Delete Name's question up and
#      with the Load File dialog open; a session manager (xsm) saves with
#      every window left open, then ends the program as a quit.
#  13. a larger desktop font: under Qt's GTK theme with GTK's font at 14
#      points the windows grow with the font, and every label and button
#      text of the main window, the first-name table and the about box
#      shows whole; Delete Name's question shows whole too.
#  14. a first-name table of one 20,000,000-character name, a count of 5,
#      Print Vantory into a PDF file through the print dialog: the PDF is
#      whole within seconds and renders at once, the names' lines stop
#      above the footer; 200 such names show the wait cursor.
#
#   tools/e2e.sh [path/to/vantory [artefact folder]]
#
# Screenshots go to the artefact folder (default: the binary's folder):
# e2e-main.png, e2e-about.png, e2e-second.png, e2e-third.png,
# e2e-pasted.png, e2e-fifo.png, e2e-delete-last-row.png, e2e-dropped.png,
# e2e-delete-after-drop.png, e2e-offscreen-position.png,
# e2e-empty-table.png, e2e-windows-open.png, e2e-help-top.png,
# e2e-help-end.png, e2e-help-tab.png, e2e-lost-edited.png,
# e2e-lost-load-file.png, e2e-lost-question.png, e2e-huge-name.png,
# e2e-said-<start>-<n>.png, e2e-second-copy.png, e2e-other-machine.png,
# e2e-signal-TERM.png, e2e-signal-HUP.png, e2e-signal-INT.png,
# e2e-signal-question.png, e2e-signal-load-file.png, e2e-session-saved.png,
# e2e-font-main.png, e2e-font-table.png, e2e-font-delete.png,
# e2e-font-about.png, e2e-print-dialog.png, e2e-huge-print.png,
# e2e-print-dialog-200.png, e2e-huge-print-after.png. Set E2E_KEEP=1 to
# keep the temporary home folder and logs.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
binary=$(realpath "${1:-$root/build/vantory}")
artefacts=$(realpath "${2:-$(dirname "$binary")}")

# The content areas below the menu bars: the main window's, a table window's.
readonly main_content=92 table_content=520
readonly wait_seconds=30

fail() {
  echo "e2e: FAIL: $*" >&2
  exit 1
}
log() { echo "e2e: $*"; }

[ -x "$binary" ] || fail "no program at $binary (build it first)"
for tool in Xvfb openbox xdotool wmctrl xwininfo xprop xev import convert xclip python3 pdfinfo pdftoppm xsm iceauth; do
  command -v "$tool" >/dev/null ||
    fail "$tool is missing (tools/setup.sh test installs xvfb openbox xdotool wmctrl x11-utils imagemagick xclip python3 poppler-utils x11-session-utils x11-xserver-utils)"
done
mkdir -p "$artefacts"

work=$(mktemp -d /tmp/vantory-e2e.XXXXXX)
xvfb_pid="" wm_pid="" app_pid="" second_pid="" new_xvfb_pid="" new_wm_pid="" xsm_pid="" sleeper_pid=""
cleanup() {
  local status=$?
  # Only the processes this script started.
  for pid in "$sleeper_pid" "$second_pid" "$app_pid" "$xsm_pid" "$new_wm_pid" "$new_xvfb_pid" "$wm_pid" "$xvfb_pid"; do
    [ -n "$pid" ] && kill "$pid" 2>/dev/null || true
  done
  for pid in "$sleeper_pid" "$second_pid" "$app_pid" "$xsm_pid" "$new_wm_pid" "$new_xvfb_pid" "$wm_pid" "$xvfb_pid"; do
    [ -n "$pid" ] && wait "$pid" 2>/dev/null || true
  done
  if [ "$status" -ne 0 ]; then
    for f in "$work"/*.log; do
      [ -s "$f" ] || continue
      echo "---- $(basename "$f")" >&2
      tail -n 40 "$f" >&2
    done
    echo "e2e: 0 passed, 1 failed"
  fi
  # The small file system of the full-disk check, if a failure left it.
  mountpoint -q "$work/full" 2>/dev/null && umount "$work/full"
  mountpoint -q "$work/full" 2>/dev/null && umount "$work/full"
  if [ "${E2E_KEEP:-0}" = 1 ]; then
    echo "e2e: kept $work" >&2
  else
    rm -rf "$work"
  fi
}
trap cleanup EXIT

# poll SECONDS COMMAND...: runs the command until it succeeds; false when
# it still fails after that many seconds.
poll() {
  local deadline=$((SECONDS + $1))
  shift
  until "$@"; do
    [ $SECONDS -lt $deadline ] || return 1
    sleep 0.2
  done
}

# A home of its own: the program must find no earlier preferences, and must
# not touch the real user's.
export HOME=$work/home
export XDG_RUNTIME_DIR=$work/runtime
mkdir -p "$HOME" && mkdir -m 700 "$XDG_RUNTIME_DIR"
unset XDG_CONFIG_HOME XDG_DATA_HOME XDG_CACHE_HOME XDG_STATE_HOME XDG_DOCUMENTS_DIR \
  DBUS_SESSION_BUS_ADDRESS SESSION_MANAGER WAYLAND_DISPLAY QT_QPA_PLATFORMTHEME QT_STYLE_OVERRIDE
export QT_QPA_PLATFORM=xcb LANG=C.UTF-8 LC_ALL=C.UTF-8
prefs=$HOME/.config/Vantory

window_manager() { wmctrl -m 2>/dev/null | sed -n 's/^Name: //p' | grep .; }
# new_display NAME [WIDTHxHEIGHT]: starts an X server (1024x768 unless
# told) and openbox on it, and makes it the DISPLAY; their process ids go to
# new_xvfb_pid and new_wm_pid. Xvfb picks a free display itself and tells
# which through the fd.
new_display() {
  local name=$1 told=$work/$1.display size=${2:-1024x768}
  : >"$told"
  Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp 3>"$told" >"$work/xvfb-$name.log" 2>&1 &
  new_xvfb_pid=$!
  # Called by poll within this function, so it sees name and told.
  display_told() {
    [ -s "$told" ] || { kill -0 "$new_xvfb_pid" 2>/dev/null || fail "Xvfb ($name) did not start"; false; }
  }
  poll 10 display_told || fail "Xvfb ($name) gave no display within 10 s"
  export DISPLAY=":$(head -n 1 "$told")"
  openbox --sm-disable >"$work/openbox-$name.log" 2>&1 &
  new_wm_pid=$!
  poll 10 window_manager >/dev/null || fail "openbox did not take the display ($name) within 10 s"
}
new_display shared
xvfb_pid=$new_xvfb_pid wm_pid=$new_wm_pid new_xvfb_pid="" new_wm_pid=""
log "display $DISPLAY, window manager $(window_manager)"

# ---- Windows, keys and the pointer ------------------------------------------
run=0
window=""  # the main window of the running start

# The visible windows titled exactly $1 (a pattern), the main window left out:
# message boxes carry the program's name as their title, as the main window.
windows_titled() {
  xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | grep -vx "$window" || true
}
found=""
find_window() {
  found=$(windows_titled "$1" | head -n 1)
  [ -n "$found" ]
}
no_window() { [ -z "$(windows_titled "$1")" ]; }
# wait_for_window TITLE MESSAGE: sets $found to that window once it shows,
# within 10 s, or fails with the message.
wait_for_window() { poll 10 find_window "$1" || fail "start $run: $2"; }
wait_until_closed() { poll 10 no_window "$1" || fail "start $run: $2"; }

close_window() {
  # WM_DELETE_WINDOW, as the title bar's close button sends it.
  wmctrl -i -c "$(printf '0x%x' "$1")"
}

# Presses the keys one after the other, as a person does.
keys() {
  local key
  for key in "$@"; do
    xdotool key "$key"
    sleep 0.3
  done
}
# keys_to WINDOW KEY...: activates the window, then presses the keys.
keys_to() {
  xdotool windowactivate --sync "$1"
  sleep 0.3
  keys "${@:2}"
}
# Opens a menu item of the main window from the keyboard: Alt, Down opens
# the File menu, then the keys given (Right steps to the next menu).
menu_keys() { keys_to "$window" Alt_L Down "$@"; }

# The height of window $1's menu bar, above a content area $2 pixels high.
menu_bar() { echo $(($(xwininfo -id "$1" | awk '/^ *Height:/ { print $2 }') - $2)); }
# click WINDOW CONTENT-HEIGHT X Y: clicks at x,y of the window's content area.
click() {
  xdotool mousemove --window "$1" "$3" $(($(menu_bar "$1" "$2") + $4)) click 1
  sleep 0.3
}

# Where the client area of the window is on the screen: "top,left", as the
# program stores its position.
client_position() {
  xwininfo -id "$window" | awk '
    /Absolute upper-left X:/ { x = $4 }
    /Absolute upper-left Y:/ { y = $4 }
    END { print y "," x }'
}
screenshot() { import -window root "$artefacts/$1"; log "screenshot $artefacts/$1"; }

# ---- Starts and quits -------------------------------------------------------
# is_message WINDOW: true for a dialog (the message boxes are titled
# "Vantory", as the main window is).
is_message() { xprop -id "$1" _NET_WM_WINDOW_TYPE 2>/dev/null | grep -q _NET_WM_WINDOW_TYPE_DIALOG; }
main_window_shown() {
  local id
  kill -0 "$app_pid" 2>/dev/null || fail "start $run: vantory ended before showing its window"
  for id in $(xdotool search --onlyvisible --name '^Vantory$' 2>/dev/null); do
    is_message "$id" || { window=$id; return 0; }
  done
  false
}
program_ended() { ! kill -0 "$app_pid" 2>/dev/null; }
gone() { ! xdotool search --onlyvisible --name '^Vantory$' 2>/dev/null | grep -qx "$1"; }

said=0  # message boxes answered since the program last started
# answer_messages COMMAND...: answers each message box as it shows (OK),
# after a screenshot, until the command succeeds; fails after 30 s.
answer_messages() {
  local deadline=$((SECONDS + wait_seconds)) id
  until "$@"; do
    [ $SECONDS -lt $deadline ] || fail "start $run: \"$*\" not reached within ${wait_seconds} s ($said messages answered)"
    for id in $(windows_titled Vantory); do
      is_message "$id" || continue
      said=$((said + 1))
      sleep 0.5
      screenshot "e2e-said-$run-$said.png"
      keys_to "$id" Return
      poll 10 gone "$id" || fail "start $run: a message box did not close on Return"
    done
    sleep 0.2
  done
}
# expect_said COUNT WHEN: that many messages were answered.
expect_said() { [ "$said" -eq "$1" ] || fail "start $run: $said messages $2, expected $1"; }

# launch COMMAND...: starts that command line in the background as the
# program of the next start.
launch() {
  run=$((run + 1)) said=0
  "$@" >"$work/vantory-$run.log" 2>&1 &
  app_pid=$!
  window=""
}
# Arguments go to the program's command line.
start_program() {
  launch "$binary" "$@"
  poll "$wait_seconds" main_window_shown ||
    fail "start $run: no window titled \"Vantory\" within ${wait_seconds} s"
  # Let it paint before anything looks at it.
  sleep 1
}
# start_as PREFIX...: starts the program under the command given (a user,
# another settings folder) and answers the messages shown before its window.
start_as() {
  launch "$@" "$binary"
  answer_messages main_window_shown
  sleep 1
}

# no_sanitizer_report LOG WHEN: a sanitizer's report ends the program with
# status 1 too, so a check of status 1 must look at the words.
no_sanitizer_report() {
  ! grep -qE 'Sanitizer|runtime error' "$1" || fail "start $run: a sanitizer report $2: $(head -n 20 "$1")"
}
# ended_with PID STATUS WHAT: waits for the process, which must end so.
ended_with() {
  local status=0
  wait "$1" || status=$?
  [ "$status" -eq "$2" ] || fail "start $run: $3 ended with status $status, not $2"
}
close_program() {
  close_window "$window"
  poll "$wait_seconds" program_ended ||
    fail "start $run: vantory still runs ${wait_seconds} s after its window was closed"
  ended_with "$app_pid" 0 vantory
  app_pid=""
}
# quit_answering: closes the main window and answers the messages until the
# program ends with status 0.
quit_answering() {
  close_window "$window"
  answer_messages program_ended
  ended_with "$app_pid" 0 vantory
  app_pid=""
}

# expect_refused WHAT [SCREENSHOT [PREFIX...]]: a copy started now (under the
# command prefix given: a user) shows one message and no other window, and
# ends with status 1 once it is answered.
second_ended() { ! kill -0 "$second_pid" 2>/dev/null; }
expect_refused() {
  local what=$1 shot=${2:-} second_windows
  "${@:3}" "$binary" >"$work/vantory-second.log" 2>&1 &
  second_pid=$!
  wait_for_window Vantory "$what showed no message"
  is_message "$found" || fail "start $run: $what shows a window that is no message (its main window?)"
  second_windows=$(xdotool search --onlyvisible --pid "$second_pid" 2>/dev/null || true)
  [ "$second_windows" = "$found" ] ||
    fail "start $run: $what shows windows $(echo $second_windows), not its message alone"
  if [ -n "$shot" ]; then
    sleep 0.5
    screenshot "$shot"
  fi
  keys_to "$found" Return
  poll "$wait_seconds" second_ended || fail "start $run: $what still runs after its message was closed"
  ended_with "$second_pid" 1 "$what"
  second_pid=""
  no_sanitizer_report "$work/vantory-second.log" "in the run of $what"
}

# The preferences file must be exactly these two lines.
expect_preferences() {
  local position=$1 count=$2 file=$prefs/vantory.txt
  [ -f "$file" ] || fail "start $run: no $file after closing"
  local expected
  expected=$(printf '#Window1Position %s\n#SavedNoNames %s\n' "$position" "$count")
  if [ "$(cat "$file"; echo x)" != "$expected"$'\nx' ]; then
    fail "start $run: $file holds
$(od -c "$file" | head -n 8)
expected
$expected"
  fi
}

expect_lines() {
  local file=$prefs/$1 lines=$2 got
  [ -f "$file" ] || fail "start $run: no $file after closing"
  got=$(wc -l <"$file")
  [ "$got" -eq "$lines" ] || fail "start $run: $file has $got lines, expected $lines"
}

# Opens Names > Show First Names from the keyboard; sets $table.
open_first_names() {
  menu_keys Right Right Return
  wait_for_window 'First Names' "Names > Show First Names showed no \"First Names\" window"
  table=$found
}
# add_name NAME: adds the name through New Name of the table shown.
add_name() {
  click "$table" "$table_content" 30 352
  xdotool type --delay 20 "$1"
  keys Return
}
# Load File in the table shown; waits for its file dialog.
open_load_file() {
  click "$table" "$table_content" 78 454
  wait_for_window 'Select a Text file' "Load File showed no \"Select a Text file\" dialog"
  sleep 0.5
}
# Delete Name in the table shown; waits for its question.
ask_delete_name() {
  click "$table" "$table_content" 237 395
  wait_for_window Vantory "Delete Name asked nothing"
  sleep 0.3
}

# ---- 1. First start: defaults ------------------------------------------------
start_program
first=$(client_position)
log "start 1: window at top,left $first (frame $(xprop -id "$window" _NET_FRAME_EXTENTS 2>/dev/null | sed 's/.*= //'))"
[ "$first" = "70,10" ] ||
  log "start 1: the window manager placed the window at $first, not at 70,10"
screenshot e2e-main.png
# The last menu ("Names Help", behind the extension of the narrow menu bar)
# from the keyboard, and its "About...".
menu_keys Right Right Right Right Down Return
poll 10 find_window 'About\.\.\.' ||
  fail "the keyboard (Alt, Down, Right x4, Down, Return) did not open \"About...\""
sleep 0.5
screenshot e2e-about.png
close_window "$found"
wait_until_closed 'About\.\.\.' "the about box did not close"
at_close=$(client_position)
close_program
expect_preferences "$at_close" 100
expect_lines firstnames.txt 164
expect_lines lastnames.txt 149
log "start 1: stored #Window1Position $at_close, #SavedNoNames 100, 164 first and 149 last names"

# ---- 2. Second start: back at the stored place; move it, count up, close ----
start_program
second=$(client_position)
[ "$second" = "$at_close" ] ||
  fail "start 2: window at top,left $second, but $at_close was stored (moved by the frame?)"
wmctrl -i -r "$(printf '0x%x' "$window")" -e 0,300,200,-1,-1
moved_away() { [ "$(client_position)" != "$second" ]; }
poll 10 moved_away || fail "start 2: the window manager did not move the window"
moved=$(client_position)
# The upper half of the up/down arrows (38,46 in the content area, 13 x 23).
click "$window" "$main_content" 44 51
sleep 0.2
screenshot e2e-second.png
close_program
expect_preferences "$moved" 101
log "start 2: moved to top,left $moved, count 101, stored"

# ---- 3. Third start: the moved place and the count come back; odd names and
# odd files; the position stays put.
# A name pasted with a line break is added as one name on one line: the
# store gets no empty line (which would end the table at the next read).
# Load File on a FIFO says "Load unsuccessful!" at once instead of waiting
# for a writer, and keeps the table.
store=$prefs/firstnames.txt
fifo=$HOME/Documents/names.fifo
mkdir -p "$HOME/Documents" && mkfifo "$fifo"
lines_before=$(wc -l <"$store")
start_program
third=$(client_position)
[ "$third" = "$moved" ] ||
  fail "start 3: window at top,left $third, but $moved was stored (moved by the frame?)"
screenshot e2e-third.png
open_first_names
xdotool windowactivate --sync "$table"
sleep 0.3

# Paste "Bea", a line break, "Carl" and the line end a copied line brings
# into New Name, then Return.
printf 'Bea\nCarl\n' | xclip -quiet -selection clipboard >/dev/null 2>&1 &
clip_pid=$!
sleep 0.3
click "$table" "$table_content" 30 352
xdotool key ctrl+v
sleep 0.3
screenshot e2e-pasted.png
keys Return
kill "$clip_pid" 2>/dev/null || true
wait "$clip_pid" 2>/dev/null || true

# Load File on a FIFO: the file dialog takes its path.
open_load_file
xdotool type --delay 20 "$fifo"
xdotool key Return
wait_for_window Vantory "Load File on a FIFO: no message within 10 s (did the program wait for a writer?)"
screenshot e2e-fifo.png
keys_to "$found" Return
wait_until_closed Vantory "the message after Load File on a FIFO did not close"

close_program
expect_preferences "$moved" 101
[ -p "$fifo" ] || fail "the FIFO was replaced"
expect_lines firstnames.txt $((lines_before + 1))
grep -qx 'Bea Carl' "$store" || fail "the pasted name is not stored as \"Bea Carl\""
! grep -qx '' "$store" || fail "$store holds an empty line"
log "start 3: back at $third with the count kept; the pasted name stored as \"Bea Carl\", Load File on a FIFO refused, table kept"

# ---- 4. Native desktop behaviour: a start watched on the X server ----------
# Start-up maps the main window only (the table windows it opens and closes
# again must not flash); every name comes back; Delete Name on the last row
# asks once; a dragged row stays the current row; a long save shows the
# wait cursor meanwhile.

# Delete Name, then OK in the box it opens (Cancel is its default button).
delete_name_ok() {
  ask_delete_name
  screenshot "e2e-delete-$1.png"
  keys shift+Tab space
  sleep 1
  no_window Vantory || fail "start $run: Delete Name on $1 asked a second time"
}
# Prints the pointer's cursor (XFixes) each time it changes, until a second
# after the file $1 appears (or 60 s).
watch_cursor() {
  python3 - "$1" <<'PY'
import ctypes, os, sys, time
x11, xfixes = ctypes.CDLL("libX11.so.6"), ctypes.CDLL("libXfixes.so.3")
class Image(ctypes.Structure):
    _fields_ = [("x", ctypes.c_short), ("y", ctypes.c_short), ("width", ctypes.c_ushort),
                ("height", ctypes.c_ushort), ("xhot", ctypes.c_ushort), ("yhot", ctypes.c_ushort),
                ("serial", ctypes.c_ulong), ("pixels", ctypes.POINTER(ctypes.c_ulong)),
                ("atom", ctypes.c_ulong), ("name", ctypes.c_char_p)]
x11.XOpenDisplay.restype = ctypes.c_void_p
xfixes.XFixesGetCursorImage.argtypes = [ctypes.c_void_p]
xfixes.XFixesGetCursorImage.restype = ctypes.POINTER(Image)
display = x11.XOpenDisplay(None)
last, end = None, time.time() + 60
while time.time() < end:
    i = xfixes.XFixesGetCursorImage(display).contents
    shape = (i.width, i.height, i.xhot, i.yhot,
             sum(1 for k in range(i.width * i.height) if i.pixels[k] >> 24))
    if shape != last:
        print(*shape, flush=True)
        last = shape
    if os.path.exists(sys.argv[1]):
        end = min(end, time.time() + 1)
    time.sleep(0.05)
PY
}

names_before=$(wc -l <"$store")
# Enough names that saving them takes longer than the wait cursor's delay.
sed -i 's/^#SavedNoNames .*/#SavedNoNames 15000000/' "$prefs/vantory.txt"
xev_log=$work/xev.log
xev -root -event substructure >"$xev_log" 2>&1 &
xev_pid=$!
sleep 0.5
start_program
kill "$xev_pid" 2>/dev/null || true
wait "$xev_pid" 2>/dev/null || true
maps=$(grep -c '^MapNotify' "$xev_log" || true)
[ "$maps" -eq 1 ] || fail "start $run: start-up mapped $maps windows, expected the main window only"
log "start $run: start-up mapped the main window only"

open_first_names
sleep 0.5
# The last row (Zoe): click a row, End moves to the last one.
click "$table" "$table_content" 60 30
keys End
delete_name_ok last-row
# Drag Alison (row 6) above Adam (row 1), step down once from where it
# lands, and delete that row: Adam, if the drop kept Alison current.
click "$table" "$table_content" 60 30
keys Home
row_y=$(($(menu_bar "$table" "$table_content") + 17 + 7))  # the list's top, its frame, half a row
xdotool mousemove --window "$table" 60 $((row_y + 6 * 14)) mousedown 1
for step in 4 3 2 1; do
  sleep 0.1
  xdotool mousemove --window "$table" 60 $((row_y + step * 14 - 4))
done
sleep 0.3
xdotool mouseup 1
sleep 0.5
screenshot e2e-dropped.png
keys Down
delete_name_ok after-drop
close_window "$table"
wait_until_closed 'First Names' "the \"First Names\" window did not close"
# The table as stored when its window closed: the names the restart read
# back, less the two deleted.
expect_lines firstnames.txt $((names_before - 2))
head=$(head -n 3 "$store" | tr '\n' ' ')
[ "$head" = "Abigail Alison Adrian " ] ||
  fail "after the drop and one step down, the table begins \"$head\", not \"Abigail Alison Adrian \""
grep -qx Zoe "$store" && fail "Zoe was not deleted"
grep -qx Yvonne "$store" || fail "Yvonne was deleted too"
grep -qx 'Bea Carl' "$store" || fail "start $run: \"Bea Carl\" was lost at the restart"
log "start $run: every name kept across the restart; Delete Name asked once for the last row; the dropped row stayed current"

# File > Save Vantory to a File, the pointer resting on the main window.
saved=$work/full-names.txt cursors=$work/cursors.log
xdotool windowactivate --sync "$window"
xdotool mousemove --window "$window" 100 80
sleep 0.3
watch_cursor "$saved" >"$cursors" &
watch_pid=$!
keys Alt_L Down Down Return
wait_for_window 'Save As' "Save Vantory to a File showed no \"Save As\" dialog"
sleep 0.5
xdotool type --delay 20 "$saved"
keys Return
xdotool mousemove --window "$window" 100 82
wait "$watch_pid" || fail "watching the cursor failed"
[ -f "$saved" ] || fail "Save Vantory to a File wrote no $saved"
shapes=$(sort -u "$cursors" | wc -l)
[ "$shapes" -ge 2 ] && [ "$(head -n 1 "$cursors")" = "$(tail -n 1 "$cursors")" ] ||
  fail "the cursor did not change while saving 15,000,000 names and change back (shapes seen: $(tr '\n' '/' <"$cursors"))"
rm -f "$saved"
log "start $run: the wait cursor showed while the save ran"
close_program

# ---- 5. A stored position far off every screen and a negative count; Qt's
# own options on the command line (-platform offscreen would hide the window
# from this display); an empty first-name store: Print Vantory
# (Ctrl+Shift+P) names the empty table in a plain message and opens no print
# dialog. Help, about box and self-test stay open at the quit.
printf '#Window1Position -5000,-5000\n#SavedNoNames -3\n' >"$prefs/vantory.txt"
: >"$store"
start_program -platform offscreen -reverse
fifth=$(client_position)
top=${fifth%,*} left=${fifth#*,}
[ "$top" -ge 0 ] && [ "$top" -lt 700 ] && [ "$left" -ge 0 ] && [ "$left" -lt 900 ] ||
  fail "start $run: stored -5000,-5000 opened the window at top,left $fifth, not on the screen"
screenshot e2e-offscreen-position.png

# A count of -3 draws no name, so the empty table is no obstacle: the print
# dialog opens (for a page of heading and footer); Escape cancels it.
keys_to "$window" ctrl+shift+p
wait_for_window 'Print' "Ctrl+Shift+P with a count of -3 opened no print dialog"
no_window Vantory || fail "start $run: a count of -3 gave a message instead of the print dialog"
keys Escape
wait_until_closed 'Print' "the print dialog did not close on Escape"
# Up four times to a count of 1: now a name is to be drawn.
for _ in 1 2 3 4; do click "$window" "$main_content" 44 51; done
keys_to "$window" ctrl+shift+p
wait_for_window Vantory "Ctrl+Shift+P with an empty first-name table showed no message"
sleep 0.5
screenshot e2e-empty-table.png
! xdotool search --onlyvisible --name '^Print' >/dev/null 2>&1 ||
  fail "start $run: a print dialog opened for an empty table"
# The words are the unit tests' to check (and the screenshot's to show):
# X gives no way to read them.
keys_to "$found" Return
wait_until_closed Vantory "the message about the empty table did not close"

menu_keys Right Right Right Right Return
wait_for_window 'Vantory Help' "Show Help opened no help window"
menu_keys Right Right Right Right Down Return
wait_for_window 'About\.\.\.' "About... opened no about box"
menu_keys Right Right Right Return
wait_for_window 'Self Test' "Check Now opened no self-test window"
sleep 0.5
screenshot e2e-windows-open.png
at_close=$(client_position)
close_program
expect_preferences "$at_close" 1
[ ! -s "$store" ] || fail "start $run: the empty first-name store was written to"
log "start $run: opened at $fifth for a stored -5000,-5000; Ctrl+Shift+P on an empty first-name table: with a count of -3 the print dialog, with 1 the plain message and no print dialog; quit with help, about and self-test open: exit 0"

# ---- 6. Losing the display: the X server goes away under the program (a
# desktop session that ends abruptly, a dropped remote display). Qt's X11
# plugin then calls exit(1); the program must end there as a bare Qt program
# does, status 1 and no crash, in every state it can be in. Each case runs on
# an X server of its own, which it stops; the other starts keep theirs.
shared_display=$DISPLAY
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
# The cases. The first-name table is empty from start 5: a name is added
# before Delete Name can ask. None is stored: the program ends before any
# window closes.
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

# ---- 7. A huge name: Load File of one 20,000,000-character line (no line
# break), select it, Delete Name. The prompt used to lay the whole name out
# for minutes: it must show within a second, narrower than the screen, the
# name shortened with "…"; Cancel keeps the name, and the store written
# when the table closes holds it whole.
huge=$HOME/Documents/huge-name.txt
head -c 20000000 /dev/zero | tr '\0' x >"$huge"
start_program
open_first_names
open_load_file
xdotool type --delay 20 "$huge"
xdotool key Return
wait_until_closed 'Select a Text file' "the file dialog did not close"
sleep 1
click "$table" "$table_content" 60 30
prompt_shown() { find_window Vantory; }
xdotool mousemove --window "$table" 237 $(($(menu_bar "$table" "$table_content") + 395))
started=$(date +%s%N)
xdotool click 1
# Poll often: the time is what this checks.
deadline=$((SECONDS + 10))
until prompt_shown; do
  [ $SECONDS -lt $deadline ] || fail "start $run: Delete Name on a 20,000,000-character name asked nothing within 10 s"
  sleep 0.02
done
took=$((($(date +%s%N) - started) / 1000000))
log "start $run: Delete Name's prompt for a 20,000,000-character name showed after $took ms"
[ "$took" -le 1000 ] || fail "start $run: Delete Name's prompt took $took ms to show, more than a second"
sleep 0.5
prompt=$found
width=$(xwininfo -id "$prompt" | awk '/^ *Width:/ { print $2 }')
log "start $run: the prompt is $width pixels wide"
[ "$width" -lt 900 ] || fail "start $run: the prompt is $width pixels wide on a 1024-pixel screen"
screenshot e2e-huge-name.png
keys_to "$prompt" Escape
wait_until_closed Vantory "the prompt did not close on Escape"
close_window "$table"
wait_until_closed 'First Names' "the \"First Names\" window did not close"
[ "$(wc -c <"$store")" -eq 20000001 ] && [ "$(tr -d x <"$store")" = "" ] ||
  fail "start $run: the stored table does not hold the 20,000,000-character name whole ($(wc -c <"$store") bytes)"
close_program
log "start $run: the prompt showed in $took ms, $width pixels wide; Cancel kept the name, stored whole"

# ---- 8. The help window's scroll bar and Tab: the thumb sits at the top of
# the track while the text shows its top, and goes down and back up with the
# text (the thumb nearly fills the track and is drawn darker than it, so
# that the short strip of track left over does not pass for the thumb). Tab and Shift+Tab in the help text, where no other
# control takes the focus, leave the text as it was.

# thumb_gaps PNG X TOP BOTTOM: the pixels between the ends of a vertical
# scroll bar (column X, rows TOP to BOTTOM) and its thumb, above and below.
# The thumb is the darkest stretch of one colour at least 5 pixels long:
# it is drawn darker than the track, and the arrows' faces are short.
thumb_gaps() {
  convert "$1" -crop "1x$(($4 - $3))+$2+$3" +repage -depth 8 gray:- | python3 -c '
import sys
column = sys.stdin.buffer.read()
runs, start = [], 0
for y in range(1, len(column) + 1):
    if y == len(column) or column[y] != column[start]:
        if y - start >= 5:
            runs.append((column[start], start, y))
        start = y
_, top, end = min(runs)
print(top, len(column) - end)'
}
# The help window's text area lies at 20,19 and is 310 x 309 in a content
# area 350 x 348; its scroll bar runs down its right edge inside the frame.
help_content=348
help_shot() {
  import -window "$help" "$artefacts/$1"
  log "screenshot $artefacts/$1"
}
help_gaps() {
  local bar
  bar=$(menu_bar "$help" "$help_content")
  thumb_gaps "$artefacts/$1" 322 $((bar + 20)) $((bar + 327))
}
# The text area's pixels, the scroll bar left out.
help_text_pixels() {
  local bar
  bar=$(menu_bar "$help" "$help_content")
  convert "$artefacts/$1" -crop "292x305+21+$((bar + 20))" +repage -depth 8 rgb:- | md5sum
}

start_program
menu_keys Right Right Right Right Return
wait_for_window 'Vantory Help' "Show Help opened no help window"
help=$found
sleep 0.5
help_shot e2e-help-top.png
# at_top ABOVE BELOW: the thumb touches the up arrow, with more track below.
at_top() { [ "$1" -le 20 ] && [ "$2" -gt "$1" ]; }
read -r above below < <(help_gaps e2e-help-top.png)
at_top "$above" "$below" ||
  fail "start $run: the help text shows its top, but its scroll bar's thumb is $above px below the top and $below px above the bottom"
keys_to "$help" ctrl+End
help_shot e2e-help-end.png
read -r end_above end_below < <(help_gaps e2e-help-end.png)
[ "$end_above" -gt "$above" ] && [ "$end_below" -lt "$end_above" ] ||
  fail "start $run: Ctrl+End in the help text left the thumb $end_above px below the top and $end_below px above the bottom"
[ "$(help_text_pixels e2e-help-end.png)" != "$(help_text_pixels e2e-help-top.png)" ] ||
  fail "start $run: Ctrl+End did not scroll the help text"
# Ctrl+Home scrolls only as far as the first line needs (the text's top
# margin may stay hidden): the thumb comes back to the top, not always to
# the very pixel it had.
keys ctrl+Home
help_shot e2e-help-home.png
read -r home_above home_below < <(help_gaps e2e-help-home.png)
at_top "$home_above" "$home_below" &&
  [ "$(help_text_pixels e2e-help-home.png)" != "$(help_text_pixels e2e-help-end.png)" ] ||
  fail "start $run: after Ctrl+End, Ctrl+Home left the thumb $home_above px below the top and $home_below px above the bottom"
rm -f "$artefacts/e2e-help-home.png"
log "start $run: the help scroll bar's thumb is at the top on opening ($above px from the top, $below from the bottom), at the bottom after Ctrl+End ($end_above, $end_below) and back at the top with Ctrl+Home"

# Tab and Shift+Tab between typed letters at the start of the help text.
keys ctrl+a ctrl+c
before=$(xclip -o -selection clipboard)
[ "${before#Vantory makes full names}" != "$before" ] ||
  fail "start $run: Select All and Copy in the help window gave \"${before:0:40}...\""
click "$help" "$help_content" 26 26
keys ctrl+Home x Tab y shift+Tab z
help_shot e2e-help-tab.png
keys ctrl+a ctrl+c
after=$(xclip -o -selection clipboard)
[ "$after" = "xyz$before" ] ||
  fail "start $run: typing x, Tab, y, Shift+Tab, z at the start of the help text made it \"$(printf '%s' "${after:0:30}" | od -An -c | tr -s ' ')...\""
close_program
log "start $run: Tab and Shift+Tab in the help text left it unchanged and the focus in it"

# ---- 9. Automatic writes that fail: a full disk at quit, a read-only settings
# folder, an edited table whose store can't be read. Each file that can't be
# stored is said once in the run and is left as it was. X gives no way to
# read a message box's words (the unit tests check them): each box is
# counted and shot, e2e-said-<start>-<n>.png.

# Each file's mode and content, to compare before and after a run.
# The running copy's lock file comes and goes with it.
state_of() {
  (cd "$1" && for f in *; do
    [ "$f" = vantory.lock ] || { printf '%s %s ' "$f" "$(stat -c %a "$f")"; md5sum <"$f"; }
  done)
}

# A settings folder on a 256 KB file system that is filled while the program
# runs: Save Vantory to a File onto it says "Save unsuccessful!" each time and
# leaves nothing; the stores and vantory.txt written at the quit stay as they
# were, each store said once, vantory.txt not at all.
full=$work/full
mkdir -p "$full"
if [ "$(id -u)" -ne 0 ]; then
  log "SKIP: a full disk at quit: not root, no tmpfs can be mounted"
elif ! mount -t tmpfs -o size=256k tmpfs "$full" 2>"$work/mount.log"; then
  log "SKIP: a full disk at quit: mounting a tmpfs failed ($(tr '\n' ' ' <"$work/mount.log"))"
else
  mkdir "$full/Vantory"
  seq -f 'Name%04g' 1 1500 >"$full/Vantory/firstnames.txt"
  cp "$prefs/lastnames.txt" "$full/Vantory/"
  printf '#Window1Position 70,10\n#SavedNoNames 50\n' >"$full/Vantory/vantory.txt"
  start_as env XDG_CONFIG_HOME="$full"
  expect_said 0 "at start-up with room on the disk"
  before=$(state_of "$full/Vantory")
  dd if=/dev/zero of="$full/filler" bs=4k 2>/dev/null || true
  said_reaches() { [ "$said" -ge "$1" ]; }
  for attempt in 1 2; do
    menu_keys Down Return
    wait_for_window 'Save As' "Save Vantory to a File showed no \"Save As\" dialog"
    sleep 0.5
    xdotool type --delay 20 "$full/full-names.txt"
    keys Return
    answer_messages said_reaches "$attempt"
  done
  [ ! -e "$full/full-names.txt" ] || fail "start $run: a save onto the full disk left $full/full-names.txt"
  expect_said 2 "for two saves onto the full disk"
  quit_answering
  after=$(state_of "$full/Vantory")
  umount "$full"
  [ "$after" = "$before" ] || fail "start $run: the full disk changed the stored files:
$before
became
$after"
  expect_said 4 "for two saves and the quit on a full disk (one a table at the quit)"
  log "start $run: a full disk: each save onto it said so and left no file; at the quit every file kept, one message a table, exit 0"
fi

# A read-only settings folder (its files writable), as a user of no
# privileges (root writes anyway): one message a table for the whole run,
# naming the folder, none for vantory.txt. Then a store that can't be read:
# a name added in its table is said lost when the window closes.
# A user id no account has; it needs no entry in the passwd file.
uid=$((20000 + RANDOM % 30000))
while getent passwd "$uid" >/dev/null || getent group "$uid" >/dev/null; do uid=$((uid + 1)); done
# Why nothing can run as that user here; empty when it can.
no_user=""
if [ "$(id -u)" -ne 0 ] || ! command -v setpriv >/dev/null; then
  no_user="needs root and setpriv to run as another user"
elif ! setpriv --reuid="$uid" --regid="$uid" --clear-groups true 2>"$work/setpriv.log"; then
  no_user="setpriv can't take uid $uid here ($(tr '\n' ' ' <"$work/setpriv.log"))"
fi
# as_user_at HOME: the command prefix that runs as that user, with that home
# and a runtime folder in it.
as_user_at() {
  as_user=(setpriv --reuid="$uid" --regid="$uid" --clear-groups
    env HOME="$1" XDG_RUNTIME_DIR="$1/runtime")
}
if [ -n "$no_user" ]; then
  log "SKIP: a read-only settings folder: $no_user"
else
  user_home=$work/user-home user_prefs=$work/user-home/.config/Vantory
  mkdir -p "$user_prefs" "$user_home/runtime"
  printf 'Ann\nBo\nCyd\n' >"$user_prefs/firstnames.txt"
  cp "$prefs/lastnames.txt" "$user_prefs/"
  printf '#Window1Position 70,10\n#SavedNoNames 100\n' >"$user_prefs/vantory.txt"
  chown -R "$uid:$uid" "$user_home"
  chmod 700 "$user_home/runtime"
  chmod 555 "$user_prefs"
  # The work folder (mode 700) must let the user through to the home.
  chmod 711 "$work"
  as_user_at "$user_home"
  # Starts as the user, shows and closes the first-name table, quits: the
  # user's files must stay as they were.
  run_leaving_files_alone() {
    local before
    before=$(state_of "$user_prefs")
    start_as "${as_user[@]}"
    open_first_names
    close_window "$table"
    answer_messages no_window 'First Names'
    quit_answering
    [ "$(state_of "$user_prefs")" = "$before" ] || fail "start $run: $1 changed"
  }
  run_leaving_files_alone "the files in the read-only folder"
  [ "$(stat -c %a "$user_prefs")" = 555 ] || fail "start $run: the folder's mode changed"
  expect_said 2 "in a run with a read-only settings folder (one a table)"
  log "start $run: a read-only settings folder as uid $uid: 2 messages (one a table), files and modes kept, exit 0"

  # Read-only files in a writable folder: the same, one message a table.
  chmod 755 "$user_prefs"
  chmod 444 "$user_prefs"/*.txt
  run_leaving_files_alone "the read-only files"
  expect_said 2 "in a run with read-only store and settings files (one a table)"
  log "start $run: read-only files as uid $uid: 2 messages (one a table), files and modes kept, exit 0"

  chmod 644 "$user_prefs"/*.txt
  chmod 000 "$user_prefs/firstnames.txt"
  start_as "${as_user[@]}"
  expect_said 1 "at start-up with an unreadable store"
  open_first_names
  add_name Zebedee
  close_window "$table"
  answer_messages no_window 'First Names'
  expect_said 2 "when the edited table closed"
  quit_answering
  expect_said 2 "after the quit"
  if [ "$(stat -c %a "$user_prefs/firstnames.txt")" != 0 ] || [ "$(cat "$user_prefs/firstnames.txt")" != $'Ann\nBo\nCyd' ]; then
    fail "start $run: the unreadable store was changed"
  fi
  chmod 700 "$work"
  log "start $run: an unreadable store: said once at start-up; the added name said lost at the table's close, once"
fi

# ---- 10. Two copies on one settings folder: the copy that quit last stored
# its own tables over the other's edits. A second copy now says that Vantory
# is already running and ends (status 1) with no main window and nothing
# written; the first's edits survive. A copy killed with kill -9 leaves a
# lock file that does not block the next start.
lock=$prefs/vantory.lock
folder_state() { (cd "$prefs" && for f in *; do printf '%s %s\n' "$f" "$(md5sum <"$f")"; done); }
start_program
[ "$(head -n 1 "$lock" 2>/dev/null)" = "$app_pid" ] || fail "start $run: $lock does not name the running copy"
kept=$(folder_state)
expect_refused "the second copy" e2e-second-copy.png
[ "$(folder_state)" = "$kept" ] || fail "the second copy changed the settings folder:
$(folder_state)
was
$kept"
open_first_names
add_name Alice2
close_window "$table"
wait_until_closed 'First Names' "the \"First Names\" window did not close"
close_program
grep -qx Alice2 "$store" || fail "the first copy's \"Alice2\" was lost"
[ ! -e "$lock" ] || fail "$lock is left after the quit"
log "start $run: a second copy said so and ended with status 1, no main window, nothing written; \"Alice2\" kept"

# The killed start opens at a stored corner, the next one at a place partly
# off the screen: both are used as stored, not moved to the first-run place.
sed -i 's/^#Window1Position .*/#Window1Position 0,0/' "$prefs/vantory.txt"
start_program
[ "$(client_position)" = 0,0 ] || fail "start $run: a stored 0,0 opened the window at $(client_position)"
kill -9 "$app_pid"
wait "$app_pid" 2>/dev/null || true
app_pid=""
[ -e "$lock" ] || fail "start $run: the killed copy left no lock file to test with"
sed -i 's/^#Window1Position .*/#Window1Position -20,-5/' "$prefs/vantory.txt"
start_program
[ "$(client_position)" = -20,-5 ] || fail "start $run: a stored -20,-5 opened the window at $(client_position)"
[ "$(head -n 1 "$lock" 2>/dev/null)" = "$app_pid" ] || fail "start $run: the lock of the killed copy was not taken over"
no_window Vantory || fail "start $run: a message shows after the start that followed kill -9"
close_program
log "start $run: the lock left by a copy killed with kill -9 did not block this start; stored 0,0 and -20,-5 were used as stored"

# ---- 11. Lock files in the way: a lock file that no live copy on this
# machine holds refused every start with a false "already running". Each
# shape below starts as usual: no message, the main window, status 0 after
# a normal close, the tables stored and the lock gone where the folder is
# writable. A lock written on another machine is named in a message
# (status 1, no main window, nothing written). Where the folder can hold no
# lock (read-only, its stores links into a writable folder), a second copy
# is still refused.
block_start=$SECONDS
machine_id=$(cat /etc/machine-id 2>/dev/null || cat /var/lib/dbus/machine-id 2>/dev/null || true)
# this_machine PID: a lock file's lines as this machine's Qt writes them.
this_machine() {
  printf '%s\nVantory\n%s\n%s\n%s\n' "$1" "$(uname -n)" "$machine_id" "$(cat /proc/sys/kernel/random/boot_id)"
}
dead_pid() { sh -c 'echo $$'; }
# lock_shape SHAPE PATH: puts that shape of lock file at the path.
lock_shape() {
  case $1 in
    empty) : >"$2" && touch -d '2 days ago' "$2" ;;
    garbage) printf '\001\002 garbage \377\n\n' >"$2" ;;
    folder) mkdir "$2" ;;
    dangling-link) ln -s "$work/nowhere/vantory.lock" "$2" ;;
    dead-process) this_machine "$(dead_pid)" >"$2" ;;
    # A live process that holds no lock on it (a reused process id).
    live-process) this_machine "$sleeper_pid" >"$2" ;;
    unreadable) this_machine "$(dead_pid)" >"$2" && chmod 000 "$2" ;;
    another-machine) printf '%s\nVantory\nfar-away\n0123456789abcdef0123456789abcdef\nits-boot\n' "$(dead_pid)" >"$2" ;;
    *) fail "no lock shape $1" ;;
  esac
}
# stored_anew FOLDER: its three files were written in this run (through
# links too).
stored_anew() {
  local f
  for f in firstnames.txt lastnames.txt vantory.txt; do
    [ -n "$(find -L "$1/$f" -newer "$work/stamp" 2>/dev/null)" ] || fail "start $run: $1/$f was not stored"
  done
}
# starts_over FOLDER SHAPE [PREFIX...]: with that lock file in the folder,
# a start (as the user, with a prefix) runs as usual.
starts_over() {
  local folder=$1 shape=$2
  touch "$work/stamp"
  sleep 1
  if [ $# -gt 2 ]; then
    start_as "${@:3}"
    expect_said 0 "at start-up over a lock file ($shape)"
  else
    start_program
    no_window Vantory || fail "start $run: a message shows at start-up over a lock file ($shape)"
  fi
  close_program
  stored_anew "$folder"
  [ ! -e "$folder/vantory.lock" ] && [ ! -L "$folder/vantory.lock" ] ||
    fail "start $run: the lock file ($shape) is left after the quit"
}

sleep 60 &
sleeper_pid=$!
for shape in empty garbage folder dangling-link dead-process live-process; do
  lock_shape "$shape" "$lock"
  starts_over "$prefs" "$shape"
done
kill "$sleeper_pid"
wait "$sleeper_pid" 2>/dev/null || true
sleeper_pid=""
log "start $run: over a lock file empty, garbled, a folder, a dangling link, of a dead process and naming a live process that holds nothing: each started without a word and ended with status 0, the tables stored"

lock_shape another-machine "$lock"
kept=$(folder_state)
window=""
expect_refused "a start over another machine's lock" e2e-other-machine.png
[ "$(folder_state)" = "$kept" ] || fail "a start over another machine's lock changed the settings folder"
rm "$lock"
log "start $run: another machine's lock: named in a message, status 1, nothing written"

if [ -n "$no_user" ]; then
  log "SKIP: lock files of another user, unreadable ones and read-only settings folders: $no_user"
else
  lock_home=$work/lock-home lock_prefs=$work/lock-home/.config/Vantory
  mkdir -p "$lock_prefs" "$lock_home/runtime" "$lock_home/runtime2" "$lock_home/kept"
  cp "$prefs"/firstnames.txt "$prefs"/lastnames.txt "$prefs"/vantory.txt "$lock_prefs/"
  chown -R "$uid:$uid" "$lock_home"
  chmod 700 "$lock_home/runtime" "$lock_home/runtime2"
  chmod 711 "$work"
  as_user_at "$lock_home"

  # Unreadable to its own user; root's, left by a copy run with sudo.
  lock_shape unreadable "$lock_prefs/vantory.lock"
  chown "$uid:$uid" "$lock_prefs/vantory.lock"
  starts_over "$lock_prefs" unreadable "${as_user[@]}"
  lock_shape dead-process "$lock_prefs/vantory.lock"
  starts_over "$lock_prefs" "another user's" "${as_user[@]}"

  # A live copy's lock made unreadable is still its lock.
  start_as "${as_user[@]}"
  chmod 000 "$lock_prefs/vantory.lock"
  # Another runtime folder: the folder's lock alone decides.
  expect_refused "a second copy over a live lock made unreadable" "" "${as_user[@]}" XDG_RUNTIME_DIR="$lock_home/runtime2"
  close_program
  log "start $run: as uid $uid: over an unreadable lock and root's, each started and stored; a live copy's lock made unreadable still refused a second copy"

  # The stores as links into a writable folder, so that a read-only
  # settings folder still keeps the tables. Made read-only while the first
  # copy runs: a second is refused; the first's lock stays at its quit,
  # and the next start runs without one, still the only copy.
  for f in firstnames.txt lastnames.txt vantory.txt; do
    mv "$lock_prefs/$f" "$lock_home/kept/$f"
    ln -s "../../kept/$f" "$lock_prefs/$f"
  done
  chown -h "$uid:$uid" "$lock_prefs"/*.txt
  start_as "${as_user[@]}"
  expect_said 0 "at start-up with the stores as links"
  chmod 555 "$lock_prefs"
  expect_refused "a second copy in a folder made read-only" "" "${as_user[@]}"
  close_program
  [ -e "$lock_prefs/vantory.lock" ] || fail "start $run: the lock in the read-only folder went (root ran it?)"
  touch "$work/stamp"
  sleep 1
  start_as "${as_user[@]}"
  expect_said 0 "at start-up over a stale lock in a read-only folder"
  expect_refused "a second copy in a read-only folder with a stale lock" "" "${as_user[@]}"
  close_program
  stored_anew "$lock_prefs"
  chmod 755 "$lock_prefs"
  chmod 700 "$work"
  log "start $run: as uid $uid, a folder made read-only: a second copy refused while one ran; over the stale lock it left, one copy ran and stored through the links, a second refused"
fi
log "block 11 took $((SECONDS - block_start)) s"

# ---- 12. Ending with the session: SIGTERM, SIGHUP and SIGINT (a logout, a
# shutdown, a closed terminal, Ctrl+C) end the program as closing its main
# window does: the table shown, with a name added and not yet stored, is
# stored, vantory.txt written, the lock released, status 0, and the next
# start reads the name back. So too with Delete Name's question up (it counts
# as cancelled: the name stays) and with the Load File dialog open. A session
# manager (xsm) asks the program to save, which stores the table and leaves
# every window open, and then to end.

# ended_as_quit WHAT: the program ended as after the user's quit.
ended_as_quit() {
  poll "$wait_seconds" program_ended || fail "start $run: vantory still runs ${wait_seconds} s after $1"
  ended_with "$app_pid" 0 "vantory, after $1,"
  app_pid=""
  no_sanitizer_report "$work/vantory-$run.log" "after $1"
  [ -f "$prefs/vantory.txt" ] || fail "start $run: no vantory.txt written after $1"
  [ ! -e "$lock" ] || fail "start $run: $lock left after $1"
}
# end_by WHAT SIGNAL...: sends the signals one after the other.
end_by() {
  local what=$1 sig
  shift
  rm -f "$prefs/vantory.txt"
  for sig in "$@"; do kill -"$sig" "$app_pid"; done
  ended_as_quit "SIG$* ($what)"
}
stored() { grep -qxF "$1" "$store" || fail "start $run: \"$1\" is not in $store after $2"; }

# A job a script starts in the background ignores SIGINT, and a program
# keeps a signal it was started ignoring (as nohup wants for SIGHUP): env
# gives it SIGINT as a terminal does to a program started in the foreground.
for sig in TERM HUP INT; do
  start_as env --default-signal=INT
  open_first_names
  add_name "Aaa SIG$sig"
  sleep 0.3
  screenshot "e2e-signal-$sig.png"
  end_by "a table holding an added name" "$sig"
  stored "Aaa SIG$sig" "SIG$sig"
done
# Each start read the names of the ones before it back.
for sig in TERM HUP; do stored "Aaa SIG$sig" "the starts that followed"; done
log "start $run: SIGTERM, SIGHUP and SIGINT each stored the added name, wrote vantory.txt, released the lock, status 0"

start_program
open_first_names
add_name "Aaa question"
click "$table" "$table_content" 60 30
ask_delete_name
screenshot e2e-signal-question.png
end_by "Delete Name's question up, and a second signal" TERM HUP
stored "Aaa question" "SIGTERM with Delete Name's question up"
log "start $run: SIGTERM and SIGHUP with Delete Name's question up: the question cancelled, the name stored, status 0"

start_program
open_first_names
add_name "Aaa load"
open_load_file
screenshot e2e-signal-load-file.png
end_by "the Load File dialog open" TERM
stored "Aaa load" "SIGTERM with the Load File dialog open"
log "start $run: SIGTERM with the Load File dialog open: the name stored, status 0"

# The X session manager: xsm starts the command in ~/.xsmstartup with the
# address to reach it, which the program is given here. Its Checkpoint
# (save type Both) asks each client to save; Shutdown > Immediately asks it
# to end.
told=$work/session-manager
printf 'sh -c "echo $SESSION_MANAGER >%s"\n' "$told" >"$HOME/.xsmstartup"
xsm >"$work/xsm.log" 2>&1 &
xsm_pid=$!
told_manager() { [ -s "$told" ]; }
poll 10 told_manager || fail "xsm started no client within 10 s"
wait_for_window 'xsm: Default' "xsm showed no window"
manager=$found
# Out of the way of the program's windows.
wmctrl -i -r "$(printf '0x%x' "$manager")" -e 0,10,450,-1,-1
sleep 0.5
rm -f "$prefs/vantory.txt"
start_as env SESSION_MANAGER="$(cut -d, -f1 "$told")"
open_first_names
add_name "Aaa checkpoint"
xdotool mousemove --window "$manager" 40 50 click 1
wait_for_window Checkpoint "xsm's Checkpoint opened no dialog"
xdotool mousemove --window "$found" 170 18 click 1
sleep 0.3
xdotool type --delay 20 e2e
xdotool mousemove --window "$found" 50 137 click 1
checkpointed() { grep -qxF "Aaa checkpoint" "$store" && [ -f "$prefs/vantory.txt" ]; }
poll 10 checkpointed || fail "start $run: xsm's checkpoint did not store the added name and vantory.txt"
sleep 0.5
screenshot e2e-session-saved.png
kill -0 "$app_pid" 2>/dev/null || fail "start $run: xsm's checkpoint ended the program"
find_window 'First Names' || fail "start $run: xsm's checkpoint closed the \"First Names\" window"
add_name "Aaa shutdown"
# The Shutdown button opens its menu while held: Immediately is its second item.
xdotool mousemove --window "$manager" 145 50 mousedown 1
sleep 0.5
xdotool mousemove --window "$manager" 149 103
sleep 0.3
xdotool mouseup 1
rm -f "$prefs/vantory.txt"
ended_as_quit "xsm's shutdown"
stored "Aaa shutdown" "xsm's shutdown"
manager_ended() { ! kill -0 "$xsm_pid" 2>/dev/null; }
poll 10 manager_ended || fail "xsm still runs after its shutdown"
wait "$xsm_pid" 2>/dev/null || true
xsm_pid=""
log "start $run: xsm's checkpoint stored the added name and vantory.txt with every window open; its shutdown ended the program as a quit, status 0"

# ---- 13. A larger desktop font. Debian's Qt brings GTK's platform theme,
# and with it a GNOME desktop's font: here DejaVu Sans at 14 points, set in
# GTK's settings.ini. The windows' designs are in pixels for Qt's default
# font; they must grow with the font so that no text is cut off. Qt's
# controls are no X windows of their own, so each text is checked on the
# screenshot: a text cut off by its control runs into the control's edge,
# so the thin strip just inside that edge (on the side the text is aligned
# away from, and at the bottom of a label of several lines) must hold no
# text-dark pixel; and a one-line text's ink must be about as wide as
# ImageMagick draws the whole text in the same font. Delete Name's question
# is looked at on its screenshot.
gtk_theme=$(ls /usr/lib/*/qt6/plugins/platformthemes/libqgtk3.so 2>/dev/null | head -n 1 || true)
if [ -z "$gtk_theme" ]; then
  log "SKIP: a larger desktop font: Qt's GTK platform theme is not installed (qt6-gtk-platformtheme)"
else
  block_start=$SECONDS
  shared_display=$DISPLAY
  # A table window at 14 points is taller than a 768-line screen.
  new_display font 1280x1024
  font_home=$work/font-home font_points=14
  mkdir -p "$font_home/.config/gtk-3.0"
  printf '[Settings]\ngtk-font-name=DejaVu Sans %s\n' "$font_points" >"$font_home/.config/gtk-3.0/settings.ini"
  # No accessibility bus runs here: GTK's bridge to it, which would look for
  # one and keep (leak, to LeakSanitizer) what it found, stays off.
  launch env HOME="$font_home" QT_QPA_PLATFORMTHEME=gtk3 NO_AT_BRIDGE=1 "$binary"
  poll "$wait_seconds" main_window_shown || fail "start $run: no window titled \"Vantory\" within ${wait_seconds} s"
  sleep 1

  # client_geometry WINDOW: "x y width height" of its client area on the screen.
  client_geometry() {
    xwininfo -id "$1" | awk '
      /Absolute upper-left X:/ { x = $4 } /Absolute upper-left Y:/ { y = $4 }
      /^ *Width:/ { w = $2 } /^ *Height:/ { h = $2 }
      END { print x, y, w, h }'
  }
  # px UNITS SCALE: design units to pixels, rounded as the program does.
  px() { awk -v u="$1" -v s="$2" 'BEGIN { v = u * s; printf "%d", v < 0 ? -int(-v + 0.5) : int(v + 0.5) }'; }
  # darkest SHOT X Y WIDTH HEIGHT: the darkest pixel of that area, 0 (black)
  # to 100 (white).
  darkest() {
    convert "$1" -crop "$4x$5+$2+$3" +repage -colorspace Gray -format '%[fx:int(100*minima)]' info:
  }
  # The width of TEXT's ink in DejaVu Sans (WEIGHT plain or bold) at the
  # desktop's size, drawn by ImageMagick.
  ink_width() {
    local file
    file=$(fc-match -f '%{file}' "DejaVu Sans:$([ "$2" = bold ] && echo bold || echo book)")
    convert -font "$file" -pointsize "$(awk -v p=$font_points 'BEGIN { print p * 96 / 72 }')" label:"$1" \
      -trim -format '%w' info:
  }
  # text_whole NAME LEFT TOP WIDTH HEIGHT SIDES INSET [TEXT WEIGHT]: the
  # control's design rect, placed at the content area's origin ox,oy and
  # scaled by across and down, on the screenshot $shot. It holds no text
  # ink in a strip 3 pixels thick, INSET pixels inside its edges on SIDES:
  # l and r in the middle half of its height, b (lines that run out at the
  # bottom) in the middle half of its width. With TEXT, the ink inside it
  # (INSET pixels in from every edge) is at least 90% as wide as that text
  # drawn whole: a text cut off at a space leaves its edges clean.
  text_whole() {
    local name=$1 sides=$6 inset=$7
    local left=$((ox + $(px "$2" "$across"))) right=$((ox + $(px $(($2 + $4)) "$across")))
    local top=$((oy + $(px "$3" "$down"))) bottom=$((oy + $(px $(($3 + $5)) "$down")))
    local wide=$(((right - left) / 4)) high=$(((bottom - top) / 4)) side area dark
    for side in l r b; do
      [[ $sides == *$side* ]] || continue
      case $side in
        l) area="$((left + inset)) $((top + high)) 3 $((bottom - top - 2 * high))" ;;
        r) area="$((right - inset - 3)) $((top + high)) 3 $((bottom - top - 2 * high))" ;;
        b) area="$((left + wide)) $((bottom - inset - 3)) $((right - left - 2 * wide)) 3" ;;
      esac
      # shellcheck disable=SC2086
      dark=$(darkest "$shot" $area)
      [ "$dark" -ge 45 ] ||
        fail "start $run: $name is cut off at its $side edge (a pixel $dark% bright in the strip x y w h $area of $shot)"
    done
    [ $# -ge 9 ] || return 0
    local shown whole
    shown=$(convert "$shot" -crop "$((right - left - 2 * inset))x$((bottom - top - 2 * inset))+$((left + inset))+$((top + inset))" \
      +repage -colorspace Gray -threshold 45% -trim -format '%w' info: 2>/dev/null)
    whole=$(ink_width "$8" "$9")
    [ $((shown * 100)) -ge $((whole * 90)) ] ||
      fail "start $run: $name shows $shown pixels of ink across, \"$8\" whole takes $whole: cut off ($shot)"
  }

  read -r mx my mw mh < <(client_geometry "$window")
  [ "$mw" -gt 181 ] ||
    fail "start $run: the main window is $mw pixels wide at 14 points: the desktop's font did not reach it (or the window did not grow)"
  screenshot e2e-font-main.png

  # The about box has no menu bar: its client area is its content area, of
  # 250 by 292 units, which gives the scale across and down.
  menu_keys Right Right Right Right Down Return
  wait_for_window 'About\.\.\.' "About... opened no about box"
  about=$found
  sleep 1
  read -r ax ay aw ah < <(client_geometry "$about")
  across=$(awk -v w="$aw" 'BEGIN { print w / 250 }')
  down=$(awk -v h="$ah" 'BEGIN { print h / 292 }')
  [ "$mw" -eq "$(px 181 "$across")" ] ||
    fail "start $run: the main window is $mw pixels wide, the about box $aw: not one scale ($across)"
  screenshot e2e-font-about.png
  shot=$artefacts/e2e-font-about.png ox=$ax oy=$ay
  text_whole 'the name' 20 14 210 70 lr 0
  text_whole 'the credits' 73 114 104 87 lrb 0
  text_whole '"Version:"' 65 91 59 20 r 0
  text_whole 'the version' 124 91 61 20 l 0
  text_whole '"Email Author"' 65 209 120 21 lr 3 'Email Author' bold
  text_whole '"Visit Web Site"' 65 247 120 21 lr 3 'Visit Web Site' bold
  close_window "$about"
  wait_until_closed 'About\.\.\.' "the about box did not close"

  open_first_names
  sleep 1
  read -r tx ty tw th < <(client_geometry "$table")
  [ "$tw" -eq "$(px 320 "$across")" ] || fail "start $run: the table window is $tw pixels wide, not 320 at $across"
  # Each window's menu bar is what its client area has above the content.
  main_bar=$((mh - $(px 92 "$down"))) table_bar=$((th - $(px 520 "$down")))
  log "start $run: at 14 points the windows grew ${across} across and ${down} down: main ${mw}x${mh}, table ${tw}x${th}, about ${aw}x${ah}"
  screenshot e2e-font-table.png
  shot=$artefacts/e2e-font-table.png
  ox=$mx oy=$((my + main_bar))
  text_whole Label1 38 14 105 20 lr 0 'Number to Print' plain
  ox=$tx oy=$((ty + table_bar))
  text_whole StaticText1 18 297 176 20 r 0 'Number of First Names:' bold
  text_whole StaticText2 18 320 262 20 lr 0 'New Name' bold
  text_whole AddWord 18 385 125 20 lr 3 'Add Name' bold
  text_whole DeleteWord 175 385 125 20 lr 3 'Delete Name' bold
  text_whole AddFile 38 444 80 20 lr 3 'Load File' bold
  text_whole SaveFile 200 444 80 20 lr 3 'Save File' bold
  text_whole ClearTable 18 484 125 20 lr 3 'Clear Table' bold
  text_whole UseDefaultList 175 484 125 20 lr 3 'Use Default List' bold

  # Delete Name's question on the first row, in the desktop's font.
  xdotool mousemove --window "$table" $(px 60 "$across") $((table_bar + $(px 24 "$down"))) click 1
  sleep 0.3
  xdotool mousemove --window "$table" $(px 237 "$across") $((table_bar + $(px 395 "$down"))) click 1
  wait_for_window Vantory "Delete Name asked nothing"
  prompt=$found
  sleep 0.5
  screenshot e2e-font-delete.png
  keys_to "$prompt" Escape
  wait_until_closed Vantory "the question did not close on Escape"
  close_window "$table"
  wait_until_closed 'First Names' "the \"First Names\" window did not close"
  close_program
  no_sanitizer_report "$work/vantory-$run.log" "at 14 points"
  kill "$new_wm_pid" "$new_xvfb_pid" 2>/dev/null || true
  wait "$new_wm_pid" 2>/dev/null || true
  wait "$new_xvfb_pid" 2>/dev/null || true
  new_xvfb_pid="" new_wm_pid=""
  export DISPLAY=$shared_display
  log "start $run: at 14 points every checked text of the main window, the table and the about box is whole ($((SECONDS - block_start)) s)"
fi

# ---- 14. Printing a huge name: a first-name table of one 20,000,000-character
# name (what Load File of block 7 leaves), a count of 5, File > Print Vantory
# into a PDF file through the print dialog. It took ten minutes and drew a
# 14 MB page whose lines ran over the footer and off the page: now the PDF
# is whole within a few seconds, renders at once, and the names' lines stop
# above the footer. A print of 200 such names, fewer than the 256 steps the
# wait cursor used to wait for, shows the wait cursor while it runs.
head -c 20000000 /dev/zero | tr '\0' x >"$store"
echo >>"$store"
printf '#Window1Position 70,10\n#SavedNoNames 5\n' >"$prefs/vantory.txt"
start_program
pdf_whole() { [ "$(tail -c 6 "$1" 2>/dev/null | tr -d '\n')" = '%%EOF' ]; }
# print_to_pdf FILE SCREENSHOT: Ctrl+Shift+P, FILE typed into the print
# dialog's "Output file" field, Return, the pointer on the main window and
# its cursor watched (to $cursors); sets printed_ms, from Return to a whole
# PDF.
print_to_pdf() {
  local started done=$work/printed
  rm -f "$1" "$done"
  keys_to "$window" ctrl+shift+p
  wait_for_window Print "Ctrl+Shift+P opened no print dialog"
  sleep 0.5
  keys alt+f ctrl+a
  xdotool type --delay 10 "$1"
  screenshot "$2"
  xdotool mousemove --window "$window" 100 80
  sleep 0.3
  watch_cursor "$done" >"$cursors" &
  watch_pid=$!
  sleep 0.3
  started=$(date +%s%N)
  xdotool key Return
  xdotool mousemove --window "$window" 100 82
  poll 30 pdf_whole "$1" || fail "start $run: no whole $1 within 30 s of Return in the print dialog"
  printed_ms=$((($(date +%s%N) - started) / 1000000))
  touch "$done"
  wait "$watch_pid" || fail "watching the cursor failed"
}
# wait_cursor_came_and_went: the cursor changed while printing and changed back.
wait_cursor_came_and_went() {
  [ "$(sort -u "$cursors" | wc -l)" -ge 2 ] && [ "$(head -n 1 "$cursors")" = "$(tail -n 1 "$cursors")" ]
}
pdf=$work/huge-names.pdf
print_to_pdf "$pdf" e2e-print-dialog.png
log "start $run: 5 names of 20,000,000 characters printed in $printed_ms ms, $(wc -c <"$pdf") bytes"
[ "$printed_ms" -le 5000 ] || fail "start $run: printing 5 huge names took $printed_ms ms"
pdfinfo "$pdf" | grep -Eq '^Pages: +1$' || fail "start $run: the PDF of 5 names has not one page: $(pdfinfo "$pdf" | grep Pages)"
if [ "$printed_ms" -ge 700 ]; then
  wait_cursor_came_and_went || fail "start $run: no wait cursor during a print of $printed_ms ms"
fi
rendered=$work/huge-page
started=$(date +%s%N)
pdftoppm -r 72 -png -f 1 -l 1 "$pdf" "$rendered"
render_ms=$((($(date +%s%N) - started) / 1000000))
[ "$render_ms" -le 5000 ] || fail "start $run: pdftoppm took $render_ms ms to draw the page"
cp "$rendered-1.png" "$artefacts/e2e-huge-print.png"
log "start $run: pdftoppm drew the page in $render_ms ms: $artefacts/e2e-huge-print.png"
# The rendered page, a pixel a point: the rows that hold ink are the heading,
# the names' lines, then the footer's two lines ("Page 1", the stamp) alone,
# with a clear gap above them; no ink left of the heading's left edge.
convert "$rendered-1.png" -colorspace gray -depth 8 pgm:- | python3 -c '
import sys
data = sys.stdin.buffer.read()
fields, at = [], 0
while len(fields) < 4:
    while data[at:at + 1].isspace(): at += 1
    end = at
    while not data[end:end + 1].isspace(): end += 1
    fields.append(data[at:end]); at = end
width, height = int(fields[1]), int(fields[2])
pixels = data[at + 1:]
ink = [[x for x in range(width) if pixels[y * width + x] < 128] for y in range(height)]
runs = []
for y in range(height):
    if not ink[y]: continue
    if runs and runs[-1][1] >= y - 2: runs[-1][1] = y
    else: runs.append([y, y])
def fail(why): sys.exit("e2e: FAIL: the printed page: " + why + " (ink rows " + str(runs) + ")")
if len(runs) < 4: fail("not heading, names and a footer of two lines")
heading, names, page_line, stamp = runs[0], runs[1:-2], runs[-2], runs[-1]
for line in page_line, stamp:
    if line[1] - line[0] > 12: fail("a footer line %s taller than a line of 8 points" % line)
gap = page_line[0] - names[-1][1] - 1
if gap < 8: fail("the names come within %d points of the footer" % gap)
left = min(min(ink[y]) for y in range(heading[0], heading[1] + 1))
names_left = min(min(ink[y]) for r in names for y in range(r[0], r[1] + 1) if ink[y])
if names_left < left - 2: fail("names drawn left of the heading, at %d" % names_left)
if stamp[1] > height - 20: fail("the footer ends at row %d of %d" % (stamp[1], height))
print("e2e: names from row %d to %d, %d points above the footer (rows %d and %d); left edge %d" %
      (names[0][0], names[-1][1], gap, page_line[0], stamp[0], names_left))
' || fail "start $run: the printed page is not laid out as it should be"

# 200 names: two pages, and long enough to show the wait cursor.
xdotool mousemove --window "$window" 44 $(($(menu_bar "$window" "$main_content") + 51)) click --repeat 195 --delay 15 1
sleep 0.5
print_to_pdf "$pdf" e2e-print-dialog-200.png
log "start $run: 200 names of 20,000,000 characters printed in $printed_ms ms"
pdfinfo "$pdf" | grep -Eq '^Pages: +2$' || fail "start $run: the PDF of 200 names has not two pages: $(pdfinfo "$pdf" | grep Pages)"
if [ "$printed_ms" -ge 700 ]; then
  wait_cursor_came_and_went ||
    fail "start $run: the cursor did not change while printing 200 huge names for $printed_ms ms and change back (shapes seen: $(tr '\n' '/' <"$cursors"))"
  log "start $run: the wait cursor showed while the print ran"
else
  echo "e2e: SKIP: printing 200 huge names took only $printed_ms ms, under the wait cursor's delay: no wait cursor to see"
fi
screenshot e2e-huge-print-after.png
close_program
log "start $run: a huge name printed in seconds, its lines above the footer"

echo "e2e: 1 passed, 0 failed"
