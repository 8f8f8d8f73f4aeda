#!/usr/bin/env bash
# Block 3, third start: the window comes back at the place it was moved to
# and with the count raised at the start before; closing stores the same
# position again (no drift). Odd names and odd files in the first-name
# table: a name pasted with a line break is added as one name on one line
# (the store gets no empty line, which would end the table at the next
# read); Load File on a FIFO says "Load unsuccessful!" at once instead of
# waiting for a writer, and keeps the table and the FIFO.
#
# Sets up: a start on a fresh home that the window manager moves and whose
# count is raised by one, then closed, so that the program itself stores
# the moved place and 101 (start 2, as block 2 leaves it); a FIFO in
# ~/Documents. Screenshots: e2e-third.png, e2e-pasted.png, e2e-fifo.png.
#   tools/e2e/03-third-start.sh [path/to/vantory [artefact folder]]
# shellcheck source-path=SCRIPTDIR source=lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
starts_numbered_from 2

start_program
move_window 300 200
moved=$(client_position)
count_up
close_program
expect_preferences "$moved" 101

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
paste_name $'Bea\nCarl\n'
screenshot e2e-pasted.png
add_pasted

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
