#!/usr/bin/env bash
# live.sh ZARN_HOST COMPONENT: a live session keeps the password to itself, keeps one picture a
# window, and owns its settings file while it runs.
ZARN_HOST=$1 COMPONENT=$2
source "$(dirname "$0")/common.sh"

ZARN_HOST_PASSWORD=888888 start_host "$work/stderr" --headless --config "$work/settings.json" --login 880001 \
  --instruct PopNormalTradePanel --snapshot-every 0.2 --snapshots "$work/shots"
wait_for 20 grep -qs "running; interrupt" "$work/stderr" || fail "the live session did not start"

# The password left the environment (and the process's first copy of it) once read.
tr '\0' '\n' < /proc/$pid/environ | grep -q "888888" && fail "the password is still in the environment"

# One picture a visible window, replaced round after round.
wait_for 10 compgen -G "$work/shots/snapshot-*.png" >/dev/null || fail "no snapshot was written"
sleep 1 # a few rounds, so every window has its picture
first=$(ls "$work/shots" | sort)
sleep 1.5
later=$(ls "$work/shots" | sort)
[[ "$first" == "$later" ]] || fail "the snapshot folder changed from [$first] to [$later]"
for name in $later; do
  [[ $name =~ ^snapshot-[0-9]+\.png$ ]] || fail "unexpected file $name in the snapshot folder"
done

# A second session on the same settings file reads it, says it saves nothing, and does not.
echo '{"cmd": "set", "section": "期货下单设置", "key": "下单无需确认", "value": true}' > "$work/set.jsonl"
host --config "$work/settings.json" --script "$work/set.jsonl" 2>"$work/second"
grep -q "is in use by another zarn-host session (process $pid)" "$work/second" || fail "the second session did not say the file is in use"
grep -q "下单无需确认" "$work/settings.json" 2>/dev/null && fail "the second session saved"

kill -TERM $pid
wait $pid || fail "live session: exit $?"
[[ -e $work/settings.json.lock ]] && fail "the session's lock was left behind"
echo "live: passed"
