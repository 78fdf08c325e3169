#include "bidding_ai.h"

#include <algorithm>

#include "estimator.h"

namespace ledrin {

namespace {

constexpr Points kOpeningBid = 100;
constexpr Points kJumpBid = 120;
constexpr Points kStep = 5;
constexpr int kFourAcesBonus = 200;

}  // namespace

BiddingLevelConstants biddingLevelConstants(int level) {
  switch (level) {
    case 0:
      return {30, 175};
    case 1:
      return {20, 165};
    case 2:
      return {10, 155};
    default:
      return {};
  }
}

int BiddingAi::ceiling(const HandMask& mask, GameRandom& rng, bool fourAcesLeadBonus) const {
  const int value = estimateHandValue(true, fourAcesLeadBonus, mask, _level, &rng);
  const int rest = value % 5;
  return rest <= 2 ? value - rest : value - rest + 5;
}

std::optional<Points> BiddingAi::decide(int ceiling, Points currentHigh, bool fourAcesLeadBonus,
                                        const HandMask& mask, bool hasMarriage,
                                        GameRandom& rng) const {
  if (currentHigh == 0) return kOpeningBid;
  const Points next = currentHigh + kStep;
  const Points maxMake = mask.marriagePotential() + kDeckPoints +
                         (fourAcesLeadBonus && mask.holdsAllAces() ? kFourAcesBonus : 0);

  // The jump is drawn for every hand with a marriage, whatever the high. At a high of 120 or more
  // it answers an amount the auction refuses, and the seat falls back to a pass: the computer
  // then leaves the auction now and then, which keeps its bidding hard to read.
  const int jumpDivisor = biddingLevelConstants(_level).jumpDivisor;
  if (hasMarriage && rng.next() % jumpDivisor == 7) return kJumpBid;

  if (ceiling >= next) return next;
  if (maxMake < next) return std::nullopt;
  // Short of the next bid but not hopeless: with a marriage, stretch to 120 on a coin flip.
  if (hasMarriage && currentHigh < kJumpBid && rng.next() % 2 == 1)
    return std::min(maxMake, kJumpBid);
  return std::nullopt;
}

Bid BiddingAi::bid(const BidContext& context, int cachedCeiling, GameRandom& rng) const {
  const HandMask mask = HandMask::fromCards(context.hand.cards());
  const std::optional<Points> wanted =
      decide(cachedCeiling, context.startingHigh, context.rules.fourAcesLeadBonus, mask,
             !mask.marriageSuits().empty(), rng);
  if (wanted) {
    const bool onBarrel =
        context.seat >= 0 && context.seat < kSeatCount && context.onBarrel[context.seat];
    const Bidding bidding(context.rules);
    const Points cap = bidding.ceiling(context.hand, context.startingHigh, onBarrel);
    const Bid answer = Bid::of(std::min(cap, *wanted));
    if (bidding.isLegal(answer, context.startingHigh, context.hand, onBarrel, context.mustOpen))
      return answer;
  }
  return passOrOpen(context);
}

bool BiddingAi::wantsHiddenGame(const HiddenGameContext& context, GameRandom& rng) const {
  if (context.onBarrel || context.contract >= context.hiddenContract) return false;
  const HandMask mask = HandMask::fromCards(context.hand.cards());
  return ceiling(mask, rng, context.rules.fourAcesLeadBonus) >=
         biddingLevelConstants(_level).hiddenGameThreshold;
}

}  // namespace ledrin
