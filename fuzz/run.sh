#!/bin/sh
# Fuzzes the map-file reader for the given number of seconds and prints how many inputs it ran.
#   fuzz/run.sh SECONDS
# The starting files in fuzz/corpus are written afresh by the program's own writer first. An input
# that crashes, hangs or allocates too much is saved in fuzz/regressions, where test_pla_codec
# replays every file and fails until the reader handles it; the script then exits non-zero.
# Commit such an input with the fix: the folder keeps every input that was once dangerous.
# Builds go to $ORBIMAP_FUZZ_BUILD (default /tmp/orbimap-fuzz).
set -eu

seconds=${1:?usage: fuzz/run.sh SECONDS}
here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")
build=${ORBIMAP_FUZZ_BUILD:-/tmp/orbimap-fuzz}
mkdir -p "$build/generated" "$here/corpus"

codec="$root/src/Plafile/PlaCodec.cpp $root/src/Plafile/Cp1252.cpp"
qt=$(pkg-config --cflags --libs Qt6Core)
flags="-std=c++20 -g -O1 -fPIC -Wall -Wextra -I$root/src -fno-omit-frame-pointer -fno-sanitize-recover=all"

# shellcheck disable=SC2086 # the word lists above are meant to split
{
    clang++ $flags -fsanitize=address,undefined "$here/make_corpus.cpp" $codec $qt -o "$build/make_corpus"
    clang++ $flags -fsanitize=address,undefined "$here/replay_main.cpp" "$here/pla_decode_fuzzer.cpp" $codec $qt \
        -o "$build/pla_decode_replay"
    clang++ $flags -fsanitize=fuzzer,address,undefined "$here/pla_decode_fuzzer.cpp" $codec $qt \
        -o "$build/pla_decode_fuzzer"
}

"$build/make_corpus" "$here/corpus" >/dev/null
"$build/pla_decode_replay" "$here/corpus" "$here/regressions" >/dev/null

before=$(ls "$here/regressions" | wc -l)
status=0
# New inputs the fuzzer finds go to the build folder; the corpus folder stays as written.
# A single allocation above 1 MB is a finding: no count may reserve more than the file can hold.
"$build/pla_decode_fuzzer" "$build/generated" "$here/corpus" \
    -max_total_time="$seconds" -max_len=16384 -timeout=10 -rss_limit_mb=1024 -malloc_limit_mb=1 \
    -artifact_prefix="$here/regressions/" -print_final_stats=1 >"$build/fuzz.log" 2>&1 || status=$?

runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$build/fuzz.log")
time=$(sed -n 's/^Done [0-9]* runs in \([0-9]*\) second.*/\1/p' "$build/fuzz.log")
echo "Runs: ${runs:-unknown} in ${time:-$seconds} seconds (log: $build/fuzz.log)"
after=$(ls "$here/regressions" | wc -l)
if [ "$status" -ne 0 ] || [ "$after" -ne "$before" ]; then
    echo "The fuzzer found a problem; the input is in $here/regressions (commit it with the fix)" >&2
    exit 1
fi
