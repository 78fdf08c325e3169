#pragma once

// Decisions asked of a connected player, and the answers that go back.
//
// The server sends one request per decision, carrying the seat's hand and the public state of the
// hand in its own absolute seats. The client rotates it to table seats (`mapSeats`), rebuilds the
// context a local seat would have been given (`toContext`), lets the seat decide, and answers with
// one of the five answer messages, echoing the request's id.
//
// Requests are plain values, one struct per kind; `DecisionRequest` holds any one of them and
// does what is common to all: JSON in both directions, rotation, id, seat and kind.

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "../bidding.h"
#include "../card.h"
#include "../controller.h"
#include "../rules.h"
#include "../trick.h"
#include "seat_map.h"

namespace ledrin {

struct BidRequest {
  static constexpr std::string_view kKind = "bid";

  std::int64_t id = 0;
  int seat = 0;
  Cards hand;
  Points currentHigh = 0;
  std::optional<int> currentHighSeat;  // not part of the context: only the amount matters there
  bool mustOpen = false;
  PerSeat<Points> runningScores{};
  PerSeat<bool> onBarrel{};
  bool goldenDeal = false;

  // The question the engine asked, as the server sends it. The context does not say who holds
  // the high, so the server passes it in.
  static BidRequest of(std::int64_t id, const BidContext& context,
                       std::optional<int> currentHighSeat);
  BidContext toContext(const GameRules& rules) const;
  friend bool operator==(const BidRequest&, const BidRequest&) = default;
};

struct HiddenGameRequest {
  static constexpr std::string_view kKind = "hiddenGame";

  std::int64_t id = 0;
  int seat = 0;
  Cards hand;
  Points contract = 0;
  Points hiddenContract = 0;
  bool onBarrel = false;  // this seat's own flag, unlike the per-seat lists of other requests
  PerSeat<Points> runningScores{};

  static HiddenGameRequest of(std::int64_t id, const HiddenGameContext& context);
  HiddenGameContext toContext(const GameRules& rules) const;
  friend bool operator==(const HiddenGameRequest&, const HiddenGameRequest&) = default;
};

struct UnhideRequest {
  static constexpr std::string_view kKind = "unhide";

  std::int64_t id = 0;
  int seat = 0;
  Cards hand;
  Cards widow;
  Points hiddenContract = 0;
  Points auctionContract = 0;
  bool reopensAuction = false;
  PerSeat<Points> runningScores{};

  static UnhideRequest of(std::int64_t id, const UnhideContext& context);
  UnhideContext toContext(const GameRules& rules) const;
  friend bool operator==(const UnhideRequest&, const UnhideRequest&) = default;
};

// The distribution question and the discard carry the same state; only the kind differs.
struct DiscardStyleRequest {
  std::int64_t id = 0;
  int seat = 0;
  Cards hand;
  std::vector<int> opponents;
  Points contract = 0;
  PerSeat<Points> runningScores{};
  PerSeat<Points> distributionCounts{};
  PerSeat<bool> onBarrel{};
  bool goldenDeal = false;

  static DiscardStyleRequest of(std::int64_t id, const DiscardContext& context);
  DiscardContext toContext(const GameRules& rules) const;
  friend bool operator==(const DiscardStyleRequest&, const DiscardStyleRequest&) = default;
};

struct DistributeRequest : DiscardStyleRequest {
  static constexpr std::string_view kKind = "distribute";
  static DistributeRequest of(std::int64_t id, const DiscardContext& context) {
    return DistributeRequest{DiscardStyleRequest::of(id, context)};
  }
  friend bool operator==(const DistributeRequest&, const DistributeRequest&) = default;
};

struct DiscardRequest : DiscardStyleRequest {
  static constexpr std::string_view kKind = "discard";
  static DiscardRequest of(std::int64_t id, const DiscardContext& context) {
    return DiscardRequest{DiscardStyleRequest::of(id, context)};
  }
  friend bool operator==(const DiscardRequest&, const DiscardRequest&) = default;
};

struct RaiseRequest {
  static constexpr std::string_view kKind = "raise";

  std::int64_t id = 0;
  int seat = 0;
  Cards hand;
  Points contract = 0;

  // The raise context does not name the declarer, so the server passes its seat in.
  static RaiseRequest of(std::int64_t id, int seat, const RaiseContext& context);
  RaiseContext toContext(const GameRules& rules) const;
  friend bool operator==(const RaiseRequest&, const RaiseRequest&) = default;
};

struct PlayRequest {
  static constexpr std::string_view kKind = "play";
  // A seat still to play finds at most two cards in the trick.
  static constexpr std::size_t kMaxTrickPlays = kSeatCount - 1;

  std::int64_t id = 0;
  int seat = 0;
  Cards hand;
  Cards legalCards;
  // A set in meaning, kept as a list so that it is written back in the order it was received.
  std::vector<Suit> declarableMarriages;
  int trickLeader = 0;
  std::vector<PlayedCard> trickPlays;  // in play order
  std::optional<Suit> trump;
  PerSeat<Points> trickPoints{};
  PerSeat<Points> marriagePoints{};
  Points contract = 0;
  int declarerSeat = 0;
  std::optional<int> trumpDeclarerSeat;
  PerSeat<Points> runningScores{};
  PerSeat<bool> onBarrel{};
  bool goldenDeal = false;
  bool hiddenGame = false;
  PerSeat<Points> bids{};
  PerSeat<Points> declaredMarriages{};

  // The trick, its leader and the trump come from the context's trick; the declarable suits are
  // listed in suit order. The belief and its pool are not sent: `toContext` rebuilds a belief.
  static PlayRequest of(std::int64_t id, const PlayContext& context);
  // The belief is not the engine's: the request does not carry the history of the hand, so the
  // seat knows only its own cards and assumes the unknown ones split evenly between the others.
  PlayContext toContext(const GameRules& rules) const;
  friend bool operator==(const PlayRequest&, const PlayRequest&) = default;
};

class DecisionRequest {
 public:
  using Variant = std::variant<BidRequest, HiddenGameRequest, UnhideRequest, DistributeRequest,
                               DiscardRequest, RaiseRequest, PlayRequest>;

  // A bid request with every field at its default.
  DecisionRequest() = default;
  template <class R>
  requires(!std::same_as<std::remove_cvref_t<R>, DecisionRequest> &&
           std::is_constructible_v<Variant, R&&>) DecisionRequest(R&& request)
      : _value(std::forward<R>(request)) {}

  const Variant& value() const { return _value; }
  template <class R>
  const R* get() const {
    return std::get_if<R>(&_value);
  }

  std::int64_t id() const;
  int seat() const;
  // The wire tag: "bid", "hiddenGame", "unhide", "distribute", "discard", "raise" or "play".
  std::string_view kind() const;

  // "kind", "id", "seat", then the request's fields in wire order; every key is written, an
  // absent value as null.
  Json toJson() const;
  // A new request with every seat rotated and every per-seat list permuted by `toLocal`.
  DecisionRequest mapSeats(const SeatMap& toLocal) const;
  // Throws ProtocolException: "expected an object", "unknown request kind: " and the kind, or
  // the message of the first field that fails its reader.
  static DecisionRequest fromJson(const Json& map);

  friend bool operator==(const DecisionRequest&, const DecisionRequest&) = default;

 private:
  Variant _value;
};

// Answers. Each is a client message whose payload starts with the id of the request it answers.
// `fromPayload` reads the same keys back from a received message object, as strictly as requests
// are read.

struct BidAnswer {
  static constexpr std::string_view kWireType = "bidAnswer";

  std::int64_t id = 0;
  bool pass = true;
  Points value = 0;  // 0 for a pass

  static BidAnswer of(std::int64_t id, Bid bid);
  // A pass whatever `value` holds, else a bid of `value`.
  Bid bid() const;
  Json payload() const;
  static BidAnswer fromPayload(const Json& message);
  friend bool operator==(const BidAnswer&, const BidAnswer&) = default;
};

// Answers "distribute", "unhide" and "hiddenGame".
struct BoolAnswer {
  static constexpr std::string_view kWireType = "boolAnswer";

  std::int64_t id = 0;
  bool value = false;

  Json payload() const;
  static BoolAnswer fromPayload(const Json& message);
  friend bool operator==(const BoolAnswer&, const BoolAnswer&) = default;
};

struct RaiseAnswer {
  static constexpr std::string_view kWireType = "raiseAnswer";

  std::int64_t id = 0;
  std::optional<Points> value;  // the new contract; none keeps the contract

  Json payload() const;
  static RaiseAnswer fromPayload(const Json& message);
  friend bool operator==(const RaiseAnswer&, const RaiseAnswer&) = default;
};

struct PlayAnswer {
  static constexpr std::string_view kWireType = "playAnswer";

  std::int64_t id = 0;
  Card card;
  std::optional<Suit> declareMarriage;

  Play play() const { return Play{card, declareMarriage}; }
  Json payload() const;
  static PlayAnswer fromPayload(const Json& message);
  friend bool operator==(const PlayAnswer&, const PlayAnswer&) = default;
};

struct DiscardAnswer {
  static constexpr std::string_view kWireType = "discardAnswer";

  std::int64_t id = 0;
  CardGifts gifts;  // "toSeat" in server seats

  Json payload() const;
  static DiscardAnswer fromPayload(const Json& message);
  friend bool operator==(const DiscardAnswer&, const DiscardAnswer&) = default;
};

// The answer to a discard decided at table seats: each receiving seat turned back into the
// server's seat, (toSeat + m) mod 3 for the local player's server seat m.
DiscardAnswer discardAnswerFor(std::int64_t id, const CardGifts& gifts, int localServerSeat);

}  // namespace ledrin
