#pragma once

// The public steps of an online match, as the server tells them to one seat. Each event carries
// only what that seat may know: its own cards in a deal, the widow only when it was shown to it, a
// gifted card only when it may see it. On the wire every seat is the server's absolute seat;
// `mapSeats` turns them into the viewer's table seats before anything acts on an event.
//
// Every event is a plain value struct whose fields are in wire order, and `kKind` is its wire
// tag. `GameEvent` holds any one of them.

#include <concepts>
#include <optional>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>

#include "../card.h"
#include "../outcome.h"
#include "../rules.h"
#include "seat_map.h"

namespace ledrin {

struct DealEvent {
  static constexpr std::string_view kKind = "deal";
  Cards hand;  // the receiver's own seven cards
  int firstBidder = 0;
  friend bool operator==(const DealEvent&, const DealEvent&) = default;
};

// The deal is a golden deal; there is nothing more to say about it.
struct GoldenDealEvent {
  static constexpr std::string_view kKind = "goldenDeal";
  friend bool operator==(const GoldenDealEvent&, const GoldenDealEvent&) = default;
};

struct BidEvent {
  static constexpr std::string_view kKind = "bid";
  int seat = 0;
  bool pass = false;
  Points value = 0;  // ignored for a pass, which always goes out and comes back as 0
  friend bool operator==(const BidEvent&, const BidEvent&) = default;
};

struct AuctionWonEvent {
  static constexpr std::string_view kKind = "auctionWon";
  int seat = 0;
  Points contract = 0;
  friend bool operator==(const AuctionWonEvent&, const AuctionWonEvent&) = default;
};

struct WidowRevealedEvent {
  static constexpr std::string_view kKind = "widowRevealed";
  std::optional<Cards> widow;  // none when the receiver may not see it
  bool shownToTable = false;
  friend bool operator==(const WidowRevealedEvent&, const WidowRevealedEvent&) = default;
};

struct WidowTakenEvent {
  static constexpr std::string_view kKind = "widowTaken";
  int seat = 0;
  friend bool operator==(const WidowTakenEvent&, const WidowTakenEvent&) = default;
};

struct HiddenGameEvent {
  static constexpr std::string_view kKind = "hiddenGame";
  int seat = 0;
  Points contract = 0;
  friend bool operator==(const HiddenGameEvent&, const HiddenGameEvent&) = default;
};

struct UnhideEvent {
  static constexpr std::string_view kKind = "unhide";
  int seat = 0;
  Points contract = 0;  // the contract that stands now
  bool auctionReopened = false;
  friend bool operator==(const UnhideEvent&, const UnhideEvent&) = default;
};

struct RedealEvent {
  static constexpr std::string_view kKind = "redeal";
  int seat = 0;
  friend bool operator==(const RedealEvent&, const RedealEvent&) = default;
};

struct DistributeEvent {
  static constexpr std::string_view kKind = "distribute";
  int seat = 0;
  Points contract = 0;
  friend bool operator==(const DistributeEvent&, const DistributeEvent&) = default;
};

struct GiftEvent {
  static constexpr std::string_view kKind = "gift";
  int fromSeat = 0;
  int toSeat = 0;
  std::optional<Card> card;  // none when the receiver may not see it
  bool revealed = false;     // shown face up to the table
  friend bool operator==(const GiftEvent&, const GiftEvent&) = default;
};

struct ContractRaisedEvent {
  static constexpr std::string_view kKind = "contractRaised";
  int seat = 0;
  Points from = 0;
  Points to = 0;
  friend bool operator==(const ContractRaisedEvent&, const ContractRaisedEvent&) = default;
};

struct TrickStartEvent {
  static constexpr std::string_view kKind = "trickStart";
  int leader = 0;
  int trickIndex = 0;  // tricks of the hand already played
  friend bool operator==(const TrickStartEvent&, const TrickStartEvent&) = default;
};

struct CardPlayedEvent {
  static constexpr std::string_view kKind = "cardPlayed";
  int seat = 0;
  Card card;
  friend bool operator==(const CardPlayedEvent&, const CardPlayedEvent&) = default;
};

struct MarriageEvent {
  static constexpr std::string_view kKind = "marriage";
  int seat = 0;
  Suit suit = Suit::spades;
  Points value = 0;
  friend bool operator==(const MarriageEvent&, const MarriageEvent&) = default;
};

struct FourAcesEvent {
  static constexpr std::string_view kKind = "fourAces";
  int seat = 0;
  friend bool operator==(const FourAcesEvent&, const FourAcesEvent&) = default;
};

struct TrickWonEvent {
  static constexpr std::string_view kKind = "trickWon";
  int seat = 0;
  Points points = 0;
  friend bool operator==(const TrickWonEvent&, const TrickWonEvent&) = default;
};

// Play is over, before scoring. The two tallies are none when no trick was played (a distribution
// before play, or a redeal).
struct HandFinishedEvent {
  static constexpr std::string_view kKind = "handFinished";
  Points contract = 0;
  int declarerSeat = 0;
  bool distributed = false;
  bool hiddenGame = false;
  bool redealt = false;
  std::optional<PerSeat<Points>> trickPoints;
  std::optional<PerSeat<Points>> marriagePoints;
  friend bool operator==(const HandFinishedEvent&, const HandFinishedEvent&) = default;
};

struct HandScoredEvent {
  static constexpr std::string_view kKind = "handScored";
  HandRecord record;
  friend bool operator==(const HandScoredEvent&, const HandScoredEvent&) = default;
};

struct MatchFinishedEvent {
  static constexpr std::string_view kKind = "matchFinished";
  std::optional<int> winner;
  PerSeat<Points> scores{};
  friend bool operator==(const MatchFinishedEvent&, const MatchFinishedEvent&) = default;
};

// `thinking` is the server's flag; the client checks its type and nothing more.
struct TurnEvent {
  static constexpr std::string_view kKind = "turn";
  int seat = 0;
  bool thinking = false;
  friend bool operator==(const TurnEvent&, const TurnEvent&) = default;
};

template <class E, class Variant>
inline constexpr bool isAlternativeOf = false;
template <class E, class... Alternatives>
inline constexpr bool isAlternativeOf<E, std::variant<Alternatives...>> =
    (std::same_as<E, Alternatives> || ...);

class GameEvent {
 public:
  using Variant =
      std::variant<DealEvent, GoldenDealEvent, BidEvent, AuctionWonEvent, WidowRevealedEvent,
                   WidowTakenEvent, HiddenGameEvent, UnhideEvent, RedealEvent, DistributeEvent,
                   GiftEvent, ContractRaisedEvent, TrickStartEvent, CardPlayedEvent, MarriageEvent,
                   FourAcesEvent, TrickWonEvent, HandFinishedEvent, HandScoredEvent,
                   MatchFinishedEvent, TurnEvent>;

  // Only the event structs themselves: the variant's own converting constructor would also
  // accept a bare int, brace-eliding it into the first field of some event.
  template <class E>
  requires isAlternativeOf<std::remove_cvref_t<E>, Variant> GameEvent(E&& event)
      : _value(std::forward<E>(event)) {}

  const Variant& value() const { return _value; }
  template <class E>
  const E* get() const {
    return std::get_if<E>(&_value);
  }
  std::string_view kind() const;

  // "kind" first, then the fields in order; every key is written, absent values as null.
  Json toJson() const;
  // The same event with every seat field passed through `toLocal` and every per-seat list
  // permuted so that entry s moves to entry toLocal(s).
  GameEvent mapSeats(const SeatMap& toLocal) const;
  // Strict: any violation throws ProtocolException and nothing is returned.
  static GameEvent fromJson(const Json& map);

  friend bool operator==(const GameEvent&, const GameEvent&) = default;

 private:
  Variant _value;
};

// The hand record of "handScored" and of a resync, read with the protocol's readers. Required:
// "declarerSeat" (a seat), "contract", the three flags, "scoresAfter" (ints) and "tookBolt"
// (bools). Tolerated, as in saved matches: "scoreEvents" is empty unless it is an array, and a
// name of no event (or an entry that is no text) reads as none; "barrelAttemptsAfter" is empty
// unless it is an array, and then must hold ints.
HandRecord decodeHandRecord(const Json& map);

// The record seen from another seat: the declarer passed through `toLocal`, and each per-seat
// list permuted (a list of another length is left as it came).
HandRecord mapSeats(HandRecord record, const SeatMap& toLocal);

}  // namespace ledrin
