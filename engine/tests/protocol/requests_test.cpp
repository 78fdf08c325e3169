/*
 * Checks the questions a server puts to a seat and the answers that come back: their JSON form,
 * their refusals, the change between server seats and table seats, and the contexts rebuilt from
 * them. Most tests draw on the fixed list from sampleRequests. The later ones use questions from
 * real play: kept matches supply contexts that must survive the wire, and OnlineSeat then plays
 * whole hands through the full path of request, wire text, rotation, context, answer and wire text
 * again. The house rules do not travel in a request, so toContext is handed them separately.
 */
#include "protocol/requests.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "ai/classic_ai.h"
#include "engine_fixtures.h"
#include "errors.h"
#include "hand_engine.h"
#include "protocol/protocol_fixtures.h"
#include "test_cards.h"

namespace ledrin {
namespace {

// One request of every kind, with per-seat lists whose entries all differ so that a list left
// unpermuted, or permuted the wrong way, shows. Two kinds come twice: with their nullable seats
// and trump present, and absent.
std::vector<DecisionRequest> sampleRequests() {
  // The order of the list returned below matters: other tests take entries 0 and 1 for the two
  // bids, and 7 and 8 for the two plays, by index. Put a new sample at the end, or those indexes
  // must change as well.
  const BidRequest bid{.id = 11,
                       .seat = 1,
                       .hand = parseCards("9S JS QH KH 10D AD AC"),
                       .currentHigh = 105,
                       .currentHighSeat = 0,
                       .mustOpen = false,
                       .runningScores = {120, -35, 410},
                       .onBarrel = {false, false, true},
                       .goldenDeal = true};
  // The opening bid: nobody holds the high yet, so currentHighSeat is absent and currentHigh is 0.
  const BidRequest openingBid{.id = 12,
                              .seat = 2,
                              .hand = parseCards("9C JC QC KC 10C AC 9D"),
                              .currentHigh = 0,
                              .currentHighSeat = std::nullopt,
                              .mustOpen = true,
                              .runningScores = {0, 5, 10},
                              .onBarrel = {true, false, false},
                              .goldenDeal = false};
  // Here onBarrel is a single flag for the asked seat, unlike the per-seat lists of the same name
  // in the other samples, so rotation must leave it alone.
  const HiddenGameRequest hidden{.id = 13,
                                 .seat = 0,
                                 .hand = parseCards("KS QS AS 10S 9H JH QD"),
                                 .contract = 100,
                                 .hiddenContract = 120,
                                 .onBarrel = true,
                                 .runningScores = {880, 300, -120}};
  const UnhideRequest unhide{.id = 14,
                             .seat = 2,
                             .hand = parseCards("AH 10H KH QH 9S JS QS"),
                             .widow = parseCards("9D JD QD"),
                             .hiddenContract = 120,
                             .auctionContract = 110,
                             .reopensAuction = true,
                             .runningScores = {5, 10, 15}};
  // Both discard-style kinds are made from this one value. The opponents are a list of seat
  // numbers and not a list with one entry per seat: rotation has to map the numbers and keep their
  // order.
  DiscardStyleRequest declarer{.id = 15,
                               .seat = 1,
                               .hand = parseCards("AS 10S KS QS AH 10H 9C JC 9D JD"),
                               .opponents = {2, 0},
                               .contract = 120,
                               .runningScores = {200, 640, 95},
                               .distributionCounts = {0, 2, 1},
                               .onBarrel = {false, true, false},
                               .goldenDeal = false};
  // Copies the fields as they are now, with id 15 and no golden deal. The changes below reach only
  // the discard sample, so the two kinds differ in more than their name.
  const DistributeRequest distribute{declarer};
  declarer.id = 16;
  declarer.goldenDeal = true;
  const DiscardRequest discard{declarer};
  const RaiseRequest raise{
      .id = 17, .seat = 0, .hand = parseCards("AS 10S KS QS AH 10H KH QH"), .contract = 115};
  // The play sample with its nullable fields present. Its trick is still empty, so the trick
  // leader is the asked seat itself and all the cards in the hand are legal.
  const PlayRequest lead{.id = 18,
                         .seat = 2,
                         .hand = parseCards("KH QH AH KS QS 9C JD 10D"),
                         .legalCards = parseCards("KH QH AH KS QS 9C JD 10D"),
                         .declarableMarriages = {Suit::hearts, Suit::spades},
                         .trickLeader = 2,
                         .trickPlays = {},
                         .trump = Suit::diamonds,
                         .trickPoints = {21, 0, 14},
                         .marriagePoints = {0, 80, 0},
                         .contract = 140,
                         .declarerSeat = 2,
                         .trumpDeclarerSeat = 1,
                         .runningScores = {100, 200, 300},
                         .onBarrel = {false, false, true},
                         .goldenDeal = true,
                         .hiddenGame = false,
                         .bids = {100, 0, 140},
                         .declaredMarriages = {0, 80, 0}};
  // The play sample with its nullable fields absent and two cards already in the trick. Spades
  // were led and 9S is the only spade in the hand, which makes it the only legal card.
  const PlayRequest follow{.id = 19,
                           .seat = 2,
                           .hand = parseCards("9S AH 9C JD 10D"),
                           .legalCards = parseCards("9S"),
                           .declarableMarriages = {},
                           .trickLeader = 0,
                           .trickPlays = {{0, parseCard("10S")}, {1, parseCard("AS")}},
                           .trump = std::nullopt,
                           .trickPoints = {30, 11, 0},
                           .marriagePoints = {0, 0, 0},
                           .contract = 100,
                           .declarerSeat = 0,
                           .trumpDeclarerSeat = std::nullopt,
                           .runningScores = {-40, 0, 40},
                           .onBarrel = {false, true, false},
                           .goldenDeal = false,
                           .hiddenGame = true,
                           .bids = {100, 0, 0},
                           .declaredMarriages = {0, 0, 0}};
  return {bid, openingBid, hidden, unhide, distribute, discard, raise, lead, follow};
}

DecisionRequest sampleOfKind(std::string_view kind) {
  // Gives a copy of the first sample of the kind, so "bid" means entry 0 and "play" means entry 7.
  // The second sample of those kinds can be reached only by index.
  for (const DecisionRequest& request : sampleRequests())
    if (request.kind() == kind) return request;
  // Not a ProtocolException, so protocolError would not take a misspelt kind for a refusal by the
  // decoder.
  throw std::invalid_argument("no sample of kind " + std::string(kind));
}

std::vector<std::string> keysOf(const Json& object) {
  std::vector<std::string> keys;
  // The keys come in the order in which the object holds them. The lists compared with this are
  // not alphabetical, so the tests rely on a Json type that keeps insertion order.
  for (const auto& item : object.items()) keys.push_back(item.key());
  return keys;
}

// The text of the ProtocolException `run` throws, or "accepted".
std::string protocolError(const std::function<void()>& run) {
  // Success gives a word instead of an empty string, so a failed comparison says plainly that the
  // bad input was accepted.
  try {
    run();
  } catch (const ProtocolException& error) {
    return error.what();
  }
  return "accepted";
}

TEST(DecisionRequest, EveryKindRoundTripsThroughItsWireText) {
  const std::vector<std::string> head = {"kind", "id", "seat"};
  // Shared by the distribute and discard entries below, whose fields are the same.
  const std::vector<std::string> discardKeys = {"hand",          "opponents",          "contract",
                                                "runningScores", "distributionCounts", "onBarrel",
                                                "goldenDeal"};
  // Holds only the keys after the common head. A sample of a kind with no entry here makes at()
  // throw, so a new kind needs its key list too.
  const std::map<std::string_view, std::vector<std::string>> fieldKeys = {
      {"bid",
       {"hand", "currentHigh", "currentHighSeat", "mustOpen", "runningScores", "onBarrel",
        "goldenDeal"}},
      {"hiddenGame", {"hand", "contract", "hiddenContract", "onBarrel", "runningScores"}},
      {"unhide",
       {"hand", "widow", "hiddenContract", "auctionContract", "reopensAuction", "runningScores"}},
      {"distribute", discardKeys},
      {"discard", discardKeys},
      {"raise", {"hand", "contract"}},
      {"play",
       {"hand", "legalCards", "declarableMarriages", "trickLeader", "trickPlays", "trump",
        "trickPoints", "marriagePoints", "contract", "declarerSeat", "trumpDeclarerSeat",
        "runningScores", "onBarrel", "goldenDeal", "hiddenGame", "bids", "declaredMarriages"}},
  };
  for (const DecisionRequest& request : sampleRequests()) {
    SCOPED_TRACE(request.toJson().dump());
    const Json json = request.toJson();
    // The expected order is kind, id and seat, then the fields of the kind. Comparing whole lists
    // catches an extra key as well as a missing or misplaced one.
    std::vector<std::string> expected = head;
    const auto& fields = fieldKeys.at(request.kind());
    expected.insert(expected.end(), fields.begin(), fields.end());
    EXPECT_EQ(keysOf(json), expected);
    EXPECT_EQ(json.at("kind").get<std::string>(), request.kind());
    // Goes through text and not just through the Json value, so numbers, nulls and lists are read
    // back as a receiver would get them.
    EXPECT_EQ(DecisionRequest::fromJson(Json::parse(json.dump())), request);
  }
}

TEST(DecisionRequest, WritesCardsSuitsTrickPlaysAndAbsentValuesAsTheWireHasThem) {
  // A card travels as suit * 6 + rank, with spades 0, clubs 1, diamonds 2 and hearts 3, and the
  // ranks 9, J, Q, K, 10, A as 0 to 5. So AS is 0 * 6 + 5 = 5 and QH is 3 * 6 + 2 = 20. The hand
  // keeps the order given and is not sorted.
  EXPECT_EQ(sampleOfKind("raise").toJson().dump(),
            R"({"kind":"raise","id":17,"seat":0,"hand":[5,4,3,2,23,22,21,20],"contract":115})");

  const Json lead = sampleRequests()[7].toJson();
  // Hearts is 3 and spades 0. The set is written in the order in which the suits were added, so it
  // is not [0,3].
  EXPECT_EQ(lead["declarableMarriages"].dump(), "[3,0]");
  EXPECT_EQ(lead["trump"], 2);
  EXPECT_EQ(lead["trickPlays"].dump(), "[]");

  const Json follow = sampleRequests()[8].toJson();
  // Each play is an object with its seat, in the order played: 10S is 4 and AS is 5.
  EXPECT_EQ(follow["trickPlays"].dump(), R"([{"seat":0,"card":4},{"seat":1,"card":5}])");
  // Absent values are written as null and their keys stay in the object, although the reader would
  // also accept a missing key.
  EXPECT_TRUE(follow["trump"].is_null());
  EXPECT_TRUE(follow["trumpDeclarerSeat"].is_null());
  EXPECT_TRUE(sampleRequests()[1].toJson()["currentHighSeat"].is_null());
}

TEST(DecisionRequest, ReadsNullableValuesAndTheMarriageSetLeniently) {
  // Missing nullable keys read as null.
  Json bid = sampleOfKind("bid").toJson();
  // The sample holds seat 0 here, so the absent result below can come only from the erased key.
  bid.erase("currentHighSeat");
  EXPECT_EQ(DecisionRequest::fromJson(bid).get<BidRequest>()->currentHighSeat, std::nullopt);

  Json play = sampleRequests()[7].toJson();
  play.erase("trump");
  play.erase("trumpDeclarerSeat");
  const DecisionRequest decoded = DecisionRequest::fromJson(play);
  EXPECT_EQ(decoded.get<PlayRequest>()->trump, std::nullopt);
  EXPECT_EQ(decoded.get<PlayRequest>()->trumpDeclarerSeat, std::nullopt);

  // A suit named twice is held once, at its first place.
  play["declarableMarriages"] = Json::parse("[3, 3, 0, 3]");
  EXPECT_EQ(DecisionRequest::fromJson(play).toJson()["declarableMarriages"].dump(), "[3,0]");
}

TEST(DecisionRequest, RejectsMalformedInputWithTheReadersMessages) {
  struct Case {
    std::string_view kind;  // the sample the field is replaced in
    std::string key;
    std::optional<std::string> value;  // JSON text; none removes the key
    std::string message;
  };
  // Each row spoils one key of an otherwise valid sample, so the message can come from that key
  // alone. In currentHighSeat, -1 is an error and not another way to say that nobody holds the
  // high. The onBarrel rows show that a bid wants a list and a hidden game a single bool. A trick
  // in progress holds at most 2 plays, since with three seats a third would complete it.
  const Case cases[] = {
      {"bid", "kind", R"("shuffle")", "unknown request kind: shuffle"},
      {"bid", "kind", std::nullopt, "expected string at \"kind\""},
      {"bid", "id", "11.0", "expected int at \"id\""},
      {"bid", "id", std::nullopt, "expected int at \"id\""},
      {"bid", "seat", "3", "seat out of range: 3"},
      {"bid", "hand", "[1, 24]", "card index out of range: 24"},
      {"bid", "hand", R"([1, "2"])", "expected an int"},
      {"bid", "hand", "null", "expected list at \"hand\""},
      {"bid", "currentHighSeat", R"("0")", "expected int? at \"currentHighSeat\""},
      {"bid", "currentHighSeat", "-1", "seat out of range: -1"},
      {"bid", "mustOpen", "0", "expected bool at \"mustOpen\""},
      {"bid", "runningScores", "[1, 2]", "expected 3 entries at \"runningScores\""},
      {"bid", "runningScores", "[1, 2, 3.5]", "expected an int"},
      {"bid", "onBarrel", "false", "expected bools at \"onBarrel\""},
      {"bid", "onBarrel", "[true, 1, false]", "expected bools at \"onBarrel\""},
      {"hiddenGame", "onBarrel", "[false, false, false]", "expected bool at \"onBarrel\""},
      {"unhide", "widow", "null", "expected list at \"widow\""},
      {"discard", "opponents", "[1, 3]", "seat out of range: 3"},
      {"discard", "opponents", "2", "expected list at \"opponents\""},
      {"distribute", "distributionCounts", std::nullopt, "expected list at \"distributionCounts\""},
      {"raise", "contract", R"("120")", "expected int at \"contract\""},
      {"play", "trickPlays", "[5]", "expected an object"},
      {"play", "trickPlays", R"([{"seat": 1}])", "expected int at \"card\""},
      {"play", "trickPlays", R"([{"card": 4}])", "expected int at \"seat\""},
      {"play", "trickPlays", R"([{"seat": 1, "card": 30}])", "card index out of range: 30"},
      {"play", "trickPlays", R"([{"seat": 4, "card": 3}])", "seat out of range: 4"},
      {"play", "trickPlays",
       R"([{"seat": 0, "card": 1}, {"seat": 1, "card": 2}, {"seat": 2, "card": 3}])",
       "expected at most 2 entries at \"trickPlays\""},
      {"play", "trump", "4", "suit index out of range: 4"},
      {"play", "trump", R"("hearts")", "expected int? at \"trump\""},
      {"play", "declarableMarriages", "[0, -1]", "suit index out of range: -1"},
      {"play", "trickLeader", "null", "expected int at \"trickLeader\""},
      {"play", "declaredMarriages", std::nullopt, "expected list at \"declaredMarriages\""},
  };
  for (const Case& bad : cases) {
    // A fresh copy for each row, so one spoiled field does not carry over into the next.
    Json json = sampleOfKind(bad.kind).toJson();
    // A row without a value removes the key. That differs from the text "null", which keeps the
    // key with a null value.
    if (bad.value)
      json[bad.key] = Json::parse(*bad.value);
    else
      json.erase(bad.key);
    SCOPED_TRACE(json.dump());
    EXPECT_EQ(protocolError([&] { DecisionRequest::fromJson(json); }), bad.message);
  }
  // Valid JSON that is not an object has to be refused before any key is looked up.
  for (const char* notAnObject : {"[]", "null", R"("bid")", "7"})
    EXPECT_EQ(protocolError([&] { DecisionRequest::fromJson(Json::parse(notAnObject)); }),
              "expected an object")
        << notAnObject;
}

TEST(DecisionRequest, RotationThereAndBackIsTheIdentity) {
  for (const DecisionRequest& request : sampleRequests()) {
    SCOPED_TRACE(request.toJson().dump());
    // Rotation by 0 must change nothing, not even the order of a list.
    EXPECT_EQ(request.mapSeats(seatRotation(0)), request);
    // Every m is tried on each sample, not just the asked seat's own, so the asked seat does not
    // always land on 0.
    for (int m = 0; m < kSeatCount; ++m) {
      const DecisionRequest local = request.mapSeats(seatRotation(m));
      EXPECT_EQ(local.id(), request.id());
      EXPECT_EQ(local.kind(), request.kind());
      // The way back from m is 3 - m: 1 is undone by 2 and 2 by 1. The remainder turns the 3 that
      // m = 0 would give into 0, since 3 is not a seat.
      EXPECT_EQ(local.mapSeats(seatRotation((kSeatCount - m) % kSeatCount)), request);
    }
  }
}

TEST(DecisionRequest, RotationMovesSeatsAndPermutesPerSeatLists) {
  struct Case {
    std::string_view name;
    DecisionRequest server;
    int m;
    DecisionRequest local;
  };
  // Rotation by m sends server seat s to (s - m + 3) % 3, so entry i of a rotated list is entry (i
  // + m) % 3 of the server's. With m = 2 the scores {0, 5, 10} become {10, 0, 5}. The absent high
  // seat is left untouched, as it must stay absent.
  BidRequest bidLocal = *sampleRequests()[1].get<BidRequest>();  // m = 2: [a, b, c] → [c, a, b]
  bidLocal.seat = 0;
  bidLocal.runningScores = {10, 0, 5};
  bidLocal.onBarrel = {false, true, false};

  BidRequest highLocal = *sampleRequests()[0].get<BidRequest>();  // m = 1: [a, b, c] → [b, c, a]
  highLocal.seat = 0;
  // Server seat 0 becomes (0 - 1 + 3) % 3 = 2.
  highLocal.currentHighSeat = 2;
  highLocal.runningScores = {-35, 410, 120};
  highLocal.onBarrel = {false, true, false};

  HiddenGameRequest hiddenLocal = *sampleOfKind("hiddenGame").get<HiddenGameRequest>();
  hiddenLocal.seat = 2;  // m = 1 rotates seat 0 to 2; the single flag stays as it is
  hiddenLocal.runningScores = {300, -120, 880};

  DiscardRequest discardLocal = *sampleOfKind("discard").get<DiscardRequest>();
  discardLocal.seat = 0;
  // The server's {2, 0} becomes {1, 2}: each number is mapped in its place. Permuting the entries
  // as in a per-seat list would be wrong here.
  discardLocal.opponents = {1, 2};
  discardLocal.runningScores = {640, 95, 200};
  discardLocal.distributionCounts = {2, 1, 0};
  discardLocal.onBarrel = {true, false, false};

  // Starts from the server's request, so whatever is not set below must come through rotation
  // unchanged: the hand, the legal cards, the contract, the flags and the absent trump seat.
  PlayRequest followLocal = *sampleRequests()[8].get<PlayRequest>();
  followLocal.seat = 0;
  followLocal.trickLeader = 1;
  // The seats move from 0 and 1 to 1 and 2, while the order of play and the cards stay.
  followLocal.trickPlays = {{1, parseCard("10S")}, {2, parseCard("AS")}};
  followLocal.declarerSeat = 1;
  followLocal.trickPoints = {0, 30, 11};
  followLocal.marriagePoints = {0, 0, 0};
  followLocal.runningScores = {40, -40, 0};
  followLocal.onBarrel = {false, false, true};
  followLocal.bids = {0, 100, 0};

  PlayRequest leadLocal = *sampleRequests()[7].get<PlayRequest>();
  leadLocal.seat = 0;
  leadLocal.trickLeader = 0;
  leadLocal.declarerSeat = 0;
  // Declarer and trump declarer are different seats in this sample, 2 and 1, and go to 0 and 2, so
  // mixing up the two fields would show.
  leadLocal.trumpDeclarerSeat = 2;
  leadLocal.trickPoints = {14, 21, 0};
  // The lone 80 sits at server seat 1 and moves to table seat 2, matching the trump declarer's new
  // seat.
  leadLocal.marriagePoints = {0, 0, 80};
  leadLocal.runningScores = {300, 100, 200};
  leadLocal.onBarrel = {true, false, false};
  leadLocal.bids = {140, 100, 0};
  leadLocal.declaredMarriages = {0, 0, 80};

  RaiseRequest raiseLocal = *sampleOfKind("raise").get<RaiseRequest>();
  // Seat 0 with m = 2 gives 1. The seat is the only field of a raise that rotation touches.
  raiseLocal.seat = 1;

  const Case cases[] = {
      {"bid without a high seat", sampleRequests()[1], 2, bidLocal},
      {"bid with a high seat", sampleRequests()[0], 1, highLocal},
      {"hidden game", sampleOfKind("hiddenGame"), 1, hiddenLocal},
      {"discard", sampleOfKind("discard"), 1, discardLocal},
      {"follow", sampleRequests()[8], 2, followLocal},
      {"lead", sampleRequests()[7], 2, leadLocal},
      {"raise", sampleOfKind("raise"), 2, raiseLocal},
  };
  for (const Case& c : cases) {
    // Several rows share a kind, so the trace carries the row's name.
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.server.mapSeats(seatRotation(c.m)), c.local);
  }
}

TEST(DiscardAnswer, GiftsChosenAtTableSeatsGoBackToServerSeats) {
  // The local player sits at server seat 1; its opponents, server seats 2 and 0, are table seats
  // 1 and 2.
  const DecisionRequest local = sampleOfKind("discard").mapSeats(seatRotation(1));
  // A request rotated by its own seat always puts the asked player at 0.
  EXPECT_EQ(local.seat(), 0);
  EXPECT_EQ(local.get<DiscardRequest>()->opponents, (std::vector<int>{1, 2}));

  // Table seat t goes back to server seat (t + m) % 3. With m = 1 the 9C for table seat 2 goes to
  // server seat 0, and the JD for table seat 1 goes to server seat 2. The order of the gifts is
  // kept.
  const CardGifts chosen = {{parseCard("9C"), 2}, {parseCard("JD"), 1}};
  const DiscardAnswer answer = discardAnswerFor(16, chosen, 1);
  EXPECT_EQ(answer.payload().dump(),
            R"({"id":16,"gifts":[{"card":6,"toSeat":0},{"card":13,"toSeat":2}]})");
  // Tries all nine pairs of rotation and seat: a gift aimed at the rotated seat must name the
  // original server seat again.
  for (int m = 0; m < kSeatCount; ++m)
    for (int seat = 0; seat < kSeatCount; ++seat)
      EXPECT_EQ(discardAnswerFor(1, {{parseCard("9S"), seatRotation(m)(seat)}}, m).gifts[0].toSeat,
                seat);
}

TEST(Answers, PayloadsRoundTripWithIdFirst) {
  // Works for any answer type that has kWireType, payload and fromPayload. The type is deduced
  // from a const reference, so decay_t is needed to strip that before the static members can be
  // named.
  const auto check = [](const auto& answer, const std::vector<std::string>& keys,
                        const std::string& text) {
    using Answer = std::decay_t<decltype(answer)>;
    SCOPED_TRACE(Answer::kWireType);
    const Json payload = answer.payload();
    EXPECT_EQ(keysOf(payload), keys);
    // The exact text fixes key order and null handling. The round trip alone would also pass if
    // the writer and the reader changed together.
    EXPECT_EQ(payload.dump(), text);
    EXPECT_EQ(Answer::fromPayload(Json::parse(payload.dump())), answer);
  };
  check(BidAnswer::of(1, Bid::of(115)), {"id", "pass", "value"},
        R"({"id":1,"pass":false,"value":115})");
  // A pass still writes its value key, as 0, because the reader requires an int there.
  check(BidAnswer::of(2, Bid::pass()), {"id", "pass", "value"},
        R"({"id":2,"pass":true,"value":0})");
  check(BoolAnswer{3, true}, {"id", "value"}, R"({"id":3,"value":true})");
  check(RaiseAnswer{4, 140}, {"id", "value"}, R"({"id":4,"value":140})");
  check(RaiseAnswer{5, std::nullopt}, {"id", "value"}, R"({"id":5,"value":null})");
  // The card is 3 * 6 + 3 = 21 and the marriage is the bare suit index 3, so the two numbers are
  // on different scales.
  check(PlayAnswer{6, parseCard("KH"), Suit::hearts}, {"id", "card", "declareMarriage"},
        R"({"id":6,"card":21,"declareMarriage":3})");
  check(PlayAnswer{7, parseCard("9S"), std::nullopt}, {"id", "card", "declareMarriage"},
        R"({"id":7,"card":0,"declareMarriage":null})");
  // Gifts are written in the order chosen, although the second card and seat are lower than the
  // first.
  check(DiscardAnswer{8, {{parseCard("AH"), 2}, {parseCard("9S"), 0}}}, {"id", "gifts"},
        R"({"id":8,"gifts":[{"card":23,"toSeat":2},{"card":0,"toSeat":0}]})");

  // These names are what the other side uses to tell the answers apart, so they are fixed here as
  // literals.
  EXPECT_EQ(BidAnswer::kWireType, "bidAnswer");
  EXPECT_EQ(BoolAnswer::kWireType, "boolAnswer");
  EXPECT_EQ(RaiseAnswer::kWireType, "raiseAnswer");
  EXPECT_EQ(PlayAnswer::kWireType, "playAnswer");
  EXPECT_EQ(DiscardAnswer::kWireType, "discardAnswer");
}

TEST(Answers, ABidAnswerThatPassesIsAPassWhateverItsValue) {
  // The pass flag decides, so the 5 beside it is ignored and does not turn the answer into a bid.
  // The second check goes the other way: a bid of 0 is read back as a bid of 0.
  const BidAnswer answer = BidAnswer::fromPayload(Json::parse(R"({"id":1,"pass":true,"value":5})"));
  EXPECT_EQ(answer.bid(), Bid::pass());
  EXPECT_EQ(BidAnswer::fromPayload(BidAnswer::of(1, Bid::of(0)).payload()).bid(), Bid::of(0));
}

TEST(Answers, RejectMalformedPayloads) {
  struct Case {
    std::function<void(const Json&)> decode;
    std::string text;
    std::string message;
  };
  // These wrappers drop the decoded result and give the five static readers one signature, so they
  // fit in a single table.
  const auto bid = [](const Json& j) { BidAnswer::fromPayload(j); };
  const auto flag = [](const Json& j) { BoolAnswer::fromPayload(j); };
  const auto raise = [](const Json& j) { RaiseAnswer::fromPayload(j); };
  const auto play = [](const Json& j) { PlayAnswer::fromPayload(j); };
  const auto discard = [](const Json& j) { DiscardAnswer::fromPayload(j); };
  // The value of a bid and the card of a play are required, while a raise may be null but not 1.5.
  // A gift is checked for its card and its seat alike: 3 is one past the last seat, and -1 lies
  // below the first card.
  const Case cases[] = {
      {bid, "[]", "expected an object"},
      {bid, R"({"pass":true,"value":0})", "expected int at \"id\""},
      {bid, R"({"id":1,"pass":false})", "expected int at \"value\""},
      {bid, R"({"id":1,"pass":"no","value":100})", "expected bool at \"pass\""},
      {flag, R"({"id":1,"value":"yes"})", "expected bool at \"value\""},
      {flag, "null", "expected an object"},
      {raise, R"({"id":1,"value":1.5})", "expected int? at \"value\""},
      {play, R"({"id":1,"card":24,"declareMarriage":null})", "card index out of range: 24"},
      {play, R"({"id":1,"card":21,"declareMarriage":4})", "suit index out of range: 4"},
      {play, R"({"id":1,"declareMarriage":null})", "expected int at \"card\""},
      {discard, R"({"id":1})", "expected list at \"gifts\""},
      {discard, R"({"id":1,"gifts":[3]})", "expected an object"},
      {discard, R"({"id":1,"gifts":[{"card":3,"toSeat":3}]})", "seat out of range: 3"},
      {discard, R"({"id":1,"gifts":[{"card":-1,"toSeat":1}]})", "card index out of range: -1"},
  };
  for (const Case& bad : cases) {
    SCOPED_TRACE(bad.text);
    EXPECT_EQ(protocolError([&] { bad.decode(Json::parse(bad.text)); }), bad.message);
  }
}

TEST(DecisionRequest, EachKindFillsTheContextALocalSeatWouldGet) {
  GameRules rules;
  // Changed from the plain rules so that the comparisons can show the rules passed in arriving,
  // and not a default-built set.
  rules.allowHiddenGame = true;
  rules.winningScore = 1500;

  // The star copies the request out of the list at once. The list is a temporary that is gone
  // after this statement, so a pointer kept from get would dangle.
  const BidRequest bid = *sampleRequests()[0].get<BidRequest>();
  const BidContext bidContext = bid.toContext(rules);
  EXPECT_EQ(bidContext.seat, 1);
  EXPECT_EQ(bidContext.hand.cards(), bid.hand);
  // The request's currentHigh becomes the context's startingHigh.
  EXPECT_EQ(bidContext.startingHigh, 105);
  EXPECT_EQ(bidContext.rules, rules);
  EXPECT_FALSE(bidContext.mustOpen);
  EXPECT_EQ(bidContext.runningScores, bid.runningScores);
  EXPECT_EQ(bidContext.onBarrel, bid.onBarrel);
  EXPECT_TRUE(bidContext.goldenDeal);

  // toContext is called within the same statement as sampleOfKind, while the temporary request
  // that get points into is still alive.
  const HiddenGameContext hidden =
      sampleOfKind("hiddenGame").get<HiddenGameRequest>()->toContext(rules);
  EXPECT_EQ(hidden.seat, 0);
  EXPECT_EQ(hidden.contract, 100);
  EXPECT_EQ(hidden.hiddenContract, 120);
  EXPECT_TRUE(hidden.onBarrel);
  EXPECT_EQ(hidden.rules, rules);
  EXPECT_EQ(hidden.runningScores, (PerSeat<Points>{880, 300, -120}));

  const UnhideContext unhide = sampleOfKind("unhide").get<UnhideRequest>()->toContext(rules);
  EXPECT_EQ(unhide.seat, 2);
  EXPECT_EQ(unhide.widow, parseCards("9D JD QD"));
  EXPECT_EQ(unhide.hiddenContract, 120);
  EXPECT_EQ(unhide.auctionContract, 110);
  EXPECT_TRUE(unhide.reopensAuction);
  EXPECT_EQ(unhide.runningScores, (PerSeat<Points>{5, 10, 15}));

  for (std::string_view kind : {"distribute", "discard"}) {
    SCOPED_TRACE(kind);
    // Held in a variable because the pointer below refers into it and is used until the end of the
    // loop body.
    const DecisionRequest request = sampleOfKind(kind);
    // The two get calls return pointers to sibling types, which a conditional expression cannot
    // join. Casting one of them to the shared base lets the other convert to it.
    const DiscardStyleRequest* fields =
        kind == "discard" ? static_cast<const DiscardStyleRequest*>(request.get<DiscardRequest>())
                          : request.get<DistributeRequest>();
    const DiscardContext context = fields->toContext(rules);
    EXPECT_EQ(context.hand.cards(), fields->hand);
    EXPECT_EQ(context.seat, 1);
    EXPECT_EQ(context.opponents, (std::vector<int>{2, 0}));
    EXPECT_EQ(context.contract, 120);
    EXPECT_EQ(context.onBarrel, fields->onBarrel);
    EXPECT_EQ(context.goldenDeal, fields->goldenDeal);
    EXPECT_EQ(context.runningScores, fields->runningScores);
    EXPECT_EQ(context.distributionCounts, fields->distributionCounts);
  }

  const RaiseContext raise = sampleOfKind("raise").get<RaiseRequest>()->toContext(rules);
  // A raise context carries no seat, so the hand, contract and rules are what can be compared.
  EXPECT_EQ(raise.hand.size(), 8u);
  EXPECT_EQ(raise.contract, 115);
  EXPECT_EQ(raise.rules, rules);
}

TEST(DecisionRequest, APlayContextHoldsTheTrickAndABeliefFromTheHandAlone) {
  const GameRules rules;
  const PlayRequest follow = *sampleRequests()[8].get<PlayRequest>();
  const PlayContext context = follow.toContext(rules);

  // The expected trick is built by hand from the leader, the absent trump and the two plays in
  // order. It must equal the one toContext puts together from trickLeader, trump and trickPlays.
  Trick trick(0, std::nullopt);
  trick.add(0, parseCard("10S"));
  trick.add(1, parseCard("AS"));
  EXPECT_EQ(context.trick, trick);
  EXPECT_EQ(context.legalCards, parseCards("9S"));
  EXPECT_TRUE(context.declarableMarriages.empty());
  EXPECT_EQ(context.trumpDeclarerSeat, std::nullopt);
  EXPECT_EQ(context.contract, 100);
  EXPECT_EQ(context.declarerSeat, 0);
  EXPECT_EQ(context.trickPoints, follow.trickPoints);
  EXPECT_EQ(context.bids, follow.bids);
  EXPECT_TRUE(context.hiddenGame);

  // Five cards known in the seat's own hand leave 19 unknown, 19 / 2 = 9 assumed per opponent;
  // the cards already played are not known to have left the pool.
  const Belief& belief = context.belief;
  // The seat's own hand counts as fully known, 5 of 5, while nothing is known of the other two.
  // Their totals of 9 and 9 cover 18 of the 19 pool cards; the division drops the odd one.
  EXPECT_EQ(belief.seat, 2);
  EXPECT_EQ(belief.hand[2], masksOf("9S AH 9C JD 10D"));
  EXPECT_EQ(belief.known, (PerSeat<int>{0, 0, 5}));
  EXPECT_EQ(belief.total, (PerSeat<int>{9, 9, 5}));
  EXPECT_EQ(belief.poolCount, 19);
  // The ace of spades lies in the current trick and is still in the pool, whereas the ace of
  // hearts, held in the own hand, is not.
  EXPECT_TRUE(belief.inPool(rankOrder(Rank::ace), suitIndex(Suit::spades)));
  EXPECT_FALSE(belief.inPool(rankOrder(Rank::ace), suitIndex(Suit::hearts)));
  EXPECT_EQ(context.beliefPool, belief.pool);

  // An empty trick is led by the trick leader, with the trump in force.
  const PlayContext lead = sampleRequests()[7].get<PlayRequest>()->toContext(rules);
  EXPECT_EQ(lead.trick, Trick(2, Suit::diamonds));
  // One bit per suit index: hearts sets bit 3 and spades bit 0, which gives 9. The mask drops the
  // order in which the suits were named.
  EXPECT_EQ(lead.declarableMarriages.mask(), (1u << 3) | 1u);
  EXPECT_EQ(lead.trumpDeclarerSeat, 1);
  // Eight own cards leave 24 - 8 = 16 unknown, which splits evenly into 8 for each opponent.
  EXPECT_EQ(lead.belief.total, (PerSeat<int>{8, 8, 8}));
}

// The request the server sends for a question, as the client reads it from the wire text.
template <class R>
R overTheWire(const R& request) {
  const DecisionRequest received =
      DecisionRequest::fromJson(Json::parse(DecisionRequest(request).toJson().dump()));
  // get gives a null pointer when the decoded request is of another kind. A fatal assertion cannot
  // be used in a function that returns a value, so the failure is recorded here and an empty
  // request returned, to keep the caller going without reading through null.
  EXPECT_NE(received.get<R>(), nullptr) << received.toJson().dump();
  return received.get<R>() ? *received.get<R>() : R{};
}

// The fields a request carries; the play context's belief is rebuilt on the far side, so it is
// not among them.
auto carried(const BidContext& c) {
  // tie holds references and copies nothing, so the context must outlive the comparison. The
  // overloads let one check handle all context types. A field added to a context has to be added
  // to its overload, or a loss on the way goes unseen.
  return std::tie(c.seat, c.hand, c.startingHigh, c.rules, c.mustOpen, c.runningScores, c.onBarrel,
                  c.goldenDeal);
}
auto carried(const HiddenGameContext& c) {
  return std::tie(c.seat, c.hand, c.contract, c.hiddenContract, c.onBarrel, c.rules,
                  c.runningScores);
}
auto carried(const UnhideContext& c) {
  return std::tie(c.seat, c.hand, c.widow, c.hiddenContract, c.auctionContract, c.reopensAuction,
                  c.rules, c.runningScores);
}
auto carried(const DiscardContext& c) {
  return std::tie(c.hand, c.seat, c.opponents, c.contract, c.rules, c.onBarrel, c.goldenDeal,
                  c.runningScores, c.distributionCounts);
}
// The context has no seat to compare, so the raise loop in the test checks the request's seat
// separately.
auto carried(const RaiseContext& c) {
  return std::tie(c.hand, c.contract, c.rules);
}
// Includes the trick and the marriages, which toContext rebuilds from the request's plainer
// fields.
auto carried(const PlayContext& c) {
  return std::tie(c.seat, c.hand, c.trick, c.rules, c.runningScores, c.onBarrel, c.goldenDeal,
                  c.hiddenGame, c.bids, c.declaredMarriages, c.legalCards, c.declarableMarriages,
                  c.trickPoints, c.marriagePoints, c.contract, c.declarerSeat, c.trumpDeclarerSeat);
}

TEST(DecisionRequest, RequestsMadeFromTheEnginesQuestionsGiveTheQuestionsBack) {
  const GameRules rules = everyQuestionRules();
  std::map<std::string_view, int> asked;
  std::int64_t id = 0;
  // Sends the request made from `context`, rebuilds the context on the far side and compares.
  const auto check = [&]<class R>(const R& request, const auto& context) {
    SCOPED_TRACE(DecisionRequest(request).toJson().dump());
    const R received = overTheWire(request);
    // id is captured by reference. Callers pass ++id while making the request, so by now it
    // already holds that request's number.
    EXPECT_EQ(received.id, id);
    // The rebuilt context is a temporary that lives until the end of this expression, which is as
    // long as the references taken by carried are needed.
    EXPECT_TRUE(carried(received.toContext(rules)) == carried(context));
    ++asked[R::kKind];
    return received;
  };
  for (std::int64_t seed = 1; seed <= 3; ++seed) {
    SCOPED_TRACE(seed);
    // The match is kept in a variable because the loops below walk the contexts stored in its
    // seats. In seed 1 the first seat is played by the rule-based player; seeds 2 and 3 have only
    // random ones.
    const KeptMatch match =
        playKeptMatch(rules, seed, seed == 1 ? 1 : 0, std::make_shared<GameObserver>());
    for (const auto& seat : match.seats) {
      for (const auto& [context, bid] : seat->bids) {
        // Who holds the high is the server's to say; it travels beside the context.
        std::optional<int> high;
        // Makes up a holder who is never the bidder: one or two seats further on, by the parity of
        // the last id. Seat 2 with id 4 gives 3 % 3 = 0, and with id 5 gives 4 % 3 = 1. With a
        // starting high of 0 nobody holds it, and the field stays absent.
        if (context.startingHigh != 0) high = (context.seat + 1 + int(id % 2)) % kSeatCount;
        EXPECT_EQ(check(BidRequest::of(++id, context, high), context).currentHighSeat, high);
      }
      for (const auto& [context, yes] : seat->hiddenGames)
        check(HiddenGameRequest::of(++id, context), context);
      for (const auto& [context, yes] : seat->unhides)
        check(UnhideRequest::of(++id, context), context);
      for (const auto& [context, yes] : seat->distributions)
        check(DistributeRequest::of(++id, context), context);
      for (const auto& [context, gifts] : seat->discards)
        check(DiscardRequest::of(++id, context), context);
      // The seat comes from the seat that kept the question, since the raise context does not know
      // it.
      for (const auto& [context, raise] : seat->raises)
        EXPECT_EQ(check(RaiseRequest::of(++id, seat->seat, context), context).seat, seat->seat);
      for (const auto& [context, play] : seat->plays)
        check(PlayRequest::of(++id, context), context);
    }
  }
  // Without this the test would pass even if a kind had never come up. Looking up an unseen kind
  // inserts 0, which fails the check.
  for (std::string_view kind :
       {"bid", "hiddenGame", "unhide", "distribute", "discard", "raise", "play"})
    EXPECT_GT(asked[kind], 0) << kind;
}

// A seat of a server-run hand that answers the way an online player does: the engine's question
// goes out as the server's request in server seats, through its wire text, is rotated to table
// seats, turned into a context and answered by a local computer player; the answer comes back
// through its own wire text. The engine checks every answer, so an illegal one ends the hand.
class OnlineSeat : public PlayerController {
 public:
  // Each seat has its own computer player, used for the whole hand and seeded separately, so the
  // three do not share a random sequence.
  OnlineSeat(int serverSeat, GameRules rules, std::int64_t seed)
      : _serverSeat(serverSeat), _rules(std::move(rules)), _ai(2, GameRandom(seed)) {}

  // Counts the requests by kind. The test reads it after the hand, so it stays public.
  std::map<std::string_view, int> asked;

  Task<Bid> bid(BidContext c) override {
    // A bid context does not say who holds the high, so the request is sent without a holder; the
    // rebuilt context has no field for it.
    const DecisionRequest local = _overTheWire(BidRequest::of(_nextId++, c, std::nullopt));
    // decideBid and, further down, decidePlay return their decision directly, so they need no
    // runSync, unlike the other questions.
    const Bid bid = _ai.decideBid(local.get<BidRequest>()->toContext(_rules));
    return Task<Bid>::ready(_back(BidAnswer::of(local.id(), bid)).bid());
  }
  Task<bool> wantsHiddenGame(HiddenGameContext c) override {
    const DecisionRequest local = _overTheWire(HiddenGameRequest::of(_nextId++, c));
    const bool yes =
        runSync(_ai.wantsHiddenGame(local.get<HiddenGameRequest>()->toContext(_rules)));
    return Task<bool>::ready(_back(BoolAnswer{local.id(), yes}).value);
  }
  Task<bool> wantsToUnhide(UnhideContext c) override {
    const DecisionRequest local = _overTheWire(UnhideRequest::of(_nextId++, c));
    const bool yes = runSync(_ai.wantsToUnhide(local.get<UnhideRequest>()->toContext(_rules)));
    return Task<bool>::ready(_back(BoolAnswer{local.id(), yes}).value);
  }
  Task<bool> wantsToDistribute(DiscardContext c) override {
    const DecisionRequest local = _overTheWire(DistributeRequest::of(_nextId++, c));
    const bool yes =
        runSync(_ai.wantsToDistribute(local.get<DistributeRequest>()->toContext(_rules)));
    return Task<bool>::ready(_back(BoolAnswer{local.id(), yes}).value);
  }
  Task<CardGifts> discard(DiscardContext c) override {
    // The opponents arrive here in table seats, so the gifts chosen from them name table seats as
    // well.
    const DecisionRequest local = _overTheWire(DiscardRequest::of(_nextId++, c));
    const CardGifts gifts = runSync(_ai.discard(local.get<DiscardRequest>()->toContext(_rules)));
    // The only answer that names seats, and so the only one to be turned back. At server seat 1 a
    // gift for table seat 2 leaves as one for server seat 0. Without that step the engine would
    // get the gift for the wrong player.
    return Task<CardGifts>::ready(_back(discardAnswerFor(local.id(), gifts, _serverSeat)).gifts);
  }
  Task<std::optional<Points>> raiseContract(RaiseContext c) override {
    // The seat has to be passed in, as the raise context does not name it.
    const DecisionRequest local = _overTheWire(RaiseRequest::of(_nextId++, _serverSeat, c));
    const auto raise = runSync(_ai.raiseContract(local.get<RaiseRequest>()->toContext(_rules)));
    return Task<std::optional<Points>>::ready(_back(RaiseAnswer{local.id(), raise}).value);
  }
  Task<Play> play(PlayContext c) override {
    const DecisionRequest local = _overTheWire(PlayRequest::of(_nextId++, c));
    const Play play = _ai.decidePlay(local.get<PlayRequest>()->toContext(_rules));
    // A card and a suit are the same from each seat, so the answer goes back without rotation.
    return Task<Play>::ready(_back(PlayAnswer{local.id(), play.card, play.marriage}).play());
  }

 private:
  // Takes the request in server seats and returns it in table seats. The text is decoded before
  // the rotation, so what crosses the wire is still in server seats.
  DecisionRequest _overTheWire(const DecisionRequest& server) {
    ++asked[server.kind()];
    // Shows that the engine asked the right seat. The check on the rotated request then expects 0,
    // because turning a seat by itself always gives 0.
    EXPECT_EQ(server.seat(), _serverSeat);
    const DecisionRequest received = DecisionRequest::fromJson(Json::parse(server.toJson().dump()));
    const DecisionRequest local = received.mapSeats(seatRotation(_serverSeat));
    EXPECT_EQ(local.seat(), 0);
    return local;
  }
  template <class Answer>
  Answer _back(const Answer& answer) {
    // Decodes the answer from its own text and hands that copy to the engine, so a value lost on
    // the way would change the play.
    const Answer received = Answer::fromPayload(Json::parse(answer.payload().dump()));
    // The number was taken with _nextId++ when the request was made, so the question being
    // answered has the number just before the next one. This holds because a seat answers each
    // question before it gets another.
    EXPECT_EQ(received.id, _nextId - 1);
    return received;
  }

  int _serverSeat;
  GameRules _rules;
  ClassicAi _ai;
  std::int64_t _nextId = 1;
};

TEST(DecisionRequest, ServerRunHandsAnsweredThroughTheProtocolStayLegal) {
  GameRules rules;
  // Both options are switched on so that the hidden game and giving it up can be offered, which
  // lets those two requests occur as well.
  rules.allowHiddenGame = true;
  rules.allowUnhide = true;
  std::map<std::string_view, int> asked;
  // The seed also varies the starting conditions below, so the twelve hands differ in more than
  // the cards dealt.
  for (int seed = 1; seed <= 12; ++seed) {
    SCOPED_TRACE(seed);
    PerSeat<std::shared_ptr<OnlineSeat>> online;
    Seats seats;
    // Both arrays point to the same object: the engine asks through seats, and online keeps the
    // full type so that the counts can be read afterwards.
    for (int seat = 0; seat < kSeatCount; ++seat)
      seats[seat] = online[seat] = std::make_shared<OnlineSeat>(seat, rules, seed * 10 + seat);
    GameRandom random(seed);
    // The scores move with the seed: seed 1 gives {35, 480, 0} and seed 12 gives {420, 260, 0}.
    const PerSeat<Points> scores{Points(seed) * 35, 500 - Points(seed) * 20, 0};
    HandEngine hand(seats, shuffledDeal(random), {0, seed % 2, 0}, seed % kSeatCount, false,
                    std::make_shared<GameObserver>(), {}, rules, scores);
    // The hand is finished when runSync returns, so the counts below are complete.
    EXPECT_NO_THROW(runSync(hand.run()));
    // The seats are made anew for each seed, so their counts have to be added up before the loop
    // goes on.
    for (const auto& seat : online)
      for (const auto& [kind, count] : seat->asked) asked[kind] += count;
  }
  // These four kinds must have come up at least once over the twelve hands. The hidden game,
  // unhide and distribute requests are counted too, but not required.
  for (std::string_view kind : {"bid", "discard", "raise", "play"})
    EXPECT_GT(asked[kind], 0) << kind;
}

}  // namespace
}  // namespace ledrin
