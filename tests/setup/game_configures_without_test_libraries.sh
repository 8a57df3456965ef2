#!/usr/bin/env bash
# The game's build, the release preset, must configure with GoogleTest, Google Benchmark and
# Qt Test hidden from CMake: a player's machine has none of them. Configures into a folder of its
# own and builds nothing.
#
#   game_configures_without_test_libraries.sh SOURCE_DIR
set -euo pipefail
source_dir=$(cd "$1" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

if ! cmake -S "$source_dir" --preset release -B "$work/build" \
  -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON \
  -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON \
  -DCMAKE_DISABLE_FIND_PACKAGE_Qt6Test=ON >"$work/out" 2>&1; then
  cat "$work/out"
  echo "FAIL: the release preset does not configure without the test libraries"
  exit 1
fi
grep -qx 'BUILD_TESTING:BOOL=OFF' "$work/build/CMakeCache.txt" || {
  echo "FAIL: the release preset leaves BUILD_TESTING on"
  exit 1
}
targets=$(ninja -C "$work/build" -t targets all)
for target in Mozarimu shipped_data; do
  grep -q "^$target: " <<<"$targets" || {
    echo "FAIL: the release configure has no target $target"
    exit 1
  }
done
echo "the release preset configures without GoogleTest, Google Benchmark and Qt Test"
