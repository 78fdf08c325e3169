#pragma once

// The hand estimator: the points a hand can expect to take as declarer (card points won in
// tricks, marriages and the four-aces bonus), the yardstick of the classic player's bidding,
// discard and hidden-game decisions. It sees only the hand; every other card is "outside".
//
// Everything here is pure except the optional noise step, which draws from the caller's
// generator. The hot path works on suit masks and allocates nothing: the discard search calls it
// dozens of times per decision.

#include <cstdint>
#include <optional>

#include "../rng.h"
#include "hand_mask.h"

namespace ledrin {

// One card of a planned pair of give-away cards: suit index 0..3, rank index 0..5.
struct CardHint {
  int suit = 0;
  int rank = 0;
};

struct EstimateResult {
  int value = 0;
  int marriageSuit = -1;  // suit index of the marriage the estimate leans on, -1 for none
};

struct EstimateOptions {
  std::optional<CardHint> discard1, discard2;
  GameRandom* rng = nullptr;  // required when randomize is true
  bool trumpsFromFirstMoveEnabled = false;
};

// The subset of a held suit mask that the estimator counts as sure winners at a classic level
// (0..2), outside trump mode.
std::uint8_t winnerTableEntry(int level, std::uint8_t held);
// The sure winners of a held suit mask when the hand plays for trumps: the top run (ace, ten,
// king... held without a gap from the ace) when it is shorter than the suit's outside cards,
// otherwise the whole holding.
std::uint8_t trumpWinnerMask(std::uint8_t held);
// Whether the hand looks like one that wins by drawing trumps: some suit other than
// `excludedSuit` (-1 for none) without queen or king that the opponents still hold mostly, while
// the hand's top runs are not so strong (more than five) that it wins anyway.
bool detectTrumpMode(const HandMask& mask, int excludedSuit);
// The trump-mode test for a hand that plans to give away two cards: a pair that clears a suit of
// one rank pair (nine and ace, jack and ten, queen and king) takes that suit out of the test.
// False without a first hint.
bool computeTrumpModeFlag(const HandMask& mask, std::optional<CardHint> discard1,
                          std::optional<CardHint> discard2);
EstimateResult estimateHand(bool randomize, bool fourAcesLeadBonus, const HandMask& mask, int level,
                            const EstimateOptions& options = {});
// `estimateHand(...).value` without card hints and without trumps from the first move.
int estimateHandValue(bool randomize, bool fourAcesLeadBonus, const HandMask& mask, int level,
                      GameRandom* rng = nullptr);

}  // namespace ledrin
