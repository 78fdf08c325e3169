// ledrin-train: self-play data, training of the three networks, and the calibration report.
//
//   ledrin-train generate --out data/r1 --seed 1 --deals 20000
//   ledrin-train train --kind hand --data data/r1 --hidden 128,64 --out assets/models/hand.bin
//   ledrin-train calibrate --data data/r1 --model assets/models/hand.bin --csv calibration.csv

#include <CLI/CLI.hpp>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>

#include "calibration.h"
#include "generate.h"
#include "neural/neural_service.h"
#include "trainer.h"

namespace {

using namespace ledrin;
using namespace ledrin::train;

// The hand and play networks are both required: if either is missing this throws, which main turns
// into a message and exit code 1. The world network is optional, and its absence is passed on as
// an empty optional.
std::shared_ptr<const NeuralModel> loadModels(const std::filesystem::path& dir) {
  const ModelFiles files = readModelFiles(dir);
  if (!files.hand || !files.play)
    throw std::runtime_error("no hand.bin and play.bin in " + dir.string());
  std::optional<ModelBytes> world;
  if (files.world) world = ModelBytes(*files.world);
  return std::make_shared<const NeuralModel>(
      NeuralModel::fromBytes(*files.hand, *files.play, world));
}

}  // namespace

// Options are bound to local variables first, then parsed, then one job runs. CLI11 keeps
// references to these variables, so they must outlive the parse; an option not given leaves its
// variable at the initial value.
int main(int argc, char** argv) {
  CLI::App app{"Ledrin training: self-play data, the three networks, calibration"};
  app.require_subcommand(1);

  GenerateOptions generate;
  // Kept as text because they are resolved after parsing: `player` picks the PlayerKind, and
  // `models` is read just for the master.
  std::string player = "hard";
  std::string models = "assets/models";
  auto* gen = app.add_subcommand("generate", "play deals and write training examples (resumable)");
  gen->add_option("--out", generate.out, "directory of the example files")->required();
  gen->add_option("--seed", generate.seed, "the job's seed: deal i is seed * 10^9 + i");
  gen->add_option("--deals", generate.deals,
                  "deals to play (each three times, every seat declaring)");
  gen->add_option("--chunk", generate.chunkDeals, "deals per file");
  gen->add_option("--shard", generate.shard, "this process's share of the chunks: 0..shards-1");
  gen->add_option("--shards", generate.shards, "processes sharing the job");
  gen->add_option("--player", player, "hard or master")->check(CLI::IsMember({"hard", "master"}));
  gen->add_option("--models", models, "the master's networks");
  gen->add_option("--worlds", generate.selfPlay.worlds, "the master's worlds per card");
  gen->add_option("--temperature", generate.selfPlay.valueTemperature,
                  "points per unit of the soft play targets");
  gen->add_option("--playouts", generate.selfPlay.playouts, "playouts per dealt hand");
  gen->add_option("--levels", generate.selfPlay.extraLevels, "extra bid levels per playout");

  TrainOptions train;
  std::string kind = "hand";
  // Split at the commas after parsing. This text, not the value in TrainOptions, decides the
  // layers when --hidden is absent.
  std::string hidden = "128,64";
  auto* tr = app.add_subcommand("train", "train one network on the examples (resumable)");
  tr->add_option("--kind", kind, "hand, play or world")
      ->check(CLI::IsMember({"hand", "play", "world"}));
  tr->add_option("--data", train.dataDirs, "directories of example files")->required();
  tr->add_option("--hidden", hidden, "hidden layer sizes, e.g. 128,64");
  tr->add_option("--out", train.modelOut, "the model file to write")->required();
  tr->add_option("--checkpoint", train.checkpoint, "resumed from when present");
  tr->add_option("--init", train.init, "start from the best network of this finished checkpoint");
  tr->add_option("--metrics", train.metricsOut, "training history and held-out figures (JSON)");
  tr->add_option("--seed", train.seed);
  tr->add_option("--epochs", train.maxEpochs);
  tr->add_option("--patience", train.patience, "epochs without a held-out gain before stopping");
  tr->add_option("--batch", train.batch);
  tr->add_option("--lr", train.learningRate);
  tr->add_option("--decay", train.decay, "learning rate factor per epoch");
  tr->add_option("--max-examples", train.maxExamples, "train on at most this many (0: all)");

  CalibrationOptions calibration;
  auto* cal = app.add_subcommand("calibrate", "the hand network's probabilities against outcomes");
  cal->add_option("--data", calibration.dataDirs, "directories of example files")->required();
  cal->add_option("--model", calibration.model, "hand.bin")->required();
  cal->add_option("--csv", calibration.csvOut, "one row per bin");
  cal->add_option("--bins", calibration.bins);

  // On a parse error or a request for help this macro returns from main with CLI11's exit code, so
  // no job starts with half-read options.
  CLI11_PARSE(app, argc, argv);
  try {
    // One subcommand has been parsed, as require_subcommand(1) demands, so one of these branches
    // runs.
    if (gen->parsed()) {
      // The hard player needs no networks, so the model files are not touched unless the master is
      // chosen.
      if (player == "master") {
        generate.selfPlay.player = PlayerKind::master;
        generate.selfPlay.model = loadModels(models);
      }
      runGenerate(generate);
    } else if (tr->parsed()) {
      // IsMember has already refused other words, so the last case can be world without a check.
      train.kind = kind == "hand"   ? ExampleKind::hand
                   : kind == "play" ? ExampleKind::play
                                    : ExampleKind::world;
      // Clearing first makes the list replace sizes already in the options instead of adding to
      // them. With "128,64" the loop reads 128, then 64; a piece that does not start with a number
      // makes stoi throw, and the handler below reports it.
      train.hidden.clear();
      std::stringstream list(hidden);
      for (std::string size; std::getline(list, size, ',');)
        train.hidden.push_back(std::stoi(size));
      const auto metrics = trainHead(train);
      std::cout << nlohmann::json{{"bestEpoch", metrics["bestEpoch"]},
                                  {"heldOut", metrics["heldOut"]}}
                       .dump()
                << "\n";
    } else if (cal->parsed()) {
      std::cout << runCalibration(calibration).dump(2) << "\n";
    }
  } catch (const std::exception& error) {
    // Errors go to stderr and leave stdout to the JSON above; exit code 1 tells a calling script
    // that the job failed.
    std::fprintf(stderr, "ledrin-train: %s\n", error.what());
    return 1;
  }
  return 0;
}
