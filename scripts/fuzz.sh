#!/usr/bin/env bash
# Builds the libFuzzer targets (clang, AddressSanitizer, UndefinedBehaviorSanitizer) and runs each
# from its seed corpus in fuzz/corpus/, at most FUZZ_JOBS at a time.
#   scripts/fuzz.sh --time SECONDS [TARGET...]   each target for that long (the short CI run)
#   scripts/fuzz.sh --runs N [TARGET...]         each target for N executions (the long run)
# The corpus a run grows is kept in build/fuzz/corpus/TARGET; a crash leaves its input in
# build/fuzz/findings/ and fails the script. Each target's executions are printed at the end.
set -euo pipefail
cd "$(dirname "$0")/.."

limit=()
case "${1:-}" in
  --time) limit=("-max_total_time=$2"); shift 2 ;;
  --runs) limit=("-runs=$2"); shift 2 ;;
  *) echo "usage: $0 --time SECONDS | --runs N [TARGET...]" >&2; exit 2 ;;
esac
jobs="${FUZZ_JOBS:-4}"

cmake --preset fuzz >/dev/null
cmake --build build/fuzz -j "${BUILD_JOBS:-8}" >/dev/null

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for seeds in fuzz/corpus/*/; do targets+=("$(basename "$seeds")"); done
fi

mkdir -p build/fuzz/findings build/fuzz/logs
run_one() {
  local target="$1"
  # A whole session of a thousand keys reaches every screen; longer ones only run slower.
  local extra=()
  [ "$target" = session ] && extra=(-max_len=1024)
  mkdir -p "build/fuzz/corpus/$target"
  build/fuzz/fuzz/"${target}_fuzz" "${limit[@]}" "${extra[@]}" -timeout=10 -rss_limit_mb=2048 \
    -print_final_stats=1 -artifact_prefix="build/fuzz/findings/$target-" \
    "build/fuzz/corpus/$target" "fuzz/corpus/$target" >"build/fuzz/logs/$target.log" 2>&1
}

failed=()
pids=()
names=()
for target in "${targets[@]}"; do
  while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do wait -n || true; done
  run_one "$target" &
  pids+=("$!")
  names+=("$target")
done
for i in "${!pids[@]}"; do
  wait "${pids[$i]}" || failed+=("${names[$i]}")
done

for target in "${targets[@]}"; do
  runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "build/fuzz/logs/$target.log" \
    | grep -o '[0-9]*$' || echo "?")
  printf '%-16s %12s executions\n' "$target" "$runs"
done
if [ ${#failed[@]} -gt 0 ]; then
  for target in "${failed[@]}"; do
    echo "FAILED: $target (build/fuzz/logs/$target.log)" >&2
    tail -40 "build/fuzz/logs/$target.log" >&2
  done
  exit 1
fi
