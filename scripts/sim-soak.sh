#!/bin/sh
# Plays the simulated play over a range of seeds, split into parallel processes that each play
# their own part of the range (each test plays in a temporary folder of its own).
#   scripts/sim-soak.sh BUILD_DIR FIRST COUNT [PROCESSES]
# e.g. scripts/sim-soak.sh build/plain 1 20000 12. Each process writes
# BUILD_DIR/sim-soak/<first seed>.log; the seeds that failed are listed at the end, and the
# script fails when there is one. A seed is played again alone with
#   KARDOVANE_SIM_SEEDS=<seed>:1 BUILD_DIR/tests/desktop/desktop_tests --gtest_filter='Seeds/*'
set -eu
if [ $# -lt 3 ]; then
  echo "usage: $0 BUILD_DIR FIRST COUNT [PROCESSES]" >&2
  exit 2
fi
build_dir=$1
first=$2
count=$3
processes=${4:-4}
tests="$build_dir/tests/desktop/desktop_tests"
logs="$build_dir/sim-soak"
[ -x "$tests" ] || { echo "no $tests: build it first" >&2; exit 2; }
rm -rf "$logs"
mkdir -p "$logs"
share=$(( (count + processes - 1) / processes ))
start=$first
end=$(( first + count ))
pids=""
while [ "$start" -lt "$end" ]; do
  n=$share
  [ $(( start + n )) -gt "$end" ] && n=$(( end - start ))
  KARDOVANE_SIM_SEEDS="$start:$n" "$tests" --gtest_filter='Seeds/SimulatedPlay.*' --gtest_brief=1 \
    >"$logs/$start.log" 2>&1 &
  pids="$pids $!"
  start=$(( start + n ))
done
status=0
for pid in $pids; do
  wait "$pid" || status=1
done
failed=$(grep -h '^\[  FAILED  \] Seeds/' "$logs"/*.log | sed 's/.*\///; s/[^0-9].*//' | sort -un || true)
if [ -n "$failed" ]; then
  echo "seeds that failed:" $failed
  status=1
elif [ "$status" -ne 0 ]; then
  echo "a process failed without a failed seed; see $logs" >&2
else
  echo "seeds $first to $(( end - 1 )) passed"
fi
exit "$status"
