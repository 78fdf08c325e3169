#include "estimator.h"

#include <algorithm>
#include <array>
#include <cassert>

namespace ledrin {

namespace {

constexpr int kLevelCount = 3;
constexpr int kFourAcesBonus = 200;

// One letter per rank keeps each row of the table below on one line, as players write holdings.
constexpr std::uint8_t kA = kAceBit, kT = kTenBit, kK = kKingBit, kQ = kQueenBit, kJ = kJackBit,
                       kN = kNineBit;

struct WinnerRow {
  std::uint8_t held;
  std::array<std::uint8_t, kLevelCount> winners;  // by classic level
};

// The holdings that win tricks without trumps. A lower level sees fewer winners in the middling
// holdings (a guarded ten, a long queen sequence); from A 10 K up every level agrees. Holdings with
// A, 10 and K are filled in by buildWinnerTable, every holding not listed wins nothing.
constexpr WinnerRow kWinnerRows[] = {
    {kK | kQ | kJ | kN, {0, kK, kK | kQ}},
    {kT | kN, {0, 0, kT}},
    {kT | kJ, {0, 0, kT}},
    {kT | kJ | kN, {0, 0, kT}},
    {kT | kQ, {0, 0, kT}},
    {kT | kQ | kN, {0, 0, kT}},
    {kT | kQ | kJ, {0, 0, kT}},
    {kT | kQ | kJ | kN, {0, kT, kT}},
    {kT | kK, {kT, kT, kT}},
    {kT | kK | kN, {kT, kT, kT}},
    {kT | kK | kJ, {kT, kT, kT}},
    {kT | kK | kJ | kN, {kT, kT | kJ, kT | kJ}},
    {kT | kK | kQ, {kT | kK, kT | kK, kT | kK}},
    {kT | kK | kQ | kN, {kT | kK | kN, kT | kK | kN, kT | kK | kN}},
    {kT | kK | kQ | kJ, {kT | kK | kJ, kT | kK | kJ, kT | kK | kJ}},
    {kT | kK | kQ | kJ | kN, {kT | kK | kJ | kN, kT | kK | kJ | kN, kT | kK | kJ | kN}},
    {kA, {kA, kA, kA}},
    {kA | kN, {kA, kA, kA}},
    {kA | kJ, {kA, kA, kA}},
    {kA | kJ | kN, {kA, kA, kA}},
    {kA | kQ, {kA, kA, kA}},
    {kA | kQ | kN, {kA, kA, kA}},
    {kA | kQ | kJ, {kA, kA, kA}},
    {kA | kQ | kJ | kN, {kA, kA | kQ | kJ, kA | kQ | kJ}},
    {kA | kK, {kA, kA, kA}},
    {kA | kK | kN, {kA, kA, kA}},
    {kA | kK | kJ, {kA, kA, kA}},
    {kA | kK | kJ | kN, {kA, kA, kA}},
    {kA | kK | kQ, {kA | kK, kA | kK, kA | kK}},
    {kA | kK | kQ | kN, {kA | kK | kN, kA | kK | kN, kA | kK | kN}},
    {kA | kK | kQ | kJ, {kA | kK | kJ, kA | kK | kJ, kA | kK | kJ}},
    {kA | kK | kQ | kJ | kN,
     {kA | kK | kQ | kJ | kN, kA | kK | kQ | kJ | kN, kA | kK | kQ | kJ | kN}},
    {kA | kT, {kA | kT, kA | kT, kA | kT}},
    {kA | kT | kN, {kA | kT, kA | kT, kA | kT | kN}},
    {kA | kT | kJ, {kA | kT, kA | kT, kA | kT | kJ}},
    {kA | kT | kJ | kN, {kA | kT | kJ | kN, kA | kT | kJ | kN, kA | kT | kJ | kN}},
    {kA | kT | kQ, {kA | kT, kA | kT, kA | kT | kQ}},
    {kA | kT | kQ | kN, {kA | kT | kQ | kN, kA | kT | kQ | kN, kA | kT | kQ | kN}},
    {kA | kT | kQ | kJ, {kA | kT | kQ | kJ, kA | kT | kQ | kJ, kA | kT | kQ | kJ}},
    {kA | kT | kQ | kJ | kN,
     {kA | kT | kQ | kJ | kN, kA | kT | kQ | kJ | kN, kA | kT | kQ | kJ | kN}},
};

// kWinnerTable[level][held]: level is the classic level 0..2, held a suit mask (bit r = rank
// index r: nine 1, jack 2, queen 4, king 8, ten 16, ace 32), the entry the subset of held that
// counts as sure winners. Example: 10 K J 9 is 16 + 8 + 2 + 1 = 27; kWinnerTable[0][27] is 16
// (the ten alone) and kWinnerTable[1][27] = kWinnerTable[2][27] = 18 (ten and jack). Indexing by
// the raw mask keeps the lookup to one load on the estimator's hot path.
using WinnerTable = std::array<std::array<std::uint8_t, 64>, kLevelCount>;

constexpr WinnerTable buildWinnerTable() {
  WinnerTable table{};
  for (const WinnerRow& row : kWinnerRows)
    for (int level = 0; level < kLevelCount; ++level) table[level][row.held] = row.winners[level];
  constexpr unsigned aceTenKing = kA | kT | kK;
  for (unsigned held = 0; held < 64; ++held)
    if ((held & aceTenKing) == aceTenKing)
      for (auto& column : table) column[held] = std::uint8_t(held);
  return table;
}

constexpr WinnerTable kWinnerTable = buildWinnerTable();

constexpr bool winnersAreHeldCards() {
  for (const auto& column : kWinnerTable)
    for (unsigned held = 0; held < 64; ++held)
      if ((column[held] & ~held) != 0) return false;
  return true;
}
static_assert(winnersAreHeldCards(), "a winner the hand does not hold");
static_assert(kWinnerTable[0][27] == 16 && kWinnerTable[2][27] == 18);

int fourAcesBonus(bool fourAcesLeadBonus, const HandMask& mask) {
  return fourAcesLeadBonus && mask.holdsAllAces() ? kFourAcesBonus : 0;
}

// Each winner is assumed to bring home two outside cards, and the cheapest ones: the opponents
// throw their nines and jacks onto the hand's winners before anything of value.
int capturedPoints(const HandMask& mask, int wanted) {
  int taken = 0;
  int points = 0;
  for (int rank = 0; rank < kRankCount && taken < wanted; ++rank)
    for (int suit = 0; suit < kSuitCount && taken < wanted; ++suit)
      if (!mask.holds(rank, suit)) {
        ++taken;
        points += rankPoints(rankAt(rank));
      }
  return points;
}

struct MarriageCount {
  int points = 0;
  int pendingSuit = -1;
  int secureSuit = -1;
};

// A marriage whose whole suit wins is as good as declared. The first one that is not secure (the
// highest, walking down from hearts) waits on the hand's chance to lead; later ones count only
// when the suit's small cards are winners too.
MarriageCount countMarriages(const HandMask& mask,
                             const std::array<std::uint8_t, kSuitCount>& winners) {
  MarriageCount count;
  for (int suit = kSuitCount - 1; suit >= 0; --suit) {
    if ((mask[suit] & kMarriageBits) != kMarriageBits) continue;
    const int value = marriageValue(suitAt(suit));
    if (winners[suit] == mask[suit]) {
      count.points += value;
      count.secureSuit = suit;
    } else if (count.pendingSuit == -1) {
      count.pendingSuit = suit;
    } else if ((winners[suit] & (kNineBit | kJackBit)) != 0) {
      count.points += value;
    }
  }
  return count;
}

int addNoise(int value, int marriageSuit, int cap, GameRandom& rng) {
  // The second draw happens only without a marriage or when the first draw is 7, 8 or 9.
  if (marriageSuit != -1 && rng.next() % 10 < 7)
    value += 11;
  else
    value += rng.next() % 20;
  return std::min(value, cap);
}

}  // namespace

std::uint8_t winnerTableEntry(int level, std::uint8_t held) {
  assert(level >= 0 && level < kLevelCount);
  return kWinnerTable[level][held & kFullSuit];
}

std::uint8_t trumpWinnerMask(std::uint8_t held) {
  held &= kFullSuit;
  const std::uint8_t run = topRun(held);
  return popcount6(run) < popcount6(held ^ kFullSuit) ? run : held;
}

bool detectTrumpMode(const HandMask& mask, int excludedSuit) {
  bool found = false;
  int topSum = 0;
  for (int suit = 0; suit < kSuitCount; ++suit) {
    const int run = popcount6(topRun(mask[suit]));
    topSum += run;
    if (suit != excludedSuit && (mask[suit] & kMarriageBits) == 0 &&
        kRankCount - run - popcount6(mask[suit]) > 1)
      found = true;
  }
  // With more than five top cards the hand wins its tricks without drawing trumps.
  return found && topSum <= 5;
}

bool computeTrumpModeFlag(const HandMask& mask, std::optional<CardHint> discard1,
                          std::optional<CardHint> discard2) {
  if (!discard1) return false;
  const bool clearsRankPair = discard2 && discard1->suit == discard2->suit &&
                              discard1->rank + discard2->rank == kRankCount - 1;
  return detectTrumpMode(mask, clearsRankPair ? discard1->suit : -1);
}

EstimateResult estimateHand(bool randomize, bool fourAcesLeadBonus, const HandMask& mask, int level,
                            const EstimateOptions& options) {
  assert(level >= 0 && level < kLevelCount);
  assert(!randomize || options.rng != nullptr);

  // 1. Winners per suit, and 3. their own points.
  const bool trumpMode = computeTrumpModeFlag(mask, options.discard1, options.discard2);
  std::array<std::uint8_t, kSuitCount> winners{};
  int winnerCount = 0;
  int value = 0;
  for (int suit = 0; suit < kSuitCount; ++suit) {
    winners[suit] = trumpMode ? trumpWinnerMask(mask[suit]) : winnerTableEntry(level, mask[suit]);
    winnerCount += popcount6(winners[suit]);
    value += suitPoints(winners[suit]);
  }
  // 2. What the winners capture.
  value += capturedPoints(mask, 2 * winnerCount);

  // 4. Bare aces are not trusted to bring the bonus home: it counts with a ten beside them, or
  // when trumps count from the first move.
  const unsigned held = mask[0] | mask[1] | mask[2] | mask[3];
  if ((held & kTenBit) != 0 || options.trumpsFromFirstMoveEnabled)
    value += fourAcesBonus(fourAcesLeadBonus, mask);

  // 5.-7. Marriages.
  const MarriageCount marriages = countMarriages(mask, winners);
  value += marriages.points;
  const int marriageSuit =
      marriages.pendingSuit != -1 ? marriages.pendingSuit : marriages.secureSuit;
  if (marriages.pendingSuit != -1 && (options.trumpsFromFirstMoveEnabled || (held & kAceBit) != 0))
    value += marriageValue(suitAt(marriages.pendingSuit));

  // 8. Noise, so that the computer's bids cannot be read exactly; capped at what the hand could
  // make at best.
  if (randomize) {
    const int cap = mask.marriagePotential() + kDeckPoints + fourAcesBonus(fourAcesLeadBonus, mask);
    value = addNoise(value, marriageSuit, cap, *options.rng);
  }
  return {value, marriageSuit};
}

int estimateHandValue(bool randomize, bool fourAcesLeadBonus, const HandMask& mask, int level,
                      GameRandom* rng) {
  EstimateOptions options;
  options.rng = rng;
  return estimateHand(randomize, fourAcesLeadBonus, mask, level, options).value;
}

}  // namespace ledrin
