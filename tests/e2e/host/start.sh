#!/usr/bin/env bash
# start.sh ZARN_HOST COMPONENT: what zarn-host does with bad data and options before it runs.
ZARN_HOST=$1 COMPONENT=$2
source "$(dirname "$0")/common.sh"
echo '{"cmd": "wait"}' > "$work/wait.jsonl"

# A broken data file stops it before the add-in is loaded, naming the file and the contract.
cp -r "$(dirname "$0")/../../../data" "$work/data"
sed -i '0,/"PriceTick": [0-9.]*/s//"PriceTick": 1e-9/' "$work/data/contracts.json"
host --data "$work/data" --config "$work/settings.json" --script "$work/wait.jsonl" 2>"$work/stderr"
status=$?
[[ $status -eq 1 ]] || fail "broken contracts: exit $status, not 1"
grep -q "contracts.json: contract au2506: the price tick 1e-09 has more than 7 decimals" "$work/stderr" || fail "no message naming the contract"
grep -q "not started: the add-in cannot run without the trading system" "$work/stderr" || fail "no word that it did not start"

# Nesting deeper than the reader's limit in the settings file: kept aside, as --help says.
deep() { printf '{"a": %s%s}' "$(printf '[%.0s' {1..5000})" "$(printf ']%.0s' {1..5000})"; }
deep > "$work/settings.json"
host --config "$work/settings.json" --script "$work/wait.jsonl" 2>"$work/stderr" || fail "deep settings: exit $?"
[[ -f $work/settings.json.corrupt ]] || fail "deep settings were not kept aside as settings.json.corrupt"
grep -q "nested deeper than 1000 levels" "$work/stderr" || fail "no reason given for the corrupt settings"

# The same in a data file the host reads (the theme): reported, and the session runs.
cp -r "$(dirname "$0")/../../../data" "$work/deep"
deep > "$work/deep/theme/default.json"
host --data "$work/deep" --config "$work/deep.json" --script "$work/wait.jsonl" 2>"$work/stderr" || fail "deep theme: exit $?"
grep -q "theme/default.json cannot be parsed: nested deeper than 1000 levels" "$work/stderr" || fail "deep theme not reported"

# --snapshot-every outside its range is refused with the range.
for every in 1e-4 0 inf nan 3601 x; do
  host --snapshot-every "$every" --snapshots "$work/shots" 2>"$work/stderr"
  status=$?
  [[ $status -eq 2 ]] || fail "--snapshot-every $every: exit $status, not 2"
  grep -q "needs a number of seconds from 0.2 to 3600, not $every" "$work/stderr" || fail "--snapshot-every $every: no range given"
done
# grep reads the whole text: with -q it would stop early and zarn-host's last writes meet a closed pipe.
"$ZARN_HOST" --help | grep "every S seconds (0.2 to 3600)" >/dev/null || fail "--help does not give the range"
echo "start: passed"
