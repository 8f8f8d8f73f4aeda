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
#      line, an empty first-name table on Print (a plain message, no print
#      dialog), and help, about box and self-test left open at the quit
#      (exit status 0);
#   6. two copies on one settings folder: the second says so and ends
#      (status 1) with no main window and nothing written, and the first's
#      edits survive; a copy killed with kill -9 does not block the next.
#
#   tools/e2e.sh [path/to/vantory [artefact folder]]
#
# Screenshots go to the artefact folder (default: the binary's folder):
# e2e-main.png, e2e-about.png, e2e-second.png, e2e-third.png,
# e2e-pasted.png, e2e-fifo.png, e2e-delete-last-row.png, e2e-dropped.png,
# e2e-delete-after-drop.png, e2e-offscreen-position.png,
# e2e-empty-table.png, e2e-windows-open.png, e2e-second-copy.png. Set E2E_KEEP=1 to keep the
# temporary home folder and logs.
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
for tool in Xvfb openbox xdotool wmctrl xwininfo xprop xev import xclip python3; do
  command -v "$tool" >/dev/null ||
    fail "$tool is missing (tools/setup.sh test installs xvfb openbox xdotool wmctrl x11-utils imagemagick xclip python3)"
done
mkdir -p "$artefacts"

work=$(mktemp -d /tmp/vantory-e2e.XXXXXX)
xvfb_pid="" wm_pid="" app_pid="" second_pid=""
cleanup() {
  local status=$?
  # Only the processes this script started.
  for pid in "$second_pid" "$app_pid" "$wm_pid" "$xvfb_pid"; do
    [ -n "$pid" ] && kill "$pid" 2>/dev/null || true
  done
  for pid in "$second_pid" "$app_pid" "$wm_pid" "$xvfb_pid"; do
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

# Xvfb picks a free display itself and tells which through the fd.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
display_told() {
  [ -s "$work/display" ] || { kill -0 "$xvfb_pid" 2>/dev/null || fail "Xvfb did not start"; false; }
}
poll 10 display_told || fail "Xvfb gave no display within 10 s"
export DISPLAY=":$(head -n 1 "$work/display")"

openbox --sm-disable >"$work/openbox.log" 2>&1 &
wm_pid=$!
window_manager() { wmctrl -m 2>/dev/null | sed -n 's/^Name: //p' | grep .; }
poll 10 window_manager >/dev/null || fail "openbox did not take the display within 10 s"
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
main_window_shown() {
  kill -0 "$app_pid" 2>/dev/null || fail "start $run: vantory ended before showing its window"
  find_window Vantory && window=$found
}
program_ended() { ! kill -0 "$app_pid" 2>/dev/null; }

# Arguments go to the program's command line.
start_program() {
  run=$((run + 1))
  "$binary" "$@" >"$work/vantory-$run.log" 2>&1 &
  app_pid=$!
  window=""
  poll "$wait_seconds" main_window_shown ||
    fail "start $run: no window titled \"Vantory\" within ${wait_seconds} s"
  # Let it paint before anything looks at it.
  sleep 1
}

close_program() {
  close_window "$window"
  poll "$wait_seconds" program_ended ||
    fail "start $run: vantory still runs ${wait_seconds} s after its window was closed"
  local status=0
  wait "$app_pid" || status=$?
  app_pid=""
  [ "$status" -eq 0 ] || fail "start $run: vantory exited with status $status"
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
click "$table" "$table_content" 78 454
wait_for_window 'Select a Text file' "Load File showed no \"Select a Text file\" dialog"
sleep 0.5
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
  click "$table" "$table_content" 237 395
  wait_for_window Vantory "Delete Name asked nothing"
  sleep 0.3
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
printf '#Window1Position -5000,-5000\n#SavedNoNames -2147483647\n' >"$prefs/vantory.txt"
: >"$store"
start_program -platform offscreen -reverse
fifth=$(client_position)
top=${fifth%,*} left=${fifth#*,}
[ "$top" -ge 0 ] && [ "$top" -lt 700 ] && [ "$left" -ge 0 ] && [ "$left" -lt 900 ] ||
  fail "start $run: stored -5000,-5000 opened the window at top,left $fifth, not on the screen"
screenshot e2e-offscreen-position.png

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
expect_preferences "$at_close" -2147483647
[ ! -s "$store" ] || fail "start $run: the empty first-name store was written to"
log "start $run: opened at $fifth for a stored -5000,-5000; Ctrl+Shift+P on an empty first-name table: the plain message, no print dialog; quit with help, about and self-test open: exit 0"

# ---- 6. Two copies on one settings folder: the copy that quit last stored
# its own tables over the other's edits. A second copy now says that Vantory
# is already running and ends (status 1) with no main window and nothing
# written; the first's edits survive. A copy killed with kill -9 leaves a
# lock file that does not block the next start.
lock=$prefs/vantory.lock
folder_state() { (cd "$prefs" && for f in *; do printf '%s %s\n' "$f" "$(md5sum <"$f")"; done); }
start_program
[ "$(head -n 1 "$lock" 2>/dev/null)" = "$app_pid" ] || fail "start $run: $lock does not name the running copy"
kept=$(folder_state)
"$binary" >"$work/vantory-second.log" 2>&1 &
second_pid=$!
wait_for_window Vantory "a second copy showed no message"
xprop -id "$found" _NET_WM_WINDOW_TYPE | grep -q _NET_WM_WINDOW_TYPE_DIALOG ||
  fail "the second copy shows a window that is no message (its main window?)"
second_windows=$(xdotool search --onlyvisible --pid "$second_pid" 2>/dev/null || true)
[ "$second_windows" = "$found" ] ||
  fail "the second copy shows windows $(echo $second_windows), not its message alone"
sleep 0.5
screenshot e2e-second-copy.png
keys_to "$found" Return
second_ended() { ! kill -0 "$second_pid" 2>/dev/null; }
poll "$wait_seconds" second_ended || fail "the second copy still runs after its message was closed"
second_status=0
wait "$second_pid" || second_status=$?
second_pid=""
[ "$second_status" -eq 1 ] || fail "the second copy ended with status $second_status, not 1"
# A sanitizer's report ends a program with status 1 too: its words tell.
! grep -qE 'Sanitizer|runtime error:' "$work/vantory-second.log" ||
  fail "the second copy's run holds a sanitizer report: $(head -n 20 "$work/vantory-second.log")"
[ "$(folder_state)" = "$kept" ] || fail "the second copy changed the settings folder:
$(folder_state)
was
$kept"
open_first_names
click "$table" "$table_content" 30 352
xdotool type --delay 20 Alice2
keys Return
close_window "$table"
wait_until_closed 'First Names' "the \"First Names\" window did not close"
close_program
grep -qx Alice2 "$store" || fail "the first copy's \"Alice2\" was lost"
[ ! -e "$lock" ] || fail "$lock is left after the quit"
log "start $run: a second copy said so and ended with status 1, no main window, nothing written; \"Alice2\" kept"

start_program
kill -9 "$app_pid"
wait "$app_pid" 2>/dev/null || true
app_pid=""
[ -e "$lock" ] || fail "start $run: the killed copy left no lock file to test with"
start_program
[ "$(head -n 1 "$lock" 2>/dev/null)" = "$app_pid" ] || fail "start $run: the lock of the killed copy was not taken over"
no_window Vantory || fail "start $run: a message shows after the start that followed kill -9"
close_program
log "start $run: the lock left by a copy killed with kill -9 did not block this start"

echo "e2e: 1 passed, 0 failed"
