#!/usr/bin/env bash
# Block 15, the about box's name in the family that stands in for Arial.
# The name, "Van" over "tory" in bold "Arial" of 30 pixels, has a label 70
# pixels high. Where Arial is not installed fontconfig gives another
# family, on many desktops Nimbus Sans, whose ascent and descent set two
# such lines 84 pixels apart: the label used to cut "tory" through its
# bottom. With fontconfig binding Arial to Nimbus Sans, the name shows on
# its two lines whole (no ink in the label's first or last row), at the
# tests' font and at 14 points under Qt's GTK theme (SKIP without Nimbus
# Sans, fonts-urw-base35, or for the second without the theme).
#
# Sets up: tools/e2e/arial-as-nimbus-sans.conf as FONTCONFIG_FILE, a home
# with GTK's settings.ini for the second start. Screenshots:
# e2e-about-nimbus.png, e2e-font-about-nimbus.png.
#   tools/e2e/15-arial-as-nimbus.sh [path/to/vantory [artefact folder]]
# shellcheck source-path=SCRIPTDIR source=lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
starts_numbered_from 38

export FONTCONFIG_FILE=$e2e_dir/arial-as-nimbus-sans.conf
stand_in=$(fc-match -f '%{family[0]}' 'Arial:bold')
if [ "$stand_in" != "Nimbus Sans" ]; then
  log "SKIP: the about box's name in Nimbus Sans: fontconfig gives $stand_in for Arial (fonts-urw-base35 missing?)"
  exit 0
fi

# about_name_whole SHOT: opens About... from the main window's last menu,
# takes the screenshot and checks the name's label, scaled as the box is
# (250 by 292 units, no menu bar), then closes the box.
about_name_whole() {
  local about ax ay aw ah across down
  menu_keys Right Right Right Right Down Return
  wait_for_window 'About\.\.\.' "About... opened no about box"
  about=$found
  sleep 1
  read -r ax ay aw ah < <(client_geometry "$about")
  across=$(awk -v w="$aw" 'BEGIN { print w / 250 }')
  down=$(awk -v h="$ah" 'BEGIN { print h / 292 }')
  screenshot "$1"
  label_lines 'the name in Nimbus Sans' "$1" $((ax + $(px 20 "$across"))) $((ay + $(px 14 "$down"))) \
    $(($(px 230 "$across") - $(px 20 "$across"))) $(($(px 84 "$down") - $(px 14 "$down"))) 2
  close_window "$about"
  wait_until_closed 'About\.\.\.' "the about box did not close"
}

start_program
about_name_whole e2e-about-nimbus.png
close_program

if ! have_gtk_theme; then
  log "SKIP: the about box's name in Nimbus Sans at 14 points: Qt's GTK platform theme is not installed (qt6-gtk-platformtheme)"
  exit 0
fi
start_at_font "$work/font-home" 14
about_name_whole e2e-font-about-nimbus.png
close_program
no_sanitizer_report "$work/vantory-$run.log" "at 14 points"
log "start $run: with Arial as Nimbus Sans the about box's name shows on two whole lines at the tests' font and at 14 points"
