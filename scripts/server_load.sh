#!/usr/bin/env bash
# The game server under load, as the figures in docs/server.md were measured:
#   scripts/server_load.sh load   3,000 people (1,000 tables) for 10 minutes
#   scripts/server_load.sh soak   8 minutes of churn: connections live 20 s on average, then drop
#                                 and rejoin
#   scripts/server_load.sh asan   3 minutes of churn against the AddressSanitizer build; the
#                                 server's leak report, if any, ends up in its log
# Further arguments go to the load generator (they win over the ones given here). The report and the
# server's log land in build/load/.
set -euo pipefail
cd "$(dirname "$0")/.."
mode=${1:-load}
shift || true
preset=release
[ "$mode" = asan ] && preset=asan

scripts/setup
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" --target ledrin-server ledrin-loadgen
ulimit -n 20000

out=build/load
mkdir -p "$out"
port=${LEDRIN_LOAD_PORT:-18443}
# One address holds every simulated person, so the per-address limits are raised; the message
# rate stays a real limit.
cat >"$out/server.json" <<JSON
{"address": "127.0.0.1", "port": $port, "threads": 2, "logLevel": "warn",
 "limits": {"connectionsPerAddress": 10000, "handshakesPerAddress": 2000,
            "failedJoinsPerAddress": 10000, "messagesPerSecond": 20, "messageBurst": 40}}
JSON

"build/$preset/server/ledrin-server" --config "$out/server.json" 2>"$out/server-$mode.log" &
server=$!
trap 'kill $server 2>/dev/null || true' EXIT
sleep 1

case "$mode" in
  load) args=(--clients 3000 --duration 600 --ramp 60 --think-ms 1000) ;;
  soak) args=(--clients 600 --duration 480 --ramp 20 --think-ms 500 --mean-lifetime 20) ;;
  asan) args=(--clients 150 --duration 180 --ramp 10 --think-ms 500 --mean-lifetime 20) ;;
  *) echo "usage: $0 load|soak|asan [load generator flags]" >&2; exit 2 ;;
esac

status=0
"build/$preset/tools/loadgen/ledrin-loadgen" --port "$port" --server-pid "$server" \
  --report "$out/report-$mode.json" "${args[@]}" "$@" || status=$?
kill -TERM $server
wait $server || status=$?
trap - EXIT
echo "report: $out/report-$mode.json, server log: $out/server-$mode.log"
exit $status
