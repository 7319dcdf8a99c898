#!/usr/bin/env bash
# Installs what is needed, builds everything once with clang,
# AddressSanitizer, UndefinedBehaviorSanitizer and libFuzzer's coverage (the
# sources of each folder compiled together, every program linking one shared
# library of the client's folders) and the client once more
# unoptimised under AddressSanitizer, then runs every test, including a short
# run of each fuzz target, through CTest.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build-check"
jobs=$(nproc)
bash "$root/scripts/install-deps.sh"

# The compiler cache serves when the machine has one; the build needs none.
launcher=()
if command -v ccache >/dev/null; then
  launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi

# A second, unoptimised client under AddressSanitizer alone runs the headless
# demo as well (the test client.world_view_unoptimised): with nothing inlined
# every call of a destructor or member function goes to the one copy the
# linker kept, so two types of one name show as a memory fault, which the
# optimised build hides when each caller inlines its own copy.
unoptimised="$root/build-unoptimised"
unoptimised_flags="-O0 -gline-tables-only -fsanitize=address -fno-omit-frame-pointer"

SECONDS=0
cmake -S "$root" -B "$build" -G Ninja "${launcher[@]}" \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_CXX_FLAGS_DEBUG="-O1 -gline-tables-only" -DCMAKE_C_FLAGS_DEBUG="-O1 -gline-tables-only" \
  -DGAME_SANITIZE=ON -DGAME_FUZZ=ON -DCMAKE_UNITY_BUILD=ON -DGAME_SHARED_LIBRARY=ON \
  -DGAME_UNOPTIMISED_CLIENT="$unoptimised/bin/game"
cmake -S "$root" -B "$unoptimised" -G Ninja "${launcher[@]}" \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_CXX_FLAGS_DEBUG="$unoptimised_flags" -DCMAKE_C_FLAGS_DEBUG="$unoptimised_flags" \
  -DGAME_TESTS=OFF -DGAME_BENCH=OFF -DCMAKE_UNITY_BUILD=ON
echo "configure: ${SECONDS} s"

SECONDS=0
cmake --build "$build" -j "$jobs"
echo "build: ${SECONDS} s"
SECONDS=0
cmake --build "$unoptimised" -j "$jobs" --target game
echo "unoptimised client: ${SECONDS} s"

export SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-dummy}
# The sanitizer's allocator keeps freed memory instead of handing it back to
# the system every few seconds: the tests make and free large images, and
# each hand-back flushes the page tables of every thread.
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0:allocator_release_to_os_interval_ms=-1}
# The software rasteriser draws on the calling thread only: the tests run
# side by side, and its worker threads would cost a quarter more processor
# time a frame in handing work between them.
export LP_NUM_THREADS=${LP_NUM_THREADS:-1}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$root/scripts/lsan.supp:print_suppressions=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
cd "$build"
# The on-screen tests run in three lanes, their clients held to 20 frames a
# second and idle between frames; three slots more than cores run the other
# tests beside them in the processor time the clients leave.
ctest --output-on-failure -j "$((jobs + 3))" --timeout 600
