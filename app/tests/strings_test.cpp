/*
 * Holds the English and Russian messages of the interface to one list of keys, kKeys. The
 * translation sources, the English written in the code, the compiled catalogues and the accessors
 * are compared with that list, so adding or dropping a message means changing all of them together
 * with kKeys. The helpers at the top parse the .ts files and app_strings.cpp from the source
 * directory at run time, while the compiled catalogues come from the resources. Later tests fix
 * the wording, the insertion of values, the plural forms, the choice of language and the switch at
 * run time. The chosen language outlasts a test, so init() puts English back before the next one.
 */
#include <QtQml/QQmlExtensionPlugin>
#include <QtTest>

#include <QFile>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QRegularExpression>
#include <QSet>
#include <QTranslator>
#include <QXmlStreamReader>
#include <memory>

#include "app_strings.h"
#include "table_strings.h"

// The module's plugin is linked in statically, and nothing else here refers to it by name, so this
// macro is what pulls it into the executable and registers it. Without it the "import Ledrin.I18n"
// in qmlBindingsFollowTheLanguage would not resolve and component.create() would return null.
Q_IMPORT_QML_PLUGIN(LedrinI18nPlugin)

using ledrin::app::S;

namespace {

// One expected text and the key it belongs to. Both pointers refer to string literals, so nothing
// is owned or freed. The key is read as Latin-1, but the text must be read as UTF-8, because
// entries such as "Русский" or "Connecting…" go beyond ASCII.
struct QuotedText {
  const char* key;
  const char* english;
};

// Every key of the catalogue, as the screens name them.
const char* const kKeys[] = {
    "aboutAppName",
    "aboutVersion",
    "actionUndo",
    "agrAllowBiddingWithoutMarriage",
    "agrAllowDistributeInGolden",
    "agrAllowDistributeInHiddenGame",
    "agrAllowDistributeOnBarrel",
    "agrAllowHiddenGame",
    "agrAllowRaiseInGolden",
    "agrAllowUnhide",
    "agrBarrelAttempts",
    "agrBarrelPenalty",
    "agrBarrelThreshold",
    "agrBoltsInARowPenalty",
    "agrBoltsTotalPenalty",
    "agrCapHiddenGameAt240",
    "agrDeclarerAvoidsBolt",
    "agrDistributionCostsNothing",
    "agrDoubleBoltsInGolden",
    "agrDoubleBoltsInHiddenGame",
    "agrDoubleMarriageInGolden",
    "agrFlatDistribution60",
    "agrForbidHiddenGameOnBarrel",
    "agrForbidJumpBids",
    "agrForbidLeadingBorrowedTrump",
    "agrFourAcesLeadBonus",
    "agrFourNinesBonus",
    "agrGoldenRingEnabled",
    "agrGoldenRingPeriod",
    "agrGoldenRingResetScores",
    "agrGroupBarrel",
    "agrGroupBidding",
    "agrGroupDistribution",
    "agrGroupGoldenRing",
    "agrGroupHiddenGame",
    "agrGroupMisc",
    "agrGroupPenalties",
    "agrGroupReshuffle",
    "agrGroupScoring",
    "agrGroupTrumps",
    "agrGroupVisibility",
    "agrHelpWinningScore",
    "agrHelpMustExceedWinningScore",
    "agrHelpRoundDeclarerOwnGame",
    "agrHelpBarrelThreshold",
    "agrHelpBarrelAttempts",
    "agrHelpBarrelPenalty",
    "agrHelpMinOrderOnBarrel",
    "agrHelpResetToZeroAfterThreeCasks",
    "agrHelpKnockOthersOffBarrelOnMount",
    "agrHelpSingleSeatOnBarrel",
    "agrHelpOneAttemptOnBarrel",
    "agrHelpOpenAtMinimumBid",
    "agrHelpForbidJumpBids",
    "agrHelpAllowBiddingWithoutMarriage",
    "agrHelpTrapHigh",
    "agrHelpTrapLow",
    "agrHelpZeroWinsPenalty",
    "agrHelpZeroWinsInARowLimit",
    "agrHelpTrapsEnabled",
    "agrHelpTrapLowEnabled",
    "agrHelpBoltsTotalPenalty",
    "agrHelpBoltsInARowPenalty",
    "agrHelpDeclarerAvoidsBolt",
    "agrHelpFlatDistribution60",
    "agrHelpDistributionCostsNothing",
    "agrHelpAllowDistributeOnBarrel",
    "agrHelpAllowDistributeInGolden",
    "agrHelpSubtract120OnThirdDistribution",
    "agrHelpOnlyThreeDistributionsPerGame",
    "agrHelpTrumpsFromFirstMoveEnabled",
    "agrHelpForbidLeadingBorrowedTrump",
    "agrHelpFourAcesLeadBonus",
    "agrHelpMustTrumpWhenVoid",
    "agrHelpRevealWidowToTable",
    "agrHelpHideWidowOnMinimumBid",
    "agrHelpRevealDiscardToTable",
    "agrHelpGoldenRingPeriod",
    "agrHelpGoldenRingEnabled",
    "agrHelpGoldenRingResetScoresOnArm",
    "agrHelpAllowRaiseInGolden",
    "agrHelpDoubleMarriageInGolden",
    "agrHelpDoubleBoltsInGolden",
    "agrHelpAllowHiddenGame",
    "agrHelpHideWidowInHiddenGame",
    "agrHelpForbidHiddenGameOnBarrel",
    "agrHelpAllowDistributeInHiddenGame",
    "agrHelpAllowUnhide",
    "agrHelpUnhiderTakesWidowUncontested",
    "agrHelpCapHiddenGameAt240",
    "agrHelpDoubleBoltsInHiddenGame",
    "agrHelpMinHandPointsBeforeReshuffle",
    "agrHelpReshuffleOnFourNines",
    "agrHelpReshuffleOnTwoNinesInWidow",
    "agrHelpReshuffleOnFourNinesAfterWidow",
    "agrHelpReshuffleOnlyAtMinimumBid",
    "agrHelpFourNinesBonus",
    "agrHideWidowInHiddenGame",
    "agrHideWidowOnMinimumBid",
    "agrKnockOthersOffBarrelOnMount",
    "agrMinHandPoints",
    "agrMinOrderOnBarrel",
    "agrMustExceedWinningScore",
    "agrMustTrumpWhenVoid",
    "agrOneAttemptOnBarrel",
    "agrOnlyThreeDistributionsPerGame",
    "agrOpenAtMinimumBid",
    "agrResetToZeroAfterThreeCasks",
    "agrReshuffleOnFourNines",
    "agrReshuffleOnFourNinesAfterWidow",
    "agrReshuffleOnTwoNinesInWidow",
    "agrReshuffleOnlyAtMinimumBid",
    "agrRevealDiscardToTable",
    "agrRevealWidowToTable",
    "agrRoundDeclarerOwnGame",
    "agrSingleSeatOnBarrel",
    "agrSubtract120OnThirdDistribution",
    "agrTrapHigh",
    "agrTrapLow",
    "agrTrapLowEnabled",
    "agrTrapsEnabled",
    "agrTrumpsFromFirstMove",
    "agrUnhiderTakesWidowUncontested",
    "agrUnlimited",
    "agrWinningScore",
    "agrZeroWinsInARowLimit",
    "agrZeroWinsPenalty",
    "agreementsExplain",
    "agreementsReadMore",
    "agreementsLockedNote",
    "agreementsPreset",
    "agreementsPresetClassic",
    "agreementsPresetClassicBody",
    "agreementsPresetCustom",
    "agreementsPresetCustomBody",
    "agreementsPresetEverything",
    "agreementsPresetEverythingBody",
    "agreementsPresetGentle",
    "agreementsPresetGentleBody",
    "agreementsPresetStrict",
    "agreementsPresetStrictBody",
    "auctionContract",
    "auctionPlay",
    "auctionPlayOrGiveUp",
    "auctionWonBy",
    "auctionYouWon",
    "bannerGaveUp",
    "bannerGiftTo",
    "bannerGiftToYou",
    "bannerGiveAway",
    "bannerGoldenDeal",
    "bannerMarriage",
    "bannerPlaying",
    "bannerPlaysDark",
    "bannerRedeal",
    "bannerUnhide",
    "bannerYouGaveUp",
    "bannerYouMarriage",
    "bannerYouPlayDark",
    "bannerYouPlaying",
    "bannerYouUnhide",
    "bidBid",
    "bidCannotReach",
    "bidCurrentHigh",
    "bidDistribute",
    "bidFinal",
    "bidPass",
    "bidPassed",
    "bidTitle",
    "bidTitleFinal",
    "bubbleContract",
    "bubbleContractDark",
    "commonOk",
    "commonUndo",
    "gameOverMenu",
    "gameOverNoWinner",
    "gameOverRematch",
    "gameOverStandings",
    "gameOverTitle",
    "gameOverYouLose",
    "gameOverYouWin",
    "giveUpCost",
    "giveUpCostTitle",
    "giveUpCostsNothing",
    "hiddenExplain",
    "hiddenNo",
    "hiddenTitle",
    "hiddenYes",
    "hintTip",
    "plateHandPoints",
    "plateMatchScore",
    "plateOpensScoreLog",
    "refusedFollowSuit",
    "turnGiveCardTo",
    "turnYourBid",
    "turnYourLead",
    "turnYourTurn",
    "importDoesNotReplay",
    "importDone",
    "importAlreadyHeld",
    "importFailedTitle",
    "importMalformed",
    "importNotKept",
    "importOtherVersion",
    "importUnreadable",
    "lastTrickClose",
    "lastTrickTakenBy",
    "lastTrickTitle",
    "lastTrickYouTook",
    "leaveGameBody",
    "leaveGameConfirm",
    "leaveGameTitle",
    "matchResultAbandoned",
    "matchResultLost",
    "matchResultUndecided",
    "matchResultWon",
    "matchRowDetail",
    "matchRowTitle",
    "menuHelp",
    "menuNewGame",
    "menuSwipeGotIt",
    "menuSwipeHint",
    "menuTitle",
    "menuWebsite",
    "menuImpressum",
    "mpAiLevel",
    "mpCancel",
    "mpCodeCopied",
    "mpComputerName",
    "mpConnecting",
    "mpDealsHandMismatch",
    "mpDealsIncomplete",
    "mpDealsSealBroken",
    "mpDealsVerified",
    "mpDefaultName",
    "mpDisplayName",
    "mpEnterCode",
    "mpErrDisconnected",
    "mpErrGeneric",
    "mpErrRejoin",
    "mpErrRoomFull",
    "mpErrRoomNotFound",
    "mpErrUnreachable",
    "mpErrUnverified",
    "mpGameEnded",
    "mpLeaveGameBody",
    "mpLeaveGameTitle",
    "mpLeaveRoom",
    "mpLobbyServer",
    "mpReconnecting",
    "mpServer",
    "mpServerHint",
    "mpServerInSettings",
    "mpServerNovosibirsk",
    "mpServerParis",
    "mpShareCode",
    "mpStartGame",
    "mpStartGameHint",
    "mpTableStuck",
    "mpWaitingHost",
    "mpYouSuffix",
    "newGameTitle",
    "playOnCost",
    "playOnCostTitle",
    "player1",
    "quitConfirm",
    "quitMessage",
    "quitTitle",
    "replayBack",
    "replayDiverges",
    "replayExport",
    "fileSave",
    "fileOpen",
    "replayExportFailed",
    "replayExported",
    "replayForward",
    "replayMatchOver",
    "replayNextHand",
    "replayNextTrick",
    "replayNotFound",
    "replayPosition",
    "replayPreviousHand",
    "replayRecordEnds",
    "replayTitle",
    "roundBreakdown",
    "roundContract",
    "roundContractDoubled",
    "roundDistributed",
    "roundFailed",
    "roundMade",
    "roundNoteBarrelZeroed",
    "roundNoteBoltPenalty",
    "roundNoteFellOffBarrel",
    "roundNoteMountedBarrel",
    "roundNoteTrap",
    "roundOverTitle",
    "roundYouDistributed",
    "roundYouFailed",
    "roundYouMade",
    "rulesChangedBody",
    "rulesChangedTitle",
    "rulesUnavailable",
    "scoreLogBoltsTotal",
    "scoreLogEmpty",
    "matchAbortedBody",
    "matchAbortedDetail",
    "matchAbortedNewMatch",
    "matchAbortedTitle",
    "setAsideTitle",
    "setAsideBody",
    "setAsideLine",
    "setAsideSavedMatch",
    "setAsideSettings",
    "setAsidePreferences",
    "setAsideArchivedMatch",
    "setAsideSummary",
    "setAsideRunningMatch",
    "saveFailed",
    "saveReasonDiskFull",
    "saveReasonNoAccess",
    "saveReasonOther",
    "saveResumed",
    "settingNotStored",
    "roundNoteBolt",
    "scoreLogFailed",
    "scoreLogGaveUp",
    "scoreLogHand",
    "scoreLogMade",
    "scoreLogTagBarrel",
    "scoreLogTagOffBarrel",
    "scoreLogTagPenalty",
    "scoreLogTagReset",
    "scoreLogTagTrap",
    "scoreLogTitle",
    "scoreLogYouFailed",
    "scoreLogYouGaveUp",
    "scoreLogYouMade",
    "screenUnavailable",
    "settingsAgreements",
    "settingsAgreementsSubtitle",
    "settingsAlternateSuits",
    "settingsAlternateSuitsSubtitle",
    "settingsAnimationSpeed",
    "settingsConfirmSteps",
    "settingsCrashReports",
    "settingsCrashReportsSubtitle",
    "crashConsentSend",
    "crashConsentDecline",
    "settingsDifficulty",
    "settingsDifficultyEasy",
    "settingsDifficultyHard",
    "settingsDifficultyMaster",
    "settingsDifficultyNormal",
    "settingsFelt",
    "settingsFeltBlue",
    "settingsFeltCharcoal",
    "settingsFeltCrimson",
    "settingsFeltGreen",
    "settingsGameplay",
    "settingsHaptics",
    "settingsHighlight",
    "settingsLanguage",
    "settingsLanguageEnglish",
    "settingsLanguageRussian",
    "settingsLanguageSystem",
    "settingsMedia",
    "settingsOnline",
    "settingsShowYouOnTable",
    "settingsShowYouOnTableSubtitle",
    "settingsSound",
    "settingsSoundNoOutput",
    "settingsSpeedFast",
    "settingsSpeedInstant",
    "settingsSpeedNormal",
    "settingsSpeedSlow",
    "settingsTitle",
    "settingsUndo",
    "settingsUndoSubtitle",
    "statsAtTheTable",
    "statsBarrelFalls",
    "statsBarrelMounts",
    "statsBest",
    "statsBestAndWorst",
    "statsBolts",
    "statsChart",
    "statsContracts",
    "statsDeclared",
    "statsEmpty",
    "statsGaveUp",
    "statsGoldenDeals",
    "statsHands",
    "statsImport",
    "statsImportedTag",
    "statsRemoveMatch",
    "statsRemoveTitle",
    "statsRemoveBody",
    "statsMade",
    "statsMatchMark",
    "statsMatches",
    "statsPercent",
    "statsPercentWithRange",
    "statsPlayed",
    "statsPointsDeclared",
    "statsPointsDefended",
    "statsRangeNote",
    "statsTitle",
    "statsUnreadable",
    "statsWinRate",
    "statsWon",
    "statsWonOf",
    "statsWorst",
    "statsYourMatches",
    "suitClubs",
    "suitDiamonds",
    "suitHearts",
    "suitSpades",
    "unhideBackOut",
    "unhideStayDark",
    "unhideWarns",
    "unhideWarnsReopen",
};

// The English texts that the screens quote, word for word.
const QuotedText kQuotedEnglish[] = {
    {"aboutAppName", "Ledrin"},
    {"actionUndo", "Undo"},
    {"agrAllowBiddingWithoutMarriage", "Declare above 120 without a marriage"},
    {"agrAllowDistributeInGolden", "Giving up allowed in a golden deal"},
    {"agrAllowDistributeInHiddenGame", "Giving up allowed in a dark game"},
    {"agrAllowDistributeOnBarrel", "Giving up allowed on the barrel"},
    {"agrAllowHiddenGame", "Allow the dark game"},
    {"agrAllowRaiseInGolden", "The contract may be increased in a golden deal"},
    {"agrAllowUnhide", "The declarer may back out of a dark game"},
    {"agrBarrelAttempts", "Attempts on the barrel"},
    {"agrBarrelPenalty", "Penalty for failing on the barrel"},
    {"agrBarrelThreshold", "Barrel at"},
    {"agrBoltsInARowPenalty", "Count bolts in a row"},
    {"agrBoltsTotalPenalty", "Count bolts across the game"},
    {"agrCapHiddenGameAt240", "A dark game may not exceed 240"},
    {"agrDeclarerAvoidsBolt", "The declarer never takes their own bolt"},
    {"agrDistributionCostsNothing", "Giving up costs the declarer nothing"},
    {"agrDoubleBoltsInGolden", "Bolts count double in a golden deal"},
    {"agrDoubleBoltsInHiddenGame", "Bolts count double in a dark game"},
    {"agrDoubleMarriageInGolden", "Marriages are worth double in a golden deal"},
    {"agrFlatDistribution60", "Giving up pays each opponent 60"},
    {"agrForbidHiddenGameOnBarrel", "No dark game on the barrel"},
    {"agrForbidJumpBids", "No jumping — go up one step at a time"},
    {"agrForbidLeadingBorrowedTrump", "You cannot lead somebody else's trump"},
    {"agrFourAcesLeadBonus", "Four aces in hand are worth 200"},
    {"agrFourNinesBonus", "Four nines in hand are worth 120"},
    {"agrGoldenRingEnabled", "Golden ring"},
    {"agrGoldenRingPeriod", "Hands between golden deals"},
    {"agrGoldenRingResetScores", "Reset to zero when nobody wins the golden deal"},
    {"agrGroupBarrel", "The barrel"},
    {"agrGroupBidding", "Contracts"},
    {"agrGroupDistribution", "Giving up the hand"},
    {"agrGroupGoldenRing", "Golden ring"},
    {"agrGroupHiddenGame", "Dark game"},
    {"agrGroupMisc", "Miscellaneous"},
    {"agrGroupPenalties", "Penalties"},
    {"agrGroupReshuffle", "Reshuffle"},
    {"agrGroupScoring", "Scoring"},
    {"agrGroupTrumps", "Trumps"},
    {"agrGroupVisibility", "Open cards"},
    {"agrHideWidowInHiddenGame", "Never show the widow in a dark game"},
    {"agrHideWidowOnMinimumBid", "Do not expose the widow on 100"},
    {"agrKnockOthersOffBarrelOnMount", "Mounting the barrel throws others off it"},
    {"agrMinHandPoints", "Reshuffle below hand points"},
    {"agrMinOrderOnBarrel", "Minimum contract on the barrel"},
    {"agrMustTrumpWhenVoid", "You must trump when you cannot follow suit"},
    {"agrOnlyThreeDistributionsPerGame", "Give up at most three times per game"},
    {"agrOpenAtMinimumBid", "The first contract is always 100"},
    {"agrResetToZeroAfterThreeCasks", "Reset to zero after three failed barrels"},
    {"agrReshuffleOnFourNines", "Reshuffle on four nines in a hand"},
    {"agrReshuffleOnFourNinesAfterWidow", "Throw in four nines held after the widow"},
    {"agrReshuffleOnTwoNinesInWidow", "Reshuffle on two nines in the widow"},
    {"agrReshuffleOnlyAtMinimumBid", "Reshuffle only on a contract of 100"},
    {"agrRevealDiscardToTable", "Show the discarded cards"},
    {"agrRevealWidowToTable", "Show the widow to everyone"},
    {"agrRoundDeclarerOwnGame", "Round the declarer's own points"},
    {"agrSingleSeatOnBarrel", "Only one player may sit on the barrel"},
    {"agrSubtract120OnThirdDistribution", "Subtract 120 for every third hand given up"},
    {"agrTrapHigh", "Upper trap"},
    {"agrTrapLow", "Lower trap"},
    {"agrTrapLowEnabled", "Reset to zero on reaching -555"},
    {"agrTrapsEnabled", "Reset to zero on reaching +555"},
    {"agrTrumpsFromFirstMove", "Trumps may be set from the first move"},
    {"agrUnhiderTakesWidowUncontested", "No new auction after backing out of a dark game"},
    {"agrUnlimited", "Unlimited"},
    {"agrWinningScore", "Play to"},
    {"agrZeroWinsInARowLimit", "Bolts before the penalty"},
    {"agrZeroWinsPenalty", "Bolt penalty"},
    {"agreementsPreset", "Rule set"},
    {"agreementsPresetClassic", "Classic"},
    {"agreementsPresetClassicBody",
     "The way the game is most often played, and the rules the computer opponents were tuned "
     "against."},
    {"agreementsPresetCustom", "Custom"},
    {"agreementsPresetCustomBody", "Your own combination, not one of the sets above."},
    {"agreementsPresetEverything", "Everything on"},
    {"agreementsPresetEverythingBody",
     "Every optional mode at once: the golden ring, the dark game, and both bonuses."},
    {"agreementsPresetGentle", "Gentle table"},
    {"agreementsPresetGentleBody",
     "Forgiving: no 555 resets, your own game rounded your way, and giving up costs nothing."},
    {"agreementsPresetStrict", "Strict table"},
    {"auctionPlay", "Play"},
    {"auctionPlayOrGiveUp", "Play or give up?"},
    {"auctionYouWon", "The contract is yours"},
    {"bannerGiftToYou", "You receive a card"},
    {"bannerGoldenDeal", "Golden deal — everything counts double"},
    {"bannerRedeal", "Four nines — the hand is dealt again"},
    {"bannerYouGaveUp", "You gave up the hand"},
    {"bannerYouPlayDark", "You are playing dark"},
    {"bannerYouUnhide", "You backed out of the dark game"},
    {"bidBid", "Declare"},
    {"bidDistribute", "Give up"},
    {"bidFinal", "OK"},
    {"bidPass", "Pass"},
    {"bidPassed", "Pass"},
    {"bidTitle", "Declare your contract"},
    {"bidTitleFinal", "Final contract"},
    {"commonOk", "OK"},
    {"commonUndo", "Undo"},
    {"gameOverMenu", "Main Menu"},
    {"gameOverRematch", "Play Again"},
    {"gameOverStandings", "Final standings"},
    {"gameOverTitle", "Game over"},
    {"gameOverYouWin", "You win!"},
    {"giveUpCostTitle", "If you give up"},
    {"hiddenNo", "Play normally"},
    {"hiddenTitle", "Play this hand dark?"},
    {"hiddenYes", "Play dark"},
    {"hintTip", "Hint"},
    {"importDoesNotReplay", "The moves in the file do not fit its deals, so the match cannot be shown truthfully."},
    {"importFailedTitle", "The match was not imported"},
    {"importMalformed", "The match file is damaged: some of its parts are missing or wrong."},
    {"importNotKept", "The match could not be kept on this device. Is the disk full?"},
    {"importOtherVersion", "The file was written by another version of the game and cannot be read here."},
    {"importUnreadable", "The file is not a whole match file: it may be cut short, or of another kind."},
    {"lastTrickClose", "Tap anywhere to close"},
    {"lastTrickTitle", "Last trick"},
    {"lastTrickYouTook", "You took it"},
    {"leaveGameBody", "This hand will be lost."},
    {"matchResultAbandoned", "Left unfinished"},
    {"matchResultLost", "Lost"},
    {"matchResultUndecided", "No winner"},
    {"matchResultWon", "Won"},
    {"menuHelp", "Rules"},
    {"menuNewGame", "New Game"},
    {"menuTitle", "Menu"},
    {"menuWebsite", "Website"},
    {"mpAiLevel", "Computer skill for empty seats"},
    {"mpCancel", "Cancel"},
    {"mpCodeCopied", "Room code copied"},
    {"mpConnecting", "Connecting…"},
    {"mpDealsSealBroken",
     "Warning: the seed the server revealed does not match the seal it gave before the first "
     "deal."},
    {"mpDealsVerified",
     "Fair deal: every hand you were dealt matches the seed the server sealed before the match."},
    {"mpDefaultName", "Player"},
    {"mpDisplayName", "Your name"},
    {"mpEnterCode", "Enter a room code"},
    {"mpErrDisconnected", "Connection lost"},
    {"mpErrGeneric", "Something went wrong"},
    {"mpErrRejoin", "Could not rejoin the game"},
    {"mpErrRoomFull", "That room is already full"},
    {"mpErrRoomNotFound", "Room not found"},
    {"mpErrUnreachable", "Could not reach the server"},
    {"mpErrUnverified", "This copy of the game could not be verified"},
    {"mpGameEnded", "That game has ended — the room is no longer on the server"},
    {"mpLeaveGameBody", "The computer will play your hand until you come back."},
    {"mpLeaveGameTitle", "Leave the game?"},
    {"mpLeaveRoom", "Leave room"},
    {"mpReconnecting", "Connection lost — reconnecting…"},
    {"mpShareCode", "Share this code with your opponents"},
    {"mpStartGame", "Start Game"},
    {"mpStartGameHint", "Empty seats will be taken by the computer"},
    {"mpTableStuck", "The game stopped responding and was ended"},
    {"mpWaitingHost", "Waiting for the host to start the game…"},
    {"mpYouSuffix", " (you)"},
    {"newGameTitle", "Start a new game?"},
    {"playOnCostTitle", "If you play it out"},
    {"player1", "You"},
    {"quitConfirm", "Quit"},
    {"quitMessage", "Leave the game and close the app?"},
    {"quitTitle", "Quit"},
    {"replayBack", "Previous move"},
    {"replayExport", "Export to a file"},
    {"replayForward", "Next move"},
    {"replayMatchOver", "End of the match."},
    {"replayNextHand", "Next hand"},
    {"replayNextTrick", "To the end of the trick"},
    {"replayNotFound", "This match is no longer in the archive."},
    {"replayPreviousHand", "Start of the hand"},
    {"replayRecordEnds", "The record ends here: the match was left unfinished."},
    {"replayTitle", "Replay"},
    {"roundNoteBarrelZeroed", "Out of barrel tries — score reset to zero"},
    {"roundNoteBoltPenalty", "Bolt penalty"},
    {"roundNoteFellOffBarrel", "Knocked off the barrel"},
    {"roundNoteMountedBarrel", "On the barrel — capped here"},
    {"roundNoteTrap", "Trap — score reset to zero"},
    {"roundOverTitle", "Round over"},
    {"roundYouDistributed", "You gave up the hand"},
    {"roundYouFailed", "You fell short"},
    {"roundYouMade", "You made the contract"},
    {"rulesChangedBody",
     "The current game was dealt under the old agreements and cannot adopt the new ones, so it "
     "will be restarted."},
    {"rulesChangedTitle", "Agreements changed"},
    {"rulesUnavailable", "The rules could not be loaded."},
    {"scoreLogBoltsTotal", "Bolts this match"},
    {"scoreLogEmpty", "No hands have been played yet."},
    {"scoreLogHand", "Hand"},
    {"scoreLogTagBarrel", "barrel"},
    {"scoreLogTagOffBarrel", "off barrel"},
    {"scoreLogTagPenalty", "penalty"},
    {"scoreLogTagReset", "reset"},
    {"scoreLogTagTrap", "trap"},
    {"scoreLogTitle", "Score log"},
    {"settingsAgreements", "Agreements"},
    {"settingsAgreementsSubtitle",
     "How your table plays: the barrel, bolts, golden deals and more"},
    {"settingsAlternateSuits", "Alternate suit colours"},
    {"settingsAlternateSuitsSubtitle",
     "Neighbouring suits differ in colour: black, red, black, red"},
    {"settingsAnimationSpeed", "Animation speed"},
    {"settingsConfirmSteps", "Confirm each step with OK"},
    {"settingsCrashReports", "Send crash reports"},
    {"settingsCrashReportsSubtitle",
     "Helps fix crashes faster. Never includes your name, your cards, or anything you type."},
    {"settingsDifficulty", "Difficulty"},
    {"settingsDifficultyEasy", "Easy"},
    {"settingsDifficultyHard", "Hard"},
    {"settingsDifficultyMaster", "Master"},
    {"settingsDifficultyNormal", "Normal"},
    {"settingsFelt", "Table"},
    {"settingsFeltBlue", "Blue"},
    {"settingsFeltCharcoal", "Charcoal"},
    {"settingsFeltCrimson", "Crimson"},
    {"settingsFeltGreen", "Green"},
    {"settingsGameplay", "Gameplay"},
    {"settingsHighlight", "Highlight playable cards"},
    {"settingsLanguage", "Language"},
    {"settingsLanguageEnglish", "English"},
    {"settingsLanguageRussian", "Русский"},
    {"settingsLanguageSystem", "System"},
    {"settingsMedia", "Media"},
    {"settingsShowYouOnTable", "Show “You” at my seat on the table"},
    {"settingsShowYouOnTableSubtitle",
     "The score sheet always names you; this is only the label on the felt"},
    {"settingsSound", "Sound"},
    {"settingsSpeedFast", "Fast"},
    {"settingsSpeedInstant", "Instant"},
    {"settingsSpeedNormal", "Normal"},
    {"settingsSpeedSlow", "Slow"},
    {"settingsTitle", "Settings"},
    {"settingsUndo", "Take back your last move"},
    {"settingsUndoSubtitle", "Against the computer only, one move at a time"},
    {"statsAtTheTable", "At the table"},
    {"statsBarrelFalls", "Falls from the barrel"},
    {"statsBarrelMounts", "Times on the barrel"},
    {"statsBest", "Best match"},
    {"statsBestAndWorst", "Best and worst"},
    {"statsBolts", "Bolts"},
    {"statsChart", "Your score in the last matches"},
    {"statsContracts", "Contracts"},
    {"statsDeclared", "Hands you declared"},
    {"statsEmpty", "No finished matches yet. Your figures appear here after your first match."},
    {"statsGaveUp", "Given up"},
    {"statsGoldenDeals", "Golden deals"},
    {"statsHands", "Hands played"},
    {"statsImport", "Import a match"},
    {"statsImportedTag", "Imported"},
    {"statsMade", "Contracts made"},
    {"statsMatches", "Matches"},
    {"statsPlayed", "Played"},
    {"statsPointsDeclared", "Points per hand you declared"},
    {"statsPointsDefended", "Points per hand you defended"},
    {"statsRangeNote",
     "In brackets: where your true win rate lies, with 95 % confidence. It shows from 10 matches "
     "on."},
    {"statsTitle", "Statistics"},
    {"statsWinRate", "Win rate"},
    {"statsWon", "Won"},
    {"statsWorst", "Worst match"},
    {"statsYourMatches", "Matches to replay"},
    {"suitClubs", "Clubs"},
    {"suitDiamonds", "Diamonds"},
    {"suitHearts", "Hearts"},
    {"suitSpades", "Spades"},
    {"unhideBackOut", "Back out"},
};

// The messages with a count; all others are looked up without one.
const QSet<QString> kCountedKeys = {QStringLiteral("bannerGiveAway"),
                                    QStringLiteral("roundNoteBolt"),
                                    QStringLiteral("statsUnreadable")};

// Texts that read the same in both languages: names, and formats made only of numbers.
const QSet<QString> kSameInBothLanguages = {
    QStringLiteral("matchRowTitle"),
    QStringLiteral("statsPercentWithRange"),
    QStringLiteral("statsPercent"),
    QStringLiteral("aboutAppName"), QStringLiteral("settingsLanguageEnglish"),
    QStringLiteral("settingsLanguageRussian"), QStringLiteral("bubbleContract"),
    QStringLiteral("roundBreakdown"), QStringLiteral("setAsideLine")};

// Builds a new set from kKeys on each call, so a caller may use the result freely. A key listed
// twice collapses into one entry here and goes unnoticed; the comparison with std::size(kKeys) in
// translationSourcesMatchTheEnglishInTheCode is what brings such a duplicate to light, since the
// array then counts one more than the map of messages.
QSet<QString> expectedKeys() {
  QSet<QString> keys;
  for (const char* key : kKeys) keys.insert(QString::fromLatin1(key));
  return keys;
}

// The English source text of each message in a translation source file, by id.
QMap<QString, QString> sourcesIn(const QString& path) {
  QFile file(path);
  // An unreadable file gives an empty map, not a failure, so the caller has to notice it.
  // translationSourcesHoldExactlyTheKeys tests for emptiness, and
  // translationSourcesMatchTheEnglishInTheCode fails at its first lookup, because a null string
  // does not equal the English text.
  if (!file.open(QIODevice::ReadOnly)) return {};
  QMap<QString, QString> sources;
  QString id;
  QXmlStreamReader xml(&file);
  // atEnd() also becomes true on an XML error, so a malformed file ends the loop and yields the
  // messages read up to that point. The messages after the error then show up as missing keys in
  // the tests.
  while (!xml.atEnd()) {
    if (xml.readNext() != QXmlStreamReader::StartElement) continue;
    // The id is an attribute of the enclosing message element, while the text sits in a source
    // element inside it, so the id is remembered until that child arrives. A message without an id
    // is filed under the empty string and is reported as extra. A message without a source element
    // does not enter the map at all and is reported as missing.
    if (xml.name() == u"message") id = xml.attributes().value(QLatin1String("id")).toString();
    // readElementText() moves the reader on to the end of the source element and resolves XML
    // escapes: "&quot;" comes back as a plain quotation mark. That is why englishInCode has to
    // undo the C++ escape for the same character before the two can be compared. If an id occurs
    // twice, the later text replaces the earlier one.
    if (xml.name() == u"source") sources.insert(id, xml.readElementText());
  }
  return sources;
}

// Goes through sourcesIn, so an id counts only if its message has a source element. An unreadable
// file gives an empty set.
QSet<QString> idsIn(const QString& path) {
  const QStringList ids = sourcesIn(path).keys();
  return {ids.begin(), ids.end()};
}

// The English text of each message as the code gives it: the `//%` lines before its id.
QMap<QString, QString> englishInCode(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  // The source is decoded as UTF-8, as the texts contain dashes, ellipses and Cyrillic letters.
  // Any other decoding would make these texts differ from those in the .ts files.
  const QString code = QString::fromUtf8(file.readAll());
  // Group 1 takes a run of consecutive //% lines, and group 2 the id in QT_TRID_NOOP("…") or
  // qtTrId("…"). The part between them cannot cross a line break, so the id must stand on the line
  // directly below the last //% line. A message with another line in between is not matched, and
  // the count check in translationSourcesMatchTheEnglishInTheCode then fails.
  static const QRegularExpression message(QStringLiteral(
      R"re(((?:[ \t]*//% "(?:[^"\\\n]|\\.)*"\n)+)[^\n]*(?:QT_TRID_NOOP|qtTrId)\("(\w+)")re"));
  // Picks the quoted part out of a single //% line. The alternative for a backslash followed by a
  // character lets an escaped quotation mark stand inside the text without ending it.
  static const QRegularExpression piece(QStringLiteral(R"re(//% "((?:[^"\\\n]|\\.)*)")re"));
  QMap<QString, QString> texts;
  for (const QRegularExpressionMatch& match : message.globalMatch(code)) {
    // A long text is spread over several //% lines, and the pieces are joined with nothing between
    // them: "Give " and "up" become "Give up", but "Give" and "up" would become "Giveup". The
    // space therefore has to stand inside one of the quoted pieces. Of the escapes, the one for a
    // quotation mark is undone; others, such as \n, stay as the two characters written in the
    // code.
    QString text;
    for (const QRegularExpressionMatch& part : piece.globalMatch(match.captured(1))) {
      text += part.captured(1).replace(QStringLiteral("\\\""), QStringLiteral("\""));
    }
    // Two places in the code that use one id fill a single entry, with the later text kept. The
    // size of the map is thus the number of different ids, which is what the caller compares with
    // kKeys.
    texts.insert(match.captured(2), text);
  }
  return texts;
}

// Messages identified by id are stored with an empty context and the id in the place of the source
// text, hence the first two arguments. A count of -1 asks for no plural form; from 0 on, the
// translator picks the form for that number but leaves the %n marker in the text. An id that the
// catalogue lacks gives a null string, which the callers see as empty.
QString lookUp(const QTranslator& translator, const QString& key, int count = -1) {
  return translator.translate("", key.toUtf8().constData(), nullptr, count);
}

// The order in which a QSet is walked is not fixed, so the keys are sorted to make a failure
// message read the same from run to run.
QString describe(const QSet<QString>& keys) {
  QStringList sorted = keys.values();
  sorted.sort();
  return sorted.join(QStringLiteral(", "));
}

}  // namespace

// Qt Test runs the private slots in the order of their declaration and, for a slot with a _data
// twin, once per row. The tests keep no members; what passes from one to the next is the chosen
// language, so a new test that switches it may rely on init() to restore it, except in a _data
// function, which runs before init().
class StringsTest : public QObject {
  Q_OBJECT
 private slots:
  // Runs before each test function and again before each data row, but after the _data function of
  // that test. A test that needs Russian must therefore switch in its own body; a switch made
  // while the rows are built is undone here before the first row runs.
  void init() { S::setLocale(QStringLiteral("en")); }

  // The .ts files are the catalogue's sources: a key missing there has no Russian text, an extra
  // one is a message no screen can show.
  void translationSourcesHoldExactlyTheKeys_data() {
    // One row per language, so that a fault in the English file does not keep the Russian one from
    // being checked.
    QTest::addColumn<QString>("file");
    QTest::newRow("English") << QStringLiteral("ledrin_en.ts");
    QTest::newRow("Russian") << QStringLiteral("ledrin_ru.ts");
  }
  void translationSourcesHoldExactlyTheKeys() {
    QFETCH(QString, file);
    // LEDRIN_I18N_DIR is a string literal supplied by the build and joined to the slash at compile
    // time. The .ts files are read from that directory while the test runs, so it must still exist
    // then.
    const QSet<QString> ids = idsIn(QStringLiteral(LEDRIN_I18N_DIR "/") + file);
    // Comes first because an unreadable file gives an empty set. Without this check, the next one
    // would list the whole catalogue as missing instead of naming the file.
    QVERIFY2(!ids.isEmpty(), qPrintable(file));
    // The difference is taken in both directions, as either one alone would let half the mistakes
    // through: with keys {a, b} and ids {b, c}, this line reports "a" and the next one reports
    // "c".
    QVERIFY2((expectedKeys() - ids).isEmpty(),
             qPrintable(QStringLiteral("missing: ") + describe(expectedKeys() - ids)));
    QVERIFY2((ids - expectedKeys()).isEmpty(),
             qPrintable(QStringLiteral("extra: ") + describe(ids - expectedKeys())));
  }

  // The build compiles the .ts files, not the code: English changed in the code but not carried
  // over by lupdate would never reach the screen.
  void translationSourcesMatchTheEnglishInTheCode() {
    const QMap<QString, QString> code =
        englishInCode(QStringLiteral(LEDRIN_I18N_DIR "/app_strings.cpp"));
    // Guards the loop below, which walks over what was found in the code: had the pattern matched
    // nothing, the loop would have nothing to compare and would pass. The count also falls short
    // when the //% lines of a message are not directly followed by its id.
    QCOMPARE(code.size(), int(std::size(kKeys)));
    // The Russian file is checked for its English too. Each .ts file keeps its own copy of the
    // source text beside the translation, and either copy can fall behind the code on its own.
    for (const char* file : {"/ledrin_en.ts", "/ledrin_ru.ts"}) {
      const QMap<QString, QString> sources =
          sourcesIn(QStringLiteral(LEDRIN_I18N_DIR) + QLatin1String(file));
      for (auto it = code.begin(); it != code.end(); ++it) {
        // value() gives a null string for an id that the file lacks, so a missing message fails
        // here like a changed one, with the file and the key in the report. Ids that stand in the
        // file but not in the code are outside this loop; translationSourcesHoldExactlyTheKeys
        // finds them.
        QVERIFY2(sources.value(it.key()) == it.value(),
                 qPrintable(QLatin1String(file) + QLatin1Char(' ') + it.key()));
      }
    }
  }

  // Reads each compiled catalogue on its own, so a Russian gap is not hidden by the English
  // catalogue underneath it.
  void everyKeyHasATextInEachLanguage() {
    // These translators are loaded but not installed in the application, so a lookup in one cannot
    // fall through to the other, and the language chosen in init() plays no part.
    QTranslator english;
    QTranslator russian;
    QVERIFY(english.load(QStringLiteral(":/i18n/ledrin_en.qm")));
    QVERIFY(russian.load(QStringLiteral(":/i18n/ledrin_ru.qm")));
    for (const QString& key : expectedKeys()) {
      // A counted message is asked for with the number 1, which selects its singular form; the
      // others are asked for with -1, that is, without a number. A new message with a count
      // belongs in kCountedKeys as well as in kKeys.
      const int count = kCountedKeys.contains(key) ? 1 : -1;
      const QString en = lookUp(english, key, count);
      const QString ru = lookUp(russian, key, count);
      // Trimming makes a text of blanks count as empty. A key absent from the catalogue arrives
      // here as a null string and fails the same way.
      QVERIFY2(!en.trimmed().isEmpty(), qPrintable(key));
      QVERIFY2(!ru.trimmed().isEmpty(), qPrintable(key));
      // A text equal to its own key could not be told from an unknown message, which reads as its
      // key too (see unknownKeyReadsAsItself).
      QVERIFY2(en != key, qPrintable(key));
      // Equal texts usually mean that the English was left in place of a translation. Names such
      // as "Ledrin" and formats such as "54 %" are rightly equal, so a new message of that sort
      // has to be entered in kSameInBothLanguages, or this check fails.
      if (!kSameInBothLanguages.contains(key)) {
        QVERIFY2(ru != en, qPrintable(key + QStringLiteral(" is not translated: ") + ru));
      }
    }
  }

  // Every key has its accessor, named after it, and each plain getter reads its own key.
  void accessorsCoverEveryKey() {
    const QMetaObject& meta = S::staticMetaObject;
    QSet<QString> plain;
    // Counting from propertyOffset() leaves out the properties inherited from the base class, such
    // as objectName, which would otherwise be reported as extra keys. "language" is taken out by
    // name because it holds the language code and not a message.
    for (int i = meta.propertyOffset(); i < meta.propertyCount(); ++i) {
      const QString name = QString::fromLatin1(meta.property(i).name());
      if (name != QLatin1String("language")) plain.insert(name);
    }
    QSet<QString> parametrised;
    for (int i = meta.methodOffset(); i < meta.methodCount(); ++i) {
      // The method type Method stands for functions marked Q_INVOKABLE; signals such as
      // languageChanged and slots have types of their own and are passed over. As a result, an
      // invokable function added for another purpose would be reported as an extra key. Overloads
      // share a name and so fill one entry in the set.
      if (meta.method(i).methodType() == QMetaMethod::Method) {
        parametrised.insert(QString::fromLatin1(meta.method(i).name()));
      }
    }
    // A key offered both as a property and as a function would vanish in the union below, so the
    // overlap is checked before the two sets are merged.
    QVERIFY2((plain & parametrised).isEmpty(), qPrintable(describe(plain & parametrised)));
    const QSet<QString> all = plain | parametrised;
    QVERIFY2(all == expectedKeys(),
             qPrintable(QStringLiteral("missing: ") + describe(expectedKeys() - all) +
                        QStringLiteral("; extra: ") + describe(all - expectedKeys())));

    // Both languages are tried because two keys can read alike in one of them: bidPass and
    // bidPassed are both "Pass" in English, so a getter that reads the other's key would go
    // unnoticed there. Functions with parameters are left out, as they need arguments;
    // parametrisedEnglishTexts covers their wording.
    for (const char* locale : {"en", "ru"}) {
      S::setLocale(QString::fromLatin1(locale));
      for (const QString& key : plain) {
        QCOMPARE(S::instance()->property(key.toLatin1().constData()).toString(), S::text(key));
      }
    }
  }

  void quotedEnglishTexts() {
    // Relies on the English set by init(). QCOMPARE leaves the function at the first difference,
    // so one run shows one wrong text, and the report holds the two texts but not the key. A key
    // that is not in the catalogue appears there as the key itself.
    for (const QuotedText& quoted : kQuotedEnglish) {
      QCOMPARE(S::text(QString::fromLatin1(quoted.key)), QString::fromUtf8(quoted.english));
    }
  }

  void parametrisedEnglishTexts_data() {
    // The accessors are called here, while the rows are built, and not in the test body. Qt Test
    // does this before init() runs for the first row, so the language is the one left by the test
    // before: quotedEnglishTexts, which stays in English. A test placed between the two must leave
    // English behind as well.
    QTest::addColumn<QString>("actual");
    QTest::addColumn<QString>("expected");
    const QString anna = QStringLiteral("Anna");
    // Takes the expected text as UTF-8, since several rows contain dashes, dots or other
    // characters beyond ASCII. The name of the row is the key, so a failure names the message
    // concerned.
    auto row = [](const char* name, const QString& actual, const char* expected) {
      QTest::newRow(name) << actual << QString::fromUtf8(expected);
    };
    row("aboutVersion", S::aboutVersion(QStringLiteral("1.2.0 (57)")), "Version 1.2.0 (57)");
    row("statsPercent", S::statsPercent(54), "54 %");
    // The arguments are the rate, the lower end and the upper end, in that order. The percent sign
    // follows the rate and the upper end, but not the lower one.
    row("statsPercentWithRange", S::statsPercentWithRange(54, 41, 66), "54 % (41–66 %)");
    row("statsWonOf", S::statsWonOf(3, 5), "3 of 5 won");
    row("statsMatchMark", S::statsMatchMark(860, QStringLiteral("18 Dec 2026")), "860 on 18 Dec 2026");
    // The date comes in as finished text, and the result is itself a message of the catalogue, so
    // the row shows that one translated text can be put into another.
    row("matchRowTitle", S::matchRowTitle(QStringLiteral("18 Dec 2026, 14:05"), S::matchResultWon()), "18 Dec 2026, 14:05 — Won");
    row("matchRowDetail", S::matchRowDetail(S::settingsDifficultyHard(), 14, 1020), "Hard · hands: 14 · your score 1020");
    row("replayExported", S::replayExported(QStringLiteral("/home/anna/match.json")), "Saved to /home/anna/match.json");
    row("replayExportFailed", S::replayExportFailed(QStringLiteral("Permission denied")), "The file could not be written: Permission denied");
    // The four numbers differ from each other, so a swap of two placeholders would change the text
    // and fail the row.
    row("replayPosition", S::replayPosition(3, 14, 12, 41), "Hand 3 of 14 · move 12 of 41");
    row("replayDiverges", S::replayDiverges(3),
        "The replay parts from the record in hand 3 and stops here rather than show something "
        "else.");
    row("bannerMarriage", S::bannerMarriage(anna, S::suitHearts(), 100),
        "Anna: Hearts marriage, +100");
    row("bannerYouMarriage", S::bannerYouMarriage(S::suitSpades(), 40), "Marriage: Spades (+40)");
    row("bannerPlaying", S::bannerPlaying(anna, 120), "Anna plays 120");
    row("bannerYouPlaying", S::bannerYouPlaying(105), "You play 105");
    row("bannerGiftTo", S::bannerGiftTo(anna), "Anna receives a card");
    row("lastTrickTakenBy", S::lastTrickTakenBy(anna), "Taken by Anna");
    row("turnGiveCardTo", S::turnGiveCardTo(anna), "Give a card to Anna");
    // The suit is inserted as given: the caller passes the lower-case word here, while
    // suitHearts() gives "Hearts", which the row for bannerMarriage shows unchanged.
    row("refusedFollowSuit", S::refusedFollowSuit(QStringLiteral("hearts")),
        "You must follow suit: hearts");
    row("plateMatchScore", S::plateMatchScore(215), "Match score: 215");
    row("bannerGaveUp", S::bannerGaveUp(anna), "Anna gave up the hand");
    row("bannerUnhide", S::bannerUnhide(anna), "Anna backed out of the dark game");
    row("bannerPlaysDark", S::bannerPlaysDark(anna), "Anna is playing dark");
    row("bubbleContract", S::bubbleContract(115), "115");
    row("bubbleContractDark", S::bubbleContractDark(120), "120 dark");
    row("gameOverYouLose", S::gameOverYouLose(anna), "Anna takes it");
    // This label and the next carry a number from the rules instead of a fixed one, which is why
    // they are functions and stand here and not in kQuotedEnglish.
    row("agrOneAttemptOnBarrel", S::agrOneAttemptOnBarrel(120),
        "A contract above 120 on the barrel is a single try");
    row("agrMustExceedWinningScore", S::agrMustExceedWinningScore(500),
        "A player must take more than 500 to win");
    row("gameOverNoWinner", S::gameOverNoWinner(1000), "Nobody reached 1000");
    row("mpComputerName", S::mpComputerName(2), "Computer 2");
    row("mpDealsHandMismatch", S::mpDealsHandMismatch(4),
        "Warning: hand 4 does not match the seed the server sealed before the match.");
    row("scoreLogFailed", S::scoreLogFailed(anna, 140), "Anna failed 140");
    row("scoreLogYouFailed", S::scoreLogYouFailed(140), "You failed 140");
    row("scoreLogMade", S::scoreLogMade(anna, 100), "Anna made 100");
    row("scoreLogYouMade", S::scoreLogYouMade(100), "You made 100");
    row("scoreLogGaveUp", S::scoreLogGaveUp(anna, 130), "Anna gave up on 130");
    row("scoreLogYouGaveUp", S::scoreLogYouGaveUp(130), "You gave up on 130");
    row("bidCurrentHigh", S::bidCurrentHigh(125), "Highest contract: 125");
    row("bidCannotReach", S::bidCannotReach(105), "Your hand cannot back 105.");
    row("hiddenExplain", S::hiddenExplain(120),
        "The contract becomes 120 and the score is doubled — made or not. You will not see the "
        "widow first.");
    row("unhideStayDark", S::unhideStayDark(120), "Stay dark (120)");
    row("unhideWarns", S::unhideWarns(110), "Back out and play 110 as an ordinary hand?");
    row("unhideWarnsReopen", S::unhideWarnsReopen(110),
        "Back out and play 110? The widow goes back into play — you could lose the hand.");
    row("auctionContract", S::auctionContract(135), "Contract: 135");
    row("auctionWonBy", S::auctionWonBy(anna), "Anna takes the contract");
    row("playOnCost", S::playOnCost(120), "Make 120 and you gain it. Fall short and you lose it.");
    // Both amounts come from the caller, first the declarer's loss and then what each opponent
    // receives. The message does not work out the 60 from the 120.
    row("giveUpCost", S::giveUpCost(120, 60), "You lose 120. Each opponent gets 60.");
    row("giveUpCostsNothing", S::giveUpCostsNothing(60),
        "Costs you nothing. Each opponent gets 60.");
    row("roundContract", S::roundContract(100), "Contract: 100");
    row("roundContractDoubled", S::roundContractDoubled(100), "Contract: 100, doubled");
    row("roundFailed", S::roundFailed(anna), "Anna fell short");
    row("roundMade", S::roundMade(anna), "Anna made the contract");
    row("roundDistributed", S::roundDistributed(anna), "Anna gave up the hand");
    row("mpServerInSettings", S::mpServerInSettings(S::mpServerParis()),
        "Server: Paris. You can change it in Settings.");
    // Two numbers go in and three come out: the sum is worked out behind the accessor, 85 + 40 =
    // 125, so the caller does not pass a total.
    row("roundBreakdown", S::roundBreakdown(85, 40), "85 + 40 = 125");
  }
  void parametrisedEnglishTexts() {
    QFETCH(QString, actual);
    QFETCH(QString, expected);
    QCOMPARE(actual, expected);
  }

  // Player names come from people: a "%2" in a name must reach the screen as typed.
  void namesAreInsertedVerbatim() {
    // Filling the placeholders one after another would break this. Take "%1 plays %2": with the
    // name put in first it becomes "%2%1 plays %2", and a second arg(120) then replaces the lowest
    // marker left, the "%1" out of the name, which gives "%2120 plays %2". The values have to be
    // inserted in a single pass to yield "%2%1 plays 120".
    QCOMPARE(S::bannerPlaying(QStringLiteral("%2%1"), 120), QStringLiteral("%2%1 plays 120"));
    // The same with three values. The name carries the marker of the number and the suit carries
    // that of the name, so a later step that searched the filled text again would change one of
    // them.
    QCOMPARE(S::bannerMarriage(QStringLiteral("50%3"), QStringLiteral("%1"), 40),
             QStringLiteral("50%3: %1 marriage, +40"));
    // The Russian text is a template of its own, with its own placeholders, so it is tried
    // separately.
    S::setLocale(QStringLiteral("ru"));
    QCOMPARE(S::scoreLogMade(QStringLiteral("%1%2"), 100), QStringLiteral("%1%2: сыграно 100"));
  }

  void pluralForms_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("giveAway");
    QTest::addColumn<QString>("handPoints");
    auto row = [](const char* locale, int count, const char* giveAway, const char* handPoints) {
      // Names the row after its locale and count, such as "ru_RU 21", so the failing case can be
      // read from the report.
      QTest::addRow("%s %d", locale, count)
          << QString::fromLatin1(locale) << count << QString::fromUtf8(giveAway)
          << QString::fromUtf8(handPoints);
    };
    // English has two forms: the singular for 1 and the plural for the rest. 0 and 21 are there
    // because both take the plural, although 21 ends in 1.
    row("en", 0, "Give away 0 more cards", "0 points this hand");
    row("en", 1, "Give away 1 more card", "1 point this hand");
    row("en", 2, "Give away 2 more cards", "2 points this hand");
    row("en", 21, "Give away 21 more cards", "21 points this hand");
    // Russian has three forms, chosen by the last digits. Numbers ending in 1 but not in 11 take
    // the first (1 and 21: "карту"), those ending in 2 to 4 but not in 12 to 14 the second (2 and
    // 22: "карты"), and the others the third (0, 5 and 11: "карт"). The row for 11 guards the
    // exception and the row for 21 the return to the first form.
    row("ru_RU", 0, "Отдайте ещё 0 карт", "0 очков в этой раздаче");
    row("ru_RU", 1, "Отдайте ещё 1 карту", "1 очко в этой раздаче");
    row("ru_RU", 2, "Отдайте ещё 2 карты", "2 очка в этой раздаче");
    row("ru_RU", 5, "Отдайте ещё 5 карт", "5 очков в этой раздаче");
    row("ru_RU", 11, "Отдайте ещё 11 карт", "11 очков в этой раздаче");
    row("ru_RU", 21, "Отдайте ещё 21 карту", "21 очко в этой раздаче");
    row("ru_RU", 22, "Отдайте ещё 22 карты", "22 очка в этой раздаче");
  }
  void pluralForms() {
    QFETCH(QString, locale);
    QFETCH(int, count);
    QFETCH(QString, giveAway);
    QFETCH(QString, handPoints);
    // The language is set in the body because init() has just put English back for this row. The
    // two messages need different nouns in the same form, so together they show that the form
    // follows the number in either text.
    S::setLocale(locale);
    QCOMPARE(S::bannerGiveAway(count), giveAway);
    QCOMPARE(S::plateHandPoints(count), handPoints);
  }

  void localeChoice_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("menuTitle");
    // The columns are the locale asked for, the language expected in return and a text that proves
    // the catalogue in use. The plain literals fit the QString columns because Qt Test stores them
    // as QString.
    QTest::newRow("English") << "en"
                             << "en"
                             << "Menu";
    QTest::newRow("Russian") << "ru"
                             << "ru"
                             << "Меню";
    // The territory has no influence: Russian is chosen by the language part alone, here with an
    // underscore and in the next row with a hyphen and another country.
    QTest::newRow("Russian in Russia") << "ru_RU"
                                       << "ru"
                                       << "Меню";
    QTest::newRow("Russian in Ukraine, BCP 47") << "ru-UA"
                                                << "ru"
                                                << "Меню";
    // A language without a catalogue ends in English, and the result must say "en", the language
    // really shown, not the "de" that was asked for.
    QTest::newRow("German falls back to English") << "de_DE"
                                                  << "en"
                                                  << "Menu";
    // An old code that stands for a language without a catalogue must lead to the same fallback
    // and not to an empty or failed choice.
    QTest::newRow("deprecated Hebrew code") << "iw"
                                            << "en"
                                            << "Menu";
    QTest::newRow("C locale") << "C"
                              << "en"
                              << "Menu";
  }
  void localeChoice() {
    QFETCH(QString, locale);
    QFETCH(QString, language);
    QFETCH(QString, menuTitle);
    // The returned language, the stored language and a text are checked together, since a choice
    // could be reported correctly while the texts still came from the former catalogue.
    QCOMPARE(S::setLocale(locale), language);
    QCOMPARE(S::language(), language);
    QCOMPARE(S::menuTitle(), menuTitle);
  }

  void switchingLanguageAtRuntime() {
    // init() has already set English before the spy exists, so the count starts at 0 and the
    // signals counted below come from the switches in this test.
    QSignalSpy changed(S::instance(), &S::languageChanged);
    QCOMPARE(S::player1(), QStringLiteral("You"));

    S::setLocale(QStringLiteral("ru_RU"));
    QCOMPARE(changed.count(), 1);
    QCOMPARE(S::player1(), QStringLiteral("Вы"));
    QCOMPARE(S::bannerPlaying(QStringLiteral("Анна"), 120), QStringLiteral("Анна играет 120"));
    // The texts of the kit are held apart from the catalogue, so they are checked on their own:
    // they must have followed the switch by the time setLocale returns. The expected "ОК" is
    // written in Cyrillic letters, unlike the Latin "OK" at the end of the test.
    QCOMPARE(ledrin::kit::KitStrings::instance()->current().ok, QStringLiteral("ОК"));

    // "ru_RU" and "ru" lead to the same language, so the signal must stay silent even though the
    // locale name differs.
    S::setLocale(QStringLiteral("ru"));
    QCOMPARE(changed.count(), 1);  // same language: nothing to redraw

    // German falls back to English, and coming from Russian that is a real change: the count goes
    // from 1 to 2. Had English been active, the same call would have had to leave the count alone,
    // as in the step above.
    S::setLocale(QStringLiteral("de"));
    QCOMPARE(changed.count(), 2);
    QCOMPARE(S::player1(), QStringLiteral("You"));
    QCOMPARE(ledrin::kit::KitStrings::instance()->current().ok, QStringLiteral("OK"));
  }

  void unknownKeyReadsAsItself() {
    // An unknown key must give neither an empty text nor a failure. A mistyped key is thus visible
    // on the screen by its name, and a test that merely looks for a text that is not empty would
    // not notice it.
    QCOMPARE(S::text(QStringLiteral("noSuchMessage")), QStringLiteral("noSuchMessage"));
  }

  // QML bindings to the singleton re-evaluate on a switch, both the properties and, through
  // `S.language`, the calls of messages with parameters.
  void qmlBindingsFollowTheLanguage() {
    QQmlEngine engine;
    // The module's files lie in the resources under this path, so the engine has to be told to
    // look there before the component is compiled.
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    QQmlComponent component(&engine);
    // The comma in the second binding evaluates S.language first and then gives the value of the
    // call. Reading the property is what ties the binding to the change signal; a function call
    // alone is not tracked, so without it the banner would stay in English after the switch.
    component.setData(R"(
        import QtQuick
        import Ledrin.I18n
        QtObject {
          property string title: S.menuTitle
          property string banner: S.language, S.bannerGiveAway(5)
        })",
                      QUrl());
    // create() returns null when the text does not compile or an import fails, and the next line
    // then shows the reason from errorString(). The object is declared after the engine and the
    // component, so it is destroyed before them.
    std::unique_ptr<QObject> object(component.create());
    QVERIFY2(object, qPrintable(component.errorString()));
    QCOMPARE(object->property("title").toString(), QStringLiteral("Menu"));
    QCOMPARE(object->property("banner").toString(), QStringLiteral("Give away 5 more cards"));

    // No event loop runs between the switch and the checks, so the bindings must have been
    // evaluated anew by the time setLocale returns.
    S::setLocale(QStringLiteral("ru_RU"));
    QCOMPARE(object->property("title").toString(), QStringLiteral("Меню"));
    QCOMPARE(object->property("banner").toString(), QStringLiteral("Отдайте ещё 5 карт"));
  }
};

// Creates a QCoreApplication, so the tests run without a display; the QML under test is a plain
// QtObject and needs no window. The .moc file has to be included below because the class with
// Q_OBJECT is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(StringsTest)
#include "strings_test.moc"
