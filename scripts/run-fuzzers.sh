#!/bin/sh
# Runs each libFuzzer target in build dir $1 for $2 seconds, one at a time,
# starting from the committed seeds. New inputs collect in $1/corpus, any
# finding in $1/artifacts; the first finding fails the run.
set -eu
build="$1"
seconds="$2"
src="$(cd "$(dirname "$0")/.." && pwd)"
mkdir -p "$build/artifacts"
for exe in "$build"/bin/fuzz_*; do
  name="${exe##*/fuzz_}"
  mkdir -p "$build/corpus/$name"
  echo "fuzz $name: ${seconds}s"
  nice "$exe" -max_total_time="$seconds" -timeout=25 -print_final_stats=1 \
    -artifact_prefix="$build/artifacts/$name-" \
    "$build/corpus/$name" "$src/fuzz/corpus/$name" 2>"$build/fuzz-$name.log" || {
    tail -n 40 "$build/fuzz-$name.log"
    echo "fuzz $name: finding kept in $build/artifacts/" >&2
    exit 1
  }
  grep -E '^stat::(number_of_executed_units|new_units_added)' "$build/fuzz-$name.log" || true
done
