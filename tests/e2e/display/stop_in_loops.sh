#!/usr/bin/env bash
# stop_in_loops.sh ZARN_HOST ADDIN (on a virtual display: tests/display/with_xvfb.sh)
# SIGTERM ends a live session cleanly while a loop inside the main one runs: the host's 指令
# menu held open, and the order confirmation (a modal dialog), which the stop must not confirm.
source "$(dirname "$0")/lib.sh" "$@"
export ZARN_HOST_PASSWORD=888888

# stops_cleanly WHAT: SIGTERM ends zarn-host with status 0 well within the signal's 5 s grace
# (after which it would be cut short with 143).
stops_cleanly() {
  local start=$SECONDS status=0
  kill -TERM "$host_pid"
  wait "$host_pid" || status=$?
  host_pid=
  ((status == 0)) || fail "with $1, SIGTERM ended zarn-host with status $status"
  ((SECONDS - start < 4)) || fail "with $1, zarn-host took $((SECONDS - start)) s to stop"
  grep -q "did not stop in time" "$work/stderr" && fail "with $1, zarn-host was cut short"
  echo "with $1: stopped cleanly"
}

start_host --login 880001
main=$(wait_window zarn-host)
read -r mx my < <(origin "$main")
sleep 0.5
click $((mx + 46)) $((my + 37))    # 指令: its menu holds the thread in the menu's loop
until_true 10 has_text $((mx + 30)) $((my + 52)) 120 18 || fail "the 指令 menu did not open"
stops_cleanly "the 指令 menu open"

rm -f "$work/transcript.jsonl"
start_host --login 880001 --instruct PopNormalTradePanel
panel=$(wait_window 交易)
read -r tx ty < <(origin "$panel")
sleep 0.5
click $((tx + 100)) $((ty + 46))   # 合约
type_text cu2505
key Return
sleep 0.5
double_click $((tx + 120)) $((ty + 205))  # 价格
type_text 78400
click $((tx + 127)) $((ty + 260))  # 买入
wait_window 下单确认 >/dev/null
stops_cleanly "the order confirmation open"
grep -q '"Confirmed":true' "$work/transcript.jsonl" && fail "the stop confirmed the order"
echo "stop in loops: every session ended cleanly"
