#pragma once

// Self-play that produces training examples.
//
// Each deal is played three times, once with each seat as the declarer: that seat opens at the
// lowest bid it may make, the others pass, and after the widow it announces a contract drawn from
// what its cards could back. Every other decision is the chosen player's (the hard classic player,
// or the master in later rounds). One playout yields
//   - hand examples: the declarer's seven dealt cards at several bid levels (the playouts of
//     re-dealt unseen cards averaged into one label), and its eight kept cards at the same levels,
//     each labelled with whether its points reached the level and the points ÷ 300;
//   - play examples: every decision with two or more legal actions and the player's choice (a
//     one-hot target, or the master's search values as a soft distribution);
//   - world examples: every position with all hands known while seven or more cards remain,
//     labelled with the hand's final points of each seat and whether the declarer made it.
//
// The house rules of a deal are a preset (two deals in five) or a random combination, and the
// running scores, barrel flags and golden deal are drawn too, so the rule and score features of
// the vectors vary.

#include <cstdint>
#include <memory>
#include <optional>

#include "examples.h"
#include "neural/model.h"

namespace ledrin::train {

enum class PlayerKind { hard, master };

struct SelfPlayOptions {
  PlayerKind player = PlayerKind::hard;
  // The master's networks (for PlayerKind::master) and its fixed number of worlds per card.
  std::shared_ptr<const NeuralModel> model;
  int worlds = 48;
  // Soft targets from the master's search: softmax of the action values ÷ this many points.
  double valueTemperature = 8.0;
  // Playouts per seven-card hand (the deal itself, then the unseen cards dealt anew).
  int playouts = 2;
  // Bid levels labelled from each playout besides its own contract.
  int extraLevels = 3;
  // One play decision in this many and one world position in this many are kept: positions of
  // one hand are much alike, and the files stay a manageable size.
  int playEvery = 2;
  int worldEvery = 3;
};

struct ExampleBatch {
  ExampleSet hand{ExampleKind::hand};
  ExampleSet play{ExampleKind::play};
  ExampleSet world{ExampleKind::world};
  int playouts = 0;

  void append(const ExampleBatch& other);
};

// Plays deal number `dealSeed` with each seat as declarer and adds its examples to `out`. The
// same seed and options always give the same examples.
void playDeal(std::uint64_t dealSeed, const SelfPlayOptions& options, ExampleBatch& out);

}  // namespace ledrin::train
