#pragma once

// The seat interface: the engine never decides for a seat, it asks, with one immutable context
// record per question, and waits for the answer.

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "ai/belief.h"
#include "bidding.h"
#include "card.h"
#include "marriage.h"
#include "rules.h"
#include "task.h"
#include "trick.h"

namespace ledrin {

// An immutable list of cards shared by every copy, with a serial number that names the list.
// The engine hands each seat one list for all bidding turns of a hand, and one `DiscardContext`
// to both `wantsToDistribute` and `discard`, so a seat may cache work per hand under `id()`.
// Serials are unique in the process and never reused, unlike addresses.
class SharedCards {
 public:
  SharedCards() : SharedCards(Cards{}) {}
  explicit SharedCards(Cards cards)
      : _list(std::make_shared<const List>(List{_nextId(), std::move(cards)})) {}

  std::uint64_t id() const { return _list->id; }
  const Cards& cards() const { return _list->cards; }
  operator const Cards&() const { return _list->cards; }

  std::size_t size() const { return cards().size(); }
  bool empty() const { return cards().empty(); }
  Card operator[](std::size_t i) const { return cards()[i]; }
  Cards::const_iterator begin() const { return cards().begin(); }
  Cards::const_iterator end() const { return cards().end(); }

  // Equal when the cards are equal, whatever the list's identity.
  friend bool operator==(const SharedCards& a, const SharedCards& b) {
    return a.cards() == b.cards();
  }

 private:
  struct List {
    std::uint64_t id;
    Cards cards;
  };
  static std::uint64_t _nextId() {
    static std::atomic<std::uint64_t> counter{0};
    return counter.fetch_add(1, std::memory_order_relaxed) + 1;
  }
  std::shared_ptr<const List> _list;
};

// One card the declarer passes to an opponent.
struct CardGift {
  Card card;
  int toSeat = 0;
  friend constexpr bool operator==(const CardGift&, const CardGift&) = default;
};
using CardGifts = std::vector<CardGift>;

struct BidContext {
  int seat = 0;
  SharedCards hand;
  Points startingHigh = 0;  // the high when the seat is asked; 0 when nobody has bid
  GameRules rules;
  bool mustOpen = false;
  PerSeat<Points> runningScores{};
  PerSeat<bool> onBarrel{};
  bool goldenDeal = false;
};

struct HiddenGameContext {
  int seat = 0;
  SharedCards hand;
  Points contract = 0;  // the auction contract
  Points hiddenContract = 120;
  bool onBarrel = false;  // the declarer's own flag
  GameRules rules;
  PerSeat<Points> runningScores{};
};

struct UnhideContext {
  int seat = 0;
  SharedCards hand;
  Cards widow;
  Points hiddenContract = 120;  // the hidden game's current contract
  Points auctionContract = 0;
  bool reopensAuction = false;
  GameRules rules;
  PerSeat<Points> runningScores{};
};

struct DiscardContext {
  SharedCards hand;  // the declarer's ten cards
  int seat = 0;
  std::vector<int> opponents;  // ascending
  Points contract = 0;
  GameRules rules;
  PerSeat<bool> onBarrel{};
  bool goldenDeal = false;
  PerSeat<Points> runningScores{};
  PerSeat<Points> distributionCounts{};
};

struct RaiseContext {
  SharedCards hand;  // the declarer's eight cards
  Points contract = 0;
  GameRules rules;
};

// `trick` and `belief` are copies taken when the seat is asked; both stay as they were when
// asked for as long as the seat decides, so a copy equals the engine's live objects then.
struct PlayContext {
  int seat = 0;
  SharedCards hand;
  Trick trick;
  GameRules rules;
  PerSeat<Points> runningScores{};
  PerSeat<bool> onBarrel{};
  bool goldenDeal = false;
  bool hiddenGame = false;
  PerSeat<Points> bids{};
  PerSeat<Points> declaredMarriages{};
  Cards legalCards;
  SuitSet declarableMarriages;
  PerSeat<Points> trickPoints{};
  PerSeat<Points> marriagePoints{};
  Points contract = 0;
  int declarerSeat = 0;
  SuitMasks beliefPool{};
  Belief belief;
  std::optional<int> trumpDeclarerSeat;
};

// A computer declarer's gifts: `first` to the next seat, `second` to the seat after it.
inline CardGifts giftsInTurn(const DiscardContext& context, Card first, Card second) {
  const int seats = int(context.opponents.size()) + 1;
  return CardGifts{{first, (context.seat + 1) % seats}, {second, (context.seat + 2) % seats}};
}

// A seat: the person, a computer player, a remote peer, or a wrapper around one of them. Every
// question may take any time; the engine awaits each answer.
class PlayerController {
 public:
  virtual ~PlayerController() = default;

  virtual Task<Bid> bid(BidContext context) = 0;
  virtual Task<bool> wantsHiddenGame(HiddenGameContext context) = 0;
  virtual Task<bool> wantsToUnhide(UnhideContext context) = 0;
  virtual Task<bool> wantsToDistribute(DiscardContext context) = 0;
  // One gift per opponent.
  virtual Task<CardGifts> discard(DiscardContext context) = 0;
  // None, or a value not above the contract, keeps the contract.
  virtual Task<std::optional<Points>> raiseContract(RaiseContext context) = 0;
  virtual Task<Play> play(PlayContext context) = 0;
};

using Seats = PerSeat<std::shared_ptr<PlayerController>>;

}  // namespace ledrin
