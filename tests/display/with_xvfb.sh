#!/usr/bin/env bash
# with_xvfb.sh COMMAND [ARGS...]
# Runs COMMAND on a virtual display of its own: a fresh Xvfb on a free display number (1920 by
# 1200, 24 bits), stopped when COMMAND ends, whatever its outcome. GTK is kept to what a test
# can repeat: the X11 backend, the plain input method, no accessibility bus, settings in memory.
set -euo pipefail
if ! command -v Xvfb >/dev/null; then
  echo "with_xvfb.sh: Xvfb is missing (scripts/setup.sh installs xvfb)" >&2
  exit 1
fi
work=$(mktemp -d)
xvfb=
cleanup() {
  if [[ -n $xvfb ]]; then
    kill "$xvfb" 2>/dev/null || true
    wait "$xvfb" 2>/dev/null || true
  fi
  rm -rf "$work"
}
trap cleanup EXIT
# -displayfd: Xvfb takes the first free number itself and writes it once it listens.
Xvfb -displayfd 3 -screen 0 1920x1200x24 -nolisten tcp -noreset 3>"$work/display" 2>"$work/xvfb.log" &
xvfb=$!
for _ in $(seq 100); do
  [[ -s $work/display ]] && break
  if ! kill -0 "$xvfb" 2>/dev/null; then
    cat "$work/xvfb.log" >&2
    echo "with_xvfb.sh: Xvfb did not start" >&2
    exit 1
  fi
  sleep 0.1
done
if [[ ! -s $work/display ]]; then
  echo "with_xvfb.sh: Xvfb named no display within 10 s" >&2
  exit 1
fi
export DISPLAY=":$(head -n1 "$work/display")"
unset WAYLAND_DISPLAY
export GDK_BACKEND=x11 GTK_IM_MODULE=gtk-im-context-simple NO_AT_BRIDGE=1 GSETTINGS_BACKEND=memory
# GTK's libraries are built without frame pointers: LeakSanitizer needs the slow unwinder to see
# past them to the caller that scripts/lsan.supp names.
if [[ -n ${ASAN_OPTIONS:-} ]]; then
  export ASAN_OPTIONS="$ASAN_OPTIONS:fast_unwind_on_malloc=0"
fi
status=0
"$@" || status=$?
exit $status
