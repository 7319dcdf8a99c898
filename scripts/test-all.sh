#!/usr/bin/env bash
# Installs what is needed, builds the fuzz targets (clang, libFuzzer) and the
# tests (g++ with AddressSanitizer and UndefinedBehaviorSanitizer), then runs
# every test, including a short run of each fuzz target, through CTest.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
jobs=$(nproc)
bash "$root/scripts/install-deps.sh"

cmake -S "$root" -B "$root/build-fuzz" -G Ninja \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_CXX_FLAGS_DEBUG="-O1 -gline-tables-only" -DCMAKE_C_FLAGS_DEBUG="-O1 -gline-tables-only" \
  -DGAME_FUZZ=ON -DGAME_TESTS=OFF -DGAME_BENCH=OFF
cmake --build "$root/build-fuzz" --target fuzzers -j "$jobs"

cmake -S "$root" -B "$root/build-test" -G Ninja \
  -DCMAKE_C_COMPILER=gcc -DCMAKE_CXX_COMPILER=g++ -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g1" -DCMAKE_C_FLAGS_DEBUG="-O1 -g1" \
  -DGAME_SANITIZE=ON -DGAME_FUZZ_BIN_DIR="$root/build-fuzz/fuzz"
cmake --build "$root/build-test" -j "$jobs"

export SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-dummy}
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$root/scripts/lsan.supp:print_suppressions=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
cd "$root/build-test"
ctest --output-on-failure -j "$jobs" --timeout 600
