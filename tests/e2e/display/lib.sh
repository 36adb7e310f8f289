# Shared steps of the display's end-to-end tests: zarn-host live on the virtual display that
# tests/display/with_xvfb.sh started, driven with xdotool as a person's mouse and keyboard
# would, and looked at through screenshots of the whole display (ImageMagick).
# Usage: source lib.sh ZARN_HOST COMPONENT
set -euo pipefail
host_program=$1 component=$2
work=$(mktemp -d)
host_pid=
shots=0

fail() {
  echo "FAILED: $*" >&2
  shot "$work/failure.png"
  echo "--- zarn-host stderr" >&2
  cat "$work/stderr" >&2 || true
  echo "--- the screen at the failure: $work/failure.png (kept)" >&2
  trap - EXIT
  stop_host || true
  exit 1
}

# Ends the session as Ctrl-C would; answers zarn-host's exit status (0 for a clean end).
stop_host() {
  local status=0
  if [[ -n $host_pid ]]; then
    kill -TERM "$host_pid" 2>/dev/null || true
    wait "$host_pid" || status=$?
  fi
  host_pid=
  return $status
}

# ZARN_E2E_KEEP=DIR keeps the screenshots, transcript and logs of a passing run there too.
finish() {
  local status=0
  stop_host || status=$?
  if ((status != 0)); then
    echo "FAILED: zarn-host ended with status $status" >&2
    cat "$work/stderr" >&2 || true
  fi
  if [[ -n ${ZARN_E2E_KEEP:-} ]]; then
    mkdir -p "$ZARN_E2E_KEEP"
    cp -r "$work"/. "$ZARN_E2E_KEEP"/
  fi
  rm -rf "$work"
  exit $status
}

# start_host [zarn-host options...]: a live session with fresh settings and a transcript.
start_host() {
  "$host_program" --component "$component" --config "$work/settings.json" --log "$work/host.log" \
                  --transcript "$work/transcript.jsonl" "$@" >"$work/stdout" 2>"$work/stderr" &
  host_pid=$!
  trap finish EXIT
}

# wait_window TITLE: the X window of the shown window captioned TITLE (20 s at most).
wait_window() {
  local id
  id=$(timeout 20 xdotool search --sync --onlyvisible --name "^$1\$" 2>/dev/null | awk 'NR == 1') ||
    fail "no window \"$1\" was shown"
  [[ -n $id ]] || fail "no window \"$1\" was shown"
  echo "$id"
}

# origin ID: "X Y" of the window's top-left corner on the screen.
origin() {
  local X Y WIDTH HEIGHT SCREEN WINDOW
  eval "$(xdotool getwindowgeometry --shell "$1")"
  echo "$X $Y"
}

click() { xdotool mousemove "$1" "$2" click 1; }
double_click() { xdotool mousemove "$1" "$2" click --repeat 2 --delay 80 1; }
type_text() { xdotool type --delay 40 "$1"; }
key() { xdotool key "$@"; }

# shot FILE: the whole display as PNG.
shot() { import -window root "$1" 2>/dev/null || true; }

# darkest SHOT X Y WIDTH HEIGHT: the darkest grey (0 black .. 255 white) in that part of SHOT.
darkest() {
  convert "$1" -crop "${4}x${5}+${2}+${3}" -colorspace gray -format "%[fx:int(255*minima.r)]" info:
}

# has_text X Y WIDTH HEIGHT: whether the screen shows dark (text) pixels there now.
has_text() {
  shot "$work/now.png"
  (( $(darkest "$work/now.png" "$@") < 100 ))
}

# until_true SECONDS COMMAND...: retries COMMAND every 0.2 s until it succeeds.
until_true() {
  local limit=$1
  shift
  local end=$((SECONDS + limit))
  while ! "$@"; do
    ((SECONDS < end)) || return 1
    sleep 0.2
  done
}

in_transcript() { grep -q -- "$1" "$work/transcript.jsonl" 2>/dev/null; }

# wait_transcript PATTERN WHAT: until the transcript has a line matching PATTERN (20 s).
wait_transcript() {
  until_true 20 in_transcript "$1" || fail "the transcript shows no $2"
}
