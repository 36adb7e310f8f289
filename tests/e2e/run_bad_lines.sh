#!/usr/bin/env bash
# run_bad_lines.sh ZARN_HOST COMPONENT TABLE
# Each row of TABLE is a reason and a script line, separated by a tab. The line runs alone as a
# script; zarn-host must exit with status 1 (not abort) and print "SCRIPT:1: " and the reason.
set -uo pipefail
host=$1 component=$2 table=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0 cases=0
while IFS=$'\t' read -r reason line; do
  [[ -z $reason || $reason == \#* ]] && continue
  cases=$((cases + 1))
  printf '%s\n' "$line" >"$work/bad.jsonl"
  "$host" --component "$component" --config "$work/settings.json" --log - --script "$work/bad.jsonl" \
      >/dev/null 2>"$work/stderr"
  status=$?
  if [[ $status -ne 1 ]] || ! grep -qF -- "bad.jsonl:1: $reason" "$work/stderr"; then
    echo "line: $line" >&2
    echo "  expected status 1 and: bad.jsonl:1: $reason" >&2
    echo "  got status $status and: $(cat "$work/stderr")" >&2
    failed=$((failed + 1))
  fi
done <"$table"
echo "$cases bad lines, $failed not refused as expected"
[[ $failed -eq 0 && $cases -gt 0 ]]
