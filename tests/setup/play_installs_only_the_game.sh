#!/usr/bin/env bash
# scripts/play.sh on a machine that has none of the packages it looks for must ask the package
# manager, through sudo, for what the game needs to build and run, and for none of the tools and
# libraries that only the tests use; then build the game alone and start it. With every package
# there it asks for nothing. `scripts/setup.sh --tests` asks for the tests' packages too.
#
# dpkg-query, apt-get, sudo, id and cmake are stand-ins first on PATH that record what they are
# asked, and the game's program is one that records its start; the scripts run from a copy, so
# nothing is built, installed or started for real.
#
#   play_installs_only_the_game.sh SOURCE_DIR
set -euo pipefail
source_dir=$(cd "$1" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Only the tests use these.
test_only=(xvfb xauth strace xdotool openbox fvwm x11-utils libgtest-dev libbenchmark-dev)
# The game can be neither built nor run without these.
game=(cmake ninja-build g++ qt6-base-dev libxcb1-dev qt6-translations-l10n fonts-ipafont-gothic)

mkdir -p "$work/bin" "$work/repo/build/release"
cp -r "$source_dir/scripts" "$work/repo/"
log=$work/asked

stand_in() {
  printf '#!/usr/bin/env bash\n%s\n' "$2" >"$1"
  chmod +x "$1"
}
# INSTALLED=none: every package is missing, as dpkg-query says it; INSTALLED=all: every one is there.
stand_in "$work/bin/dpkg-query" '
if [ "$INSTALLED" = all ]; then printf "install ok installed"; exit 0; fi
echo "dpkg-query: no packages found matching ${!#}" >&2
exit 1'
stand_in "$work/bin/apt-get" 'echo "apt-get $*" >>"$ASKED"'
stand_in "$work/bin/sudo" 'echo "sudo $*" >>"$ASKED"; exec "$@"'
stand_in "$work/bin/id" 'if [ "$*" = -u ]; then echo 1000; else exec /usr/bin/id "$@"; fi'
stand_in "$work/bin/cmake" 'echo "cmake $*" >>"$ASKED"'
stand_in "$work/repo/build/release/Mozarimu" 'echo "game started" >>"$ASKED"'

fail() {
  echo "FAIL: $*"
  echo "--- what was asked:"
  cat "$log"
  echo "--- what the script printed:"
  cat "$work/out"
  exit 1
}

# run INSTALLED SCRIPT [ARGS...]: runs a copied script with the stand-ins; its exit status is kept
# in $status, what it asked in $log.
run() {
  local installed=$1
  shift
  : >"$log"
  status=0
  PATH="$work/bin:$PATH" INSTALLED=$installed ASKED=$log bash "$@" >"$work/out" 2>&1 || status=$?
}

# The packages named on the apt-get install line, one a line.
asked_to_install() {
  grep '^apt-get install ' "$log" | cut -d' ' -f3- | tr ' ' '\n' | grep -v '^-'
}

check_install() {
  local what=$1
  shift
  [ "$(grep -c '^apt-get install ' "$log")" -eq 1 ] || fail "$what: not one apt-get install"
  grep -q '^sudo env DEBIAN_FRONTEND=noninteractive apt-get install ' "$log" ||
    fail "$what: apt-get install did not go through sudo, non-interactive"
  grep -q '^sudo apt-get update' "$log" || fail "$what: no apt-get update through sudo"
  local p
  for p in "$@"; do
    asked_to_install | grep -qx -- "$p" || fail "$what: $p was not asked for"
  done
}

# Nothing installed: the game's packages and nothing of the tests'; then the game alone is built
# and started, after the install.
run none "$work/repo/scripts/play.sh"
[ "$status" -eq 0 ] || fail "play.sh ended with $status"
check_install "play.sh" "${game[@]}"
for p in "${test_only[@]}"; do
  if asked_to_install | grep -qx -- "$p"; then fail "play.sh asked for $p, which only the tests use"; fi
done
grep -qx 'cmake --preset release' "$log" || fail "play.sh did not configure the release preset"
grep -qx 'cmake --build --preset release -j [0-9]* --target Mozarimu shipped_data' "$log" ||
  fail "play.sh did not build the game and its data files alone"
[ "$(tail -n 1 "$log")" = "game started" ] || fail "play.sh did not start the game last"
[ "$(grep -n '^apt-get install ' "$log" | cut -d: -f1)" -lt "$(grep -n '^cmake' "$log" | head -n 1 | cut -d: -f1)" ] ||
  fail "play.sh built before it installed"

# Everything installed: nothing is asked of the package manager, and the game still starts.
run all "$work/repo/scripts/play.sh"
[ "$status" -eq 0 ] || fail "play.sh with every package there ended with $status"
if grep -q '^apt-get\|^sudo' "$log"; then fail "play.sh asked to install with every package there"; fi
[ "$(tail -n 1 "$log")" = "game started" ] || fail "play.sh with every package there did not start the game"

# The test command's install: the tests' packages and the game's.
run none "$work/repo/scripts/setup.sh" --tests
[ "$status" -eq 0 ] || fail "setup.sh --tests ended with $status"
check_install "setup.sh --tests" "${game[@]}" "${test_only[@]}"

# A word it does not know installs nothing.
run none "$work/repo/scripts/setup.sh" --test
[ "$status" -ne 0 ] || fail "setup.sh --test did not fail"
if grep -q '^apt-get\|^sudo' "$log"; then fail "setup.sh --test asked to install"; fi

echo "play.sh asks for the game's packages alone; setup.sh --tests for the tests' too"
