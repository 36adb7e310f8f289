#!/usr/bin/env bash
# Builds and runs every test: a release build, an AddressSanitizer + UBSan build, and the
# threaded tests under ThreadSanitizer. ZARN_CONFIGS narrows the set (e.g. "release").
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh

configs=${ZARN_CONFIGS:-release asan tsan}
jobs=$(nproc)
export ASAN_OPTIONS=halt_on_error=1:abort_on_error=1:detect_leaks=1:strict_string_checks=1
export LSAN_OPTIONS=suppressions=$PWD/scripts/lsan.supp
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
export TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1

for config in $configs; do
  echo "=== $config"
  case "$config" in
    tsan)
      scripts/build.sh tsan threaded_tests
      # TSan needs the old address-space layout on kernels with large mmap randomisation.
      setarch "$(uname -m)" -R ctest --test-dir build/tsan -L threaded -j "$jobs" --output-on-failure --no-tests=ignore
      ;;
    *)
      scripts/build.sh "$config"
      ctest --test-dir "build/$config" -j "$jobs" --output-on-failure
      ;;
  esac
done
echo "=== all tests passed ($configs)"
