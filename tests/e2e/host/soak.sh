#!/usr/bin/env bash
# soak.sh ZARN_HOST COMPONENT [SECONDS] [BOUND_KB]: a live session with the traditional and the
# fast-mouse panels open on the moving market; its resident memory after the first five seconds
# may grow by at most BOUND_KB (default 1024) by the end. CI runs it for 20 seconds (a session
# that kept its events grew by about 2.5 MB in that time); run it for an hour by hand:
#   tests/e2e/host/soak.sh build/release/bin/zarn-host build/release/bin/libZRXAddinFuture.so 3600
ZARN_HOST=$1 COMPONENT=$2 seconds=${3:-20} bound=${4:-1024}
source "$(dirname "$0")/common.sh"
rss() { awk '/^VmRSS:/ { print $2 }' /proc/$pid/status; }

ZARN_HOST_PASSWORD=888888 start_host "$work/stderr" --headless --config "$work/settings.json" --login 880001 \
  --instruct PopNormalTradePanel --instruct ShowFastMousePanel
wait_for 20 grep -qs "running; interrupt" "$work/stderr" || fail "the live session did not start"
sleep 5
start=$(rss)
peak=$start
for ((t = 5; t < seconds; t += 5)); do
  sleep 5
  kill -0 $pid 2>/dev/null || fail "the session ended after $t s"
  now=$(rss)
  (( now > peak )) && peak=$now
done
kill -TERM $pid
wait $pid || fail "the session ended with $?"
echo "soak: ${seconds} s, resident memory $start KB after 5 s, peak $peak KB (bound: +$bound KB)"
(( peak - start <= bound )) || fail "memory grew by $(( peak - start )) KB"
echo "soak: passed"
