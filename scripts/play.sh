#!/usr/bin/env bash
# Builds the game (the program and the data files it ships with, nothing else) and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake --preset release
cmake --build --preset release -j "$(nproc)" --target Mozarimu shipped_data
exec build/release/Mozarimu
