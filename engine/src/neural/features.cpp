/*
 * Turns a hand, a play decision or a fully known position into a flat array of floats for a
 * network. The public encoders zero the caller's buffer, wrap it in a FeatureWriter and hand it to
 * writeHand, writePlay or writeWorld, which share helpers for contract, trump, match and rule
 * values. All of them communicate only through the writer's cursor, so the order of the calls is
 * the layout. Each write advances the cursor by a fixed amount whatever the value, which is why
 * size() can run the same function over a default input and take the final cursor as the width.
 */
#include "features.h"

#include <algorithm>
#include <array>

#include "../ai/hand_mask.h"
#include "../controller.h"
#include "world.h"

namespace ledrin {

namespace {

int nextSeat(int seat) {
  return (seat + 1) % kSeatCount;
}
// Adding 2 steps back one seat modulo 3 and avoids the negative remainder that seat - 1 would give
// at seat 0.
int previousSeat(int seat) {
  return (seat + 2) % kSeatCount;
}
// Adding kSeatCount before subtracting keeps the dividend positive. Seen from seat 2, seat 0 is (0
// + 3 - 2) % 3 = 1, the next seat.
int relativeSeat(int other, int seat) {
  return (other + kSeatCount - seat) % kSeatCount;
}
// The viewer first, then next and previous.
std::array<int, kSeatCount> seatsFrom(int seat) {
  return {seat, nextSeat(seat), previousSeat(seat)};
}

SuitMasks unionOf(const SuitMasks& a, const SuitMasks& b) {
  return {std::uint8_t(a[0] | b[0]), std::uint8_t(a[1] | b[1]), std::uint8_t(a[2] | b[2]),
          std::uint8_t(a[3] | b[3])};
}
// XOR acts as a complement only while the masks stay within kFullSuit; a stray higher bit would
// survive into the result.
SuitMasks complementOf(const SuitMasks& a) {
  return {std::uint8_t(a[0] ^ kFullSuit), std::uint8_t(a[1] ^ kFullSuit),
          std::uint8_t(a[2] ^ kFullSuit), std::uint8_t(a[3] ^ kFullSuit)};
}
int cardCount(const SuitMasks& hand) {
  return HandMask{hand}.count();
}
SuitMasks masksOf(const Cards& cards) {
  return HandMask::fromCards(cards).suits;
}

// Measures an encoder's width by running it once over a dummy input.
template <class Write>
int measuredSize(int scratchSize, Write write) {
  // The writer does no bounds checks, so scratchSize must be at least the width being measured.
  std::vector<float> scratch(std::size_t(scratchSize), 0.0f);
  FeatureWriter out(scratch.data());
  write(out);
  return out.cursor();
}

// The contract's state shared by play and world vectors: what the declarer still needs and what
// is still to be taken. `need` = contract − declarer's trick and marriage points, in 0..400.
void writeContractState(FeatureWriter& out, const PerSeat<int>& trickPoints,
                        const PerSeat<int>& marriagePoints, int declarer, int contract, int seat) {
  for (int s : seatsFrom(seat)) {
    out.scalar(trickPoints[s] / 120.0);
    out.scalar(marriagePoints[s] / 240.0);
  }
  // The lower clamp makes an overfulfilled contract read as 0. With contract 120, 50 trick points
  // and 40 marriage points the need is 30, written as 0.25; from 120 upwards the scalar stays at
  // 1.
  const int need = std::clamp(contract - trickPoints[declarer] - marriagePoints[declarer], 0, 400);
  const int taken = trickPoints[0] + trickPoints[1] + trickPoints[2];
  out.scalar(need / 120.0);
  out.scalar((kDeckPoints - taken) / 120.0);
  out.bit(need == 0);
  // Set when the trick points still open cannot cover the need by themselves. With 100 points
  // taken and a need of 30, only 20 are left and the bit is 1.
  out.bit(kDeckPoints - taken < need);
  out.scalar(contract / 300.0);
}

void writeTrumpState(FeatureWriter& out, int trump, int trumpDeclarer, int seat) {
  out.oneHot(trump, kSuitCount);
  out.bit(trump < 0);
  // The absent case must be caught before the conversion: relativeSeat(-1, 0) is 2 and would name
  // the previous seat as trump declarer.
  out.oneHot(trumpDeclarer < 0 ? -1 : relativeSeat(trumpDeclarer, seat), kSeatCount);
}

// Scores keep their sign, so a seat at -500 reads as -0.5; beyond 1000 either way the scalar
// saturates.
void writeMatchState(FeatureWriter& out, const PerSeat<Points>& runningScores,
                     const PerSeat<bool>& onBarrel, int seat) {
  for (int s : seatsFrom(seat)) {
    out.scalar(double(runningScores[s]) / 1000.0);
    out.bit(onBarrel[s]);
  }
}

// Converts Points to the plain ints that World already holds, so that writeContractState serves
// both encoders.
PerSeat<int> narrowed(const PerSeat<Points>& values) {
  return {int(values[0]), int(values[1]), int(values[2])};
}

// Writes the card plane, per-suit and whole-hand summaries, the bidding situation, the match state
// and finally the house rules. The summaries are derived from query.hand, except the best marriage
// suit, which is taken from the query as given.
void writeHand(FeatureWriter& out, const HandQuery& query, const GameRules& rules) {
  const HandMask hand{query.hand};
  out.plane(query.hand);
  for (int suit = 0; suit < kSuitCount; ++suit) {
    const unsigned mask = hand[suit];
    out.scalar(popcount6(mask) / 6.0);
    out.bit(mask & kAceBit);
    out.bit(mask & kTenBit);
    // Both bits must be present, hence the comparison; a plain AND would already be non-zero with
    // one of the two cards.
    out.bit((mask & kMarriageBits) == kMarriageBits);
    out.bit(mask == 0);
  }
  out.scalar(hand.marriagePotential() / 280.0);
  out.scalar(hand.bestMarriageValue() / 100.0);
  int points = 0, aces = 0, tens = 0;
  for (int suit = 0; suit < kSuitCount; ++suit) {
    points += suitPoints(hand[suit]);
    aces += (hand[suit] & kAceBit) != 0;
    tens += (hand[suit] & kTenBit) != 0;
  }
  out.scalar(points / 120.0);
  out.scalar(aces / 4.0);
  out.scalar(tens / 4.0);
  out.bit(aces == 4);
  out.oneHot(query.bestMarriageSuit ? suitIndex(*query.bestMarriageSuit) : -1, kSuitCount);
  // Without a suit the one-hot above is all zeros, and this bit states the absence explicitly.
  out.bit(!query.bestMarriageSuit);
  out.oneHot(std::clamp(hand.count(), 0, 10), 11);
  out.scalar(double(query.bid) / 300.0);
  out.scalar(double(query.currentHigh) / 300.0);
  out.bit(query.currentHigh == 0);
  out.bit(query.declarerSeat == query.seat);
  writeMatchState(out, query.runningScores, query.onBarrel, query.seat);
  out.bit(query.goldenDeal);
  out.bit(query.hiddenGame);
  writeRuleFeatures(out, rules);
}

// Encodes what one seat knows: its own cards exactly, the other hands only as far as the belief
// has them, then the trick, the trump, the legal moves, the contract and the match.
void writePlay(FeatureWriter& out, const PlayContext& context) {
  const int seat = context.seat;
  const Belief& belief = context.belief;
  const SuitMasks hand = masksOf(context.hand);
  const SuitMasks& nextKnown = belief.hand[nextSeat(seat)];
  const SuitMasks& previousKnown = belief.hand[previousSeat(seat)];
  out.plane(hand);
  out.plane(nextKnown);
  out.plane(previousKnown);
  out.plane(belief.pool);
  // The fifth plane holds the cards found in none of the four sets above, so a card missing from
  // all of them still shows up somewhere.
  out.plane(complementOf(unionOf(unionOf(hand, belief.pool), unionOf(nextKnown, previousKnown))));

  // A seat that has not played stays at -1, which cardSlot leaves blank. The viewer's own entry is
  // filled if present but not written.
  PerSeat<int> slots{-1, -1, -1};
  for (const PlayedCard& play : context.trick.plays()) slots[play.seat] = play.card.index();
  out.cardSlot(slots[nextSeat(seat)]);
  out.cardSlot(slots[previousSeat(seat)]);
  const auto led = context.trick.ledSuit();
  out.oneHot(led ? suitIndex(*led) : -1, kSuitCount);
  out.oneHot(std::clamp(context.trick.size(), 0, 2), 3);
  out.bit(context.trick.leader == seat);
  writeTrumpState(out, context.trick.trump ? suitIndex(*context.trick.trump) : -1,
                  context.trumpDeclarerSeat.value_or(-1), seat);
  out.plane(masksOf(context.legalCards));
  for (Suit suit : kSuits) out.bit(context.declarableMarriages.contains(suit));
  out.oneHot(relativeSeat(context.declarerSeat, seat), kSeatCount);
  out.bit(context.declarerSeat == seat);
  writeContractState(out, narrowed(context.trickPoints), narrowed(context.marriagePoints),
                     context.declarerSeat, int(context.contract), seat);
  // Hand size and tricks played come from the same number: 5 cards set slot 5 of the first group
  // and slot 3 of the second. An empty hand gives 8 tricks, clamped to the last slot, 7.
  const int handSize = int(context.hand.size());
  out.oneHot(std::clamp(handSize, 0, 8), 9);
  out.oneHot(std::clamp(8 - handSize, 0, 7), 8);
  writeMatchState(out, context.runningScores, context.onBarrel, seat);
  out.bit(context.goldenDeal);
  out.bit(context.hiddenGame);
  writeRuleFeatures(out, context.rules);
}

// Follows the order of writePlay for cards, trick, trump and contract, but reads exact hands and
// writes neither match state nor the full rule block, only the few rules at the end.
void writeWorld(FeatureWriter& out, const World& world, int seat) {
  const int next = nextSeat(seat), previous = previousSeat(seat);
  out.plane(world.hands[seat]);
  out.plane(world.hands[next]);
  out.plane(world.hands[previous]);
  // Starts as the cards in no hand. Those lying in the current trick are in no hand either, so the
  // loop takes them out again: card 21 clears bit 21 % 6 = 3 of suit 21 / 6 = 3.
  SuitMasks gone =
      complementOf(unionOf(world.hands[seat], unionOf(world.hands[next], world.hands[previous])));
  for (int card : world.trick)
    if (card >= 0) gone[card / kRankCount] &= std::uint8_t(~(1u << (card % kRankCount)));
  out.plane(gone);
  out.cardSlot(world.trick[next]);
  out.cardSlot(world.trick[previous]);
  out.oneHot(world.ledSuit(), kSuitCount);
  const int inTrick = (world.trick[0] >= 0) + (world.trick[1] >= 0) + (world.trick[2] >= 0);
  out.oneHot(std::clamp(inTrick, 0, 2), 3);
  out.bit(world.leader == seat);
  writeTrumpState(out, world.trump, world.trumpDeclarer, seat);
  out.oneHot(relativeSeat(world.declarer, seat), kSeatCount);
  out.bit(world.declarer == seat);
  writeContractState(out, world.trickPoints, world.marriagePoints, world.declarer, world.contract,
                     seat);
  out.oneHot(std::clamp(cardCount(world.hands[seat]), 0, 8), 9);
  out.oneHot(std::clamp(world.tricksPlayed, 0, 7), 8);
  // True when the rule is on or the first trick is over. The rule follows as a bit of its own, so
  // the two causes can be told apart.
  out.bit(world.rules.trumpsFromFirstMoveEnabled || world.tricksPlayed >= 1);
  out.bit(world.rules.trumpsFromFirstMoveEnabled);
  out.bit(world.rules.forbidLeadingBorrowedTrump);
  out.bit(world.rules.mustTrumpWhenVoid);
  out.bit(world.rules.fourAcesLeadBonus);
}

}  // namespace

// Only ones are stored, so a false bit relies on the buffer having been zeroed beforehand.
void FeatureWriter::bit(bool value) {
  if (value) _buffer[_cursor] = 1.0f;
  ++_cursor;
}

void FeatureWriter::scalar(double value) {
  _buffer[_cursor++] = float(std::clamp(value, -1.0, 1.0));
}

// The cursor moves by n even when nothing is set; otherwise an absent value would shift everything
// written after it.
void FeatureWriter::oneHot(int value, int n) {
  if (value >= 0 && value < n) _buffer[_cursor + value] = 1.0f;
  _cursor += n;
}

// Each step takes the lowest set bit and clears it with rest & (rest - 1): mask 001001 marks rank
// 0, then rank 3. Masking with kFullSuit keeps stray bits out of the next suit's slots.
void FeatureWriter::plane(const SuitMasks& suits) {
  for (int suit = 0; suit < kSuitCount; ++suit)
    for (unsigned rest = suits[suit] & kFullSuit; rest != 0; rest &= rest - 1)
      _buffer[_cursor + suit * kRankCount + __builtin_ctz(rest)] = 1.0f;
  _cursor += kDeckSize;
}

void FeatureWriter::cardSlot(int cardIndex) {
  oneHot(cardIndex, kDeckSize);
}

// The sequence of calls and the order inside each flag list are part of the trained layout.
// Swapping two flags leaves the width unchanged, so the shape check cannot notice it; only
// kFeatureSchema can tell such layouts apart.
void writeRuleFeatures(FeatureWriter& out, const GameRules& rules) {
  using Flag = bool GameRules::*;
  const auto bits = [&](std::initializer_list<Flag> flags) {
    for (Flag flag : flags) out.bit(rules.*flag);
  };
  // Divides in double, so integer settings keep their fraction: a winning score of 1000 over 2000
  // gives 0.5. The result is still clamped by scalar.
  const auto ratio = [&](std::int64_t value, double scale) { out.scalar(double(value) / scale); };

  ratio(rules.winningScore, 2000);
  out.bit(rules.mustExceedWinningScore);
  ratio(rules.barrelThreshold, 1000);
  // No limit on attempts reads as more than the largest limit.
  ratio(rules.barrelAttempts == 0 ? 6 : rules.barrelAttempts, 5);
  ratio(rules.barrelPenalty, 200);
  ratio(rules.minOrderOnBarrel, 200);
  bits({&GameRules::resetToZeroAfterThreeCasks, &GameRules::knockOthersOffBarrelOnMount,
        &GameRules::singleSeatOnBarrel, &GameRules::oneAttemptOnBarrel,
        &GameRules::roundDeclarerOwnGame, &GameRules::trapsEnabled});
  ratio(rules.trapHigh, 1000);
  ratio(rules.trapLow, 1000);
  out.bit(rules.trapLowEnabled);
  ratio(rules.zeroWinsPenalty, 200);
  ratio(rules.zeroWinsInARowLimit, 5);
  bits({&GameRules::boltsTotalPenalty, &GameRules::boltsInARowPenalty,
        &GameRules::declarerAvoidsBolt, &GameRules::flatDistribution60,
        &GameRules::subtract120OnThirdDistribution, &GameRules::onlyThreeDistributionsPerGame});
  ratio(rules.distributionsPerGame, 5);
  bits({&GameRules::distributionCostsNothing, &GameRules::allowDistributeOnBarrel,
        &GameRules::allowDistributeInGolden, &GameRules::allowDistributeInHiddenGame,
        &GameRules::forbidLeadingBorrowedTrump, &GameRules::trumpsFromFirstMoveEnabled,
        &GameRules::mustTrumpWhenVoid, &GameRules::fourAcesLeadBonus, &GameRules::fourNinesBonus,
        &GameRules::forbidJumpBids, &GameRules::allowBiddingWithoutMarriage,
        &GameRules::goldenRingEnabled});
  ratio(rules.goldenRingPeriod, 10);
  bits({&GameRules::goldenRingResetScoresOnArm, &GameRules::allowRaiseInGolden,
        &GameRules::doubleMarriageInGolden, &GameRules::doubleBoltsInGolden,
        &GameRules::allowHiddenGame, &GameRules::forbidHiddenGameOnBarrel, &GameRules::allowUnhide,
        &GameRules::unhiderTakesWidowUncontested, &GameRules::capHiddenGameAt240,
        &GameRules::doubleBoltsInHiddenGame, &GameRules::reshuffleOnFourNines,
        &GameRules::reshuffleOnTwoNinesInWidow, &GameRules::reshuffleOnFourNinesAfterWidow,
        &GameRules::reshuffleOnlyAtMinimumBid});
  ratio(rules.minHandPointsBeforeReshuffle, 120);
}

// The strict comparison keeps the earlier suit on equal values, and a hand without a marriage
// yields nullopt.
std::optional<Suit> bestMarriageSuit(const SuitMasks& hand) {
  std::optional<Suit> best;
  for (Suit suit : HandMask{hand}.marriageSuits())
    if (!best || marriageValue(suit) > marriageValue(*best)) best = suit;
  return best;
}

// The static local is initialized once, on the first call, and C++ makes that initialization
// thread-safe.
int HandFeatures::size() {
  static const int measured =
      measuredSize(256, [](FeatureWriter& out) { writeHand(out, HandQuery{}, GameRules{}); });
  return measured;
}

// The buffer must have room for size() floats. Clearing comes first because the writer leaves
// zeros unwritten, and a reused buffer would keep old ones.
void HandFeatures::encode(float* buffer, const HandQuery& query, const GameRules& rules) {
  std::fill_n(buffer, size(), 0.0f);
  FeatureWriter out(buffer);
  writeHand(out, query, rules);
}

int PlayFeatures::size() {
  static const int measured = measuredSize(1024, [](FeatureWriter& out) {
    const PlayContext dummy;
    writePlay(out, dummy);
  });
  return measured;
}

// Takes the viewer from context.seat, so unlike the world encoder it needs no seat argument.
void encodePlayContext(float* buffer, const PlayContext& context) {
  std::fill_n(buffer, PlayFeatures::size(), 0.0f);
  FeatureWriter out(buffer);
  writePlay(out, context);
}

int WorldFeatures::size() {
  static const int measured =
      measuredSize(512, [](FeatureWriter& out) { writeWorld(out, World{}, 0); });
  return measured;
}

// The same world can be encoded for each seat in turn; only the relative order and the viewer's
// bits change.
void WorldFeatures::encode(float* buffer, const World& world, int seat) {
  std::fill_n(buffer, size(), 0.0f);
  FeatureWriter out(buffer);
  writeWorld(out, world, seat);
}

}  // namespace ledrin
