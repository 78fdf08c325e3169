/*
 * Pins down how game events travel as JSON and how they are renumbered for a viewer at another
 * seat. One shared list of sample events feeds two broad tests: a round trip through text, checked
 * against a table of keys in wire order, and the rotation laws, which hold without any expected
 * values. Tables of literal cases then fix what those laws cannot show: exact output text, sloppy
 * inputs that still decode, error messages and rotated results worked out by hand. A hand record
 * goes through the same checks, both inside an event and decoded alone.
 */
#include "protocol/events.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "errors.h"
#include "snapshot.h"
#include "test_cards.h"

namespace ledrin {

// Failures show the wire form instead of raw bytes. Internal linkage: other test files may print
// these types their own way.
static void PrintTo(const GameEvent& event, std::ostream* out) {
  *out << event.toJson().dump();
}
// GoogleTest finds this by argument-dependent lookup, which does not look into the unnamed
// namespace below, so it has to stay outside it. It serves the tests that compare bare records
// instead of events.
static void PrintTo(const HandRecord& record, std::ostream* out) {
  *out << handRecordToJson(record).dump();
}

namespace {

// Shared by the round trip, exact text and rotation tests, so a changed value must also be changed
// in the literals there. None of the per-seat lists has three equal entries, so turning the seats
// by 1 or 2 alters each of them; a list such as {0, 0, 0} would hide a rotation that was left out.
HandRecord sampleRecord() {
  // Filled by position: declarer seat, contract, then the three flags madeContract, distributed
  // and goldenDouble, then the lists indexed by seat. Flags in the wrong order would still
  // compile.
  return HandRecord{2,
                    120,
                    true,
                    false,
                    true,
                    {130, -40, 60},
                    {false, true, false},
                    {ScoreEvent::none, ScoreEvent::boltPenalty, ScoreEvent::mountedBarrel},
                    {0, 0, 1}};
}

// Every kind at least once, with distinct seats so that a rotation shows; nullable fields both
// ways where the kind has them.
std::vector<GameEvent> samples() {
  // A new kind needs an entry here and one in kKeys, or the round trip test fails. Samples must
  // also be in the form the decoder returns: the passing bid holds 0 because a pass is written
  // with value 0, so a sample of BidEvent{0, true, 115} would come back different from what went
  // in.
  return {
      DealEvent{parseCards("9S JS QC KD 10H AH KH"), 1},
      GoldenDealEvent{},
      BidEvent{2, false, 115},
      BidEvent{0, true, 0},
      AuctionWonEvent{1, 120},
      WidowRevealedEvent{parseCards("AS 10C QH"), true},
      WidowRevealedEvent{std::nullopt, false},
      WidowTakenEvent{2},
      HiddenGameEvent{0, 120},
      UnhideEvent{1, 105, true},
      RedealEvent{2},
      DistributeEvent{0, 110},
      GiftEvent{1, 2, parseCard("KD"), true},
      GiftEvent{1, 0, std::nullopt, false},
      ContractRaisedEvent{2, 120, 140},
      TrickStartEvent{0, 3},
      CardPlayedEvent{1, parseCard("10H")},
      MarriageEvent{2, Suit::diamonds, 80},
      FourAcesEvent{1},
      TrickWonEvent{2, 24},
      HandFinishedEvent{120, 1, false, false, false, PerSeat<Points>{20, 75, 25},
                        PerSeat<Points>{0, 80, 0}},
      HandFinishedEvent{110, 0, true, false, false, std::nullopt, std::nullopt},
      HandScoredEvent{sampleRecord()},
      MatchFinishedEvent{2, {400, 560, 1005}},
      MatchFinishedEvent{std::nullopt, {990, 990, 120}},
      TurnEvent{0, true},
  };
}

// The keys of every kind, in wire order.
const std::map<std::string, std::vector<std::string>, std::less<>> kKeys = {
    {"deal", {"kind", "hand", "firstBidder"}},
    {"goldenDeal", {"kind"}},
    {"bid", {"kind", "seat", "pass", "value"}},
    {"auctionWon", {"kind", "seat", "contract"}},
    {"widowRevealed", {"kind", "widow", "shownToTable"}},
    {"widowTaken", {"kind", "seat"}},
    {"hiddenGame", {"kind", "seat", "contract"}},
    {"unhide", {"kind", "seat", "contract", "auctionReopened"}},
    {"redeal", {"kind", "seat"}},
    {"distribute", {"kind", "seat", "contract"}},
    {"gift", {"kind", "fromSeat", "toSeat", "card", "revealed"}},
    {"contractRaised", {"kind", "seat", "from", "to"}},
    {"trickStart", {"kind", "leader", "trickIndex"}},
    {"cardPlayed", {"kind", "seat", "card"}},
    {"marriage", {"kind", "seat", "suit", "value"}},
    {"fourAces", {"kind", "seat"}},
    {"trickWon", {"kind", "seat", "points"}},
    {"handFinished",
     {"kind", "contract", "declarerSeat", "distributed", "hiddenGame", "redealt", "trickPoints",
      "marriagePoints"}},
    {"handScored", {"kind", "record"}},
    {"matchFinished", {"kind", "winner", "scores"}},
    {"turn", {"kind", "seat", "thinking"}},
};

// Keys come out in the order the object stores them, so comparing the result with kKeys checks
// order as well as names. This depends on Json keeping insertion order: with sorted keys a bid
// would give kind, pass, seat, value instead of kind, seat, pass, value.
std::vector<std::string> keysOf(const Json& object) {
  std::vector<std::string> keys;
  for (const auto& [key, value] : object.items()) keys.push_back(key);
  return keys;
}

// Covers both directions at once, but an encoder and a decoder that share the same mistake would
// still agree here; the tests with literal text below close that gap.
TEST(GameEventTest, EverySampleSurvivesTheWireWithItsKeysInOrder) {
  std::set<std::string_view> kinds;
  for (const GameEvent& event : samples()) {
    const Json json = event.toJson();
    SCOPED_TRACE(json.dump());
    // Kinds sampled twice, such as bid and gift, count once. The set holds views rather than
    // copies; they are compared only while the loop's sample vector is alive, and afterwards only
    // the size is read.
    kinds.insert(event.kind());
    EXPECT_EQ(json.at("kind"), event.kind());
    // at() throws for a kind without an entry in kKeys, which fails the test instead of skipping
    // the check.
    EXPECT_EQ(keysOf(json), kKeys.at(std::string(event.kind())));
    // Dumps and parses again rather than passing json on directly, so the decoder gets the value
    // types a parser produces from real text.
    EXPECT_EQ(GameEvent::fromJson(Json::parse(json.dump())), event);
  }
  // The expected count comes from the variant itself, so adding an alternative without a sample
  // fails here. The 26 samples reduce to 21 kinds; two alternatives answering with the same kind
  // name would also leave the count short.
  EXPECT_EQ(kinds.size(), std::variant_size_v<GameEvent::Variant>) << "a kind has no sample";
}

// Fixes what a round trip would let change unnoticed: no spaces, empty optionals written as null
// instead of left out, suits as numbers and score events as names. Cards are written as indices in
// the order held, so 9S AH KH gives [0,23,21], unsorted.
TEST(GameEventTest, WritesTheExactWireText) {
  const struct {
    GameEvent event;
    std::string text;
  } cases[] = {
      {GoldenDealEvent{}, R"({"kind":"goldenDeal"})"},
      {DealEvent{parseCards("9S AH KH"), 2}, R"({"kind":"deal","hand":[0,23,21],"firstBidder":2})"},
      // A pass always carries 0, whatever the struct held.
      {BidEvent{1, true, 125}, R"({"kind":"bid","seat":1,"pass":true,"value":0})"},
      {GiftEvent{1, 0, std::nullopt, false},
       R"({"kind":"gift","fromSeat":1,"toSeat":0,"card":null,"revealed":false})"},
      {WidowRevealedEvent{std::nullopt, true},
       R"({"kind":"widowRevealed","widow":null,"shownToTable":true})"},
      {MarriageEvent{2, Suit::diamonds, 80}, R"({"kind":"marriage","seat":2,"suit":2,"value":80})"},
      {HandFinishedEvent{110, 0, true, false, false, std::nullopt, std::nullopt},
       R"({"kind":"handFinished","contract":110,"declarerSeat":0,"distributed":true,)"
       R"("hiddenGame":false,"redealt":false,"trickPoints":null,"marriagePoints":null})"},
      {HandScoredEvent{sampleRecord()},
       R"({"kind":"handScored","record":{"declarerSeat":2,"contract":120,"madeContract":true,)"
       R"("distributed":false,"goldenDouble":true,"scoresAfter":[130,-40,60],)"
       R"("tookBolt":[false,true,false],"scoreEvents":["none","boltPenalty","mountedBarrel"],)"
       R"("barrelAttemptsAfter":[0,0,1]}})"},
      {MatchFinishedEvent{std::nullopt, {990, 990, 120}},
       R"({"kind":"matchFinished","winner":null,"scores":[990,990,120]})"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.event.toJson().dump(), c.text);
}

// Lists the leniency the decoder must keep: unknown keys are ignored, a nullable field may be
// missing or null, and the value of a pass is not looked at, so even a string there gives 0. For a
// real bid the same missing value is an error, as the next test shows.
TEST(GameEventTest, ToleratedInputsDecodeToTheseEvents) {
  const struct {
    std::string text;
    GameEvent expected;
  } cases[] = {
      {R"({"kind":"goldenDeal","extra":1})", GoldenDealEvent{}},
      {R"({"kind":"bid","seat":1,"pass":true,"value":"anything"})", BidEvent{1, true, 0}},
      {R"({"kind":"bid","seat":1,"pass":true})", BidEvent{1, true, 0}},
      {R"({"kind":"widowRevealed","shownToTable":false})", WidowRevealedEvent{std::nullopt, false}},
      {R"({"kind":"gift","fromSeat":0,"toSeat":2,"card":null,"revealed":false})",
       GiftEvent{0, 2, std::nullopt, false}},
      {R"({"kind":"gift","fromSeat":0,"toSeat":2,"revealed":true})",
       GiftEvent{0, 2, std::nullopt, true}},
      {R"({"kind":"handFinished","contract":100,"declarerSeat":2,"distributed":false,)"
       R"("hiddenGame":false,"redealt":true,"trickPoints":null})",
       HandFinishedEvent{100, 2, false, false, true, std::nullopt, std::nullopt}},
      {R"({"kind":"handFinished","contract":100,"declarerSeat":2,"distributed":false,)"
       R"("hiddenGame":true,"redealt":false,"trickPoints":[1,2,3],"marriagePoints":null})",
       HandFinishedEvent{100, 2, false, true, false, PerSeat<Points>{1, 2, 3}, std::nullopt}},
      {R"({"kind":"turn","seat":2,"thinking":false})", TurnEvent{2, false}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    // Checked in this direction only, since encoding would not restore the input: a gift that came
    // without a card is written back with "card":null.
    EXPECT_EQ(GameEvent::fromJson(Json::parse(c.text)), c.expected);
  }
}

// Messages are part of what is tested. A missing key and a wrong type give the same text, naming
// the key, while a number of the right type but beyond its range is reported by value. The range
// cases sit at the edges: card 24 and -1, seat 3 and -1, suit 4. The trickIndex 4294967296 is
// 2^32, which cut to 32 bits would become a valid 0, so it must be refused rather than narrowed.
TEST(GameEventTest, RejectsMalformedEventsWithTheReadersMessages) {
  // Leaves out tookBolt on purpose. One case uses it as it is and fails on that key; the other
  // appends an empty tookBolt, which is accepted, and so gets as far as the bad entry in
  // barrelAttemptsAfter.
  const std::string record =
      R"("declarerSeat":0,"contract":100,"madeContract":true,"distributed":false,)"
      R"("goldenDouble":false,"scoresAfter":[100,0,0])";
  const struct {
    std::string text;
    std::string message;
  } cases[] = {
      {R"([])", "expected an object"},
      {R"({})", R"(expected string at "kind")"},
      {R"({"kind":5})", R"(expected string at "kind")"},
      {R"({"kind":"shuffle"})", "unknown event kind: shuffle"},
      {R"({"kind":"Deal"})", "unknown event kind: Deal"},
      {R"({"kind":"deal","hand":[3,"x"],"firstBidder":0})", "expected an int"},
      {R"({"kind":"deal","hand":[3,24],"firstBidder":0})", "card index out of range: 24"},
      {R"({"kind":"deal","hand":[3],"firstBidder":3})", "seat out of range: 3"},
      {R"({"kind":"bid","seat":0,"pass":false})", R"(expected int at "value")"},
      {R"({"kind":"bid","seat":0,"pass":false,"value":115.0})", R"(expected int at "value")"},
      {R"({"kind":"bid","seat":-1,"pass":true})", "seat out of range: -1"},
      {R"({"kind":"bid","seat":0,"pass":"no","value":100})", R"(expected bool at "pass")"},
      {R"({"kind":"widowRevealed","widow":5,"shownToTable":true})",
       R"(expected card list? at "widow")"},
      {R"({"kind":"widowRevealed","widow":[0,24],"shownToTable":true})",
       "card index out of range: 24"},
      {R"({"kind":"gift","fromSeat":0,"toSeat":1,"card":24,"revealed":true})",
       "card index out of range: 24"},
      {R"({"kind":"gift","fromSeat":0,"toSeat":1,"card":"KD","revealed":true})",
       R"(expected int? at "card")"},
      {R"({"kind":"cardPlayed","seat":0,"card":-1})", "card index out of range: -1"},
      {R"({"kind":"cardPlayed","seat":0})", R"(expected int at "card")"},
      {R"({"kind":"marriage","seat":0,"suit":4,"value":100})", "suit index out of range: 4"},
      {R"({"kind":"trickStart","leader":0,"trickIndex":4294967296})",
       R"(expected int at "trickIndex")"},
      {R"({"kind":"handFinished","contract":100,"declarerSeat":0,"distributed":false,)"
       R"("hiddenGame":false,"redealt":false,"trickPoints":[1,"x",3]})",
       "expected an int"},
      {R"({"kind":"handFinished","contract":100,"declarerSeat":0,"distributed":false,)"
       R"("hiddenGame":false,"redealt":false,"trickPoints":[1,2,3],"marriagePoints":[0,0]})",
       R"(expected 3 entries at "marriagePoints")"},
      {R"({"kind":"handScored"})", "expected an object"},
      {R"({"kind":"handScored","record":[]})", "expected an object"},
      {R"({"kind":"handScored","record":{)" + record + "}}", R"(expected bools at "tookBolt")"},
      {R"({"kind":"handScored","record":{)" + record +
           R"(,"tookBolt":[],"barrelAttemptsAfter":[0,"x"]}})",
       "expected an int"},
      {R"({"kind":"matchFinished","winner":"2","scores":[0,0,0]})", R"(expected int? at "winner")"},
      {R"({"kind":"matchFinished","winner":3,"scores":[0,0,0]})", "seat out of range: 3"},
      {R"({"kind":"matchFinished","winner":null})", R"(expected list at "scores")"},
      {R"({"kind":"turn","seat":1,"thinking":1})", R"(expected bool at "thinking")"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    try {
      // Only a ProtocolException counts as a rejection. An exception of another type, such as one
      // from the JSON library, is not caught here and fails the whole test.
      GameEvent::fromJson(Json::parse(c.text));
      // Reached only when nothing was thrown; without it, an input that decodes would pass
      // silently.
      ADD_FAILURE() << "decoded";
    } catch (const ProtocolException& e) {
      EXPECT_EQ(std::string(e.what()), c.message);
    }
  }
}

// Only the last two lists are lenient. Missing or not a list, they decode as empty. Inside
// scoreEvents an unknown name or a non-string becomes none in its own place, so later entries keep
// their index, which is the seat: ["mountedBarrel","nonsense",7] stays three long. A list of
// attempts that is too short is kept as it came.
TEST(DecodeHandRecordTest, ToleratesOldOrOddScoreEventsAndBarrelAttempts) {
  // The body of an object without its braces; each tail below is therefore empty or starts with a
  // comma.
  const std::string required =
      R"("declarerSeat":1,"contract":100,"madeContract":false,"distributed":true,)"
      R"("goldenDouble":false,"scoresAfter":[-100,50,50],"tookBolt":[false,false,true])";
  // Repeats the values of the required text above, so the two must be changed together; only the
  // lenient lists vary between cases.
  const auto record = [](std::vector<ScoreEvent> events, std::vector<Points> attempts) {
    return HandRecord{1,      100,     false, true, false, {-100, 50, 50}, {false, false, true},
                      events, attempts};
  };
  const struct {
    std::string tail;
    HandRecord expected;
  } cases[] = {
      {"", record({}, {})},
      {R"(,"scoreEvents":"trap","barrelAttemptsAfter":7)", record({}, {})},
      {R"(,"scoreEvents":["mountedBarrel","nonsense",7],"barrelAttemptsAfter":[1,0])",
       record({ScoreEvent::mountedBarrel, ScoreEvent::none, ScoreEvent::none}, {1, 0})},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.tail);
    EXPECT_EQ(decodeHandRecord(Json::parse("{" + required + c.tail + "}")), c.expected);
  }
  // Leniency ends at the required fields: a value that is not an object, or an object with only a
  // declarer, is still refused.
  EXPECT_THROW(decodeHandRecord(Json::array()), ProtocolException);
  EXPECT_THROW(decodeHandRecord(Json::parse(R"({"declarerSeat":0})")), ProtocolException);
}

TEST(GameEventTest, GetAnswersOnlyForTheHeldKind) {
  const GameEvent event = TrickWonEvent{2, 24};
  // ASSERT rather than EXPECT, because the next line dereferences the pointer and must not run on
  // null.
  ASSERT_NE(event.get<TrickWonEvent>(), nullptr);
  EXPECT_EQ(event.get<TrickWonEvent>()->points, 24);
  EXPECT_EQ(event.get<TrickStartEvent>(), nullptr);
  EXPECT_EQ(event.kind(), "trickWon");
}

// Two laws need no expected values: turning by 0 changes nothing, and turning by m, then by 3 - m,
// restores the event. A mapSeats that did nothing would satisfy both, so the fixed answers in the
// next test are needed as well.
TEST(GameEventSeatsTest, RotationLawsHoldForEverySample) {
  for (const GameEvent& event : samples()) {
    SCOPED_TRACE(event.toJson().dump());
    EXPECT_EQ(event.mapSeats(seatRotation(0)), event);
    for (int m = 1; m < kSeatCount; ++m) {
      const GameEvent rotated = event.mapSeats(seatRotation(m));
      EXPECT_EQ(rotated.kind(), event.kind());
      EXPECT_EQ(rotated.mapSeats(seatRotation((kSeatCount - m) % kSeatCount)), event);
    }
  }
}

// The viewer sits at server seat 2: server seat 0 shows as 1, seat 2 as 0, and [a, b, c] becomes
// [c, a, b]. Cards, suits, contracts and points stay as they are.
TEST(GameEventSeatsTest, ViewerAtServerSeatTwo) {
  // Written out by hand instead of computed with mapSeats, so the expectation is independent of
  // the code under test. The fields not set below must come through unchanged. Scores show the
  // move: seat 2 held 60 and becomes seat 0, so [130, -40, 60] turns into [60, 130, -40].
  HandRecord rotatedRecord = sampleRecord();
  rotatedRecord.declarerSeat = 0;
  rotatedRecord.scoresAfter = {60, 130, -40};
  rotatedRecord.tookBolt = {false, false, true};
  rotatedRecord.scoreEvents = {ScoreEvent::mountedBarrel, ScoreEvent::none,
                               ScoreEvent::boltPenalty};
  rotatedRecord.barrelAttemptsAfter = {1, 0, 0};
  // Several cases put a number that could pass for a seat beside a real one: in TrickStartEvent{1,
  // 3} the leader moves to 2 while the trick index stays 3, and in the marriage seat 2 becomes 0
  // while the suit, also index 2, stays.
  const struct {
    GameEvent server;
    GameEvent table;
  } cases[] = {
      {DealEvent{parseCards("9S AH"), 0}, DealEvent{parseCards("9S AH"), 1}},
      {BidEvent{2, false, 115}, BidEvent{0, false, 115}},
      {GiftEvent{0, 2, parseCard("KD"), true}, GiftEvent{1, 0, parseCard("KD"), true}},
      {TrickStartEvent{1, 3}, TrickStartEvent{2, 3}},
      {MarriageEvent{2, Suit::diamonds, 80}, MarriageEvent{0, Suit::diamonds, 80}},
      {HandFinishedEvent{120, 0, false, false, false, PerSeat<Points>{20, 75, 25},
                         PerSeat<Points>{0, 80, 0}},
       HandFinishedEvent{120, 1, false, false, false, PerSeat<Points>{25, 20, 75},
                         PerSeat<Points>{0, 0, 80}}},
      {HandFinishedEvent{110, 2, true, false, false, std::nullopt, std::nullopt},
       HandFinishedEvent{110, 0, true, false, false, std::nullopt, std::nullopt}},
      {HandScoredEvent{sampleRecord()}, HandScoredEvent{rotatedRecord}},
      {MatchFinishedEvent{2, {400, 560, 1005}}, MatchFinishedEvent{0, {1005, 400, 560}}},
      {MatchFinishedEvent{std::nullopt, {990, 990, 120}},
       MatchFinishedEvent{std::nullopt, {120, 990, 990}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.server.toJson().dump());
    EXPECT_EQ(c.server.mapSeats(seatRotation(2)), c.table);
  }
}

// A record list that is not one entry per seat cannot be attributed to seats, so it is kept.
TEST(GameEventSeatsTest, RecordListsOfOtherLengthsAreLeftAsTheyCame) {
  // Gives three lists a length other than three: two, none and four entries. tookBolt keeps its
  // three, which shows that each list is judged by its own length and that one odd list does not
  // stop the others from turning.
  HandRecord record = sampleRecord();
  record.scoresAfter = {130, -40};
  record.scoreEvents = {};
  record.barrelAttemptsAfter = {1, 0, 0, 2};
  // Needs a name of its own: mapped below refers into this event, and a temporary would be gone by
  // the end of its statement.
  const GameEvent rotated = GameEvent(HandScoredEvent{record}).mapSeats(seatRotation(1));
  const HandRecord& mapped = rotated.get<HandScoredEvent>()->record;
  // Turning by 1 shows server seat s as s - 1, wrapping around, so declarer 2 becomes 1. The bolt
  // of seat 1 likewise moves to seat 0 in the last check.
  EXPECT_EQ(mapped.declarerSeat, 1);
  EXPECT_EQ(mapped.scoresAfter, record.scoresAfter);
  EXPECT_EQ(mapped.scoreEvents, record.scoreEvents);
  EXPECT_EQ(mapped.barrelAttemptsAfter, record.barrelAttemptsAfter);
  EXPECT_EQ(mapped.tookBolt, (std::vector<bool>{true, false, false}));
}

}  // namespace
}  // namespace ledrin
