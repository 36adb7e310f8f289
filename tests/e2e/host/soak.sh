#!/usr/bin/env bash
# soak.sh ZARN_HOST COMPONENT [SECONDS] [BOUND_KB] [WARMUP_SECONDS]: a live session with the
# traditional and the fast-mouse panels open on the moving market; from the end of the warm-up
# to the end its anonymous memory may grow by at most BOUND_KB (default 2048). The warm-up
# (default 5 s, and 300 s for runs longer than a minute) lets the window system's text cache
# fill: it holds at most 4096 laid-out texts, about 10 MB, reached in the first minutes. CI runs
# it for 20 seconds (a session that kept its events grew by about 2.5 MB in that time); run it
# for an hour by hand:
#   tests/e2e/host/soak.sh build/release/bin/zarn-host build/release/bin/libZRXAddinFuture.so 3600
ZARN_HOST=$1 COMPONENT=$2 seconds=${3:-20} bound=${4:-2048}
warmup=${5:-$(( seconds > 60 ? 300 : 5 ))}
source "$(dirname "$0")/common.sh"
# Anonymous memory only: the libraries' pages come in as their code first runs.
rss() { awk '/^RssAnon:/ { print $2 }' /proc/$pid/status; }

ZARN_HOST_PASSWORD=888888 start_host "$work/stderr" --headless --config "$work/settings.json" --login 880001 \
  --instruct PopNormalTradePanel --instruct ShowFastMousePanel
wait_for 20 grep -qs "running; interrupt" "$work/stderr" || fail "the live session did not start"
sleep "$warmup"
start=$(rss)
peak=$start
for ((t = warmup; t < seconds; t += 5)); do
  sleep 5
  kill -0 $pid 2>/dev/null || fail "the session ended after $t s"
  now=$(rss)
  (( now > peak )) && peak=$now
done
kill -TERM $pid
wait $pid || fail "the session ended with $?"
echo "soak: ${seconds} s, anonymous memory $start KB after $warmup s, peak $peak KB (bound: +$bound KB)"
(( peak - start <= bound )) || fail "memory grew by $(( peak - start )) KB"
echo "soak: passed"
