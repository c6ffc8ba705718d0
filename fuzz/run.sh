#!/bin/sh
# Fuzzes the map-file reader and the GenBank import, each for the given number of seconds, and
# prints how many inputs each ran.
#   fuzz/run.sh SECONDS
# The starting files in fuzz/corpus are written afresh by the program's own writer first; those in
# fuzz/genbank_corpus are records of the program's export and of Biopython's. An input that
# crashes, hangs or allocates too much is saved in fuzz/findings or fuzz/genbank_findings, where
# test_pla_codec and test_genbank_import replay every file and fail until the reader handles it;
# the script then exits non-zero. Builds go to $ORBIMAP_FUZZ_BUILD (default /tmp/orbimap-fuzz).
set -eu

seconds=${1:?usage: fuzz/run.sh SECONDS}
here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")
build=${ORBIMAP_FUZZ_BUILD:-/tmp/orbimap-fuzz}
mkdir -p "$build" "$here/corpus" "$here/findings" "$here/genbank_findings"

codec="$root/src/Plafile/PlaCodec.cpp $root/src/Plafile/Cp1252.cpp"
genbank="$(ls "$root"/src/Genbank/*.cpp) $root/src/Document/Document.cpp $root/src/Platform/Numbers.cpp $root/src/Platform/SafeFile.cpp"
qt=$(pkg-config --cflags --libs Qt6Core)
flags="-std=c++20 -g -O1 -fPIC -Wall -Wextra -I$root/src -fno-omit-frame-pointer -fno-sanitize-recover=all"
status=0

# Builds the target NAME from its fuzzer source and the program's sources, replays its corpus, then
# fuzzes it. New inputs the fuzzer finds go to the build folder; the corpus folder stays as written.
# A single allocation above the limit is a finding: no count may reserve more than the input holds.
fuzz() {
    name=$1 target=$2 sources=$3 corpus=$4 findings=$5 max_len=$6 malloc_limit=$7
    # shellcheck disable=SC2086 # the word lists are meant to split
    {
        clang++ $flags -fsanitize=address,undefined "$here/replay_main.cpp" "$here/$target" $sources $qt \
            -o "$build/${name}_replay"
        clang++ $flags -fsanitize=fuzzer,address,undefined "$here/$target" $sources $qt -o "$build/${name}_fuzzer"
    }
    "$build/${name}_replay" "$corpus" >/dev/null
    mkdir -p "$build/$name-generated"
    before=$(ls "$findings" | wc -l)
    run=0
    "$build/${name}_fuzzer" "$build/$name-generated" "$corpus" \
        -max_total_time="$seconds" -max_len="$max_len" -timeout=10 -rss_limit_mb=1024 \
        -malloc_limit_mb="$malloc_limit" -artifact_prefix="$findings/" -print_final_stats=1 \
        >"$build/$name.log" 2>&1 || run=$?
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$build/$name.log")
    time=$(sed -n 's/^Done [0-9]* runs in \([0-9]*\) second.*/\1/p' "$build/$name.log")
    echo "$name: ${runs:-unknown} runs in ${time:-$seconds} seconds (log: $build/$name.log)"
    after=$(ls "$findings" | wc -l)
    if [ "$run" -ne 0 ] || [ "$after" -ne "$before" ]; then
        echo "The fuzzer found a problem; the input is in $findings" >&2
        status=1
    fi
}

clang++ $flags -fsanitize=address,undefined "$here/make_corpus.cpp" $codec $qt -o "$build/make_corpus"
"$build/make_corpus" "$here/corpus" >/dev/null
fuzz pla_decode pla_decode_fuzzer.cpp "$codec" "$here/corpus" "$here/findings" 16384 1
# A record's text is read line by line into strings; what it may take grows with the text.
fuzz genbank_import genbank_import_fuzzer.cpp "$genbank" "$here/genbank_corpus" "$here/genbank_findings" 16384 64
exit $status
