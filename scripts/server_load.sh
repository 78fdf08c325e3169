#!/usr/bin/env bash
# The game server under load, as the figures in docs/server.md were measured:
#   scripts/server_load.sh load   3,000 people (1,000 tables) for 10 minutes
#   scripts/server_load.sh soak   8 minutes of churn: connections live 20 s on average, then drop
#                                 and rejoin
#   scripts/server_load.sh asan   3 minutes of churn against the AddressSanitizer build; the
#                                 server's leak report, if any, ends up in its log
#   scripts/server_load.sh balanced
#                                 the load of `load` on two processes of one thread each behind
#                                 HAProxy with the reference configuration (deploy/haproxy/);
#                                 with LEDRIN_LOAD_TLS=1 the balancer terminates TLS with a
#                                 certificate made for the run
# Further arguments go to the load generator (they win over the ones given here). The report and the
# servers' logs land in build/load/.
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
server_config() {  # port, threads, room-code prefix
  cat <<JSON
{"address": "127.0.0.1", "port": $1, "threads": $2, "logLevel": "warn", "roomCodePrefix": "$3",
 "trustedProxies": ["127.0.0.1"],
 "limits": {"connectionsPerAddress": 10000, "handshakesPerAddress": 2000,
            "failedJoinsPerAddress": 10000, "messagesPerSecond": 20, "messageBurst": 40}}
JSON
}

pids=()
trap 'kill "${pids[@]}" 2>/dev/null || true' EXIT
if [ "$mode" = balanced ]; then
  # Two processes, one thread each, and the balancer in front on $port.
  for process in a:1:A2 b:2:B3; do
    IFS=: read -r name offset prefix <<<"$process"
    server_config $((port + offset)) 1 "$prefix" >"$out/server-$name.json"
    "build/$preset/server/ledrin-server" --config "$out/server-$name.json" \
      2>"$out/server-$mode-$name.log" &
    pids+=($!)
  done
  if [ -n "${LEDRIN_LOAD_TLS:-}" ]; then
    openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -days 1 \
      -subj /CN=127.0.0.1 -keyout "$out/key.pem" -out "$out/cert.pem" 2>/dev/null
    cat "$out/cert.pem" "$out/key.pem" >"$out/chain.pem"
    export LEDRIN_TLS_CERTIFICATE=$PWD/$out/chain.pem
    set -- --tls --insecure "$@"
  fi
  LEDRIN_BIND=127.0.0.1:$port LEDRIN_HAPROXY_SOCKET=$PWD/$out/haproxy.sock \
    LEDRIN_A_ADDRESS=127.0.0.1:$((port + 1)) LEDRIN_A_PREFIX=A2 \
    LEDRIN_B_ADDRESS=127.0.0.1:$((port + 2)) LEDRIN_B_PREFIX=B3 \
    LEDRIN_CONNECTIONS_PER_CLIENT=10000 LEDRIN_CONNECTS_PER_CLIENT=100000 \
    haproxy -db -f deploy/haproxy/ledrin.cfg >"$out/haproxy.log" 2>&1 &
  pids+=($!)
else
  server_config "$port" 2 "" >"$out/server.json"
  "build/$preset/server/ledrin-server" --config "$out/server.json" 2>"$out/server-$mode.log" &
  pids+=($!)
fi
sleep 2

case "$mode" in
  load | balanced) args=(--clients 3000 --duration 600 --ramp 60 --think-ms 1000) ;;
  soak) args=(--clients 600 --duration 480 --ramp 20 --think-ms 500 --mean-lifetime 20) ;;
  asan) args=(--clients 150 --duration 180 --ramp 10 --think-ms 500 --mean-lifetime 20) ;;
  *) echo "usage: $0 load|soak|asan|balanced [load generator flags]" >&2; exit 2 ;;
esac

# Every process is sampled: in the balanced run the two servers, then the balancer.
watch=()
for pid in "${pids[@]}"; do watch+=(--server-pid "$pid"); done
status=0
"build/$preset/tools/loadgen/ledrin-loadgen" --port "$port" "${watch[@]}" \
  --report "$out/report-$mode.json" "${args[@]}" "$@" || status=$?
kill -TERM "${pids[@]}"
for pid in "${pids[@]}"; do
  code=0
  wait "$pid" || code=$?
  # The servers end with 0; HAProxy (the last in a balanced run) ends on SIGTERM with 128 + 15.
  [ "$mode:$pid:$code" = "balanced:${pids[-1]}:143" ] && code=0
  [ "$code" = 0 ] || status=$code
done
trap - EXIT
echo "report: $out/report-$mode.json, logs: $out/"
exit $status
