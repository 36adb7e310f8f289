#!/usr/bin/env bash
# Peak resident memory of zarn-host with the add-in loaded and the traditional panel open in the
# pop-up frame. Usage: bench/host_memory.sh [BUILD], BUILD a build folder (default build/release),
# absolute or relative to where the script is started or to the checkout.
set -euo pipefail
here=$PWD
cd "$(dirname "$0")/.."
build=${1:-build/release}
case $build in
  /*) ;;
  *) if [[ -d $here/$build ]]; then build=$here/$build; else build=$PWD/$build; fi ;;
esac
bin=$build/bin
[[ -x $bin/zarn-host ]] || { echo "host_memory.sh: no zarn-host in $bin" >&2; exit 1; }
[[ -x /usr/bin/time ]] || { echo "host_memory.sh: needs /usr/bin/time (Debian package time)" >&2; exit 1; }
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
/usr/bin/time -f "%M" -o "$work/peak" "$bin/zarn-host" --config "$work/settings.json" --log - \
  --script "$work/open.jsonl"
echo "zarn-host peak resident memory: $(( $(cat "$work/peak") / 1024 )) MB ($(cat "$work/peak") KB)"
