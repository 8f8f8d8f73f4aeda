#!/usr/bin/env bash
# Block 7, a huge name: Load File of one 20,000,000-character line (no line
# break), select it, Delete Name. The prompt used to lay the whole name out
# for minutes: it must show within a second, narrower than the screen, the
# name shortened with "…"; Cancel keeps the name, and the store written
# when the table closes holds it whole (Load File replaces the table).
#
# Sets up: the file of the huge name in ~/Documents; the first start on a
# fresh home. Screenshot: e2e-huge-name.png.
#   tools/e2e/07-huge-name.sh [path/to/vantory [artefact folder]]
# shellcheck source-path=SCRIPTDIR source=lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
starts_numbered_from 10

huge=$HOME/Documents/huge-name.txt
mkdir -p "$HOME/Documents"
head -c 20000000 /dev/zero | tr '\0' x >"$huge"
start_program
open_first_names
open_load_file
xdotool type --delay 20 "$huge"
xdotool key Return
wait_until_closed 'Select a Text file' "the file dialog did not close"
sleep 1
click "$table" "$table_content" 60 30
prompt_shown() { find_window Vantory; }
xdotool mousemove --window "$table" 237 $(($(menu_bar "$table" "$table_content") + 395))
started=$(date +%s%N)
xdotool click 1
# Poll often: the time is what this checks.
deadline=$((SECONDS + 10))
until prompt_shown; do
  [ $SECONDS -lt $deadline ] || fail "start $run: Delete Name on a 20,000,000-character name asked nothing within 10 s"
  sleep 0.02
done
took=$((($(date +%s%N) - started) / 1000000))
log "start $run: Delete Name's prompt for a 20,000,000-character name showed after $took ms"
[ "$took" -le 1000 ] || fail "start $run: Delete Name's prompt took $took ms to show, more than a second"
sleep 0.5
prompt=$found
width=$(xwininfo -id "$prompt" | awk '/^ *Width:/ { print $2 }')
log "start $run: the prompt is $width pixels wide"
[ "$width" -lt 900 ] || fail "start $run: the prompt is $width pixels wide on a 1024-pixel screen"
screenshot e2e-huge-name.png
keys_to "$prompt" Escape
wait_until_closed Vantory "the prompt did not close on Escape"
close_window "$table"
wait_until_closed 'First Names' "the \"First Names\" window did not close"
[ "$(wc -c <"$store")" -eq 20000001 ] && [ "$(tr -d x <"$store")" = "" ] ||
  fail "start $run: the stored table does not hold the 20,000,000-character name whole ($(wc -c <"$store") bytes)"
close_program
log "start $run: the prompt showed in $took ms, $width pixels wide; Cancel kept the name, stored whole"
