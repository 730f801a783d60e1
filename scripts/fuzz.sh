#!/usr/bin/env bash
# Builds the fuzz targets with clang and runs each for a short while (FUZZ_SECONDS, default 20).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
seconds="${FUZZ_SECONDS:-20}"
dir="$root/build/fuzz"
CC=clang CXX=clang++ cmake -S "$root" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DZARNIK_FUZZ=ON -DZARNIK_BUILD_SIM=OFF > /dev/null
cmake --build "$dir" --target fuzz_framing fuzz_commandlist fuzz_ini
for target in framing commandlist ini; do
  corpus="$dir/corpus/$target"
  mkdir -p "$corpus"
  echo "fuzzing $target for ${seconds}s"
  "$dir/fuzz/fuzz_$target" -max_total_time="$seconds" -max_len=4096 -print_final_stats=0 \
    "$corpus" 2>&1 | tail -n 2
done
