#include "answer_check.h"

#include "../deck.h"

#include <algorithm>
#include <type_traits>
#include <variant>
#include <vector>

#include "../bidding.h"

namespace ledrin {

namespace {

using Problem = std::optional<std::string>;

template <class Answer>
Problem expected() {
  return "expected a " + std::string(Answer::kWireType);
}

// The verdict is `Bidding::isLegal`, the engine's own test; the rest only names the reason.
Problem bidProblem(const BidRequest& request, const BidAnswer& answer, const GameRules& rules) {
  const Bidding bidding(rules);
  const Bid bid = answer.bid();
  const bool onBarrel = request.onBarrel[request.seat];
  if (bidding.isLegal(bid, request.currentHigh, request.hand, onBarrel, request.mustOpen))
    return std::nullopt;
  if (bid.isPass) return "the first bidder must open";
  if (bid.amount < bidding.minimumAmount(request.currentHigh, onBarrel))
    return "bid below the lowest legal amount";
  if (bid.amount > bidding.handCeiling(request.hand)) return "bid above what the hand may bid";
  // The opening at the minimum, or no jumps.
  if (bid.amount > bidding.ceiling(request.hand, request.currentHigh, onBarrel))
    return "bid above what the auction allows now";
  return "bid off the steps of the auction";
}

// The engine takes any number and keeps the contract for one not above it. A higher one is held
// to the most any hand could back under these rules: an unchecked number would go straight into
// the scores. (The computer players raise past what their own kept cards could have bid, so the
// limit is the deck's, not the hand's.)
Problem raiseProblem(const RaiseRequest& request, const RaiseAnswer& answer,
                     const GameRules& rules) {
  if (!answer.value || *answer.value <= request.contract) return std::nullopt;
  if (*answer.value > Bidding(rules).handCeiling(Deck::ordered()))
    return "raise above what any hand may bid";
  return std::nullopt;
}

// The hand engine's checks of a play: the card among the legal ones, a marriage only in a suit
// offered with this lead, and led in its own suit (any rank of it).
Problem playProblem(const PlayRequest& request, const PlayAnswer& answer) {
  if (!contains(request.legalCards, answer.card)) return "card may not be played now";
  if (!answer.declareMarriage) return std::nullopt;
  const Suit suit = *answer.declareMarriage;
  if (std::find(request.declarableMarriages.begin(), request.declarableMarriages.end(), suit) ==
      request.declarableMarriages.end())
    return "marriage may not be declared now";
  if (answer.card.suit != suit) return "a marriage must lead its suit";
  return std::nullopt;
}

// The hand engine's gift checks: one card to each opponent, each card a different one of the
// declarer's.
Problem discardProblem(const DiscardRequest& request, const DiscardAnswer& answer) {
  const std::vector<int>& opponents = request.opponents;
  const CardGifts& gifts = answer.gifts;
  const auto isOpponent = [&](const CardGift& gift) {
    return std::find(opponents.begin(), opponents.end(), gift.toSeat) != opponents.end();
  };
  if (!std::all_of(gifts.begin(), gifts.end(), isOpponent))
    return "gift to a seat that is not an opponent";
  const auto receivesOne = [&](int opponent) {
    return std::count_if(gifts.begin(), gifts.end(),
                         [&](const CardGift& gift) { return gift.toSeat == opponent; }) == 1;
  };
  if (gifts.size() != opponents.size() ||
      !std::all_of(opponents.begin(), opponents.end(), receivesOne))
    return "one card must go to each opponent";
  for (std::size_t i = 0; i < gifts.size(); ++i) {
    if (!contains(request.hand, gifts[i].card)) return "gift of a card not in the hand";
    for (std::size_t j = 0; j < i; ++j)
      if (gifts[j].card == gifts[i].card) return "the same card given twice";
  }
  return std::nullopt;
}

// Checks that the answer is of the kind `Answer` and passes `check`.
template <class Answer, class Check>
Problem as(const ClientMessage& message, Check check) {
  const Answer* answer = message.get<Answer>();
  if (!answer) return expected<Answer>();
  return check(*answer);
}

}  // namespace

std::optional<std::string> answerProblem(const DecisionRequest& pending,
                                         const ClientMessage& answer, const GameRules& rules) {
  const auto anyFlag = [](const BoolAnswer&) { return Problem(); };
  return std::visit(
      [&]<class Request>(const Request& request) -> Problem {
        if constexpr (std::is_same_v<Request, BidRequest>) {
          return as<BidAnswer>(answer,
                               [&](const BidAnswer& a) { return bidProblem(request, a, rules); });
        } else if constexpr (std::is_same_v<Request, RaiseRequest>) {
          return as<RaiseAnswer>(
              answer, [&](const RaiseAnswer& a) { return raiseProblem(request, a, rules); });
        } else if constexpr (std::is_same_v<Request, PlayRequest>) {
          return as<PlayAnswer>(answer,
                                [&](const PlayAnswer& a) { return playProblem(request, a); });
        } else if constexpr (std::is_same_v<Request, DiscardRequest>) {
          return as<DiscardAnswer>(
              answer, [&](const DiscardAnswer& a) { return discardProblem(request, a); });
        } else {
          // The distribution, the hidden game and abandoning it: yes and no are both answers.
          static_assert(std::is_same_v<Request, DistributeRequest> ||
                        std::is_same_v<Request, HiddenGameRequest> ||
                        std::is_same_v<Request, UnhideRequest>);
          return as<BoolAnswer>(answer, anyFlag);
        }
      },
      pending.value());
}

}  // namespace ledrin
