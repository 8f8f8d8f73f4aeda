#!/usr/bin/env bash
# Block 9, automatic writes that fail. Each file that can't be stored is
# said once in the run and is left as it was. X gives no way to read a
# message box's words (the unit tests check them): each box is counted and
# shot, e2e-said-<start>-<n>.png (starts 12 to 15 as root).
#   - A full disk (root only: a 256 KB tmpfs as the settings folder, filled
#     while the program runs): each Save Vantory to a File onto it says
#     "Save unsuccessful!" and leaves nothing; at the quit every file is
#     kept, each store said once, vantory.txt not at all; exit 0. Then
#     (start 41) a table closed on a full disk, with room, on the disk
#     full again, and again: said at the first and the third close only.
#   - As a user of no privileges (root and setpriv only; root writes
#     anyway): a read-only settings folder, then read-only files: one
#     message a table for the whole run, none for vantory.txt, every file
#     and mode kept; then an unreadable store: said once at start-up, and a
#     name added in its table said lost when the window closes.
# Not root: both parts say SKIP, and why.
#
# Sets up: each part its own settings folder with a first-name store,
# vantory.txt and a short last-name store, written here (the checks are on
# the writes, not on the names).
#   tools/e2e/09-failing-writes.sh [path/to/vantory [artefact folder]]
# shellcheck source-path=SCRIPTDIR source=lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
starts_numbered_from 12

last_names=$'Ames\nBrook\nCole\n'

# ---- A full disk at the quit ------------------------------------------------
# The settings folder on a 256 KB file system mounted at $full, filled while
# the program runs.
full_disk_at_quit() {
  mkdir "$full/Vantory"
  seq -f 'Name%04g' 1 1500 >"$full/Vantory/firstnames.txt"
  printf '%s' "$last_names" >"$full/Vantory/lastnames.txt"
  printf '#Window1Position 70,10\n#SavedNoNames 50\n' >"$full/Vantory/vantory.txt"
  start_as env XDG_CONFIG_HOME="$full"
  expect_said 0 "at start-up with room on the disk"
  before=$(state_of "$full/Vantory")
  dd if=/dev/zero of="$full/filler" bs=4k 2>/dev/null || true
  said_reaches() { [ "$said" -ge "$1" ]; }
  for attempt in 1 2; do
    menu_keys Down Return
    wait_for_window 'Save As' "Save Vantory to a File showed no \"Save As\" dialog"
    sleep 0.5
    xdotool type --delay 20 "$full/full-names.txt"
    keys Return
    answer_messages said_reaches "$attempt"
  done
  [ ! -e "$full/full-names.txt" ] || fail "start $run: a save onto the full disk left $full/full-names.txt"
  expect_said 2 "for two saves onto the full disk"
  quit_answering
  after=$(state_of "$full/Vantory")
  umount "$full"
  [ "$after" = "$before" ] || fail "start $run: the full disk changed the stored files:
$before
became
$after"
  expect_said 4 "for two saves and the quit on a full disk (one a table at the quit)"
  log "start $run: a full disk: each save onto it said so and left no file; at the quit every file kept, one message a table, exit 0"
}

# ---- A full disk twice in one run --------------------------------------------
# On the same 256 KB file system, a name added in the first-name table and
# the table closed, four times. Show First Names closes the last-name table
# first, which stores it too. Disk full: both stores fail and each is said;
# room again: both stored, nothing said; full again: each said again (a
# failure after a success is news, and the name is lost); full still:
# nothing more is said. With room made, the quit says nothing.
full_disk_twice() {
  # Numbered after the suite's other starts; the parts after this one keep
  # their numbers.
  local numbered=$run
  starts_numbered_from 41
  mkdir "$full/Vantory"
  printf 'Ann\nBo\nCyd\n' >"$full/Vantory/firstnames.txt"
  printf '%s' "$last_names" >"$full/Vantory/lastnames.txt"
  printf '#Window1Position 70,10\n#SavedNoNames 50\n' >"$full/Vantory/vantory.txt"
  start_as env XDG_CONFIG_HOME="$full"
  expect_said 0 "at start-up with room on the disk"
  fill_disk() { dd if=/dev/zero of="$full/filler" bs=4k 2>/dev/null || true; }
  # add_and_close NAME: shows the first-name table, adds the name and
  # closes the table, answering what is said meanwhile.
  add_and_close() {
    menu_keys Right Right Return
    answer_messages find_window 'First Names'
    table=$found
    add_name "$1"
    close_window "$table"
    answer_messages no_window 'First Names'
  }
  local stored=$full/Vantory/firstnames.txt
  fill_disk
  add_and_close Edit1
  expect_said 2 "with a name added in the first-name table on a full disk (one a table)"
  rm "$full/filler"
  add_and_close Edit2
  expect_said 2 "with a name added with room on the disk again"
  grep -qx Edit2 "$stored" || fail "start $run: the name added with room on the disk is not in $stored"
  fill_disk
  add_and_close Edit3
  expect_said 4 "with a name added on the disk full a second time (one a table)"
  add_and_close Edit4
  expect_said 4 "with a name added while the disk stayed full"
  [ "$(cat "$stored")" = $'Ann\nBo\nCyd\nEdit2' ] ||
    fail "start $run: $stored holds $(tr '\n' ' ' <"$stored"), not what was stored with room on the disk"
  rm "$full/filler"
  quit_answering
  expect_said 4 "after the quit with room on the disk"
  umount "$full"
  log "start $run: a full disk, room, a full disk again, still full: each table's failure said on each full disk once, the name added with room stored; exit 0"
  run=$numbered
}

# ---- A read-only settings folder, read-only files, an unreadable store ------
# As the user $uid: the files are root's to change, not the user's.
read_only_settings() {
  user_home=$work/user-home user_prefs=$work/user-home/.config/Vantory
  mkdir -p "$user_prefs" "$user_home/runtime"
  printf 'Ann\nBo\nCyd\n' >"$user_prefs/firstnames.txt"
  printf '%s' "$last_names" >"$user_prefs/lastnames.txt"
  printf '#Window1Position 70,10\n#SavedNoNames 100\n' >"$user_prefs/vantory.txt"
  chown -R "$uid:$uid" "$user_home"
  chmod 700 "$user_home/runtime"
  chmod 555 "$user_prefs"
  # The work folder (mode 700) must let the user through to the home.
  chmod 711 "$work"
  as_user_at "$user_home"
  # Starts as the user, shows and closes the first-name table, quits: the
  # user's files must stay as they were.
  run_leaving_files_alone() {
    local before
    before=$(state_of "$user_prefs")
    start_as "${as_user[@]}"
    open_first_names
    close_window "$table"
    answer_messages no_window 'First Names'
    quit_answering
    [ "$(state_of "$user_prefs")" = "$before" ] || fail "start $run: $1 changed"
  }
  run_leaving_files_alone "the files in the read-only folder"
  [ "$(stat -c %a "$user_prefs")" = 555 ] || fail "start $run: the folder's mode changed"
  expect_said 2 "in a run with a read-only settings folder (one a table)"
  log "start $run: a read-only settings folder as uid $uid: 2 messages (one a table), files and modes kept, exit 0"

  # Read-only files in a writable folder: the same, one message a table.
  chmod 755 "$user_prefs"
  chmod 444 "$user_prefs"/*.txt
  run_leaving_files_alone "the read-only files"
  expect_said 2 "in a run with read-only store and settings files (one a table)"
  log "start $run: read-only files as uid $uid: 2 messages (one a table), files and modes kept, exit 0"

  chmod 644 "$user_prefs"/*.txt
  chmod 000 "$user_prefs/firstnames.txt"
  start_as "${as_user[@]}"
  expect_said 1 "at start-up with an unreadable store"
  open_first_names
  add_name Zebedee
  close_window "$table"
  answer_messages no_window 'First Names'
  expect_said 2 "when the edited table closed"
  quit_answering
  expect_said 2 "after the quit"
  if [ "$(stat -c %a "$user_prefs/firstnames.txt")" != 0 ] || [ "$(cat "$user_prefs/firstnames.txt")" != $'Ann\nBo\nCyd' ]; then
    fail "start $run: the unreadable store was changed"
  fi
  chmod 700 "$work"
  log "start $run: an unreadable store: said once at start-up; the added name said lost at the table's close, once"
}

# ---- The parts that can run here --------------------------------------------
full=$work/full
mkdir -p "$full"
if [ "$(id -u)" -ne 0 ]; then
  log "SKIP: a full disk at quit: not root, no tmpfs can be mounted"
elif ! mount -t tmpfs -o size=256k tmpfs "$full" 2>"$work/mount.log"; then
  log "SKIP: a full disk at quit: mounting a tmpfs failed ($(tr '\n' ' ' <"$work/mount.log"))"
else
  full_disk_at_quit
  mount -t tmpfs -o size=256k tmpfs "$full"
  full_disk_twice
fi

find_user
if [ -n "$no_user" ]; then
  log "SKIP: a read-only settings folder: $no_user"
else
  read_only_settings
fi
