# Shared by the zarn-host process tests: sourced with ZARN_HOST and COMPONENT set.
# fail MESSAGE: ends the test with the message and what zarn-host said.
set -uo pipefail
work=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null; rm -rf "$work"' EXIT
fail() {
  echo "FAILED: $*" >&2
  [[ -f $work/stderr ]] && { echo "--- zarn-host said:" >&2; cat "$work/stderr" >&2; }
  exit 1
}
host() {
  "$ZARN_HOST" --component "$COMPONENT" --log - "$@"
}
# start_host STDERR_FILE ARGS...: zarn-host in the background, its process id in $pid.
start_host() {
  local errors=$1; shift
  # Emptied here, not by the background job's redirection, which may come only after the caller
  # has already read the previous run's words from it.
  : >"$errors"
  "$ZARN_HOST" --component "$COMPONENT" --log - "$@" 2>"$errors" &
  pid=$!
}
# wait_for SECONDS COMMAND...: until COMMAND succeeds, polling; false when time runs out.
wait_for() {
  local limit=$(( $1 * 10 )); shift
  for ((i = 0; i < limit; i++)); do
    "$@" && return 0
    sleep 0.1
  done
  return 1
}
