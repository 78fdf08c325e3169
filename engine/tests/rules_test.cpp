#include "rules.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "errors.h"

namespace ledrin {
namespace {

// The standard record as stored: every key in field order, integers as numbers, flags as booleans.
constexpr const char* kStandardJson =
    R"({"minBid":100,"bidIncrement":5,"maxBidWithoutMarriage":120,"winningScore":1000,)"
    R"("mustExceedWinningScore":false,"barrelThreshold":880,"barrelAttempts":3,)"
    R"("barrelPenalty":120,"minOrderOnBarrel":120,"resetToZeroAfterThreeCasks":true,)"
    R"("roundDeclarerOwnGame":false,"trapsEnabled":true,"trapHigh":555,"trapLow":-555,)"
    R"("flatDistribution60":true,"subtract120OnThirdDistribution":false,)"
    R"("onlyThreeDistributionsPerGame":false,"distributionsPerGame":0,)"
    R"("forbidLeadingBorrowedTrump":false,"trumpsFromFirstMoveEnabled":false,)"
    R"("allowHiddenGame":false,"revealWidowToTable":true,"hideWidowOnMinimumBid":true,)"
    R"("revealDiscardToTable":true,"fourAcesLeadBonus":false,"goldenRingEnabled":false,)"
    R"("goldenRingPeriod":3,"goldenRingResetScoresOnArm":false,"zeroWinsPenalty":120,)"
    R"("zeroWinsInARowLimit":3,"roundToNearest":5,"reshuffleOnFourNines":true,)"
    R"("reshuffleOnTwoNinesInWidow":true,"minHandPointsBeforeReshuffle":0,)"
    R"("knockOthersOffBarrelOnMount":false,"singleSeatOnBarrel":false,)"
    R"("oneAttemptOnBarrel":true,"forbidJumpBids":false,"openAtMinimumBid":true,)"
    R"("allowBiddingWithoutMarriage":false,"mustTrumpWhenVoid":true,"trapLowEnabled":false,)"
    R"("boltsTotalPenalty":true,"boltsInARowPenalty":false,"declarerAvoidsBolt":false,)"
    R"("distributionCostsNothing":false,"allowDistributeOnBarrel":false,)"
    R"("allowDistributeInGolden":false,"allowRaiseInGolden":false,)"
    R"("doubleMarriageInGolden":true,"doubleBoltsInGolden":false,"hideWidowInHiddenGame":false,)"
    R"("forbidHiddenGameOnBarrel":false,"allowDistributeInHiddenGame":false,)"
    R"("allowUnhide":false,"unhiderTakesWidowUncontested":false,"capHiddenGameAt240":false,)"
    R"("doubleBoltsInHiddenGame":false,"reshuffleOnFourNinesAfterWidow":false,)"
    R"("reshuffleOnlyAtMinimumBid":false,"fourNinesBonus":false})";

// Walks the keys of a only, so a key found in b alone goes unreported; the callers here pass two
// toJson results. The names come out in the order of a, and the list is empty when nothing
// differs.
std::vector<std::string> differingKeys(const Json& a, const Json& b) {
  std::vector<std::string> keys;
  // The contains test has to come first: b is const, so indexing it with a missing key cannot
  // insert one.
  for (const auto& [key, value] : a.items())
    if (!b.contains(key) || b[key] != value) keys.push_back(key);
  return keys;
}

TEST(GameRules, StandardRecordWritesAllKeysInOrder) {
  const Json json = GameRules{}.toJson();
  // Tells a missing or extra field apart from a mere change of order or value in the text compared
  // next.
  EXPECT_EQ(json.size(), std::size_t(GameRules::kFieldCount));
  // Compares text, so key order and number form count too: writing 100.0 for 100 or swapping two
  // keys would fail.
  EXPECT_EQ(json.dump(), kStandardJson);
  // Absent keys take their defaults, so an empty object reads as the standard rules.
  EXPECT_EQ(GameRules::fromJson(Json::object()), GameRules{});
  EXPECT_EQ(GameRules::fromJson(Json::parse(kStandardJson)), GameRules{});
}

TEST(GameRules, ReadsEachKeyOnItsOwnAndFallsBackSilently) {
  struct Case {
    const char* json;
    GameRules expected;
  };
  const GameRules standard;
  // Builds an expected record from the defaults plus the named edit, so the fields not edited are
  // checked for staying put.
  auto with = [&](auto edit) { return standard.copyWith(edit); };
  // Types must match exactly: 150 is read, while 150.0 parses as a floating-point number and
  // leaves minBid at 100 although its value is whole. Likewise 1 does not stand for true. Keys are
  // case-sensitive, so minbid is skipped like an unknown name while bidIncrement beside it still
  // takes effect.
  const Case cases[] = {
      {R"({"minBid":"150"})", standard},
      {R"({"minBid":150})", with([](GameRules& r) { r.minBid = 150; })},
      {R"({"minBid":150.0})", standard},
      {R"({"minBid":150.5})", standard},
      {R"({"minBid":null})", standard},
      {R"({"minBid":true})", standard},
      {R"({"minBid":[150]})", standard},
      {R"({"minBid":{"value":150}})", standard},
      {R"({"trapsEnabled":1})", standard},
      {R"({"trapsEnabled":"false"})", standard},
      {R"({"trapsEnabled":null})", standard},
      {R"({"trapsEnabled":false})", with([](GameRules& r) { r.trapsEnabled = false; })},
      // No range or cross-field checks: 0 attempts means no limit on the barrel.
      {R"({"trapLow":-600,"barrelAttempts":0})", with([](GameRules& r) {
         r.trapLow = -600;
         r.barrelAttempts = 0;
       })},
      {R"({"winningScore":-9223372036854775808,"trapHigh":9223372036854775807})",
       with([](GameRules& r) {
         // Both extremes must arrive exactly, which a detour through double would not manage for
         // INT64_MAX.
         r.winningScore = INT64_MIN;
         r.trapHigh = INT64_MAX;
       })},
      // Beyond the signed 64-bit range is no field value either.
      {R"({"trapHigh":18446744073709551615})", standard},
      {R"({"noSuchRule":3,"bidIncrement":10,"minbid":150})",
       with([](GameRules& r) { r.bidIncrement = 10; })},
      {R"([{"minBid":150}])", standard},
      {R"(null)", standard},
      {R"(150)", standard},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    const GameRules read = GameRules::fromJson(Json::parse(c.json));
    EXPECT_EQ(read, c.expected);
    // Lists the wrong keys by name, which is easier to act on than two unequal records.
    EXPECT_EQ(differingKeys(read.toJson(), c.expected.toJson()), std::vector<std::string>{});
  }
}

TEST(GameRules, CopyWithChangesOnlyTheNamedField) {
  const GameRules standard;
  const GameRules changed = standard.copyWith([](GameRules& r) { r.trapsEnabled = false; });
  EXPECT_FALSE(changed.trapsEnabled);
  EXPECT_TRUE(standard.trapsEnabled);
  // Exactly one key may differ, so an edit that disturbs another field fails here.
  EXPECT_EQ(differingKeys(changed.toJson(), standard.toJson()),
            std::vector<std::string>{"trapsEnabled"});
}

TEST(GameRules, RoundTripsEveryFieldThroughText) {
  // Every field away from its default, integers all different, so a key read into the wrong field
  // or dropped on the way shows.
  GameRules rules;
  // Drops by 7 before each use, giving -10 * 1000003 = -10000030 first, then -17000051, and so on.
  // The values never repeat and all lie far below the lowest default, -555, so none can match a
  // default by chance.
  std::int64_t next = -3;
  GameRules::forEachField([&](std::string_view, auto member) {
    // The expression yields a reference, so without remove_reference the comparison with bool
    // would never hold and flags would take the integer branch.
    if constexpr (std::is_same_v<std::remove_reference_t<decltype(rules.*member)>, bool>)
      rules.*member = !(rules.*member);
    else
      rules.*member = (next -= 7) * 1000003;
  });
  // Stops the test here if some field kept its default, because the round trip below could then
  // pass without that field being read.
  ASSERT_EQ(differingKeys(rules.toJson(), GameRules{}.toJson()).size(),
            std::size_t(GameRules::kFieldCount));

  // Goes through dumped text rather than the Json object, so writing and parsing the numbers is
  // covered as well.
  const GameRules read = GameRules::fromJson(Json::parse(rules.toJson().dump()));
  EXPECT_EQ(read, rules);
  EXPECT_EQ(read.toJson().dump(), rules.toJson().dump());
}

// The rule sets a player picks from, and every value the house-rules page offers for a number.
TEST(RulesProblem, EveryPresetAndEveryOfferedValuePass) {
  ASSERT_EQ(rulePresets().size(), 4u);
  for (const RulePreset& preset : rulePresets())
    EXPECT_EQ(rulesProblem(preset.rules), std::nullopt) << preset.id;

  struct Offered {
    std::int64_t GameRules::*field;
    std::vector<std::int64_t> values;
  };
  const Offered offered[] = {
      {&GameRules::barrelAttempts, {2, 3, 4, 0}},
      {&GameRules::barrelPenalty, {100, 120, 125}},
      {&GameRules::minOrderOnBarrel, {100, 120, 125}},
      {&GameRules::trapHigh, {500, 555, 600}},
      {&GameRules::trapLow, {-600, -555, -500}},
      {&GameRules::zeroWinsPenalty, {0, 120, 125}},
      {&GameRules::zeroWinsInARowLimit, {3, 4}},
      {&GameRules::goldenRingPeriod, {2, 3, 4}},
      {&GameRules::minHandPointsBeforeReshuffle, {0, 10, 14, 20}},
  };
  for (const Offered& rule : offered)
    for (std::int64_t value : rule.values) {
      const GameRules rules = GameRules{}.copyWith([&](GameRules& r) { r.*rule.field = value; });
      EXPECT_EQ(rulesProblem(rules), std::nullopt) << rules.toJson().dump();
    }
  // The goal carries the barrel with it, and the barrel is offered at the classic margins below.
  for (const std::int64_t goal : {500, 1000})
    for (const std::int64_t margin : kBarrelMargins) {
      const GameRules rules = withGoal(GameRules{}, goal).copyWith([&](GameRules& r) {
        r.barrelThreshold = goal - margin;
      });
      EXPECT_EQ(rulesProblem(rules), std::nullopt) << rules.toJson().dump();
    }
}

// A barrel at or above the goal lets a seat pass the goal and play on: no new match starts so.
// A recorded match was already played under its rules and is held to the ranges alone.
TEST(RulesProblem, TheBarrelMustSitBelowTheGoal) {
  struct Case {
    std::int64_t goal;
    std::int64_t barrel;
    bool refused;
  };
  const Case cases[] = {
      {1000, 880, false}, {1000, 900, false}, {500, 380, false},  {500, 499, false},
      {500, 500, true},   {500, 880, true},   {1000, 1000, true}, {200, 150, false},
  };
  for (const Case& c : cases) {
    const GameRules rules = GameRules{}.copyWith([&](GameRules& r) {
      r.winningScore = c.goal;
      r.barrelThreshold = c.barrel;
    });
    SCOPED_TRACE(rules.toJson().dump());
    EXPECT_EQ(rulesProblem(rules),
              c.refused ? std::optional<std::string>("barrelThreshold must be below winningScore")
                        : std::nullopt);
    EXPECT_EQ(recordedRulesProblem(rules), std::nullopt);
    EXPECT_EQ(recordedRulesFromJson(rules.toJson()), rules);
  }
  // The ranges come first, and a recorded match is still held to them.
  const Json broken = Json::parse(R"({"bidIncrement":0,"winningScore":500})");
  EXPECT_EQ(rulesProblem(GameRules::fromJson(broken)), "bidIncrement must be from 1 to 400");
  EXPECT_THROW(recordedRulesFromJson(broken), FormatException);
}

// The goal the person picks moves the barrel with it; a legacy record is mended the same way.
TEST(RulesProblem, TheBarrelFollowsTheGoal) {
  const GameRules strict = rulePresets()[1].rules;
  EXPECT_EQ(withGoal(GameRules{}, 500).barrelThreshold, 380);
  EXPECT_EQ(withGoal(strict, 500).barrelThreshold, 400);
  EXPECT_EQ(withGoal(withGoal(strict, 500), 1000), strict);
  // A margin that does not fit below the new goal gives the classic one.
  const GameRules wide = GameRules{}.copyWith([](GameRules& r) { r.barrelThreshold = 300; });
  EXPECT_EQ(withGoal(wide, 500).barrelThreshold, 380);
  const GameRules legacy = GameRules{}.copyWith([](GameRules& r) { r.winningScore = 500; });
  EXPECT_EQ(withGoal(legacy, 1000).barrelThreshold, 880);

  EXPECT_EQ(withBarrelBelowGoal(legacy).barrelThreshold, 380);
  EXPECT_EQ(withBarrelBelowGoal(legacy.copyWith([](GameRules& r) { r.barrelThreshold = 500; })),
            withBarrelBelowGoal(legacy));
  for (const RulePreset& preset : rulePresets())
    EXPECT_EQ(withBarrelBelowGoal(preset.rules), preset.rules) << preset.id;
}

TEST(RulesProblem, RefusesValuesTheEngineCannotRunOn) {
  struct Case {
    std::int64_t GameRules::*field;
    std::int64_t value;
    // Empty means the value is accepted; otherwise the exact message, with field name and limits.
    std::optional<std::string> problem;
  };
  // Several rows sit right at a limit: minHandPointsBeforeReshuffle passes at 40, which is 120 /
  // 3, and is refused at 41. The INT64 extremes check that huge values are refused with the
  // ordinary range message.
  const Case cases[] = {
      // Divisors and steps of the auction.
      {&GameRules::bidIncrement, 0, "bidIncrement must be from 1 to 400"},
      {&GameRules::bidIncrement, -5, "bidIncrement must be from 1 to 400"},
      {&GameRules::bidIncrement, 1, std::nullopt},
      {&GameRules::minBid, 0, "minBid must be from 1 to 400"},
      {&GameRules::minBid, 401, "minBid must be from 1 to 400"},
      // The computer players' loops over amounts.
      {&GameRules::maxBidWithoutMarriage, 1'000'000, "maxBidWithoutMarriage must be from 0 to 400"},
      {&GameRules::minOrderOnBarrel, 1000, "minOrderOnBarrel must be from 0 to 400"},
      // A match nobody can win, or win to a score.
      {&GameRules::winningScore, 0, "winningScore must be from 1 to 10000"},
      {&GameRules::winningScore, -1000, "winningScore must be from 1 to 10000"},
      {&GameRules::barrelThreshold, 0, "barrelThreshold must be from 1 to 10000"},
      {&GameRules::barrelThreshold, INT64_MAX, "barrelThreshold must be from 1 to 10000"},
      {&GameRules::barrelPenalty, -120, "barrelPenalty must be from 0 to 10000"},
      // Penalties that reward, counts below nothing, scores near overflow.
      {&GameRules::zeroWinsPenalty, -120, "zeroWinsPenalty must be from 0 to 10000"},
      {&GameRules::zeroWinsInARowLimit, 0, "zeroWinsInARowLimit must be from 1 to 100"},
      {&GameRules::barrelAttempts, -1, "barrelAttempts must be from 0 to 100"},
      {&GameRules::distributionsPerGame, -1, "distributionsPerGame must be from 0 to 100"},
      {&GameRules::goldenRingPeriod, 0, "goldenRingPeriod must be from 1 to 100"},
      {&GameRules::roundToNearest, -5, "roundToNearest must be from 0 to 100"},
      {&GameRules::roundToNearest, 1, std::nullopt},
      {&GameRules::trapHigh, INT64_MAX, "trapHigh must be from -10000 to 10000"},
      {&GameRules::trapLow, INT64_MIN, "trapLow must be from -10000 to 10000"},
      {&GameRules::trapLow, 0, std::nullopt},
      // No deal gives all three hands more than a third of the deck's 120 points.
      {&GameRules::minHandPointsBeforeReshuffle, 40, std::nullopt},
      {&GameRules::minHandPointsBeforeReshuffle, 41,
       "minHandPointsBeforeReshuffle must be from 0 to 40"},
  };
  for (const Case& c : cases) {
    // Starts from the defaults and moves one field, so the message can only concern that field.
    GameRules rules;
    rules.*c.field = c.value;
    SCOPED_TRACE(rules.toJson().dump());
    EXPECT_EQ(rulesProblem(rules), c.problem);
  }
  // As read from a player's JSON.
  EXPECT_EQ(rulesProblem(GameRules::fromJson(Json::parse(R"({"bidIncrement":0})"))),
            "bidIncrement must be from 1 to 400");
}

}  // namespace
}  // namespace ledrin
