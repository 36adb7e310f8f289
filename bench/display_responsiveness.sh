#!/usr/bin/env bash
# bench/display_responsiveness.sh [benchmark options...]
# The live session's responsiveness on a virtual display of its own: the traditional and the
# fast-mouse panels open under 1,000 quotes a second. Prints the UI thread's CPU use
# (ui_cpu_pct) and the time from a quote of the ladder's contract to the ladder window's redraw
# (p50_us, p99_us, max_us). Builds the release configuration first.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build.sh release bench_display >/dev/null
exec tests/display/with_xvfb.sh build/release/bin/bench_display "$@"
