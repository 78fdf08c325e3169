/*
 * Answers a seat's questions synchronously and hands each result back as an already finished task.
 * Bids reuse one noisy ceiling per hand id, while distribution, discard and raise read one stored
 * search plan, so those answers agree. Bidding, discarding and leading share one generator, so the
 * order of calls shapes later draws.
 */
#include "classic_ai.h"

#include <iterator>

#include "hand_mask.h"

namespace ledrin {

namespace {
const PlayAi kPlayAi;
}

int endgameSearchHorizon(int level) {
  constexpr int kHorizons[] = {0, 2, kDeckSize};
  return level >= 0 && level < int(std::size(kHorizons)) ? kHorizons[level] : 0;
}

ClassicAi::ClassicAi(int level, GameRandom random, int style)
    : _level(level), _random(random), _style(style), _bidding(level), _discardSearch(level) {}

Bid ClassicAi::decideBid(const BidContext& context) {
  if (_biddingHand != context.hand.id()) {
    _biddingHand = context.hand.id();
    _biddingCeiling = _bidding.ceiling(HandMask::fromCards(context.hand), _random,
                                       context.rules.fourAcesLeadBonus);
  }
  return _bidding.bid(context, _biddingCeiling, _random);
}

const DiscardOutcome& ClassicAi::discardOutcome(const DiscardContext& context) {
  // Only the hand id is compared: a new contract or score with the same hand still gets the stored
  // plan.
  if (_discardHand != context.hand.id() || !_discardOutcome) {
    _discardHand = context.hand.id();
    _discardOutcome = _discardSearch.search(context, _random);
  }
  return *_discardOutcome;
}

Play ClassicAi::decidePlay(const PlayContext& context) {
  // At level 1 a three-card hand goes straight to the heuristics and a two-card hand tries the
  // search, which may give no answer and fall through to them.
  if (int(context.hand.size()) <= endgameSearchHorizon(_level))
    if (auto deliberate = tryDeliberate(context, _style, &_searchMemory)) return *deliberate;
  if (!context.trick.empty()) return kPlayAi.chooseFollow(context);
  return kPlayAi.chooseLead(context, _random);
}

Task<Bid> ClassicAi::bid(BidContext context) {
  return Task<Bid>::ready(decideBid(context));
}

Task<bool> ClassicAi::wantsHiddenGame(HiddenGameContext context) {
  return Task<bool>::ready(_bidding.wantsHiddenGame(context, _random));
}

Task<bool> ClassicAi::wantsToUnhide(UnhideContext context) {
  return Task<bool>::ready(_discardSearch.wantsToUnhide(context, _random));
}

Task<bool> ClassicAi::wantsToDistribute(DiscardContext context) {
  return Task<bool>::ready(discardOutcome(context).distribute);
}

Task<CardGifts> ClassicAi::discard(DiscardContext context) {
  const DiscardOutcome& outcome = discardOutcome(context);
  return Task<CardGifts>::ready(giftsInTurn(context, outcome.first, outcome.second));
}

Task<std::optional<Points>> ClassicAi::raiseContract(RaiseContext context) {
  std::optional<Points> raise;
  // Never searches, so `discardOutcome` must have run for this hand first. A plan of 120 over a
  // contract of 100 raises to 120; an equal or lower plan leaves the contract alone.
  if (_discardOutcome && context.contract < _discardOutcome->order) raise = _discardOutcome->order;
  return Task<std::optional<Points>>::ready(raise);
}

Task<Play> ClassicAi::play(PlayContext context) {
  return Task<Play>::ready(decidePlay(context));
}

}  // namespace ledrin
