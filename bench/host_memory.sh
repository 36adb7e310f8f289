#!/usr/bin/env bash
# Peak resident memory of zarn-host with the add-in loaded and the traditional panel open in the
# pop-up frame. Usage: bench/host_memory.sh [build/release]
set -euo pipefail
cd "$(dirname "$0")/.."
bin=${1:-build/release}/bin
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cat > "$work/open.jsonl" <<'SCRIPT'
{"cmd": "login", "account": "880001", "password": "888888"}
{"cmd": "instruct", "name": "PopNormalTradePanel"}
{"cmd": "click", "window": {"title": "交易", "control": 1609}, "point": [20, 8]}
{"cmd": "type", "text": "au2508\r"}
{"cmd": "snapshot", "window": {"title": "交易"}, "file": "panel.png"}
SCRIPT
cd "$work"
/usr/bin/time -f "%M" -o "$work/peak" "$OLDPWD/$bin/zarn-host" --config "$work/settings.json" --log - \
  --script "$work/open.jsonl"
echo "zarn-host peak resident memory: $(( $(cat "$work/peak") / 1024 )) MB ($(cat "$work/peak") KB)"
