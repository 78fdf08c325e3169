<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="en">
<context>
    <name></name>
    <message id="aboutAppName">
        <source>Ledrin</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="actionUndo">
        <source>Undo</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="agrAllowBiddingWithoutMarriage">
        <source>Declare above 120 without a marriage</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="agrAllowDistributeInGolden">
        <source>Giving up allowed in a golden deal</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="agrAllowDistributeInHiddenGame">
        <source>Giving up allowed in a dark game</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="agrAllowDistributeOnBarrel">
        <source>Giving up allowed on the barrel</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="agrAllowHiddenGame">
        <source>Allow the dark game</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="agrAllowRaiseInGolden">
        <source>The contract may be increased in a golden deal</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="agrAllowUnhide">
        <source>The declarer may back out of a dark game</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="agrBarrelAttempts">
        <source>Attempts on the barrel</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="agrBarrelPenalty">
        <source>Penalty for failing on the barrel</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="agrBarrelThreshold">
        <source>Barrel at</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="agrBoltsInARowPenalty">
        <source>Count bolts in a row</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="agrBoltsTotalPenalty">
        <source>Count bolts across the game</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="agrCapHiddenGameAt240">
        <source>A dark game may not exceed 240</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="agrDeclarerAvoidsBolt">
        <source>The declarer never takes their own bolt</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="agrDistributionCostsNothing">
        <source>Giving up costs the declarer nothing</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="agrDoubleBoltsInGolden">
        <source>Bolts count double in a golden deal</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="agrDoubleBoltsInHiddenGame">
        <source>Bolts count double in a dark game</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="agrDoubleMarriageInGolden">
        <source>Marriages are worth double in a golden deal</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="agrFlatDistribution60">
        <source>Giving up pays each opponent 60</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="agrForbidHiddenGameOnBarrel">
        <source>No dark game on the barrel</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="agrForbidJumpBids">
        <source>No jumping — go up one step at a time</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="agrForbidLeadingBorrowedTrump">
        <source>You cannot lead somebody else&apos;s trump</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="agrFourAcesLeadBonus">
        <source>Four aces in hand are worth 200</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="agrFourNinesBonus">
        <source>Four nines in hand are worth 120</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="agrGoldenRingEnabled">
        <source>Golden ring</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="agrGoldenRingPeriod">
        <source>Hands between golden deals</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="agrGoldenRingResetScores">
        <source>Reset to zero when nobody wins the golden deal</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="agrGroupBarrel">
        <source>The barrel</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="agrGroupBidding">
        <source>Contracts</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="agrGroupDistribution">
        <source>Giving up the hand</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="agrGroupGoldenRing">
        <source>Golden ring</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="agrGroupHiddenGame">
        <source>Dark game</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="agrGroupMisc">
        <source>Miscellaneous</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="agrGroupPenalties">
        <source>Penalties</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="agrGroupReshuffle">
        <source>Reshuffle</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="agrGroupScoring">
        <source>Scoring</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="agrGroupTrumps">
        <source>Trumps</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="agrGroupVisibility">
        <source>Open cards</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="agrHelpWinningScore">
        <source>The goal of the match. Only a player on the barrel can reach it, by making a contract there.</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="agrHelpMustExceedWinningScore">
        <source>Reaching the goal exactly is not enough: the winning contract on the barrel takes the score one point past it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="agrHelpRoundDeclarerOwnGame">
        <source>The declarer&apos;s points are rounded to a multiple of 5 before they meet the contract, so 118 points make 120.</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="agrHelpBarrelThreshold">
        <source>The score where ordinary points stop: a player who reaches it sits on the barrel, and only a contract made there leads to the goal.</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="agrHelpBarrelAttempts">
        <source>How many hands a player may spend on the barrel without winning before falling off it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="agrHelpBarrelPenalty">
        <source>The points a player loses on falling off the barrel.</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="agrHelpMinOrderOnBarrel">
        <source>The lowest contract a player on the barrel may bid, and the bid such a player opens with.</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="agrHelpResetToZeroAfterThreeCasks">
        <source>The third time a player falls off the barrel in a match, the score drops to 0 instead.</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="agrHelpKnockOthersOffBarrelOnMount">
        <source>A player who climbs onto the barrel pushes everyone already sitting there off it, with the barrel penalty.</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="agrHelpSingleSeatOnBarrel">
        <source>When two or more players end a hand on the barrel, all of them fall off it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="agrHelpOneAttemptOnBarrel">
        <source>Failing such a contract on the barrel throws the player off at once, instead of costing just one attempt.</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="agrHelpOpenAtMinimumBid">
        <source>The first bidder must open at the lowest contract, or at the barrel minimum from the barrel; when off, the opening bid may be higher.</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="agrHelpForbidJumpBids">
        <source>Every bid is exactly one step, 5 points, above the one before; nobody may jump ahead.</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="agrHelpAllowBiddingWithoutMarriage">
        <source>Any hand may bid up to 400; otherwise a hand without a marriage stops at 120.</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="agrHelpTrapHigh">
        <source>With the upper trap on, a score that ends a hand exactly on this number drops to 0.</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="agrHelpTrapLow">
        <source>With the lower trap on, a score that ends a hand exactly on this number drops to 0.</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="agrHelpZeroWinsPenalty">
        <source>The points a player loses when their bolts reach the limit.</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="agrHelpZeroWinsInARowLimit">
        <source>How many bolts bring the penalty; the count then starts again from zero.</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="agrHelpTrapsEnabled">
        <source>A score that ends a hand exactly on the upper trap drops to 0.</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="agrHelpTrapLowEnabled">
        <source>A score that ends a hand exactly on the lower trap drops to 0.</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="agrHelpBoltsTotalPenalty">
        <source>Bolts add up over the whole match, in a row or not, and the penalty comes when they reach the limit.</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="agrHelpBoltsInARowPenalty">
        <source>The penalty comes for bolts in consecutive hands; a hand with points breaks the row.</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="agrHelpDeclarerAvoidsBolt">
        <source>A declarer who takes no points gets no bolt; only the opponents collect them.</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="agrHelpFlatDistribution60">
        <source>When the declarer gives up, each opponent gets 60; when off, half the contract rounded up to ten.</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="agrHelpDistributionCostsNothing">
        <source>A declarer who gives up the hand loses no points; the opponents are still paid.</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="agrHelpAllowDistributeOnBarrel">
        <source>A declarer on the barrel may give up the hand; it counts as failing the contract there.</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="agrHelpAllowDistributeInGolden">
        <source>The declarer may give up a golden deal; the cost and the opponents&apos; points count double.</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="agrHelpSubtract120OnThirdDistribution">
        <source>Every third hand a player gives up costs the barrel penalty instead of the contract.</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="agrHelpOnlyThreeDistributionsPerGame">
        <source>The computer opponents give up no more than three times a match; the game sets no such limit for anybody else.</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="agrHelpTrumpsFromFirstMoveEnabled">
        <source>A marriage may be declared on the very first lead of a hand, setting trumps at once.</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="agrHelpForbidLeadingBorrowedTrump">
        <source>Only the player who declared the trumps may lead one; the others may lead a trump only when they hold nothing else.</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="agrHelpFourAcesLeadBonus">
        <source>A player who holds all four aces and leads one of them scores 200, counted like a marriage.</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="agrHelpMustTrumpWhenVoid">
        <source>A player who cannot follow suit must play a trump if they have one; when off, any card will do.</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="agrHelpRevealWidowToTable">
        <source>The widow is turned face up for all players; when off, only the declarer sees it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="agrHelpHideWidowOnMinimumBid">
        <source>At a contract of 100 the widow stays hidden: only the declarer sees it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="agrHelpRevealDiscardToTable">
        <source>Everybody sees the two cards the declarer gives away.</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="agrHelpGoldenRingPeriod">
        <source>How many scored hands make up each group that the golden ring looks back on.</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="agrHelpGoldenRingEnabled">
        <source>After a group of hands in which nobody made a contract, the next hands are golden deals and count double.</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="agrHelpGoldenRingResetScoresOnArm">
        <source>Each time a group ends with no contract made and golden deals begin or go on, every score is set to 0.</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="agrHelpAllowRaiseInGolden">
        <source>The declarer may raise the contract in a golden deal too.</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="agrHelpDoubleMarriageInGolden">
        <source>A marriage declared in a golden deal counts twice its value.</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="agrHelpDoubleBoltsInGolden">
        <source>A bolt taken in a golden deal counts as two bolts.</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="agrHelpAllowHiddenGame">
        <source>Before the widow is shown, the winner of the auction may play dark: a contract of 120 that counts double.</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="agrHelpHideWidowInHiddenGame">
        <source>In a dark game only the declarer sees the widow.</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="agrHelpForbidHiddenGameOnBarrel">
        <source>A player on the barrel is not offered the dark game.</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="agrHelpAllowDistributeInHiddenGame">
        <source>A dark declarer may still give up the hand, at double the cost.</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="agrHelpAllowUnhide">
        <source>Before taking the widow, a dark declarer may back out and play the contract of the auction instead.</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="agrHelpUnhiderTakesWidowUncontested">
        <source>A declarer who backs out of the dark game keeps the hand; when off, the auction opens again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="agrHelpCapHiddenGameAt240">
        <source>A dark game is always played for 120, counted double, so this changes nothing at the table; only the computer opponents take note of it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="agrHelpDoubleBoltsInHiddenGame">
        <source>A bolt taken in a dark game counts as two bolts.</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="agrHelpMinHandPointsBeforeReshuffle">
        <source>The cards are dealt again when any hand is worth fewer points than this; at 0 they never are.</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="agrHelpReshuffleOnFourNines">
        <source>A deal in which one player holds all four nines is dealt again before the auction.</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="agrHelpReshuffleOnTwoNinesInWidow">
        <source>A deal with two or more nines in the widow is dealt again before the auction.</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="agrHelpReshuffleOnFourNinesAfterWidow">
        <source>A declarer who holds all four nines after taking the widow throws the hand in; nothing is scored and the cards are dealt again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="agrHelpReshuffleOnlyAtMinimumBid">
        <source>The throw-in with four nines after the widow applies only to a contract of 100.</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="agrHelpFourNinesBonus">
        <source>A player dealt all four nines keeps the cards and scores 120 at the end of the hand, instead of a new deal.</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="agrHideWidowInHiddenGame">
        <source>Never show the widow in a dark game</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="agrHideWidowOnMinimumBid">
        <source>Do not expose the widow on 100</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="agrKnockOthersOffBarrelOnMount">
        <source>Mounting the barrel throws others off it</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="agrMinHandPoints">
        <source>Reshuffle below hand points</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="agrMinOrderOnBarrel">
        <source>Minimum contract on the barrel</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="agrMustExceedWinningScore">
        <source>A player must take more than %1 to win</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="agrMustTrumpWhenVoid">
        <source>You must trump when you cannot follow suit</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="agrOnlyThreeDistributionsPerGame">
        <source>Give up at most three times per game</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="agrOpenAtMinimumBid">
        <source>The first contract is always 100</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="agrResetToZeroAfterThreeCasks">
        <source>Reset to zero after three failed barrels</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="agrReshuffleOnFourNines">
        <source>Reshuffle on four nines in a hand</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="agrReshuffleOnFourNinesAfterWidow">
        <source>Throw in four nines held after the widow</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="agrReshuffleOnTwoNinesInWidow">
        <source>Reshuffle on two nines in the widow</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="agrReshuffleOnlyAtMinimumBid">
        <source>Reshuffle only on a contract of 100</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="agrRevealDiscardToTable">
        <source>Show the discarded cards</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="agrRevealWidowToTable">
        <source>Show the widow to everyone</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="agrRoundDeclarerOwnGame">
        <source>Round the declarer&apos;s own points</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="agrSingleSeatOnBarrel">
        <source>Only one player may sit on the barrel</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="agrSubtract120OnThirdDistribution">
        <source>Subtract 120 for every third hand given up</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="agrTrapHigh">
        <source>Upper trap</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="agrTrapLow">
        <source>Lower trap</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="agrTrapLowEnabled">
        <source>Reset to zero on reaching -555</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="agrTrapsEnabled">
        <source>Reset to zero on reaching +555</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="agrTrumpsFromFirstMove">
        <source>Trumps may be set from the first move</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="agrUnhiderTakesWidowUncontested">
        <source>No new auction after backing out of a dark game</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="agrUnlimited">
        <source>Unlimited</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="agrWinningScore">
        <source>Play to</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="agrZeroWinsInARowLimit">
        <source>Bolts before the penalty</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="agrZeroWinsPenalty">
        <source>Bolt penalty</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="agreementsExplain">
        <source>What it changes</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="agreementsReadMore">
        <source>Read more in the rules</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="agreementsLockedNote">
        <source>The rules cannot be changed during a network game.</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="agreementsPreset">
        <source>Rule set</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="agreementsPresetClassic">
        <source>Classic</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="agreementsPresetClassicBody">
        <source>The way the game is most often played, and the rules the computer opponents were tuned against.</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="agreementsPresetCustom">
        <source>Custom</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="agreementsPresetCustomBody">
        <source>Your own combination, not one of the sets above.</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="agreementsPresetEverything">
        <source>Everything on</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="agreementsPresetEverythingBody">
        <source>Every optional mode at once: the golden ring, the dark game, and both bonuses.</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="agreementsPresetGentle">
        <source>Gentle table</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="agreementsPresetGentleBody">
        <source>Forgiving: no 555 resets, your own game rounded your way, and giving up costs nothing.</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="agreementsPresetStrict">
        <source>Strict table</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="agreementsPresetStrictBody">
        <source>Contracts go up one step at a time, the barrel sits at 900, and reaching exactly 1000 is not enough to win.</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="auctionPlay">
        <source>Play</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="auctionPlayOrGiveUp">
        <source>Play or give up?</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="auctionYouWon">
        <source>The contract is yours</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="bannerGiftToYou">
        <source>You receive a card</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="bannerGoldenDeal">
        <source>Golden deal — everything counts double</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="bannerRedeal">
        <source>Four nines — the hand is dealt again</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="bannerYouGaveUp">
        <source>You gave up the hand</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="bannerYouPlayDark">
        <source>You are playing dark</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="bannerYouUnhide">
        <source>You backed out of the dark game</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="bidBid">
        <source>Declare</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="bidDistribute">
        <source>Give up</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="bidFinal">
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="bidPass">
        <source>Pass</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="bidPassed">
        <source>Pass</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="bidTitle">
        <source>Declare your contract</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="bidTitleFinal">
        <source>Final contract</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="commonOk">
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="commonUndo">
        <source>Undo</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="gameOverMenu">
        <source>Main Menu</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="gameOverNoWinner">
        <source>Nobody reached %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="gameOverRematch">
        <source>Play Again</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="gameOverStandings">
        <source>Final standings</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="gameOverTitle">
        <source>Game over</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="gameOverYouWin">
        <source>You win!</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="giveUpCostTitle">
        <source>If you give up</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="hiddenNo">
        <source>Play normally</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="hiddenTitle">
        <source>Play this hand dark?</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="hiddenYes">
        <source>Play dark</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="leaveGameBody">
        <source>This hand will be lost.</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="leaveGameConfirm">
        <source>Leave</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="leaveGameTitle">
        <source>Leave the game?</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="menuHelp">
        <source>Rules</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="menuNewGame">
        <source>New Game</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="menuSwipeGotIt">
        <source>Got it</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="menuSwipeHint">
        <source>Swipe in from the left edge to open the menu.</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="menuTitle">
        <source>Menu</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="menuWebsite">
        <source>Website</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="menuImpressum">
        <source>Impressum</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="mpAiLevel">
        <source>Computer skill for empty seats</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="mpCancel">
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="mpCodeCopied">
        <source>Room code copied</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="mpConnecting">
        <source>Connecting…</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="mpDefaultName">
        <source>Player</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="mpDisplayName">
        <source>Your name</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="mpEnterCode">
        <source>Enter a room code</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="mpErrDisconnected">
        <source>Connection lost</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="mpErrGeneric">
        <source>Something went wrong</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="mpErrRejoin">
        <source>Could not rejoin the game</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="mpErrRoomFull">
        <source>That room is already full</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="mpErrRoomNotFound">
        <source>Room not found</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="mpErrUnreachable">
        <source>Could not reach the server</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="mpErrUnverified">
        <source>This copy of the game could not be verified</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="mpGameEnded">
        <source>That game has ended — the room is no longer on the server</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="mpLeaveGameBody">
        <source>The computer will play your hand until you come back.</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="mpLeaveGameTitle">
        <source>Leave the game?</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="mpLeaveRoom">
        <source>Leave room</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="mpLobbyServer">
        <source>Game server</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="mpReconnecting">
        <source>Connection lost — reconnecting…</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="mpServer">
        <source>Server</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="mpServerHint">
        <source>Choose the server closest to you.</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="mpServerNovosibirsk">
        <source>Novosibirsk</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="mpServerParis">
        <source>Paris</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="mpShareCode">
        <source>Share this code with your opponents</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="mpStartGame">
        <source>Start Game</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="mpStartGameHint">
        <source>Empty seats will be taken by the computer</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="mpTableStuck">
        <source>The game stopped responding and was ended</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="mpWaitingHost">
        <source>Waiting for the host to start the game…</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="mpYouSuffix">
        <source> (you)</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="newGameTitle">
        <source>Start a new game?</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="playOnCostTitle">
        <source>If you play it out</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="player1">
        <source>You</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="quitConfirm">
        <source>Quit</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="quitMessage">
        <source>Leave the game and close the app?</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="quitTitle">
        <source>Quit</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="roundNoteBarrelZeroed">
        <source>Out of barrel tries — score reset to zero</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="roundNoteBoltPenalty">
        <source>Bolt penalty</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="roundNoteFellOffBarrel">
        <source>Knocked off the barrel</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="roundNoteMountedBarrel">
        <source>On the barrel — capped here</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="roundNoteTrap">
        <source>Trap — score reset to zero</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="roundOverTitle">
        <source>Round over</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="roundYouDistributed">
        <source>You gave up the hand</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="roundYouFailed">
        <source>You fell short</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="roundYouMade">
        <source>You made the contract</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="rulesChangedBody">
        <source>The current game was dealt under the old agreements and cannot adopt the new ones, so it will be restarted.</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="rulesChangedTitle">
        <source>Agreements changed</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="rulesUnavailable">
        <source>The rules could not be loaded.</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="scoreLogBoltsTotal">
        <source>Bolts this match</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="scoreLogEmpty">
        <source>No hands have been played yet.</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="scoreLogHand">
        <source>Hand</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="scoreLogTagBarrel">
        <source>barrel</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="scoreLogTagOffBarrel">
        <source>off barrel</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="scoreLogTagPenalty">
        <source>penalty</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="scoreLogTagReset">
        <source>reset</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="scoreLogTagTrap">
        <source>trap</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="scoreLogTitle">
        <source>Score log</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="settingsAgreements">
        <source>Agreements</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="settingsAgreementsSubtitle">
        <source>How your table plays: the barrel, bolts, golden deals and more</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="settingsAlternateSuits">
        <source>Alternate suit colours</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="settingsAlternateSuitsSubtitle">
        <source>Neighbouring suits differ in colour: black, red, black, red</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="settingsAnimationSpeed">
        <source>Animation speed</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="settingsConfirmSteps">
        <source>Confirm each step with OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="settingsCrashReports">
        <source>Send crash reports</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="settingsCrashReportsSubtitle">
        <source>Helps fix crashes faster. Never includes your name, your cards, or anything you type.</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="crashConsentSend">
        <source>Send reports</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="crashConsentDecline">
        <source>Don’t send</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="settingsDifficulty">
        <source>Difficulty</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="settingsDifficultyEasy">
        <source>Easy</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="settingsDifficultyHard">
        <source>Hard</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="settingsDifficultyMaster">
        <source>Master</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="settingsDifficultyNormal">
        <source>Normal</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="settingsFelt">
        <source>Table</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="settingsFeltBlue">
        <source>Blue</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="settingsFeltCharcoal">
        <source>Charcoal</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="settingsFeltCrimson">
        <source>Crimson</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="settingsFeltGreen">
        <source>Green</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="settingsGameplay">
        <source>Gameplay</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="settingsHaptics">
        <source>Vibration</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="settingsHighlight">
        <source>Highlight playable cards</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="settingsLanguage">
        <source>Language</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="settingsLanguageEnglish">
        <source>English</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="settingsLanguageRussian">
        <source>Русский</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="settingsLanguageSystem">
        <source>System</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="settingsMedia">
        <source>Media</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="settingsOnline">
        <source>Online play</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="settingsShowYouOnTable">
        <source>Show “You” at my seat on the table</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="settingsShowYouOnTableSubtitle">
        <source>The score sheet always names you; this is only the label on the felt</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="settingsSound">
        <source>Sound</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="settingsSoundNoOutput">
        <source>No sound output found</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="settingsSpeedFast">
        <source>Fast</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="settingsSpeedInstant">
        <source>Instant</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="settingsSpeedNormal">
        <source>Normal</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="settingsSpeedSlow">
        <source>Slow</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="settingsTitle">
        <source>Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="settingsUndo">
        <source>Take back your last move</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="settingsUndoSubtitle">
        <source>Against the computer only, one move at a time</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="suitClubs">
        <source>Clubs</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="suitDiamonds">
        <source>Diamonds</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="suitHearts">
        <source>Hearts</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="suitSpades">
        <source>Spades</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="unhideBackOut">
        <source>Back out</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="aboutVersion">
        <source>Version %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="agrOneAttemptOnBarrel">
        <source>A contract above %1 on the barrel is a single try</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="auctionContract">
        <source>Contract: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="auctionWonBy">
        <source>%1 takes the contract</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="bannerGaveUp">
        <source>%1 gave up the hand</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="bannerGiftTo">
        <source>%1 receives a card</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="bannerGiveAway" numerus="yes">
        <source>Give away %n more cards</source>
        <translation>
            <numerusform>Give away %n more card</numerusform>
            <numerusform>Give away %n more cards</numerusform>
        </translation>
    </message>
    <message id="turnGiveCardTo">
        <source>Give a card to %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="refusedFollowSuit">
        <source>You must follow suit: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="plateHandPoints" numerus="yes">
        <source>%n points this hand</source>
        <translation>
            <numerusform>%n point this hand</numerusform>
            <numerusform>%n points this hand</numerusform>
        </translation>
    </message>
    <message id="plateMatchScore">
        <source>Match score: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="bannerMarriage">
        <source>%1: %2 marriage, +%3</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="bannerPlaying">
        <source>%1 plays %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="bannerPlaysDark">
        <source>%1 is playing dark</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="bannerUnhide">
        <source>%1 backed out of the dark game</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="bannerYouMarriage">
        <source>Marriage: %1 (+%2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="bannerYouPlaying">
        <source>You play %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="bidCannotReach">
        <source>Your hand cannot back %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="bidCurrentHigh">
        <source>Highest contract: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="bubbleContract">
        <source>%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="bubbleContractDark">
        <source>%1 dark</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="gameOverYouLose">
        <source>%1 takes it</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="giveUpCost">
        <source>You lose %1. Each opponent gets %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="giveUpCostsNothing">
        <source>Costs you nothing. Each opponent gets %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="hiddenExplain">
        <source>The contract becomes %1 and the score is doubled — made or not. You will not see the widow first.</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="mpComputerName">
        <source>Computer %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="mpServerInSettings">
        <source>Server: %1. You can change it in Settings.</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="playOnCost">
        <source>Make %1 and you gain it. Fall short and you lose it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="roundBreakdown">
        <source>%1 + %2 = %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="roundContract">
        <source>Contract: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="roundContractDoubled">
        <source>Contract: %1, doubled</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="roundDistributed">
        <source>%1 gave up the hand</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="roundFailed">
        <source>%1 fell short</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="roundMade">
        <source>%1 made the contract</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="scoreLogFailed">
        <source>%1 failed %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="scoreLogGaveUp">
        <source>%1 gave up on %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="scoreLogMade">
        <source>%1 made %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="scoreLogYouFailed">
        <source>You failed %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="scoreLogYouGaveUp">
        <source>You gave up on %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="scoreLogYouMade">
        <source>You made %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="screenUnavailable">
        <source>This screen is not available yet.</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="unhideStayDark">
        <source>Stay dark (%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="unhideWarns">
        <source>Back out and play %1 as an ordinary hand?</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="unhideWarnsReopen">
        <source>Back out and play %1? The widow goes back into play — you could lose the hand.</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="mpDealsSealBroken">
        <source>Warning: the seed the server revealed does not match the seal it gave before the first deal.</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="mpDealsVerified">
        <source>Fair deal: every hand you were dealt matches the seed the server sealed before the match.</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="mpDealsIncomplete">
        <source>Deals not checked: part of the match never reached this device, so no hand can be vouched for.</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="mpDealsHandMismatch">
        <source>Warning: hand %1 does not match the seed the server sealed before the match.</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="matchAbortedTitle">
        <source>The match stopped</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="matchAbortedBody">
        <source>An error stopped this match, and it cannot go on. Start a new match, or go back to the menu.</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="matchAbortedNewMatch">
        <source>New match</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="matchAbortedDetail">
        <source>Details: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="setAsideTitle">
        <source>Some files could not be read</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="setAsideBody">
        <source>They were damaged or written by another version. Nothing was deleted: each is kept under a new name, and the application goes on without it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="setAsideLine">
        <source>%1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="setAsideSavedMatch">
        <source>The saved match</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="setAsideSettings">
        <source>Your agreements (the standard ones are used now)</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="setAsidePreferences">
        <source>Your settings (the standard ones are used now)</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="setAsideArchivedMatch">
        <source>An archived match</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="setAsideSummary">
        <source>The statistics of older matches</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="setAsideRunningMatch">
        <source>The record of the match being played</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="saveFailed">
        <source>Your match is not being saved: %1 It is tried again after every move.</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="saveReasonDiskFull">
        <source>the disk is full.</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="saveReasonNoAccess">
        <source>its folder may not be written to.</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="saveReasonOther">
        <source>the file could not be written (%1).</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="saveResumed">
        <source>Your match is being saved again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="settingNotStored">
        <source>This setting is used now but could not be kept for the next start: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="roundNoteBolt" numerus="yes">
        <source>Took a bolt (%n this match)</source>
        <translation>
            <numerusform>Took a bolt (%n this match)</numerusform>
            <numerusform>Took a bolt (%n this match)</numerusform>
        </translation>
    </message>
    <message id="lastTrickTitle">
        <source>Last trick</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="lastTrickYouTook">
        <source>You took it</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="lastTrickClose">
        <source>Tap anywhere to close</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="hintTip">
        <source>Hint</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="turnYourBid">
        <source>Your bid</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="turnYourLead">
        <source>Your lead</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="turnYourTurn">
        <source>Your turn</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="plateOpensScoreLog">
        <source>Tap for the score log</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="lastTrickTakenBy">
        <source>Taken by %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="statsTitle">
        <source>Statistics</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="statsEmpty">
        <source>No finished matches yet. Your figures appear here after your first match.</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="statsChart">
        <source>Your score in the last matches</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="statsMatches">
        <source>Matches</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="statsPlayed">
        <source>Played</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="statsWon">
        <source>Won</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="statsWinRate">
        <source>Win rate</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="statsRangeNote">
        <source>In brackets: where your true win rate lies, with 95 % confidence. It shows from 10 matches on.</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="statsHands">
        <source>Hands played</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="statsContracts">
        <source>Contracts</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="statsDeclared">
        <source>Hands you declared</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="statsMade">
        <source>Contracts made</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="statsGaveUp">
        <source>Given up</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="statsPointsDeclared">
        <source>Points per hand you declared</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="statsPointsDefended">
        <source>Points per hand you defended</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="statsAtTheTable">
        <source>At the table</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="statsBolts">
        <source>Bolts</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="statsBarrelMounts">
        <source>Times on the barrel</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="statsBarrelFalls">
        <source>Falls from the barrel</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="statsGoldenDeals">
        <source>Golden deals</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="statsBestAndWorst">
        <source>Best and worst</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="statsBest">
        <source>Best match</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="statsWorst">
        <source>Worst match</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="statsUnreadable" numerus="yes">
        <source>%n archived matches could not be read and are not counted.</source>
        <translation>
            <numerusform>%n archived match could not be read and is not counted.</numerusform>
            <numerusform>%n archived matches could not be read and are not counted.</numerusform>
        </translation>
    </message>
    <message id="statsPercent">
        <source>%1 %</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="statsPercentWithRange">
        <source>%1 % (%2–%3 %)</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="statsWonOf">
        <source>%1 of %2 won</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="statsMatchMark">
        <source>%1 on %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="statsYourMatches">
        <source>Matches to replay</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="statsImport">
        <source>Import a match</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="statsImportedTag">
        <source>Imported</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="statsRemoveMatch">
        <source>Remove</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="statsRemoveTitle">
        <source>Remove this match?</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="statsRemoveBody">
        <source>It leaves the list and the figures, and it cannot be replayed afterwards.</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="matchResultWon">
        <source>Won</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="matchResultLost">
        <source>Lost</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="matchResultUndecided">
        <source>No winner</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="matchResultAbandoned">
        <source>Left unfinished</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="matchRowTitle">
        <source>%1 — %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="matchRowDetail">
        <source>%1 · hands: %2 · your score %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="importFailedTitle">
        <source>The match was not imported</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="importUnreadable">
        <source>The file is not a whole match file: it may be cut short, or of another kind.</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="importOtherVersion">
        <source>The file was written by another version of the game and cannot be read here.</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="importMalformed">
        <source>The match file is damaged: some of its parts are missing or wrong.</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="importDoesNotReplay">
        <source>The moves in the file do not fit its deals, so the match cannot be shown truthfully.</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="importNotKept">
        <source>The match could not be kept on this device. Is the disk full?</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="importDone">
        <source>The match was imported. In the list, by its end: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="importAlreadyHeld">
        <source>This match was imported before. In the list, by its end: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="replayTitle">
        <source>Replay</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="replayExport">
        <source>Export to a file</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="fileSave">
        <source>Save</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="fileOpen">
        <source>Open</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="replayExported">
        <source>Saved to %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="replayExportFailed">
        <source>The file could not be written: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="replayPosition">
        <source>Hand %1 of %2 · move %3 of %4</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="replayForward">
        <source>Next move</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="replayBack">
        <source>Previous move</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="replayNextTrick">
        <source>To the end of the trick</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="replayNextHand">
        <source>Next hand</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="replayPreviousHand">
        <source>Start of the hand</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="replayDiverges">
        <source>The replay parts from the record in hand %1 and stops here rather than show something else.</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="replayRecordEnds">
        <source>The record ends here: the match was left unfinished.</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="replayMatchOver">
        <source>End of the match.</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="replayNotFound">
        <source>This match is no longer in the archive.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
