/*
 * Looks up the explanation and the rules-document section of a house rule in one constant table.
 * Callers pass a rule key; `find` scans the table for it, and `ruleHelp` and `ruleSection` turn
 * the row into a QString or give an empty one when no row matches. The rows hold functions for the
 * explanations, not finished texts, so the wording is produced at each request. Keys are plain
 * literals here, while the rule catalogue derives its keys from the field names, so a renamed
 * field has to be renamed in this table by hand or its help comes back empty.
 */
#include "house_rule_help.h"

#include <algorithm>

#include "app_strings.h"

namespace ledrin::app {

namespace {

// The sections are the rules document's own anchors ("# The barrel {#barrel}"), the same in every
// language, so one table serves both documents.
constexpr RuleHelp kHelp[] = {
    {"winningScore", &S::agrHelpWinningScore, "match"},
    {"mustExceedWinningScore", &S::agrHelpMustExceedWinningScore, "match"},
    {"roundDeclarerOwnGame", &S::agrHelpRoundDeclarerOwnGame, "scoring"},
    {"barrelThreshold", &S::agrHelpBarrelThreshold, "barrel"},
    {"barrelAttempts", &S::agrHelpBarrelAttempts, "barrel"},
    {"barrelPenalty", &S::agrHelpBarrelPenalty, "barrel"},
    {"minOrderOnBarrel", &S::agrHelpMinOrderOnBarrel, "barrel"},
    {"resetToZeroAfterThreeCasks", &S::agrHelpResetToZeroAfterThreeCasks, "barrel"},
    {"knockOthersOffBarrelOnMount", &S::agrHelpKnockOthersOffBarrelOnMount, "barrel"},
    {"singleSeatOnBarrel", &S::agrHelpSingleSeatOnBarrel, "barrel"},
    {"oneAttemptOnBarrel", &S::agrHelpOneAttemptOnBarrel, "barrel"},
    {"openAtMinimumBid", &S::agrHelpOpenAtMinimumBid, "auction"},
    {"forbidJumpBids", &S::agrHelpForbidJumpBids, "auction"},
    {"allowBiddingWithoutMarriage", &S::agrHelpAllowBiddingWithoutMarriage, "auction"},
    {"trapHigh", &S::agrHelpTrapHigh, "traps"},
    {"trapLow", &S::agrHelpTrapLow, "traps"},
    {"zeroWinsPenalty", &S::agrHelpZeroWinsPenalty, "bolts"},
    {"zeroWinsInARowLimit", &S::agrHelpZeroWinsInARowLimit, "bolts"},
    {"trapsEnabled", &S::agrHelpTrapsEnabled, "traps"},
    {"trapLowEnabled", &S::agrHelpTrapLowEnabled, "traps"},
    {"boltsTotalPenalty", &S::agrHelpBoltsTotalPenalty, "bolts"},
    {"boltsInARowPenalty", &S::agrHelpBoltsInARowPenalty, "bolts"},
    {"declarerAvoidsBolt", &S::agrHelpDeclarerAvoidsBolt, "bolts"},
    {"flatDistribution60", &S::agrHelpFlatDistribution60, "giving-up"},
    {"distributionCostsNothing", &S::agrHelpDistributionCostsNothing, "giving-up"},
    {"allowDistributeOnBarrel", &S::agrHelpAllowDistributeOnBarrel, "giving-up"},
    {"allowDistributeInGolden", &S::agrHelpAllowDistributeInGolden, "giving-up"},
    {"subtract120OnThirdDistribution", &S::agrHelpSubtract120OnThirdDistribution, "giving-up"},
    {"onlyThreeDistributionsPerGame", &S::agrHelpOnlyThreeDistributionsPerGame, "giving-up"},
    {"trumpsFromFirstMoveEnabled", &S::agrHelpTrumpsFromFirstMoveEnabled, "marriages"},
    {"forbidLeadingBorrowedTrump", &S::agrHelpForbidLeadingBorrowedTrump, "marriages"},
    {"fourAcesLeadBonus", &S::agrHelpFourAcesLeadBonus, "marriages"},
    {"mustTrumpWhenVoid", &S::agrHelpMustTrumpWhenVoid, "tricks"},
    {"revealWidowToTable", &S::agrHelpRevealWidowToTable, "widow"},
    {"hideWidowOnMinimumBid", &S::agrHelpHideWidowOnMinimumBid, "widow"},
    {"revealDiscardToTable", &S::agrHelpRevealDiscardToTable, "widow"},
    {"goldenRingPeriod", &S::agrHelpGoldenRingPeriod, "golden-ring"},
    {"goldenRingEnabled", &S::agrHelpGoldenRingEnabled, "golden-ring"},
    {"goldenRingResetScoresOnArm", &S::agrHelpGoldenRingResetScoresOnArm, "golden-ring"},
    {"allowRaiseInGolden", &S::agrHelpAllowRaiseInGolden, "golden-ring"},
    {"doubleMarriageInGolden", &S::agrHelpDoubleMarriageInGolden, "golden-ring"},
    {"doubleBoltsInGolden", &S::agrHelpDoubleBoltsInGolden, "golden-ring"},
    {"allowHiddenGame", &S::agrHelpAllowHiddenGame, "hidden-game"},
    {"hideWidowInHiddenGame", &S::agrHelpHideWidowInHiddenGame, "hidden-game"},
    {"forbidHiddenGameOnBarrel", &S::agrHelpForbidHiddenGameOnBarrel, "hidden-game"},
    {"allowDistributeInHiddenGame", &S::agrHelpAllowDistributeInHiddenGame, "hidden-game"},
    {"allowUnhide", &S::agrHelpAllowUnhide, "hidden-game"},
    {"unhiderTakesWidowUncontested", &S::agrHelpUnhiderTakesWidowUncontested, "hidden-game"},
    {"capHiddenGameAt240", &S::agrHelpCapHiddenGameAt240, "hidden-game"},
    {"doubleBoltsInHiddenGame", &S::agrHelpDoubleBoltsInHiddenGame, "hidden-game"},
    {"minHandPointsBeforeReshuffle", &S::agrHelpMinHandPointsBeforeReshuffle, "reshuffles"},
    {"reshuffleOnFourNines", &S::agrHelpReshuffleOnFourNines, "reshuffles"},
    {"reshuffleOnTwoNinesInWidow", &S::agrHelpReshuffleOnTwoNinesInWidow, "reshuffles"},
    {"reshuffleOnFourNinesAfterWidow", &S::agrHelpReshuffleOnFourNinesAfterWidow, "reshuffles"},
    {"reshuffleOnlyAtMinimumBid", &S::agrHelpReshuffleOnlyAtMinimumBid, "reshuffles"},
    {"fourNinesBonus", &S::agrHelpFourNinesBonus, "reshuffles"},
};

// Linear search by exact, case-sensitive key; with duplicate keys the first row would win. The
// pointer leads into the constant table, so callers may keep it but do not own it.
const RuleHelp* find(std::string_view key) {
  const auto* found = std::ranges::find(kHelp, key, &RuleHelp::key);
  // The algorithm reports failure as one past the last row, which must not be dereferenced.
  // Turning it into null lets both callers test the result with a plain condition.
  return found == std::end(kHelp) ? nullptr : found;
}

// Passes the length explicitly because a string_view carries no promise of a terminating zero. The
// bytes are read as UTF-8.
QString text(std::string_view view) {
  return QString::fromUtf8(view.data(), qsizetype(view.size()));
}

}  // namespace

// The span refers to the table itself, which lives as long as the program, so nothing is copied
// and the result can be stored. Its rows follow the table's order, numbers before switches within
// a group.
std::span<const RuleHelp> ruleHelpTable() {
  return kHelp;
}

// Calls the row's function anew each time, so a text fetched before a language change stays in the
// old language until the caller asks again.
QString ruleHelp(std::string_view key) {
  const RuleHelp* help = find(key);
  return help ? help->text() : QString();
}

// The section is not the id of the rule's group on the page: `openAtMinimumBid` gives "auction"
// here but sits in the group "bidding", and `winningScore` gives "match" but sits in "scoring". Do
// not use one in place of the other.
QString ruleSection(std::string_view key) {
  const RuleHelp* help = find(key);
  return help ? text(help->section) : QString();
}

}  // namespace ledrin::app
