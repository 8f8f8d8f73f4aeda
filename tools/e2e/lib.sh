# Shared helpers of the end-to-end blocks (tools/e2e/NN-*.sh), sourced by
# each at its top with the block's own arguments:
#   source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
# Sourcing it gives the block a temporary work folder with a fresh home in
# it, its own X server with openbox (DISPLAY), and an exit trap that stops
# every process the block started, shows the logs' tails on a failure, and
# removes the work folder unless E2E_KEEP=1.
#
# Arguments of a block, as of tools/e2e.sh: [path/to/vantory [artefact
# folder]]. Screenshots go to the artefact folder (default: the binary's
# folder). Run alone, a block ends with "e2e: 1 passed, 0 failed" (or "0
# passed, 1 failed"); run by tools/e2e.sh (E2E_SUITE=1) it leaves the count
# to the suite.
# The blocks use the variables set here:
# shellcheck shell=bash disable=SC2034
set -euo pipefail

e2e_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(cd "$e2e_dir/../.." && pwd)
binary=$(realpath "${1:-$root/build/vantory}")
artefacts=$(realpath "${2:-$(dirname "$binary")}")
block=$(basename "$0" .sh)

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

work=$(mktemp -d "/tmp/vantory-e2e-$block.XXXXXX")
xvfb_pid="" wm_pid="" app_pid="" second_pid="" new_xvfb_pid="" new_wm_pid="" xsm_pid="" sleeper_pid="" clip_pid=""
cleanup() {
  local status=$? pid
  # Only the processes this block started.
  for pid in "$clip_pid" "$sleeper_pid" "$second_pid" "$app_pid" "$xsm_pid" "$new_wm_pid" "$new_xvfb_pid" "$wm_pid" "$xvfb_pid"; do
    [ -n "$pid" ] && kill "$pid" 2>/dev/null || true
  done
  for pid in "$clip_pid" "$sleeper_pid" "$second_pid" "$app_pid" "$xsm_pid" "$new_wm_pid" "$new_xvfb_pid" "$wm_pid" "$xvfb_pid"; do
    [ -n "$pid" ] && wait "$pid" 2>/dev/null || true
  done
  if [ "$status" -ne 0 ]; then
    for f in "$work"/*.log; do
      [ -s "$f" ] || continue
      echo "---- $(basename "$f")" >&2
      tail -n 40 "$f" >&2
    done
  fi
  if [ -z "${E2E_SUITE:-}" ]; then
    if [ "$status" -eq 0 ]; then echo "e2e: 1 passed, 0 failed"; else echo "e2e: 0 passed, 1 failed"; fi
  fi
  # A small file system a block mounted there (the full disk), if a failure
  # left it.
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
store=$prefs/firstnames.txt
lock=$prefs/vantory.lock

# ---- Displays ---------------------------------------------------------------
window_manager() { wmctrl -m 2>/dev/null | sed -n 's/^Name: //p' | grep .; }
# new_display NAME [WIDTHxHEIGHT]: starts an X server (1024x768 unless
# told) and openbox on it, and makes it the DISPLAY; their process ids go to
# new_xvfb_pid and new_wm_pid. Xvfb picks a free display itself and tells
# which through the fd. A server that a client can't reach, or an openbox
# that can't open it (seen once, in the sanitizer build's run, right after
# the last block's server went), is started again, up to three times.
new_display() {
  local name=$1 size=${2:-1024x768} attempt
  for attempt in 1 2 3; do
    try_display "$name" "$size" && return 0
    log "display ($name), attempt $attempt: $(tail -n 1 "$work/openbox-$name.log" 2>/dev/null)"
    kill "$new_wm_pid" "$new_xvfb_pid" 2>/dev/null || true
    wait "$new_wm_pid" 2>/dev/null || true
    wait "$new_xvfb_pid" 2>/dev/null || true
    new_wm_pid="" new_xvfb_pid=""
  done
  fail "openbox did not take a display ($name) in three attempts"
}
# try_display NAME SIZE: one attempt of new_display; false when the server
# does not answer or openbox does not take it within 10 s.
try_display() {
  local name=$1 told=$work/$1.display
  : >"$told"
  : >"$work/openbox-$name.log"
  Xvfb -displayfd 3 -screen 0 "$2x24" -nolisten tcp 3>"$told" >"$work/xvfb-$name.log" 2>&1 &
  new_xvfb_pid=$!
  # Called by poll within this function, so it sees name and told.
  display_told() {
    [ -s "$told" ] || { kill -0 "$new_xvfb_pid" 2>/dev/null || fail "Xvfb ($name) did not start"; false; }
  }
  poll 10 display_told || fail "Xvfb ($name) gave no display within 10 s"
  DISPLAY=":$(head -n 1 "$told")"
  export DISPLAY
  poll 10 xwininfo -root >/dev/null 2>&1 || return 1
  openbox --sm-disable >"$work/openbox-$name.log" 2>&1 &
  new_wm_pid=$!
  poll 10 window_manager >/dev/null
}
# The block's own display: 1024x768 unless the block set screen_size
# before sourcing this file.
new_display shared "${screen_size:-1024x768}"
xvfb_pid=$new_xvfb_pid wm_pid=$new_wm_pid new_xvfb_pid="" new_wm_pid=""
shared_display=$DISPLAY
log "display $DISPLAY, window manager $(window_manager)"

# ---- Windows, keys and the pointer ------------------------------------------
run=0
window=""  # the main window of the running start

# starts_numbered_from N: the block's next start is start N. Each block
# numbers its starts as they are numbered in the whole run, so that the
# screenshots of the messages answered (e2e-said-<start>-<n>.png) and the
# log keep their names whether the block runs alone or in the suite.
starts_numbered_from() { run=$(($1 - 1)); }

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
# client_geometry WINDOW: "x y width height" of its client area on the screen.
client_geometry() {
  xwininfo -id "$1" | awk '
    /Absolute upper-left X:/ { x = $4 } /Absolute upper-left Y:/ { y = $4 }
    /^ *Width:/ { w = $2 } /^ *Height:/ { h = $2 }
    END { print x, y, w, h }'
}
# frame_extents WINDOW: the window manager's frame around it, "left, right,
# top, bottom"; frame_top WINDOW: its top, the title bar's height (1 where
# the window manager says none).
frame_extents() { xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null | sed 's/.*= //'; }
frame_top() {
  local top
  top=$(frame_extents "$1" | cut -d, -f3 | tr -d ' ')
  echo "${top:-1}"
}
# px UNITS SCALE: design units to pixels, rounded as the program does.
px() { awk -v u="$1" -v s="$2" 'BEGIN { v = u * s; printf "%d", v < 0 ? -int(-v + 0.5) : int(v + 0.5) }'; }
# label_lines WHAT SHOT X Y WIDTH HEIGHT LINES: the label at that place of
# the screenshot (in the artefact folder) shows its LINES lines whole, none
# cut by its edges (tools/e2e/label_lines.py).
label_lines() {
  local seen
  seen=$(convert "$artefacts/$2" -crop "$5x$6+$3+$4" +repage -colorspace Gray -depth 8 pgm:- |
    python3 "$e2e_dir/label_lines.py" "$7") ||
    fail "start $run: $1 on $2 (x y w h $3 $4 $5 $6) is not $7 whole lines: $seen"
  log "start $run: $1 on $2 shows $7 whole lines: $(head -n 1 <<<"$seen")"
}

# move_window LEFT TOP: the window manager moves the main window there, as
# a user drags it.
move_window() {
  local from
  from=$(client_position)
  wmctrl -i -r "$(printf '0x%x' "$window")" -e "0,$1,$2,-1,-1"
  moved_away() { [ "$(client_position)" != "$from" ]; }
  poll 10 moved_away || fail "start $run: the window manager did not move the window"
}
# count_up: a click on the upper half of the main window's up/down arrows
# (38,46 in the content area, 13 x 23) raises the count by one.
count_up() { click "$window" "$main_content" 44 51; }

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

# have_gtk_theme: Qt's GTK platform theme, which takes GNOME's desktop font
# from GTK's settings, is installed.
have_gtk_theme() { ls /usr/lib/*/qt6/plugins/platformthemes/libqgtk3.so >/dev/null 2>&1; }
# start_at_font HOME POINTS: starts the program with that home, under Qt's
# GTK theme with GTK's font DejaVu Sans at that many points ($font_points).
start_at_font() {
  font_points=$2
  mkdir -p "$1/.config/gtk-3.0"
  printf '[Settings]\ngtk-font-name=DejaVu Sans %s\n' "$2" >"$1/.config/gtk-3.0/settings.ini"
  # No accessibility bus runs here: GTK's bridge to it, which would look for
  # one and keep (leak, to LeakSanitizer) what it found, stays off.
  launch env HOME="$1" QT_QPA_PLATFORMTHEME=gtk3 NO_AT_BRIDGE=1 "$binary"
  poll "$wait_seconds" main_window_shown || fail "start $run: no window titled \"Vantory\" within ${wait_seconds} s"
  sleep 1
}

# ---- Stored files -----------------------------------------------------------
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

# state_of FOLDER: each file's mode and content, to compare before and after
# a run. The running copy's lock file comes and goes with it.
state_of() {
  (cd "$1" && for f in *; do
    [ "$f" = vantory.lock ] || { printf '%s %s ' "$f" "$(stat -c %a "$f")"; md5sum <"$f"; }
  done)
}
# folder_state: the settings folder's files and their contents, the lock
# file included.
folder_state() { (cd "$prefs" && for f in *; do printf '%s %s\n' "$f" "$(md5sum <"$f")"; done); }

# ---- Table windows ----------------------------------------------------------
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
# paste_name TEXT: puts the text on the clipboard and pastes it into New
# Name of the table shown; Return (add_pasted) adds it.
paste_name() {
  printf '%s' "$1" | xclip -quiet -selection clipboard >/dev/null 2>&1 &
  clip_pid=$!
  sleep 0.3
  click "$table" "$table_content" 30 352
  xdotool key ctrl+v
  sleep 0.3
}
add_pasted() {
  keys Return
  kill "$clip_pid" 2>/dev/null || true
  wait "$clip_pid" 2>/dev/null || true
  clip_pid=""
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

# ---- The pointer's cursor ---------------------------------------------------
# watch_cursor FILE: prints the pointer's cursor (XFixes) each time it
# changes, until a second after FILE appears (or 60 s). Blocks run it in the
# background into $cursors.
cursors=$work/cursors.log
watch_cursor() { python3 "$e2e_dir/watch_cursor.py" "$1"; }
# wait_cursor_came_and_went: the cursor watched into $cursors changed, and
# changed back.
wait_cursor_came_and_went() {
  [ "$(sort -u "$cursors" | wc -l)" -ge 2 ] && [ "$(head -n 1 "$cursors")" = "$(tail -n 1 "$cursors")" ]
}

# ---- Another user -----------------------------------------------------------
# find_user: picks a user id no account has (it needs no entry in the passwd
# file) into $uid; $no_user says why nothing can run as that user here,
# empty when it can.
find_user() {
  uid=$((20000 + RANDOM % 30000))
  while getent passwd "$uid" >/dev/null || getent group "$uid" >/dev/null; do uid=$((uid + 1)); done
  no_user=""
  if [ "$(id -u)" -ne 0 ] || ! command -v setpriv >/dev/null; then
    no_user="needs root and setpriv to run as another user"
  elif ! setpriv --reuid="$uid" --regid="$uid" --clear-groups true 2>"$work/setpriv.log"; then
    no_user="setpriv can't take uid $uid here ($(tr '\n' ' ' <"$work/setpriv.log"))"
  fi
}
# as_user_at HOME: the command prefix ($as_user) that runs as that user,
# with that home and a runtime folder in it.
as_user_at() {
  as_user=(setpriv --reuid="$uid" --regid="$uid" --clear-groups
    env HOME="$1" XDG_RUNTIME_DIR="$1/runtime")
}
