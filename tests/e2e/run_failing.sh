#!/usr/bin/env bash
# run_failing.sh ZARN_HOST COMPONENT SCRIPT EXPECTED_MESSAGE_FILE
# SCRIPT must stop zarn-host with a non-zero exit and the message in EXPECTED_MESSAGE_FILE.
set -uo pipefail
host=$1 component=$2 script=$3 expected=$4
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$host" --component "$component" --config "$work/settings.json" --log - --script "$script" 2>"$work/stderr"
status=$?
message="$(basename "$script"):$(cat "$expected")"
if [[ $status -eq 0 ]]; then
  echo "$script ran to the end; it should have failed" >&2
  exit 1
fi
if ! grep -qF -- "$message" "$work/stderr"; then
  echo "expected the message: $message" >&2
  cat "$work/stderr" >&2
  exit 1
fi
