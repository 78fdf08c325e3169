/*
 * Answers the questions a seat is asked during a deal. For the auction, the hidden game, the
 * give-away and the raise, a hand query is filled in and valued by the hand network, often over a
 * range of bids, and the probabilities are held against thresholds or turned into expected scores.
 * Cards come from the neural search, checked for legality before they are played. The bidding
 * ceiling and the discard plan are kept between calls under the id of the hand, so later questions
 * about the same hand reuse them.
 */
#include "neural_ai.h"

#include <algorithm>
#include <limits>

#include "../ai/hand_mask.h"
#include "features.h"

namespace ledrin {

namespace {

constexpr int kClassicLevel = 2;

SearchLimits defaultLimits(int) {
  return SearchLimits{};
}

// The auction's step; a zero step (an unusable rule value) would never move.
Points bidStep(const GameRules& rules) {
  return std::max<Points>(rules.bidIncrement, 1);
}

SuitMasks withoutCard(SuitMasks hand, Card card) {
  hand[suitIndex(card.suit)] &= std::uint8_t(~(1u << rankOrder(card.rank)));
  return hand;
}

}  // namespace

SearchLimits seatSearchLimits(int cardsInHand) {
  using std::chrono::milliseconds;
  const milliseconds budget = cardsInHand >= 7   ? milliseconds(150)
                              : cardsInHand >= 5 ? milliseconds(350)
                                                 : milliseconds(600);
  return SearchLimits{budget, 48};
}

std::optional<Play> playForAction(int action, const PlayContext& context) {
  if (action < 0 || action >= kActionCount) return std::nullopt;
  const bool declares = action >= kDeclareOffset;
  // Actions from kDeclareOffset up stand for the same cards, played with a marriage declared. The
  // remainder is the card index in both halves: kDeclareOffset + 5 is card 5, declared.
  const Card card = Card::fromIndex(action % kDeclareOffset);
  if (!contains(context.legalCards, card)) return std::nullopt;
  if (!declares) return Play{card, std::nullopt};
  const bool marriageCard = card.rank == Rank::king || card.rank == Rank::queen;
  if (!context.trick.empty() || !marriageCard || !context.declarableMarriages.contains(card.suit))
    return std::nullopt;
  return Play{card, card.suit};
}

Points maximumBid(const SuitMasks& hand, const GameRules& rules) {
  if (rules.allowBiddingWithoutMarriage) return 400;
  const HandMask mask{hand};
  if (!mask.marriageSuits().empty()) return mask.marriagePotential() + kDeckPoints;
  return rules.maxBidWithoutMarriage;
}

// An empty `limitsFor` is replaced here, so searchPlay can call it unchecked.
NeuralAi::NeuralAi(std::shared_ptr<NeuralModel> model, GameRandom random, LimitsForHand limitsFor)
    : _model(std::move(model)),
      _limitsFor(limitsFor ? std::move(limitsFor) : LimitsForHand(defaultLimits)),
      _classic(kClassicLevel, random, 0),
      _handFeatures(std::size_t(HandFeatures::size())) {}

// `query` is a copy whose marriage suit and declarer are derived afresh from its hand and seat, so
// callers that vary the hand or the bid need not keep them up to date. The feature buffer is
// shared by all calls and overwritten by each.
NeuralAi::HandValue NeuralAi::valueHand(HandQuery query, const GameRules& rules) {
  query.bestMarriageSuit = bestMarriageSuit(query.hand);
  query.declarerSeat = query.seat;
  HandFeatures::encode(_handFeatures.data(), query, rules);
  const HandHead::Outputs& outputs = _model->hand.evaluate(_handFeatures.data());
  return HandValue{HandHead::makesOrder(outputs), outputs[0] * 300.0};
}

// 1. The next bid: one step above the high, or the opening bid; on the barrel at least the
//    barrel minimum.
// 2. The ceiling, once per dealt hand: the highest bid, climbing from the opening bid, that the
//    hand network still expects to make with probability 0.6.
// 3. Bid the next amount when the ceiling reaches it and the rules allow it; else pass (or open
//    when the seat must).
Bid NeuralAi::decideBid(const BidContext& context) {
  const GameRules& rules = context.rules;
  const bool onBarrel = context.onBarrel[context.seat];
  Points next =
      context.startingHigh == 0 ? rules.minBid : context.startingHigh + rules.bidIncrement;
  if (onBarrel) next = std::max(next, rules.minOrderOnBarrel);

  // The ceiling is worked out with the high bid of the first question about this hand and then
  // stays fixed while the high climbs.
  if (_biddingHand != context.hand.id()) {
    _biddingHand = context.hand.id();
    HandQuery query;
    query.hand = HandMask::fromCards(context.hand).suits;
    query.currentHigh = context.startingHigh;
    query.seat = context.seat;
    query.goldenDeal = context.goldenDeal;
    query.onBarrel = context.onBarrel;
    query.runningScores = context.runningScores;
    _biddingCeiling = 0;
    const Points top = maximumBid(query.hand, rules);
    for (Points bid = rules.minBid; bid <= top; bid += bidStep(rules)) {
      query.bid = bid;
      // The climb ends at the first bid below the threshold, even if a higher one would reach it
      // again. With probabilities 0.8, 0.65 and 0.58 for 100, 110 and 120 the ceiling is 110. If
      // the opening bid already fails, it stays 0, below any positive bid.
      if (valueHand(query, rules).probability < kBidThreshold) break;
      _biddingCeiling = bid;
    }
  }
  const Bid bid = Bid::of(next);
  if (_biddingCeiling >= next &&
      Bidding(rules).isLegal(bid, context.startingHigh, context.hand, onBarrel, context.mustOpen))
    return bid;
  return passOrOpen(context);
}

// Compares the expected scores: the hidden game counts double.
bool NeuralAi::decideHiddenGame(const HiddenGameContext& context) {
  if (context.onBarrel || context.contract >= context.hiddenContract) return false;
  HandQuery query;
  query.hand = HandMask::fromCards(context.hand).suits;
  query.bid = context.hiddenContract;
  query.currentHigh = context.contract;
  query.seat = context.seat;
  query.hiddenGame = true;
  query.runningScores = context.runningScores;
  const double hidden = valueHand(query, context.rules).probability;
  query.bid = context.contract;
  query.hiddenGame = false;
  const double normal = valueHand(query, context.rules).probability;
  // A contract c made with probability p is worth c·p − c·(1 − p) = c·(2p − 1). A normal 100 at
  // 0.8 is worth 60; a hidden 120 is worth 48 at 0.6 but 72 at 0.65, so only the latter is taken.
  // A tie keeps the normal game.
  return 2.0 * double(context.hiddenContract) * (2 * hidden - 1) >
         double(context.contract) * (2 * normal - 1);
}

NeuralAi::DiscardPlan NeuralAi::planDiscard(const Cards& ten, Points contract,
                                            const HandQuery& base, const GameRules& rules) {
  const SuitMasks all = HandMask::fromCards(ten).suits;
  HandQuery query = base;
  query.bid = query.currentHigh = contract;
  std::optional<DiscardPlan> best;
  double bestPoints = 0;
  for (std::size_t i = 0; i < ten.size(); ++i) {
    for (std::size_t j = i + 1; j < ten.size(); ++j) {
      // Ten cards give 45 pairs, each valued with one network call on the eight cards left.
      // Expected points only break exact ties in probability.
      query.hand = withoutCard(withoutCard(all, ten[i]), ten[j]);
      const HandValue value = valueHand(query, rules);
      const bool better =
          !best || value.probability > best->probability ||
          (value.probability == best->probability && value.expectedPoints > bestPoints);
      if (!better) continue;
      const bool iFirst = ten[i].points() >= ten[j].points();
      best = DiscardPlan{iFirst ? ten[i] : ten[j], iFirst ? ten[j] : ten[i], query.hand,
                         value.probability, contract};
      bestPoints = value.expectedPoints;
    }
  }
  // Fewer than two cards leave no pair; this plan then has probability 0 and keeps the contract as
  // it is.
  if (!best) {
    DiscardPlan none;
    none.raise = contract;
    return none;
  }

  // The raise: the contract with the best expected score b × (2·p(b) − 1), the first maximum.
  query.hand = best->kept;
  double bestScore = -std::numeric_limits<double>::infinity();
  const Points top = maximumBid(best->kept, rules);
  // Every step up to the limit is tried, as the score need not fall steadily: 100 at 0.8 scores
  // 60, 110 at 0.78 scores 61.6 and 120 at 0.7 scores 48, so the raise is 110. A contract above
  // the limit skips the loop, and `raise` keeps the contract set with the pair.
  for (Points bid = contract; bid <= top; bid += bidStep(rules)) {
    query.bid = bid;
    const double score = double(bid) * (2 * valueHand(query, rules).probability - 1);
    if (score > bestScore) {
      bestScore = score;
      best->raise = bid;
    }
  }
  return *best;
}

const NeuralAi::DiscardPlan& NeuralAi::_planFor(const DiscardContext& context) {
  // wantsToDistribute and discard both come here, so the second question costs no network calls
  // and gives away the very pair the first one judged. The returned reference holds until a plan
  // for another hand replaces it.
  if (_discardHand != context.hand.id() || !_discardPlan) {
    _discardHand = context.hand.id();
    HandQuery base;
    base.seat = context.seat;
    base.goldenDeal = context.goldenDeal;
    base.onBarrel = context.onBarrel;
    base.runningScores = context.runningScores;
    _discardPlan = planDiscard(context.hand, context.contract, base, context.rules);
  }
  return *_discardPlan;
}

bool NeuralAi::decideUnhide(const UnhideContext& context) {
  Cards joined = context.hand;
  joined.insert(joined.end(), context.widow.begin(), context.widow.end());
  HandQuery base;
  base.seat = context.seat;
  base.hiddenGame = true;
  base.runningScores = context.runningScores;
  // Calls planDiscard directly, so the plan cached for the give-away is left alone.
  return planDiscard(joined, context.hiddenContract, base, context.rules).probability <
         kUnhideBelow;
}

// The plan made for the give-away, when it was made for exactly these eight cards.
std::optional<Points> NeuralAi::decideRaise(const RaiseContext& context) {
  // The cards are compared as suit masks, so their order does not matter. If other cards were kept
  // than planned, there is no raise.
  if (!_discardPlan || _discardPlan->kept != HandMask::fromCards(context.hand).suits)
    return std::nullopt;
  if (context.contract < _discardPlan->raise) return _discardPlan->raise;
  return std::nullopt;
}

NeuralSearch& NeuralAi::_search() {
  // Built at the first local search, so a seat whose plays all come from elsewhere never creates
  // it. It is handed the classic player's generator itself, not a number drawn from it.
  if (!_searchInstance) _searchInstance = std::make_unique<NeuralSearch>(*_model, random());
  return *_searchInstance;
}

NeuralAi::SearchedPlay NeuralAi::searchPlay(const PlayContext& context) {
  SearchResult result = _search().run(context, _limitsFor(int(context.hand.size())));
  _worldsSearched += std::uint64_t(result.worlds);
  if (auto play = playForAction(result.action, context))
    return SearchedPlay{*play, std::move(result), true};
  return SearchedPlay{_classic.decidePlay(context), std::move(result), false};
}

Play NeuralAi::decidePlay(const PlayContext& context) {
  return searchPlay(context).play;
}

Play NeuralAi::playOrSearch(std::optional<int> action, const PlayContext& context) {
  if (action)
    if (auto play = playForAction(*action, context)) return *play;
  return decidePlay(context);
}

Task<Bid> NeuralAi::bid(BidContext context) {
  return Task<Bid>::ready(decideBid(context));
}

Task<bool> NeuralAi::wantsHiddenGame(HiddenGameContext context) {
  return Task<bool>::ready(decideHiddenGame(context));
}

Task<bool> NeuralAi::wantsToUnhide(UnhideContext context) {
  return Task<bool>::ready(decideUnhide(context));
}

Task<bool> NeuralAi::wantsToDistribute(DiscardContext context) {
  return Task<bool>::ready(_planFor(context).probability < kDistributeBelow);
}

Task<CardGifts> NeuralAi::discard(DiscardContext context) {
  const DiscardPlan& plan = _planFor(context);
  return Task<CardGifts>::ready(giftsInTurn(context, plan.first, plan.second));
}

Task<std::optional<Points>> NeuralAi::raiseContract(RaiseContext context) {
  return Task<std::optional<Points>>::ready(decideRaise(context));
}

Task<Play> NeuralAi::play(PlayContext context) {
  return Task<Play>::ready(decidePlay(context));
}

}  // namespace ledrin
