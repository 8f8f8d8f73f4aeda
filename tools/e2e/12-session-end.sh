#!/usr/bin/env bash
# Block 12, ending with the session: SIGTERM, SIGHUP and SIGINT (a logout, a
# shutdown, a closed terminal, Ctrl+C) end the program as closing its main
# window does: the table shown, with a name added and not yet stored, is
# stored, vantory.txt written, the lock released, status 0, and the next
# start reads the name back. So too with Delete Name's question up (it
# counts as cancelled: the name stays; a second signal meanwhile) and with
# the Load File dialog open. A session manager (xsm) asks the program to
# save, which stores the table and leaves every window open, and then to
# end, which ends it as a quit.
#
# Sets up: nothing (a fresh home; each start finds the names the ones
# before it stored). Screenshots: e2e-signal-TERM.png, e2e-signal-HUP.png,
# e2e-signal-INT.png, e2e-signal-question.png, e2e-signal-load-file.png,
# e2e-session-saved.png.
#   tools/e2e/12-session-end.sh [path/to/vantory [artefact folder]]
# shellcheck source-path=SCRIPTDIR source=lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
starts_numbered_from 30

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
