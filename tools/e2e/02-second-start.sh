#!/usr/bin/env bash
# Block 2, second start: the window comes back where the program stored it
# at the close before; the user moves it, raises the count by one and
# closes it again: the moved place and a count of 101 are stored.
#
# Sets up: a first start on a fresh home, closed at once, so that the
# program itself stores the place it was closed at (start 1, as block 1
# leaves it). Screenshot: e2e-second.png.
#   tools/e2e/02-second-start.sh [path/to/vantory [artefact folder]]
# shellcheck source-path=SCRIPTDIR source=lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
starts_numbered_from 1

start_program
at_close=$(client_position)
close_program
expect_preferences "$at_close" 100

start_program
second=$(client_position)
[ "$second" = "$at_close" ] ||
  fail "start 2: window at top,left $second, but $at_close was stored (moved by the frame?)"
move_window 300 200
moved=$(client_position)
count_up
sleep 0.2
screenshot e2e-second.png
close_program
expect_preferences "$moved" 101
log "start 2: moved to top,left $moved, count 101, stored"
