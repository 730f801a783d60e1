#!/usr/bin/env bash
# Builds the fuzz targets with clang and runs each for a short while (FUZZ_SECONDS, default 20;
# the small row parsers get ROW_FUZZ_SECONDS, default 10). Seeds come from fuzz/seeds/<target>.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
seconds="${FUZZ_SECONDS:-20}"
row_seconds="${ROW_FUZZ_SECONDS:-10}"
dir="$root/build/fuzz"
streams=(framing commandlist ini tsanswers)
rows=(userrow banrow serverinforow maprow campaignrow whorow)
CC=clang CXX=clang++ cmake -S "$root" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DZARNIK_FUZZ=ON -DZARNIK_BUILD_SIM=OFF > /dev/null
targets=()
for target in "${streams[@]}" "${rows[@]}"; do
  targets+=("fuzz_$target")
done
cmake --build "$dir" --target "${targets[@]}"
run() {
  local target="$1" time="$2"
  local corpus="$dir/corpus/$target"
  mkdir -p "$corpus"
  local seeds=()
  [ -d "$root/fuzz/seeds/$target" ] && seeds=("$root/fuzz/seeds/$target")
  echo "fuzzing $target for ${time}s"
  "$dir/fuzz/fuzz_$target" -max_total_time="$time" -max_len=4096 -print_final_stats=0 \
    "$corpus" "${seeds[@]}" 2>&1 | tail -n 2
}
for target in "${streams[@]}"; do
  run "$target" "$seconds"
done
for target in "${rows[@]}"; do
  run "$target" "$row_seconds"
done
