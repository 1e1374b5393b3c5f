#!/bin/sh
# Runs every fuzz target found in the fuzz build for a bounded time, starting from its committed
# seed corpus (fuzz/corpus/<target>/) and, when there is one, its token dictionary
# (fuzz/dict/<target>.dict). A crash stops the run with the reproducing input in the log.
set -eu
build_dir=${1:-build/fuzz}
seconds=${FUZZ_SECONDS:-60}
top=$(cd "$(dirname "$0")/.." && pwd)
found=0
for target in $(find "$build_dir" -maxdepth 3 -type f -name 'fuzz_*' -perm -u+x | sort); do
  name=$(basename "$target")
  found=1
  seeds="$top/fuzz/corpus/$name"
  work="$build_dir/corpus-work/$name"
  artifacts="$build_dir/artifacts/$name/"
  rm -rf "$work" "$artifacts"
  mkdir -p "$work" "$artifacts"
  [ -d "$seeds" ] && cp -r "$seeds"/. "$work"/
  dict=""
  [ -f "$top/fuzz/dict/$name.dict" ] && dict="-dict=$top/fuzz/dict/$name.dict"
  echo "== fuzzing $name for ${seconds}s"
  # shellcheck disable=SC2086
  if ! "$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 $dict \
        -artifact_prefix="$artifacts" -print_final_stats=1 "$work" >"$build_dir/$name.log" 2>&1; then
    tail -n 60 "$build_dir/$name.log"
    for f in "$artifacts"*; do
      [ -f "$f" ] || continue
      echo "== reproducing input $f (base64):"
      base64 "$f"
    done
    exit 1
  fi
  grep -E '^(stat::number_of_executed_units|Done)' "$build_dir/$name.log" || true
done
[ "$found" -eq 1 ] || echo "no fuzz targets built"
