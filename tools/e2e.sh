#!/usr/bin/env bash
# End-to-end test: the built program in a real X session (Xvfb + openbox),
# used and closed the way a person does it, several starts in a row with one
# home folder:
#   1. first start: the window shows at the default place, the last menu
#      (behind the narrow menu bar's extension) opens from the keyboard;
#      closed through the window manager, the program stores its
#      preferences and both name tables and quits;
#   2. second start: the window comes back where it was stored; the user
#      moves it, raises the count by one and closes it again;
#   3. third start: the window comes back at the moved place with the
#      count kept, and closing it stores the same position again (no drift);
#   then odd names and files: a pasted two-line name and Load File on a
#   FIFO; native desktop behaviour watched on the X server: only the main
#   window is mapped at start-up, Delete Name asks once, a dragged row stays
#   selected, a long save shows the wait cursor; and the quits: a stored
#   position off every screen, Qt's options on the command line, help, about
#   box and self-test left open at the quit (exit status 0), and an empty
#   table on Print (a plain message, no print dialog).
#
#   tools/e2e.sh [path/to/vantory [artefact folder]]
#
# Screenshots go to the artefact folder (default: the binary's folder):
# e2e-main.png, e2e-about.png, e2e-second.png, e2e-third.png,
# e2e-pasted.png, e2e-fifo.png, e2e-dropped.png, e2e-offscreen-position.png,
# e2e-windows-open.png, e2e-empty-table.png. Set E2E_KEEP=1 to keep the
# temporary home folder and logs.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
binary=$(realpath "${1:-$root/build/vantory}")
artefacts=$(realpath "${2:-$(dirname "$binary")}")

# The content area of the main window, below its menu bar.
readonly content_height=92
readonly wait_seconds=30

fail() {
  echo "e2e: FAIL: $*" >&2
  failed=1
  exit 1
}
log() { echo "e2e: $*"; }

failed=0
[ -x "$binary" ] || fail "no program at $binary (build it first)"
for tool in Xvfb openbox xdotool wmctrl xwininfo import; do
  command -v "$tool" >/dev/null ||
    fail "$tool is missing (tools/setup.sh test installs xvfb openbox xdotool wmctrl x11-utils imagemagick)"
done
mkdir -p "$artefacts"

work=$(mktemp -d /tmp/vantory-e2e.XXXXXX)
xvfb_pid="" wm_pid="" app_pid=""
cleanup() {
  local status=$?
  # Only the processes this script started.
  for pid in "$app_pid" "$wm_pid" "$xvfb_pid"; do
    [ -n "$pid" ] && kill "$pid" 2>/dev/null || true
  done
  for pid in "$app_pid" "$wm_pid" "$xvfb_pid"; do
    [ -n "$pid" ] && wait "$pid" 2>/dev/null || true
  done
  if [ "$status" -ne 0 ] || [ "$failed" -ne 0 ]; then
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
for _ in $(seq 100); do
  [ -s "$work/display" ] && break
  kill -0 "$xvfb_pid" 2>/dev/null || fail "Xvfb did not start"
  sleep 0.1
done
[ -s "$work/display" ] || fail "Xvfb gave no display within 10 s"
export DISPLAY=":$(head -n 1 "$work/display")"

openbox --sm-disable >"$work/openbox.log" 2>&1 &
wm_pid=$!
for _ in $(seq 100); do
  wmctrl -m >/dev/null 2>&1 && break
  sleep 0.1
done
wmctrl -m >/dev/null 2>&1 || fail "openbox did not take the display within 10 s"
log "display $DISPLAY, window manager $(wmctrl -m | sed -n 's/^Name: //p')"

run=0
window=""
# Arguments go to the program's command line.
start_program() {
  run=$((run + 1))
  "$binary" "$@" >"$work/vantory-$run.log" 2>&1 &
  app_pid=$!
  window=""
  local deadline=$((SECONDS + wait_seconds))
  while [ $SECONDS -lt $deadline ]; do
    kill -0 "$app_pid" 2>/dev/null || fail "start $run: vantory ended before showing its window"
    window=$(xdotool search --onlyvisible --name '^Vantory$' 2>/dev/null | head -n 1 || true)
    if [ -n "$window" ] &&
      xwininfo -id "$window" 2>/dev/null | grep -q 'Map State: IsViewable'; then
      break
    fi
    window=""
    sleep 0.2
  done
  [ -n "$window" ] || fail "start $run: no window titled \"Vantory\" within ${wait_seconds} s"
  # Let it paint before anything looks at it.
  sleep 1
}

# Where the client area of the window is on the screen: "top,left", as the
# program stores its position.
client_position() {
  xwininfo -id "$window" | awk '
    /Absolute upper-left X:/ { x = $4 }
    /Absolute upper-left Y:/ { y = $4 }
    END { print y "," x }'
}
client_height() { xwininfo -id "$window" | awk '/^ *Height:/ { print $2 }'; }
screenshot() { import -window root "$artefacts/$1"; log "screenshot $artefacts/$1"; }

close_program() {
  # WM_DELETE_WINDOW, as the title bar's close button sends it.
  wmctrl -i -c "$(printf '0x%x' "$window")"
  local deadline=$((SECONDS + wait_seconds))
  while kill -0 "$app_pid" 2>/dev/null; do
    [ $SECONDS -lt $deadline ] ||
      fail "start $run: vantory still runs ${wait_seconds} s after its window was closed"
    sleep 0.1
  done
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

# Opens the last menu ("Names Help", behind the extension of the narrow
# menu bar) from the keyboard and chooses "About...".
open_about_from_keyboard() {
  xdotool windowactivate --sync "$window"
  sleep 0.3
  local key
  for key in Alt_L Down Right Right Right Right Down Return; do
    xdotool key "$key"
    sleep 0.3
  done
  local about="" deadline=$((SECONDS + 10))
  while [ $SECONDS -lt $deadline ]; do
    about=$(xdotool search --onlyvisible --name '^About\.\.\.$' 2>/dev/null | head -n 1 || true)
    [ -n "$about" ] && break
    sleep 0.2
  done
  [ -n "$about" ] || fail "the keyboard (Alt, Down, Right x4, Down, Return) did not open \"About...\""
  sleep 0.5
  screenshot e2e-about.png
  wmctrl -i -c "$(printf '0x%x' "$about")"
  deadline=$((SECONDS + 10))
  while xdotool search --onlyvisible --name '^About\.\.\.$' >/dev/null 2>&1; do
    [ $SECONDS -lt $deadline ] || fail "the about box did not close"
    sleep 0.2
  done
}

# 1. First start: defaults.
start_program
first=$(client_position)
log "start 1: window at top,left $first (frame $(xprop -id "$window" _NET_FRAME_EXTENTS 2>/dev/null | sed 's/.*= //'))"
[ "$first" = "70,10" ] ||
  log "start 1: the window manager placed the window at $first, not at 70,10"
screenshot e2e-main.png
open_about_from_keyboard
at_close=$(client_position)
close_program
expect_preferences "$at_close" 100
expect_lines firstnames.txt 164
expect_lines lastnames.txt 149
log "start 1: stored #Window1Position $at_close, #SavedNoNames 100, 164 first and 149 last names"

# 2. Second start: back at the stored place; move it, count up, close.
start_program
second=$(client_position)
[ "$second" = "$at_close" ] ||
  fail "start 2: window at top,left $second, but $at_close was stored (moved by the frame?)"
wmctrl -i -r "$(printf '0x%x' "$window")" -e 0,300,200,-1,-1
sleep 0.5
moved=$(client_position)
[ "$moved" != "$second" ] || fail "start 2: the window manager did not move the window"
menu_bar=$(($(client_height) - content_height))
# The upper half of the up/down arrows (38,46 in the content area, 13 x 23).
xdotool mousemove --window "$window" 44 $((menu_bar + 51)) click 1
sleep 0.5
screenshot e2e-second.png
close_program
expect_preferences "$moved" 101
log "start 2: moved to top,left $moved, count 101, stored"

# 3. Third start: the moved place and the count come back and stay put.
start_program
third=$(client_position)
[ "$third" = "$moved" ] ||
  fail "start 3: window at top,left $third, but $moved was stored (moved by the frame?)"
screenshot e2e-third.png
close_program
expect_preferences "$moved" 101
log "start 3: back at $third with the count kept"

# The visible window of that exact title other than the main window, within
# 10 s; empty when none came.
wait_for_window() {
  local title=$1 found="" deadline=$((SECONDS + 10))
  while [ $SECONDS -lt $deadline ]; do
    found=$(xdotool search --onlyvisible --name "^$title\$" 2>/dev/null | grep -vx "$window" | head -n 1 || true)
    [ -n "$found" ] && break
    sleep 0.2
  done
  echo "$found"
}

# ---- Odd names and odd files (a block of its own) -------------------------
# A name pasted with a line break is added as one name on one line: the
# store gets no empty line (which would end the table at the next read) and
# keeps every name across a restart. Load File on a FIFO says "Load
# unsuccessful!" at once instead of waiting for a writer, and keeps the table.
# Screenshots: e2e-pasted.png (the field after the paste), e2e-fifo.png.

odd_names_and_files() {
  command -v xclip >/dev/null || fail "xclip is missing (tools/setup.sh test installs it)"
  local store=$prefs/firstnames.txt table clip_pid fifo=$HOME/Documents/names.fifo
  mkdir -p "$HOME/Documents" && mkfifo "$fifo"
  local lines_before
  lines_before=$(wc -l <"$store")

  start_program
  # Names > Show First Names, from the keyboard.
  xdotool windowactivate --sync "$window"
  sleep 0.3
  local key
  for key in Alt_L Down Right Right Return; do
    xdotool key "$key"
    sleep 0.3
  done
  table=$(wait_for_window 'First Names')
  [ -n "$table" ] || fail "Names > Show First Names showed no \"First Names\" window"
  xdotool windowactivate --sync "$table"
  sleep 0.3
  local menu_bar=$(($(xwininfo -id "$table" | awk '/^ *Height:/ { print $2 }') - 520))

  # Paste "Bea", a line break, "Carl" and the line end a copied line brings
  # into New Name, then Return.
  printf 'Bea\nCarl\n' | xclip -quiet -selection clipboard >/dev/null 2>&1 &
  clip_pid=$!
  sleep 0.3
  xdotool mousemove --window "$table" 30 $((menu_bar + 352)) click 1
  sleep 0.2
  xdotool key ctrl+v
  sleep 0.3
  screenshot e2e-pasted.png
  xdotool key Return
  sleep 0.3
  kill "$clip_pid" 2>/dev/null || true
  wait "$clip_pid" 2>/dev/null || true

  # Load File on a FIFO: the file dialog takes its path.
  xdotool mousemove --window "$table" 78 $((menu_bar + 454)) click 1
  local dialog
  dialog=$(wait_for_window 'Select a Text file')
  [ -n "$dialog" ] || fail "Load File showed no \"Select a Text file\" dialog"
  sleep 0.5
  xdotool type --delay 20 "$fifo"
  xdotool key Return
  local message
  message=$(wait_for_window 'Vantory')
  [ -n "$message" ] || fail "Load File on a FIFO: no message within 10 s (did the program wait for a writer?)"
  screenshot e2e-fifo.png
  xdotool windowactivate --sync "$message" key Return
  sleep 0.3
  [ -z "$(xdotool search --onlyvisible --name '^Vantory$' | grep -vx "$window" || true)" ] ||
    fail "the message after Load File on a FIFO did not close"

  close_program
  [ -p "$fifo" ] || fail "the FIFO was replaced"
  expect_lines firstnames.txt $((lines_before + 1))
  grep -qx 'Bea Carl' "$store" || fail "the pasted name is not stored as \"Bea Carl\""
  ! grep -qx '' "$store" || fail "$store holds an empty line"
  log "start $run: the pasted name stored as \"Bea Carl\", Load File on a FIFO refused, table kept"

  start_program
  close_program
  expect_lines firstnames.txt $((lines_before + 1))
  grep -qx 'Bea Carl' "$store" || fail "start $run: \"Bea Carl\" was lost at the restart"
  log "start $run: every name kept across the restart"
}
odd_names_and_files
# ---- end of odd names and odd files ---------------------------------------

# ---- Native desktop behaviour: a start watched on the X server -----------
# Start-up maps the main window only (the table windows it opens and closes
# again must not flash); Delete Name on the last row asks once; a dragged
# row stays the current row; a long save shows the wait cursor meanwhile.
desktop_table=""
desktop_wait() { # polls a check for up to 10 s
  local deadline=$((SECONDS + 10))
  until "$@"; do
    [ $SECONDS -lt $deadline ] || return 1
    sleep 0.2
  done
}
# Message boxes carry the program's name as their title, as the main window.
desktop_boxes() { xdotool search --onlyvisible --name '^Vantory$' 2>/dev/null | grep -vcx "$window" || true; }
desktop_box_open() { [ "$(desktop_boxes)" -ge 1 ]; }
desktop_find_table() {
  desktop_table=$(xdotool search --onlyvisible --name '^First Names$' 2>/dev/null | head -n 1 || true)
  [ -n "$desktop_table" ]
}
# Clicks at x,y of the table window's content area, below its menu bar.
desktop_table_click() {
  local bar=$(($(xwininfo -id "$desktop_table" | awk '/^ *Height:/ { print $2 }') - 520))
  xdotool mousemove --window "$desktop_table" "$1" $((bar + $2)) click 1
  sleep 0.3
}
desktop_keys() {
  local key
  for key in "$@"; do
    xdotool key "$key"
    sleep 0.3
  done
}
# Delete Name, then OK in the box it opens (Cancel is its default button).
desktop_delete_ok() {
  desktop_table_click 237 395
  desktop_wait desktop_box_open || fail "Delete Name asked nothing"
  sleep 0.3
  screenshot "e2e-delete-$1.png"
  desktop_keys shift+Tab space
  sleep 1
  [ "$(desktop_boxes)" -eq 0 ] || fail "Delete Name on $1 asked a second time"
}
# Prints the pointer's cursor (XFixes) each time it changes, until a second
# after the file $1 appears (or 60 s).
desktop_watch_cursor() {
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
desktop_checks() {
  command -v xev >/dev/null || fail "xev is missing (x11-utils)"
  local names_before
  names_before=$(wc -l <"$prefs/firstnames.txt")
  # Enough names that saving them takes longer than the wait cursor's delay.
  sed -i 's/^#SavedNoNames .*/#SavedNoNames 15000000/' "$prefs/vantory.txt"
  local xev_log=$work/xev.log
  xev -root -event substructure >"$xev_log" 2>&1 &
  local xev_pid=$!
  sleep 0.5
  start_program
  kill "$xev_pid" 2>/dev/null || true
  wait "$xev_pid" 2>/dev/null || true
  local maps
  maps=$(grep -c '^MapNotify' "$xev_log" || true)
  [ "$maps" -eq 1 ] || fail "start $run: start-up mapped $maps windows, expected the main window only"
  log "start $run: start-up mapped the main window only"

  xdotool windowactivate --sync "$window"
  sleep 0.3
  desktop_keys Alt_L Down Right Right Return
  desktop_wait desktop_find_table || fail "Names > Show First Names gave no \"First Names\" window"
  sleep 0.5
  # The last row (Zoe): click a row, End moves to the last one.
  desktop_table_click 60 30
  desktop_keys End
  desktop_delete_ok last-row
  # Drag Alison (row 6) above Adam (row 1), step down once from where it
  # lands, and delete that row: Adam, if the drop kept Alison current.
  desktop_table_click 60 30
  desktop_keys Home
  local bar=$(($(xwininfo -id "$desktop_table" | awk '/^ *Height:/ { print $2 }') - 520))
  local row_y=$((bar + 17 + 7))  # the list's top, its frame, half a row
  xdotool mousemove --window "$desktop_table" 60 $((row_y + 6 * 14)) mousedown 1
  local step
  for step in 4 3 2 1; do
    sleep 0.1
    xdotool mousemove --window "$desktop_table" 60 $((row_y + step * 14 - 4))
  done
  sleep 0.3
  xdotool mouseup 1
  sleep 0.5
  screenshot e2e-dropped.png
  desktop_keys Down
  desktop_delete_ok after-drop
  wmctrl -i -c "$(printf '0x%x' "$desktop_table")"
  sleep 1
  expect_lines firstnames.txt $((names_before - 2))
  local head
  head=$(head -n 3 "$prefs/firstnames.txt" | tr '\n' ' ')
  [ "$head" = "Abigail Alison Adrian " ] ||
    fail "after the drop and one step down, the table begins \"$head\", not \"Abigail Alison Adrian \""
  grep -qx Zoe "$prefs/firstnames.txt" && fail "Zoe was not deleted"
  grep -qx Yvonne "$prefs/firstnames.txt" || fail "Yvonne was deleted too"
  log "start $run: Delete Name asked once for the last row; the dropped row stayed current"

  # File > Save Vantory to a File, the pointer resting on the main window.
  local saved=$work/full-names.txt cursors=$work/cursors.log
  xdotool windowactivate --sync "$window"
  xdotool mousemove --window "$window" 100 80
  sleep 0.3
  desktop_watch_cursor "$saved" >"$cursors" &
  local watch_pid=$!
  desktop_keys Alt_L Down Down Return
  sleep 1.5
  xdotool type --delay 20 "$saved"
  desktop_keys Return
  xdotool mousemove --window "$window" 100 82
  wait "$watch_pid" || fail "watching the cursor failed"
  [ -f "$saved" ] || fail "Save Vantory to a File wrote no $saved"
  local shapes
  shapes=$(sort -u "$cursors" | wc -l)
  [ "$shapes" -ge 2 ] && [ "$(head -n 1 "$cursors")" = "$(tail -n 1 "$cursors")" ] ||
    fail "the cursor did not change while saving 15,000,000 names and change back (shapes seen: $(tr '\n' '/' <"$cursors"))"
  rm -f "$saved"
  log "start $run: the wait cursor showed while the save ran"
  close_program
}
desktop_checks

# ---- Quitting with windows open, a position off every screen, an empty
# table (two more starts).


# Opens a menu item of the main window from the keyboard: Alt, Down opens
# the File menu, then the keys given (Right steps to the next menu).
menu_keys() {
  xdotool windowactivate --sync "$window"
  sleep 0.3
  local key
  for key in Alt_L Down "$@"; do
    xdotool key "$key"
    sleep 0.3
  done
}

# 4. A stored position far off every screen and a negative count; Qt's own
# options on the command line (-platform offscreen would hide the window
# from this display). Help, about box and self-test stay open at the quit.
printf '#Window1Position -5000,-5000\n#SavedNoNames -2147483647\n' >"$prefs/vantory.txt"
start_program -platform offscreen -reverse
fourth=$(client_position)
top=${fourth%,*} left=${fourth#*,}
[ "$top" -ge 0 ] && [ "$top" -lt 700 ] && [ "$left" -ge 0 ] && [ "$left" -lt 900 ] ||
  fail "start $run: stored -5000,-5000 opened the window at top,left $fourth, not on the screen"
screenshot e2e-offscreen-position.png
menu_keys Right Right Right Right Return
[ -n "$(wait_for_window 'Vantory Help')" ] || fail "start $run: Show Help opened no help window"
menu_keys Right Right Right Right Down Return
[ -n "$(wait_for_window 'About\.\.\.')" ] || fail "start $run: About... opened no about box"
menu_keys Right Right Right Return
[ -n "$(wait_for_window 'Self Test')" ] || fail "start $run: Check Now opened no self-test window"
sleep 0.5
screenshot e2e-windows-open.png
at_close=$(client_position)
close_program
expect_preferences "$at_close" -2147483647
log "start $run: opened at $fourth for a stored -5000,-5000; quit with help, about and self-test open: exit 0"

# 5. An empty first-name store: Print Vantory (Ctrl+Shift+P) names the empty
# table in a plain message and opens no print dialog.
: >"$prefs/firstnames.txt"
start_program
xdotool windowactivate --sync "$window"
sleep 0.3
xdotool key ctrl+shift+p
message=$(wait_for_window Vantory)
[ -n "$message" ] || fail "start $run: Ctrl+Shift+P with an empty first-name table showed no message"
sleep 0.5
screenshot e2e-empty-table.png
! xdotool search --onlyvisible --name '^Print' >/dev/null 2>&1 ||
  fail "start $run: a print dialog opened for an empty table"
# The words are the unit tests' to check (and the screenshot's to show):
# X gives no way to read them.
xdotool windowactivate --sync "$message"
xdotool key Return
sleep 0.3
close_program
[ ! -s "$prefs/firstnames.txt" ] || fail "start $run: the empty first-name store was written to"
log "start $run: Ctrl+Shift+P on an empty first-name table: the plain message, no print dialog"
# ---- end of the quits

echo "e2e: 1 passed, 0 failed"
