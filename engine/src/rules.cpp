#include "rules.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <type_traits>

#include "card.h"
#include "errors.h"

namespace ledrin {

namespace {
constexpr int countFields() {
  int count = 0;
  GameRules::forEachField([&](std::string_view, auto) { ++count; });
  return count;
}
static_assert(countFields() == GameRules::kFieldCount, "every field must be visited once");
// ---- Ranges of the integer rules ----

// The highest amount any hand may bid (`Bidding::handCeiling`: all four marriages, or bidding
// without one).
constexpr std::int64_t kTopBid = 400;
// Scores, traps and penalties: far beyond any real table, far below overflow of the scores.
constexpr std::int64_t kScoreLimit = 10000;
// Hands, attempts and distributions counted over a match, which lasts at most a few hundred hands.
constexpr std::int64_t kCountLimit = 100;

struct Range {
  std::int64_t GameRules::*field;
  std::string_view name;
  std::int64_t low;
  std::int64_t high;
};

constexpr Range kRanges[] = {
    // The auction's step test divides by both, and the computer players step through amounts
    // by the increment: zero divides by zero or never moves.
    {&GameRules::minBid, "minBid", 1, kTopBid},
    {&GameRules::bidIncrement, "bidIncrement", 1, kTopBid},
    // The computer players value every amount up to a hand's ceiling, which this is for a hand
    // without a marriage; unbounded, so is their loop.
    {&GameRules::maxBidWithoutMarriage, "maxBidWithoutMarriage", 0, kTopBid},
    {&GameRules::minOrderOnBarrel, "minOrderOnBarrel", 0, kTopBid},
    {&GameRules::winningScore, "winningScore", 1, kScoreLimit},
    // A match is won only from the barrel, which a seat mounts when its score climbs onto it from
    // below; scores start at 0, so a barrel at or below 0 is never mounted.
    {&GameRules::barrelThreshold, "barrelThreshold", 1, kScoreLimit},
    {&GameRules::barrelAttempts, "barrelAttempts", 0, kCountLimit},  // 0: no limit
    // A negative penalty would drop a falling seat above the barrel, where no climb catches it
    // again.
    {&GameRules::barrelPenalty, "barrelPenalty", 0, kScoreLimit},
    {&GameRules::trapHigh, "trapHigh", -kScoreLimit, kScoreLimit},
    {&GameRules::trapLow, "trapLow", -kScoreLimit, kScoreLimit},
    {&GameRules::distributionsPerGame, "distributionsPerGame", 0, kCountLimit},  // 0: no limit
    {&GameRules::goldenRingPeriod, "goldenRingPeriod", 1, kCountLimit},
    {&GameRules::zeroWinsPenalty, "zeroWinsPenalty", 0, kScoreLimit},
    {&GameRules::zeroWinsInARowLimit, "zeroWinsInARowLimit", 1, kCountLimit},
    {&GameRules::roundToNearest, "roundToNearest", 0, 100},  // 0 and 1: no rounding
    // Three hands cannot all hold more than a third of the deck's points: a higher minimum refuses
    // every deal, and each hand would shuffle in vain up to the match engine's limit.
    {&GameRules::minHandPointsBeforeReshuffle, "minHandPointsBeforeReshuffle", 0, kDeckPoints / 3},
};

constexpr bool everyIntegerFieldHasARange() {
  bool all = true;
  GameRules::forEachField([&](std::string_view, auto member) {
    if constexpr (std::is_same_v<decltype(member), std::int64_t GameRules::*>)
      all = all && std::ranges::any_of(kRanges, [&](const Range& r) { return r.field == member; });
  });
  return all;
}
static_assert(everyIntegerFieldHasARange(), "every integer rule must have a range");

}  // namespace

std::optional<std::string> recordedRulesProblem(const GameRules& rules) {
  for (const Range& range : kRanges) {
    const std::int64_t value = rules.*range.field;
    if (value < range.low || value > range.high)
      return std::string(range.name) + " must be from " + std::to_string(range.low) + " to " +
             std::to_string(range.high);
  }
  return std::nullopt;
}

std::optional<std::string> rulesProblem(const GameRules& rules) {
  if (std::optional<std::string> problem = recordedRulesProblem(rules)) return problem;
  if (rules.barrelThreshold >= rules.winningScore)
    return "barrelThreshold must be below winningScore";
  return std::nullopt;
}

GameRules recordedRulesFromJson(const Json& json) {
  GameRules rules = GameRules::fromJson(json);
  if (const std::optional<std::string> problem = recordedRulesProblem(rules))
    throw FormatException("the rules cannot be played: " + *problem);
  return rules;
}

GameRules withGoal(const GameRules& rules, std::int64_t goal) {
  const std::int64_t margin = rules.winningScore - rules.barrelThreshold;
  return rules.copyWith([&](GameRules& r) {
    r.winningScore = goal;
    r.barrelThreshold = margin > 0 && margin < goal ? goal - margin : goal - kBarrelMargins[0];
  });
}

// The goal stays where it is; only a barrel at or above it comes down.
GameRules withBarrelBelowGoal(const GameRules& rules) {
  return withGoal(rules, rules.winningScore);
}

Json GameRules::toJson() const {
  Json json = Json::object();
  forEachField(
      [&](std::string_view name, auto member) { json[std::string(name)] = this->*member; });
  return json;
}

GameRules GameRules::fromJson(const Json& json) {
  GameRules rules;
  if (!json.is_object()) return rules;
  forEachField([&](std::string_view name, auto member) {
    auto it = json.find(std::string(name));
    if (it == json.end()) return;
    using Field = std::remove_reference_t<decltype(rules.*member)>;
    if constexpr (std::is_same_v<Field, bool>) {
      if (it->is_boolean()) rules.*member = it->template get<bool>();
    } else {
      // An unsigned value beyond the signed 64-bit range is no field value either.
      if (it->is_number_integer() &&
          !(it->is_number_unsigned() &&
            it->template get<std::uint64_t>() > std::uint64_t(INT64_MAX)))
        rules.*member = it->template get<std::int64_t>();
    }
  });
  return rules;
}

const std::vector<RulePreset>& rulePresets() {
  static const std::vector<RulePreset> presets = [] {
    const GameRules classic;
    return std::vector<RulePreset>{
        {"classic", classic},
        {"strict", classic.copyWith([](GameRules& r) {
           r.mustExceedWinningScore = true;
           r.barrelThreshold = 900;
           r.forbidJumpBids = true;
           r.reshuffleOnlyAtMinimumBid = true;
         })},
        {"everything", classic.copyWith([](GameRules& r) {
           r.allowHiddenGame = r.fourAcesLeadBonus = r.goldenRingEnabled = true;
           r.doubleBoltsInGolden = r.doubleBoltsInHiddenGame = r.fourNinesBonus = true;
         })},
        {"gentle", classic.copyWith([](GameRules& r) {
           r.roundDeclarerOwnGame = true;
           r.trapsEnabled = false;
           r.distributionCostsNothing = true;
         })},
    };
  }();
  return presets;
}

}  // namespace ledrin
