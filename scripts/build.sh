#!/usr/bin/env bash
# scripts/build.sh <config> [ninja targets...]
# Configures and builds one configuration into build/<config>:
#   release  optimised, warnings as errors, benchmarks
#   asan     AddressSanitizer + UndefinedBehaviorSanitizer
#   tsan     ThreadSanitizer
#   fuzz     clang with libFuzzer coverage and AddressSanitizer (target fuzz_targets)
set -euo pipefail
cd "$(dirname "$0")/.."

config=${1:?usage: scripts/build.sh release|asan|tsan|fuzz [targets...]}
shift
dir=build/$config
common=(-G Ninja -DZARN_WERROR=ON)
case "$config" in
  release) flags=(-DCMAKE_BUILD_TYPE=Release) ;;
  asan) flags=(-DCMAKE_BUILD_TYPE=Debug "-DCMAKE_CXX_FLAGS_DEBUG=-O1 -g1" "-DCMAKE_C_FLAGS_DEBUG=-O1 -g1"
               -DZARN_SANITIZE=address,undefined -DZARN_BUILD_BENCH=OFF) ;;
  tsan) flags=(-DCMAKE_BUILD_TYPE=Debug "-DCMAKE_CXX_FLAGS_DEBUG=-O1 -g1" "-DCMAKE_C_FLAGS_DEBUG=-O1 -g1"
               -DZARN_SANITIZE=thread -DZARN_BUILD_BENCH=OFF) ;;
  fuzz) export CC=clang CXX=clang++
        flags=(-DCMAKE_BUILD_TYPE=Debug "-DCMAKE_CXX_FLAGS_DEBUG=-O1 -g1" "-DCMAKE_C_FLAGS_DEBUG=-O1 -g1"
               -DZARN_BUILD_FUZZ=ON -DZARN_BUILD_BENCH=OFF -DZARN_WERROR=OFF) ;;
  *) echo "unknown configuration: $config" >&2; exit 2 ;;
esac

# ccache, where installed, shares objects between this checkout's configurations and worktrees.
if command -v ccache >/dev/null; then
  common+=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  export CCACHE_BASEDIR=$PWD CCACHE_NOHASHDIR=1
fi

if [[ ! -f $dir/build.ninja ]]; then
  cmake -S . -B "$dir" "${common[@]}" "${flags[@]}" >/dev/null
fi
cmake --build "$dir" -j "$(nproc)" ${1:+--target "$@"}
