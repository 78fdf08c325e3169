#pragma once

// The neural computer player of the master level. The hand network judges hands for the auction,
// the hidden game, the give-away and the raise; the neural search chooses the cards. A level-2
// classic player rides along for the moments the network cannot answer (a forced opening bid, an
// action that turns out not to be a legal play).

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "../ai/classic_ai.h"
#include "../controller.h"
#include "features.h"
#include "model.h"
#include "search.h"

namespace ledrin {

// The search limits a seat gives the worker: the fewer cards, the longer each layout takes to
// search to the end, and the more the choice matters.
SearchLimits seatSearchLimits(int cardsInHand);

// The play for an action of the search, when it is legal in the context: the card must be among
// the legal cards, and a declaring action needs an empty trick, a king or queen, and a declarable
// marriage of its suit.
std::optional<Play> playForAction(int action, const PlayContext& context);

// The most the hand may bid: anything with `allowBiddingWithoutMarriage`; else its marriages
// plus 120, or `maxBidWithoutMarriage` without one.
Points maximumBid(const SuitMasks& hand, const GameRules& rules);

class NeuralAi : public PlayerController {
 public:
  static constexpr double kBidThreshold = 0.6;
  static constexpr double kDistributeBelow = 0.22;
  static constexpr double kUnhideBelow = 0.5;

  using LimitsForHand = std::function<SearchLimits(int cardsInHand)>;

  // The model may be shared by seats of one thread. Local play searches with `limitsFor` of the
  // hand size; by default 400 ms and 48 worlds.
  NeuralAi(std::shared_ptr<NeuralModel> model, GameRandom random,
           LimitsForHand limitsFor = nullptr);

  Task<Bid> bid(BidContext context) override;
  Task<bool> wantsHiddenGame(HiddenGameContext context) override;
  Task<bool> wantsToUnhide(UnhideContext context) override;
  Task<bool> wantsToDistribute(DiscardContext context) override;
  Task<CardGifts> discard(DiscardContext context) override;
  Task<std::optional<Points>> raiseContract(RaiseContext context) override;
  Task<Play> play(PlayContext context) override;

  // The synchronous answers behind the seat operations.
  Bid decideBid(const BidContext& context);
  bool decideHiddenGame(const HiddenGameContext& context);
  bool decideUnhide(const UnhideContext& context);
  std::optional<Points> decideRaise(const RaiseContext& context);
  // The local search's card, or the classic player's when the search's is not a legal play.
  Play decidePlay(const PlayContext& context);
  // The same decision with the search behind it (its action values feed training targets).
  struct SearchedPlay {
    Play play;
    SearchResult search;
    bool fromSearch = false;  // false: the search's action was not legal, the classic player chose
  };
  SearchedPlay searchPlay(const PlayContext& context);
  // The play for `action` if legal, else the local decision.
  Play playOrSearch(std::optional<int> action, const PlayContext& context);

  struct HandValue {
    double probability = 0;  // of making the contract
    double expectedPoints = 0;
  };
  // The hand network's judgement of `query.hand` declared by `query.seat`.
  HandValue valueHand(HandQuery query, const GameRules& rules);

  struct DiscardPlan {
    Card first;   // the gift with more card points, to the next seat
    Card second;  // to the seat after it
    SuitMasks kept{};
    double probability = 0;
    Points raise = 0;
  };
  // The best pair of cards to give away from ten, and the contract to announce with the rest.
  // `base` carries the seat and the flags the valuations use; bids are set here.
  DiscardPlan planDiscard(const Cards& ten, Points contract, const HandQuery& base,
                          const GameRules& rules);

  GameRandom& random() { return _classic.random(); }
  ClassicAi& classic() { return _classic; }
  std::uint64_t worldsSearched() const { return _worldsSearched; }

 private:
  const DiscardPlan& _planFor(const DiscardContext& context);
  NeuralSearch& _search();

  std::shared_ptr<NeuralModel> _model;
  LimitsForHand _limitsFor;
  // The seat's one generator lives in the embedded classic player; the search draws from it too.
  ClassicAi _classic;
  std::unique_ptr<NeuralSearch> _searchInstance;
  std::vector<float> _handFeatures;
  std::optional<std::uint64_t> _discardHand;
  std::optional<DiscardPlan> _discardPlan;
  std::optional<std::uint64_t> _biddingHand;
  Points _biddingCeiling = 0;
  std::uint64_t _worldsSearched = 0;
};

}  // namespace ledrin
