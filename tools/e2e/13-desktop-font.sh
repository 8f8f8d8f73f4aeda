#!/usr/bin/env bash
# Block 13, a larger desktop font. Debian's Qt brings GTK's platform theme,
# and with it a GNOME desktop's font: here DejaVu Sans at 14 points, set in
# GTK's settings.ini. The windows' designs are in pixels for Qt's default
# font; they must grow with the font (the main window, the first-name table
# and the about box at one scale) so that no text is cut off. Qt's controls
# are no X windows of their own, so each text is checked on the screenshot:
# a text cut off by its control runs into the control's edge, so the thin
# strip just inside that edge (on the side the text is aligned away from,
# and at the bottom of a label of several lines) must hold no text-dark
# pixel; and a one-line text's ink must be about as wide as ImageMagick
# draws the whole text in the same font. Delete Name's question is looked
# at on its screenshot. Without Qt's GTK theme the block says SKIP.
#
# Then at 20 points on a 1024x768 screen, where a table window at its
# design's scale is taller than the screen: it opens within the screen, its
# list shorter, and its New Name and Use Default List work by the mouse.
#
# Sets up: a home of its own with GTK's settings.ini, an X server of
# 1280x1024, then another home and an X server of 1024x768. Screenshots:
# e2e-font-main.png, e2e-font-about.png, e2e-font-table.png,
# e2e-font-delete.png, e2e-font-table-small.png.
#   tools/e2e/13-desktop-font.sh [path/to/vantory [artefact folder]]
# A table window at 14 points is taller than a 768-line screen.
screen_size=1280x1024
# shellcheck source-path=SCRIPTDIR source=lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
starts_numbered_from 36

if ! have_gtk_theme; then
  log "SKIP: a larger desktop font: Qt's GTK platform theme is not installed (qt6-gtk-platformtheme)"
  exit 0
fi
block_start=$SECONDS
start_at_font "$work/font-home" 14

# darkest SHOT X Y WIDTH HEIGHT: the darkest pixel of that area, 0 (black)
# to 100 (white).
darkest() {
  convert "$1" -crop "$4x$5+$2+$3" +repage -colorspace Gray -format '%[fx:int(100*minima)]' info:
}
# The width of TEXT's ink in DejaVu Sans (WEIGHT plain or bold) at the
# desktop's size, drawn by ImageMagick.
ink_width() {
  local file
  file=$(fc-match -f '%{file}' "DejaVu Sans:$([ "$2" = bold ] && echo bold || echo book)")
  convert -font "$file" -pointsize "$(awk -v p=$font_points 'BEGIN { print p * 96 / 72 }')" label:"$1" \
    -trim -format '%w' info:
}
# text_whole NAME LEFT TOP WIDTH HEIGHT SIDES INSET [TEXT WEIGHT]: the
# control's design rect, placed at the content area's origin ox,oy and
# scaled by across and down, on the screenshot $shot. It holds no text
# ink in a strip 3 pixels thick, INSET pixels inside its edges on SIDES:
# l and r in the middle half of its height, b (lines that run out at the
# bottom) in the middle half of its width. With TEXT, the ink inside it
# (INSET pixels in from every edge) is at least 90% as wide as that text
# drawn whole: a text cut off at a space leaves its edges clean.
text_whole() {
  local name=$1 sides=$6 inset=$7
  local left=$((ox + $(px "$2" "$across"))) right=$((ox + $(px $(($2 + $4)) "$across")))
  local top=$((oy + $(px "$3" "$down"))) bottom=$((oy + $(px $(($3 + $5)) "$down")))
  local wide=$(((right - left) / 4)) high=$(((bottom - top) / 4)) side area dark
  for side in l r b; do
    [[ $sides == *$side* ]] || continue
    case $side in
      l) area="$((left + inset)) $((top + high)) 3 $((bottom - top - 2 * high))" ;;
      r) area="$((right - inset - 3)) $((top + high)) 3 $((bottom - top - 2 * high))" ;;
      b) area="$((left + wide)) $((bottom - inset - 3)) $((right - left - 2 * wide)) 3" ;;
    esac
    # shellcheck disable=SC2086
    dark=$(darkest "$shot" $area)
    [ "$dark" -ge 45 ] ||
      fail "start $run: $name is cut off at its $side edge (a pixel $dark% bright in the strip x y w h $area of $shot)"
  done
  [ $# -ge 9 ] || return 0
  local shown whole
  shown=$(convert "$shot" -crop "$((right - left - 2 * inset))x$((bottom - top - 2 * inset))+$((left + inset))+$((top + inset))" \
    +repage -colorspace Gray -threshold 45% -trim -format '%w' info: 2>/dev/null)
  whole=$(ink_width "$8" "$9")
  [ $((shown * 100)) -ge $((whole * 90)) ] ||
    fail "start $run: $name shows $shown pixels of ink across, \"$8\" whole takes $whole: cut off ($shot)"
}

read -r mx my mw mh < <(client_geometry "$window")
[ "$mw" -gt 181 ] ||
  fail "start $run: the main window is $mw pixels wide at 14 points: the desktop's font did not reach it (or the window did not grow)"
screenshot e2e-font-main.png

# The about box has no menu bar: its client area is its content area, of
# 250 by 292 units, which gives the scale across and down.
menu_keys Right Right Right Right Down Return
wait_for_window 'About\.\.\.' "About... opened no about box"
about=$found
sleep 1
read -r ax ay aw ah < <(client_geometry "$about")
# Placed by the window manager, as at the default font: its title bar in
# sight.
[ "$ay" -ge "$(frame_top "$about")" ] || fail "start $run: the about box's title bar is above the screen (client area at $ax,$ay)"
across=$(awk -v w="$aw" 'BEGIN { print w / 250 }')
down=$(awk -v h="$ah" 'BEGIN { print h / 292 }')
[ "$mw" -eq "$(px 181 "$across")" ] ||
  fail "start $run: the main window is $mw pixels wide, the about box $aw: not one scale ($across)"
screenshot e2e-font-about.png
shot=$artefacts/e2e-font-about.png ox=$ax oy=$ay
text_whole 'the name' 20 14 210 70 lr 0
label_lines 'the name' e2e-font-about.png $((ax + $(px 20 "$across"))) $((ay + $(px 14 "$down"))) \
  $(($(px 230 "$across") - $(px 20 "$across"))) $(($(px 84 "$down") - $(px 14 "$down"))) 2
text_whole 'the credits' 73 114 104 87 lrb 0
text_whole '"Version:"' 65 91 59 20 r 0
text_whole 'the version' 124 91 61 20 l 0
text_whole '"Email Author"' 65 209 120 21 lr 3 'Email Author' bold
text_whole '"Visit Web Site"' 65 247 120 21 lr 3 'Visit Web Site' bold
close_window "$about"
wait_until_closed 'About\.\.\.' "the about box did not close"

open_first_names
sleep 1
read -r tx ty tw th < <(client_geometry "$table")
[ "$tw" -eq "$(px 320 "$across")" ] || fail "start $run: the table window is $tw pixels wide, not 320 at $across"
# Each window's menu bar is what its client area has above the content.
main_bar=$((mh - $(px 92 "$down"))) table_bar=$((th - $(px 520 "$down")))
log "start $run: at 14 points the windows grew ${across} across and ${down} down: main ${mw}x${mh}, table ${tw}x${th}, about ${aw}x${ah}"
screenshot e2e-font-table.png
shot=$artefacts/e2e-font-table.png
ox=$mx oy=$((my + main_bar))
text_whole Label1 38 14 105 20 lr 0 'Number to Print' plain
ox=$tx oy=$((ty + table_bar))
text_whole StaticText1 18 297 176 20 r 0 'Number of First Names:' bold
text_whole StaticText2 18 320 262 20 lr 0 'New Name' bold
text_whole AddWord 18 385 125 20 lr 3 'Add Name' bold
text_whole DeleteWord 175 385 125 20 lr 3 'Delete Name' bold
text_whole AddFile 38 444 80 20 lr 3 'Load File' bold
text_whole SaveFile 200 444 80 20 lr 3 'Save File' bold
text_whole ClearTable 18 484 125 20 lr 3 'Clear Table' bold
text_whole UseDefaultList 175 484 125 20 lr 3 'Use Default List' bold

# Delete Name's question on the first row, in the desktop's font.
xdotool mousemove --window "$table" "$(px 60 "$across")" $((table_bar + $(px 24 "$down"))) click 1
sleep 0.3
xdotool mousemove --window "$table" "$(px 237 "$across")" $((table_bar + $(px 395 "$down"))) click 1
wait_for_window Vantory "Delete Name asked nothing"
prompt=$found
sleep 0.5
screenshot e2e-font-delete.png
keys_to "$prompt" Escape
wait_until_closed Vantory "the question did not close on Escape"
close_window "$table"
wait_until_closed 'First Names' "the \"First Names\" window did not close"
close_program
no_sanitizer_report "$work/vantory-$run.log" "at 14 points"
log "start $run: at 14 points every checked text of the main window, the table and the about box is whole ($((SECONDS - block_start)) s)"

# At 20 points on a 1024x768 screen a table window at its design's scale is
# taller than the screen. It must open within the screen, its list shorter
# and the controls below it (locked to its bottom edge, so moved up by as
# much) in reach: a name added through New Name is stored at the close, and
# Use Default List puts the default list back.
block_start=$SECONDS
# After the starts of the blocks that come after this one in the suite.
starts_numbered_from 40
new_display small 1024x768
start_at_font "$work/small-home" 20
read -r mx my mw mh < <(client_geometry "$window")
menu_keys Right Right Right Right Down Return
wait_for_window 'About\.\.\.' "About... opened no about box"
read -r _ _ aw ah < <(client_geometry "$found")
across=$(awk -v w="$aw" 'BEGIN { print w / 250 }')
down=$(awk -v h="$ah" 'BEGIN { print h / 292 }')
close_window "$found"
wait_until_closed 'About\.\.\.' "the about box did not close"
main_bar=$((mh - $(px 92 "$down")))
small_store=$work/small-home/.config/Vantory/firstnames.txt

# table_shown: the table window's client area ($tx,$ty, $tw x $th) lies on
# the screen, its title bar too, and its list is shorter than its design's
# (dy pixels, what the controls below it moved up by).
table_shown() {
  open_first_names
  sleep 1
  read -r tx ty tw th < <(client_geometry "$table")
  dy=$((th - main_bar - $(px 520 "$down")))
  log "start $run: at 20 points on 1024x768 the table window's client area is ${tw}x${th} at $tx,$ty (frame $(frame_extents "$table")), $((-dy)) pixels shorter than its design's"
  [ "$dy" -lt 0 ] || fail "start $run: the table window is ${th} pixels high at 20 points: its design's, not made to fit the screen"
  [ "$tx" -ge 0 ] && [ "$ty" -ge 1 ] && [ $((tx + tw)) -le 1024 ] && [ $((ty + th)) -le 768 ] ||
    fail "start $run: the table window's client area ${tw}x${th} at $tx,$ty runs off the 1024x768 screen"
  [ "$ty" -ge "$(frame_top "$table")" ] || fail "start $run: the table window's title bar is above the screen"
}
# table_click X Y: clicks at the design place X,Y of a control locked to
# the table's bottom edge.
table_click() {
  xdotool mousemove --window "$table" "$(px "$1" "$across")" $((main_bar + $(px "$2" "$down") + dy)) click 1
  sleep 0.3
}

table_shown
screenshot e2e-font-table-small.png
shot=$artefacts/e2e-font-table-small.png ox=$tx oy=$((ty + main_bar + dy))
text_whole StaticText2 18 320 262 20 lr 0 'New Name' bold
text_whole AddWord 18 385 125 20 lr 3 'Add Name' bold
text_whole ClearTable 18 484 125 20 lr 3 'Clear Table' bold
text_whole UseDefaultList 175 484 125 20 lr 3 'Use Default List' bold
table_click 30 352
xdotool type --delay 20 Zelda
keys Return
close_window "$table"
wait_until_closed 'First Names' "the \"First Names\" window did not close"
grep -qx Zelda "$small_store" || fail "start $run: the name added at 20 points is not in $small_store"
table_shown
table_click 237 494
close_window "$table"
wait_until_closed 'First Names' "the \"First Names\" window did not close"
! grep -qx Zelda "$small_store" || fail "start $run: Use Default List at 20 points left the added name in $small_store"
[ "$(wc -l <"$small_store")" -eq 164 ] || fail "start $run: Use Default List at 20 points stored $(wc -l <"$small_store") names, not the 164 of the default list"
close_program
no_sanitizer_report "$work/vantory-$run.log" "at 20 points"
log "start $run: at 20 points on 1024x768 the table window opened within the screen; New Name added a name and Use Default List put the default list back ($((SECONDS - block_start)) s)"
