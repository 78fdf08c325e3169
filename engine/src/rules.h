#pragma once

// The house rules ("agreements") of a match: one immutable record, fixed for the whole match and
// shared by the engine, the scoring and every seat.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace ledrin {

using Json = nlohmann::ordered_json;

struct GameRules {
  std::int64_t minBid = 100;
  std::int64_t bidIncrement = 5;
  std::int64_t maxBidWithoutMarriage = 120;
  std::int64_t winningScore = 1000;
  bool mustExceedWinningScore = false;
  std::int64_t barrelThreshold = 880;
  std::int64_t barrelAttempts = 3;
  std::int64_t barrelPenalty = 120;
  std::int64_t minOrderOnBarrel = 120;
  bool resetToZeroAfterThreeCasks = true;
  bool roundDeclarerOwnGame = false;
  bool trapsEnabled = true;
  std::int64_t trapHigh = 555;
  std::int64_t trapLow = -555;
  bool flatDistribution60 = true;
  bool subtract120OnThirdDistribution = false;
  bool onlyThreeDistributionsPerGame = false;
  std::int64_t distributionsPerGame = 0;
  bool forbidLeadingBorrowedTrump = false;
  bool trumpsFromFirstMoveEnabled = false;
  bool allowHiddenGame = false;
  bool revealWidowToTable = true;
  bool hideWidowOnMinimumBid = true;
  bool revealDiscardToTable = true;
  bool fourAcesLeadBonus = false;
  bool goldenRingEnabled = false;
  std::int64_t goldenRingPeriod = 3;
  bool goldenRingResetScoresOnArm = false;
  std::int64_t zeroWinsPenalty = 120;
  std::int64_t zeroWinsInARowLimit = 3;
  std::int64_t roundToNearest = 5;
  bool reshuffleOnFourNines = true;
  bool reshuffleOnTwoNinesInWidow = true;
  std::int64_t minHandPointsBeforeReshuffle = 0;
  bool knockOthersOffBarrelOnMount = false;
  bool singleSeatOnBarrel = false;
  bool oneAttemptOnBarrel = true;
  bool forbidJumpBids = false;
  bool openAtMinimumBid = true;
  bool allowBiddingWithoutMarriage = false;
  bool mustTrumpWhenVoid = true;
  bool trapLowEnabled = false;
  bool boltsTotalPenalty = true;
  bool boltsInARowPenalty = false;
  bool declarerAvoidsBolt = false;
  bool distributionCostsNothing = false;
  bool allowDistributeOnBarrel = false;
  bool allowDistributeInGolden = false;
  bool allowRaiseInGolden = false;
  bool doubleMarriageInGolden = true;
  bool doubleBoltsInGolden = false;
  bool hideWidowInHiddenGame = false;
  bool forbidHiddenGameOnBarrel = false;
  bool allowDistributeInHiddenGame = false;
  bool allowUnhide = false;
  bool unhiderTakesWidowUncontested = false;
  bool capHiddenGameAt240 = false;
  bool doubleBoltsInHiddenGame = false;
  bool reshuffleOnFourNinesAfterWidow = false;
  bool reshuffleOnlyAtMinimumBid = false;
  bool fourNinesBonus = false;

  static constexpr int kFieldCount = 61;

  // Calls visit(name, member pointer) for every field, in the record's order, which is also the
  // order of the JSON keys. Member pointers are `std::int64_t GameRules::*` or `bool GameRules::*`.
  template <class Visitor>
  static constexpr void forEachField(Visitor&& visit);

  // All 61 keys in field order; integers as JSON numbers, flags as JSON booleans.
  Json toJson() const;
  // Reads each key on its own: a value of the field's exact JSON type is taken, anything else
  // (missing, null, another type) leaves the default, silently. Unknown keys are ignored; no range
  // or cross-field checks are made. Never throws; a non-object reads as the standard record.
  static GameRules fromJson(const Json& json);

  // A copy with some fields replaced: rules.copyWith([](GameRules& r) { r.trapsEnabled = false; }).
  template <class Edit>
  GameRules copyWith(Edit&& edit) const {
    GameRules copy = *this;
    edit(copy);
    return copy;
  }

  friend bool operator==(const GameRules&, const GameRules&) = default;
};

// How far below the goal the barrel sits at the classic tables: 1000 with the barrel at 880, and
// the strict table's barrel at 900. The house-rules page offers the barrel at these distances from
// whatever goal is chosen.
inline constexpr std::int64_t kBarrelMargins[] = {120, 100};

// Rules are checked in two strengths, for the two ways a record reaches the engine.
//
// None when a match recorded under `rules` (a saved match, an archived or imported one) can be
// played and replayed, else a short, fixed English reason naming the first integer field outside
// its range: "<field> must be from <low> to <high>". The ranges are wide: every value a rule screen
// or preset offers lies inside. No cross-field check is made: earlier versions let a match start
// with the barrel above the goal, and such a match must still resume and replay as it was played.
std::optional<std::string> recordedRulesProblem(const GameRules& rules);

// None when a new match may start under `rules`: the ranges of `recordedRulesProblem`, and the
// barrel below the goal, without which a seat could pass the goal and play on, and the one who
// finally wins from the barrel would be set down to the goal. Records read from outside (a room
// created with a player's rules, the settings store) are checked with it.
std::optional<std::string> rulesProblem(const GameRules& rules);

// `GameRules::fromJson` of the rules of a recorded match, refused with a FormatException naming
// the `recordedRulesProblem` when the engine could not run them (a bid increment of 0 divides by
// zero).
GameRules recordedRulesFromJson(const Json& json);

// The rules a new match takes where an earlier version recorded the barrel at or above the goal
// (it offered "play to 500" and left the barrel at 880): the person chose the goal, so the barrel
// comes down to the first classic margin below it. Any other record comes back unchanged.
GameRules withBarrelBelowGoal(const GameRules& rules);

// The rules with the goal moved to `goal` and the barrel moved with it, at the same distance below;
// when that distance does not fit below the new goal, the barrel goes to the first classic margin.
GameRules withGoal(const GameRules& rules, std::int64_t goal);

// A named rule set that replaces every rule at once, as the house-rules page offers them.
struct RulePreset {
  std::string_view id;
  GameRules rules;
};

// "classic", "strict", "everything" and "gentle", in display order.
const std::vector<RulePreset>& rulePresets();

template <class Visitor>
constexpr void GameRules::forEachField(Visitor&& visit) {
  visit("minBid", &GameRules::minBid);
  visit("bidIncrement", &GameRules::bidIncrement);
  visit("maxBidWithoutMarriage", &GameRules::maxBidWithoutMarriage);
  visit("winningScore", &GameRules::winningScore);
  visit("mustExceedWinningScore", &GameRules::mustExceedWinningScore);
  visit("barrelThreshold", &GameRules::barrelThreshold);
  visit("barrelAttempts", &GameRules::barrelAttempts);
  visit("barrelPenalty", &GameRules::barrelPenalty);
  visit("minOrderOnBarrel", &GameRules::minOrderOnBarrel);
  visit("resetToZeroAfterThreeCasks", &GameRules::resetToZeroAfterThreeCasks);
  visit("roundDeclarerOwnGame", &GameRules::roundDeclarerOwnGame);
  visit("trapsEnabled", &GameRules::trapsEnabled);
  visit("trapHigh", &GameRules::trapHigh);
  visit("trapLow", &GameRules::trapLow);
  visit("flatDistribution60", &GameRules::flatDistribution60);
  visit("subtract120OnThirdDistribution", &GameRules::subtract120OnThirdDistribution);
  visit("onlyThreeDistributionsPerGame", &GameRules::onlyThreeDistributionsPerGame);
  visit("distributionsPerGame", &GameRules::distributionsPerGame);
  visit("forbidLeadingBorrowedTrump", &GameRules::forbidLeadingBorrowedTrump);
  visit("trumpsFromFirstMoveEnabled", &GameRules::trumpsFromFirstMoveEnabled);
  visit("allowHiddenGame", &GameRules::allowHiddenGame);
  visit("revealWidowToTable", &GameRules::revealWidowToTable);
  visit("hideWidowOnMinimumBid", &GameRules::hideWidowOnMinimumBid);
  visit("revealDiscardToTable", &GameRules::revealDiscardToTable);
  visit("fourAcesLeadBonus", &GameRules::fourAcesLeadBonus);
  visit("goldenRingEnabled", &GameRules::goldenRingEnabled);
  visit("goldenRingPeriod", &GameRules::goldenRingPeriod);
  visit("goldenRingResetScoresOnArm", &GameRules::goldenRingResetScoresOnArm);
  visit("zeroWinsPenalty", &GameRules::zeroWinsPenalty);
  visit("zeroWinsInARowLimit", &GameRules::zeroWinsInARowLimit);
  visit("roundToNearest", &GameRules::roundToNearest);
  visit("reshuffleOnFourNines", &GameRules::reshuffleOnFourNines);
  visit("reshuffleOnTwoNinesInWidow", &GameRules::reshuffleOnTwoNinesInWidow);
  visit("minHandPointsBeforeReshuffle", &GameRules::minHandPointsBeforeReshuffle);
  visit("knockOthersOffBarrelOnMount", &GameRules::knockOthersOffBarrelOnMount);
  visit("singleSeatOnBarrel", &GameRules::singleSeatOnBarrel);
  visit("oneAttemptOnBarrel", &GameRules::oneAttemptOnBarrel);
  visit("forbidJumpBids", &GameRules::forbidJumpBids);
  visit("openAtMinimumBid", &GameRules::openAtMinimumBid);
  visit("allowBiddingWithoutMarriage", &GameRules::allowBiddingWithoutMarriage);
  visit("mustTrumpWhenVoid", &GameRules::mustTrumpWhenVoid);
  visit("trapLowEnabled", &GameRules::trapLowEnabled);
  visit("boltsTotalPenalty", &GameRules::boltsTotalPenalty);
  visit("boltsInARowPenalty", &GameRules::boltsInARowPenalty);
  visit("declarerAvoidsBolt", &GameRules::declarerAvoidsBolt);
  visit("distributionCostsNothing", &GameRules::distributionCostsNothing);
  visit("allowDistributeOnBarrel", &GameRules::allowDistributeOnBarrel);
  visit("allowDistributeInGolden", &GameRules::allowDistributeInGolden);
  visit("allowRaiseInGolden", &GameRules::allowRaiseInGolden);
  visit("doubleMarriageInGolden", &GameRules::doubleMarriageInGolden);
  visit("doubleBoltsInGolden", &GameRules::doubleBoltsInGolden);
  visit("hideWidowInHiddenGame", &GameRules::hideWidowInHiddenGame);
  visit("forbidHiddenGameOnBarrel", &GameRules::forbidHiddenGameOnBarrel);
  visit("allowDistributeInHiddenGame", &GameRules::allowDistributeInHiddenGame);
  visit("allowUnhide", &GameRules::allowUnhide);
  visit("unhiderTakesWidowUncontested", &GameRules::unhiderTakesWidowUncontested);
  visit("capHiddenGameAt240", &GameRules::capHiddenGameAt240);
  visit("doubleBoltsInHiddenGame", &GameRules::doubleBoltsInHiddenGame);
  visit("reshuffleOnFourNinesAfterWidow", &GameRules::reshuffleOnFourNinesAfterWidow);
  visit("reshuffleOnlyAtMinimumBid", &GameRules::reshuffleOnlyAtMinimumBid);
  visit("fourNinesBonus", &GameRules::fourNinesBonus);
}

}  // namespace ledrin
