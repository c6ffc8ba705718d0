#!/bin/sh
# Fuzzes the map-file reader, and the whole way from a map file to a painted map, each for the given
# number of seconds, and prints how many inputs each ran.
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

codec="$root/src/Document/PlaCodec.cpp $root/src/Document/Cp1252.cpp"
painter="$codec $root/src/Document/Document.cpp $root/src/Document/DocumentRecord.cpp $root/src/Document/MapFile.cpp
 $root/src/Map/*.cpp $root/src/Platform/Numbers.cpp $root/src/Platform/SafeFile.cpp $root/src/Platform/Fonts.cpp
 $root/src/Platform/RasterCanvas.cpp $root/src/Platform/RasterEllipse.cpp"
qt=$(pkg-config --cflags --libs Qt6Core)
qtgui=$(pkg-config --cflags --libs Qt6Gui)
flags="-std=c++20 -g -O1 -fPIC -Wall -Wextra -I$root/src -fno-omit-frame-pointer -fno-sanitize-recover=all"

# shellcheck disable=SC2086 # the word lists above are meant to split
{
    clang++ $flags -fsanitize=address,undefined "$here/make_corpus.cpp" $codec $qt -o "$build/make_corpus"
    clang++ $flags -fsanitize=address,undefined "$here/replay_main.cpp" "$here/pla_decode_fuzzer.cpp" $codec $qt \
        -o "$build/pla_decode_replay"
    clang++ $flags -fsanitize=fuzzer,address,undefined "$here/pla_decode_fuzzer.cpp" $codec $qt \
        -o "$build/pla_decode_fuzzer"
    clang++ $flags -fsanitize=address,undefined "$here/replay_main.cpp" "$here/pla_paint_fuzzer.cpp" $painter $qtgui \
        -o "$build/pla_paint_replay"
    clang++ $flags -fsanitize=fuzzer,address,undefined "$here/pla_paint_fuzzer.cpp" $painter $qtgui \
        -o "$build/pla_paint_fuzzer"
}

"$build/make_corpus" "$here/corpus" >/dev/null
"$build/pla_decode_replay" "$here/corpus" "$here/regressions" >/dev/null
"$build/pla_paint_replay" "$here/corpus" "$here/regressions" >/dev/null

before=$(ls "$here/regressions" | wc -l)
status=0
# New inputs the fuzzer finds go to the build folder; the corpus folder stays as written.
# For the reader, a single allocation above 1 MB is a finding: no count may reserve more than the
# file can hold. The painter's pictures are larger than that, so its limit is the map's own, and the
# font library's caches, kept until the process ends, are not leaks of ours.
run_target() {
    mkdir -p "$build/generated-$1"
    ASAN_OPTIONS="detect_leaks=$3" "$build/$1" "$build/generated-$1" "$here/corpus" \
        -max_total_time="$seconds" -max_len=16384 -timeout=10 -rss_limit_mb=1024 -malloc_limit_mb="$2" \
        -artifact_prefix="$here/regressions/" -print_final_stats=1 -detect_leaks="$3" >"$build/$1.log" 2>&1 || status=$?
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$build/$1.log" | tail -n 1)
    time=$(sed -n 's/^Done [0-9]* runs in \([0-9]*\) second.*/\1/p' "$build/$1.log")
    echo "$1: ${runs:-unknown} runs in ${time:-$seconds} seconds (log: $build/$1.log)"
}
run_target pla_decode_fuzzer 1 1
run_target pla_paint_fuzzer 16 0
after=$(ls "$here/regressions" | wc -l)
if [ "$status" -ne 0 ] || [ "$after" -ne "$before" ]; then
    echo "The fuzzer found a problem; the input is in $here/regressions (commit it with the fix)" >&2
    exit 1
fi
