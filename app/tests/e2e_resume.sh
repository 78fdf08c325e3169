#!/bin/sh
# Resume is exact: a demo match is stopped abruptly in the middle of a hand, started again, and
# the first question it asks after catching up must be the same question, at the same position of
# every card, as in a run that was never stopped.
#
# usage: e2e_resume.sh LEDRIN WORK_DIR
set -eu
ledrin=$1
work=$2
seed=11
kill_after=40      # decisions saved before the process dies: inside the second hand
rm -rf "$work"
mkdir -p "$work/whole" "$work/stopped"

run() {  # home, extra flags…
  home=$1
  shift
  XDG_CONFIG_HOME="$home" "$ledrin" --demo --speed instant --trace-questions "$@"
}

run "$work/whole" --seed $seed --quit-after-questions $((kill_after + 1)) >"$work/whole.txt"
# The stopped run dies by SIGKILL, as a crash or a power cut would end it.
run "$work/stopped" --seed $seed --kill-after-decisions $kill_after >"$work/stopped.txt" || true
run "$work/stopped" --quit-after-questions 1 >"$work/resumed.txt"

expected=$(grep '^question ' "$work/whole.txt" | sed -n "$((kill_after + 1))p")
resumed=$(grep '^question ' "$work/resumed.txt" | head -n 1)
before=$(grep -c '^question ' "$work/stopped.txt" || true)
if [ "$before" -ne "$kill_after" ]; then
  echo "the stopped run asked $before questions before it died, not $kill_after"
  exit 1
fi
case "$resumed" in
  *" q=0 "*) echo "the stop fell on a hand start, not in the middle of a hand: $resumed"; exit 1 ;;
esac
if [ "$resumed" != "$expected" ]; then
  echo "resumed:  $resumed"
  echo "expected: $expected"
  exit 1
fi
echo "resumed exactly at: $resumed"
