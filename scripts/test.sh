#!/usr/bin/env bash
# Builds and runs every test: a release build, an AddressSanitizer + UBSan build, and the
# threaded tests under ThreadSanitizer, then each libFuzzer target for a minute (clang).
# ZARN_CONFIGS narrows the set (e.g. "release").
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh

configs=${ZARN_CONFIGS:-release asan tsan fuzz}
jobs=$(nproc)
export ASAN_OPTIONS=halt_on_error=1:abort_on_error=1:detect_leaks=1:strict_string_checks=1
export LSAN_OPTIONS=suppressions=$PWD/scripts/lsan.supp
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
export TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1:suppressions=$PWD/scripts/tsan.supp

for config in $configs; do
  echo "=== $config"
  case "$config" in
    tsan)
      scripts/build.sh tsan threaded_tests
      # TSan needs the old address-space layout on kernels with large mmap randomisation.
      setarch "$(uname -m)" -R ctest --test-dir build/tsan -L threaded -j "$jobs" --output-on-failure --no-tests=ignore
      ;;
    fuzz)
      # Each libFuzzer target for a minute, on a scratch copy of the seed corpus.
      scripts/build.sh fuzz fuzz_targets
      for target in build/fuzz/bin/fuzz_*; do
        [[ -x $target ]] || continue
        corpus=$(mktemp -d)
        cp tests/fuzz/corpus/* "$corpus"/
        "$target" -max_total_time=60 -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 "$corpus"
        rm -rf "$corpus"
      done
      ;;
    *)
      scripts/build.sh "$config"
      ctest --test-dir "build/$config" -j "$jobs" --output-on-failure
      ;;
  esac
done
echo "=== all tests passed ($configs)"
