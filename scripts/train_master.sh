#!/usr/bin/env bash
# The master's training recipe, stage by stage. Every stage is resumable: run it again with the
# same arguments and it goes on from its last chunk or epoch. Datasets and intermediate models
# stay in data/ (not in the repository); the accepted models go to assets/models/ and their
# figures to docs/training/.
#
#   scripts/train_master.sh generate 1        # self-play with hard players → data/r1
#   scripts/train_master.sh train 1           # the three networks on data/r1 → data/models-r1
#   scripts/train_master.sh generate 2        # self-play with the round-1 master → data/r2
#   scripts/train_master.sh train 2           # on data/r1 + data/r2 → data/models-r2
#   scripts/train_master.sh evaluate 2        # 600 seat-rotated matches against two hard seats
#   scripts/train_master.sh control           # the same deals, three hard seats
#   scripts/train_master.sh ship 3            # copy the round's models and figures into place
#
# Two processes run at once where a stage has two independent jobs (the machine has two cores;
# each job is single-threaded).
set -euo pipefail
cd "$(dirname "$0")/.."

build=${LEDRIN_BUILD:-build/release}
train=$build/tools/train/ledrin-train
sim=$build/tools/sim/ledrin-sim
hand_hidden=${HAND_HIDDEN:-256,128}
play_hidden=${PLAY_HIDDEN:-256,128}
world_hidden=${WORLD_HIDDEN:-64,32}
deals_r1=${DEALS_R1:-120000}
deals_master=${DEALS_MASTER:-12000}
eval_seed=20261215
eval_deals=200

stage=${1:?stage: generate, train, evaluate, control or ship}
round=${2:-1}
data=data/r$round
models=data/models-r$round

build_tools() {
  [ -x "$train" ] && [ -x "$sim" ] && return
  cmake --preset release >/dev/null
  cmake --build --preset release --target ledrin-train ledrin-sim
}

generate() {
  if [ "$round" = 1 ]; then
    args=(--deals "$deals_r1" --seed 1 --chunk 1000)
  else
    args=(--deals "$deals_master" --seed "$round" --chunk 200 --player master
          --models "data/models-r$((round - 1))" --worlds 16 --playouts 1)
  fi
  for shard in 0 1; do
    "$train" generate --out "$data" "${args[@]}" --shard $shard --shards 2 \
      2> "data/generate-r$round-$shard.log" &
  done
  wait
}

# Round 1 trains from scratch on the hard players' data. A later round starts from the previous
# round's networks and fine-tunes them on the master's own data at a lower learning rate.
train_round() {
  mkdir -p "$models"
  local previous=data/models-r$((round - 1))
  one() {  # kind hidden extra-args...
    local kind=$1 hidden=$2
    shift 2
    local start=()
    [ "$round" = 1 ] || start=(--init "$previous/$kind.checkpoint" --lr 3e-4)
    "$train" train --kind "$kind" --data "$data" --hidden "$hidden" --seed "$round" \
      --out "$models/$kind.bin" --checkpoint "$models/$kind.checkpoint" \
      --metrics "$models/$kind-metrics.json" "${start[@]}" "$@" 2> "$models/$kind.log"
  }
  one hand "$hand_hidden" --epochs 30 --patience 3 &
  one world "$world_hidden" --epochs 30 --patience 3 &
  wait
  one play "$play_hidden" --epochs 12 --patience 2 --max-examples 2500000
  "$train" calibrate --data "$data" --model "$models/hand.bin" \
    --csv "$models/calibration.csv" > "$models/calibration.json"
}

evaluate() {
  "$sim" tournament --seats master,hard,hard --matches $eval_deals --seed $eval_seed --duplicate \
    --worlds 48 --models "$models" --jobs 2 --csv "$models/tournament.csv" \
    | tee "$models/tournament.txt"
}

control() {
  mkdir -p data
  "$sim" tournament --seats hard,hard,hard --matches $eval_deals --seed $eval_seed --duplicate \
    --jobs 2 --csv data/control.csv | tee data/control.txt
}

# The round's models into place, and the figures of every round up to it: metrics, calibration
# and pictures in docs/training/rN/.
ship() {
  cp "$models"/{hand,play,world}.bin assets/models/
  rm -f docs/training/*.json docs/training/*.csv docs/training/*.png
  for r in $(seq 1 "$round"); do
    local from=data/models-r$r to=docs/training/r$r
    mkdir -p "$to"
    for kind in hand play world; do cp "$from/$kind-metrics.json" "$to/"; done
    cp "$from/calibration.json" "$from/calibration.csv" "$to/"
    tools/train/plots.sh "$from" "$to"
  done
}

build_tools
case $stage in
  generate) generate ;;
  train) train_round ;;
  evaluate) evaluate ;;
  control) control ;;
  ship) ship ;;
  *) echo "unknown stage $stage" >&2; exit 2 ;;
esac
