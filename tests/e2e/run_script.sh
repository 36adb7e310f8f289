#!/usr/bin/env bash
# run_script.sh ZARN_HOST COMPONENT SCRIPT EXPECTED
# Runs SCRIPT through zarn-host with fresh settings and compares its transcript with EXPECTED.
set -euo pipefail
host=$1 component=$2 script=$3 expected=$4
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"  # files a script writes (snapshots) land here
"$host" --component "$component" --config "$work/settings.json" --log "$work/host.log" \
        --transcript "$work/transcript.jsonl" --script "$script"
if ! diff -u "$expected" "$work/transcript.jsonl"; then
  echo "transcript of $script differs from $expected" >&2
  exit 1
fi
