#!/usr/bin/env bash
# Block 10, two copies on one settings folder: the copy that quit last used
# to store its own tables over the other's edits. A second copy now says
# that Vantory is already running and ends (status 1) with no main window
# and nothing written; the first's edits survive and the lock goes with its
# quit. A copy killed with kill -9 leaves a lock file that does not block
# the next start. Stored places 0,0 (the killed start's) and -20,-5 (partly
# off the screen) are used as stored, not moved to the first-run place.
#
# Sets up: the first start on a fresh home (the stores the program writes
# at start-up are in the folder when the second copy comes); the places
# edited into the vantory.txt the program stored. Screenshot:
# e2e-second-copy.png.
#   tools/e2e/10-two-copies.sh [path/to/vantory [artefact folder]]
# shellcheck source-path=SCRIPTDIR source=lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
starts_numbered_from 16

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
# off the screen.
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
