/*
 * Turns a play context into an action by scoring the moves of sampled open-card positions. `run`
 * takes the network's priors once, then `_sampleWorld` overwrites `_world` for each layout, and
 * `_maxn` walks that one position in place down to `_terminalUtility` or `_leafUtility`. Both
 * report utilities on the same relative scale, so exact and estimated results can be compared
 * within one tree. Since `_world` and the feature and logit buffers are members reused between
 * calls, one `NeuralSearch` serves one run at a time, and each `apply` needs its matching `undo`.
 */
#include "search.h"

#include <algorithm>

#include "determinize.h"
#include "features.h"

namespace ledrin {

namespace {

constexpr int kSampleAttempts = 40;
constexpr float kMaskedLogit = -1e9f;
// Small against utilities measured in points: with priors 0.9 and 0.1, an average of 50.000 scores
// 50.009 and beats 50.005, which scores 50.006.
constexpr double kPriorWeight = 0.01;

bool isMarriageCard(Card card) {
  return card.rank == Rank::king || card.rank == Rank::queen;
}

}  // namespace

NetLeafEvaluator::NetLeafEvaluator(WorldHead& head)
    : _head(head), _features(std::size_t(WorldFeatures::size())) {}

LeafValue NetLeafEvaluator::evaluate(const World& world, int seat) {
  WorldFeatures::encode(_features.data(), world, seat);
  _head.evaluate(_features.data(), _outputs.data());
  LeafValue value;
  // The outputs are relative to the asking seat, so they are rotated back to absolute seats: for
  // seat 2, outputs 0, 1, 2 go to seats 2, 0, 1.
  for (int k = 0; k < kSeatCount; ++k) value.points[(seat + k) % kSeatCount] = _outputs[k] * 300.0;
  value.makes = net_sigmoid(_outputs[3]);
  return value;
}

LeafValue MaterialLeafEvaluator::evaluate(const World& world, int) {
  PerSeat<double> strength{};
  int taken = 0;
  for (int seat = 0; seat < kSeatCount; ++seat) {
    taken += world.trickPoints[seat];
    // The base of 0.5 keeps the sum of strengths above zero, so the division below holds even with
    // empty hands. A lone trump ace gives 0.5 + 3 + 1.5 = 5.
    strength[seat] = 0.5;
    for (int suit = 0; suit < kSuitCount; ++suit) {
      const unsigned mask = world.hands[seat][suit];
      if (mask & (1u << rankOrder(Rank::ace))) strength[seat] += 3;
      if (mask & (1u << rankOrder(Rank::ten))) strength[seat] += 2;
      if (suit == world.trump) strength[seat] += 1.5 * __builtin_popcount(mask);
    }
  }
  const double totalStrength = strength[0] + strength[1] + strength[2];
  LeafValue value;
  for (int seat = 0; seat < kSeatCount; ++seat)
    value.points[seat] = world.total(seat) + strength[seat] / totalStrength * (kDeckPoints - taken);
  // Exactly on the contract gives 0.5; 40 points above it gives about 0.73.
  value.makes = net_sigmoid((value.points[world.declarer] - world.contract) / 40.0);
  return value;
}

std::unique_ptr<LeafEvaluator> makeLeafEvaluator(NeuralModel& model) {
  if (model.world) return std::make_unique<NetLeafEvaluator>(*model.world);
  return std::make_unique<MaterialLeafEvaluator>();
}

// The three results sum to zero: {100, 40, 20} becomes {70, -20, -50}.
SeatValues relativeUtilities(const SeatValues& u) {
  SeatValues relative{};
  for (int i = 0; i < kSeatCount; ++i)
    relative[i] = u[i] - (u[(i + 1) % kSeatCount] + u[(i + 2) % kSeatCount]) / 2;
  return relative;
}

int bestByPrior(const std::vector<int>& legal, const ActionPriors& priors) {
  if (legal.empty()) return 0;
  int best = legal.front();
  for (int action : legal)
    if (priors[action] > priors[best]) best = action;
  return best;
}

NeuralSearch::NeuralSearch(NeuralModel& model, GameRandom& random,
                           std::unique_ptr<LeafEvaluator> evaluator)
    : _model(model),
      _random(random),
      _evaluator(evaluator ? std::move(evaluator) : makeLeafEvaluator(model)),
      _playFeatures(std::size_t(PlayFeatures::size())) {}

std::vector<int> NeuralSearch::legalActions(const PlayContext& context) {
  std::vector<int> actions;
  for (Card card : context.legalCards) {
    actions.push_back(card.index());
    if (context.trick.empty() && isMarriageCard(card) &&
        context.declarableMarriages.contains(card.suit))
      actions.push_back(card.index() + kDeclareOffset);
  }
  return actions;
}

ActionPriors NeuralSearch::priors(const PlayContext& context) {
  encodePlayContext(_playFeatures.data(), context);
  const PlayHead::Outputs& outputs = _model.play.evaluate(_playFeatures.data());
  const std::vector<int> legal = legalActions(context);
  _logits.fill(kMaskedLogit);
  for (int action : legal) _logits[action] = outputs[action];
  std::array<float, kActionCount> softmax{};
  net_softmax(_logits.data(), softmax.data());
  ActionPriors priors{};
  // Copying just the legal entries leaves the rest at exactly 0, even with no legal action, when
  // the softmax runs over masked logits alone.
  for (int action : legal) priors[action] = softmax[action];
  return priors;
}

void NeuralSearch::_sampleWorld(const PlayContext& context, const Determinizer& determinizer) {
  // A layout the auction contradicts is dealt again; the last attempt is taken as it comes.
  PerSeat<SuitMasks> hands = determinizer.sample(_random);
  // One deal is already made, so counting from 1 caps the total at 40.
  for (int attempt = 1; attempt < kSampleAttempts && !search_auctionAllowsWorld(hands, context);
       ++attempt)
    hands = determinizer.sample(_random);
  _world = World::fromContext(hands, context);
}

// 1. Start the stopwatch, take the priors.
// 2. Search world after world while the budget lasts (the first always) and below maxWorlds;
//    an inconsistent belief allows none.
// 3. In each world score every legal move with max-n: to the end when fewer than ten cards
//    remain, else two replies deep.
// 4. Choose the best average, the prior breaking near-ties; without any world, the prior alone.
SearchResult NeuralSearch::run(const PlayContext& context, const SearchLimits& limits) {
  // Started before the priors, so the network's time counts against the budget.
  const auto started = std::chrono::steady_clock::now();
  const Determinizer determinizer(context.belief);
  const ActionPriors actionPriors = priors(context);
  const int allowed = determinizer.isConsistent() ? limits.maxWorlds : 0;

  std::array<double, kActionCount> sums{};
  std::array<int, kActionCount> counts{};
  std::vector<int> metOrder;
  SearchResult result;
  for (int i = 0; i < allowed; ++i) {
    // Checked between layouts, never inside one, so a run can exceed the budget by the layout in
    // progress.
    if (i > 0 && std::chrono::steady_clock::now() - started >= limits.budget) break;
    _sampleWorld(context, determinizer);
    const ActionList actions = _world.legalActions();
    if (actions.empty()) break;
    const int remaining = _world.cardsRemaining();
    // The root move below uses one ply itself, hence the − 1: with 9 cards left, depth 8 plays out
    // the remaining 8.
    const int depth =
        remaining <= SearchLimits::kFullDepthCards ? remaining - 1 : SearchLimits::kPlies - 1;
    for (int action : actions) {
      const WorldUndo undo = _world.apply(action);
      const SeatValues utilities = _maxn(depth);
      _world.undo(undo);
      if (counts[action]++ == 0) metOrder.push_back(action);
      sums[action] += utilities[context.seat];
    }
    ++result.worlds;
  }

  if (metOrder.empty()) {
    result.action = bestByPrior(legalActions(context), actionPriors);
    result.values = {{result.action, 0.0}};
    return result;
  }
  double bestScore = 0;
  for (int action : metOrder) {
    // Divided by the action's own count, not by `result.worlds`, so the average covers just the
    // layouts that offered it.
    const double average = sums[action] / counts[action];
    result.values.emplace_back(action, average);
    const double score = average + kPriorWeight * actionPriors[action];
    // The size test accepts the first action whatever its score; otherwise the initial 0 would
    // beat negative scores.
    if (result.values.size() == 1 || score > bestScore) {
      bestScore = score;
      result.action = action;
    }
  }
  return result;
}

SeatValues NeuralSearch::_maxn(int depth) {
  // Tested before the depth, so a line that ends exactly at depth 0 gets its real result instead
  // of an estimate.
  if (_world.isTerminal()) return _terminalUtility();
  if (depth <= 0) return _leafUtility();
  const ActionList actions = _world.legalActions();
  if (actions.empty()) return _leafUtility();
  // Read before `apply`, which changes whose turn it is. The mover picks the child best for
  // itself, and the strict comparison keeps the earlier action on ties.
  const int mover = _world.seatToMove();
  SeatValues best{};
  bool first = true;
  for (int action : actions) {
    const WorldUndo undo = _world.apply(action);
    const SeatValues child = _maxn(depth - 1);
    _world.undo(undo);
    if (first || child[mover] > best[mover]) {
      best = child;
      first = false;
    }
  }
  return best;
}

SeatValues NeuralSearch::_leafUtility() {
  const LeafValue value = _evaluator->evaluate(_world, _world.seatToMove());
  SeatValues utilities = value.points;
  // Maps the probability onto the terminal range of −contract to +contract: at contract 120, 0.75
  // gives +60 and 0.5 gives 0.
  utilities[_world.declarer] = _world.contract * (2 * value.makes - 1);
  return relativeUtilities(utilities);
}

SeatValues NeuralSearch::_terminalUtility() const {
  SeatValues utilities{};
  for (int seat = 0; seat < kSeatCount; ++seat) utilities[seat] = _world.total(seat);
  const int declarer = _world.declarer;
  // The declarer's surplus counts for nothing: at contract 120, totals {130, 40, 30} with seat 0
  // declaring become {120, 40, 30}, then {85, -35, -50} relative. A total of 119 would count as
  // −120.
  utilities[declarer] =
      _world.total(declarer) >= _world.contract ? _world.contract : -_world.contract;
  return relativeUtilities(utilities);
}

}  // namespace ledrin
