#include "discard_search.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cstdint>
#include <limits>

#include "estimator.h"

namespace ledrin {

namespace {

constexpr int kNine = rankOrder(Rank::nine);
constexpr int kQueen = rankOrder(Rank::queen);
constexpr int kKing = rankOrder(Rank::king);
constexpr int kTen = rankOrder(Rank::ten);
constexpr int kAce = rankOrder(Rank::ace);

// Extra cost of giving away a same pair of one suit, by suit index: the richer the suit's
// marriage, the more it hurts to hand both of its halves (or both of its other pairs) away.
constexpr int kSamePairCost[kSuitCount] = {0, 3, 7, 12};

// A plain game without a marriage or the four-aces bonus can never score more than the deck.
constexpr Points kPlainMaximum = kDeckPoints;
constexpr Points kFourAcesMaximum = kDeckPoints + 200;

struct HeldCard {
  int rank = 0;
  int suit = 0;
};

// The best pair so far: indexes into the held cards in card order, and its score.
struct Candidate {
  int earlier = 0;
  int later = 1;
  int score = 0;
};

int roundDown5(int value) {
  return value - ((value % 5) + 5) % 5;
}

std::uint8_t rankBit(int rank) {
  return std::uint8_t(1u << rank);
}

HandMask without(HandMask mask, int rank, int suit) {
  mask.suits[suit] &= std::uint8_t(~rankBit(rank));
  return mask;
}

Card cardOf(HeldCard held) {
  return Card{suitAt(held.suit), rankAt(held.rank)};
}

// The held cards in card order: rank index first (nine up to ace), suit index second. Ties in
// the search go to the pair met first in this order.
int cardsInCardOrder(const HandMask& mask, std::array<HeldCard, kDeckSize>& out) {
  int count = 0;
  for (int rank = 0; rank < kRankCount; ++rank)
    for (int suit = 0; suit < kSuitCount; ++suit)
      if (mask.holds(rank, suit)) out[count++] = HeldCard{rank, suit};
  return count;
}

// Step 4 of the contract choice, for one direction: `landsOnTrap(amount)` tells whether
// winning (or losing) that amount puts the declarer exactly on the trap score.
template <class LandsOnTrap>
Points avoidTrap(Points target, Points floorOrder, Points maxMake, LandsOnTrap landsOnTrap) {
  if (target < floorOrder) {
    if (landsOnTrap(floorOrder) && floorOrder + 5 <= maxMake) return floorOrder + 5;
    return target;
  }
  if (!landsOnTrap(target)) return target;
  if (target - 5 >= floorOrder) return target - 5;
  if (floorOrder + 5 <= maxMake) return floorOrder + 5;
  return target;
}

// What each opponent receives when the declarer distributes at this contract.
Points distributionGift(const DiscardInputs& inputs, Points contract) {
  if (inputs.flatDistribution60) return 60;
  return (contract + 9) / 10 * 10 / 2;
}

bool distributionTrapsOpponent(const DiscardInputs& inputs, Points contract) {
  const Points gift = distributionGift(inputs, contract);
  return std::any_of(inputs.otherScores.begin(), inputs.otherScores.end(),
                     [&](Points score) { return score > 0 && score + gift == inputs.trapHigh; });
}

Points barrelTarget(const DiscardInputs& inputs, Points made, Points maxMake) {
  // The usual barrel minimum is 120 at 880 and 100 elsewhere; the four-aces rule asks one step
  // more, unless the hand cannot reach that step at all.
  const Points base = inputs.barrelThreshold == 880 ? 120 : 100;
  if (!inputs.fourAcesLeadBonus) return base;
  return maxMake < base + 5 ? made : base + 5;
}

// The inputs for `seat` as declarer, without the contract and the distribution count.
DiscardInputs declarerInputs(const GameRules& rules, const PerSeat<Points>& runningScores,
                             int seat) {
  DiscardInputs inputs = DiscardInputs::fromRules(rules);
  inputs.myScore = runningScores.at(seat);
  for (int other = 0; other < kSeatCount; ++other)
    if (other != seat) inputs.otherScores.push_back(runningScores[other]);
  return inputs;
}

}  // namespace

DiscardInputs DiscardInputs::fromRules(const GameRules& rules) {
  DiscardInputs inputs;
  inputs.barrelThreshold = rules.barrelThreshold;
  inputs.flatDistribution60 = rules.flatDistribution60;
  inputs.fourAcesLeadBonus = rules.fourAcesLeadBonus;
  inputs.onlyThreeDistributionsPerGame = rules.onlyThreeDistributionsPerGame;
  inputs.subtract120OnThirdDistribution = rules.subtract120OnThirdDistribution;
  inputs.trapHigh = rules.trapHigh;
  inputs.trapsEnabled = rules.trapsEnabled;
  inputs.trumpsFromFirstMoveEnabled = rules.trumpsFromFirstMoveEnabled;
  return inputs;
}

DiscardSearch::DiscardSearch(int level) : _level(level) {
  assert(level >= 0 && level <= 2);
}

DiscardOutcome DiscardSearch::run(const DiscardInputs& inputs, const Cards& tenCards,
                                  GameRandom& rng) const {
  const HandMask all = HandMask::fromCards(tenCards);
  std::array<HeldCard, kDeckSize> held;
  const int count = cardsInCardOrder(all, held);
  assert(count >= 2);

  // 1. Every pair in card order; only a strictly better score replaces the best pair, so ties
  //    keep the first one met. The kept hand is the ten-card mask less two bits: no lists.
  Candidate best{0, 1, std::numeric_limits<int>::min()};
  for (int i = 0; i < count; ++i) {
    const HeldCard c1 = held[i];
    const HandMask withoutC1 = without(all, c1.rank, c1.suit);
    for (int k = i + 1; k < count; ++k) {
      const HeldCard c2 = held[k];
      const HandMask kept = without(withoutC1, c2.rank, c2.suit);
      const int score = _pairScore(inputs, kept, c1.rank, c1.suit, c2.rank, c2.suit);
      if (score > best.score) best = Candidate{i, k, score};
    }
  }

  // 2. Which of the two opponents gets which card is left to chance, so the order of the gifts
  //    tells the table nothing about the hand.
  const HeldCard earlier = held[best.earlier];
  const HeldCard later = held[best.later];
  DiscardOutcome outcome;
  if (rng.next() % 2 == 1) {
    outcome.first = cardOf(later);
    outcome.second = cardOf(earlier);
  } else {
    outcome.first = cardOf(earlier);
    outcome.second = cardOf(later);
  }

  // 3. The contract for the eight cards kept.
  const HandMask kept = without(without(all, earlier.rank, earlier.suit), later.rank, later.suit);
  const OrderDecision decision = _finalizeOrder(inputs, kept, rng);
  outcome.order = decision.order;
  outcome.distribute = decision.distribute;
  return outcome;
}

int DiscardSearch::_pairScore(const DiscardInputs& inputs, const HandMask& kept, int rank1,
                              int suit1, int rank2, int suit2) const {
  EstimateOptions options;
  options.discard1 = CardHint{suit1, rank1};
  options.discard2 = CardHint{suit2, rank2};
  options.trumpsFromFirstMoveEnabled = inputs.trumpsFromFirstMoveEnabled;
  const EstimateResult estimate =
      estimateHand(false, inputs.fourAcesLeadBonus, kept, _level, options);
  const int rounded = roundDown5(estimate.value);
  // A hand that expects every point of the deck without leaning on a marriage takes the given
  // cards back in tricks, so what it hands out costs nothing.
  if (rounded == kPlainMaximum && estimate.marriageSuit == -1) return rounded;
  return rounded - _pairDiscardCost(kept, estimate.marriageSuit, rank1, rank2, suit1, suit2);
}

int DiscardSearch::_pairDiscardCost(const HandMask& kept, int marriageSuit, int rank1, int rank2,
                                    int suit1, int suit2) {
  const int ranks[2] = {rank1, rank2};
  const int suits[2] = {suit1, suit2};
  // Nine with ace, jack with ten, queen with king: the rank indexes of a same pair add up to 5.
  const bool samePair = suit1 == suit2 && rank1 + rank2 == kNine + kAce;
  int cost = 0;
  for (int i = 0; i < 2; ++i) {
    const int rank = ranks[i];
    const std::uint8_t left = kept[suits[i]];
    // 1. A lone queen or king handed out may complete an opponent's marriage.
    if ((rank == kQueen || rank == kKing) && !samePair && (left & kMarriageBits) == 0) cost += 5;
    // 2.-3. Aces, and tens whose ace stays home (the ten would have been a winner).
    if (rank == kAce) cost += 10;
    if (rank == kTen && (left & kAceBit) != 0) cost += 10;
    // 4. Cards of the marriage the estimate leans on.
    if (suits[i] == marriageSuit) cost += 3;
    // 5. A void is welcome: the declarer can trump the suit later.
    if (rank != kAce && left == 0) cost -= 5;
    // 6. A suit cut to two or three cards is neither a void nor long enough to guard its honours.
    const int length = popcount6(left);
    if (length == 3) cost += 7;
    if (length == 2) cost += 4;
  }
  // 5. One void from two cards of the same suit is welcomed once.
  if (suit1 == suit2 && kept[suit1] == 0) cost += 5;
  // 7. Giving a nine away with a better card leaves no nine to throw on a trick the hand loses.
  const unsigned allKept = kept[0] | kept[1] | kept[2] | kept[3];
  if (rank1 != rank2 && (rank1 == kNine || rank2 == kNine) && (allKept & kNineBit) == 0) cost += 4;
  // 8.
  if (samePair) cost += kSamePairCost[suit1];
  return cost;
}

OrderDecision DiscardSearch::_finalizeOrder(const DiscardInputs& inputs, const HandMask& kept,
                                            GameRandom& rng) const {
  // 1. What the kept cards make, rounded down to the bidding step and capped by what any play
  //    of them could score.
  EstimateOptions options;
  options.trumpsFromFirstMoveEnabled = inputs.trumpsFromFirstMoveEnabled;
  const int estimate = estimateHand(false, inputs.fourAcesLeadBonus, kept, _level, options).value;
  const bool fourAces = inputs.fourAcesLeadBonus && kept.holdsAllAces();
  const Points maxMake = kept.marriagePotential() + (fourAces ? kFourAcesMaximum : kPlainMaximum);
  const Points made = std::clamp<Points>(roundDown5(estimate), 0, maxMake);
  Points floorOrder = inputs.contract;

  // 2. On the barrel the contract has a minimum of its own, and a failure must not drop the
  //    declarer onto the trap score.
  const bool onBarrel = inputs.myScore == inputs.barrelThreshold;
  Points target = made;
  if (onBarrel) {
    target = barrelTarget(inputs, made, maxMake);
    floorOrder = std::max(floorOrder, target);
    if (inputs.trapsEnabled && inputs.barrelThreshold - floorOrder == inputs.trapHigh &&
        floorOrder + 5 <= maxMake)
      floorOrder += 5;
  }

  // 3. Climbing past the barrel gains nothing: the score stops on it.
  if (inputs.myScore < inputs.barrelThreshold && inputs.barrelThreshold < inputs.myScore + target)
    target = std::max(inputs.barrelThreshold - inputs.myScore, floorOrder);

  // 4. Keep off the trap score, by success first, then by failure.
  if (inputs.trapsEnabled) {
    target = avoidTrap(target, floorOrder, maxMake,
                       [&](Points amount) { return inputs.myScore + amount == inputs.trapHigh; });
    target = avoidTrap(target, floorOrder, maxMake,
                       [&](Points amount) { return inputs.myScore - amount == inputs.trapHigh; });
  }

  // 5. A hand well short of its contract concedes. The draw happens only for a hand a little
  //    short of a contract below 51, so it is rare.
  if (made < floorOrder && (floorOrder - made >= 11 || (made < 40 && rng.next() % 2 == 1))) {
    if (!inputs.onlyThreeDistributionsPerGame || !inputs.subtract120OnThirdDistribution)
      return {floorOrder, true};
    // The third distribution costs the barrel penalty instead of the contract.
    const Points sequence = (inputs.distributionCount + 1) % 3;
    if (sequence == 0 || made < 20) return {floorOrder, true};
  }

  // 6. Conceding can also push an opponent onto the trap.
  if (inputs.trapsEnabled && !onBarrel && distributionTrapsOpponent(inputs, floorOrder))
    return {floorOrder, true};

  // 7.
  return {std::max(target, floorOrder), false};
}

DiscardOutcome DiscardSearch::search(const DiscardContext& context, GameRandom& rng) const {
  DiscardInputs inputs = declarerInputs(context.rules, context.runningScores, context.seat);
  inputs.contract = context.contract;
  inputs.distributionCount = context.distributionCounts.at(context.seat);
  return run(inputs, context.hand, rng);
}

bool DiscardSearch::wantsToUnhide(const UnhideContext& context, GameRandom& rng) const {
  Cards tenCards = context.hand.cards();
  tenCards.insert(tenCards.end(), context.widow.begin(), context.widow.end());
  DiscardInputs inputs = declarerInputs(context.rules, context.runningScores, context.seat);
  inputs.contract = context.hiddenContract;
  inputs.distributionCount = 0;
  const DiscardOutcome outcome = run(inputs, tenCards, rng);

  HandMask kept = HandMask::fromCards(tenCards);
  for (Card given : {outcome.first, outcome.second})
    kept = without(kept, rankOrder(given.rank), suitIndex(given.suit));
  const int estimate = estimateHandValue(false, context.rules.fourAcesLeadBonus, kept, _level);
  return estimate < context.hiddenContract;
}

}  // namespace ledrin
