#pragma once

// The three networks of the neural player, each checked against the width of the feature vector
// it reads and the outputs its callers take.

#include <array>
#include <cstdint>
#include <optional>
#include <span>

#include "net.h"

namespace ledrin {

using ModelBytes = std::span<const std::uint8_t>;

// Judges a hand for bidding, discarding and raising. Output 0: expected points ÷ 300;
// output 1: logit of making the contract.
class HandHead {
 public:
  static constexpr int kOutputs = 2;
  using Outputs = std::array<float, kOutputs>;

  explicit HandHead(DenseNet net);

  // The returned buffer is overwritten by the next evaluation.
  const Outputs& evaluate(const float* features);
  static double makesOrder(const Outputs& outputs) { return net_sigmoid(outputs[1]); }

 private:
  DenseNet _net;
  Outputs _outputs{};
};

// A prior over the card to play. Outputs 0..47 are the logits of the 48 actions; 48..51 are
// present in the file and not used.
class PlayHead {
 public:
  static constexpr int kOutputs = 52;
  using Outputs = std::array<float, kOutputs>;

  explicit PlayHead(DenseNet net);

  const Outputs& evaluate(const float* features);

 private:
  DenseNet _net;
  Outputs _outputs{};
};

// Judges a fully known position. Outputs 0..2: points ÷ 300 of the seat to move, the next seat
// and the seat after it; 3: logit of the declarer making the contract.
class WorldHead {
 public:
  static constexpr int kOutputs = 4;

  explicit WorldHead(DenseNet net);

  void evaluate(const float* features, float* outputs) { _net.forward(features, outputs); }

 private:
  DenseNet _net;
};

// The networks of one thread: evaluation reuses per-network buffers, so a model is never shared
// between threads (a worker builds its own from the file bytes).
struct NeuralModel {
  PlayHead play;
  HandHead hand;
  std::optional<WorldHead> world;

  // Reads the play network first, then the hand network, then the world network (which may be
  // absent); throws ModelFormatException for the first file refused.
  static NeuralModel fromBytes(ModelBytes hand, ModelBytes play,
                               std::optional<ModelBytes> world = std::nullopt);
};

}  // namespace ledrin
