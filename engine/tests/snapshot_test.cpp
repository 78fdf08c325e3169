/*
 * Pins down how a MatchSnapshot is written as JSON and what its reader does with damaged input.
 * Nearly every test starts from the filled sample, turns it into Json, changes a member or two and
 * hands the result to fromJson. Depending on the member, a fault is replaced by a default, refused
 * with FormatException, or, for a bad entry in the deck, refused with ProtocolException. The
 * expected key lists and messages are spelled out in full, so renaming a member or rewording an
 * error means changing this code too. Tests share helpers but no state, since each builds its own
 * snapshot.
 */
#include "snapshot.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "deck.h"
#include "errors.h"
#include "rng.h"

namespace ledrin {
namespace {

// A mid-match snapshot in which every field differs from its default.
MatchSnapshot sampleSnapshot() {
  GameRandom random(2024);
  MatchSnapshot snapshot;
  snapshot.deck = Deck::shuffled(Deck::ordered(), random);
  // Read only after the shuffle, so what is stored is the generator's state at that point, not a
  // value taken before the deck was made.
  snapshot.rngState = random.state();
  // These agree with the last record below: its scoresAfter is the same list, and its
  // barrelAttemptsAfter equals barrelAttempts. Keep them in step when editing either.
  snapshot.scores = {880, -120, 455};
  snapshot.barrelAttempts = {1, 0, 0};
  snapshot.barrelFalls = {2, 0, 1};
  snapshot.distributionCounts = {0, 1, 2};
  snapshot.boltCounts = {2, 0, 1};
  snapshot.boltsInARow = {1, 0, 0};
  // Records are filled by position, and the three neighbouring booleans would still compile if
  // swapped. Each of them is true in one record and false in the other, so a reader that left one
  // at a constant would spoil the round trip.
  snapshot.history = {
      HandRecord{1,
                 120,
                 false,
                 true,
                 false,
                 {760, -120, 395},
                 {false, false, true},
                 {ScoreEvent::none, ScoreEvent::trap, ScoreEvent::boltPenalty},
                 {0, 0, 0}},
      HandRecord{0,
                 140,
                 true,
                 false,
                 true,
                 {880, -120, 455},
                 {false, true, false},
                 {ScoreEvent::mountedBarrel, ScoreEvent::none, ScoreEvent::none},
                 {1, 0, 0}},
  };
  snapshot.goldenRingArmed = true;
  snapshot.handsSinceGoldenCheck = 4;
  snapshot.anyMadeOrderSinceGoldenCheck = true;
  snapshot.firstBidder = 2;
  snapshot.handNo = 7;
  return snapshot;
}

// Keys come out in Json's own iteration order. The lists expected below are not alphabetical, so
// they match only while Json keeps members in the order they were inserted.
std::vector<std::string> keysOf(const Json& object) {
  std::vector<std::string> keys;
  for (const auto& [key, value] : object.items()) keys.push_back(key);
  return keys;
}

TEST(MatchSnapshot, RoundTripsThroughTextInKeyOrder) {
  const MatchSnapshot snapshot = sampleSnapshot();
  const Json json = snapshot.toJson();

  // The whole list is compared, so a member that is added, dropped or moved fails here even if the
  // round trip still works.
  EXPECT_EQ(keysOf(json),
            (std::vector<std::string>{"rngState", "deck", "scores", "barrelAttempts", "barrelFalls",
                                      "distributionCounts", "boltCounts", "boltsInARow", "history",
                                      "goldenRingArmed", "handsSinceGoldenCheck",
                                      "anyMadeOrderSinceGoldenCheck", "firstBidder", "handNo"}));
  EXPECT_EQ(keysOf(json["history"][0]),
            (std::vector<std::string>{"declarerSeat", "contract", "madeContract", "distributed",
                                      "goldenDouble", "scoresAfter", "tookBolt", "scoreEvents",
                                      "barrelAttemptsAfter"}));
  // The deck is stored as card indices, not as card names.
  EXPECT_EQ(json["deck"][0], snapshot.deck[0].index());
  EXPECT_EQ(json["history"][0]["scoreEvents"].dump(), R"(["none","trap","boltPenalty"])");

  // Going through dump and parse proves that the text alone carries the state; comparing with the
  // Json still in memory would not show that.
  EXPECT_EQ(MatchSnapshot::fromJson(Json::parse(json.dump())), snapshot);
}

TEST(MatchSnapshot, FirstHandSnapshotRoundTrips) {
  MatchSnapshot snapshot;
  // The reader refuses a deck that lacks any of the 24 cards, so even the plainest snapshot needs
  // a full one.
  snapshot.deck = Deck::ordered();
  snapshot.scores = snapshot.barrelAttempts = snapshot.barrelFalls = {0, 0, 0};
  snapshot.distributionCounts = snapshot.boltCounts = snapshot.boltsInARow = {0, 0, 0};
  EXPECT_EQ(MatchSnapshot::fromJson(snapshot.toJson()), snapshot);
}

TEST(MatchSnapshot, RngStateKeepsTheLow32Bits) {
  struct Case {
    Json stored;
    std::uint32_t state;
  };
  // The stored number is reduced modulo 2^32 instead of being refused. Both -1 and 2^64 - 1 have
  // their low 32 bits all set, so each reads as 4294967295. Compare handNo, where 4294967296 is an
  // error.
  const Case cases[] = {
      {0, 0u},           {4294967295u, 4294967295u},
      {4294967301u, 5u},  // 2^32 + 5
      {-1, 4294967295u}, {Json(18446744073709551615u), 4294967295u},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored.dump());
    Json json = sampleSnapshot().toJson();
    json["rngState"] = c.stored;
    EXPECT_EQ(MatchSnapshot::fromJson(json).rngState, c.state);
  }
}

// A hand dealt from a preset deck keeps it; a snapshot without one writes no such member, as
// files from before it had none.
TEST(MatchSnapshot, PresetDeckRoundTripsAndIsWrittenOnlyWhenSet) {
  MatchSnapshot snapshot = sampleSnapshot();
  EXPECT_FALSE(snapshot.toJson().contains("presetDeck"));
  EXPECT_FALSE(MatchSnapshot::fromJson(snapshot.toJson()).presetDeck);

  // The seed differs from the sample's 2024, so the preset deck is not built like the main deck
  // and a reader that confused the two would fail the comparison.
  GameRandom random(99);
  snapshot.presetDeck = Deck::shuffled(Deck::ordered(), random);
  const Json json = Json::parse(snapshot.toJson().dump());
  // The optional member goes after handNo, leaving the order of the others as it is without one.
  EXPECT_EQ(keysOf(json).back(), "presetDeck");
  EXPECT_EQ(MatchSnapshot::fromJson(json), snapshot);

  Json broken = json;
  // With 23 cards left the deck is damaged, which must abort the read; only an absent member
  // counts as no preset deck.
  broken["presetDeck"].erase(0);
  EXPECT_THROW(MatchSnapshot::fromJson(broken), FormatException);
}

TEST(MatchSnapshot, ToleratedMembers) {
  Json json = sampleSnapshot().toJson();
  json.erase("barrelFalls");
  json["scores"] = {10, 20, 30};
  // A bad entry becomes none in its own place, so the list keeps three entries and the later ones
  // do not shift to another position.
  json["history"][0]["scoreEvents"] = {"mountedBarrel", "noSuchEvent", 7};
  // Here a single wrong type empties the whole list, unlike scoreEvents above, where only the
  // entry is replaced.
  json["history"][0]["barrelAttemptsAfter"] = {1, "2", 3};
  json["history"][1].erase("scoreEvents");
  json["history"][1]["barrelAttemptsAfter"] = "1,0,0";

  MatchSnapshot snapshot = MatchSnapshot::fromJson(json);
  EXPECT_EQ(snapshot.barrelFalls, (std::vector<Points>{0, 0, 0}));
  EXPECT_EQ(
      snapshot.history[0].scoreEvents,
      (std::vector<ScoreEvent>{ScoreEvent::mountedBarrel, ScoreEvent::none, ScoreEvent::none}));
  EXPECT_TRUE(snapshot.history[0].barrelAttemptsAfter.empty());
  EXPECT_TRUE(snapshot.history[1].scoreEvents.empty());
  EXPECT_TRUE(snapshot.history[1].barrelAttemptsAfter.empty());

  // A barrelFalls that is no array is treated like a missing one: zeros, as many as there are
  // scores, hence two for {10, 20}. An array with a wrong entry, such as 1.5, is refused instead.
  json["barrelFalls"] = "none";
  json["scores"] = {10, 20};
  EXPECT_EQ(MatchSnapshot::fromJson(json).barrelFalls, (std::vector<Points>{0, 0}));
}

enum class Fails { format, protocol };

// One way to damage a valid snapshot. The message must match the error's text exactly; an empty
// one means that only the exception type is checked.
struct Violation {
  std::string name;
  std::function<void(Json&)> edit;
  Fails fails;
  std::string message;
};

TEST(MatchSnapshot, ViolationsAbortTheRead) {
  // Type checks look at the JSON type, not the value, so 5.0 and 7.0 are refused as integers.
  // Range checks must come before narrowing to int: 4294967296 cut to 32 bits would be 0, a valid
  // handNo.
  const Violation cases[] = {
      {"rngState text", [](Json& j) { j["rngState"] = "5"; }, Fails::format,
       R"("rngState" must be an integer)"},
      {"rngState real", [](Json& j) { j["rngState"] = 5.0; }, Fails::format,
       R"("rngState" must be an integer)"},
      {"rngState missing", [](Json& j) { j.erase("rngState"); }, Fails::format,
       R"("rngState" must be an integer)"},
      {"deck entry 24", [](Json& j) { j["deck"][3] = 24; }, Fails::protocol,
       "card index out of range: 24"},
      {"deck entry text", [](Json& j) { j["deck"][3] = "K♥"; }, Fails::protocol, "expected an int"},
      {"deck not a list", [](Json& j) { j["deck"] = nullptr; }, Fails::format,
       R"("deck" must be an array)"},
      {"deck short", [](Json& j) { j["deck"].erase(23); }, Fails::format,
       R"("deck" must hold each of the 24 cards once)"},
      {"deck repeats a card", [](Json& j) { j["deck"][0] = j["deck"][1]; }, Fails::format,
       R"("deck" must hold each of the 24 cards once)"},
      {"scores entry text", [](Json& j) { j["scores"][1] = "0"; }, Fails::format,
       R"("scores" must be an array of integers)"},
      {"boltsInARow missing", [](Json& j) { j.erase("boltsInARow"); }, Fails::format,
       R"("boltsInARow" must be an array of integers)"},
      {"barrelFalls entry real", [](Json& j) { j["barrelFalls"][0] = 1.5; }, Fails::format,
       R"("barrelFalls" must be an array of integers)"},
      {"history entry not an object", [](Json& j) { j["history"][1] = 3; }, Fails::format,
       R"("history" must be an array of objects)"},
      {"record contract text", [](Json& j) { j["history"][0]["contract"] = "120"; }, Fails::format,
       R"("contract" must be an integer)"},
      {"record madeContract missing", [](Json& j) { j["history"][0].erase("madeContract"); },
       Fails::format, R"("madeContract" must be a boolean)"},
      {"record tookBolt entry", [](Json& j) { j["history"][0]["tookBolt"][2] = 1; }, Fails::format,
       R"("tookBolt" must be an array of booleans)"},
      {"record scoresAfter null", [](Json& j) { j["history"][1]["scoresAfter"] = nullptr; },
       Fails::format, R"("scoresAfter" must be an array of integers)"},
      {"goldenRingArmed number", [](Json& j) { j["goldenRingArmed"] = 1; }, Fails::format,
       R"("goldenRingArmed" must be a boolean)"},
      {"handNo real", [](Json& j) { j["handNo"] = 7.0; }, Fails::format,
       R"("handNo" must be an integer)"},
      {"handNo beyond int", [](Json& j) { j["handNo"] = 4294967296LL; }, Fails::format,
       R"("handNo" must lie between 0 and 499, not 4294967296)"},
      {"handNo negative", [](Json& j) { j["handNo"] = -5; }, Fails::format,
       R"("handNo" must lie between 0 and 499, not -5)"},
      {"firstBidder no seat", [](Json& j) { j["firstBidder"] = 3; }, Fails::format,
       R"("firstBidder" must lie between 0 and 2, not 3)"},
      // Numbers no match reaches overflowed where the table adds and doubles scores.
      {"score near the int limit", [](Json& j) { j["scores"][0] = 2147483647; }, Fails::format,
       R"("scores" must lie between -1000000 and 1000000, not 2147483647)"},
      {"negative bolt count", [](Json& j) { j["boltCounts"][2] = -1; }, Fails::format,
       R"("boltCounts" must lie between 0 and 500, not -1)"},
      {"scores for four seats", [](Json& j) { j["scores"].push_back(0); }, Fails::format,
       R"("scores" must hold at most one entry per seat)"},
      {"record declarer no seat", [](Json& j) { j["history"][0]["declarerSeat"] = -1; },
       Fails::format, R"("declarerSeat" must lie between 0 and 2, not -1)"},
      {"record scoresAfter for four", [](Json& j) { j["history"][0]["scoresAfter"].push_back(0); },
       Fails::format, R"("scoresAfter" must hold at most one entry per seat)"},
      {"record barrel attempts huge",
       [](Json& j) {
         // The tolerance this list enjoys covers wrong types only. An integer out of range aborts
         // the read, and the message has to show it whole although it does not fit in 32 bits.
         j["history"][0]["barrelAttemptsAfter"] = {0, 9000000000LL, 0};
       },
       Fails::format, R"("barrelAttemptsAfter" must lie between 0 and 500, not 9000000000)"},
      {"not an object", [](Json& j) { j = Json::array(); }, Fails::format, ""},
  };
  for (const Violation& violation : cases) {
    SCOPED_TRACE(violation.name);
    // Built anew for each case, because the edit changes it in place and would otherwise leak into
    // the next one.
    Json json = sampleSnapshot().toJson();
    violation.edit(json);
    try {
      MatchSnapshot::fromJson(json);
      // Records the failure without leaving the loop, so the remaining cases still run.
      ADD_FAILURE() << "read without error";
    } catch (const FormatException& error) {
      EXPECT_EQ(violation.fails, Fails::format) << error.what();
      if (!violation.message.empty()) {
        EXPECT_EQ(error.what(), violation.message);
      }
    } catch (const ProtocolException& error) {
      EXPECT_EQ(violation.fails, Fails::protocol) << error.what();
      EXPECT_EQ(error.what(), violation.message);
    }
  }
}

}  // namespace
}  // namespace ledrin
