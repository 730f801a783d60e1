#!/usr/bin/env bash
# Builds the libFuzzer targets with clang in build/fuzz and runs them one after another.
#
#   scripts/fuzz.sh                      the short run of every target (what the tests run):
#                                        FUZZ_SECONDS (10) each, the row parsers ROW_FUZZ_SECONDS (4)
#   scripts/fuzz.sh 60                   every target for 60 seconds
#   scripts/fuzz.sh 60 players ini       only these targets, 60 seconds each
#   FUZZ_RUNS=10000000 scripts/fuzz.sh   the long run: that many inputs per target, stopped after
#                                        1200 seconds (or the seconds given) if not done by then;
#                                        prints libFuzzer's whole output and its final figures
#
# Seeds are read from fuzz/corpus/<target>, which the run never writes; the inputs it finds go to
# build/fuzz/corpus/<target> and are kept for the next run.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
dir="$root/build/fuzz"
streams=(framing commandlist ini tsanswers players colorcodes consoleline settings logfiles)
rows=(userrow banrow serverinforow maprow campaignrow whorow)

seconds=""
if [ $# -gt 0 ] && [[ "$1" =~ ^[0-9]+$ ]]; then
    seconds="$1"
    shift
fi
runs="${FUZZ_RUNS:-}"
stream_seconds="${seconds:-${FUZZ_SECONDS:-10}}"
row_seconds="${seconds:-${ROW_FUZZ_SECONDS:-4}}"
if [ -n "$runs" ]; then
    stream_seconds="${seconds:-1200}"
    row_seconds="$stream_seconds"
fi

chosen=("$@")
if [ ${#chosen[@]} -eq 0 ]; then
    chosen=("${streams[@]}" "${rows[@]}")
fi
targets=()
for target in "${chosen[@]}"; do
    if [[ ! " ${streams[*]} ${rows[*]} " =~ " $target " ]]; then
        echo "unknown fuzz target: $target (known: ${streams[*]} ${rows[*]})" >&2
        exit 2
    fi
    targets+=("fuzz_$target")
done

CC=clang CXX=clang++ cmake -S "$root" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DZARNIK_FUZZ=ON -DZARNIK_BUILD_SIM=OFF > /dev/null
cmake --build "$dir" --target "${targets[@]}"

for target in "${chosen[@]}"; do
    time="$stream_seconds"
    [[ " ${rows[*]} " =~ " $target " ]] && time="$row_seconds"
    corpus="$dir/corpus/$target"
    mkdir -p "$corpus"
    args=(-max_total_time="$time" -max_len=4096 -artifact_prefix="$dir/")
    if [ -n "$runs" ]; then
        echo "fuzzing $target for $runs runs (at most ${time}s)"
        "$dir/fuzz/fuzz_$target" "${args[@]}" -runs="$runs" -print_final_stats=1 \
            "$corpus" "$root/fuzz/corpus/$target" 2>&1
    else
        echo "fuzzing $target for ${time}s"
        "$dir/fuzz/fuzz_$target" "${args[@]}" -print_final_stats=0 \
            "$corpus" "$root/fuzz/corpus/$target" 2>&1 | tail -n 2
    fi
done
