#!/usr/bin/env bash
# Builds the headless client and plays the main road unattended: the client starts the
# loopback platform and game-server peers inside itself, on 127.0.0.1, and plays
# resources/scripts/main_road.json, printing each step. Arguments, when given, go to the
# client instead (e.g. --peers --seconds 30 to run the main loop for 30 s without a script).
# Each run gets a fresh fight-result salt, feedback salt, demo password, login ticket and
# payment key (unless set in the environment) and keeps its settings and credentials in a
# temporary folder removed at the end.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
cmake --preset default >/dev/null
cmake --build --preset default -j "$(nproc)" --target vek_client vek_game_peer
state=$(mktemp -d)
trap 'rm -rf "$state"' EXIT
export XDG_CONFIG_HOME="$state/config" XDG_DATA_HOME="$state/data"
export VEK_FIGHT_SALT="${VEK_FIGHT_SALT:-$(od -An -N19 -tx1 /dev/urandom | tr -d ' \n')}"
export VEK_FEEDBACK_SALT="${VEK_FEEDBACK_SALT:-$(od -An -N16 -tx1 /dev/urandom | tr -d ' \n')}"
export VEK_DEMO_PASSWORD="${VEK_DEMO_PASSWORD:-$(od -An -N12 -tx1 /dev/urandom | tr -d ' \n')}"
export VEK_LOGIN_TICKET="${VEK_LOGIN_TICKET:-$(od -An -N16 -tx1 /dev/urandom | tr -d ' \n')}"
export VEK_PAY_KEY="${VEK_PAY_KEY:-$(od -An -N24 -tx1 /dev/urandom | tr -d ' \n')}"
[ $# -gt 0 ] || set -- --peers --script resources/scripts/main_road.json
./build/default/vek_client "$@"
