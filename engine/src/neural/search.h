#pragma once

// The neural player's card choice: a prior from the play network, refined by a sampled open-card
// search. The unseen cards are dealt into plausible layouts; in each, every legal move of the
// seat is scored by a short three-player max-n search whose leaves the world network judges (or,
// without one, a material heuristic); the averages over the layouts searched within the time
// budget decide, with the prior as a small tie-breaker.

#include <array>
#include <chrono>
#include <memory>
#include <utility>
#include <vector>

#include "../controller.h"
#include "../rng.h"
#include "model.h"
#include "world.h"

namespace ledrin {

struct SearchLimits {
  // Plies searched below the root: the candidate move and two replies …
  static constexpr int kPlies = 3;
  // … unless this few cards remain in all hands, when every layout is searched to the end.
  static constexpr int kFullDepthCards = 9;
  static constexpr std::chrono::nanoseconds kUnlimited = std::chrono::nanoseconds::max();

  std::chrono::nanoseconds budget = std::chrono::milliseconds(400);
  int maxWorlds = 48;
};

struct SearchResult {
  int action = 0;
  // Averaged score per action searched, in the order the actions were first met.
  std::vector<std::pair<int, double>> values;
  int worlds = 0;  // layouts searched
};

using SeatValues = std::array<double, kSeatCount>;

// A judgement of a position with all hands known: points by seat, and the probability that the
// declarer makes the contract.
struct LeafValue {
  SeatValues points{};
  double makes = 0.5;
};

class LeafEvaluator {
 public:
  virtual ~LeafEvaluator() = default;
  virtual LeafValue evaluate(const World& world, int seat) = 0;
};

// The world network, asked from the view of `seat`.
class NetLeafEvaluator final : public LeafEvaluator {
 public:
  // `head` must outlive the evaluator.
  explicit NetLeafEvaluator(WorldHead& head);
  LeafValue evaluate(const World& world, int seat) override;

 private:
  WorldHead& _head;
  std::vector<float> _features;
  std::array<float, WorldHead::kOutputs> _outputs{};
};

// Cards taken plus a share of the points still out, in proportion to a crude strength of each
// hand (aces, tens and trumps).
class MaterialLeafEvaluator final : public LeafEvaluator {
 public:
  LeafValue evaluate(const World& world, int seat) override;
};

// The world network when the model has one, else the material heuristic.
std::unique_ptr<LeafEvaluator> makeLeafEvaluator(NeuralModel& model);

// The 48 actions: 0..23 play the card of that index, 24..47 play card (action − 24) and declare
// its marriage.
using ActionPriors = std::array<double, kActionCount>;

class NeuralSearch {
 public:
  // The model and the generator belong to the owner and must outlive the search. The leaf
  // evaluator is the model's own unless one is given.
  NeuralSearch(NeuralModel& model, GameRandom& random,
               std::unique_ptr<LeafEvaluator> evaluator = nullptr);

  SearchResult run(const PlayContext& context, const SearchLimits& limits);

  // The context's legal cards as actions, each king or queen of a declarable marriage followed by
  // its declaring action when the seat leads.
  static std::vector<int> legalActions(const PlayContext& context);
  // The play network's softmax over the legal actions; 0 for every other action.
  ActionPriors priors(const PlayContext& context);

 private:
  SeatValues _maxn(int depth);
  SeatValues _leafUtility();
  SeatValues _terminalUtility() const;
  void _sampleWorld(const PlayContext& context, const class Determinizer& determinizer);

  NeuralModel& _model;
  GameRandom& _random;
  std::unique_ptr<LeafEvaluator> _evaluator;
  std::vector<float> _playFeatures;
  std::array<float, kActionCount> _logits{};
  World _world;
};

// The legal action with the highest prior, the first winning ties.
int bestByPrior(const std::vector<int>& legal, const ActionPriors& priors);

// u[i] − (u[i + 1] + u[i + 2]) ÷ 2 for each seat i.
SeatValues relativeUtilities(const SeatValues& utilities);

}  // namespace ledrin
