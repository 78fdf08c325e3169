#!/usr/bin/env bash
# Draws the pictures of a training round from its metrics: the loss curves of the three networks
# (training and held-out, by epoch) and the calibration of the hand network's making probability.
#
#   tools/train/plots.sh METRICS_DIR OUT_DIR
#
# METRICS_DIR holds hand-metrics.json, play-metrics.json, world-metrics.json and calibration.csv
# as ledrin-train writes them. Needs gnuplot (Debian: gnuplot-nox) and python3.
set -euo pipefail
metrics=$1
out=$2
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

for kind in hand play world; do
  python3 - "$metrics/$kind-metrics.json" > "$work/$kind.dat" <<'PY'
import json, sys
metrics = json.load(open(sys.argv[1]))
for row in metrics["history"]:
    print(row["epoch"], row["train"]["loss"], row["heldOut"]["loss"])
PY
done
tail -n +2 "$metrics/calibration.csv" | tr ',' ' ' > "$work/calibration.dat"

gnuplot <<GP
set terminal pngcairo size 1500,450 font "DejaVu Sans,11"
set output "$out/training_curves.png"
set multiplot layout 1,3
set grid
set xlabel "epoch"
set ylabel "loss"
set key top right
set title "hand network (squared error + log loss)"
plot "$work/hand.dat" using 1:2 with linespoints title "training", \
     "$work/hand.dat" using 1:3 with linespoints title "held out"
set title "play network (cross-entropy)"
plot "$work/play.dat" using 1:2 with linespoints title "training", \
     "$work/play.dat" using 1:3 with linespoints title "held out"
set title "world network (squared error + log loss)"
plot "$work/world.dat" using 1:2 with linespoints title "training", \
     "$work/world.dat" using 1:3 with linespoints title "held out"
unset multiplot

set terminal pngcairo size 600,560 font "DejaVu Sans,11"
set output "$out/calibration.png"
set multiplot
set title "making the contract: predicted against observed (held-out hands)"
set xlabel "predicted probability"
set ylabel "observed rate"
set xrange [0:1]
set yrange [0:1]
set key top left
set size square
plot x with lines dashtype 2 linecolor rgb "gray" title "perfect", \
     "$work/calibration.dat" using 3:4 with linespoints pointtype 7 title "hand network"
unset multiplot
GP
echo "wrote $out/training_curves.png and $out/calibration.png"
