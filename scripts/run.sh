#!/usr/bin/env bash
# The main job: builds zarn-host and the add-in, then runs a live session on the simulated
# market. On a desktop the host's login dialog comes first, then its main window with the
# traditional order panel in the pop-up frame. Without a display it logs in to the demo account,
# opens the traditional order panel and keeps the latest PNG snapshot of each open window in
# build/snapshots, replaced every two seconds. Arguments, when given, replace that session's
# options (see zarn-host --help).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh release
host=build/release/bin/zarn-host
if [[ $# -gt 0 ]]; then
  exec "$host" "$@"
fi
if [[ -n ${DISPLAY:-} ]]; then
  echo "zarn-host: log in to the demo account 880001 (README.md gives its password); closing the main window ends the session" >&2
  exec "$host" --instruct PopNormalTradePanel
fi
mkdir -p build/snapshots
echo "zarn-host: traditional order panel on the simulated market; snapshots in build/snapshots (Ctrl-C ends)" >&2
# The demo account of the simulated market (data/accounts.json); set ZARN_HOST_PASSWORD for another.
# Given to zarn-host alone, which takes it out of its environment once read.
ZARN_HOST_PASSWORD=${ZARN_HOST_PASSWORD:-888888} exec "$host" --login 880001 --instruct PopNormalTradePanel \
  --snapshot-every 2 --snapshots build/snapshots
