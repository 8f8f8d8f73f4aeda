#!/usr/bin/env bash
# Block 11, lock files in the way: a lock file that no live copy on this
# machine holds used to refuse every start with a false "already running".
# Each shape below starts as usual: no message, the main window, status 0
# after a normal close, the tables stored and the lock gone where the
# folder is writable: empty, garbled, a folder, a dangling link, a dead
# process's, one naming a live process that holds nothing, and (as a user
# of no privileges, root and setpriv only) an unreadable one and root's. A
# lock written on another machine is named in a message (status 1, no main
# window, nothing written). A live copy's lock made unreadable, and a folder
# made read-only (its stores links into a writable folder), still refuse a
# second copy; the stale lock left in that folder is run without, one copy
# at a time.
#
# Sets up: a fresh home whose settings folder holds each lock shape in turn
# (the first start stores the tables; later starts find them); for the
# user's part, a home of the user's with copies of those stores.
# Screenshot: e2e-other-machine.png.
#   tools/e2e/11-lock-files.sh [path/to/vantory [artefact folder]]
# shellcheck source-path=SCRIPTDIR source=lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
starts_numbered_from 19

block_start=$SECONDS
mkdir -p "$prefs"
machine_id=$(cat /etc/machine-id 2>/dev/null || cat /var/lib/dbus/machine-id 2>/dev/null || true)
# this_machine PID: a lock file's lines as this machine's Qt writes them.
this_machine() {
  printf '%s\nVantory\n%s\n%s\n%s\n' "$1" "$(uname -n)" "$machine_id" "$(cat /proc/sys/kernel/random/boot_id)"
}
dead_pid() { sh -c 'echo $$'; }
# lock_shape SHAPE PATH: puts that shape of lock file at the path.
lock_shape() {
  case $1 in
    empty) : >"$2" && touch -d '2 days ago' "$2" ;;
    garbage) printf '\001\002 garbage \377\n\n' >"$2" ;;
    folder) mkdir "$2" ;;
    dangling-link) ln -s "$work/nowhere/vantory.lock" "$2" ;;
    dead-process) this_machine "$(dead_pid)" >"$2" ;;
    # A live process that holds no lock on it (a reused process id).
    live-process) this_machine "$sleeper_pid" >"$2" ;;
    unreadable) this_machine "$(dead_pid)" >"$2" && chmod 000 "$2" ;;
    another-machine) printf '%s\nVantory\nfar-away\n0123456789abcdef0123456789abcdef\nits-boot\n' "$(dead_pid)" >"$2" ;;
    *) fail "no lock shape $1" ;;
  esac
}
# stored_anew FOLDER: its three files were written in this run (through
# links too).
stored_anew() {
  local f
  for f in firstnames.txt lastnames.txt vantory.txt; do
    [ -n "$(find -L "$1/$f" -newer "$work/stamp" 2>/dev/null)" ] || fail "start $run: $1/$f was not stored"
  done
}
# starts_over FOLDER SHAPE [PREFIX...]: with that lock file in the folder,
# a start (as the user, with a prefix) runs as usual.
starts_over() {
  local folder=$1 shape=$2
  touch "$work/stamp"
  sleep 1
  if [ $# -gt 2 ]; then
    start_as "${@:3}"
    expect_said 0 "at start-up over a lock file ($shape)"
  else
    start_program
    no_window Vantory || fail "start $run: a message shows at start-up over a lock file ($shape)"
  fi
  close_program
  stored_anew "$folder"
  [ ! -e "$folder/vantory.lock" ] && [ ! -L "$folder/vantory.lock" ] ||
    fail "start $run: the lock file ($shape) is left after the quit"
}

sleep 60 &
sleeper_pid=$!
for shape in empty garbage folder dangling-link dead-process live-process; do
  lock_shape "$shape" "$lock"
  starts_over "$prefs" "$shape"
done
kill "$sleeper_pid"
wait "$sleeper_pid" 2>/dev/null || true
sleeper_pid=""
log "start $run: over a lock file empty, garbled, a folder, a dangling link, of a dead process and naming a live process that holds nothing: each started without a word and ended with status 0, the tables stored"

lock_shape another-machine "$lock"
kept=$(folder_state)
window=""
expect_refused "a start over another machine's lock" e2e-other-machine.png
[ "$(folder_state)" = "$kept" ] || fail "a start over another machine's lock changed the settings folder"
rm "$lock"
log "start $run: another machine's lock: named in a message, status 1, nothing written"

# As another user: its own home with copies of the stores above.
as_another_user() {
  lock_home=$work/lock-home lock_prefs=$work/lock-home/.config/Vantory
  mkdir -p "$lock_prefs" "$lock_home/runtime" "$lock_home/runtime2" "$lock_home/kept"
  cp "$prefs"/firstnames.txt "$prefs"/lastnames.txt "$prefs"/vantory.txt "$lock_prefs/"
  chown -R "$uid:$uid" "$lock_home"
  chmod 700 "$lock_home/runtime" "$lock_home/runtime2"
  chmod 711 "$work"
  as_user_at "$lock_home"

  # Unreadable to its own user; root's, left by a copy run with sudo.
  lock_shape unreadable "$lock_prefs/vantory.lock"
  chown "$uid:$uid" "$lock_prefs/vantory.lock"
  starts_over "$lock_prefs" unreadable "${as_user[@]}"
  lock_shape dead-process "$lock_prefs/vantory.lock"
  starts_over "$lock_prefs" "another user's" "${as_user[@]}"

  # A live copy's lock made unreadable is still its lock.
  start_as "${as_user[@]}"
  chmod 000 "$lock_prefs/vantory.lock"
  # Another runtime folder: the folder's lock alone decides.
  expect_refused "a second copy over a live lock made unreadable" "" "${as_user[@]}" XDG_RUNTIME_DIR="$lock_home/runtime2"
  close_program
  log "start $run: as uid $uid: over an unreadable lock and root's, each started and stored; a live copy's lock made unreadable still refused a second copy"

  # The stores as links into a writable folder, so that a read-only
  # settings folder still keeps the tables. Made read-only while the first
  # copy runs: a second is refused; the first's lock stays at its quit,
  # and the next start runs without one, still the only copy.
  for f in firstnames.txt lastnames.txt vantory.txt; do
    mv "$lock_prefs/$f" "$lock_home/kept/$f"
    ln -s "../../kept/$f" "$lock_prefs/$f"
  done
  chown -h "$uid:$uid" "$lock_prefs"/*.txt
  start_as "${as_user[@]}"
  expect_said 0 "at start-up with the stores as links"
  chmod 555 "$lock_prefs"
  expect_refused "a second copy in a folder made read-only" "" "${as_user[@]}"
  close_program
  [ -e "$lock_prefs/vantory.lock" ] || fail "start $run: the lock in the read-only folder went (root ran it?)"
  touch "$work/stamp"
  sleep 1
  start_as "${as_user[@]}"
  expect_said 0 "at start-up over a stale lock in a read-only folder"
  expect_refused "a second copy in a read-only folder with a stale lock" "" "${as_user[@]}"
  close_program
  stored_anew "$lock_prefs"
  chmod 755 "$lock_prefs"
  chmod 700 "$work"
  log "start $run: as uid $uid, a folder made read-only: a second copy refused while one ran; over the stale lock it left, one copy ran and stored through the links, a second refused"
}

find_user
if [ -n "$no_user" ]; then
  log "SKIP: lock files of another user, unreadable ones and read-only settings folders: $no_user"
else
  as_another_user
fi
log "block 11 took $((SECONDS - block_start)) s"
