#!/usr/bin/env bash
# Installs what is needed, builds everything with AddressSanitizer + UndefinedBehaviorSanitizer
# and runs every test through ctest (OpenGL tests get a virtual X display).
set -euo pipefail
cd "$(dirname "$0")/.."

./scripts/install-deps.sh
jobs=$(nproc)
cmake -S . -B build-test -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMARQUELL_SANITIZE=ON
cmake --build build-test -j "$jobs"

# The leak checker misreads glibc's dynamic thread-local blocks on some heap layouts and crashes
# after a passing test; it still scans every other root without that interception.
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0:intercept_tls_get_addr=0}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$PWD/scripts/lsan.supp:print_suppressions=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
cd build-test
xvfb-run -a -s "-screen 0 1280x1024x24" ctest --output-on-failure --timeout 600 -j "$jobs" "$@"
