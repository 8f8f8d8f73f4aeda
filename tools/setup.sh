#!/usr/bin/env bash
# Installs what Vantory needs on Debian 12, builds it (Release, in build/)
# and then starts it or runs every test.
#
#   tools/setup.sh run    build and start the program (needs a desktop)
#   tools/setup.sh test   build and run every test with ctest, then build
#                         and run them all again with AddressSanitizer and
#                         UndefinedBehaviorSanitizer (in build-asan/)
#   tools/setup.sh bench  build the benchmarks (in build-bench/) and run them
#
# Only packages that are not installed yet are fetched, so a second call
# goes straight to the build.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${VANTORY_BUILD_DIR:-$root/build}
sanitize_build=${VANTORY_SANITIZE_BUILD_DIR:-$build-asan}

# What building the program takes.
build_packages=(cmake ninja-build g++ qt6-base-dev libgl-dev fonts-dejavu-core)
# What the tests take on top: GoogleTest; python3 serves the update check's
# HTTP replies; poppler-utils reads printed PDFs; the end-to-end test runs
# the program under Xvfb with openbox, drives it with xdotool and wmctrl,
# reads window positions with xwininfo (x11-utils) and takes screenshots
# with ImageMagick's import; xclip fills the clipboard for a paste;
# desktop-file-utils checks the installed desktop entry; xsm
# (x11-session-utils), with iceauth (x11-xserver-utils), is the session
# manager that asks the program to save and to end; Qt's GTK platform theme
# gives the program a larger desktop font from GTK's settings; Nimbus Sans
# (fonts-urw-base35) stands in for Arial as it does on many desktops.
test_packages=(libgtest-dev python3 poppler-utils xvfb openbox xdotool wmctrl x11-utils imagemagick
  xclip desktop-file-utils x11-session-utils x11-xserver-utils qt6-gtk-platformtheme fonts-urw-base35)
# The benchmarks use Google Benchmark.
bench_packages=(libbenchmark-dev)
benchmarks=(NameTableBench NameTableMemory SaveNamesBench PrintNamesBench)

usage() {
  echo "usage: $0 run|test|bench" >&2
  exit 2
}

install_missing() {
  local missing=() p
  for p in "$@"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
      missing+=("$p")
    fi
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  local sudo=()
  [ "$(id -u)" -ne 0 ] && sudo=(sudo)
  echo "setup: installing ${missing[*]}"
  "${sudo[@]}" apt-get update
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive \
    apt-get install -y --no-install-recommends "${missing[@]}"
}

# configure_and_build FOLDER [cmake options]
configure_and_build() {
  local folder=$1
  shift
  cmake -S "$root" -B "$folder" -G Ninja -DCMAKE_BUILD_TYPE=Release "$@"
  ninja -C "$folder"
}

# run_tests FOLDER: every test of that build, several at a time.
run_tests() {
  (cd "$1" && ctest --output-on-failure --no-tests=error --parallel "$(nproc)")
}

[ $# -eq 1 ] || usage
case "$1" in
  run)
    install_missing "${build_packages[@]}"
    configure_and_build "$build" -DVANTORY_TESTS=OFF
    if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
      echo "setup: built $build/vantory, but there is no desktop session to show it on" >&2
      exit 1
    fi
    exec "$build/vantory"
    ;;
  test)
    install_missing "${build_packages[@]}" "${test_packages[@]}"
    configure_and_build "$build" -DVANTORY_TESTS=ON
    status=0
    run_tests "$build" || status=$?
    # The same tests again where a use-after-free or a leak at exit, which
    # a Release build survives by luck, fails. Debug information keeps the
    # reports readable; optimising keeps the run short.
    configure_and_build "$sanitize_build" -DVANTORY_TESTS=ON -DVANTORY_SANITIZE=ON \
      -DCMAKE_BUILD_TYPE=RelWithDebInfo
    run_tests "$sanitize_build" || status=$?
    [ "$status" -eq 0 ] || echo "setup: some tests failed (see above)" >&2
    exit "$status"
    ;;
  bench)
    install_missing "${build_packages[@]}" "${bench_packages[@]}"
    build=${VANTORY_BENCH_DIR:-$root/build-bench}
    configure_and_build "$build" -DVANTORY_TESTS=OFF -DVANTORY_BENCH=ON
    # One at a time: each measures its case against a floor in one run.
    for b in "${benchmarks[@]}"; do
      echo "== $b"
      "$build/bench/$b"
    done
    ;;
  *) usage ;;
esac
