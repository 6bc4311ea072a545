#!/usr/bin/env bash
# Fuzzes the four loaders (BMP, JPEG, WAV, Theme.lst) with their libFuzzer harnesses, all
# four at once for SECONDS each (300 by default) or until each has run RUNS inputs, from
# seed corpora made from the generated asset tree and the regression files. An input that
# costs far more memory than any small file may (one allocation over 64 MB, or the
# fuzzer's whole resident memory over 320 MB) is a finding, as is any crash or leak. Not
# part of scripts/test.sh: only the regression files run in the normal tests. Corpora,
# logs and findings stay in build-fuzz/.
# Usage: scripts/fuzz.sh [SECONDS [RUNS]]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-300}"
runs="${2:--1}"

scripts/setup.sh fuzz          # clang and libFuzzer's runtime
scripts/build.sh default       # the asset tree the seeds come from
scripts/build.sh fuzz

out=build-fuzz
data=build/data
regressions=tests/regressions

# Copies seed files into a corpus, named by their path so that equal names do not clash.
seed() {
  local corpus="$out/corpus/$1" file name
  shift
  mkdir -p "$corpus"
  for file in "$@"; do
    name=$(echo "$file" | sed 's|^[^/]*/[^/]*/||; s|/|_|g')
    cp -n "$file" "$corpus/seed_$name"
  done
}
seed bmp "$data"/graph/interface/*.bmp "$data"/graph/interface/Menu/*.bmp "$regressions"/*.bmp
seed jpeg "$data"/graph/background/Logo.jpg "$data"/graph/background/*/Level1.jpg \
  "$data"/graph/background/*/Level2.jpg "$regressions"/*.jpg
seed wav "$data"/Sound/*.wav "$regressions"/*.wav
seed theme_list "$data"/graph/background/Theme.lst "$regressions"/*.lst

# Inputs longer than this are cut: the seeds' headers and first data are what matters.
declare -A max_len=([bmp]=32768 [jpeg]=65536 [wav]=16384 [theme_list]=4096)

# The inputs are at most 64 KB; the loaders refuse, before allocating, whatever claims more
# than its role needs, and decode only what is shown: a harness runs at about 150 MB
# resident. Small files that once cost 340 to 900 MB are findings at these figures. The
# quarantine of freed memory is kept small so that the resident figure is the loaders' own.
malloc_limit_mb=64
rss_limit_mb=320
export ASAN_OPTIONS="max_allocation_size_mb=$malloc_limit_mb:allocator_may_return_null=0:detect_leaks=1:quarantine_size_mb=32"
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

mkdir -p "$out/logs"
pids=()
for target in bmp jpeg wav theme_list; do
  mkdir -p "$out/findings/$target"
  "$out/fuzz/${target}_fuzzer" -max_total_time="$seconds" -runs="$runs" -max_len="${max_len[$target]}" \
    -malloc_limit_mb="$malloc_limit_mb" -rss_limit_mb="$rss_limit_mb" -timeout=25 -print_final_stats=1 \
    -artifact_prefix="$out/findings/$target/" "$out/corpus/$target" >"$out/logs/$target.log" 2>&1 &
  pids+=($!)
done
failed=0
for pid in "${pids[@]}"; do wait "$pid" || failed=1; done

printf '%-11s %12s %8s %8s %8s %10s %9s\n' loader executions exec/s corpus cov features peak-MB
for target in bmp jpeg wav theme_list; do
  log="$out/logs/$target.log"
  stat() { sed -n "s/^stat::$1: *//p" "$log" | tail -n 1; }
  last=$(grep -E '^#[0-9]+' "$log" | tail -n 1)
  cov=$(echo "$last" | sed -n 's/.* cov: \([0-9]*\).*/\1/p')
  ft=$(echo "$last" | sed -n 's/.* ft: \([0-9]*\).*/\1/p')
  printf '%-11s %12s %8s %8s %8s %10s %9s\n' "$target" "$(stat number_of_executed_units)" \
    "$(stat average_exec_per_sec)" "$(ls "$out/corpus/$target" | wc -l)" "$cov" "$ft" "$(stat peak_rss_mb)"
done
if [ "$failed" -ne 0 ] || [ -n "$(find "$out/findings" -type f)" ]; then
  echo "findings in $out/findings (logs in $out/logs)"
  exit 1
fi
echo "no findings"
