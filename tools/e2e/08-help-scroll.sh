#!/usr/bin/env bash
# Block 8, the help window's scroll bar and Tab: the thumb sits at the top
# of the track while the text shows its top, and goes down (Ctrl+End) and
# back up (Ctrl+Home) with the text (the thumb nearly fills the track and is
# drawn darker than it, so that the short strip of track left over does not
# pass for the thumb). Tab and Shift+Tab in the help text, where no other
# control takes the focus, leave the text as it was.
#
# Sets up: nothing (a first start on a fresh home). Screenshots of the help
# window: e2e-help-top.png, e2e-help-end.png, e2e-help-tab.png
# (e2e-help-home.png is made and looked at, then removed).
#   tools/e2e/08-help-scroll.sh [path/to/vantory [artefact folder]]
# shellcheck source-path=SCRIPTDIR source=lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
starts_numbered_from 11

# thumb_gaps PNG X TOP BOTTOM: the pixels between the ends of a vertical
# scroll bar (column X, rows TOP to BOTTOM) and its thumb, above and below.
thumb_gaps() {
  convert "$1" -crop "1x$(($4 - $3))+$2+$3" +repage -depth 8 gray:- | python3 "$e2e_dir/thumb_gaps.py"
}
# The help window's text area lies at 20,19 and is 310 x 309 in a content
# area 350 x 348; its scroll bar runs down its right edge inside the frame.
help_content=348
help_shot() {
  import -window "$help" "$artefacts/$1"
  log "screenshot $artefacts/$1"
}
help_gaps() {
  local bar
  bar=$(menu_bar "$help" "$help_content")
  thumb_gaps "$artefacts/$1" 322 $((bar + 20)) $((bar + 327))
}
# The text area's pixels, the scroll bar left out.
help_text_pixels() {
  local bar
  bar=$(menu_bar "$help" "$help_content")
  convert "$artefacts/$1" -crop "292x305+21+$((bar + 20))" +repage -depth 8 rgb:- | md5sum
}

start_program
menu_keys Right Right Right Right Return
wait_for_window 'Vantory Help' "Show Help opened no help window"
help=$found
sleep 0.5
help_shot e2e-help-top.png
# at_top ABOVE BELOW: the thumb touches the up arrow, with more track below.
at_top() { [ "$1" -le 20 ] && [ "$2" -gt "$1" ]; }
read -r above below < <(help_gaps e2e-help-top.png)
at_top "$above" "$below" ||
  fail "start $run: the help text shows its top, but its scroll bar's thumb is $above px below the top and $below px above the bottom"
keys_to "$help" ctrl+End
help_shot e2e-help-end.png
read -r end_above end_below < <(help_gaps e2e-help-end.png)
[ "$end_above" -gt "$above" ] && [ "$end_below" -lt "$end_above" ] ||
  fail "start $run: Ctrl+End in the help text left the thumb $end_above px below the top and $end_below px above the bottom"
[ "$(help_text_pixels e2e-help-end.png)" != "$(help_text_pixels e2e-help-top.png)" ] ||
  fail "start $run: Ctrl+End did not scroll the help text"
# Ctrl+Home scrolls only as far as the first line needs (the text's top
# margin may stay hidden): the thumb comes back to the top, not always to
# the very pixel it had.
keys ctrl+Home
help_shot e2e-help-home.png
read -r home_above home_below < <(help_gaps e2e-help-home.png)
at_top "$home_above" "$home_below" &&
  [ "$(help_text_pixels e2e-help-home.png)" != "$(help_text_pixels e2e-help-end.png)" ] ||
  fail "start $run: after Ctrl+End, Ctrl+Home left the thumb $home_above px below the top and $home_below px above the bottom"
rm -f "$artefacts/e2e-help-home.png"
log "start $run: the help scroll bar's thumb is at the top on opening ($above px from the top, $below from the bottom), at the bottom after Ctrl+End ($end_above, $end_below) and back at the top with Ctrl+Home"

# Tab and Shift+Tab between typed letters at the start of the help text.
keys ctrl+a ctrl+c
before=$(xclip -o -selection clipboard)
[ "${before#Vantory makes full names}" != "$before" ] ||
  fail "start $run: Select All and Copy in the help window gave \"${before:0:40}...\""
click "$help" "$help_content" 26 26
keys ctrl+Home x Tab y shift+Tab z
help_shot e2e-help-tab.png
keys ctrl+a ctrl+c
after=$(xclip -o -selection clipboard)
[ "$after" = "xyz$before" ] ||
  fail "start $run: typing x, Tab, y, Shift+Tab, z at the start of the help text made it \"$(printf '%s' "${after:0:30}" | od -An -c | tr -s ' ')...\""
close_program
log "start $run: Tab and Shift+Tab in the help text left it unchanged and the focus in it"
