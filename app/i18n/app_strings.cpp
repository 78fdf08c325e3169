#include "app_strings.h"

#include <QCoreApplication>
#include <QJSEngine>
#include <QLibraryInfo>
#include <QQmlEngine>
#include <QTranslator>

#include "table_strings.h"

namespace ledrin::app {

// Message texts: the English ones are the `//%` lines in this file, which `lupdate` copies into
// the catalogues; the Russian ones live in ledrin_ru.ts. After adding or changing a message, run
// the `ledrin_i18n_lupdate` build target and translate what it marks unfinished.

namespace {

QString message(const char* id) {
  S::instance();  // installs the English catalogue on first use
  return qtTrId(id);
}

QString number(int value) {
  return QString::number(value);
}

}  // namespace

class S::Translators {
 public:
  QTranslator english;
  QTranslator russian;
  // The toolkit's own texts (standard dialogs and controls), when the system ships them.
  QTranslator toolkit;
};

S::S(QObject* parent) : QObject(parent), _translators(new Translators) {
  // Loading fails only when the resources were not linked in; every text then reads as its key.
  if (!_translators->english.load(QStringLiteral(":/i18n/ledrin_en.qm")) ||
      !_translators->russian.load(QStringLiteral(":/i18n/ledrin_ru.qm"))) {
    qWarning("S: the message catalogue is missing from the resources");
  }
  _install(QStringLiteral("en"));
}

S* S::instance() {
  // Never deleted: the translators stay installed for the whole run, and QML engines may hold the
  // singleton until after main() has returned.
  static S* const strings = new S;
  return strings;
}

S* S::create(QQmlEngine*, QJSEngine*) {
  S* strings = instance();
  QJSEngine::setObjectOwnership(strings, QJSEngine::CppOwnership);
  return strings;
}

QString S::languageFor(const QLocale& locale) {
  return locale.language() == QLocale::Russian ? QStringLiteral("ru") : QStringLiteral("en");
}

QString S::setLocale(const QLocale& locale) {
  S* strings = instance();
  const QString next = languageFor(locale);
  kit::KitStrings::instance()->setLocale(locale);
  if (next != strings->_language) {
    strings->_install(next);
    emit strings->languageChanged();
  }
  return next;
}

QString S::language() {
  return instance()->_language;
}

void S::_install(const QString& language) {
  _language = language;
  if (!QCoreApplication::instance()) return;
  // The most recently installed translator is asked first, so Russian goes on top of English.
  // Installing does not check for a translator already installed, so all are taken off first.
  QCoreApplication::removeTranslator(&_translators->toolkit);
  QCoreApplication::removeTranslator(&_translators->russian);
  QCoreApplication::removeTranslator(&_translators->english);
  QCoreApplication::installTranslator(&_translators->english);
  if (language == QLatin1String("en")) return;
  QCoreApplication::installTranslator(&_translators->russian);
  if (_translators->toolkit.load(QLatin1String("qt_") + language,
                                 QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    QCoreApplication::installTranslator(&_translators->toolkit);
  }
}

QString S::text(const QString& key) {
  const QByteArray id = key.toUtf8();
  return message(id.constData());
}

QString S::aboutAppName() {
  //% "Ledrin"
  return message(QT_TRID_NOOP("aboutAppName"));
}

QString S::actionUndo() {
  //% "Undo"
  return message(QT_TRID_NOOP("actionUndo"));
}

QString S::agrAllowBiddingWithoutMarriage() {
  //% "Declare above 120 without a marriage"
  return message(QT_TRID_NOOP("agrAllowBiddingWithoutMarriage"));
}

QString S::agrAllowDistributeInGolden() {
  //% "Giving up allowed in a golden deal"
  return message(QT_TRID_NOOP("agrAllowDistributeInGolden"));
}

QString S::agrAllowDistributeInHiddenGame() {
  //% "Giving up allowed in a dark game"
  return message(QT_TRID_NOOP("agrAllowDistributeInHiddenGame"));
}

QString S::agrAllowDistributeOnBarrel() {
  //% "Giving up allowed on the barrel"
  return message(QT_TRID_NOOP("agrAllowDistributeOnBarrel"));
}

QString S::agrAllowHiddenGame() {
  //% "Allow the dark game"
  return message(QT_TRID_NOOP("agrAllowHiddenGame"));
}

QString S::agrAllowRaiseInGolden() {
  //% "The contract may be increased in a golden deal"
  return message(QT_TRID_NOOP("agrAllowRaiseInGolden"));
}

QString S::agrAllowUnhide() {
  //% "The declarer may back out of a dark game"
  return message(QT_TRID_NOOP("agrAllowUnhide"));
}

QString S::agrBarrelAttempts() {
  //% "Attempts on the barrel"
  return message(QT_TRID_NOOP("agrBarrelAttempts"));
}

QString S::agrBarrelPenalty() {
  //% "Penalty for failing on the barrel"
  return message(QT_TRID_NOOP("agrBarrelPenalty"));
}

QString S::agrBarrelThreshold() {
  //% "Barrel at"
  return message(QT_TRID_NOOP("agrBarrelThreshold"));
}

QString S::agrBoltsInARowPenalty() {
  //% "Count bolts in a row"
  return message(QT_TRID_NOOP("agrBoltsInARowPenalty"));
}

QString S::agrBoltsTotalPenalty() {
  //% "Count bolts across the game"
  return message(QT_TRID_NOOP("agrBoltsTotalPenalty"));
}

QString S::agrCapHiddenGameAt240() {
  //% "A dark game may not exceed 240"
  return message(QT_TRID_NOOP("agrCapHiddenGameAt240"));
}

QString S::agrDeclarerAvoidsBolt() {
  //% "The declarer never takes their own bolt"
  return message(QT_TRID_NOOP("agrDeclarerAvoidsBolt"));
}

QString S::agrDistributionCostsNothing() {
  //% "Giving up costs the declarer nothing"
  return message(QT_TRID_NOOP("agrDistributionCostsNothing"));
}

QString S::agrDoubleBoltsInGolden() {
  //% "Bolts count double in a golden deal"
  return message(QT_TRID_NOOP("agrDoubleBoltsInGolden"));
}

QString S::agrDoubleBoltsInHiddenGame() {
  //% "Bolts count double in a dark game"
  return message(QT_TRID_NOOP("agrDoubleBoltsInHiddenGame"));
}

QString S::agrDoubleMarriageInGolden() {
  //% "Marriages are worth double in a golden deal"
  return message(QT_TRID_NOOP("agrDoubleMarriageInGolden"));
}

QString S::agrFlatDistribution60() {
  //% "Giving up pays each opponent 60"
  return message(QT_TRID_NOOP("agrFlatDistribution60"));
}

QString S::agrForbidHiddenGameOnBarrel() {
  //% "No dark game on the barrel"
  return message(QT_TRID_NOOP("agrForbidHiddenGameOnBarrel"));
}

QString S::agrForbidJumpBids() {
  //% "No jumping — go up one step at a time"
  return message(QT_TRID_NOOP("agrForbidJumpBids"));
}

QString S::agrForbidLeadingBorrowedTrump() {
  //% "You cannot lead somebody else's trump"
  return message(QT_TRID_NOOP("agrForbidLeadingBorrowedTrump"));
}

QString S::agrFourAcesLeadBonus() {
  //% "Four aces in hand are worth 200"
  return message(QT_TRID_NOOP("agrFourAcesLeadBonus"));
}

QString S::agrFourNinesBonus() {
  //% "Four nines in hand are worth 120"
  return message(QT_TRID_NOOP("agrFourNinesBonus"));
}

QString S::agrGoldenRingEnabled() {
  //% "Golden ring"
  return message(QT_TRID_NOOP("agrGoldenRingEnabled"));
}

QString S::agrGoldenRingPeriod() {
  //% "Hands between golden deals"
  return message(QT_TRID_NOOP("agrGoldenRingPeriod"));
}

QString S::agrGoldenRingResetScores() {
  //% "Reset to zero when nobody wins the golden deal"
  return message(QT_TRID_NOOP("agrGoldenRingResetScores"));
}

QString S::agrGroupBarrel() {
  //% "The barrel"
  return message(QT_TRID_NOOP("agrGroupBarrel"));
}

QString S::agrGroupBidding() {
  //% "Contracts"
  return message(QT_TRID_NOOP("agrGroupBidding"));
}

QString S::agrGroupDistribution() {
  //% "Giving up the hand"
  return message(QT_TRID_NOOP("agrGroupDistribution"));
}

QString S::agrGroupGoldenRing() {
  //% "Golden ring"
  return message(QT_TRID_NOOP("agrGroupGoldenRing"));
}

QString S::agrGroupHiddenGame() {
  //% "Dark game"
  return message(QT_TRID_NOOP("agrGroupHiddenGame"));
}

QString S::agrGroupMisc() {
  //% "Miscellaneous"
  return message(QT_TRID_NOOP("agrGroupMisc"));
}

QString S::agrGroupPenalties() {
  //% "Penalties"
  return message(QT_TRID_NOOP("agrGroupPenalties"));
}

QString S::agrGroupReshuffle() {
  //% "Reshuffle"
  return message(QT_TRID_NOOP("agrGroupReshuffle"));
}

QString S::agrGroupScoring() {
  //% "Scoring"
  return message(QT_TRID_NOOP("agrGroupScoring"));
}

QString S::agrGroupTrumps() {
  //% "Trumps"
  return message(QT_TRID_NOOP("agrGroupTrumps"));
}

QString S::agrGroupVisibility() {
  //% "Open cards"
  return message(QT_TRID_NOOP("agrGroupVisibility"));
}

QString S::agrHelpWinningScore() {
  //% "The goal of the match. Only a player on the barrel can reach it, by making a contract "
  //% "there."
  return message(QT_TRID_NOOP("agrHelpWinningScore"));
}

QString S::agrHelpMustExceedWinningScore() {
  //% "Reaching the goal exactly is not enough: the winning contract on the barrel takes the score "
  //% "one point past it."
  return message(QT_TRID_NOOP("agrHelpMustExceedWinningScore"));
}

QString S::agrHelpRoundDeclarerOwnGame() {
  //% "The declarer's points are rounded to a multiple of 5 before they meet the contract, so 118 "
  //% "points make 120."
  return message(QT_TRID_NOOP("agrHelpRoundDeclarerOwnGame"));
}

QString S::agrHelpBarrelThreshold() {
  //% "The score where ordinary points stop: a player who reaches it sits on the barrel, and only "
  //% "a contract made there leads to the goal."
  return message(QT_TRID_NOOP("agrHelpBarrelThreshold"));
}

QString S::agrHelpBarrelAttempts() {
  //% "How many hands a player may spend on the barrel without winning before falling off it."
  return message(QT_TRID_NOOP("agrHelpBarrelAttempts"));
}

QString S::agrHelpBarrelPenalty() {
  //% "The points a player loses on falling off the barrel."
  return message(QT_TRID_NOOP("agrHelpBarrelPenalty"));
}

QString S::agrHelpMinOrderOnBarrel() {
  //% "The lowest contract a player on the barrel may bid, and the bid such a player opens with."
  return message(QT_TRID_NOOP("agrHelpMinOrderOnBarrel"));
}

QString S::agrHelpResetToZeroAfterThreeCasks() {
  //% "The third time a player falls off the barrel in a match, the score drops to 0 instead."
  return message(QT_TRID_NOOP("agrHelpResetToZeroAfterThreeCasks"));
}

QString S::agrHelpKnockOthersOffBarrelOnMount() {
  //% "A player who climbs onto the barrel pushes everyone already sitting there off it, with the "
  //% "barrel penalty."
  return message(QT_TRID_NOOP("agrHelpKnockOthersOffBarrelOnMount"));
}

QString S::agrHelpSingleSeatOnBarrel() {
  //% "When two or more players end a hand on the barrel, all of them fall off it."
  return message(QT_TRID_NOOP("agrHelpSingleSeatOnBarrel"));
}

QString S::agrHelpOneAttemptOnBarrel() {
  //% "Failing such a contract on the barrel throws the player off at once, instead of costing "
  //% "just one attempt."
  return message(QT_TRID_NOOP("agrHelpOneAttemptOnBarrel"));
}

QString S::agrHelpOpenAtMinimumBid() {
  //% "The first bidder must open at the lowest contract, or at the barrel minimum from the "
  //% "barrel; when off, the opening bid may be higher."
  return message(QT_TRID_NOOP("agrHelpOpenAtMinimumBid"));
}

QString S::agrHelpForbidJumpBids() {
  //% "Every bid is exactly one step, 5 points, above the one before; nobody may jump ahead."
  return message(QT_TRID_NOOP("agrHelpForbidJumpBids"));
}

QString S::agrHelpAllowBiddingWithoutMarriage() {
  //% "Any hand may bid up to 400; otherwise a hand without a marriage stops at 120."
  return message(QT_TRID_NOOP("agrHelpAllowBiddingWithoutMarriage"));
}

QString S::agrHelpTrapHigh() {
  //% "With the upper trap on, a score that ends a hand exactly on this number drops to 0."
  return message(QT_TRID_NOOP("agrHelpTrapHigh"));
}

QString S::agrHelpTrapLow() {
  //% "With the lower trap on, a score that ends a hand exactly on this number drops to 0."
  return message(QT_TRID_NOOP("agrHelpTrapLow"));
}

QString S::agrHelpZeroWinsPenalty() {
  //% "The points a player loses when their bolts reach the limit."
  return message(QT_TRID_NOOP("agrHelpZeroWinsPenalty"));
}

QString S::agrHelpZeroWinsInARowLimit() {
  //% "How many bolts bring the penalty; the count then starts again from zero."
  return message(QT_TRID_NOOP("agrHelpZeroWinsInARowLimit"));
}

QString S::agrHelpTrapsEnabled() {
  //% "A score that ends a hand exactly on the upper trap drops to 0."
  return message(QT_TRID_NOOP("agrHelpTrapsEnabled"));
}

QString S::agrHelpTrapLowEnabled() {
  //% "A score that ends a hand exactly on the lower trap drops to 0."
  return message(QT_TRID_NOOP("agrHelpTrapLowEnabled"));
}

QString S::agrHelpBoltsTotalPenalty() {
  //% "Bolts add up over the whole match, in a row or not, and the penalty comes when they reach "
  //% "the limit."
  return message(QT_TRID_NOOP("agrHelpBoltsTotalPenalty"));
}

QString S::agrHelpBoltsInARowPenalty() {
  //% "The penalty comes for bolts in consecutive hands; a hand with points breaks the row."
  return message(QT_TRID_NOOP("agrHelpBoltsInARowPenalty"));
}

QString S::agrHelpDeclarerAvoidsBolt() {
  //% "A declarer who takes no points gets no bolt; only the opponents collect them."
  return message(QT_TRID_NOOP("agrHelpDeclarerAvoidsBolt"));
}

QString S::agrHelpFlatDistribution60() {
  //% "When the declarer gives up, each opponent gets 60; when off, half the contract rounded up "
  //% "to ten."
  return message(QT_TRID_NOOP("agrHelpFlatDistribution60"));
}

QString S::agrHelpDistributionCostsNothing() {
  //% "A declarer who gives up the hand loses no points; the opponents are still paid."
  return message(QT_TRID_NOOP("agrHelpDistributionCostsNothing"));
}

QString S::agrHelpAllowDistributeOnBarrel() {
  //% "A declarer on the barrel may give up the hand; it counts as failing the contract there."
  return message(QT_TRID_NOOP("agrHelpAllowDistributeOnBarrel"));
}

QString S::agrHelpAllowDistributeInGolden() {
  //% "The declarer may give up a golden deal; the cost and the opponents' points count double."
  return message(QT_TRID_NOOP("agrHelpAllowDistributeInGolden"));
}

QString S::agrHelpSubtract120OnThirdDistribution() {
  //% "Every third hand a player gives up costs the barrel penalty instead of the contract."
  return message(QT_TRID_NOOP("agrHelpSubtract120OnThirdDistribution"));
}

QString S::agrHelpOnlyThreeDistributionsPerGame() {
  //% "The computer opponents give up no more than three times a match; the game sets no such "
  //% "limit for anybody else."
  return message(QT_TRID_NOOP("agrHelpOnlyThreeDistributionsPerGame"));
}

QString S::agrHelpTrumpsFromFirstMoveEnabled() {
  //% "A marriage may be declared on the very first lead of a hand, setting trumps at once."
  return message(QT_TRID_NOOP("agrHelpTrumpsFromFirstMoveEnabled"));
}

QString S::agrHelpForbidLeadingBorrowedTrump() {
  //% "Only the player who declared the trumps may lead one; the others may lead a trump only when "
  //% "they hold nothing else."
  return message(QT_TRID_NOOP("agrHelpForbidLeadingBorrowedTrump"));
}

QString S::agrHelpFourAcesLeadBonus() {
  //% "A player who holds all four aces and leads one of them scores 200, counted like a marriage."
  return message(QT_TRID_NOOP("agrHelpFourAcesLeadBonus"));
}

QString S::agrHelpMustTrumpWhenVoid() {
  //% "A player who cannot follow suit must play a trump if they have one; when off, any card will "
  //% "do."
  return message(QT_TRID_NOOP("agrHelpMustTrumpWhenVoid"));
}

QString S::agrHelpRevealWidowToTable() {
  //% "The widow is turned face up for all players; when off, only the declarer sees it."
  return message(QT_TRID_NOOP("agrHelpRevealWidowToTable"));
}

QString S::agrHelpHideWidowOnMinimumBid() {
  //% "At a contract of 100 the widow stays hidden: only the declarer sees it."
  return message(QT_TRID_NOOP("agrHelpHideWidowOnMinimumBid"));
}

QString S::agrHelpRevealDiscardToTable() {
  //% "Everybody sees the two cards the declarer gives away."
  return message(QT_TRID_NOOP("agrHelpRevealDiscardToTable"));
}

QString S::agrHelpGoldenRingPeriod() {
  //% "How many scored hands make up each group that the golden ring looks back on."
  return message(QT_TRID_NOOP("agrHelpGoldenRingPeriod"));
}

QString S::agrHelpGoldenRingEnabled() {
  //% "After a group of hands in which nobody made a contract, the next hands are golden deals and "
  //% "count double."
  return message(QT_TRID_NOOP("agrHelpGoldenRingEnabled"));
}

QString S::agrHelpGoldenRingResetScoresOnArm() {
  //% "Each time a group ends with no contract made and golden deals begin or go on, every score "
  //% "is set to 0."
  return message(QT_TRID_NOOP("agrHelpGoldenRingResetScoresOnArm"));
}

QString S::agrHelpAllowRaiseInGolden() {
  //% "The declarer may raise the contract in a golden deal too."
  return message(QT_TRID_NOOP("agrHelpAllowRaiseInGolden"));
}

QString S::agrHelpDoubleMarriageInGolden() {
  //% "A marriage declared in a golden deal counts twice its value."
  return message(QT_TRID_NOOP("agrHelpDoubleMarriageInGolden"));
}

QString S::agrHelpDoubleBoltsInGolden() {
  //% "A bolt taken in a golden deal counts as two bolts."
  return message(QT_TRID_NOOP("agrHelpDoubleBoltsInGolden"));
}

QString S::agrHelpAllowHiddenGame() {
  //% "Before the widow is shown, the winner of the auction may play dark: a contract of 120 that "
  //% "counts double."
  return message(QT_TRID_NOOP("agrHelpAllowHiddenGame"));
}

QString S::agrHelpHideWidowInHiddenGame() {
  //% "In a dark game only the declarer sees the widow."
  return message(QT_TRID_NOOP("agrHelpHideWidowInHiddenGame"));
}

QString S::agrHelpForbidHiddenGameOnBarrel() {
  //% "A player on the barrel is not offered the dark game."
  return message(QT_TRID_NOOP("agrHelpForbidHiddenGameOnBarrel"));
}

QString S::agrHelpAllowDistributeInHiddenGame() {
  //% "A dark declarer may still give up the hand, at double the cost."
  return message(QT_TRID_NOOP("agrHelpAllowDistributeInHiddenGame"));
}

QString S::agrHelpAllowUnhide() {
  //% "Before taking the widow, a dark declarer may back out and play the contract of the auction "
  //% "instead."
  return message(QT_TRID_NOOP("agrHelpAllowUnhide"));
}

QString S::agrHelpUnhiderTakesWidowUncontested() {
  //% "A declarer who backs out of the dark game keeps the hand; when off, the auction opens "
  //% "again."
  return message(QT_TRID_NOOP("agrHelpUnhiderTakesWidowUncontested"));
}

QString S::agrHelpCapHiddenGameAt240() {
  //% "A dark game is always played for 120, counted double, so this changes nothing at the table; "
  //% "only the computer opponents take note of it."
  return message(QT_TRID_NOOP("agrHelpCapHiddenGameAt240"));
}

QString S::agrHelpDoubleBoltsInHiddenGame() {
  //% "A bolt taken in a dark game counts as two bolts."
  return message(QT_TRID_NOOP("agrHelpDoubleBoltsInHiddenGame"));
}

QString S::agrHelpMinHandPointsBeforeReshuffle() {
  //% "The cards are dealt again when any hand is worth fewer points than this; at 0 they never "
  //% "are."
  return message(QT_TRID_NOOP("agrHelpMinHandPointsBeforeReshuffle"));
}

QString S::agrHelpReshuffleOnFourNines() {
  //% "A deal in which one player holds all four nines is dealt again before the auction."
  return message(QT_TRID_NOOP("agrHelpReshuffleOnFourNines"));
}

QString S::agrHelpReshuffleOnTwoNinesInWidow() {
  //% "A deal with two or more nines in the widow is dealt again before the auction."
  return message(QT_TRID_NOOP("agrHelpReshuffleOnTwoNinesInWidow"));
}

QString S::agrHelpReshuffleOnFourNinesAfterWidow() {
  //% "A declarer who holds all four nines after taking the widow throws the hand in; nothing is "
  //% "scored and the cards are dealt again."
  return message(QT_TRID_NOOP("agrHelpReshuffleOnFourNinesAfterWidow"));
}

QString S::agrHelpReshuffleOnlyAtMinimumBid() {
  //% "The throw-in with four nines after the widow applies only to a contract of 100."
  return message(QT_TRID_NOOP("agrHelpReshuffleOnlyAtMinimumBid"));
}

QString S::agrHelpFourNinesBonus() {
  //% "A player dealt all four nines keeps the cards and scores 120 at the end of the hand, "
  //% "instead of a new deal."
  return message(QT_TRID_NOOP("agrHelpFourNinesBonus"));
}

QString S::agrHideWidowInHiddenGame() {
  //% "Never show the widow in a dark game"
  return message(QT_TRID_NOOP("agrHideWidowInHiddenGame"));
}

QString S::agrHideWidowOnMinimumBid() {
  //% "Do not expose the widow on 100"
  return message(QT_TRID_NOOP("agrHideWidowOnMinimumBid"));
}

QString S::agrKnockOthersOffBarrelOnMount() {
  //% "Mounting the barrel throws others off it"
  return message(QT_TRID_NOOP("agrKnockOthersOffBarrelOnMount"));
}

QString S::agrMinHandPoints() {
  //% "Reshuffle below hand points"
  return message(QT_TRID_NOOP("agrMinHandPoints"));
}

QString S::agrMinOrderOnBarrel() {
  //% "Minimum contract on the barrel"
  return message(QT_TRID_NOOP("agrMinOrderOnBarrel"));
}

QString S::agrMustExceedWinningScore(int winningScore) {
  //% "A player must take more than %1 to win"
  return message(QT_TRID_NOOP("agrMustExceedWinningScore")).arg(number(winningScore));
}

QString S::agrMustTrumpWhenVoid() {
  //% "You must trump when you cannot follow suit"
  return message(QT_TRID_NOOP("agrMustTrumpWhenVoid"));
}

QString S::agrOnlyThreeDistributionsPerGame() {
  //% "Give up at most three times per game"
  return message(QT_TRID_NOOP("agrOnlyThreeDistributionsPerGame"));
}

QString S::agrOpenAtMinimumBid() {
  //% "The first contract is always 100"
  return message(QT_TRID_NOOP("agrOpenAtMinimumBid"));
}

QString S::agrResetToZeroAfterThreeCasks() {
  //% "Reset to zero after three failed barrels"
  return message(QT_TRID_NOOP("agrResetToZeroAfterThreeCasks"));
}

QString S::agrReshuffleOnFourNines() {
  //% "Reshuffle on four nines in a hand"
  return message(QT_TRID_NOOP("agrReshuffleOnFourNines"));
}

QString S::agrReshuffleOnFourNinesAfterWidow() {
  //% "Throw in four nines held after the widow"
  return message(QT_TRID_NOOP("agrReshuffleOnFourNinesAfterWidow"));
}

QString S::agrReshuffleOnTwoNinesInWidow() {
  //% "Reshuffle on two nines in the widow"
  return message(QT_TRID_NOOP("agrReshuffleOnTwoNinesInWidow"));
}

QString S::agrReshuffleOnlyAtMinimumBid() {
  //% "Reshuffle only on a contract of 100"
  return message(QT_TRID_NOOP("agrReshuffleOnlyAtMinimumBid"));
}

QString S::agrRevealDiscardToTable() {
  //% "Show the discarded cards"
  return message(QT_TRID_NOOP("agrRevealDiscardToTable"));
}

QString S::agrRevealWidowToTable() {
  //% "Show the widow to everyone"
  return message(QT_TRID_NOOP("agrRevealWidowToTable"));
}

QString S::agrRoundDeclarerOwnGame() {
  //% "Round the declarer's own points"
  return message(QT_TRID_NOOP("agrRoundDeclarerOwnGame"));
}

QString S::agrSingleSeatOnBarrel() {
  //% "Only one player may sit on the barrel"
  return message(QT_TRID_NOOP("agrSingleSeatOnBarrel"));
}

QString S::agrSubtract120OnThirdDistribution() {
  //% "Subtract 120 for every third hand given up"
  return message(QT_TRID_NOOP("agrSubtract120OnThirdDistribution"));
}

QString S::agrTrapHigh() {
  //% "Upper trap"
  return message(QT_TRID_NOOP("agrTrapHigh"));
}

QString S::agrTrapLow() {
  //% "Lower trap"
  return message(QT_TRID_NOOP("agrTrapLow"));
}

QString S::agrTrapLowEnabled() {
  //% "Reset to zero on reaching -555"
  return message(QT_TRID_NOOP("agrTrapLowEnabled"));
}

QString S::agrTrapsEnabled() {
  //% "Reset to zero on reaching +555"
  return message(QT_TRID_NOOP("agrTrapsEnabled"));
}

QString S::agrTrumpsFromFirstMove() {
  //% "Trumps may be set from the first move"
  return message(QT_TRID_NOOP("agrTrumpsFromFirstMove"));
}

QString S::agrUnhiderTakesWidowUncontested() {
  //% "No new auction after backing out of a dark game"
  return message(QT_TRID_NOOP("agrUnhiderTakesWidowUncontested"));
}

QString S::agrUnlimited() {
  //% "Unlimited"
  return message(QT_TRID_NOOP("agrUnlimited"));
}

QString S::agrWinningScore() {
  //% "Play to"
  return message(QT_TRID_NOOP("agrWinningScore"));
}

QString S::agrZeroWinsInARowLimit() {
  //% "Bolts before the penalty"
  return message(QT_TRID_NOOP("agrZeroWinsInARowLimit"));
}

QString S::agrZeroWinsPenalty() {
  //% "Bolt penalty"
  return message(QT_TRID_NOOP("agrZeroWinsPenalty"));
}

QString S::agreementsExplain() {
  //% "What it changes"
  return message(QT_TRID_NOOP("agreementsExplain"));
}

QString S::agreementsReadMore() {
  //% "Read more in the rules"
  return message(QT_TRID_NOOP("agreementsReadMore"));
}

QString S::agreementsLockedNote() {
  //% "The rules cannot be changed during a network game."
  return message(QT_TRID_NOOP("agreementsLockedNote"));
}

QString S::agreementsPreset() {
  //% "Rule set"
  return message(QT_TRID_NOOP("agreementsPreset"));
}

QString S::agreementsPresetClassic() {
  //% "Classic"
  return message(QT_TRID_NOOP("agreementsPresetClassic"));
}

QString S::agreementsPresetClassicBody() {
  //% "The way the game is most often played, and the rules the computer opponents were tuned "
  //% "against."
  return message(QT_TRID_NOOP("agreementsPresetClassicBody"));
}

QString S::agreementsPresetCustom() {
  //% "Custom"
  return message(QT_TRID_NOOP("agreementsPresetCustom"));
}

QString S::agreementsPresetCustomBody() {
  //% "Your own combination, not one of the sets above."
  return message(QT_TRID_NOOP("agreementsPresetCustomBody"));
}

QString S::agreementsPresetEverything() {
  //% "Everything on"
  return message(QT_TRID_NOOP("agreementsPresetEverything"));
}

QString S::agreementsPresetEverythingBody() {
  //% "Every optional mode at once: the golden ring, the dark game, and both bonuses."
  return message(QT_TRID_NOOP("agreementsPresetEverythingBody"));
}

QString S::agreementsPresetGentle() {
  //% "Gentle table"
  return message(QT_TRID_NOOP("agreementsPresetGentle"));
}

QString S::agreementsPresetGentleBody() {
  //% "Forgiving: no 555 resets, your own game rounded your way, and giving up costs nothing."
  return message(QT_TRID_NOOP("agreementsPresetGentleBody"));
}

QString S::agreementsPresetStrict() {
  //% "Strict table"
  return message(QT_TRID_NOOP("agreementsPresetStrict"));
}

QString S::agreementsPresetStrictBody() {
  //% "Contracts go up one step at a time, the barrel sits at 900, and reaching exactly 1000 "
  //% "is not enough to win."
  return message(QT_TRID_NOOP("agreementsPresetStrictBody"));
}

QString S::auctionPlay() {
  //% "Play"
  return message(QT_TRID_NOOP("auctionPlay"));
}

QString S::auctionPlayOrGiveUp() {
  //% "Play or give up?"
  return message(QT_TRID_NOOP("auctionPlayOrGiveUp"));
}

QString S::auctionYouWon() {
  //% "The contract is yours"
  return message(QT_TRID_NOOP("auctionYouWon"));
}

QString S::bannerGiftToYou() {
  //% "You receive a card"
  return message(QT_TRID_NOOP("bannerGiftToYou"));
}

QString S::bannerGoldenDeal() {
  //% "Golden deal — everything counts double"
  return message(QT_TRID_NOOP("bannerGoldenDeal"));
}

QString S::bannerRedeal() {
  //% "Four nines — the hand is dealt again"
  return message(QT_TRID_NOOP("bannerRedeal"));
}

QString S::bannerYouGaveUp() {
  //% "You gave up the hand"
  return message(QT_TRID_NOOP("bannerYouGaveUp"));
}

QString S::bannerYouPlayDark() {
  //% "You are playing dark"
  return message(QT_TRID_NOOP("bannerYouPlayDark"));
}

QString S::bannerYouUnhide() {
  //% "You backed out of the dark game"
  return message(QT_TRID_NOOP("bannerYouUnhide"));
}

QString S::bidBid() {
  //% "Declare"
  return message(QT_TRID_NOOP("bidBid"));
}

QString S::bidDistribute() {
  //% "Give up"
  return message(QT_TRID_NOOP("bidDistribute"));
}

QString S::bidFinal() {
  //% "OK"
  return message(QT_TRID_NOOP("bidFinal"));
}

QString S::bidPass() {
  //% "Pass"
  return message(QT_TRID_NOOP("bidPass"));
}

QString S::bidPassed() {
  //% "Pass"
  return message(QT_TRID_NOOP("bidPassed"));
}

QString S::bidTitle() {
  //% "Declare your contract"
  return message(QT_TRID_NOOP("bidTitle"));
}

QString S::bidTitleFinal() {
  //% "Final contract"
  return message(QT_TRID_NOOP("bidTitleFinal"));
}

QString S::commonOk() {
  //% "OK"
  return message(QT_TRID_NOOP("commonOk"));
}

QString S::commonUndo() {
  //% "Undo"
  return message(QT_TRID_NOOP("commonUndo"));
}

QString S::gameOverMenu() {
  //% "Main Menu"
  return message(QT_TRID_NOOP("gameOverMenu"));
}

QString S::gameOverNoWinner(int winningScore) {
  //% "Nobody reached %1"
  return message(QT_TRID_NOOP("gameOverNoWinner")).arg(number(winningScore));
}

QString S::gameOverRematch() {
  //% "Play Again"
  return message(QT_TRID_NOOP("gameOverRematch"));
}

QString S::gameOverStandings() {
  //% "Final standings"
  return message(QT_TRID_NOOP("gameOverStandings"));
}

QString S::gameOverTitle() {
  //% "Game over"
  return message(QT_TRID_NOOP("gameOverTitle"));
}

QString S::gameOverYouWin() {
  //% "You win!"
  return message(QT_TRID_NOOP("gameOverYouWin"));
}

QString S::giveUpCostTitle() {
  //% "If you give up"
  return message(QT_TRID_NOOP("giveUpCostTitle"));
}

QString S::hiddenNo() {
  //% "Play normally"
  return message(QT_TRID_NOOP("hiddenNo"));
}

QString S::hiddenTitle() {
  //% "Play this hand dark?"
  return message(QT_TRID_NOOP("hiddenTitle"));
}

QString S::hiddenYes() {
  //% "Play dark"
  return message(QT_TRID_NOOP("hiddenYes"));
}

QString S::leaveGameBody() {
  //% "This hand will be lost."
  return message(QT_TRID_NOOP("leaveGameBody"));
}

QString S::leaveGameConfirm() {
  //% "Leave"
  return message(QT_TRID_NOOP("leaveGameConfirm"));
}

QString S::leaveGameTitle() {
  //% "Leave the game?"
  return message(QT_TRID_NOOP("leaveGameTitle"));
}

QString S::menuHelp() {
  //% "Rules"
  return message(QT_TRID_NOOP("menuHelp"));
}

QString S::menuNewGame() {
  //% "New Game"
  return message(QT_TRID_NOOP("menuNewGame"));
}

QString S::menuSwipeGotIt() {
  //% "Got it"
  return message(QT_TRID_NOOP("menuSwipeGotIt"));
}

QString S::menuSwipeHint() {
  //% "Swipe in from the left edge to open the menu."
  return message(QT_TRID_NOOP("menuSwipeHint"));
}

QString S::menuTitle() {
  //% "Menu"
  return message(QT_TRID_NOOP("menuTitle"));
}

QString S::menuWebsite() {
  //% "Website"
  return message(QT_TRID_NOOP("menuWebsite"));
}

QString S::menuImpressum() {
  //% "Impressum"
  return message(QT_TRID_NOOP("menuImpressum"));
}

QString S::mpAiLevel() {
  //% "Computer skill for empty seats"
  return message(QT_TRID_NOOP("mpAiLevel"));
}

QString S::mpCancel() {
  //% "Cancel"
  return message(QT_TRID_NOOP("mpCancel"));
}

QString S::mpCodeCopied() {
  //% "Room code copied"
  return message(QT_TRID_NOOP("mpCodeCopied"));
}

QString S::mpDealsSealBroken() {
  //% "Warning: the seed the server revealed does not match the seal it gave before the first deal."
  return message(QT_TRID_NOOP("mpDealsSealBroken"));
}

QString S::mpDealsVerified() {
  //% "Fair deal: every hand you were dealt matches the seed the server sealed before the match."
  return message(QT_TRID_NOOP("mpDealsVerified"));
}

QString S::mpDealsIncomplete() {
  //% "Deals not checked: part of the match never reached this device, so no hand can be "
  //% "vouched for."
  return message(QT_TRID_NOOP("mpDealsIncomplete"));
}

QString S::mpConnecting() {
  //% "Connecting…"
  return message(QT_TRID_NOOP("mpConnecting"));
}

QString S::mpDefaultName() {
  //% "Player"
  return message(QT_TRID_NOOP("mpDefaultName"));
}

QString S::mpDisplayName() {
  //% "Your name"
  return message(QT_TRID_NOOP("mpDisplayName"));
}

QString S::mpEnterCode() {
  //% "Enter a room code"
  return message(QT_TRID_NOOP("mpEnterCode"));
}

QString S::mpErrDisconnected() {
  //% "Connection lost"
  return message(QT_TRID_NOOP("mpErrDisconnected"));
}

QString S::mpErrGeneric() {
  //% "Something went wrong"
  return message(QT_TRID_NOOP("mpErrGeneric"));
}

QString S::mpErrRejoin() {
  //% "Could not rejoin the game"
  return message(QT_TRID_NOOP("mpErrRejoin"));
}

QString S::mpErrRoomFull() {
  //% "That room is already full"
  return message(QT_TRID_NOOP("mpErrRoomFull"));
}

QString S::mpErrRoomNotFound() {
  //% "Room not found"
  return message(QT_TRID_NOOP("mpErrRoomNotFound"));
}

QString S::mpErrUnreachable() {
  //% "Could not reach the server"
  return message(QT_TRID_NOOP("mpErrUnreachable"));
}

QString S::mpErrUnverified() {
  //% "This copy of the game could not be verified"
  return message(QT_TRID_NOOP("mpErrUnverified"));
}

QString S::mpGameEnded() {
  //% "That game has ended — the room is no longer on the server"
  return message(QT_TRID_NOOP("mpGameEnded"));
}

QString S::mpLeaveGameBody() {
  //% "The computer will play your hand until you come back."
  return message(QT_TRID_NOOP("mpLeaveGameBody"));
}

QString S::mpLeaveGameTitle() {
  //% "Leave the game?"
  return message(QT_TRID_NOOP("mpLeaveGameTitle"));
}

QString S::mpLeaveRoom() {
  //% "Leave room"
  return message(QT_TRID_NOOP("mpLeaveRoom"));
}

QString S::mpLobbyServer() {
  //% "Game server"
  return message(QT_TRID_NOOP("mpLobbyServer"));
}

QString S::mpReconnecting() {
  //% "Connection lost — reconnecting…"
  return message(QT_TRID_NOOP("mpReconnecting"));
}

QString S::mpServer() {
  //% "Server"
  return message(QT_TRID_NOOP("mpServer"));
}

QString S::mpServerHint() {
  //% "Choose the server closest to you."
  return message(QT_TRID_NOOP("mpServerHint"));
}

QString S::mpServerNovosibirsk() {
  //% "Novosibirsk"
  return message(QT_TRID_NOOP("mpServerNovosibirsk"));
}

QString S::mpServerParis() {
  //% "Paris"
  return message(QT_TRID_NOOP("mpServerParis"));
}

QString S::mpShareCode() {
  //% "Share this code with your opponents"
  return message(QT_TRID_NOOP("mpShareCode"));
}

QString S::mpStartGame() {
  //% "Start Game"
  return message(QT_TRID_NOOP("mpStartGame"));
}

QString S::mpStartGameHint() {
  //% "Empty seats will be taken by the computer"
  return message(QT_TRID_NOOP("mpStartGameHint"));
}

QString S::mpTableStuck() {
  //% "The game stopped responding and was ended"
  return message(QT_TRID_NOOP("mpTableStuck"));
}

QString S::mpWaitingHost() {
  //% "Waiting for the host to start the game…"
  return message(QT_TRID_NOOP("mpWaitingHost"));
}

QString S::mpYouSuffix() {
  //% " (you)"
  return message(QT_TRID_NOOP("mpYouSuffix"));
}

QString S::newGameTitle() {
  //% "Start a new game?"
  return message(QT_TRID_NOOP("newGameTitle"));
}

QString S::playOnCostTitle() {
  //% "If you play it out"
  return message(QT_TRID_NOOP("playOnCostTitle"));
}

QString S::player1() {
  //% "You"
  return message(QT_TRID_NOOP("player1"));
}

QString S::quitConfirm() {
  //% "Quit"
  return message(QT_TRID_NOOP("quitConfirm"));
}

QString S::quitMessage() {
  //% "Leave the game and close the app?"
  return message(QT_TRID_NOOP("quitMessage"));
}

QString S::quitTitle() {
  //% "Quit"
  return message(QT_TRID_NOOP("quitTitle"));
}

QString S::roundNoteBarrelZeroed() {
  //% "Out of barrel tries — score reset to zero"
  return message(QT_TRID_NOOP("roundNoteBarrelZeroed"));
}

QString S::roundNoteBoltPenalty() {
  //% "Bolt penalty"
  return message(QT_TRID_NOOP("roundNoteBoltPenalty"));
}

QString S::roundNoteFellOffBarrel() {
  //% "Knocked off the barrel"
  return message(QT_TRID_NOOP("roundNoteFellOffBarrel"));
}

QString S::roundNoteMountedBarrel() {
  //% "On the barrel — capped here"
  return message(QT_TRID_NOOP("roundNoteMountedBarrel"));
}

QString S::roundNoteTrap() {
  //% "Trap — score reset to zero"
  return message(QT_TRID_NOOP("roundNoteTrap"));
}

QString S::roundOverTitle() {
  //% "Round over"
  return message(QT_TRID_NOOP("roundOverTitle"));
}

QString S::roundYouDistributed() {
  //% "You gave up the hand"
  return message(QT_TRID_NOOP("roundYouDistributed"));
}

QString S::roundYouFailed() {
  //% "You fell short"
  return message(QT_TRID_NOOP("roundYouFailed"));
}

QString S::roundYouMade() {
  //% "You made the contract"
  return message(QT_TRID_NOOP("roundYouMade"));
}

QString S::rulesChangedBody() {
  //% "The current game was dealt under the old agreements and cannot adopt the new ones, so "
  //% "it will be restarted."
  return message(QT_TRID_NOOP("rulesChangedBody"));
}

QString S::rulesChangedTitle() {
  //% "Agreements changed"
  return message(QT_TRID_NOOP("rulesChangedTitle"));
}

QString S::rulesUnavailable() {
  //% "The rules could not be loaded."
  return message(QT_TRID_NOOP("rulesUnavailable"));
}

QString S::screenUnavailable() {
  //% "This screen is not available yet."
  return message(QT_TRID_NOOP("screenUnavailable"));
}

QString S::scoreLogBoltsTotal() {
  //% "Bolts this match"
  return message(QT_TRID_NOOP("scoreLogBoltsTotal"));
}

QString S::scoreLogEmpty() {
  //% "No hands have been played yet."
  return message(QT_TRID_NOOP("scoreLogEmpty"));
}

QString S::scoreLogHand() {
  //% "Hand"
  return message(QT_TRID_NOOP("scoreLogHand"));
}

QString S::scoreLogTagBarrel() {
  //% "barrel"
  return message(QT_TRID_NOOP("scoreLogTagBarrel"));
}

QString S::scoreLogTagOffBarrel() {
  //% "off barrel"
  return message(QT_TRID_NOOP("scoreLogTagOffBarrel"));
}

QString S::scoreLogTagPenalty() {
  //% "penalty"
  return message(QT_TRID_NOOP("scoreLogTagPenalty"));
}

QString S::scoreLogTagReset() {
  //% "reset"
  return message(QT_TRID_NOOP("scoreLogTagReset"));
}

QString S::scoreLogTagTrap() {
  //% "trap"
  return message(QT_TRID_NOOP("scoreLogTagTrap"));
}

QString S::lastTrickTitle() {
  //% "Last trick"
  return message(QT_TRID_NOOP("lastTrickTitle"));
}

QString S::lastTrickYouTook() {
  //% "You took it"
  return message(QT_TRID_NOOP("lastTrickYouTook"));
}

QString S::lastTrickClose() {
  //% "Tap anywhere to close"
  return message(QT_TRID_NOOP("lastTrickClose"));
}

QString S::hintTip() {
  //% "Hint"
  return message(QT_TRID_NOOP("hintTip"));
}

QString S::turnYourBid() {
  //% "Your bid"
  return message(QT_TRID_NOOP("turnYourBid"));
}

QString S::turnYourLead() {
  //% "Your lead"
  return message(QT_TRID_NOOP("turnYourLead"));
}

QString S::turnYourTurn() {
  //% "Your turn"
  return message(QT_TRID_NOOP("turnYourTurn"));
}

QString S::plateOpensScoreLog() {
  //% "Tap for the score log"
  return message(QT_TRID_NOOP("plateOpensScoreLog"));
}

QString S::scoreLogTitle() {
  //% "Score log"
  return message(QT_TRID_NOOP("scoreLogTitle"));
}

QString S::settingsAgreements() {
  //% "Agreements"
  return message(QT_TRID_NOOP("settingsAgreements"));
}

QString S::settingsAgreementsSubtitle() {
  //% "How your table plays: the barrel, bolts, golden deals and more"
  return message(QT_TRID_NOOP("settingsAgreementsSubtitle"));
}

QString S::settingsAlternateSuits() {
  //% "Alternate suit colours"
  return message(QT_TRID_NOOP("settingsAlternateSuits"));
}

QString S::settingsAlternateSuitsSubtitle() {
  //% "Neighbouring suits differ in colour: black, red, black, red"
  return message(QT_TRID_NOOP("settingsAlternateSuitsSubtitle"));
}

QString S::settingsAnimationSpeed() {
  //% "Animation speed"
  return message(QT_TRID_NOOP("settingsAnimationSpeed"));
}

QString S::settingsConfirmSteps() {
  //% "Confirm each step with OK"
  return message(QT_TRID_NOOP("settingsConfirmSteps"));
}

QString S::settingsCrashReports() {
  //% "Send crash reports"
  return message(QT_TRID_NOOP("settingsCrashReports"));
}

QString S::settingsCrashReportsSubtitle() {
  //% "Helps fix crashes faster. Never includes your name, your cards, or anything you type."
  return message(QT_TRID_NOOP("settingsCrashReportsSubtitle"));
}

QString S::crashConsentSend() {
  //% "Send reports"
  return message(QT_TRID_NOOP("crashConsentSend"));
}

QString S::crashConsentDecline() {
  //% "Don’t send"
  return message(QT_TRID_NOOP("crashConsentDecline"));
}

QString S::settingsDifficulty() {
  //% "Difficulty"
  return message(QT_TRID_NOOP("settingsDifficulty"));
}

QString S::settingsDifficultyEasy() {
  //% "Easy"
  return message(QT_TRID_NOOP("settingsDifficultyEasy"));
}

QString S::settingsDifficultyHard() {
  //% "Hard"
  return message(QT_TRID_NOOP("settingsDifficultyHard"));
}

QString S::settingsDifficultyMaster() {
  //% "Master"
  return message(QT_TRID_NOOP("settingsDifficultyMaster"));
}

QString S::settingsDifficultyNormal() {
  //% "Normal"
  return message(QT_TRID_NOOP("settingsDifficultyNormal"));
}

QString S::settingsFelt() {
  //% "Table"
  return message(QT_TRID_NOOP("settingsFelt"));
}

QString S::settingsFeltBlue() {
  //% "Blue"
  return message(QT_TRID_NOOP("settingsFeltBlue"));
}

QString S::settingsFeltCharcoal() {
  //% "Charcoal"
  return message(QT_TRID_NOOP("settingsFeltCharcoal"));
}

QString S::settingsFeltCrimson() {
  //% "Crimson"
  return message(QT_TRID_NOOP("settingsFeltCrimson"));
}

QString S::settingsFeltGreen() {
  //% "Green"
  return message(QT_TRID_NOOP("settingsFeltGreen"));
}

QString S::settingsGameplay() {
  //% "Gameplay"
  return message(QT_TRID_NOOP("settingsGameplay"));
}

QString S::settingsHaptics() {
  //% "Vibration"
  return message(QT_TRID_NOOP("settingsHaptics"));
}

QString S::settingsHighlight() {
  //% "Highlight playable cards"
  return message(QT_TRID_NOOP("settingsHighlight"));
}

QString S::settingsLanguage() {
  //% "Language"
  return message(QT_TRID_NOOP("settingsLanguage"));
}

QString S::settingsLanguageEnglish() {
  //% "English"
  return message(QT_TRID_NOOP("settingsLanguageEnglish"));
}

QString S::settingsLanguageRussian() {
  //% "Русский"
  return message(QT_TRID_NOOP("settingsLanguageRussian"));
}

QString S::settingsLanguageSystem() {
  //% "System"
  return message(QT_TRID_NOOP("settingsLanguageSystem"));
}

QString S::settingsMedia() {
  //% "Media"
  return message(QT_TRID_NOOP("settingsMedia"));
}

QString S::settingsOnline() {
  //% "Online play"
  return message(QT_TRID_NOOP("settingsOnline"));
}

QString S::settingsShowYouOnTable() {
  //% "Show “You” at my seat on the table"
  return message(QT_TRID_NOOP("settingsShowYouOnTable"));
}

QString S::settingsShowYouOnTableSubtitle() {
  //% "The score sheet always names you; this is only the label on the felt"
  return message(QT_TRID_NOOP("settingsShowYouOnTableSubtitle"));
}

QString S::settingsSound() {
  //% "Sound"
  return message(QT_TRID_NOOP("settingsSound"));
}

QString S::settingsSoundNoOutput() {
  //% "No sound output found"
  return message(QT_TRID_NOOP("settingsSoundNoOutput"));
}

QString S::settingsSpeedFast() {
  //% "Fast"
  return message(QT_TRID_NOOP("settingsSpeedFast"));
}

QString S::settingsSpeedInstant() {
  //% "Instant"
  return message(QT_TRID_NOOP("settingsSpeedInstant"));
}

QString S::settingsSpeedNormal() {
  //% "Normal"
  return message(QT_TRID_NOOP("settingsSpeedNormal"));
}

QString S::settingsSpeedSlow() {
  //% "Slow"
  return message(QT_TRID_NOOP("settingsSpeedSlow"));
}

QString S::settingsTitle() {
  //% "Settings"
  return message(QT_TRID_NOOP("settingsTitle"));
}

QString S::settingsUndo() {
  //% "Take back your last move"
  return message(QT_TRID_NOOP("settingsUndo"));
}

QString S::settingsUndoSubtitle() {
  //% "Against the computer only, one move at a time"
  return message(QT_TRID_NOOP("settingsUndoSubtitle"));
}

QString S::suitClubs() {
  //% "Clubs"
  return message(QT_TRID_NOOP("suitClubs"));
}

QString S::suitDiamonds() {
  //% "Diamonds"
  return message(QT_TRID_NOOP("suitDiamonds"));
}

QString S::suitHearts() {
  //% "Hearts"
  return message(QT_TRID_NOOP("suitHearts"));
}

QString S::suitSpades() {
  //% "Spades"
  return message(QT_TRID_NOOP("suitSpades"));
}

QString S::unhideBackOut() {
  //% "Back out"
  return message(QT_TRID_NOOP("unhideBackOut"));
}

QString S::aboutVersion(const QString& version) {
  //% "Version %1"
  return message(QT_TRID_NOOP("aboutVersion")).arg(version);
}

QString S::agrOneAttemptOnBarrel(int maxBidWithoutMarriage) {
  //% "A contract above %1 on the barrel is a single try"
  return message(QT_TRID_NOOP("agrOneAttemptOnBarrel")).arg(number(maxBidWithoutMarriage));
}

QString S::auctionContract(int contract) {
  //% "Contract: %1"
  return message(QT_TRID_NOOP("auctionContract")).arg(number(contract));
}

QString S::auctionWonBy(const QString& name) {
  //% "%1 takes the contract"
  return message(QT_TRID_NOOP("auctionWonBy")).arg(name);
}

QString S::bannerGaveUp(const QString& name) {
  //% "%1 gave up the hand"
  return message(QT_TRID_NOOP("bannerGaveUp")).arg(name);
}

QString S::lastTrickTakenBy(const QString& name) {
  //% "Taken by %1"
  return message(QT_TRID_NOOP("lastTrickTakenBy")).arg(name);
}

QString S::bannerGiftTo(const QString& name) {
  //% "%1 receives a card"
  return message(QT_TRID_NOOP("bannerGiftTo")).arg(name);
}

QString S::bannerGiveAway(int count) {
  S::instance();
  //% "Give away %n more cards"
  return qtTrId("bannerGiveAway", count);
}

QString S::turnGiveCardTo(const QString& name) {
  //% "Give a card to %1"
  return message(QT_TRID_NOOP("turnGiveCardTo")).arg(name);
}

QString S::refusedFollowSuit(const QString& suit) {
  //% "You must follow suit: %1"
  return message(QT_TRID_NOOP("refusedFollowSuit")).arg(suit);
}

QString S::plateHandPoints(int points) {
  S::instance();
  //% "%n points this hand"
  return qtTrId("plateHandPoints", points);
}

QString S::plateMatchScore(int score) {
  //% "Match score: %1"
  return message(QT_TRID_NOOP("plateMatchScore")).arg(number(score));
}

QString S::bannerMarriage(const QString& name, const QString& suit, int points) {
  //% "%1: %2 marriage, +%3"
  return message(QT_TRID_NOOP("bannerMarriage")).arg(name, suit, number(points));
}

QString S::bannerPlaying(const QString& name, int contract) {
  //% "%1 plays %2"
  return message(QT_TRID_NOOP("bannerPlaying")).arg(name, number(contract));
}

QString S::bannerPlaysDark(const QString& name) {
  //% "%1 is playing dark"
  return message(QT_TRID_NOOP("bannerPlaysDark")).arg(name);
}

QString S::bannerUnhide(const QString& name) {
  //% "%1 backed out of the dark game"
  return message(QT_TRID_NOOP("bannerUnhide")).arg(name);
}

QString S::bannerYouMarriage(const QString& suit, int points) {
  //% "Marriage: %1 (+%2)"
  return message(QT_TRID_NOOP("bannerYouMarriage")).arg(suit, number(points));
}

QString S::bannerYouPlaying(int contract) {
  //% "You play %1"
  return message(QT_TRID_NOOP("bannerYouPlaying")).arg(number(contract));
}

QString S::bidCannotReach(int bid) {
  //% "Your hand cannot back %1."
  return message(QT_TRID_NOOP("bidCannotReach")).arg(number(bid));
}

QString S::bidCurrentHigh(int contract) {
  //% "Highest contract: %1"
  return message(QT_TRID_NOOP("bidCurrentHigh")).arg(number(contract));
}

QString S::bubbleContract(int contract) {
  //% "%1"
  return message(QT_TRID_NOOP("bubbleContract")).arg(number(contract));
}

QString S::bubbleContractDark(int contract) {
  //% "%1 dark"
  return message(QT_TRID_NOOP("bubbleContractDark")).arg(number(contract));
}

QString S::gameOverYouLose(const QString& name) {
  //% "%1 takes it"
  return message(QT_TRID_NOOP("gameOverYouLose")).arg(name);
}

QString S::giveUpCost(int cost, int award) {
  //% "You lose %1. Each opponent gets %2."
  return message(QT_TRID_NOOP("giveUpCost")).arg(number(cost), number(award));
}

QString S::giveUpCostsNothing(int award) {
  //% "Costs you nothing. Each opponent gets %1."
  return message(QT_TRID_NOOP("giveUpCostsNothing")).arg(number(award));
}

QString S::hiddenExplain(int contract) {
  //% "The contract becomes %1 and the score is doubled — made or not. You will not see the "
  //% "widow first."
  return message(QT_TRID_NOOP("hiddenExplain")).arg(number(contract));
}

QString S::mpComputerName(int seat) {
  //% "Computer %1"
  return message(QT_TRID_NOOP("mpComputerName")).arg(number(seat));
}

QString S::mpDealsHandMismatch(int hand) {
  //% "Warning: hand %1 does not match the seed the server sealed before the match."
  return message(QT_TRID_NOOP("mpDealsHandMismatch")).arg(number(hand));
}

QString S::mpServerInSettings(const QString& server) {
  //% "Server: %1. You can change it in Settings."
  return message(QT_TRID_NOOP("mpServerInSettings")).arg(server);
}

QString S::playOnCost(int contract) {
  //% "Make %1 and you gain it. Fall short and you lose it."
  return message(QT_TRID_NOOP("playOnCost")).arg(number(contract));
}

QString S::roundBreakdown(int trickPoints, int marriagePoints) {
  //% "%1 + %2 = %3"
  return message(QT_TRID_NOOP("roundBreakdown"))
      .arg(number(trickPoints), number(marriagePoints), number(trickPoints + marriagePoints));
}

QString S::roundContract(int contract) {
  //% "Contract: %1"
  return message(QT_TRID_NOOP("roundContract")).arg(number(contract));
}

QString S::roundContractDoubled(int contract) {
  //% "Contract: %1, doubled"
  return message(QT_TRID_NOOP("roundContractDoubled")).arg(number(contract));
}

QString S::roundDistributed(const QString& name) {
  //% "%1 gave up the hand"
  return message(QT_TRID_NOOP("roundDistributed")).arg(name);
}

QString S::roundFailed(const QString& name) {
  //% "%1 fell short"
  return message(QT_TRID_NOOP("roundFailed")).arg(name);
}

QString S::roundMade(const QString& name) {
  //% "%1 made the contract"
  return message(QT_TRID_NOOP("roundMade")).arg(name);
}

QString S::scoreLogFailed(const QString& name, int contract) {
  //% "%1 failed %2"
  return message(QT_TRID_NOOP("scoreLogFailed")).arg(name, number(contract));
}

QString S::scoreLogGaveUp(const QString& name, int contract) {
  //% "%1 gave up on %2"
  return message(QT_TRID_NOOP("scoreLogGaveUp")).arg(name, number(contract));
}

QString S::scoreLogMade(const QString& name, int contract) {
  //% "%1 made %2"
  return message(QT_TRID_NOOP("scoreLogMade")).arg(name, number(contract));
}

QString S::scoreLogYouFailed(int contract) {
  //% "You failed %1"
  return message(QT_TRID_NOOP("scoreLogYouFailed")).arg(number(contract));
}

QString S::scoreLogYouGaveUp(int contract) {
  //% "You gave up on %1"
  return message(QT_TRID_NOOP("scoreLogYouGaveUp")).arg(number(contract));
}

QString S::scoreLogYouMade(int contract) {
  //% "You made %1"
  return message(QT_TRID_NOOP("scoreLogYouMade")).arg(number(contract));
}

QString S::unhideStayDark(int contract) {
  //% "Stay dark (%1)"
  return message(QT_TRID_NOOP("unhideStayDark")).arg(number(contract));
}

QString S::unhideWarns(int contract) {
  //% "Back out and play %1 as an ordinary hand?"
  return message(QT_TRID_NOOP("unhideWarns")).arg(number(contract));
}

QString S::unhideWarnsReopen(int contract) {
  //% "Back out and play %1? The widow goes back into play — you could lose the hand."
  return message(QT_TRID_NOOP("unhideWarnsReopen")).arg(number(contract));
}

QString S::matchAbortedTitle() {
  //% "The match stopped"
  return message(QT_TRID_NOOP("matchAbortedTitle"));
}

QString S::matchAbortedBody() {
  //% "An error stopped this match, and it cannot go on. "
  //% "Start a new match, or go back to the menu."
  return message(QT_TRID_NOOP("matchAbortedBody"));
}

QString S::matchAbortedNewMatch() {
  //% "New match"
  return message(QT_TRID_NOOP("matchAbortedNewMatch"));
}

QString S::matchAbortedDetail(const QString& error) {
  //% "Details: %1"
  return message(QT_TRID_NOOP("matchAbortedDetail")).arg(error);
}

QString S::setAsideTitle() {
  //% "Some files could not be read"
  return message(QT_TRID_NOOP("setAsideTitle"));
}

QString S::setAsideBody() {
  //% "They were damaged or written by another version. Nothing was deleted: "
  //% "each is kept under a new name, and the application goes on without it."
  return message(QT_TRID_NOOP("setAsideBody"));
}

QString S::setAsideLine(const QString& what, const QString& path) {
  //% "%1: %2"
  return message(QT_TRID_NOOP("setAsideLine")).arg(what, path);
}

QString S::setAsideSavedMatch() {
  //% "The saved match"
  return message(QT_TRID_NOOP("setAsideSavedMatch"));
}

QString S::setAsideSettings() {
  //% "Your agreements (the standard ones are used now)"
  return message(QT_TRID_NOOP("setAsideSettings"));
}

QString S::setAsidePreferences() {
  //% "Your settings (the standard ones are used now)"
  return message(QT_TRID_NOOP("setAsidePreferences"));
}

QString S::setAsideArchivedMatch() {
  //% "An archived match"
  return message(QT_TRID_NOOP("setAsideArchivedMatch"));
}

QString S::setAsideSummary() {
  //% "The statistics of older matches"
  return message(QT_TRID_NOOP("setAsideSummary"));
}

QString S::setAsideRunningMatch() {
  //% "The record of the match being played"
  return message(QT_TRID_NOOP("setAsideRunningMatch"));
}

QString S::saveFailed(const QString& reason) {
  //% "Your match is not being saved: %1 It is tried again after every move."
  return message(QT_TRID_NOOP("saveFailed")).arg(reason);
}

QString S::saveReasonDiskFull() {
  //% "the disk is full."
  return message(QT_TRID_NOOP("saveReasonDiskFull"));
}

QString S::saveReasonNoAccess() {
  //% "its folder may not be written to."
  return message(QT_TRID_NOOP("saveReasonNoAccess"));
}

QString S::saveReasonOther(const QString& error) {
  //% "the file could not be written (%1)."
  return message(QT_TRID_NOOP("saveReasonOther")).arg(error);
}

QString S::saveResumed() {
  //% "Your match is being saved again."
  return message(QT_TRID_NOOP("saveResumed"));
}

QString S::settingNotStored(const QString& reason) {
  //% "This setting is used now but could not be kept for the next start: %1"
  return message(QT_TRID_NOOP("settingNotStored")).arg(reason);
}

QString S::roundNoteBolt(int boltsThisMatch) {
  S::instance();
  //% "Took a bolt (%n this match)"
  return qtTrId("roundNoteBolt", boltsThisMatch);
}

QString S::statsTitle() {
  //% "Statistics"
  return message(QT_TRID_NOOP("statsTitle"));
}

QString S::statsEmpty() {
  //% "No finished matches yet. Your figures appear here after your first match."
  return message(QT_TRID_NOOP("statsEmpty"));
}

QString S::statsChart() {
  //% "Your score in the last matches"
  return message(QT_TRID_NOOP("statsChart"));
}

QString S::statsMatches() {
  //% "Matches"
  return message(QT_TRID_NOOP("statsMatches"));
}

QString S::statsPlayed() {
  //% "Played"
  return message(QT_TRID_NOOP("statsPlayed"));
}

QString S::statsWon() {
  //% "Won"
  return message(QT_TRID_NOOP("statsWon"));
}

QString S::statsWinRate() {
  //% "Win rate"
  return message(QT_TRID_NOOP("statsWinRate"));
}

QString S::statsRangeNote() {
  //% "In brackets: where your true win rate lies, with 95 % confidence. It shows from 10 matches on."
  return message(QT_TRID_NOOP("statsRangeNote"));
}

QString S::statsHands() {
  //% "Hands played"
  return message(QT_TRID_NOOP("statsHands"));
}

QString S::statsContracts() {
  //% "Contracts"
  return message(QT_TRID_NOOP("statsContracts"));
}

QString S::statsDeclared() {
  //% "Hands you declared"
  return message(QT_TRID_NOOP("statsDeclared"));
}

QString S::statsMade() {
  //% "Contracts made"
  return message(QT_TRID_NOOP("statsMade"));
}

QString S::statsGaveUp() {
  //% "Given up"
  return message(QT_TRID_NOOP("statsGaveUp"));
}

QString S::statsPointsDeclared() {
  //% "Points per hand you declared"
  return message(QT_TRID_NOOP("statsPointsDeclared"));
}

QString S::statsPointsDefended() {
  //% "Points per hand you defended"
  return message(QT_TRID_NOOP("statsPointsDefended"));
}

QString S::statsAtTheTable() {
  //% "At the table"
  return message(QT_TRID_NOOP("statsAtTheTable"));
}

QString S::statsBolts() {
  //% "Bolts"
  return message(QT_TRID_NOOP("statsBolts"));
}

QString S::statsBarrelMounts() {
  //% "Times on the barrel"
  return message(QT_TRID_NOOP("statsBarrelMounts"));
}

QString S::statsBarrelFalls() {
  //% "Falls from the barrel"
  return message(QT_TRID_NOOP("statsBarrelFalls"));
}

QString S::statsGoldenDeals() {
  //% "Golden deals"
  return message(QT_TRID_NOOP("statsGoldenDeals"));
}

QString S::statsBestAndWorst() {
  //% "Best and worst"
  return message(QT_TRID_NOOP("statsBestAndWorst"));
}

QString S::statsBest() {
  //% "Best match"
  return message(QT_TRID_NOOP("statsBest"));
}

QString S::statsWorst() {
  //% "Worst match"
  return message(QT_TRID_NOOP("statsWorst"));
}

QString S::statsPercent(int percent) {
  //% "%1 %"
  return message(QT_TRID_NOOP("statsPercent")).arg(number(percent));
}

QString S::statsPercentWithRange(int percent, int low, int high) {
  //% "%1 % (%2–%3 %)"
  return message(QT_TRID_NOOP("statsPercentWithRange")).arg(number(percent), number(low), number(high));
}

QString S::statsWonOf(int won, int played) {
  //% "%1 of %2 won"
  return message(QT_TRID_NOOP("statsWonOf")).arg(number(won), number(played));
}

QString S::statsMatchMark(int score, const QString& day) {
  //% "%1 on %2"
  return message(QT_TRID_NOOP("statsMatchMark")).arg(number(score), day);
}

QString S::statsUnreadable(int count) {
  S::instance();
  //% "%n archived matches could not be read and are not counted."
  return qtTrId("statsUnreadable", count);
}

QString S::statsYourMatches() {
  //% "Matches to replay"
  return message(QT_TRID_NOOP("statsYourMatches"));
}

QString S::statsImport() {
  //% "Import a match"
  return message(QT_TRID_NOOP("statsImport"));
}

QString S::statsImportedTag() {
  //% "Imported"
  return message(QT_TRID_NOOP("statsImportedTag"));
}

QString S::statsRemoveMatch() {
  //% "Remove"
  return message(QT_TRID_NOOP("statsRemoveMatch"));
}

QString S::statsRemoveTitle() {
  //% "Remove this match?"
  return message(QT_TRID_NOOP("statsRemoveTitle"));
}

QString S::statsRemoveBody() {
  //% "It leaves the list and the figures, and it cannot be replayed afterwards."
  return message(QT_TRID_NOOP("statsRemoveBody"));
}

QString S::matchResultWon() {
  //% "Won"
  return message(QT_TRID_NOOP("matchResultWon"));
}

QString S::matchResultLost() {
  //% "Lost"
  return message(QT_TRID_NOOP("matchResultLost"));
}

QString S::matchResultUndecided() {
  //% "No winner"
  return message(QT_TRID_NOOP("matchResultUndecided"));
}

QString S::matchResultAbandoned() {
  //% "Left unfinished"
  return message(QT_TRID_NOOP("matchResultAbandoned"));
}

QString S::matchRowTitle(const QString& when, const QString& result) {
  //% "%1 — %2"
  return message(QT_TRID_NOOP("matchRowTitle")).arg(when, result);
}

QString S::matchRowDetail(const QString& difficulty, int hands, int score) {
  //% "%1 · hands: %2 · your score %3"
  return message(QT_TRID_NOOP("matchRowDetail")).arg(difficulty, number(hands), number(score));
}

QString S::importFailedTitle() {
  //% "The match was not imported"
  return message(QT_TRID_NOOP("importFailedTitle"));
}

QString S::importUnreadable() {
  //% "The file is not a whole match file: it may be cut short, or of another kind."
  return message(QT_TRID_NOOP("importUnreadable"));
}

QString S::importOtherVersion() {
  //% "The file was written by another version of the game and cannot be read here."
  return message(QT_TRID_NOOP("importOtherVersion"));
}

QString S::importMalformed() {
  //% "The match file is damaged: some of its parts are missing or wrong."
  return message(QT_TRID_NOOP("importMalformed"));
}

QString S::importDoesNotReplay() {
  //% "The moves in the file do not fit its deals, so the match cannot be shown truthfully."
  return message(QT_TRID_NOOP("importDoesNotReplay"));
}

QString S::importNotKept() {
  //% "The match could not be kept on this device. Is the disk full?"
  return message(QT_TRID_NOOP("importNotKept"));
}

QString S::importDone(const QString& match) {
  //% "The match was imported. In the list, by its end: %1"
  return message(QT_TRID_NOOP("importDone")).arg(match);
}

QString S::importAlreadyHeld(const QString& match) {
  //% "This match was imported before. In the list, by its end: %1"
  return message(QT_TRID_NOOP("importAlreadyHeld")).arg(match);
}

QString S::replayTitle() {
  //% "Replay"
  return message(QT_TRID_NOOP("replayTitle"));
}

QString S::replayExport() {
  //% "Export to a file"
  return message(QT_TRID_NOOP("replayExport"));
}

QString S::fileSave() {
  //% "Save"
  return message(QT_TRID_NOOP("fileSave"));
}

QString S::fileOpen() {
  //% "Open"
  return message(QT_TRID_NOOP("fileOpen"));
}

QString S::replayExported(const QString& path) {
  //% "Saved to %1"
  return message(QT_TRID_NOOP("replayExported")).arg(path);
}

QString S::replayExportFailed(const QString& reason) {
  //% "The file could not be written: %1"
  return message(QT_TRID_NOOP("replayExportFailed")).arg(reason);
}

QString S::replayPosition(int hand, int hands, int move, int moves) {
  //% "Hand %1 of %2 · move %3 of %4"
  return message(QT_TRID_NOOP("replayPosition")).arg(number(hand), number(hands), number(move), number(moves));
}

QString S::replayForward() {
  //% "Next move"
  return message(QT_TRID_NOOP("replayForward"));
}

QString S::replayBack() {
  //% "Previous move"
  return message(QT_TRID_NOOP("replayBack"));
}

QString S::replayNextTrick() {
  //% "To the end of the trick"
  return message(QT_TRID_NOOP("replayNextTrick"));
}

QString S::replayNextHand() {
  //% "Next hand"
  return message(QT_TRID_NOOP("replayNextHand"));
}

QString S::replayPreviousHand() {
  //% "Start of the hand"
  return message(QT_TRID_NOOP("replayPreviousHand"));
}

QString S::replayDiverges(int hand) {
  //% "The replay parts from the record in hand %1 and stops here rather than show something else."
  return message(QT_TRID_NOOP("replayDiverges")).arg(number(hand));
}

QString S::replayRecordEnds() {
  //% "The record ends here: the match was left unfinished."
  return message(QT_TRID_NOOP("replayRecordEnds"));
}

QString S::replayMatchOver() {
  //% "End of the match."
  return message(QT_TRID_NOOP("replayMatchOver"));
}

QString S::replayNotFound() {
  //% "This match is no longer in the archive."
  return message(QT_TRID_NOOP("replayNotFound"));
}

}  // namespace ledrin::app
