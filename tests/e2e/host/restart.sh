#!/usr/bin/env bash
# restart.sh ZARN_HOST COMPONENT: a content window's persistent data outlives the session. The
# tab host is opened in classical mode on its fast panel; the next session opens it without
# saying so and finds both, and the fast panel's own classical flag with them.
ZARN_HOST=$1 COMPONENT=$2
source "$(dirname "$0")/common.sh"
login='{"cmd": "login", "account": "880001", "password": "888888"}'
{
  echo "$login"
  echo '{"cmd": "open", "type": "CWDlgTradeCombEx", "data": {"WorkMode": "Classical", "SelectedTradePanel": "FastTrade", "TraditionalMode": true}}'
} > "$work/first.jsonl"
{
  echo "$login"
  echo '{"cmd": "open", "type": "CWDlgTradeCombEx"}'
  echo '{"cmd": "query", "window": {"title": "zarn-host"}, "texts": true}'
} > "$work/second.jsonl"

host --config "$work/settings.json" --script "$work/first.jsonl" 2>"$work/stderr" || fail "first session: exit $?"
grep -q '"CWDlgTradeCombEx@页面"' "$work/settings.json" || fail "the tab host's data is not in the settings"
grep -q '"TraditionalMode" : true' "$work/settings.json" || fail "the fast panel's classical flag is not kept"

host --config "$work/settings.json" --transcript "$work/second.jsonl.out" --script "$work/second.jsonl" 2>"$work/stderr" \
  || fail "second session: exit $?"
grep -q '"kind":"query".*"text":"快感下单"' "$work/second.jsonl.out" || fail "the tab host is not in classical mode"
grep -q '"kind":"query".*"text":"持买 --"' "$work/second.jsonl.out" || fail "the fast panel is not the one shown"
grep -q '"SelectedTradePanel" : "FastTrade"' "$work/settings.json" || fail "the selected panel was not kept again"
grep -q '"WorkMode" : "Classical"' "$work/settings.json" || fail "the work mode was not kept again"
echo "restart: passed"
