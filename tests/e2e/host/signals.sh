#!/usr/bin/env bash
# signals.sh ZARN_HOST COMPONENT: SIGINT and SIGTERM end every mode.
ZARN_HOST=$1 COMPONENT=$2
source "$(dirname "$0")/common.sh"
# Lines written after zarn-host closed the FIFO fail instead of ending this script.
trap "" PIPE

# A script that keeps coming (read from a FIFO) stops before its next line on SIGTERM.
mkfifo "$work/script"
start_host "$work/stderr" --config "$work/a.json" --transcript "$work/t.jsonl" --script "$work/script"
exec 3>"$work/script"
echo '{"cmd": "wait"}' >&3
wait_for 60 grep -qs '"kind":"script"' "$work/t.jsonl" || fail "the script's first line did not run"
kill -TERM $pid
# Lines keep coming until it ends: on a loaded machine the signal may be taken only after a few
# more lines have run, and a line must still be there to be refused.
for ((i = 0; i < 300; i++)); do
  kill -0 $pid 2>/dev/null || break
  echo '{"cmd": "wait"}' >&3 2>/dev/null || break
  sleep 0.05
done
wait $pid
status=$?
exec 3>&-
[[ $status -eq 143 ]] || fail "script stopped by SIGTERM: exit $status, not 143"
grep -q "terminated (SIGTERM); stopping" "$work/stderr" || fail "no word of the signal"
grep -q "not run: zarn-host was asked to stop" "$work/stderr" || fail "the script did not stop between lines"

# A script stalled inside a read (nothing more comes) is ended after the grace period.
rm -f "$work/script" && mkfifo "$work/script"
start_host "$work/stderr" --config "$work/b.json" --transcript "$work/t2.jsonl" --script "$work/script"
exec 3>"$work/script"
echo '{"cmd": "wait"}' >&3
wait_for 60 grep -qs '"kind":"script"' "$work/t2.jsonl" || fail "the stalled script's first line did not run"
kill -INT $pid
start=$SECONDS
wait $pid
status=$?
exec 3>&-
[[ $status -eq 130 ]] || fail "stalled script and SIGINT: exit $status, not 130"
(( SECONDS - start <= 8 )) || fail "the stalled script took $(( SECONDS - start )) s to end"
grep -q "did not stop in time; ending now" "$work/stderr" || fail "no word that it ended at once"

# A live session ends cleanly on either signal.
for signal in INT TERM; do
  start_host "$work/stderr" --headless --config "$work/live-$signal.json"
  wait_for 60 grep -qs "running; interrupt" "$work/stderr" || fail "the live session did not start"
  kill -$signal $pid
  wait $pid
  status=$?
  [[ $status -eq 0 ]] || fail "live session and SIG$signal: exit $status, not 0"
done
echo "signals: passed"
