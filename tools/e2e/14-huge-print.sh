#!/usr/bin/env bash
# Block 14, printing a huge name: a first-name table of one
# 20,000,000-character name, a count of 5, File > Print Vantory into a PDF
# file through the print dialog. It took ten minutes and drew a 14 MB page
# whose lines ran over the footer and off the page: now the PDF is whole
# within a few seconds, renders at once (pdftoppm), and the names' lines
# stop above the footer (tools/e2e/printed_page.py). A print of 200 such
# names (two pages), fewer than the 256 steps the wait cursor used to wait
# for, shows the wait cursor while it runs.
#
# Sets up: firstnames.txt holding the one huge name (as Load File of block
# 7 leaves it) and vantory.txt with a count of 5. Screenshots:
# e2e-print-dialog.png, e2e-huge-print.png (the rendered page),
# e2e-print-dialog-200.png, e2e-huge-print-after.png.
#   tools/e2e/14-huge-print.sh [path/to/vantory [artefact folder]]
# shellcheck source-path=SCRIPTDIR source=lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
starts_numbered_from 37

mkdir -p "$prefs"
head -c 20000000 /dev/zero | tr '\0' x >"$store"
echo >>"$store"
printf '#Window1Position 70,10\n#SavedNoNames 5\n' >"$prefs/vantory.txt"
start_program
pdf_whole() { [ "$(tail -c 6 "$1" 2>/dev/null | tr -d '\n')" = '%%EOF' ]; }
# print_to_pdf FILE SCREENSHOT: Ctrl+Shift+P, FILE typed into the print
# dialog's "Output file" field, Return, the pointer on the main window and
# its cursor watched (to $cursors); sets printed_ms, from Return to a whole
# PDF.
print_to_pdf() {
  local started done=$work/printed
  rm -f "$1" "$done"
  keys_to "$window" ctrl+shift+p
  wait_for_window Print "Ctrl+Shift+P opened no print dialog"
  sleep 0.5
  keys alt+f ctrl+a
  xdotool type --delay 10 "$1"
  screenshot "$2"
  xdotool mousemove --window "$window" 100 80
  sleep 0.3
  watch_cursor "$done" >"$cursors" &
  watch_pid=$!
  sleep 0.3
  started=$(date +%s%N)
  xdotool key Return
  xdotool mousemove --window "$window" 100 82
  poll 30 pdf_whole "$1" || fail "start $run: no whole $1 within 30 s of Return in the print dialog"
  printed_ms=$((($(date +%s%N) - started) / 1000000))
  touch "$done"
  wait "$watch_pid" || fail "watching the cursor failed"
}
pdf=$work/huge-names.pdf
print_to_pdf "$pdf" e2e-print-dialog.png
log "start $run: 5 names of 20,000,000 characters printed in $printed_ms ms, $(wc -c <"$pdf") bytes"
[ "$printed_ms" -le 5000 ] || fail "start $run: printing 5 huge names took $printed_ms ms"
pdfinfo "$pdf" | grep -Eq '^Pages: +1$' || fail "start $run: the PDF of 5 names has not one page: $(pdfinfo "$pdf" | grep Pages)"
if [ "$printed_ms" -ge 700 ]; then
  wait_cursor_came_and_went || fail "start $run: no wait cursor during a print of $printed_ms ms"
fi
rendered=$work/huge-page
started=$(date +%s%N)
pdftoppm -r 72 -png -f 1 -l 1 "$pdf" "$rendered"
render_ms=$((($(date +%s%N) - started) / 1000000))
[ "$render_ms" -le 5000 ] || fail "start $run: pdftoppm took $render_ms ms to draw the page"
cp "$rendered-1.png" "$artefacts/e2e-huge-print.png"
log "start $run: pdftoppm drew the page in $render_ms ms: $artefacts/e2e-huge-print.png"
# The rendered page, a pixel a point: heading, names' lines and footer in
# their places (see printed_page.py).
convert "$rendered-1.png" -colorspace gray -depth 8 pgm:- | python3 "$e2e_dir/printed_page.py" ||
  fail "start $run: the printed page is not laid out as it should be"

# 200 names: two pages, and long enough to show the wait cursor.
xdotool mousemove --window "$window" 44 $(($(menu_bar "$window" "$main_content") + 51)) click --repeat 195 --delay 15 1
sleep 0.5
print_to_pdf "$pdf" e2e-print-dialog-200.png
log "start $run: 200 names of 20,000,000 characters printed in $printed_ms ms"
pdfinfo "$pdf" | grep -Eq '^Pages: +2$' || fail "start $run: the PDF of 200 names has not two pages: $(pdfinfo "$pdf" | grep Pages)"
if [ "$printed_ms" -ge 700 ]; then
  wait_cursor_came_and_went ||
    fail "start $run: the cursor did not change while printing 200 huge names for $printed_ms ms and change back (shapes seen: $(tr '\n' '/' <"$cursors"))"
  log "start $run: the wait cursor showed while the print ran"
else
  echo "e2e: SKIP: printing 200 huge names took only $printed_ms ms, under the wait cursor's delay: no wait cursor to see"
fi
screenshot e2e-huge-print-after.png
close_program
log "start $run: a huge name printed in seconds, its lines above the footer"

