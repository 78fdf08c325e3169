/*
 * Carries a decision to a seat and the answer back. A request is built from an engine context by
 * `of`, written by toJson, read by fromJson, turned to table seats by mapSeats and made into a
 * context again by toContext. Each kind has its own writeFields, readFields and rotateFields,
 * picked by overload resolution on the type held in the variant. A new request field therefore has
 * to be added to `of`, to the writer and the reader, to toContext if the context needs it, and to
 * rotateFields if it depends on seating.
 */
#include "requests.h"

#include <algorithm>
#include <cassert>
#include <span>
#include <string>
#include <utility>

#include "readers.h"

namespace ledrin {

namespace {

// Field helpers, one overload per request. The distribution and discard requests go through
// their shared base, so both kinds always read, write and rotate the same fields.

Json optionalJson(const std::optional<int>& value) {
  // The test is for presence, not for the number, so seat 0 is written as 0 and only an empty
  // optional becomes null.
  return value ? Json(*value) : Json(nullptr);
}

Json suitJson(const std::optional<Suit>& suit) {
  return suit ? Json(suitIndex(*suit)) : Json(nullptr);
}

// Null passes through as no suit, while a number that is present must get past checkedSuit before
// it becomes one.
std::optional<Suit> readSuitOrNull(const Json& map, std::string_view key) {
  const std::optional<std::int64_t> index = readIntOrNull(map, key);
  if (!index) return std::nullopt;
  return checkedSuit(*index);
}

Card readCard(const Json& map, std::string_view key) {
  return decodeCard(readInt(map, key));
}

// The map is applied only to a seat that is there; an absent seat stays absent.
std::optional<int> rotated(const std::optional<int>& seat, const SeatMap& toLocal) {
  if (!seat) return std::nullopt;
  return toLocal(*seat);
}

// Bid.

void writeFields(Json& json, const BidRequest& r) {
  // These keys join the "kind", "id" and "seat" that toJson has already put in the object, so no
  // field may reuse those names. readFields has to look up the same spellings.
  json["hand"] = encodeCards(r.hand);
  json["currentHigh"] = r.currentHigh;
  json["currentHighSeat"] = optionalJson(r.currentHighSeat);
  json["mustOpen"] = r.mustOpen;
  json["runningScores"] = r.runningScores;
  json["onBarrel"] = r.onBarrel;
  json["goldenDeal"] = r.goldenDeal;
}

// The first read to throw ends the decoding, so when several fields are bad, the order of these
// lines decides which one is reported.
void readFields(const Json& map, BidRequest& r) {
  r.hand = readCards(map, "hand");
  r.currentHigh = readInt(map, "currentHigh");
  r.currentHighSeat = readSeatOrNull(map, "currentHighSeat");
  r.mustOpen = readBool(map, "mustOpen");
  r.runningScores = readSeatInts(map, "runningScores");
  r.onBarrel = readSeatBools(map, "onBarrel");
  r.goldenDeal = readBool(map, "goldenDeal");
}

// Only what depends on seating changes: the holder of the high and the two per-seat lists. A
// seat-bearing field left out here would still be in server seats after mapSeats, beside others
// already in table seats.
void rotateFields(BidRequest& r, const SeatMap& toLocal) {
  r.currentHighSeat = rotated(r.currentHighSeat, toLocal);
  r.runningScores = permuteSeats(r.runningScores, toLocal);
  r.onBarrel = permuteSeats(r.onBarrel, toLocal);
}

// Hidden game.

void writeFields(Json& json, const HiddenGameRequest& r) {
  json["hand"] = encodeCards(r.hand);
  json["contract"] = r.contract;
  json["hiddenContract"] = r.hiddenContract;
  json["onBarrel"] = r.onBarrel;
  json["runningScores"] = r.runningScores;
}

void readFields(const Json& map, HiddenGameRequest& r) {
  r.hand = readCards(map, "hand");
  r.contract = readInt(map, "contract");
  r.hiddenContract = readInt(map, "hiddenContract");
  r.onBarrel = readBool(map, "onBarrel");
  r.runningScores = readSeatInts(map, "runningScores");
}

// The onBarrel flag belongs to the asked seat and moves with it, so only the scores need
// permuting.
void rotateFields(HiddenGameRequest& r, const SeatMap& toLocal) {
  r.runningScores = permuteSeats(r.runningScores, toLocal);
}

// Unhide.

void writeFields(Json& json, const UnhideRequest& r) {
  json["hand"] = encodeCards(r.hand);
  json["widow"] = encodeCards(r.widow);
  json["hiddenContract"] = r.hiddenContract;
  json["auctionContract"] = r.auctionContract;
  json["reopensAuction"] = r.reopensAuction;
  json["runningScores"] = r.runningScores;
}

void readFields(const Json& map, UnhideRequest& r) {
  r.hand = readCards(map, "hand");
  r.widow = readCards(map, "widow");
  r.hiddenContract = readInt(map, "hiddenContract");
  r.auctionContract = readInt(map, "auctionContract");
  r.reopensAuction = readBool(map, "reopensAuction");
  r.runningScores = readSeatInts(map, "runningScores");
}

void rotateFields(UnhideRequest& r, const SeatMap& toLocal) {
  r.runningScores = permuteSeats(r.runningScores, toLocal);
}

// Distribution and discard.

void writeFields(Json& json, const DiscardStyleRequest& r) {
  // A DistributeRequest or DiscardRequest reaches this overload by conversion to the base. The
  // kind cannot be written here, since the base has no kKind; toJson takes it from the derived
  // type.
  json["hand"] = encodeCards(r.hand);
  json["opponents"] = r.opponents;
  json["contract"] = r.contract;
  json["runningScores"] = r.runningScores;
  json["distributionCounts"] = r.distributionCounts;
  json["onBarrel"] = r.onBarrel;
  json["goldenDeal"] = r.goldenDeal;
}

void readFields(const Json& map, DiscardStyleRequest& r) {
  r.hand = readCards(map, "hand");
  // push_back only appends, so clearing first makes the list depend on the map alone, even if r
  // was already filled.
  r.opponents.clear();
  // Each number goes through checkedSeat before it is stored, because rotateFields later hands it
  // straight to the seat map.
  for (std::int64_t seat : readIntList(map, "opponents")) r.opponents.push_back(checkedSeat(seat));
  r.contract = readInt(map, "contract");
  r.runningScores = readSeatInts(map, "runningScores");
  r.distributionCounts = readSeatInts(map, "distributionCounts");
  r.onBarrel = readSeatBools(map, "onBarrel");
  r.goldenDeal = readBool(map, "goldenDeal");
}

void rotateFields(DiscardStyleRequest& r, const SeatMap& toLocal) {
  // Seats are replaced in place and the list is not sorted again. With the local player at server
  // seat 1, seat s becomes (s + 2) mod 3, so opponents 0 and 2 become 2 and 1.
  for (int& opponent : r.opponents) opponent = toLocal(opponent);
  r.runningScores = permuteSeats(r.runningScores, toLocal);
  r.distributionCounts = permuteSeats(r.distributionCounts, toLocal);
  r.onBarrel = permuteSeats(r.onBarrel, toLocal);
}

// Raise.

void writeFields(Json& json, const RaiseRequest& r) {
  json["hand"] = encodeCards(r.hand);
  json["contract"] = r.contract;
}

void readFields(const Json& map, RaiseRequest& r) {
  r.hand = readCards(map, "hand");
  r.contract = readInt(map, "contract");
}

// Besides its id and seat, a raise request holds just a hand and a contract, and mapSeats turns
// the seat itself. The empty overload must exist all the same, since mapSeats calls rotateFields
// for whichever alternative the variant holds.
void rotateFields(RaiseRequest&, const SeatMap&) {}

// Play.

void writeFields(Json& json, const PlayRequest& r) {
  json["hand"] = encodeCards(r.hand);
  json["legalCards"] = encodeCards(r.legalCards);
  // Built as an explicit array, so that having no suit to declare is written as an empty array.
  Json suits = Json::array();
  for (Suit suit : r.declarableMarriages) suits.push_back(suitIndex(suit));
  json["declarableMarriages"] = std::move(suits);
  json["trickLeader"] = r.trickLeader;
  Json plays = Json::array();
  // Written in play order, which readTrickPlays keeps and in which toContext adds the cards to the
  // trick.
  for (const PlayedCard& play : r.trickPlays)
    plays.push_back(Json{{"seat", play.seat}, {"card", play.card.index()}});
  json["trickPlays"] = std::move(plays);
  json["trump"] = suitJson(r.trump);
  json["trickPoints"] = r.trickPoints;
  json["marriagePoints"] = r.marriagePoints;
  json["contract"] = r.contract;
  json["declarerSeat"] = r.declarerSeat;
  json["trumpDeclarerSeat"] = optionalJson(r.trumpDeclarerSeat);
  json["runningScores"] = r.runningScores;
  json["onBarrel"] = r.onBarrel;
  json["goldenDeal"] = r.goldenDeal;
  json["hiddenGame"] = r.hiddenGame;
  json["bids"] = r.bids;
  json["declaredMarriages"] = r.declaredMarriages;
}

// Set semantics on the wire: a suit named twice is held once, at its first place.
std::vector<Suit> readSuitSet(const Json& map, std::string_view key) {
  std::vector<Suit> suits;
  for (std::int64_t index : readIntList(map, key)) {
    const Suit suit = checkedSuit(index);
    // The list 2, 0, 2 becomes 2, 0, because the second 2 is found and skipped. The linear search
    // keeps the order of arrival, which a sorted set would lose.
    if (std::find(suits.begin(), suits.end(), suit) == suits.end()) suits.push_back(suit);
  }
  return suits;
}

// Longer lists are refused here: besides being no position of the game, they would overflow the
// trick the context is built on.
std::vector<PlayedCard> readTrickPlays(const Json& map, std::string_view key) {
  const Json& list = readList(map, key);
  // Tested before any element is read, so an overlong list is reported for its length even if its
  // entries are bad too. With three seats the limit is 2: a list of 2 goes on and a list of 3
  // throws.
  if (list.size() > PlayRequest::kMaxTrickPlays)
    throw ProtocolException("expected at most " + std::to_string(PlayRequest::kMaxTrickPlays) +
                            " entries at \"" + std::string(key) + "\"");
  std::vector<PlayedCard> plays;
  for (const Json& element : list) {
    const Json& play = requireObject(element);
    const int seat = readSeat(play, "seat");
    plays.push_back(PlayedCard{seat, readCard(play, "card")});
  }
  return plays;
}

void readFields(const Json& map, PlayRequest& r) {
  r.hand = readCards(map, "hand");
  r.legalCards = readCards(map, "legalCards");
  r.declarableMarriages = readSuitSet(map, "declarableMarriages");
  r.trickLeader = readSeat(map, "trickLeader");
  r.trickPlays = readTrickPlays(map, "trickPlays");
  r.trump = readSuitOrNull(map, "trump");
  r.trickPoints = readSeatInts(map, "trickPoints");
  r.marriagePoints = readSeatInts(map, "marriagePoints");
  r.contract = readInt(map, "contract");
  r.declarerSeat = readSeat(map, "declarerSeat");
  r.trumpDeclarerSeat = readSeatOrNull(map, "trumpDeclarerSeat");
  r.runningScores = readSeatInts(map, "runningScores");
  r.onBarrel = readSeatBools(map, "onBarrel");
  r.goldenDeal = readBool(map, "goldenDeal");
  r.hiddenGame = readBool(map, "hiddenGame");
  r.bids = readSeatInts(map, "bids");
  r.declaredMarriages = readSeatInts(map, "declaredMarriages");
}

void rotateFields(PlayRequest& r, const SeatMap& toLocal) {
  // Plain seats, the trump declarer who may be absent, and lists indexed by seat each need their
  // own way of rotating. All must use the same map, or points would end up beside a different
  // player than the one named as declarer.
  r.trickLeader = toLocal(r.trickLeader);
  for (PlayedCard& play : r.trickPlays) play.seat = toLocal(play.seat);
  r.declarerSeat = toLocal(r.declarerSeat);
  r.trumpDeclarerSeat = rotated(r.trumpDeclarerSeat, toLocal);
  r.trickPoints = permuteSeats(r.trickPoints, toLocal);
  r.marriagePoints = permuteSeats(r.marriagePoints, toLocal);
  r.runningScores = permuteSeats(r.runningScores, toLocal);
  r.onBarrel = permuteSeats(r.onBarrel, toLocal);
  r.bids = permuteSeats(r.bids, toLocal);
  r.declaredMarriages = permuteSeats(r.declaredMarriages, toLocal);
}

// Starts from a default request, fills the two fields common to all kinds, then lets R select the
// readFields for the rest. A reader that throws leaves before the return, so no caller receives a
// half-filled request.
template <class R>
R decodeAs(const Json& map) {
  R request;
  request.id = readInt(map, "id");
  request.seat = readSeat(map, "seat");
  readFields(map, request);
  return request;
}

// Tries every alternative of the variant in turn, so a new request kind needs no entry here.
template <class... R>
DecisionRequest decodeKind(std::string_view kind, const Json& map,
                           std::type_identity<std::variant<R...>>) {
  std::optional<DecisionRequest> decoded;
  // Called with one tag object per alternative. The tag carries the type without a request having
  // to be built, and decoding starts only once the kind has matched.
  const auto tryKind = [&]<class Request>(std::type_identity<Request>) {
    if (kind != Request::kKind) return false;
    decoded.emplace(decodeAs<Request>(map));
    return true;
  };
  // The fold stops at the first match: for "unhide" the first two tests return false, the third
  // decodes, and the remaining four are not run. Each kKind must be unique, or the later of two
  // equal ones could not be reached.
  const bool known = (tryKind(std::type_identity<R>{}) || ...);
  if (!known) throw ProtocolException("unknown request kind: " + std::string(kind));
  // The optional is filled on the one path that returns true, so past the check above it holds a
  // value.
  return *std::move(decoded);
}

}  // namespace

// Contexts.

BidContext BidRequest::toContext(const GameRules& rules) const {
  // Values are matched by position, so this list has to follow the member order of BidContext. The
  // id is not passed on; the caller keeps it from the request to put it in the answer.
  return BidContext{seat,     SharedCards(hand), currentHigh, rules,
                    mustOpen, runningScores,     onBarrel,    goldenDeal};
}

HiddenGameContext HiddenGameRequest::toContext(const GameRules& rules) const {
  return HiddenGameContext{seat,  SharedCards(hand), contract, hiddenContract, onBarrel,
                           rules, runningScores};
}

UnhideContext UnhideRequest::toContext(const GameRules& rules) const {
  return UnhideContext{seat,           SharedCards(hand), widow,
                       hiddenContract, auctionContract,   reopensAuction,
                       rules,          runningScores};
}

DiscardContext DiscardStyleRequest::toContext(const GameRules& rules) const {
  // The order differs from the request's own: rules stands in the middle and the score lists come
  // last. runningScores and distributionCounts share a type in the request, so their position is
  // what tells them apart.
  return DiscardContext{SharedCards(hand), seat,       opponents,     contract,          rules,
                        onBarrel,          goldenDeal, runningScores, distributionCounts};
}

RaiseContext RaiseRequest::toContext(const GameRules& rules) const {
  return RaiseContext{SharedCards(hand), contract, rules};
}

PlayContext PlayRequest::toContext(const GameRules& rules) const {
  // 1. The trick so far.
  assert(trickPlays.size() <= kMaxTrickPlays);
  // Leader and trump are given up front, then the plays follow in the order they were made. With
  // leader 1 and plays from seats 1 and 2, the trick is ready for seat 0.
  Trick trick(trickLeader, trump);
  for (const PlayedCard& play : trickPlays) trick.add(play.seat, play.card);

  // 2. A fresh belief: the seat's own cards are known, and the others are assumed to hold half
  //    of the unknown cards each.
  Belief belief(seat);
  // The own cards are entered before the totals are set, since the other seats' totals read
  // belief.poolCount as this loop leaves it.
  for (Card card : hand) belief.learnCard(seat, rankOrder(card.rank), suitIndex(card.suit));
  for (int other = 0; other < kSeatCount; ++other)
    belief.total[other] = other == seat ? int(hand.size()) : belief.poolCount / 2;

  // 3. The context.
  SuitSet declarable;
  // The order of the received list is lost in the set. A request rebuilt from this context by `of`
  // may list the suits differently and then compares unequal to the one received.
  for (Suit suit : declarableMarriages) declarable.insert(suit);
  PlayContext context;
  context.seat = seat;
  context.hand = SharedCards(hand);
  context.trick = trick;
  context.legalCards = legalCards;
  context.declarableMarriages = declarable;
  context.trickPoints = trickPoints;
  context.marriagePoints = marriagePoints;
  context.contract = contract;
  context.declarerSeat = declarerSeat;
  // The pool and the belief are both taken from the same finished belief, so the two agree.
  context.beliefPool = belief.pool;
  context.belief = belief;
  context.trumpDeclarerSeat = trumpDeclarerSeat;
  context.rules = rules;
  context.runningScores = runningScores;
  context.onBarrel = onBarrel;
  context.goldenDeal = goldenDeal;
  context.hiddenGame = hiddenGame;
  context.bids = bids;
  context.declaredMarriages = declaredMarriages;
  return context;
}

// Requests from contexts: what the server sends for the question the engine asked.

BidRequest BidRequest::of(std::int64_t id, const BidContext& context,
                          std::optional<int> currentHighSeat) {
  // The context's startingHigh becomes the request's currentHigh. Values are matched by position,
  // so moving a member of the struct means moving it here as well.
  return BidRequest{id,
                    context.seat,
                    context.hand.cards(),
                    context.startingHigh,
                    currentHighSeat,
                    context.mustOpen,
                    context.runningScores,
                    context.onBarrel,
                    context.goldenDeal};
}

HiddenGameRequest HiddenGameRequest::of(std::int64_t id, const HiddenGameContext& context) {
  return HiddenGameRequest{id,
                           context.seat,
                           context.hand.cards(),
                           context.contract,
                           context.hiddenContract,
                           context.onBarrel,
                           context.runningScores};
}

UnhideRequest UnhideRequest::of(std::int64_t id, const UnhideContext& context) {
  return UnhideRequest{id,
                       context.seat,
                       context.hand.cards(),
                       context.widow,
                       context.hiddenContract,
                       context.auctionContract,
                       context.reopensAuction,
                       context.runningScores};
}

DiscardStyleRequest DiscardStyleRequest::of(std::int64_t id, const DiscardContext& context) {
  // Swapping runningScores and distributionCounts would still compile and send each under the
  // other's key. The result has no kind yet; DistributeRequest::of and DiscardRequest::of wrap it
  // in a type that supplies one.
  return DiscardStyleRequest{id,
                             context.seat,
                             context.hand.cards(),
                             context.opponents,
                             context.contract,
                             context.runningScores,
                             context.distributionCounts,
                             context.onBarrel,
                             context.goldenDeal};
}

RaiseRequest RaiseRequest::of(std::int64_t id, int seat, const RaiseContext& context) {
  return RaiseRequest{id, seat, context.hand.cards(), context.contract};
}

PlayRequest PlayRequest::of(std::int64_t id, const PlayContext& context) {
  // The span only views the plays; they are copied into the request's own vector below.
  const std::span<const PlayedCard> plays = context.trick.plays();
  return PlayRequest{.id = id,
                     .seat = context.seat,
                     .hand = context.hand.cards(),
                     .legalCards = context.legalCards,
                     .declarableMarriages = {context.declarableMarriages.begin(),
                                             context.declarableMarriages.end()},
                     .trickLeader = context.trick.leader,
                     .trickPlays = {plays.begin(), plays.end()},
                     .trump = context.trick.trump,
                     .trickPoints = context.trickPoints,
                     .marriagePoints = context.marriagePoints,
                     .contract = context.contract,
                     .declarerSeat = context.declarerSeat,
                     .trumpDeclarerSeat = context.trumpDeclarerSeat,
                     .runningScores = context.runningScores,
                     .onBarrel = context.onBarrel,
                     .goldenDeal = context.goldenDeal,
                     .hiddenGame = context.hiddenGame,
                     .bids = context.bids,
                     .declaredMarriages = context.declaredMarriages};
}

// DecisionRequest.

std::int64_t DecisionRequest::id() const {
  // Each alternative has an id and a seat, the two discard kinds through their base, so one
  // generic lambda serves them all.
  return std::visit([](const auto& r) { return r.id; }, _value);
}

int DecisionRequest::seat() const {
  return std::visit([](const auto& r) { return r.seat; }, _value);
}

std::string_view DecisionRequest::kind() const {
  // kKind is a static constant over a string literal, so the returned view stays valid after the
  // request is gone.
  return std::visit([](const auto& r) { return r.kKind; }, _value);
}

Json DecisionRequest::toJson() const {
  return std::visit(
      [](const auto& r) {
        Json json = Json::object();
        json["kind"] = r.kKind;
        json["id"] = r.id;
        json["seat"] = r.seat;
        // r still has its concrete type here, which is what selects the overload.
        writeFields(json, r);
        return json;
      },
      _value);
}

DecisionRequest DecisionRequest::mapSeats(const SeatMap& toLocal) const {
  return std::visit(
      [&](auto r) {
        // r is taken by value, so the request this is called on stays unchanged. The asked seat is
        // common to all kinds and is turned here, the other seats in rotateFields.
        r.seat = toLocal(r.seat);
        rotateFields(r, toLocal);
        // std::visit needs one return type for all alternatives, so each rotated request is
        // wrapped again.
        return DecisionRequest(std::move(r));
      },
      _value);
}

DecisionRequest DecisionRequest::fromJson(const Json& map) {
  requireObject(map);
  // The empty tag exists to let decodeKind deduce the variant's list of types.
  return decodeKind(readString(map, "kind"), map, std::type_identity<Variant>{});
}

// Answers.

BidAnswer BidAnswer::of(std::int64_t id, Bid bid) {
  // A pass gets 0 whatever amount the bid holds, so two passes made here with the same id compare
  // equal.
  return BidAnswer{id, bid.isPass, bid.isPass ? 0 : bid.amount};
}

Bid BidAnswer::bid() const {
  return pass ? Bid::pass() : Bid::of(value);
}

Json BidAnswer::payload() const {
  return Json{{"id", id}, {"pass", pass}, {"value", value}};
}

BidAnswer BidAnswer::fromPayload(const Json& message) {
  requireObject(message);
  // The value is read for a pass too and kept as received: a pass sent with 120 stores 120, though
  // bid() still returns a pass.
  return BidAnswer{readInt(message, "id"), readBool(message, "pass"), readInt(message, "value")};
}

Json BoolAnswer::payload() const {
  return Json{{"id", id}, {"value", value}};
}

BoolAnswer BoolAnswer::fromPayload(const Json& message) {
  requireObject(message);
  return BoolAnswer{readInt(message, "id"), readBool(message, "value")};
}

Json RaiseAnswer::payload() const {
  // Keeping the contract is sent as an explicit null, so the key is there either way.
  return Json{{"id", id}, {"value", value ? Json(*value) : Json(nullptr)}};
}

RaiseAnswer RaiseAnswer::fromPayload(const Json& message) {
  requireObject(message);
  return RaiseAnswer{readInt(message, "id"), readIntOrNull(message, "value")};
}

Json PlayAnswer::payload() const {
  return Json{{"id", id}, {"card", card.index()}, {"declareMarriage", suitJson(declareMarriage)}};
}

PlayAnswer PlayAnswer::fromPayload(const Json& message) {
  requireObject(message);
  const std::int64_t id = readInt(message, "id");
  const Card card = readCard(message, "card");
  return PlayAnswer{id, card, readSuitOrNull(message, "declareMarriage")};
}

Json DiscardAnswer::payload() const {
  Json list = Json::array();
  for (const CardGift& gift : gifts)
    list.push_back(Json{{"card", gift.card.index()}, {"toSeat", gift.toSeat}});
  return Json{{"id", id}, {"gifts", std::move(list)}};
}

DiscardAnswer DiscardAnswer::fromPayload(const Json& message) {
  requireObject(message);
  // An empty list gives an answer without gifts, while one bad entry throws and the gifts read
  // before it are dropped.
  DiscardAnswer answer{readInt(message, "id"), {}};
  for (const Json& element : readList(message, "gifts")) {
    const Json& gift = requireObject(element);
    const Card card = readCard(gift, "card");
    answer.gifts.push_back(CardGift{card, readSeat(gift, "toSeat")});
  }
  return answer;
}

DiscardAnswer discardAnswerFor(std::int64_t id, const CardGifts& gifts, int localServerSeat) {
  // Rotating by (3 − m) mod 3 undoes the rotation that brought the request to table seats.
  const SeatMap toServer = seatRotation((kSeatCount - localServerSeat) % kSeatCount);
  DiscardAnswer answer{id, {}};
  for (const CardGift& gift : gifts)
    answer.gifts.push_back(CardGift{gift.card, toServer(gift.toSeat)});
  return answer;
}

}  // namespace ledrin
