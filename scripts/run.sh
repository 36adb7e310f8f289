#!/usr/bin/env bash
# The main job: builds zarn-host and the add-in, then runs a live session on the simulated
# market. Extra arguments go to zarn-host (see zarn-host --help).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh release
host=build/release/bin/zarn-host
if [[ ! -x $host ]]; then
  echo "zarn-host is not built yet; the libraries and tests stand in build/release" >&2
  exit 0
fi
exec "$host" "$@"
