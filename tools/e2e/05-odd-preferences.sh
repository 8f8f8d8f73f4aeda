#!/usr/bin/env bash
# Block 5, odd stored preferences and an empty table: a stored position far
# off every screen opens the window on the screen, with Qt's own options on
# the command line (-platform offscreen would hide the window from this
# display); Print Vantory (Ctrl+Shift+P) on an empty first-name table: with
# a count of -3 (no name to draw) the print dialog opens, with a count of 1
# a plain message names the empty table and no print dialog opens. Help,
# about box and self-test left open at the quit: exit status 0, the empty
# store not written to.
#
# Sets up: vantory.txt with a position of -5000,-5000 and a count of -3,
# an empty firstnames.txt (no lastnames.txt: the program stores its default
# last names at start-up). Screenshots: e2e-offscreen-position.png,
# e2e-empty-table.png, e2e-windows-open.png.
#   tools/e2e/05-odd-preferences.sh [path/to/vantory [artefact folder]]
# shellcheck source-path=SCRIPTDIR source=lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
starts_numbered_from 5

mkdir -p "$prefs"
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
for _ in 1 2 3 4; do count_up; done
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

# Help, about box and self-test, each from its menu item.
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
