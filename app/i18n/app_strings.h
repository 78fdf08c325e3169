/*
 * Supplies the user-visible texts of the game in the language currently in effect, through static
 * calls that C++ can make without holding an object. A switch starts at setLocale, which reduces a
 * locale to one of two language codes, puts the matching catalogue in place on the application and
 * then announces the change through languageChanged. The plain messages are also properties that
 * share that one signal, so a single emission makes the QML bindings on them read their texts
 * again. Messages with arguments have no such signal of their own and are called as functions. C++
 * and QML work on the same instance, which holds the language state.
 */
#pragma once

// The application's message catalogue, typed: one getter per plain message and one function per
// message with parameters, each returning the text in the current language. Messages are looked
// up by id (the key) in the compiled catalogues `ledrin_en.qm` and `ledrin_ru.qm`; the English
// catalogue always sits underneath the Russian one, so a key missing in Russian reads in English.
//
// C++: `S::menuTitle()`, `S::bannerGiveAway(count)`. Switch the language with `S::setLocale`.
// QML (`import Ledrin.I18n`): the singleton `S`; plain messages are properties that notify when
// the language changes (`text: S.menuTitle`). Messages with parameters are invokable; a binding
// that calls one reads `S.language` too, so that the binding re-evaluates on a switch:
// `text: S.language, S.bidCurrentHigh(prompt.currentHigh)`.
//
// Numbers are written as plain digits; names and other texts are inserted verbatim, even when
// they contain "%1"-like sequences (an online player chooses their own name).

#include <QtQml/qqmlregistration.h>
#include <QLocale>
#include <QObject>
#include <QString>

// The two engine types appear below only as pointers, so forward declarations are enough and
// includers are spared the QML engine headers. They must stay outside the ledrin::app namespace:
// declared inside it they would be new, unrelated types, and the signature of create would no
// longer be the one Qt looks for.
class QQmlEngine;
class QJSEngine;

namespace ledrin::app {

// A plain message has two entries here that must stay in step: the Q_PROPERTY for QML and the
// static getter of the same name that its READ clause calls. A property whose getter is missing
// stops the build, but a getter without a property compiles and simply reads as undefined in QML.
// Renaming a pair has the same effect on QML code that still uses the former name. The properties
// have no WRITE, so QML can read the texts and the language but cannot assign them.
class S : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON
  Q_PROPERTY(QString language READ language NOTIFY languageChanged)
  Q_PROPERTY(QString aboutAppName READ aboutAppName NOTIFY languageChanged)
  Q_PROPERTY(QString actionUndo READ actionUndo NOTIFY languageChanged)
  Q_PROPERTY(QString agrAllowBiddingWithoutMarriage READ agrAllowBiddingWithoutMarriage NOTIFY
                 languageChanged)
  Q_PROPERTY(
      QString agrAllowDistributeInGolden READ agrAllowDistributeInGolden NOTIFY languageChanged)
  Q_PROPERTY(QString agrAllowDistributeInHiddenGame READ agrAllowDistributeInHiddenGame NOTIFY
                 languageChanged)
  Q_PROPERTY(
      QString agrAllowDistributeOnBarrel READ agrAllowDistributeOnBarrel NOTIFY languageChanged)
  Q_PROPERTY(QString agrAllowHiddenGame READ agrAllowHiddenGame NOTIFY languageChanged)
  Q_PROPERTY(QString agrAllowRaiseInGolden READ agrAllowRaiseInGolden NOTIFY languageChanged)
  Q_PROPERTY(QString agrAllowUnhide READ agrAllowUnhide NOTIFY languageChanged)
  Q_PROPERTY(QString agrBarrelAttempts READ agrBarrelAttempts NOTIFY languageChanged)
  Q_PROPERTY(QString agrBarrelPenalty READ agrBarrelPenalty NOTIFY languageChanged)
  Q_PROPERTY(QString agrBarrelThreshold READ agrBarrelThreshold NOTIFY languageChanged)
  Q_PROPERTY(QString agrBoltsInARowPenalty READ agrBoltsInARowPenalty NOTIFY languageChanged)
  Q_PROPERTY(QString agrBoltsTotalPenalty READ agrBoltsTotalPenalty NOTIFY languageChanged)
  Q_PROPERTY(QString agrCapHiddenGameAt240 READ agrCapHiddenGameAt240 NOTIFY languageChanged)
  Q_PROPERTY(QString agrDeclarerAvoidsBolt READ agrDeclarerAvoidsBolt NOTIFY languageChanged)
  Q_PROPERTY(
      QString agrDistributionCostsNothing READ agrDistributionCostsNothing NOTIFY languageChanged)
  Q_PROPERTY(QString agrDoubleBoltsInGolden READ agrDoubleBoltsInGolden NOTIFY languageChanged)
  Q_PROPERTY(
      QString agrDoubleBoltsInHiddenGame READ agrDoubleBoltsInHiddenGame NOTIFY languageChanged)
  Q_PROPERTY(
      QString agrDoubleMarriageInGolden READ agrDoubleMarriageInGolden NOTIFY languageChanged)
  Q_PROPERTY(QString agrFlatDistribution60 READ agrFlatDistribution60 NOTIFY languageChanged)
  Q_PROPERTY(
      QString agrForbidHiddenGameOnBarrel READ agrForbidHiddenGameOnBarrel NOTIFY languageChanged)
  Q_PROPERTY(QString agrForbidJumpBids READ agrForbidJumpBids NOTIFY languageChanged)
  Q_PROPERTY(QString agrForbidLeadingBorrowedTrump READ agrForbidLeadingBorrowedTrump NOTIFY
                 languageChanged)
  Q_PROPERTY(QString agrFourAcesLeadBonus READ agrFourAcesLeadBonus NOTIFY languageChanged)
  Q_PROPERTY(QString agrFourNinesBonus READ agrFourNinesBonus NOTIFY languageChanged)
  Q_PROPERTY(QString agrGoldenRingEnabled READ agrGoldenRingEnabled NOTIFY languageChanged)
  Q_PROPERTY(QString agrGoldenRingPeriod READ agrGoldenRingPeriod NOTIFY languageChanged)
  Q_PROPERTY(QString agrGoldenRingResetScores READ agrGoldenRingResetScores NOTIFY languageChanged)
  Q_PROPERTY(QString agrGroupBarrel READ agrGroupBarrel NOTIFY languageChanged)
  Q_PROPERTY(QString agrGroupBidding READ agrGroupBidding NOTIFY languageChanged)
  Q_PROPERTY(QString agrGroupDistribution READ agrGroupDistribution NOTIFY languageChanged)
  Q_PROPERTY(QString agrGroupGoldenRing READ agrGroupGoldenRing NOTIFY languageChanged)
  Q_PROPERTY(QString agrGroupHiddenGame READ agrGroupHiddenGame NOTIFY languageChanged)
  Q_PROPERTY(QString agrGroupMisc READ agrGroupMisc NOTIFY languageChanged)
  Q_PROPERTY(QString agrGroupPenalties READ agrGroupPenalties NOTIFY languageChanged)
  Q_PROPERTY(QString agrGroupReshuffle READ agrGroupReshuffle NOTIFY languageChanged)
  Q_PROPERTY(QString agrGroupScoring READ agrGroupScoring NOTIFY languageChanged)
  Q_PROPERTY(QString agrGroupTrumps READ agrGroupTrumps NOTIFY languageChanged)
  Q_PROPERTY(QString agrGroupVisibility READ agrGroupVisibility NOTIFY languageChanged)
  Q_PROPERTY(QString agrHelpWinningScore READ agrHelpWinningScore NOTIFY languageChanged)
  Q_PROPERTY(QString agrHelpMustExceedWinningScore READ agrHelpMustExceedWinningScore NOTIFY
                 languageChanged)
  Q_PROPERTY(
      QString agrHelpRoundDeclarerOwnGame READ agrHelpRoundDeclarerOwnGame NOTIFY languageChanged)
  Q_PROPERTY(QString agrHelpBarrelThreshold READ agrHelpBarrelThreshold NOTIFY languageChanged)
  Q_PROPERTY(QString agrHelpBarrelAttempts READ agrHelpBarrelAttempts NOTIFY languageChanged)
  Q_PROPERTY(QString agrHelpBarrelPenalty READ agrHelpBarrelPenalty NOTIFY languageChanged)
  Q_PROPERTY(QString agrHelpMinOrderOnBarrel READ agrHelpMinOrderOnBarrel NOTIFY languageChanged)
  Q_PROPERTY(QString agrHelpResetToZeroAfterThreeCasks READ agrHelpResetToZeroAfterThreeCasks NOTIFY
                 languageChanged)
  Q_PROPERTY(QString agrHelpKnockOthersOffBarrelOnMount READ agrHelpKnockOthersOffBarrelOnMount
                 NOTIFY languageChanged)
  Q_PROPERTY(
      QString agrHelpSingleSeatOnBarrel READ agrHelpSingleSeatOnBarrel NOTIFY languageChanged)
  Q_PROPERTY(
      QString agrHelpOneAttemptOnBarrel READ agrHelpOneAttemptOnBarrel NOTIFY languageChanged)
  Q_PROPERTY(QString agrHelpOpenAtMinimumBid READ agrHelpOpenAtMinimumBid NOTIFY languageChanged)
  Q_PROPERTY(QString agrHelpForbidJumpBids READ agrHelpForbidJumpBids NOTIFY languageChanged)
  Q_PROPERTY(QString agrHelpAllowBiddingWithoutMarriage READ agrHelpAllowBiddingWithoutMarriage
                 NOTIFY languageChanged)
  Q_PROPERTY(QString agrHelpTrapHigh READ agrHelpTrapHigh NOTIFY languageChanged)
  Q_PROPERTY(QString agrHelpTrapLow READ agrHelpTrapLow NOTIFY languageChanged)
  Q_PROPERTY(QString agrHelpZeroWinsPenalty READ agrHelpZeroWinsPenalty NOTIFY languageChanged)
  Q_PROPERTY(
      QString agrHelpZeroWinsInARowLimit READ agrHelpZeroWinsInARowLimit NOTIFY languageChanged)
  Q_PROPERTY(QString agrHelpTrapsEnabled READ agrHelpTrapsEnabled NOTIFY languageChanged)
  Q_PROPERTY(QString agrHelpTrapLowEnabled READ agrHelpTrapLowEnabled NOTIFY languageChanged)
  Q_PROPERTY(QString agrHelpBoltsTotalPenalty READ agrHelpBoltsTotalPenalty NOTIFY languageChanged)
  Q_PROPERTY(
      QString agrHelpBoltsInARowPenalty READ agrHelpBoltsInARowPenalty NOTIFY languageChanged)
  Q_PROPERTY(
      QString agrHelpDeclarerAvoidsBolt READ agrHelpDeclarerAvoidsBolt NOTIFY languageChanged)
  Q_PROPERTY(
      QString agrHelpFlatDistribution60 READ agrHelpFlatDistribution60 NOTIFY languageChanged)
  Q_PROPERTY(QString agrHelpDistributionCostsNothing READ agrHelpDistributionCostsNothing NOTIFY
                 languageChanged)
  Q_PROPERTY(QString agrHelpAllowDistributeOnBarrel READ agrHelpAllowDistributeOnBarrel NOTIFY
                 languageChanged)
  Q_PROPERTY(QString agrHelpAllowDistributeInGolden READ agrHelpAllowDistributeInGolden NOTIFY
                 languageChanged)
  Q_PROPERTY(QString agrHelpSubtract120OnThirdDistribution READ
                 agrHelpSubtract120OnThirdDistribution NOTIFY languageChanged)
  Q_PROPERTY(QString agrHelpOnlyThreeDistributionsPerGame READ agrHelpOnlyThreeDistributionsPerGame
                 NOTIFY languageChanged)
  Q_PROPERTY(QString agrHelpTrumpsFromFirstMoveEnabled READ agrHelpTrumpsFromFirstMoveEnabled NOTIFY
                 languageChanged)
  Q_PROPERTY(QString agrHelpForbidLeadingBorrowedTrump READ agrHelpForbidLeadingBorrowedTrump NOTIFY
                 languageChanged)
  Q_PROPERTY(QString agrHelpFourAcesLeadBonus READ agrHelpFourAcesLeadBonus NOTIFY languageChanged)
  Q_PROPERTY(QString agrHelpMustTrumpWhenVoid READ agrHelpMustTrumpWhenVoid NOTIFY languageChanged)
  Q_PROPERTY(
      QString agrHelpRevealWidowToTable READ agrHelpRevealWidowToTable NOTIFY languageChanged)
  Q_PROPERTY(
      QString agrHelpHideWidowOnMinimumBid READ agrHelpHideWidowOnMinimumBid NOTIFY languageChanged)
  Q_PROPERTY(
      QString agrHelpRevealDiscardToTable READ agrHelpRevealDiscardToTable NOTIFY languageChanged)
  Q_PROPERTY(QString agrHelpGoldenRingPeriod READ agrHelpGoldenRingPeriod NOTIFY languageChanged)
  Q_PROPERTY(QString agrHelpGoldenRingEnabled READ agrHelpGoldenRingEnabled NOTIFY languageChanged)
  Q_PROPERTY(QString agrHelpGoldenRingResetScoresOnArm READ agrHelpGoldenRingResetScoresOnArm NOTIFY
                 languageChanged)
  Q_PROPERTY(
      QString agrHelpAllowRaiseInGolden READ agrHelpAllowRaiseInGolden NOTIFY languageChanged)
  Q_PROPERTY(QString agrHelpDoubleMarriageInGolden READ agrHelpDoubleMarriageInGolden NOTIFY
                 languageChanged)
  Q_PROPERTY(
      QString agrHelpDoubleBoltsInGolden READ agrHelpDoubleBoltsInGolden NOTIFY languageChanged)
  Q_PROPERTY(QString agrHelpAllowHiddenGame READ agrHelpAllowHiddenGame NOTIFY languageChanged)
  Q_PROPERTY(
      QString agrHelpHideWidowInHiddenGame READ agrHelpHideWidowInHiddenGame NOTIFY languageChanged)
  Q_PROPERTY(QString agrHelpForbidHiddenGameOnBarrel READ agrHelpForbidHiddenGameOnBarrel NOTIFY
                 languageChanged)
  Q_PROPERTY(QString agrHelpAllowDistributeInHiddenGame READ agrHelpAllowDistributeInHiddenGame
                 NOTIFY languageChanged)
  Q_PROPERTY(QString agrHelpAllowUnhide READ agrHelpAllowUnhide NOTIFY languageChanged)
  Q_PROPERTY(QString agrHelpUnhiderTakesWidowUncontested READ agrHelpUnhiderTakesWidowUncontested
                 NOTIFY languageChanged)
  Q_PROPERTY(
      QString agrHelpCapHiddenGameAt240 READ agrHelpCapHiddenGameAt240 NOTIFY languageChanged)
  Q_PROPERTY(QString agrHelpDoubleBoltsInHiddenGame READ agrHelpDoubleBoltsInHiddenGame NOTIFY
                 languageChanged)
  Q_PROPERTY(QString agrHelpMinHandPointsBeforeReshuffle READ agrHelpMinHandPointsBeforeReshuffle
                 NOTIFY languageChanged)
  Q_PROPERTY(
      QString agrHelpReshuffleOnFourNines READ agrHelpReshuffleOnFourNines NOTIFY languageChanged)
  Q_PROPERTY(QString agrHelpReshuffleOnTwoNinesInWidow READ agrHelpReshuffleOnTwoNinesInWidow NOTIFY
                 languageChanged)
  Q_PROPERTY(QString agrHelpReshuffleOnFourNinesAfterWidow READ
                 agrHelpReshuffleOnFourNinesAfterWidow NOTIFY languageChanged)
  Q_PROPERTY(QString agrHelpReshuffleOnlyAtMinimumBid READ agrHelpReshuffleOnlyAtMinimumBid NOTIFY
                 languageChanged)
  Q_PROPERTY(QString agrHelpFourNinesBonus READ agrHelpFourNinesBonus NOTIFY languageChanged)
  Q_PROPERTY(QString agrHideWidowInHiddenGame READ agrHideWidowInHiddenGame NOTIFY languageChanged)
  Q_PROPERTY(QString agrHideWidowOnMinimumBid READ agrHideWidowOnMinimumBid NOTIFY languageChanged)
  Q_PROPERTY(QString agrKnockOthersOffBarrelOnMount READ agrKnockOthersOffBarrelOnMount NOTIFY
                 languageChanged)
  Q_PROPERTY(QString agrMinHandPoints READ agrMinHandPoints NOTIFY languageChanged)
  Q_PROPERTY(QString agrMinOrderOnBarrel READ agrMinOrderOnBarrel NOTIFY languageChanged)
  Q_PROPERTY(QString agrMustTrumpWhenVoid READ agrMustTrumpWhenVoid NOTIFY languageChanged)
  Q_PROPERTY(QString agrOnlyThreeDistributionsPerGame READ agrOnlyThreeDistributionsPerGame NOTIFY
                 languageChanged)
  Q_PROPERTY(QString agrOpenAtMinimumBid READ agrOpenAtMinimumBid NOTIFY languageChanged)
  Q_PROPERTY(QString agrResetToZeroAfterThreeCasks READ agrResetToZeroAfterThreeCasks NOTIFY
                 languageChanged)
  Q_PROPERTY(QString agrReshuffleOnFourNines READ agrReshuffleOnFourNines NOTIFY languageChanged)
  Q_PROPERTY(QString agrReshuffleOnFourNinesAfterWidow READ agrReshuffleOnFourNinesAfterWidow NOTIFY
                 languageChanged)
  Q_PROPERTY(QString agrReshuffleOnTwoNinesInWidow READ agrReshuffleOnTwoNinesInWidow NOTIFY
                 languageChanged)
  Q_PROPERTY(
      QString agrReshuffleOnlyAtMinimumBid READ agrReshuffleOnlyAtMinimumBid NOTIFY languageChanged)
  Q_PROPERTY(QString agrRevealDiscardToTable READ agrRevealDiscardToTable NOTIFY languageChanged)
  Q_PROPERTY(QString agrRevealWidowToTable READ agrRevealWidowToTable NOTIFY languageChanged)
  Q_PROPERTY(QString agrRoundDeclarerOwnGame READ agrRoundDeclarerOwnGame NOTIFY languageChanged)
  Q_PROPERTY(QString agrSingleSeatOnBarrel READ agrSingleSeatOnBarrel NOTIFY languageChanged)
  Q_PROPERTY(QString agrSubtract120OnThirdDistribution READ agrSubtract120OnThirdDistribution NOTIFY
                 languageChanged)
  Q_PROPERTY(QString agrTrapHigh READ agrTrapHigh NOTIFY languageChanged)
  Q_PROPERTY(QString agrTrapLow READ agrTrapLow NOTIFY languageChanged)
  Q_PROPERTY(QString agrTrapLowEnabled READ agrTrapLowEnabled NOTIFY languageChanged)
  Q_PROPERTY(QString agrTrapsEnabled READ agrTrapsEnabled NOTIFY languageChanged)
  Q_PROPERTY(QString agrTrumpsFromFirstMove READ agrTrumpsFromFirstMove NOTIFY languageChanged)
  Q_PROPERTY(QString agrUnhiderTakesWidowUncontested READ agrUnhiderTakesWidowUncontested NOTIFY
                 languageChanged)
  Q_PROPERTY(QString agrUnlimited READ agrUnlimited NOTIFY languageChanged)
  Q_PROPERTY(QString agrWinningScore READ agrWinningScore NOTIFY languageChanged)
  Q_PROPERTY(QString agrZeroWinsInARowLimit READ agrZeroWinsInARowLimit NOTIFY languageChanged)
  Q_PROPERTY(QString agrZeroWinsPenalty READ agrZeroWinsPenalty NOTIFY languageChanged)
  Q_PROPERTY(QString agreementsExplain READ agreementsExplain NOTIFY languageChanged)
  Q_PROPERTY(QString agreementsReadMore READ agreementsReadMore NOTIFY languageChanged)
  Q_PROPERTY(QString agreementsLockedNote READ agreementsLockedNote NOTIFY languageChanged)
  Q_PROPERTY(QString agreementsPreset READ agreementsPreset NOTIFY languageChanged)
  Q_PROPERTY(QString agreementsPresetClassic READ agreementsPresetClassic NOTIFY languageChanged)
  Q_PROPERTY(
      QString agreementsPresetClassicBody READ agreementsPresetClassicBody NOTIFY languageChanged)
  Q_PROPERTY(QString agreementsPresetCustom READ agreementsPresetCustom NOTIFY languageChanged)
  Q_PROPERTY(
      QString agreementsPresetCustomBody READ agreementsPresetCustomBody NOTIFY languageChanged)
  Q_PROPERTY(
      QString agreementsPresetEverything READ agreementsPresetEverything NOTIFY languageChanged)
  Q_PROPERTY(QString agreementsPresetEverythingBody READ agreementsPresetEverythingBody NOTIFY
                 languageChanged)
  Q_PROPERTY(QString agreementsPresetGentle READ agreementsPresetGentle NOTIFY languageChanged)
  Q_PROPERTY(
      QString agreementsPresetGentleBody READ agreementsPresetGentleBody NOTIFY languageChanged)
  Q_PROPERTY(QString agreementsPresetStrict READ agreementsPresetStrict NOTIFY languageChanged)
  Q_PROPERTY(
      QString agreementsPresetStrictBody READ agreementsPresetStrictBody NOTIFY languageChanged)
  Q_PROPERTY(QString auctionPlay READ auctionPlay NOTIFY languageChanged)
  Q_PROPERTY(QString auctionPlayOrGiveUp READ auctionPlayOrGiveUp NOTIFY languageChanged)
  Q_PROPERTY(QString auctionYouWon READ auctionYouWon NOTIFY languageChanged)
  Q_PROPERTY(QString bannerGiftToYou READ bannerGiftToYou NOTIFY languageChanged)
  Q_PROPERTY(QString bannerGoldenDeal READ bannerGoldenDeal NOTIFY languageChanged)
  Q_PROPERTY(QString bannerRedeal READ bannerRedeal NOTIFY languageChanged)
  Q_PROPERTY(QString bannerYouGaveUp READ bannerYouGaveUp NOTIFY languageChanged)
  Q_PROPERTY(QString bannerYouPlayDark READ bannerYouPlayDark NOTIFY languageChanged)
  Q_PROPERTY(QString bannerYouUnhide READ bannerYouUnhide NOTIFY languageChanged)
  Q_PROPERTY(QString bidBid READ bidBid NOTIFY languageChanged)
  Q_PROPERTY(QString bidDistribute READ bidDistribute NOTIFY languageChanged)
  Q_PROPERTY(QString bidFinal READ bidFinal NOTIFY languageChanged)
  Q_PROPERTY(QString bidPass READ bidPass NOTIFY languageChanged)
  Q_PROPERTY(QString bidPassed READ bidPassed NOTIFY languageChanged)
  Q_PROPERTY(QString bidTitle READ bidTitle NOTIFY languageChanged)
  Q_PROPERTY(QString bidTitleFinal READ bidTitleFinal NOTIFY languageChanged)
  Q_PROPERTY(QString commonOk READ commonOk NOTIFY languageChanged)
  Q_PROPERTY(QString commonUndo READ commonUndo NOTIFY languageChanged)
  Q_PROPERTY(QString gameOverMenu READ gameOverMenu NOTIFY languageChanged)
  Q_PROPERTY(QString gameOverRematch READ gameOverRematch NOTIFY languageChanged)
  Q_PROPERTY(QString gameOverStandings READ gameOverStandings NOTIFY languageChanged)
  Q_PROPERTY(QString gameOverTitle READ gameOverTitle NOTIFY languageChanged)
  Q_PROPERTY(QString gameOverYouWin READ gameOverYouWin NOTIFY languageChanged)
  Q_PROPERTY(QString giveUpCostTitle READ giveUpCostTitle NOTIFY languageChanged)
  Q_PROPERTY(QString hiddenNo READ hiddenNo NOTIFY languageChanged)
  Q_PROPERTY(QString hiddenTitle READ hiddenTitle NOTIFY languageChanged)
  Q_PROPERTY(QString hiddenYes READ hiddenYes NOTIFY languageChanged)
  Q_PROPERTY(QString leaveGameBody READ leaveGameBody NOTIFY languageChanged)
  Q_PROPERTY(QString leaveGameConfirm READ leaveGameConfirm NOTIFY languageChanged)
  Q_PROPERTY(QString leaveGameTitle READ leaveGameTitle NOTIFY languageChanged)
  Q_PROPERTY(QString menuHelp READ menuHelp NOTIFY languageChanged)
  Q_PROPERTY(QString menuNewGame READ menuNewGame NOTIFY languageChanged)
  Q_PROPERTY(QString menuSwipeGotIt READ menuSwipeGotIt NOTIFY languageChanged)
  Q_PROPERTY(QString menuSwipeHint READ menuSwipeHint NOTIFY languageChanged)
  Q_PROPERTY(QString menuTitle READ menuTitle NOTIFY languageChanged)
  Q_PROPERTY(QString menuWebsite READ menuWebsite NOTIFY languageChanged)
  Q_PROPERTY(QString menuImpressum READ menuImpressum NOTIFY languageChanged)
  Q_PROPERTY(QString mpAiLevel READ mpAiLevel NOTIFY languageChanged)
  Q_PROPERTY(QString mpCancel READ mpCancel NOTIFY languageChanged)
  Q_PROPERTY(QString mpCodeCopied READ mpCodeCopied NOTIFY languageChanged)
  Q_PROPERTY(QString mpDealsSealBroken READ mpDealsSealBroken NOTIFY languageChanged)
  Q_PROPERTY(QString mpDealsVerified READ mpDealsVerified NOTIFY languageChanged)
  Q_PROPERTY(QString mpDealsIncomplete READ mpDealsIncomplete NOTIFY languageChanged)
  Q_PROPERTY(QString mpConnecting READ mpConnecting NOTIFY languageChanged)
  Q_PROPERTY(QString mpDefaultName READ mpDefaultName NOTIFY languageChanged)
  Q_PROPERTY(QString mpDisplayName READ mpDisplayName NOTIFY languageChanged)
  Q_PROPERTY(QString mpEnterCode READ mpEnterCode NOTIFY languageChanged)
  Q_PROPERTY(QString mpErrDisconnected READ mpErrDisconnected NOTIFY languageChanged)
  Q_PROPERTY(QString mpErrGeneric READ mpErrGeneric NOTIFY languageChanged)
  Q_PROPERTY(QString mpErrRejoin READ mpErrRejoin NOTIFY languageChanged)
  Q_PROPERTY(QString mpErrRoomFull READ mpErrRoomFull NOTIFY languageChanged)
  Q_PROPERTY(QString mpErrRoomNotFound READ mpErrRoomNotFound NOTIFY languageChanged)
  Q_PROPERTY(QString mpErrUnreachable READ mpErrUnreachable NOTIFY languageChanged)
  Q_PROPERTY(QString mpErrUnverified READ mpErrUnverified NOTIFY languageChanged)
  Q_PROPERTY(QString mpGameEnded READ mpGameEnded NOTIFY languageChanged)
  Q_PROPERTY(QString mpLeaveGameBody READ mpLeaveGameBody NOTIFY languageChanged)
  Q_PROPERTY(QString mpLeaveGameTitle READ mpLeaveGameTitle NOTIFY languageChanged)
  Q_PROPERTY(QString mpLeaveRoom READ mpLeaveRoom NOTIFY languageChanged)
  Q_PROPERTY(QString mpLobbyServer READ mpLobbyServer NOTIFY languageChanged)
  Q_PROPERTY(QString mpReconnecting READ mpReconnecting NOTIFY languageChanged)
  Q_PROPERTY(QString mpServer READ mpServer NOTIFY languageChanged)
  Q_PROPERTY(QString mpServerHint READ mpServerHint NOTIFY languageChanged)
  Q_PROPERTY(QString mpServerNovosibirsk READ mpServerNovosibirsk NOTIFY languageChanged)
  Q_PROPERTY(QString mpServerParis READ mpServerParis NOTIFY languageChanged)
  Q_PROPERTY(QString matchAbortedBody READ matchAbortedBody NOTIFY languageChanged)
  Q_PROPERTY(QString matchAbortedNewMatch READ matchAbortedNewMatch NOTIFY languageChanged)
  Q_PROPERTY(QString matchAbortedTitle READ matchAbortedTitle NOTIFY languageChanged)
  Q_PROPERTY(QString setAsideTitle READ setAsideTitle NOTIFY languageChanged)
  Q_PROPERTY(QString setAsideBody READ setAsideBody NOTIFY languageChanged)
  Q_PROPERTY(QString setAsideSavedMatch READ setAsideSavedMatch NOTIFY languageChanged)
  Q_PROPERTY(QString setAsideSettings READ setAsideSettings NOTIFY languageChanged)
  Q_PROPERTY(QString setAsidePreferences READ setAsidePreferences NOTIFY languageChanged)
  Q_PROPERTY(QString setAsideArchivedMatch READ setAsideArchivedMatch NOTIFY languageChanged)
  Q_PROPERTY(QString setAsideSummary READ setAsideSummary NOTIFY languageChanged)
  Q_PROPERTY(QString setAsideRunningMatch READ setAsideRunningMatch NOTIFY languageChanged)
  Q_PROPERTY(QString saveReasonDiskFull READ saveReasonDiskFull NOTIFY languageChanged)
  Q_PROPERTY(QString saveReasonNoAccess READ saveReasonNoAccess NOTIFY languageChanged)
  Q_PROPERTY(QString saveResumed READ saveResumed NOTIFY languageChanged)
  Q_PROPERTY(QString mpShareCode READ mpShareCode NOTIFY languageChanged)
  Q_PROPERTY(QString mpStartGame READ mpStartGame NOTIFY languageChanged)
  Q_PROPERTY(QString mpStartGameHint READ mpStartGameHint NOTIFY languageChanged)
  Q_PROPERTY(QString mpTableStuck READ mpTableStuck NOTIFY languageChanged)
  Q_PROPERTY(QString mpWaitingHost READ mpWaitingHost NOTIFY languageChanged)
  Q_PROPERTY(QString mpYouSuffix READ mpYouSuffix NOTIFY languageChanged)
  Q_PROPERTY(QString newGameTitle READ newGameTitle NOTIFY languageChanged)
  Q_PROPERTY(QString playOnCostTitle READ playOnCostTitle NOTIFY languageChanged)
  Q_PROPERTY(QString player1 READ player1 NOTIFY languageChanged)
  Q_PROPERTY(QString quitConfirm READ quitConfirm NOTIFY languageChanged)
  Q_PROPERTY(QString quitMessage READ quitMessage NOTIFY languageChanged)
  Q_PROPERTY(QString quitTitle READ quitTitle NOTIFY languageChanged)
  Q_PROPERTY(QString roundNoteBarrelZeroed READ roundNoteBarrelZeroed NOTIFY languageChanged)
  Q_PROPERTY(QString roundNoteBoltPenalty READ roundNoteBoltPenalty NOTIFY languageChanged)
  Q_PROPERTY(QString roundNoteFellOffBarrel READ roundNoteFellOffBarrel NOTIFY languageChanged)
  Q_PROPERTY(QString roundNoteMountedBarrel READ roundNoteMountedBarrel NOTIFY languageChanged)
  Q_PROPERTY(QString roundNoteTrap READ roundNoteTrap NOTIFY languageChanged)
  Q_PROPERTY(QString roundOverTitle READ roundOverTitle NOTIFY languageChanged)
  Q_PROPERTY(QString roundYouDistributed READ roundYouDistributed NOTIFY languageChanged)
  Q_PROPERTY(QString roundYouFailed READ roundYouFailed NOTIFY languageChanged)
  Q_PROPERTY(QString roundYouMade READ roundYouMade NOTIFY languageChanged)
  Q_PROPERTY(QString rulesChangedBody READ rulesChangedBody NOTIFY languageChanged)
  Q_PROPERTY(QString rulesChangedTitle READ rulesChangedTitle NOTIFY languageChanged)
  Q_PROPERTY(QString rulesUnavailable READ rulesUnavailable NOTIFY languageChanged)
  Q_PROPERTY(QString screenUnavailable READ screenUnavailable NOTIFY languageChanged)
  Q_PROPERTY(QString scoreLogBoltsTotal READ scoreLogBoltsTotal NOTIFY languageChanged)
  Q_PROPERTY(QString scoreLogEmpty READ scoreLogEmpty NOTIFY languageChanged)
  Q_PROPERTY(QString scoreLogHand READ scoreLogHand NOTIFY languageChanged)
  Q_PROPERTY(QString scoreLogTagBarrel READ scoreLogTagBarrel NOTIFY languageChanged)
  Q_PROPERTY(QString scoreLogTagOffBarrel READ scoreLogTagOffBarrel NOTIFY languageChanged)
  Q_PROPERTY(QString scoreLogTagPenalty READ scoreLogTagPenalty NOTIFY languageChanged)
  Q_PROPERTY(QString scoreLogTagReset READ scoreLogTagReset NOTIFY languageChanged)
  Q_PROPERTY(QString scoreLogTagTrap READ scoreLogTagTrap NOTIFY languageChanged)
  Q_PROPERTY(QString scoreLogTitle READ scoreLogTitle NOTIFY languageChanged)
  Q_PROPERTY(QString lastTrickTitle READ lastTrickTitle NOTIFY languageChanged)
  Q_PROPERTY(QString lastTrickYouTook READ lastTrickYouTook NOTIFY languageChanged)
  Q_PROPERTY(QString lastTrickClose READ lastTrickClose NOTIFY languageChanged)
  Q_PROPERTY(QString hintTip READ hintTip NOTIFY languageChanged)
  Q_PROPERTY(QString turnYourBid READ turnYourBid NOTIFY languageChanged)
  Q_PROPERTY(QString turnYourLead READ turnYourLead NOTIFY languageChanged)
  Q_PROPERTY(QString turnYourTurn READ turnYourTurn NOTIFY languageChanged)
  Q_PROPERTY(QString plateOpensScoreLog READ plateOpensScoreLog NOTIFY languageChanged)
  Q_PROPERTY(QString settingsAgreements READ settingsAgreements NOTIFY languageChanged)
  Q_PROPERTY(
      QString settingsAgreementsSubtitle READ settingsAgreementsSubtitle NOTIFY languageChanged)
  Q_PROPERTY(QString settingsAlternateSuits READ settingsAlternateSuits NOTIFY languageChanged)
  Q_PROPERTY(QString settingsAlternateSuitsSubtitle READ settingsAlternateSuitsSubtitle NOTIFY
                 languageChanged)
  Q_PROPERTY(QString settingsAnimationSpeed READ settingsAnimationSpeed NOTIFY languageChanged)
  Q_PROPERTY(QString settingsConfirmSteps READ settingsConfirmSteps NOTIFY languageChanged)
  Q_PROPERTY(QString settingsCrashReports READ settingsCrashReports NOTIFY languageChanged)
  Q_PROPERTY(
      QString settingsCrashReportsSubtitle READ settingsCrashReportsSubtitle NOTIFY languageChanged)
  Q_PROPERTY(QString crashConsentSend READ crashConsentSend NOTIFY languageChanged)
  Q_PROPERTY(QString crashConsentDecline READ crashConsentDecline NOTIFY languageChanged)
  Q_PROPERTY(QString settingsDifficulty READ settingsDifficulty NOTIFY languageChanged)
  Q_PROPERTY(QString settingsDifficultyEasy READ settingsDifficultyEasy NOTIFY languageChanged)
  Q_PROPERTY(QString settingsDifficultyHard READ settingsDifficultyHard NOTIFY languageChanged)
  Q_PROPERTY(QString settingsDifficultyMaster READ settingsDifficultyMaster NOTIFY languageChanged)
  Q_PROPERTY(QString settingsDifficultyNormal READ settingsDifficultyNormal NOTIFY languageChanged)
  Q_PROPERTY(QString settingsFelt READ settingsFelt NOTIFY languageChanged)
  Q_PROPERTY(QString settingsFeltBlue READ settingsFeltBlue NOTIFY languageChanged)
  Q_PROPERTY(QString settingsFeltCharcoal READ settingsFeltCharcoal NOTIFY languageChanged)
  Q_PROPERTY(QString settingsFeltCrimson READ settingsFeltCrimson NOTIFY languageChanged)
  Q_PROPERTY(QString settingsFeltGreen READ settingsFeltGreen NOTIFY languageChanged)
  Q_PROPERTY(QString settingsGameplay READ settingsGameplay NOTIFY languageChanged)
  Q_PROPERTY(QString settingsHaptics READ settingsHaptics NOTIFY languageChanged)
  Q_PROPERTY(QString settingsHighlight READ settingsHighlight NOTIFY languageChanged)
  Q_PROPERTY(QString settingsLanguage READ settingsLanguage NOTIFY languageChanged)
  Q_PROPERTY(QString settingsLanguageEnglish READ settingsLanguageEnglish NOTIFY languageChanged)
  Q_PROPERTY(QString settingsLanguageRussian READ settingsLanguageRussian NOTIFY languageChanged)
  Q_PROPERTY(QString settingsLanguageSystem READ settingsLanguageSystem NOTIFY languageChanged)
  Q_PROPERTY(QString settingsMedia READ settingsMedia NOTIFY languageChanged)
  Q_PROPERTY(QString settingsOnline READ settingsOnline NOTIFY languageChanged)
  Q_PROPERTY(QString settingsShowYouOnTable READ settingsShowYouOnTable NOTIFY languageChanged)
  Q_PROPERTY(QString settingsShowYouOnTableSubtitle READ settingsShowYouOnTableSubtitle NOTIFY
                 languageChanged)
  Q_PROPERTY(QString settingsSound READ settingsSound NOTIFY languageChanged)
  Q_PROPERTY(QString settingsSoundNoOutput READ settingsSoundNoOutput NOTIFY languageChanged)
  Q_PROPERTY(QString settingsSpeedFast READ settingsSpeedFast NOTIFY languageChanged)
  Q_PROPERTY(QString settingsSpeedInstant READ settingsSpeedInstant NOTIFY languageChanged)
  Q_PROPERTY(QString settingsSpeedNormal READ settingsSpeedNormal NOTIFY languageChanged)
  Q_PROPERTY(QString settingsSpeedSlow READ settingsSpeedSlow NOTIFY languageChanged)
  Q_PROPERTY(QString settingsTitle READ settingsTitle NOTIFY languageChanged)
  Q_PROPERTY(QString settingsUndo READ settingsUndo NOTIFY languageChanged)
  Q_PROPERTY(QString settingsUndoSubtitle READ settingsUndoSubtitle NOTIFY languageChanged)
  Q_PROPERTY(QString suitClubs READ suitClubs NOTIFY languageChanged)
  Q_PROPERTY(QString suitDiamonds READ suitDiamonds NOTIFY languageChanged)
  Q_PROPERTY(QString suitHearts READ suitHearts NOTIFY languageChanged)
  Q_PROPERTY(QString suitSpades READ suitSpades NOTIFY languageChanged)
  Q_PROPERTY(QString unhideBackOut READ unhideBackOut NOTIFY languageChanged)

  Q_PROPERTY(QString statsTitle READ statsTitle NOTIFY languageChanged)
  Q_PROPERTY(QString statsEmpty READ statsEmpty NOTIFY languageChanged)
  Q_PROPERTY(QString statsChart READ statsChart NOTIFY languageChanged)
  Q_PROPERTY(QString statsMatches READ statsMatches NOTIFY languageChanged)
  Q_PROPERTY(QString statsPlayed READ statsPlayed NOTIFY languageChanged)
  Q_PROPERTY(QString statsWon READ statsWon NOTIFY languageChanged)
  Q_PROPERTY(QString statsWinRate READ statsWinRate NOTIFY languageChanged)
  Q_PROPERTY(QString statsRangeNote READ statsRangeNote NOTIFY languageChanged)
  Q_PROPERTY(QString statsHands READ statsHands NOTIFY languageChanged)
  Q_PROPERTY(QString statsContracts READ statsContracts NOTIFY languageChanged)
  Q_PROPERTY(QString statsDeclared READ statsDeclared NOTIFY languageChanged)
  Q_PROPERTY(QString statsMade READ statsMade NOTIFY languageChanged)
  Q_PROPERTY(QString statsGaveUp READ statsGaveUp NOTIFY languageChanged)
  Q_PROPERTY(QString statsPointsDeclared READ statsPointsDeclared NOTIFY languageChanged)
  Q_PROPERTY(QString statsPointsDefended READ statsPointsDefended NOTIFY languageChanged)
  Q_PROPERTY(QString statsAtTheTable READ statsAtTheTable NOTIFY languageChanged)
  Q_PROPERTY(QString statsBolts READ statsBolts NOTIFY languageChanged)
  Q_PROPERTY(QString statsBarrelMounts READ statsBarrelMounts NOTIFY languageChanged)
  Q_PROPERTY(QString statsBarrelFalls READ statsBarrelFalls NOTIFY languageChanged)
  Q_PROPERTY(QString statsGoldenDeals READ statsGoldenDeals NOTIFY languageChanged)
  Q_PROPERTY(QString statsBestAndWorst READ statsBestAndWorst NOTIFY languageChanged)
  Q_PROPERTY(QString statsBest READ statsBest NOTIFY languageChanged)
  Q_PROPERTY(QString statsWorst READ statsWorst NOTIFY languageChanged)
  Q_PROPERTY(QString statsYourMatches READ statsYourMatches NOTIFY languageChanged)
  Q_PROPERTY(QString statsImport READ statsImport NOTIFY languageChanged)
  Q_PROPERTY(QString statsImportedTag READ statsImportedTag NOTIFY languageChanged)
  Q_PROPERTY(QString statsRemoveMatch READ statsRemoveMatch NOTIFY languageChanged)
  Q_PROPERTY(QString statsRemoveTitle READ statsRemoveTitle NOTIFY languageChanged)
  Q_PROPERTY(QString statsRemoveBody READ statsRemoveBody NOTIFY languageChanged)
  Q_PROPERTY(QString matchResultWon READ matchResultWon NOTIFY languageChanged)
  Q_PROPERTY(QString matchResultLost READ matchResultLost NOTIFY languageChanged)
  Q_PROPERTY(QString matchResultUndecided READ matchResultUndecided NOTIFY languageChanged)
  Q_PROPERTY(QString matchResultAbandoned READ matchResultAbandoned NOTIFY languageChanged)
  Q_PROPERTY(QString importFailedTitle READ importFailedTitle NOTIFY languageChanged)
  Q_PROPERTY(QString importUnreadable READ importUnreadable NOTIFY languageChanged)
  Q_PROPERTY(QString importOtherVersion READ importOtherVersion NOTIFY languageChanged)
  Q_PROPERTY(QString importMalformed READ importMalformed NOTIFY languageChanged)
  Q_PROPERTY(QString importDoesNotReplay READ importDoesNotReplay NOTIFY languageChanged)
  Q_PROPERTY(QString importNotKept READ importNotKept NOTIFY languageChanged)
  Q_PROPERTY(QString replayTitle READ replayTitle NOTIFY languageChanged)
  Q_PROPERTY(QString replayExport READ replayExport NOTIFY languageChanged)
  Q_PROPERTY(QString fileSave READ fileSave NOTIFY languageChanged)
  Q_PROPERTY(QString fileOpen READ fileOpen NOTIFY languageChanged)
  Q_PROPERTY(QString replayForward READ replayForward NOTIFY languageChanged)
  Q_PROPERTY(QString replayBack READ replayBack NOTIFY languageChanged)
  Q_PROPERTY(QString replayNextTrick READ replayNextTrick NOTIFY languageChanged)
  Q_PROPERTY(QString replayNextHand READ replayNextHand NOTIFY languageChanged)
  Q_PROPERTY(QString replayPreviousHand READ replayPreviousHand NOTIFY languageChanged)
  Q_PROPERTY(QString replayRecordEnds READ replayRecordEnds NOTIFY languageChanged)
  Q_PROPERTY(QString replayMatchOver READ replayMatchOver NOTIFY languageChanged)
  Q_PROPERTY(QString replayNotFound READ replayNotFound NOTIFY languageChanged)
 public:
  // Hands out the one shared object behind the static interface. The static calls need it only
  // where per-object state or the signal is involved. Since create gives this same object to QML,
  // its lifetime matters: Qt regards an object returned by a singleton factory as the engine's to
  // delete unless its ownership is set to CppOwnership, and C++ callers keep using the instance
  // after an engine is gone. Any change to instance or create has to respect both users.
  static S* instance();
  // QML shares the C++ instance, so a switch made from C++ reaches every binding.
  static S* create(QQmlEngine* qmlEngine, QJSEngine* jsEngine);

  // "ru" when the locale's language is Russian (QLocale has already mapped deprecated codes to
  // current ones), "en" for every other language.
  static QString languageFor(const QLocale& locale);
  // Installs the catalogue of the locale's language on the application (English underneath, the
  // kit's texts alongside) and announces the change. Returns the language now in effect.
  static QString setLocale(const QLocale& locale);
  // Accepts a locale name instead of a QLocale. The conversion is written out because QLocale's
  // constructor from a string is explicit. QLocale does the parsing, so both "ru" and "ru_RU" have
  // Russian as their language and give "ru", while "de_DE" gives "en". A name that QLocale cannot
  // interpret becomes the C locale, whose language is not Russian, so it also ends in English
  // rather than in an error. The return value tells the caller which of the two codes was chosen.
  static QString setLocale(const QString& localeName) { return setLocale(QLocale(localeName)); }
  // "en" or "ru".
  static QString language();

  // A plain message by its key, for tables of labels keyed by name. An unknown key comes back
  // unchanged, so a label without a message shows its key.
  static QString text(const QString& key);

  // From here on come the messages without parameters. A getter returns a QString by value, so the
  // text is a snapshot: C++ code that stores one in a label or a model keeps the old language
  // after a switch and has to ask again when languageChanged fires. QML bindings on the properties
  // do that by themselves. The getters are not marked Q_INVOKABLE, so QML reads them as
  // properties, without parentheses.
  static QString aboutAppName();
  // There are separate messages for undo here, in commonUndo and in settingsUndo. They are
  // independent entries, so rewording one leaves the others as they are, and a change meant for
  // the whole application has to visit each of them.
  static QString actionUndo();
  // The agr entries label the individual rules of a match. Most labels have a longer counterpart
  // whose name carries agrHelp in place of agr, such as agrAllowUnhide and agrHelpAllowUnhide. A
  // new rule therefore normally needs two messages in each catalogue, plus a property and a getter
  // for both. A key that is missing only in Russian goes unnoticed by the compiler and shows up as
  // an English line in a Russian screen.
  static QString agrAllowBiddingWithoutMarriage();
  static QString agrAllowDistributeInGolden();
  static QString agrAllowDistributeInHiddenGame();
  static QString agrAllowDistributeOnBarrel();
  static QString agrAllowHiddenGame();
  static QString agrAllowRaiseInGolden();
  static QString agrAllowUnhide();
  static QString agrBarrelAttempts();
  static QString agrBarrelPenalty();
  static QString agrBarrelThreshold();
  static QString agrBoltsInARowPenalty();
  static QString agrBoltsTotalPenalty();
  // The 240 in the name belongs to the message's identity, not to an argument. Because the getter
  // takes no parameter, a figure in the wording is fixed in the catalogues and does not follow a
  // value held elsewhere. The same holds for agrFlatDistribution60 and
  // agrSubtract120OnThirdDistribution. Where a label has to follow a configurable number, it is a
  // function instead, as with agrMustExceedWinningScore.
  static QString agrCapHiddenGameAt240();
  static QString agrDeclarerAvoidsBolt();
  static QString agrDistributionCostsNothing();
  static QString agrDoubleBoltsInGolden();
  static QString agrDoubleBoltsInHiddenGame();
  static QString agrDoubleMarriageInGolden();
  static QString agrFlatDistribution60();
  static QString agrForbidHiddenGameOnBarrel();
  static QString agrForbidJumpBids();
  static QString agrForbidLeadingBorrowedTrump();
  static QString agrFourAcesLeadBonus();
  static QString agrFourNinesBonus();
  static QString agrGoldenRingEnabled();
  static QString agrGoldenRingPeriod();
  // Its help text has a longer name, agrHelpGoldenRingResetScoresOnArm, so the usual step of
  // inserting Help after agr does not lead from this label to its explanation.
  static QString agrGoldenRingResetScores();
  // The agrGroup entries name groups of rules rather than single rules, and they have no agrHelp
  // counterparts. Code that pairs labels with help texts by name must leave them out.
  static QString agrGroupBarrel();
  static QString agrGroupBidding();
  static QString agrGroupDistribution();
  static QString agrGroupGoldenRing();
  static QString agrGroupHiddenGame();
  static QString agrGroupMisc();
  static QString agrGroupPenalties();
  static QString agrGroupReshuffle();
  static QString agrGroupScoring();
  static QString agrGroupTrumps();
  static QString agrGroupVisibility();
  // The agrHelp entries explain the rules one by one. They are declared in a different order from
  // the labels above, so a label and its help must be matched by name and never by position. None
  // of them takes an argument, not even where the label does, so an explanation cannot quote the
  // value currently chosen for its rule.
  static QString agrHelpWinningScore();
  // The label belonging to this help text is agrMustExceedWinningScore, which takes the winning
  // score and is declared among the invokable functions. A QML row for this rule therefore reads
  // the help as a property but calls a function for the label, and only the label needs the extra
  // read of S.language in its binding.
  static QString agrHelpMustExceedWinningScore();
  static QString agrHelpRoundDeclarerOwnGame();
  static QString agrHelpBarrelThreshold();
  static QString agrHelpBarrelAttempts();
  static QString agrHelpBarrelPenalty();
  static QString agrHelpMinOrderOnBarrel();
  static QString agrHelpResetToZeroAfterThreeCasks();
  static QString agrHelpKnockOthersOffBarrelOnMount();
  static QString agrHelpSingleSeatOnBarrel();
  // This rule is split in the same way as agrHelpMustExceedWinningScore: the help is a plain
  // property, while the label agrOneAttemptOnBarrel is a call that needs the largest bid allowed
  // without a marriage.
  static QString agrHelpOneAttemptOnBarrel();
  static QString agrHelpOpenAtMinimumBid();
  static QString agrHelpForbidJumpBids();
  static QString agrHelpAllowBiddingWithoutMarriage();
  static QString agrHelpTrapHigh();
  static QString agrHelpTrapLow();
  static QString agrHelpZeroWinsPenalty();
  static QString agrHelpZeroWinsInARowLimit();
  static QString agrHelpTrapsEnabled();
  static QString agrHelpTrapLowEnabled();
  static QString agrHelpBoltsTotalPenalty();
  static QString agrHelpBoltsInARowPenalty();
  static QString agrHelpDeclarerAvoidsBolt();
  static QString agrHelpFlatDistribution60();
  static QString agrHelpDistributionCostsNothing();
  static QString agrHelpAllowDistributeOnBarrel();
  static QString agrHelpAllowDistributeInGolden();
  static QString agrHelpSubtract120OnThirdDistribution();
  static QString agrHelpOnlyThreeDistributionsPerGame();
  // The matching label is agrTrumpsFromFirstMove, without the Enabled at the end. Together with
  // agrHelpGoldenRingResetScoresOnArm and agrHelpMinHandPointsBeforeReshuffle it makes three help
  // texts whose names cannot be derived from their label. Code that builds names by rule needs a
  // special case for each of the three, or a table.
  static QString agrHelpTrumpsFromFirstMoveEnabled();
  static QString agrHelpForbidLeadingBorrowedTrump();
  static QString agrHelpFourAcesLeadBonus();
  static QString agrHelpMustTrumpWhenVoid();
  static QString agrHelpRevealWidowToTable();
  static QString agrHelpHideWidowOnMinimumBid();
  static QString agrHelpRevealDiscardToTable();
  static QString agrHelpGoldenRingPeriod();
  static QString agrHelpGoldenRingEnabled();
  static QString agrHelpGoldenRingResetScoresOnArm();
  static QString agrHelpAllowRaiseInGolden();
  static QString agrHelpDoubleMarriageInGolden();
  static QString agrHelpDoubleBoltsInGolden();
  static QString agrHelpAllowHiddenGame();
  static QString agrHelpHideWidowInHiddenGame();
  static QString agrHelpForbidHiddenGameOnBarrel();
  static QString agrHelpAllowDistributeInHiddenGame();
  static QString agrHelpAllowUnhide();
  static QString agrHelpUnhiderTakesWidowUncontested();
  static QString agrHelpCapHiddenGameAt240();
  static QString agrHelpDoubleBoltsInHiddenGame();
  static QString agrHelpMinHandPointsBeforeReshuffle();
  static QString agrHelpReshuffleOnFourNines();
  static QString agrHelpReshuffleOnTwoNinesInWidow();
  static QString agrHelpReshuffleOnFourNinesAfterWidow();
  static QString agrHelpReshuffleOnlyAtMinimumBid();
  static QString agrHelpFourNinesBonus();
  static QString agrHideWidowInHiddenGame();
  static QString agrHideWidowOnMinimumBid();
  static QString agrKnockOthersOffBarrelOnMount();
  // The help for this label is agrHelpMinHandPointsBeforeReshuffle, which spells out when the
  // points are compared. A lookup by the shortened name would miss it.
  static QString agrMinHandPoints();
  static QString agrMinOrderOnBarrel();
  static QString agrMustTrumpWhenVoid();
  static QString agrOnlyThreeDistributionsPerGame();
  static QString agrOpenAtMinimumBid();
  static QString agrResetToZeroAfterThreeCasks();
  static QString agrReshuffleOnFourNines();
  static QString agrReshuffleOnFourNinesAfterWidow();
  static QString agrReshuffleOnTwoNinesInWidow();
  static QString agrReshuffleOnlyAtMinimumBid();
  static QString agrRevealDiscardToTable();
  static QString agrRevealWidowToTable();
  static QString agrRoundDeclarerOwnGame();
  static QString agrSingleSeatOnBarrel();
  static QString agrSubtract120OnThirdDistribution();
  static QString agrTrapHigh();
  static QString agrTrapLow();
  static QString agrTrapLowEnabled();
  static QString agrTrapsEnabled();
  static QString agrTrumpsFromFirstMove();
  static QString agrUnhiderTakesWidowUncontested();
  // This is a value text rather than the label of a rule, so it has no help counterpart. It stands
  // for the case in which a number would otherwise be shown, and a caller has to choose between
  // the two, because the message takes no number itself.
  static QString agrUnlimited();
  static QString agrWinningScore();
  static QString agrZeroWinsInARowLimit();
  static QString agrZeroWinsPenalty();
  static QString agreementsExplain();
  static QString agreementsReadMore();
  static QString agreementsLockedNote();
  static QString agreementsPreset();
  // The five presets each consist of a title and a text whose name ends in Body. A new preset
  // needs both messages. The entries are sorted by name here, so the order of declaration says
  // nothing about the order in which the choices should be offered.
  static QString agreementsPresetClassic();
  static QString agreementsPresetClassicBody();
  static QString agreementsPresetCustom();
  static QString agreementsPresetCustomBody();
  static QString agreementsPresetEverything();
  static QString agreementsPresetEverythingBody();
  static QString agreementsPresetGentle();
  static QString agreementsPresetGentleBody();
  static QString agreementsPresetStrict();
  static QString agreementsPresetStrictBody();
  static QString auctionPlay();
  static QString auctionPlayOrGiveUp();
  // Events that concern the person at the device have their own message beside the one that takes
  // a name: auctionYouWon stands next to auctionWonBy. Putting the word "You" into the named
  // version would not work, since the verb changes with the person, as in "you play" and "she
  // plays", in English as well as in Russian. The caller must decide whose event it is and pick
  // the message; the functions receive only a name and cannot tell.
  static QString auctionYouWon();
  // The counterpart for other players is bannerGiftTo, which takes the receiver's name. The
  // banners for giving up, playing dark and unhiding are paired in the same manner. In QML the
  // forms for "you" in this block are properties and follow a language switch without help,
  // whereas the named forms are calls and do not.
  static QString bannerGiftToYou();
  static QString bannerGoldenDeal();
  static QString bannerRedeal();
  static QString bannerYouGaveUp();
  static QString bannerYouPlayDark();
  static QString bannerYouUnhide();
  static QString bidBid();
  static QString bidDistribute();
  static QString bidFinal();
  static QString bidPass();
  static QString bidPassed();
  static QString bidTitle();
  static QString bidTitleFinal();
  static QString commonOk();
  static QString commonUndo();
  static QString gameOverMenu();
  static QString gameOverRematch();
  static QString gameOverStandings();
  static QString gameOverTitle();
  // A finished match has three headlines to choose from: this one, gameOverYouLose with the name
  // of the winner, and gameOverNoWinner with the winning score. Only this one is a property, so a
  // binding that selects among the three should read S.language in every branch that makes a call.
  static QString gameOverYouWin();
  // Only the title is plain. The text beneath it comes from giveUpCost or giveUpCostsNothing,
  // which need the amounts, and playOnCostTitle is combined with playOnCost in the same way.
  static QString giveUpCostTitle();
  static QString hiddenNo();
  static QString hiddenTitle();
  static QString hiddenYes();
  static QString leaveGameBody();
  static QString leaveGameConfirm();
  static QString leaveGameTitle();
  static QString menuHelp();
  static QString menuNewGame();
  static QString menuSwipeGotIt();
  static QString menuSwipeHint();
  static QString menuTitle();
  static QString menuWebsite();
  static QString menuImpressum();
  static QString mpAiLevel();
  static QString mpCancel();
  static QString mpCodeCopied();
  // The check of the deals can end in one of these three plain texts or in mpDealsHandMismatch,
  // which also names the hand concerned. The first three are properties and the fourth is a
  // function, so a QML binding that covers all the outcomes has to mix both forms.
  static QString mpDealsSealBroken();
  static QString mpDealsVerified();
  static QString mpDealsIncomplete();
  static QString mpConnecting();
  static QString mpDefaultName();
  static QString mpDisplayName();
  static QString mpEnterCode();
  // The mpErr messages take no argument, so they cannot carry a server name, a room code or the
  // wording of the underlying error. A detail that the player should see has to be shown beside
  // the message.
  static QString mpErrDisconnected();
  static QString mpErrGeneric();
  static QString mpErrRejoin();
  static QString mpErrRoomFull();
  static QString mpErrRoomNotFound();
  static QString mpErrUnreachable();
  static QString mpErrUnverified();
  static QString mpGameEnded();
  static QString mpLeaveGameBody();
  static QString mpLeaveGameTitle();
  static QString mpLeaveRoom();
  static QString mpLobbyServer();
  static QString mpReconnecting();
  static QString mpServer();
  static QString mpServerHint();
  // The server places are messages and not constants, because the name of a city is written
  // differently in the two languages. Code that stores the chosen server should keep an identifier
  // of its own and not this text, which changes with the language.
  static QString mpServerNovosibirsk();
  static QString mpServerParis();
  // The texts about an aborted match are translated, but matchAbortedDetail inserts the engine's
  // error as it is. A Russian screen can therefore show an English sentence between Russian ones,
  // which is intended and no sign of a missing key.
  static QString matchAbortedBody();
  static QString matchAbortedNewMatch();
  static QString matchAbortedTitle();
  // Files that could not be read and were kept aside (`SetAsideFiles`).
  static QString setAsideTitle();
  static QString setAsideBody();
  // A label such as this one serves as the `what` argument of setAsideLine, which joins it to a
  // path: "The saved match" and the path of the file that was kept become one line. The label is
  // already translated when it is passed in, so both calls belong in the same binding or function.
  // A label stored earlier would keep the old language inside a freshly translated line.
  static QString setAsideSavedMatch();
  static QString setAsideSettings();
  static QString setAsidePreferences();
  static QString setAsideArchivedMatch();
  static QString setAsideSummary();
  static QString setAsideRunningMatch();
  // Why the match or a setting did not reach the disk, in the person's words.
  static QString saveReasonDiskFull();
  // The saveReason texts are meant to be inserted into another message: saveFailed and
  // settingNotStored take such a reason as their argument. Where neither the full disk nor the
  // missing access applies, saveReasonOther wraps the wording of the error instead. The outer
  // message inserts the reason verbatim and does not translate it again, so the reason must be
  // fetched anew after a language switch.
  static QString saveReasonNoAccess();
  static QString saveResumed();
  static QString mpShareCode();
  static QString mpStartGame();
  static QString mpStartGameHint();
  static QString mpTableStuck();
  static QString mpWaitingHost();
  static QString mpYouSuffix();
  static QString newGameTitle();
  static QString playOnCostTitle();
  static QString player1();
  static QString quitConfirm();
  static QString quitMessage();
  static QString quitTitle();
  // The roundNote entries are plain because they report only that something happened. The one
  // exception is roundNoteBolt, which needs the running number of bolts and is declared among the
  // functions below.
  static QString roundNoteBarrelZeroed();
  static QString roundNoteBoltPenalty();
  static QString roundNoteFellOffBarrel();
  static QString roundNoteMountedBarrel();
  static QString roundNoteTrap();
  static QString roundOverTitle();
  // The three results for the player at the device match roundDistributed, roundFailed and
  // roundMade, which take the name of another player. A further kind of result needs a message in
  // both sets.
  static QString roundYouDistributed();
  static QString roundYouFailed();
  static QString roundYouMade();
  static QString rulesChangedBody();
  static QString rulesChangedTitle();
  static QString rulesUnavailable();
  static QString screenUnavailable();
  static QString scoreLogBoltsTotal();
  static QString scoreLogEmpty();
  static QString scoreLogHand();
  static QString scoreLogTagBarrel();
  static QString scoreLogTagOffBarrel();
  static QString scoreLogTagPenalty();
  static QString scoreLogTagReset();
  static QString scoreLogTagTrap();
  static QString scoreLogTitle();
  static QString lastTrickTitle();
  static QString lastTrickYouTook();
  static QString lastTrickClose();
  static QString hintTip();
  // The turn prompts address the player directly and are plain. The prompt for giving a card away,
  // turnGiveCardTo, differs in that it names the receiver, so it is a call.
  static QString turnYourBid();
  static QString turnYourLead();
  static QString turnYourTurn();
  static QString plateOpensScoreLog();
  static QString settingsAgreements();
  // Five settings have a second line whose name adds Subtitle to that of the setting: the
  // agreements, the alternate suits, the crash reports, the undo and the display of the player on
  // the table. For any other setting the name with Subtitle does not exist. In QML such a property
  // reads as undefined, and S::text would return the key itself.
  static QString settingsAgreementsSubtitle();
  static QString settingsAlternateSuits();
  static QString settingsAlternateSuitsSubtitle();
  static QString settingsAnimationSpeed();
  static QString settingsConfirmSteps();
  static QString settingsCrashReports();
  static QString settingsCrashReportsSubtitle();
  static QString crashConsentSend();
  static QString crashConsentDecline();
  static QString settingsDifficulty();
  // The four levels are declared by name, which puts Hard and Master before Normal. A list in the
  // interface needs its own order, from easy to master. The speeds further down are sorted by name
  // too, so Fast comes first and Slow last there. A level's text can also be passed to
  // matchRowDetail as its `difficulty`.
  static QString settingsDifficultyEasy();
  static QString settingsDifficultyHard();
  static QString settingsDifficultyMaster();
  static QString settingsDifficultyNormal();
  static QString settingsFelt();
  static QString settingsFeltBlue();
  static QString settingsFeltCharcoal();
  static QString settingsFeltCrimson();
  static QString settingsFeltGreen();
  static QString settingsGameplay();
  static QString settingsHaptics();
  static QString settingsHighlight();
  static QString settingsLanguage();
  static QString settingsLanguageEnglish();
  static QString settingsLanguageRussian();
  // This option names a choice and not a language. The value of S::language is either "en" or
  // "ru", so it cannot show whether the person picked that language or left it to the system. The
  // setting has to be stored separately and turned into a locale before setLocale is called.
  static QString settingsLanguageSystem();
  static QString settingsMedia();
  static QString settingsOnline();
  static QString settingsShowYouOnTable();
  static QString settingsShowYouOnTableSubtitle();
  static QString settingsSound();
  static QString settingsSoundNoOutput();
  static QString settingsSpeedFast();
  static QString settingsSpeedInstant();
  static QString settingsSpeedNormal();
  static QString settingsSpeedSlow();
  static QString settingsTitle();
  static QString settingsUndo();
  static QString settingsUndoSubtitle();
  // A suit's name is an ordinary text here and can be passed to functions with a `suit` parameter,
  // such as refusedFollowSuit and bannerMarriage. It is inserted exactly as given, with no change
  // of case or ending. In Russian, where nouns change their form with their role, the sentence
  // around it has to fit the form written in the catalogue, so a translator should check both
  // together.
  static QString suitClubs();
  static QString suitDiamonds();
  static QString suitHearts();
  static QString suitSpades();
  static QString unhideBackOut();

  static QString statsTitle();
  static QString statsEmpty();
  static QString statsChart();
  static QString statsMatches();
  static QString statsPlayed();
  static QString statsWon();
  static QString statsWinRate();
  static QString statsRangeNote();
  static QString statsHands();
  static QString statsContracts();
  static QString statsDeclared();
  static QString statsMade();
  static QString statsGaveUp();
  static QString statsPointsDeclared();
  static QString statsPointsDefended();
  static QString statsAtTheTable();
  static QString statsBolts();
  static QString statsBarrelMounts();
  static QString statsBarrelFalls();
  static QString statsGoldenDeals();
  static QString statsBestAndWorst();
  static QString statsBest();
  static QString statsWorst();
  static QString statsYourMatches();
  static QString statsImport();
  static QString statsImportedTag();
  static QString statsRemoveMatch();
  static QString statsRemoveTitle();
  static QString statsRemoveBody();
  // The four results of a match, including one that was left unfinished and one without a
  // decision. They fit the `result` argument of matchRowTitle, which expects finished text and not
  // a code, so the caller maps the outcome to a message first.
  static QString matchResultWon();
  static QString matchResultLost();
  static QString matchResultUndecided();
  static QString matchResultAbandoned();
  // One title serves all the failed imports, and the five texts after it give the reason. A
  // successful import is reported by importDone, and a match that is already in the list by
  // importAlreadyHeld; both of these name the match and are therefore functions.
  static QString importFailedTitle();
  static QString importUnreadable();
  static QString importOtherVersion();
  static QString importMalformed();
  static QString importDoesNotReplay();
  static QString importNotKept();
  static QString replayTitle();
  static QString replayExport();
  static QString fileSave();
  static QString fileOpen();
  static QString replayForward();
  static QString replayBack();
  // The step by whole tricks exists only forwards, while single moves and hands have a text for
  // each direction. A control for the previous trick would need a new message in both catalogues.
  static QString replayNextTrick();
  static QString replayNextHand();
  static QString replayPreviousHand();
  // This is a different text from replayMatchOver, so a viewer has to distinguish a record that
  // simply stops from a match that was played to its end. A third case, replayDiverges, also takes
  // the hand at which it occurred.
  static QString replayRecordEnds();
  static QString replayMatchOver();
  static QString replayNotFound();
  // From here on the messages take arguments. A property's READ function cannot have any, so these
  // are Q_INVOKABLE and QML calls them. The call itself does not tie a binding to languageChanged,
  // which is why the binding has to read S.language as well. If it does not, the text stays in the
  // former language until one of the arguments changes.
  Q_INVOKABLE static QString aboutVersion(const QString& version);
  // The label takes the limit as an argument, so that it shows the value belonging to the rules in
  // use. When the limit changes, the label must be built again, which a QML binding does if it
  // passes the property itself and not a copied number.
  Q_INVOKABLE static QString agrOneAttemptOnBarrel(int maxBidWithoutMarriage);
  // Numbers are passed as int and appear without a separator for thousands, so a winning score of
  // 1000 reads "1000" in both languages. The help text for this rule is the plain property
  // agrHelpMustExceedWinningScore.
  Q_INVOKABLE static QString agrMustExceedWinningScore(int winningScore);
  Q_INVOKABLE static QString auctionContract(int contract);
  // The name may come from another player over the network and can contain anything, so it goes in
  // as data and must not be used as a pattern. This applies to every function here that takes a
  // name.
  Q_INVOKABLE static QString auctionWonBy(const QString& name);
  Q_INVOKABLE static QString bannerGaveUp(const QString& name);
  Q_INVOKABLE static QString gameOverNoWinner(int winningScore);
  Q_INVOKABLE static QString bannerGiftTo(const QString& name);
  Q_INVOKABLE static QString lastTrickTakenBy(const QString& name);
  // The number is handed over as an argument so that each language can place it in its own
  // sentence. Joining a fixed word and a number at the call site would freeze the English word
  // order and could not handle Russian nouns, whose form depends on the number: 1, 2 and 5 take
  // three different ones.
  Q_INVOKABLE static QString bannerGiveAway(int count);
  Q_INVOKABLE static QString turnGiveCardTo(const QString& name);
  // If a QML binding passes one of the suit properties, for example S.suitHearts, reading that
  // property already ties the binding to languageChanged. With a suit name from another source
  // this does not happen, so reading S.language remains the dependable habit.
  Q_INVOKABLE static QString refusedFollowSuit(const QString& suit);
  Q_INVOKABLE static QString plateHandPoints(int points);
  Q_INVOKABLE static QString plateMatchScore(int score);
  // With three inserted values, the way of filling them in matters. Successive calls of
  // QString::arg would search the text again after each step: a player called "%3" would put a
  // second %3 into the sentence, and the points, say 100, would then replace the name as well. All
  // values have to be inserted in one pass, or by some other means that never looks inside a value
  // already inserted.
  Q_INVOKABLE static QString bannerMarriage(const QString& name, const QString& suit, int points);
  Q_INVOKABLE static QString bannerPlaying(const QString& name, int contract);
  Q_INVOKABLE static QString bannerPlaysDark(const QString& name);
  Q_INVOKABLE static QString bannerUnhide(const QString& name);
  // Unlike bannerYouPlayDark and its neighbours, the form for the player's own marriage still
  // needs the suit and the points. It is therefore a function, and so is bannerYouPlaying with its
  // contract. Only the name is dropped.
  Q_INVOKABLE static QString bannerYouMarriage(const QString& suit, int points);
  Q_INVOKABLE static QString bannerYouPlaying(int contract);
  Q_INVOKABLE static QString bidCannotReach(int bid);
  Q_INVOKABLE static QString bidCurrentHigh(int contract);
  Q_INVOKABLE static QString bubbleContract(int contract);
  Q_INVOKABLE static QString bubbleContractDark(int contract);
  // The name is that of the player who won, although the message addresses the one who lost. When
  // the person at the device wins, gameOverYouWin is used instead.
  Q_INVOKABLE static QString gameOverYouLose(const QString& name);
  // Both arguments are plain integers, so the compiler accepts them in either order. The cost
  // comes first and the award second: giveUpCost(120, 60) speaks of losing 120 and of 60 going to
  // the others, and swapping them produces a fluent but wrong sentence.
  Q_INVOKABLE static QString giveUpCost(int cost, int award);
  // This is the wording without a cost, so only the award remains as an argument. The caller makes
  // the choice between this and giveUpCost, since the function is never told the cost.
  Q_INVOKABLE static QString giveUpCostsNothing(int award);
  Q_INVOKABLE static QString hiddenExplain(int contract);
  // The error's own text, as the engine words it: English in both languages.
  Q_INVOKABLE static QString matchAbortedDetail(const QString& error);
  // An imported match, named as its row in the list names it.
  Q_INVOKABLE static QString importDone(const QString& match);
  // The `match` here is the same description that importDone receives, so that the person can find
  // the row in the list. Building it with matchRowTitle in both places keeps the two names
  // identical, whereas a separately formatted date could differ from the row.
  Q_INVOKABLE static QString importAlreadyHeld(const QString& match);
  // "The saved match: /path/to/game_state.unreadable-….json"
  Q_INVOKABLE static QString setAsideLine(const QString& what, const QString& path);
  // Turns an error text from elsewhere into a reason that saveFailed or settingNotStored can take.
  // For a full disk or missing access the plain reasons above say the same in the person's own
  // language, so this one is for the remaining cases.
  Q_INVOKABLE static QString saveReasonOther(const QString& error);
  // Expects a finished sentence part and not an error code. A typical call is
  // S::saveFailed(S::saveReasonDiskFull()), where both texts are looked up at the same moment and
  // so are in the same language. The notice that saving works again is saveResumed, which needs no
  // argument.
  Q_INVOKABLE static QString saveFailed(const QString& reason);
  Q_INVOKABLE static QString settingNotStored(const QString& reason);
  Q_INVOKABLE static QString mpComputerName(int seat);
  // Reports one particular hand, in contrast to the plain mpDeals texts, which speak about the
  // match as a whole. The number is shown as it is passed in, so the caller must supply it in the
  // numbering that the player sees elsewhere.
  Q_INVOKABLE static QString mpDealsHandMismatch(int hand);
  Q_INVOKABLE static QString mpServerInSettings(const QString& server);
  Q_INVOKABLE static QString playOnCost(int contract);
  // "85 + 40 = 125": the points won in tricks and by marriages, and their sum.
  Q_INVOKABLE static QString roundBreakdown(int trickPoints, int marriagePoints);
  Q_INVOKABLE static QString roundContract(int contract);
  Q_INVOKABLE static QString roundContractDoubled(int contract);
  // The name belongs to the declarer of the hand. If that is the person at the device, the caller
  // uses roundYouDistributed, which has no argument, and the same applies to the next two
  // functions.
  Q_INVOKABLE static QString roundDistributed(const QString& name);
  Q_INVOKABLE static QString roundFailed(const QString& name);
  Q_INVOKABLE static QString roundMade(const QString& name);
  // A seat took a bolt in the hand; `boltsThisMatch` counts it with the earlier ones.
  Q_INVOKABLE static QString roundNoteBolt(int boltsThisMatch);
  // In the score log both forms of a result quote the contract, so here the messages for the
  // player are functions too. The six entries form a table of failed, given up and made, once with
  // a name and once for "you". A new result needs an entry in both halves.
  Q_INVOKABLE static QString scoreLogFailed(const QString& name, int contract);
  Q_INVOKABLE static QString scoreLogGaveUp(const QString& name, int contract);
  Q_INVOKABLE static QString scoreLogMade(const QString& name, int contract);
  Q_INVOKABLE static QString scoreLogYouFailed(int contract);
  Q_INVOKABLE static QString scoreLogYouGaveUp(int contract);
  Q_INVOKABLE static QString scoreLogYouMade(int contract);
  Q_INVOKABLE static QString unhideStayDark(int contract);
  // This and unhideWarnsReopen take the same argument but are separate messages, so the caller
  // decides which consequence applies. Nothing in the call reveals a wrong choice, because both
  // accept any contract.
  Q_INVOKABLE static QString unhideWarns(int contract);
  Q_INVOKABLE static QString unhideWarnsReopen(int contract);
  // The percentage is a whole number that the caller must have worked out already. A QML number
  // with a fraction is cut and not rounded on its way to an int, so 66.7 would arrive as 66.
  // Rounding first gives 67. The share itself is undefined when nothing has been played, so that
  // case has to be caught before the division.
  Q_INVOKABLE static QString statsPercent(int percent);
  // The order is the percentage first, then the lower and the upper end of its range, as in 60,
  // 45, 75. All three are integers, so the compiler does not notice a mix-up. They should also be
  // rounded in the same way, otherwise the percentage can appear outside its own range.
  Q_INVOKABLE static QString statsPercentWithRange(int percent, int low, int high);
  // The matches won come first and those played second, so 3 of 5 is statsWonOf(3, 5). It shows
  // the counts themselves and thus remains usable where a percentage of so few matches would say
  // little.
  Q_INVOKABLE static QString statsWonOf(int won, int played);
  // The day arrives as finished text, so this function does not influence how the date is written.
  // After a language switch the caller has to format the date again, or a Russian sentence keeps
  // an English month. The same goes for `when` in matchRowTitle.
  Q_INVOKABLE static QString statsMatchMark(int score, const QString& day);
  Q_INVOKABLE static QString statsUnreadable(int count);
  Q_INVOKABLE static QString matchRowTitle(const QString& when, const QString& result);
  // The two integers are easy to confuse: the number of hands comes before the score. The
  // difficulty is a translated text, such as the one from settingsDifficultyHard, and not the
  // value kept in the settings.
  Q_INVOKABLE static QString matchRowDetail(const QString& difficulty, int hands, int score);
  Q_INVOKABLE static QString replayExported(const QString& path);
  Q_INVOKABLE static QString replayExportFailed(const QString& reason);
  // Takes two pairs, each with the position before the total: hand 3 of 12 and move 7 of 24 is
  // replayPosition(3, 12, 7, 24). The numbers appear as they are passed, so a position counted
  // from zero has to be raised by one before the call, or the last move would read 23 of 24.
  Q_INVOKABLE static QString replayPosition(int hand, int hands, int move, int moves);
  Q_INVOKABLE static QString replayDiverges(int hand);

 signals:
  // The one notification for every property above. It carries no argument, so a receiver asks for
  // the language or the texts it needs. It has to be emitted only after the new catalogue is in
  // place and the language is stored. Emitted earlier, it would make the bindings read the old
  // texts, and nothing would prompt them to read again.
  void languageChanged();

 private:
  // Being private is essential for QML and not just a matter of style. For a singleton type that
  // Qt can construct by default, it uses the constructor and ignores create. A public constructor
  // with this default argument would thus give QML an object of its own, and a switch made from
  // C++ would no longer reach the bindings.
  explicit S(QObject* parent = nullptr);
  // The part of a switch that works on the object, in contrast to the static setLocale, which
  // callers use. It takes a language code of the kind that languageFor returns, not a full locale
  // name such as "ru_RU". Calling it directly with anything else would bypass the reduction to the
  // two supported languages.
  void _install(const QString& language);

  // Only named here, so the translator headers stay out of every source that merely wants a text,
  // and its contents can change without rebuilding those sources. Because the type is incomplete
  // in this header, inline code here cannot create, delete or look into it.
  class Translators;
  // Kept for as long as the object lives, because an installed QTranslator is not copied by the
  // application: QCoreApplication stores the pointer. A translator destroyed while its language is
  // in use takes its texts away with it. The order on the application matters as well, since Qt
  // searches the translator installed last first, so Russian has to be installed after English to
  // take precedence.
  Translators* _translators;
  // Holds the code of the language in effect, in the short form "en" or "ru". It must change
  // together with the installed catalogue, because QML bindings read the language in order to
  // refresh their messages with arguments.
  QString _language;
};

}  // namespace ledrin::app
