#!/usr/bin/env bash
# Block 1, first start: on a fresh home the window shows at the default
# place, the last menu ("Names Help", behind the extension of the narrow menu
# bar) and its About... open from the keyboard, the about box's name on
# its two lines whole (not cut at the label's edge); closed through the window
# manager, the program stores its preferences (the place it was closed at,
# a count of 100) and both default name tables, and quits with status 0.
#
# Sets up: nothing (a fresh home). Screenshots: e2e-main.png,
# e2e-about.png.
#   tools/e2e/01-first-start.sh [path/to/vantory [artefact folder]]
# shellcheck source-path=SCRIPTDIR source=lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
starts_numbered_from 1

start_program
first=$(client_position)
log "start 1: window at top,left $first (frame $(frame_extents "$window"))"
[ "$first" = "70,10" ] ||
  log "start 1: the window manager placed the window at $first, not at 70,10"
screenshot e2e-main.png
# The last menu from the keyboard, and its "About...".
menu_keys Right Right Right Right Down Return
poll 10 find_window 'About\.\.\.' ||
  fail "the keyboard (Alt, Down, Right x4, Down, Return) did not open \"About...\""
sleep 0.5
screenshot e2e-about.png
# The name, "Van" over "tory" in a 210 by 70 label at 20,14 of the box's
# content area (it has no menu bar), both lines whole.
read -r ax ay _ _ < <(client_geometry "$found")
label_lines 'the name' e2e-about.png $((ax + 20)) $((ay + 14)) 210 70 2
close_window "$found"
wait_until_closed 'About\.\.\.' "the about box did not close"
at_close=$(client_position)
close_program
expect_preferences "$at_close" 100
expect_lines firstnames.txt 164
expect_lines lastnames.txt 149
log "start 1: stored #Window1Position $at_close, #SavedNoNames 100, 164 first and 149 last names"
