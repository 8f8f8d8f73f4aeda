#!/usr/bin/env bash
# Block 4, native desktop behaviour, a start watched on the X server:
# start-up maps the main window only (the table windows it opens and closes
# again must not flash); every name comes back, the name pasted at the start
# before among them; Delete Name on the last row asks once; a dragged row
# stays the current row; a long save (File > Save Vantory to a File of
# 15,000,000 names) shows the wait cursor meanwhile.
#
# Sets up: a start on a fresh home that pastes "Bea", a line break, "Carl"
# into the first-name table and quits, so that the program itself stores
# the name (start 3, as block 3 leaves it); then a count of 15,000,000 in
# vantory.txt. Screenshots: e2e-delete-last-row.png, e2e-dropped.png,
# e2e-delete-after-drop.png.
#   tools/e2e/04-watched-start.sh [path/to/vantory [artefact folder]]
# shellcheck source-path=SCRIPTDIR source=lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
starts_numbered_from 3

start_program
open_first_names
xdotool windowactivate --sync "$table"
sleep 0.3
paste_name $'Bea\nCarl\n'
add_pasted
close_program
grep -qx 'Bea Carl' "$store" || fail "start $run: the pasted name is not stored as \"Bea Carl\""

# Delete Name, then OK in the box it opens (Cancel is its default button).
delete_name_ok() {
  ask_delete_name
  screenshot "e2e-delete-$1.png"
  keys shift+Tab space
  sleep 1
  no_window Vantory || fail "start $run: Delete Name on $1 asked a second time"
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
saved=$work/full-names.txt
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
wait_cursor_came_and_went ||
  fail "the cursor did not change while saving 15,000,000 names and change back (shapes seen: $(tr '\n' '/' <"$cursors"))"
rm -f "$saved"
log "start $run: the wait cursor showed while the save ran"
close_program
