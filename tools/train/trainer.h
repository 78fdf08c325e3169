#pragma once

// Training one head: mini-batch Adam over the examples of one kind, one deal in ten held out by
// its seed, the learning rate lowered each epoch, and early stopping on the held-out loss. Every
// epoch ends with a checkpoint, so a stopped run resumes where it was.

#include <cstdint>
#include <filesystem>
#include <vector>

#include <nlohmann/json.hpp>

#include "examples.h"

namespace ledrin::train {

struct TrainOptions {
  ExampleKind kind = ExampleKind::hand;
  std::vector<std::filesystem::path> dataDirs;
  std::vector<int> hidden;
  std::filesystem::path modelOut;    // the LNN1 file
  std::filesystem::path checkpoint;  // resumed from when present
  std::filesystem::path metricsOut;  // the history and the held-out figures, JSON
  // A finished run's checkpoint whose best network this run starts from (fine-tuning).
  std::filesystem::path init;
  std::uint64_t seed = 1;
  int maxEpochs = 30;
  int patience = 3;
  int batch = 256;
  float learningRate = 1e-3f;
  float decay = 0.85f;          // learning rate factor per epoch
  std::size_t maxExamples = 0;  // 0: all
};

// The losses and figures of one pass over a set of examples.
struct PassFigures {
  double loss = 0;
  double pointsRmse = 0;  // hand and world: points (not ÷ 300)
  double brier = 0;       // hand and world: making the contract
  double agreement = 0;   // play: the top action matches the target's
  std::size_t examples = 0;

  nlohmann::json toJson() const;
};

// Trains and writes the model, the checkpoint and the metrics; returns the metrics.
nlohmann::json trainHead(const TrainOptions& options);

}  // namespace ledrin::train
