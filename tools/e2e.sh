#!/usr/bin/env bash
# End-to-end test: the built program in a real X session (Xvfb + openbox),
# used and closed the way a person does it. Fifteen blocks, each a script
# of its own in tools/e2e/ that sets up its own home folder and X server and
# also runs alone (tools/e2e/NN-name.sh [path/to/vantory [artefact
# folder]]); each script's head says what it checks and what it sets up.
# The helpers they share (displays, windows, keys, dialogs, the cursor,
# another user, starts and quits) are in tools/e2e/lib.sh.
#   01-first-start: the default place, the last menu from the keyboard,
#      the about box's name whole; the close stores the preferences and
#      both name tables;
#   02-second-start: the window comes back where it was stored; moved and
#      the count raised, both stored;
#   03-third-start: the moved place and the count come back (no drift); a
#      pasted two-line name added as one, Load File on a FIFO refused;
#   04-watched-start: only the main window is mapped at start-up, the
#      pasted name came back, Delete Name asks once, a dragged row stays
#      selected, a long save shows the wait cursor;
#   05-odd-preferences: a stored position off every screen with Qt's
#      options on the command line, Print on an empty first-name table
#      (print dialog at a count of -3, a plain message at 1), help, about
#      box and self-test left open at the quit;
#   06-lost-display: the X server stops under the program, idle, with an
#      unsaved edit, the Load File dialog, Delete Name's question: "The X11
#      connection broke", status 1, no crash;
#   07-huge-name: Delete Name's prompt for a 20,000,000-character name
#      within a second, narrow; the name stored whole;
#   08-help-scroll: the help window's scroll bar thumb follows the text;
#      Tab and Shift+Tab leave the text unchanged;
#   09-failing-writes: a full disk (tmpfs), a read-only settings folder,
#      read-only files, an unreadable store (as a user of no privileges):
#      said once, every file kept; a table's failure said again on a
#      disk full again after a store went through (root only, else SKIP);
#  10-two-copies: a second copy on one settings folder is refused, nothing
#      written; a copy killed with kill -9 does not block the next; stored
#      places 0,0 and -20,-5 used as stored;
#  11-lock-files: lock files in the way (empty, garbled, a folder, a
#      dangling link, a dead or an unrelated live process's, unreadable,
#      root's) are started over; another machine's is named; a live copy's
#      lock made unreadable and a read-only folder still refuse a second
#      copy (the user's parts root only);
#  12-session-end: SIGTERM, SIGHUP, SIGINT and a session manager (xsm)
#      end the program as a quit, with everything stored;
#  13-desktop-font: under Qt's GTK theme at 14 points the windows grow and
#      every text shows whole; at 20 points on a 1024x768 screen a table
#      window opens within it, usable (SKIP without the theme);
#  14-huge-print: a first-name table of one 20,000,000-character name
#      printed into a PDF within seconds, its lines above the footer; 200
#      such names show the wait cursor;
#  15-arial-as-nimbus: with Nimbus Sans standing in for Arial the about
#      box's name shows on two whole lines, at the tests' font and at 14
#      points.
#
#   tools/e2e.sh [path/to/vantory [artefact folder]]
#
# Runs the blocks in order, each in a process of its own; a failing block
# does not stop the ones after it. Ends with "e2e: N passed, M failed" and a
# failing status if any block failed.
#
# Screenshots go to the artefact folder (default: the binary's folder):
# e2e-main.png, e2e-about.png, e2e-second.png, e2e-third.png,
# e2e-pasted.png, e2e-fifo.png, e2e-delete-last-row.png, e2e-dropped.png,
# e2e-delete-after-drop.png, e2e-offscreen-position.png,
# e2e-empty-table.png, e2e-windows-open.png, e2e-help-top.png,
# e2e-help-end.png, e2e-help-tab.png, e2e-lost-edited.png,
# e2e-lost-load-file.png, e2e-lost-question.png, e2e-huge-name.png,
# e2e-said-<start>-<n>.png, e2e-second-copy.png, e2e-other-machine.png,
# e2e-signal-TERM.png, e2e-signal-HUP.png, e2e-signal-INT.png,
# e2e-signal-question.png, e2e-signal-load-file.png, e2e-session-saved.png,
# e2e-font-main.png, e2e-font-table.png, e2e-font-delete.png,
# e2e-font-about.png, e2e-font-table-small.png, e2e-print-dialog.png,
# e2e-huge-print.png, e2e-print-dialog-200.png, e2e-huge-print-after.png,
# e2e-about-nimbus.png, e2e-font-about-nimbus.png. Set E2E_KEEP=1 to
# keep each block's temporary home folder and logs.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
binary=$(realpath "${1:-$root/build/vantory}")
artefacts=$(realpath "${2:-$(dirname "$binary")}")

if [ ! -x "$binary" ]; then
  echo "e2e: FAIL: no program at $binary (build it first)" >&2
  echo "e2e: 0 passed, 1 failed"
  exit 1
fi

# The blocks leave the count to this script.
export E2E_SUITE=1
passed=0 failed=0 failures=""
for script in "$root"/tools/e2e/[0-9][0-9]-*.sh; do
  name=$(basename "$script" .sh)
  started=$SECONDS
  if bash "$script" "$binary" "$artefacts"; then
    passed=$((passed + 1))
    echo "e2e: $name passed ($((SECONDS - started)) s)"
  else
    failed=$((failed + 1)) failures="$failures $name"
    echo "e2e: $name FAILED ($((SECONDS - started)) s)"
  fi
done
[ -z "$failures" ] || echo "e2e: failed:$failures"
echo "e2e: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
