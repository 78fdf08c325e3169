/*
 * Builds the catalogue of editable house rules and supplies the labels shown for it. Each entry
 * ties a key to a `GameRules` member, so a page can read, offer and write a rule without knowing
 * the field by name. Writing leaves the given rules untouched and returns a changed copy, which
 * the caller has to take over. The catalogue holds no translated text: titles and labels are found
 * through separate tables that share only the key strings with it. A rule added to the catalogue
 * therefore needs a label row too, or its raw key is displayed.
 */
#include "house_rule_labels.h"

#include <algorithm>
#include <span>

#include "app_strings.h"

namespace ledrin::app {

namespace {

// The rule's name twice, as the key and as the member, from one mention.
#define LEDRIN_RULE(name) #name, &GameRules::name

// Serves as `inactiveWhen` for `zeroWinsPenalty` and `zeroWinsInARowLimit`. Either bolt switch
// being on is enough to keep both numbers active; they are dimmed only when both switches are off.
bool boltsNotCounted(const GameRules& rules) {
  return !rules.boltsTotalPenalty && !rules.boltsInARowPenalty;
}

// Offers barrel thresholds relative to the current goal, in the order of `kBarrelMargins`. A
// margin of 120, for example, would give 880 for a goal of 1000 and 380 for a goal of 500. The
// list is built anew on each call, so ask again after the goal changes.
std::vector<std::int64_t> barrelsBelowGoal(const GameRules& rules) {
  std::vector<std::int64_t> barrels;
  for (const std::int64_t margin : kBarrelMargins) barrels.push_back(rules.winningScore - margin);
  return barrels;
}

// Entries are filled by position: the macro supplies key and field, then come the values,
// `inactiveWhen`, `valuesFor` and `writeWith`. That is why `winningScore` needs two null pointers
// before its writer and `barrelThreshold` an empty list and one null before its value function.
// Moving a member in `RuleNumber` means revisiting these rows. Groups, rules and values appear in
// the order written, so the 0 of `barrelAttempts`, shown as unlimited, comes last on purpose of
// that order.
std::vector<RuleGroup> makeCatalogue() {
  return {
      {"scoring",
       {{LEDRIN_RULE(winningScore), {500, 1000}, nullptr, nullptr, &withGoal}},
       {{LEDRIN_RULE(mustExceedWinningScore)}, {LEDRIN_RULE(roundDeclarerOwnGame)}}},
      {"barrel",
       {{LEDRIN_RULE(barrelThreshold), {}, nullptr, &barrelsBelowGoal},
        {LEDRIN_RULE(barrelAttempts), {2, 3, 4, 0}},
        {LEDRIN_RULE(barrelPenalty), {100, 120, 125}},
        {LEDRIN_RULE(minOrderOnBarrel), {100, 120, 125}}},
       {{LEDRIN_RULE(resetToZeroAfterThreeCasks)},
        {LEDRIN_RULE(knockOthersOffBarrelOnMount)},
        {LEDRIN_RULE(singleSeatOnBarrel)},
        {LEDRIN_RULE(oneAttemptOnBarrel)}}},
      {"bidding",
       {},
       {{LEDRIN_RULE(openAtMinimumBid)},
        {LEDRIN_RULE(forbidJumpBids)},
        {LEDRIN_RULE(allowBiddingWithoutMarriage)}}},
      {"penalties",
       {{LEDRIN_RULE(trapHigh), {500, 555, 600}},
        {LEDRIN_RULE(trapLow), {-600, -555, -500}},
        {LEDRIN_RULE(zeroWinsPenalty), {0, 120, 125}, &boltsNotCounted},
        {LEDRIN_RULE(zeroWinsInARowLimit), {3, 4}, &boltsNotCounted}},
       {{LEDRIN_RULE(trapsEnabled)},
        {LEDRIN_RULE(trapLowEnabled)},
        {LEDRIN_RULE(boltsTotalPenalty)},
        {LEDRIN_RULE(boltsInARowPenalty)},
        {LEDRIN_RULE(declarerAvoidsBolt)}}},
      {"distribution",
       {},
       {{LEDRIN_RULE(flatDistribution60)},
        {LEDRIN_RULE(distributionCostsNothing)},
        {LEDRIN_RULE(allowDistributeOnBarrel)},
        {LEDRIN_RULE(allowDistributeInGolden)},
        {LEDRIN_RULE(subtract120OnThirdDistribution)},
        {LEDRIN_RULE(onlyThreeDistributionsPerGame)}}},
      {"trumps",
       {},
       {{LEDRIN_RULE(trumpsFromFirstMoveEnabled)},
        {LEDRIN_RULE(forbidLeadingBorrowedTrump)},
        {LEDRIN_RULE(fourAcesLeadBonus)},
        {LEDRIN_RULE(mustTrumpWhenVoid)}}},
      {"visibility",
       {},
       {{LEDRIN_RULE(revealWidowToTable)},
        {LEDRIN_RULE(hideWidowOnMinimumBid)},
        {LEDRIN_RULE(revealDiscardToTable)}}},
      {"goldenRing",
       {{LEDRIN_RULE(goldenRingPeriod), {2, 3, 4}}},
       {{LEDRIN_RULE(goldenRingEnabled)},
        {LEDRIN_RULE(goldenRingResetScoresOnArm)},
        {LEDRIN_RULE(allowRaiseInGolden)},
        {LEDRIN_RULE(doubleMarriageInGolden)},
        {LEDRIN_RULE(doubleBoltsInGolden)}}},
      {"hiddenGame",
       {},
       {{LEDRIN_RULE(allowHiddenGame)},
        {LEDRIN_RULE(hideWidowInHiddenGame)},
        {LEDRIN_RULE(forbidHiddenGameOnBarrel)},
        {LEDRIN_RULE(allowDistributeInHiddenGame)},
        {LEDRIN_RULE(allowUnhide)},
        {LEDRIN_RULE(unhiderTakesWidowUncontested)},
        {LEDRIN_RULE(capHiddenGameAt240)},
        {LEDRIN_RULE(doubleBoltsInHiddenGame)}}},
      {"reshuffle",
       {{LEDRIN_RULE(minHandPointsBeforeReshuffle), {0, 10, 14, 20}}},
       {{LEDRIN_RULE(reshuffleOnFourNines)},
        {LEDRIN_RULE(reshuffleOnTwoNinesInWidow)},
        {LEDRIN_RULE(reshuffleOnFourNinesAfterWidow)},
        {LEDRIN_RULE(reshuffleOnlyAtMinimumBid)}}},
      {"misc", {}, {{LEDRIN_RULE(fourNinesBonus)}}},
  };
}

#undef LEDRIN_RULE

// Keeps a function instead of a text, which allows the tables to be constant and the wording to be
// chosen when a label is requested.
struct Label {
  std::string_view key;
  QString (*text)();
};

// Falls back to the key so that an entry without a label stays recognisable on the page instead of
// turning blank. Nothing reports the gap, so a mistyped key shows up only as its raw name.
QString lookUp(std::span<const Label> labels, std::string_view key) {
  const auto found = std::ranges::find_if(labels, [&](const Label& l) { return l.key == key; });
  return found == labels.end() ? QString::fromUtf8(key.data(), qsizetype(key.size()))
                               : found->text();
}

// The keys must equal the group ids in `makeCatalogue` letter for letter; the compiler does not
// compare the two lists.
constexpr Label kGroupTitles[] = {
    {"scoring", &S::agrGroupScoring},
    {"barrel", &S::agrGroupBarrel},
    {"bidding", &S::agrGroupBidding},
    {"penalties", &S::agrGroupPenalties},
    {"distribution", &S::agrGroupDistribution},
    {"trumps", &S::agrGroupTrumps},
    {"visibility", &S::agrGroupVisibility},
    {"goldenRing", &S::agrGroupGoldenRing},
    {"hiddenGame", &S::agrGroupHiddenGame},
    {"reshuffle", &S::agrGroupReshuffle},
    {"misc", &S::agrGroupMisc},
};

// Label functions do not always carry the field's name: `minHandPointsBeforeReshuffle` uses
// `agrMinHandPoints`. The rows are therefore spelled out and cannot be generated from the field
// name alone.
constexpr Label kNumberLabels[] = {
    {"winningScore", &S::agrWinningScore},
    {"barrelThreshold", &S::agrBarrelThreshold},
    {"barrelAttempts", &S::agrBarrelAttempts},
    {"barrelPenalty", &S::agrBarrelPenalty},
    {"minOrderOnBarrel", &S::agrMinOrderOnBarrel},
    {"trapHigh", &S::agrTrapHigh},
    {"trapLow", &S::agrTrapLow},
    {"zeroWinsPenalty", &S::agrZeroWinsPenalty},
    {"zeroWinsInARowLimit", &S::agrZeroWinsInARowLimit},
    {"goldenRingPeriod", &S::agrGoldenRingPeriod},
    {"minHandPointsBeforeReshuffle", &S::agrMinHandPoints},
};

// Every switch but `mustExceedWinningScore` and `oneAttemptOnBarrel`, whose texts name an amount
// of the rules.
constexpr Label kFlagLabels[] = {
    {"roundDeclarerOwnGame", &S::agrRoundDeclarerOwnGame},
    {"resetToZeroAfterThreeCasks", &S::agrResetToZeroAfterThreeCasks},
    {"knockOthersOffBarrelOnMount", &S::agrKnockOthersOffBarrelOnMount},
    {"singleSeatOnBarrel", &S::agrSingleSeatOnBarrel},
    {"openAtMinimumBid", &S::agrOpenAtMinimumBid},
    {"forbidJumpBids", &S::agrForbidJumpBids},
    {"allowBiddingWithoutMarriage", &S::agrAllowBiddingWithoutMarriage},
    {"trapsEnabled", &S::agrTrapsEnabled},
    {"trapLowEnabled", &S::agrTrapLowEnabled},
    {"boltsTotalPenalty", &S::agrBoltsTotalPenalty},
    {"boltsInARowPenalty", &S::agrBoltsInARowPenalty},
    {"declarerAvoidsBolt", &S::agrDeclarerAvoidsBolt},
    {"flatDistribution60", &S::agrFlatDistribution60},
    {"distributionCostsNothing", &S::agrDistributionCostsNothing},
    {"allowDistributeOnBarrel", &S::agrAllowDistributeOnBarrel},
    {"allowDistributeInGolden", &S::agrAllowDistributeInGolden},
    {"subtract120OnThirdDistribution", &S::agrSubtract120OnThirdDistribution},
    {"onlyThreeDistributionsPerGame", &S::agrOnlyThreeDistributionsPerGame},
    {"trumpsFromFirstMoveEnabled", &S::agrTrumpsFromFirstMove},
    {"forbidLeadingBorrowedTrump", &S::agrForbidLeadingBorrowedTrump},
    {"fourAcesLeadBonus", &S::agrFourAcesLeadBonus},
    {"mustTrumpWhenVoid", &S::agrMustTrumpWhenVoid},
    {"revealWidowToTable", &S::agrRevealWidowToTable},
    {"hideWidowOnMinimumBid", &S::agrHideWidowOnMinimumBid},
    {"revealDiscardToTable", &S::agrRevealDiscardToTable},
    {"goldenRingEnabled", &S::agrGoldenRingEnabled},
    {"goldenRingResetScoresOnArm", &S::agrGoldenRingResetScores},
    {"allowRaiseInGolden", &S::agrAllowRaiseInGolden},
    {"doubleMarriageInGolden", &S::agrDoubleMarriageInGolden},
    {"doubleBoltsInGolden", &S::agrDoubleBoltsInGolden},
    {"allowHiddenGame", &S::agrAllowHiddenGame},
    {"hideWidowInHiddenGame", &S::agrHideWidowInHiddenGame},
    {"forbidHiddenGameOnBarrel", &S::agrForbidHiddenGameOnBarrel},
    {"allowDistributeInHiddenGame", &S::agrAllowDistributeInHiddenGame},
    {"allowUnhide", &S::agrAllowUnhide},
    {"unhiderTakesWidowUncontested", &S::agrUnhiderTakesWidowUncontested},
    {"capHiddenGameAt240", &S::agrCapHiddenGameAt240},
    {"doubleBoltsInHiddenGame", &S::agrDoubleBoltsInHiddenGame},
    {"reshuffleOnFourNines", &S::agrReshuffleOnFourNines},
    {"reshuffleOnTwoNinesInWidow", &S::agrReshuffleOnTwoNinesInWidow},
    {"reshuffleOnFourNinesAfterWidow", &S::agrReshuffleOnFourNinesAfterWidow},
    {"reshuffleOnlyAtMinimumBid", &S::agrReshuffleOnlyAtMinimumBid},
    {"fourNinesBonus", &S::agrFourNinesBonus},
};

}  // namespace

// A rule with its own writer hands over the whole job, including the assignment of the value.
// `winningScore` needs this because the barrel thresholds on offer are computed from the goal:
// setting the goal alone could leave a stored threshold that is no longer among them. The value is
// not checked against `offered`, so the caller should pass one from that list.
GameRules RuleNumber::write(const GameRules& rules, std::int64_t value) const {
  if (writeWith) return writeWith(rules, value);
  GameRules copy = rules;
  copy.*field = value;
  return copy;
}

// Switches have no writer hook, so exactly one field differs in the result. Turning off
// `trapsEnabled`, for instance, leaves `trapLowEnabled` as it was.
GameRules RuleFlag::write(const GameRules& rules, bool value) const {
  GameRules copy = rules;
  copy.*field = value;
  return copy;
}

// Built on the first call and shared by all later ones; initialisation of a local static runs once
// even with several threads. The reference stays valid until the program's static objects are
// destroyed.
const std::vector<RuleGroup>& ruleCatalogue() {
  static const std::vector<RuleGroup> catalogue = makeCatalogue();
  return catalogue;
}

QString groupTitle(std::string_view groupId) {
  return lookUp(kGroupTitles, groupId);
}

// Searches the number rules only. The key of a switch, such as "trapsEnabled", comes back
// unchanged because its label sits in the other table.
QString numberLabel(std::string_view key) {
  return lookUp(kNumberLabels, key);
}

QString flagLabel(std::string_view key, const GameRules& rules) {
  // This amount comes from a different field than the key names, so the label has to be fetched
  // again when `maxBidWithoutMarriage` changes. Both special keys must be handled before the table
  // lookup, which has no rows for them and would return the key.
  if (key == "oneAttemptOnBarrel")
    return S::agrOneAttemptOnBarrel(int(rules.maxBidWithoutMarriage));
  if (key == "mustExceedWinningScore") return S::agrMustExceedWinningScore(int(rules.winningScore));
  return lookUp(kFlagLabels, key);
}

// Zero has a special meaning for `barrelAttempts` alone, hence the test on the key as well: a zero
// for `zeroWinsPenalty` or `minHandPointsBeforeReshuffle` reads "0". Other values are plain digits
// without group separators, such as "1000" or "-555".
QString numberValueLabel(std::string_view key, std::int64_t value) {
  if (key == "barrelAttempts" && value == 0) return S::agrUnlimited();
  return QString::number(value);
}

}  // namespace ledrin::app
