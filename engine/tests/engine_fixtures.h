#pragma once

// Fixtures of the hand- and match-engine tests: a seat that answers from queues and keeps the
// contexts it was asked with, an observer that writes every notification as one line of text, and
// deals written as card lists.

#include <algorithm>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "bidding.h"
#include "controller.h"
#include "deck.h"
#include "observer.h"
#include "test_cards.h"

namespace ledrin {

// Answers each question from its queue. An empty queue gives the plainest legal answer: a pass
// (the minimal opening when the seat must open), no to every yes-or-no question except the
// distribution, which follows `distributeByDefault`, the first widow cards as gifts (one per
// opponent, in the opponents' order), no raise, and the first legal card without a marriage. Tests
// that must not see a question check the contexts the seat kept.
class QueuedSeat : public PlayerController {
 public:
  std::deque<Bid> bids;
  std::deque<bool> hiddenGameAnswers;
  std::deque<bool> unhideAnswers;
  std::deque<bool> distributeAnswers;
  std::deque<CardGifts> giftAnswers;
  std::deque<std::optional<Points>> raiseAnswers;
  std::deque<Play> plays;
  bool distributeByDefault = false;

  std::vector<BidContext> bidContexts;
  std::vector<HiddenGameContext> hiddenGameContexts;
  std::vector<UnhideContext> unhideContexts;
  std::vector<DiscardContext> distributeContexts;
  std::vector<DiscardContext> discardContexts;
  std::vector<RaiseContext> raiseContexts;
  std::vector<PlayContext> playContexts;

  Task<Bid> bid(BidContext context) override {
    bidContexts.push_back(context);
    return Task<Bid>::ready(_next(bids, [&] { return passOrOpen(context); }));
  }
  Task<bool> wantsHiddenGame(HiddenGameContext context) override {
    hiddenGameContexts.push_back(context);
    return Task<bool>::ready(_next(hiddenGameAnswers, [] { return false; }));
  }
  Task<bool> wantsToUnhide(UnhideContext context) override {
    unhideContexts.push_back(context);
    return Task<bool>::ready(_next(unhideAnswers, [] { return false; }));
  }
  Task<bool> wantsToDistribute(DiscardContext context) override {
    distributeContexts.push_back(context);
    return Task<bool>::ready(_next(distributeAnswers, [this] { return distributeByDefault; }));
  }
  Task<CardGifts> discard(DiscardContext context) override {
    discardContexts.push_back(context);
    return Task<CardGifts>::ready(_next(giftAnswers, [&] {
      CardGifts gifts;
      for (std::size_t i = 0; i < context.opponents.size(); ++i)
        gifts.push_back(CardGift{context.hand[kHandSize + i], context.opponents[i]});
      return gifts;
    }));
  }
  Task<std::optional<Points>> raiseContract(RaiseContext context) override {
    raiseContexts.push_back(context);
    return Task<std::optional<Points>>::ready(
        _next(raiseAnswers, [] { return std::optional<Points>(); }));
  }
  Task<Play> play(PlayContext context) override {
    playContexts.push_back(context);
    return Task<Play>::ready(_next(plays, [&] {
      return Play{context.legalCards.front(), std::nullopt};
    }));
  }

 private:
  template <class T, class Fallback>
  static T _next(std::deque<T>& queue, Fallback fallback) {
    if (queue.empty()) return fallback();
    T answer = std::move(queue.front());
    queue.pop_front();
    return answer;
  }
};

inline PerSeat<std::shared_ptr<QueuedSeat>> queuedSeats() {
  return {std::make_shared<QueuedSeat>(), std::make_shared<QueuedSeat>(),
          std::make_shared<QueuedSeat>()};
}

inline Seats asSeats(const PerSeat<std::shared_ptr<QueuedSeat>>& seats) {
  return {seats[0], seats[1], seats[2]};
}

inline Play lead(const std::string& card, std::optional<Suit> marriage = std::nullopt) {
  return Play{parseCard(card), marriage};
}

// Writes each notification as a line, "bid 0 100" or "card 1 9♠", and keeps the records that
// carry more than a line can show. `after` runs once each line is written; a test uses it to act
// at a given step (force an ending, stop a match by throwing).
class RecordingObserver : public GameObserver {
 public:
  std::vector<std::string> events;
  std::vector<Deal> deals;
  std::vector<Trick> playedTricks;  // the trick as it stood after each card
  std::vector<HandPlayOutcome> outcomes;
  std::vector<HandRecord> records;
  std::vector<MatchResult> results;
  std::function<void(const std::string&)> after;

  // The lines that start with `prefix`, e.g. "bid " or "trickWon ".
  std::vector<std::string> starting(std::string_view prefix) const {
    std::vector<std::string> out;
    for (const std::string& event : events)
      if (event.starts_with(prefix)) out.push_back(event);
    return out;
  }
  int count(std::string_view prefix) const { return int(starting(prefix).size()); }
  // The last `n` lines, for checking how a hand ended.
  std::vector<std::string> last(std::size_t n) const {
    const std::size_t from = events.size() > n ? events.size() - n : 0;
    return std::vector<std::string>(events.begin() + long(from), events.end());
  }

  Task<void> onDeal(const Deal& deal) override {
    deals.push_back(deal);
    return _note("deal");
  }
  Task<void> onGoldenDeal() override { return _note("goldenDeal"); }
  Task<void> onBid(int seat, Bid bid) override {
    return _note("bid " + std::to_string(seat) + " " +
                 (bid.isPass ? std::string("pass") : std::to_string(bid.amount)));
  }
  Task<void> onAuctionWon(int declarer, Points contract) override {
    return _note("auctionWon " + std::to_string(declarer) + " " + std::to_string(contract));
  }
  Task<void> onHiddenGame(int declarer, Points contract) override {
    return _note("hiddenGame " + std::to_string(declarer) + " " + std::to_string(contract));
  }
  Task<void> onWidowRevealed(bool shown) override {
    return _note(std::string("widowRevealed ") + (shown ? "shown" : "hidden"));
  }
  Task<void> onUnhide(int declarer, Points restoredContract) override {
    return _note("unhide " + std::to_string(declarer) + " " + std::to_string(restoredContract));
  }
  Task<void> onWidowTaken(int declarer) override {
    return _note("widowTaken " + std::to_string(declarer));
  }
  Task<void> onRedeal() override { return _note("redeal"); }
  Task<void> onDistribute(int declarer) override {
    return _note("distribute " + std::to_string(declarer));
  }
  Task<void> onGift(int toSeat, Card card, bool shown) override {
    return _note("gift " + std::to_string(toSeat) + " " + card.text() +
                 (shown ? " shown" : " hidden"));
  }
  Task<void> onContractRaised(Points contract) override {
    return _note("contractRaised " + std::to_string(contract));
  }
  Task<void> onTrickStart(int trickIndex) override {
    return _note("trickStart " + std::to_string(trickIndex));
  }
  Task<void> onMarriage(int seat, Suit suit, Points points) override {
    return _note("marriage " + std::to_string(seat) + " " + toString(suit) + " " +
                 std::to_string(points));
  }
  Task<void> onFourAcesBonus(int seat) override {
    return _note("fourAces " + std::to_string(seat));
  }
  Task<void> onCardPlayed(int seat, Card card, const Trick& trick) override {
    playedTricks.push_back(trick);
    return _note("card " + std::to_string(seat) + " " + card.text());
  }
  Task<void> onTrickWon(int winner, int points) override {
    return _note("trickWon " + std::to_string(winner) + " " + std::to_string(points));
  }
  Task<void> onHandFinished(const HandPlayOutcome& outcome) override {
    outcomes.push_back(outcome);
    return _note("handFinished");
  }
  Task<void> onHandScored(const HandRecord& record) override {
    records.push_back(record);
    return _note("handScored");
  }
  Task<void> onMatchFinished(const MatchResult& result) override {
    results.push_back(result);
    return _note("matchFinished");
  }

 private:
  Task<void> _note(std::string event) {
    events.push_back(std::move(event));
    if (after) after(events.back());
    return Task<void>::ready();
  }
};

// A deal from four card lists; a list that repeats or misses a card is a mistake in the test.
inline Deal dealOf(const std::string& seat0, const std::string& seat1, const std::string& seat2,
                   const std::string& widow) {
  Deal deal{{parseCards(seat0), parseCards(seat1), parseCards(seat2)}, parseCards(widow)};
  std::vector<int> indices;
  for (const Cards& hand : deal.hands) {
    if (hand.size() != std::size_t(kHandSize)) throw std::invalid_argument("dealOf: hand size");
    for (Card card : hand) indices.push_back(card.index());
  }
  for (Card card : deal.widow) indices.push_back(card.index());
  std::sort(indices.begin(), indices.end());
  for (int i = 0; i < kDeckSize; ++i)
    if (indices.size() != std::size_t(kDeckSize) || indices[std::size_t(i)] != i)
      throw std::invalid_argument("dealOf: the deal is not the 24 cards once each");
  return deal;
}

// The deal `MatchEngine` makes from a fresh deck with `random` when no deal is rejected.
inline Deal shuffledDeal(GameRandom& random) {
  return Deal::fromDeck(Deck::shuffled(Deck::ordered(), random));
}

inline int countRank(const Cards& cards, Rank rank) {
  return int(std::count_if(cards.begin(), cards.end(), [rank](Card c) { return c.rank == rank; }));
}

}  // namespace ledrin
