<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU" sourcelanguage="en">
<context>
    <name></name>
    <message id="aboutAppName">
        <source>Ledrin</source>
        <translation>Ledrin</translation>
    </message>
    <message id="actionUndo">
        <source>Undo</source>
        <translation>Отменить ход</translation>
    </message>
    <message id="agrAllowBiddingWithoutMarriage">
        <source>Declare above 120 without a marriage</source>
        <translation>Заказ выше 120 без марьяжа</translation>
    </message>
    <message id="agrAllowDistributeInGolden">
        <source>Giving up allowed in a golden deal</source>
        <translation>В золотой раздаче можно сдаться</translation>
    </message>
    <message id="agrAllowDistributeInHiddenGame">
        <source>Giving up allowed in a dark game</source>
        <translation>В тёмной можно сдаться</translation>
    </message>
    <message id="agrAllowDistributeOnBarrel">
        <source>Giving up allowed on the barrel</source>
        <translation>На бочке можно сдаться</translation>
    </message>
    <message id="agrAllowHiddenGame">
        <source>Allow the dark game</source>
        <translation>Разрешить игру втёмную</translation>
    </message>
    <message id="agrAllowRaiseInGolden">
        <source>The contract may be increased in a golden deal</source>
        <translation>В золотой раздаче заказ можно повысить</translation>
    </message>
    <message id="agrAllowUnhide">
        <source>The declarer may back out of a dark game</source>
        <translation>Из тёмной можно выйти</translation>
    </message>
    <message id="agrBarrelAttempts">
        <source>Attempts on the barrel</source>
        <translation>Попыток на бочке</translation>
    </message>
    <message id="agrBarrelPenalty">
        <source>Penalty for failing on the barrel</source>
        <translation>Штраф за падение с бочки</translation>
    </message>
    <message id="agrBarrelThreshold">
        <source>Barrel at</source>
        <translation>Бочка на</translation>
    </message>
    <message id="agrBoltsInARowPenalty">
        <source>Count bolts in a row</source>
        <translation>Считать болты подряд</translation>
    </message>
    <message id="agrBoltsTotalPenalty">
        <source>Count bolts across the game</source>
        <translation>Считать болты за всю партию</translation>
    </message>
    <message id="agrCapHiddenGameAt240">
        <source>A dark game may not exceed 240</source>
        <translation>Тёмная — не больше 240</translation>
    </message>
    <message id="agrDeclarerAvoidsBolt">
        <source>The declarer never takes their own bolt</source>
        <translation>Разыгрывающий не получает болт</translation>
    </message>
    <message id="agrDistributionCostsNothing">
        <source>Giving up costs the declarer nothing</source>
        <translation>Отказ от игры ничего не стоит разыгрывающему</translation>
    </message>
    <message id="agrDoubleBoltsInGolden">
        <source>Bolts count double in a golden deal</source>
        <translation>В золотой раздаче болт идёт за два</translation>
    </message>
    <message id="agrDoubleBoltsInHiddenGame">
        <source>Bolts count double in a dark game</source>
        <translation>В тёмной болт идёт за два</translation>
    </message>
    <message id="agrDoubleMarriageInGolden">
        <source>Marriages are worth double in a golden deal</source>
        <translation>В золотой раздаче марьяжи стоят вдвое</translation>
    </message>
    <message id="agrFlatDistribution60">
        <source>Giving up pays each opponent 60</source>
        <translation>При отказе от игры соперники получают по 60</translation>
    </message>
    <message id="agrForbidHiddenGameOnBarrel">
        <source>No dark game on the barrel</source>
        <translation>На бочке втёмную не играют</translation>
    </message>
    <message id="agrForbidJumpBids">
        <source>No jumping — go up one step at a time</source>
        <translation>Без прыжков — повышать только на шаг</translation>
    </message>
    <message id="agrForbidLeadingBorrowedTrump">
        <source>You cannot lead somebody else&apos;s trump</source>
        <translation>Нельзя ходить с чужого козыря</translation>
    </message>
    <message id="agrFourAcesLeadBonus">
        <source>Four aces in hand are worth 200</source>
        <translation>Четыре туза на руках — 200 очков</translation>
    </message>
    <message id="agrFourNinesBonus">
        <source>Four nines in hand are worth 120</source>
        <translation>Четыре девятки на руках — 120 очков</translation>
    </message>
    <message id="agrGoldenRingEnabled">
        <source>Golden ring</source>
        <translation>Золотой круг</translation>
    </message>
    <message id="agrGoldenRingPeriod">
        <source>Hands between golden deals</source>
        <translation>Раздач между золотыми</translation>
    </message>
    <message id="agrGoldenRingResetScores">
        <source>Reset to zero when nobody wins the golden deal</source>
        <translation>Обнулять счёт, если золотую раздачу никто не выиграл</translation>
    </message>
    <message id="agrGroupBarrel">
        <source>The barrel</source>
        <translation>Бочка</translation>
    </message>
    <message id="agrGroupBidding">
        <source>Contracts</source>
        <translation>Заказы</translation>
    </message>
    <message id="agrGroupDistribution">
        <source>Giving up the hand</source>
        <translation>Отказ от игры</translation>
    </message>
    <message id="agrGroupGoldenRing">
        <source>Golden ring</source>
        <translation>Золотой круг</translation>
    </message>
    <message id="agrGroupHiddenGame">
        <source>Dark game</source>
        <translation>Тёмная</translation>
    </message>
    <message id="agrGroupMisc">
        <source>Miscellaneous</source>
        <translation>Разное</translation>
    </message>
    <message id="agrGroupPenalties">
        <source>Penalties</source>
        <translation>Штрафы</translation>
    </message>
    <message id="agrGroupReshuffle">
        <source>Reshuffle</source>
        <translation>Пересдача</translation>
    </message>
    <message id="agrGroupScoring">
        <source>Scoring</source>
        <translation>Подсчёт очков</translation>
    </message>
    <message id="agrGroupTrumps">
        <source>Trumps</source>
        <translation>Козыри</translation>
    </message>
    <message id="agrGroupVisibility">
        <source>Open cards</source>
        <translation>Открытые карты</translation>
    </message>
    <message id="agrHelpWinningScore">
        <source>The goal of the match. Only a player on the barrel can reach it, by making a contract there.</source>
        <translation>Цель партии. Дойти до неё можно только с бочки — сыграв там заказ.</translation>
    </message>
    <message id="agrHelpMustExceedWinningScore">
        <source>Reaching the goal exactly is not enough: the winning contract on the barrel takes the score one point past it.</source>
        <translation>Дойти ровно до цели мало: победный заказ на бочке поднимает счёт на очко выше неё.</translation>
    </message>
    <message id="agrHelpRoundDeclarerOwnGame">
        <source>The declarer&apos;s points are rounded to a multiple of 5 before they meet the contract, so 118 points make 120.</source>
        <translation>Очки разыгрывающего округляются до кратного 5, прежде чем их сравнят с заказом: 118 очков хватит на заказ 120.</translation>
    </message>
    <message id="agrHelpBarrelThreshold">
        <source>The score where ordinary points stop: a player who reaches it sits on the barrel, and only a contract made there leads to the goal.</source>
        <translation>Счёт, на котором обычные очки останавливаются: дошедший до него садится на бочку, и к цели ведёт только сыгранный там заказ.</translation>
    </message>
    <message id="agrHelpBarrelAttempts">
        <source>How many hands a player may spend on the barrel without winning before falling off it.</source>
        <translation>Сколько раздач можно просидеть на бочке без победы, прежде чем упасть с неё.</translation>
    </message>
    <message id="agrHelpBarrelPenalty">
        <source>The points a player loses on falling off the barrel.</source>
        <translation>Сколько очков теряет упавший с бочки.</translation>
    </message>
    <message id="agrHelpMinOrderOnBarrel">
        <source>The lowest contract a player on the barrel may bid, and the bid such a player opens with.</source>
        <translation>Самый низкий заказ, который может назвать игрок на бочке; с него же он открывает торги.</translation>
    </message>
    <message id="agrHelpResetToZeroAfterThreeCasks">
        <source>The third time a player falls off the barrel in a match, the score drops to 0 instead.</source>
        <translation>При третьем за партию падении с бочки счёт игрока становится 0.</translation>
    </message>
    <message id="agrHelpKnockOthersOffBarrelOnMount">
        <source>A player who climbs onto the barrel pushes everyone already sitting there off it, with the barrel penalty.</source>
        <translation>Севший на бочку сталкивает с неё всех, кто уже там сидит, — со штрафом за падение.</translation>
    </message>
    <message id="agrHelpSingleSeatOnBarrel">
        <source>When two or more players end a hand on the barrel, all of them fall off it.</source>
        <translation>Если после раздачи на бочке оказались двое или трое, падают все.</translation>
    </message>
    <message id="agrHelpOneAttemptOnBarrel">
        <source>Failing such a contract on the barrel throws the player off at once, instead of costing just one attempt.</source>
        <translation>Кто не сыграл такой заказ на бочке, сразу падает с неё, а не теряет одну попытку.</translation>
    </message>
    <message id="agrHelpOpenAtMinimumBid">
        <source>The first bidder must open at the lowest contract, or at the barrel minimum from the barrel; when off, the opening bid may be higher.</source>
        <translation>Первый в торгах открывает самым низким заказом, а с бочки — минимальным заказом на бочке; если выключено, можно открыть и выше.</translation>
    </message>
    <message id="agrHelpForbidJumpBids">
        <source>Every bid is exactly one step, 5 points, above the one before; nobody may jump ahead.</source>
        <translation>Каждый заказ ровно на шаг, на 5 очков, выше предыдущего; перескакивать нельзя.</translation>
    </message>
    <message id="agrHelpAllowBiddingWithoutMarriage">
        <source>Any hand may bid up to 400; otherwise a hand without a marriage stops at 120.</source>
        <translation>Любая рука может заказывать до 400; иначе без марьяжа выше 120 не заказать.</translation>
    </message>
    <message id="agrHelpTrapHigh">
        <source>With the upper trap on, a score that ends a hand exactly on this number drops to 0.</source>
        <translation>Когда верхний самосвал включён, счёт, закончивший раздачу ровно на этом числе, становится 0.</translation>
    </message>
    <message id="agrHelpTrapLow">
        <source>With the lower trap on, a score that ends a hand exactly on this number drops to 0.</source>
        <translation>Когда нижний самосвал включён, счёт, закончивший раздачу ровно на этом числе, становится 0.</translation>
    </message>
    <message id="agrHelpZeroWinsPenalty">
        <source>The points a player loses when their bolts reach the limit.</source>
        <translation>Сколько очков теряет игрок, когда его болты доходят до предела.</translation>
    </message>
    <message id="agrHelpZeroWinsInARowLimit">
        <source>How many bolts bring the penalty; the count then starts again from zero.</source>
        <translation>Сколько болтов приносят штраф; после него болты считаются заново.</translation>
    </message>
    <message id="agrHelpTrapsEnabled">
        <source>A score that ends a hand exactly on the upper trap drops to 0.</source>
        <translation>Счёт, закончивший раздачу ровно на верхнем самосвале, становится 0.</translation>
    </message>
    <message id="agrHelpTrapLowEnabled">
        <source>A score that ends a hand exactly on the lower trap drops to 0.</source>
        <translation>Счёт, закончивший раздачу ровно на нижнем самосвале, становится 0.</translation>
    </message>
    <message id="agrHelpBoltsTotalPenalty">
        <source>Bolts add up over the whole match, in a row or not, and the penalty comes when they reach the limit.</source>
        <translation>Болты копятся всю партию, подряд или нет, и штраф приходит, когда их число доходит до предела.</translation>
    </message>
    <message id="agrHelpBoltsInARowPenalty">
        <source>The penalty comes for bolts in consecutive hands; a hand with points breaks the row.</source>
        <translation>Штраф дают за болты в раздачах подряд; раздача с очками прерывает серию.</translation>
    </message>
    <message id="agrHelpDeclarerAvoidsBolt">
        <source>A declarer who takes no points gets no bolt; only the opponents collect them.</source>
        <translation>Разыгрывающий, не взявший ни одного очка, болт не получает — болты достаются только его соперникам.</translation>
    </message>
    <message id="agrHelpFlatDistribution60">
        <source>When the declarer gives up, each opponent gets 60; when off, half the contract rounded up to ten.</source>
        <translation>Когда разыгрывающий сдаётся, каждый соперник получает 60; если выключено — половину заказа, округлённую вверх до десятка.</translation>
    </message>
    <message id="agrHelpDistributionCostsNothing">
        <source>A declarer who gives up the hand loses no points; the opponents are still paid.</source>
        <translation>Сдавшийся разыгрывающий не теряет очков; соперники своё всё равно получают.</translation>
    </message>
    <message id="agrHelpAllowDistributeOnBarrel">
        <source>A declarer on the barrel may give up the hand; it counts as failing the contract there.</source>
        <translation>Разыгрывающий на бочке может сдаться; это считается несыгранным заказом на бочке.</translation>
    </message>
    <message id="agrHelpAllowDistributeInGolden">
        <source>The declarer may give up a golden deal; the cost and the opponents&apos; points count double.</source>
        <translation>В золотой раздаче можно сдаться; потеря разыгрывающего и очки соперников удваиваются.</translation>
    </message>
    <message id="agrHelpSubtract120OnThirdDistribution">
        <source>Every third hand a player gives up costs the barrel penalty instead of the contract.</source>
        <translation>Каждый третий отказ от игры стоит игроку штрафа за падение с бочки, а не заказа.</translation>
    </message>
    <message id="agrHelpOnlyThreeDistributionsPerGame">
        <source>The computer opponents give up no more than three times a match; the game sets no such limit for anybody else.</source>
        <translation>Компьютерные соперники сдаются не больше трёх раз за партию; для остальных игра такого предела не ставит.</translation>
    </message>
    <message id="agrHelpTrumpsFromFirstMoveEnabled">
        <source>A marriage may be declared on the very first lead of a hand, setting trumps at once.</source>
        <translation>Марьяж можно объявить уже первым ходом раздачи, и козырь назначается сразу.</translation>
    </message>
    <message id="agrHelpForbidLeadingBorrowedTrump">
        <source>Only the player who declared the trumps may lead one; the others may lead a trump only when they hold nothing else.</source>
        <translation>Ходить с козыря может только тот, кто его объявил; остальные — лишь когда других мастей у них нет.</translation>
    </message>
    <message id="agrHelpFourAcesLeadBonus">
        <source>A player who holds all four aces and leads one of them scores 200, counted like a marriage.</source>
        <translation>Игрок с четырьмя тузами на руках, пошедший с одного из них, получает 200 очков, как за марьяж.</translation>
    </message>
    <message id="agrHelpMustTrumpWhenVoid">
        <source>A player who cannot follow suit must play a trump if they have one; when off, any card will do.</source>
        <translation>У кого нет масти хода, тот обязан положить козырь, если он есть; если выключено, можно положить любую карту.</translation>
    </message>
    <message id="agrHelpRevealWidowToTable">
        <source>The widow is turned face up for all players; when off, only the declarer sees it.</source>
        <translation>Прикуп открывают всем игрокам; если выключено, его видит только разыгрывающий.</translation>
    </message>
    <message id="agrHelpHideWidowOnMinimumBid">
        <source>At a contract of 100 the widow stays hidden: only the declarer sees it.</source>
        <translation>При заказе 100 прикуп не открывают: его видит только разыгрывающий.</translation>
    </message>
    <message id="agrHelpRevealDiscardToTable">
        <source>Everybody sees the two cards the declarer gives away.</source>
        <translation>Все видят две карты, которые разыгрывающий отдаёт соперникам.</translation>
    </message>
    <message id="agrHelpGoldenRingPeriod">
        <source>How many scored hands make up each group that the golden ring looks back on.</source>
        <translation>Из скольких засчитанных раздач состоит группа, на которую оглядывается золотой круг.</translation>
    </message>
    <message id="agrHelpGoldenRingEnabled">
        <source>After a group of hands in which nobody made a contract, the next hands are golden deals and count double.</source>
        <translation>После группы раздач, в которой никто не сыграл заказ, следующие раздачи золотые и считаются вдвойне.</translation>
    </message>
    <message id="agrHelpGoldenRingResetScoresOnArm">
        <source>Each time a group ends with no contract made and golden deals begin or go on, every score is set to 0.</source>
        <translation>Всякий раз, когда группа кончается без сыгранного заказа и золотые раздачи начинаются или продолжаются, все счета обнуляются.</translation>
    </message>
    <message id="agrHelpAllowRaiseInGolden">
        <source>The declarer may raise the contract in a golden deal too.</source>
        <translation>Разыгрывающий может повысить заказ и в золотой раздаче.</translation>
    </message>
    <message id="agrHelpDoubleMarriageInGolden">
        <source>A marriage declared in a golden deal counts twice its value.</source>
        <translation>Марьяж, объявленный в золотой раздаче, идёт по двойной цене.</translation>
    </message>
    <message id="agrHelpDoubleBoltsInGolden">
        <source>A bolt taken in a golden deal counts as two bolts.</source>
        <translation>Болт в золотой раздаче засчитывается за два.</translation>
    </message>
    <message id="agrHelpAllowHiddenGame">
        <source>Before the widow is shown, the winner of the auction may play dark: a contract of 120 that counts double.</source>
        <translation>Прежде чем откроют прикуп, выигравший торги может сыграть втёмную: заказ 120, который считается вдвойне.</translation>
    </message>
    <message id="agrHelpHideWidowInHiddenGame">
        <source>In a dark game only the declarer sees the widow.</source>
        <translation>В тёмной прикуп видит только разыгрывающий.</translation>
    </message>
    <message id="agrHelpForbidHiddenGameOnBarrel">
        <source>A player on the barrel is not offered the dark game.</source>
        <translation>Игроку на бочке тёмную не предлагают.</translation>
    </message>
    <message id="agrHelpAllowDistributeInHiddenGame">
        <source>A dark declarer may still give up the hand, at double the cost.</source>
        <translation>Разыгрывающий втёмную может сдаться — за двойную цену.</translation>
    </message>
    <message id="agrHelpAllowUnhide">
        <source>Before taking the widow, a dark declarer may back out and play the contract of the auction instead.</source>
        <translation>Прежде чем взять прикуп, разыгрывающий может выйти из тёмной и играть заказ из торгов.</translation>
    </message>
    <message id="agrHelpUnhiderTakesWidowUncontested">
        <source>A declarer who backs out of the dark game keeps the hand; when off, the auction opens again.</source>
        <translation>Вышедший из тёмной оставляет игру за собой; если выключено, торги открываются заново.</translation>
    </message>
    <message id="agrHelpCapHiddenGameAt240">
        <source>A dark game is always played for 120, counted double, so this changes nothing at the table; only the computer opponents take note of it.</source>
        <translation>Тёмную всегда играют на 120 с удвоением, так что за столом это ничего не меняет; это учитывают только компьютерные соперники.</translation>
    </message>
    <message id="agrHelpDoubleBoltsInHiddenGame">
        <source>A bolt taken in a dark game counts as two bolts.</source>
        <translation>Болт в тёмной засчитывается за два.</translation>
    </message>
    <message id="agrHelpMinHandPointsBeforeReshuffle">
        <source>The cards are dealt again when any hand is worth fewer points than this; at 0 they never are.</source>
        <translation>Карты пересдают, если у кого-то на руках меньше очков, чем здесь указано; при 0 не пересдают никогда.</translation>
    </message>
    <message id="agrHelpReshuffleOnFourNines">
        <source>A deal in which one player holds all four nines is dealt again before the auction.</source>
        <translation>Если у одного игрока все четыре девятки, карты пересдают до торгов.</translation>
    </message>
    <message id="agrHelpReshuffleOnTwoNinesInWidow">
        <source>A deal with two or more nines in the widow is dealt again before the auction.</source>
        <translation>Если в прикупе две девятки или больше, карты пересдают до торгов.</translation>
    </message>
    <message id="agrHelpReshuffleOnFourNinesAfterWidow">
        <source>A declarer who holds all four nines after taking the widow throws the hand in; nothing is scored and the cards are dealt again.</source>
        <translation>Разыгрывающий, у которого после прикупа все четыре девятки, бросает карты; ничего не засчитывается, и карты пересдают.</translation>
    </message>
    <message id="agrHelpReshuffleOnlyAtMinimumBid">
        <source>The throw-in with four nines after the widow applies only to a contract of 100.</source>
        <translation>Пересдача при четырёх девятках после прикупа действует только при заказе 100.</translation>
    </message>
    <message id="agrHelpFourNinesBonus">
        <source>A player dealt all four nines keeps the cards and scores 120 at the end of the hand, instead of a new deal.</source>
        <translation>Игрок, которому пришли все четыре девятки, не требует пересдачи, а получает 120 очков в конце раздачи.</translation>
    </message>
    <message id="agrHideWidowInHiddenGame">
        <source>Never show the widow in a dark game</source>
        <translation>В тёмной прикуп не показывают</translation>
    </message>
    <message id="agrHideWidowOnMinimumBid">
        <source>Do not expose the widow on 100</source>
        <translation>Не открывать прикуп при заказе 100</translation>
    </message>
    <message id="agrKnockOthersOffBarrelOnMount">
        <source>Mounting the barrel throws others off it</source>
        <translation>Севший на бочку сбрасывает с неё остальных</translation>
    </message>
    <message id="agrMinHandPoints">
        <source>Reshuffle below hand points</source>
        <translation>Пересдача, если очков на руках меньше</translation>
    </message>
    <message id="agrMinOrderOnBarrel">
        <source>Minimum contract on the barrel</source>
        <translation>Минимальный заказ на бочке</translation>
    </message>
    <message id="agrMustExceedWinningScore">
        <source>A player must take more than %1 to win</source>
        <translation>Для победы нужно набрать больше %1</translation>
    </message>
    <message id="agrMustTrumpWhenVoid">
        <source>You must trump when you cannot follow suit</source>
        <translation>Нет масти — обязательно бить козырем</translation>
    </message>
    <message id="agrOnlyThreeDistributionsPerGame">
        <source>Give up at most three times per game</source>
        <translation>Сдаваться не больше трёх раз за партию</translation>
    </message>
    <message id="agrOpenAtMinimumBid">
        <source>The first contract is always 100</source>
        <translation>Первый заказ — всегда 100</translation>
    </message>
    <message id="agrResetToZeroAfterThreeCasks">
        <source>Reset to zero after three failed barrels</source>
        <translation>Обнуление после третьего падения с бочки</translation>
    </message>
    <message id="agrReshuffleOnFourNines">
        <source>Reshuffle on four nines in a hand</source>
        <translation>Пересдача при четырёх девятках на руках</translation>
    </message>
    <message id="agrReshuffleOnFourNinesAfterWidow">
        <source>Throw in four nines held after the widow</source>
        <translation>Пересдача при четырёх девятках после прикупа</translation>
    </message>
    <message id="agrReshuffleOnTwoNinesInWidow">
        <source>Reshuffle on two nines in the widow</source>
        <translation>Пересдача при двух девятках в прикупе</translation>
    </message>
    <message id="agrReshuffleOnlyAtMinimumBid">
        <source>Reshuffle only on a contract of 100</source>
        <translation>Пересдача только при заказе 100</translation>
    </message>
    <message id="agrRevealDiscardToTable">
        <source>Show the discarded cards</source>
        <translation>Показывать отданные карты</translation>
    </message>
    <message id="agrRevealWidowToTable">
        <source>Show the widow to everyone</source>
        <translation>Показывать прикуп всем</translation>
    </message>
    <message id="agrRoundDeclarerOwnGame">
        <source>Round the declarer&apos;s own points</source>
        <translation>Округлять очки разыгрывающего</translation>
    </message>
    <message id="agrSingleSeatOnBarrel">
        <source>Only one player may sit on the barrel</source>
        <translation>На бочке может сидеть только один</translation>
    </message>
    <message id="agrSubtract120OnThirdDistribution">
        <source>Subtract 120 for every third hand given up</source>
        <translation>Минус 120 за третий отказ от игры</translation>
    </message>
    <message id="agrTrapHigh">
        <source>Upper trap</source>
        <translation>Верхний самосвал</translation>
    </message>
    <message id="agrTrapLow">
        <source>Lower trap</source>
        <translation>Нижний самосвал</translation>
    </message>
    <message id="agrTrapLowEnabled">
        <source>Reset to zero on reaching -555</source>
        <translation>Самосвал: обнуление на -555</translation>
    </message>
    <message id="agrTrapsEnabled">
        <source>Reset to zero on reaching +555</source>
        <translation>Самосвал: обнуление на +555</translation>
    </message>
    <message id="agrTrumpsFromFirstMove">
        <source>Trumps may be set from the first move</source>
        <translation>Козырь можно объявить с первого хода</translation>
    </message>
    <message id="agrUnhiderTakesWidowUncontested">
        <source>No new auction after backing out of a dark game</source>
        <translation>Без новых торгов при выходе из тёмной</translation>
    </message>
    <message id="agrUnlimited">
        <source>Unlimited</source>
        <translation>Без ограничений</translation>
    </message>
    <message id="agrWinningScore">
        <source>Play to</source>
        <translation>Игра до</translation>
    </message>
    <message id="agrZeroWinsInARowLimit">
        <source>Bolts before the penalty</source>
        <translation>Болтов до штрафа</translation>
    </message>
    <message id="agrZeroWinsPenalty">
        <source>Bolt penalty</source>
        <translation>Штраф за болты</translation>
    </message>
    <message id="agreementsExplain">
        <source>What it changes</source>
        <translation>Что это меняет</translation>
    </message>
    <message id="agreementsReadMore">
        <source>Read more in the rules</source>
        <translation>Подробнее в правилах</translation>
    </message>
    <message id="agreementsLockedNote">
        <source>The rules cannot be changed during a network game.</source>
        <translation>Во время сетевой игры правила менять нельзя.</translation>
    </message>
    <message id="agreementsPreset">
        <source>Rule set</source>
        <translation>Набор правил</translation>
    </message>
    <message id="agreementsPresetClassic">
        <source>Classic</source>
        <translation>Классика</translation>
    </message>
    <message id="agreementsPresetClassicBody">
        <source>The way the game is most often played, and the rules the computer opponents were tuned against.</source>
        <translation>Так играют чаще всего, и именно под эти правила настроены компьютерные соперники.</translation>
    </message>
    <message id="agreementsPresetCustom">
        <source>Custom</source>
        <translation>Свои правила</translation>
    </message>
    <message id="agreementsPresetCustomBody">
        <source>Your own combination, not one of the sets above.</source>
        <translation>Ваше собственное сочетание, не совпадающее ни с одним набором выше.</translation>
    </message>
    <message id="agreementsPresetEverything">
        <source>Everything on</source>
        <translation>Всё включено</translation>
    </message>
    <message id="agreementsPresetEverythingBody">
        <source>Every optional mode at once: the golden ring, the dark game, and both bonuses.</source>
        <translation>Все дополнительные режимы сразу: золотой круг, тёмная и оба бонуса.</translation>
    </message>
    <message id="agreementsPresetGentle">
        <source>Gentle table</source>
        <translation>Мягкий стол</translation>
    </message>
    <message id="agreementsPresetGentleBody">
        <source>Forgiving: no 555 resets, your own game rounded your way, and giving up costs nothing.</source>
        <translation>Без строгостей: никаких самосвалов на 555, свои очки округляются в вашу пользу, а сдаться можно бесплатно.</translation>
    </message>
    <message id="agreementsPresetStrict">
        <source>Strict table</source>
        <translation>Строгий стол</translation>
    </message>
    <message id="agreementsPresetStrictBody">
        <source>Contracts go up one step at a time, the barrel sits at 900, and reaching exactly 1000 is not enough to win.</source>
        <translation>Заказ повышается только на один шаг, бочка — на 900, а ровно 1000 для победы мало.</translation>
    </message>
    <message id="auctionPlay">
        <source>Play</source>
        <translation>Играть</translation>
    </message>
    <message id="auctionPlayOrGiveUp">
        <source>Play or give up?</source>
        <translation>Играть или сдаться?</translation>
    </message>
    <message id="auctionYouWon">
        <source>The contract is yours</source>
        <translation>Торги за вами</translation>
    </message>
    <message id="bannerGiftToYou">
        <source>You receive a card</source>
        <translation>Вы получаете карту</translation>
    </message>
    <message id="bannerGoldenDeal">
        <source>Golden deal — everything counts double</source>
        <translation>Золотая раздача — всё вдвойне</translation>
    </message>
    <message id="bannerRedeal">
        <source>Four nines — the hand is dealt again</source>
        <translation>Четыре девятки — пересдача</translation>
    </message>
    <message id="bannerYouGaveUp">
        <source>You gave up the hand</source>
        <translation>Вы сдались</translation>
    </message>
    <message id="bannerYouPlayDark">
        <source>You are playing dark</source>
        <translation>Вы играете втёмную</translation>
    </message>
    <message id="bannerYouUnhide">
        <source>You backed out of the dark game</source>
        <translation>Вы вышли из тёмной</translation>
    </message>
    <message id="bidBid">
        <source>Declare</source>
        <translation>Заказать</translation>
    </message>
    <message id="bidDistribute">
        <source>Give up</source>
        <translation>Сдаться</translation>
    </message>
    <message id="bidFinal">
        <source>OK</source>
        <translation>ОК</translation>
    </message>
    <message id="bidPass">
        <source>Pass</source>
        <translation>Пас</translation>
    </message>
    <message id="bidPassed">
        <source>Pass</source>
        <translation>Пас</translation>
    </message>
    <message id="bidTitle">
        <source>Declare your contract</source>
        <translation>Ваш заказ</translation>
    </message>
    <message id="bidTitleFinal">
        <source>Final contract</source>
        <translation>Окончательный заказ</translation>
    </message>
    <message id="commonOk">
        <source>OK</source>
        <translation>ОК</translation>
    </message>
    <message id="commonUndo">
        <source>Undo</source>
        <translation>Отменить</translation>
    </message>
    <message id="gameOverMenu">
        <source>Main Menu</source>
        <translation>Главное меню</translation>
    </message>
    <message id="gameOverNoWinner">
        <source>Nobody reached %1</source>
        <translation>Никто не набрал %1</translation>
    </message>
    <message id="gameOverRematch">
        <source>Play Again</source>
        <translation>Сыграть ещё</translation>
    </message>
    <message id="gameOverStandings">
        <source>Final standings</source>
        <translation>Итоговые места</translation>
    </message>
    <message id="gameOverTitle">
        <source>Game over</source>
        <translation>Игра окончена</translation>
    </message>
    <message id="gameOverYouWin">
        <source>You win!</source>
        <translation>Вы победили!</translation>
    </message>
    <message id="giveUpCostTitle">
        <source>If you give up</source>
        <translation>Если сдаться</translation>
    </message>
    <message id="hiddenNo">
        <source>Play normally</source>
        <translation>Играть как обычно</translation>
    </message>
    <message id="hiddenTitle">
        <source>Play this hand dark?</source>
        <translation>Сыграть втёмную?</translation>
    </message>
    <message id="hiddenYes">
        <source>Play dark</source>
        <translation>Играть втёмную</translation>
    </message>
    <message id="leaveGameBody">
        <source>This hand will be lost.</source>
        <translation>Текущая раздача будет потеряна.</translation>
    </message>
    <message id="leaveGameConfirm">
        <source>Leave</source>
        <translation>Выйти</translation>
    </message>
    <message id="leaveGameTitle">
        <source>Leave the game?</source>
        <translation>Выйти из игры?</translation>
    </message>
    <message id="menuHelp">
        <source>Rules</source>
        <translation>Правила</translation>
    </message>
    <message id="menuNewGame">
        <source>New Game</source>
        <translation>Новая игра</translation>
    </message>
    <message id="menuSwipeGotIt">
        <source>Got it</source>
        <translation>Понятно</translation>
    </message>
    <message id="menuSwipeHint">
        <source>Swipe in from the left edge to open the menu.</source>
        <translation>Чтобы открыть меню, проведите пальцем от левого края экрана.</translation>
    </message>
    <message id="menuTitle">
        <source>Menu</source>
        <translation>Меню</translation>
    </message>
    <message id="menuWebsite">
        <source>Website</source>
        <translation>Сайт</translation>
    </message>
    <message id="menuImpressum">
        <source>Impressum</source>
        <translation>Правовая информация</translation>
    </message>
    <message id="mpAiLevel">
        <source>Computer skill for empty seats</source>
        <translation>Сила компьютера на свободных местах</translation>
    </message>
    <message id="mpCancel">
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message id="mpCodeCopied">
        <source>Room code copied</source>
        <translation>Код комнаты скопирован</translation>
    </message>
    <message id="mpConnecting">
        <source>Connecting…</source>
        <translation>Подключение…</translation>
    </message>
    <message id="mpDefaultName">
        <source>Player</source>
        <translation>Игрок</translation>
    </message>
    <message id="mpDisplayName">
        <source>Your name</source>
        <translation>Ваше имя</translation>
    </message>
    <message id="mpEnterCode">
        <source>Enter a room code</source>
        <translation>Введите код комнаты</translation>
    </message>
    <message id="mpErrDisconnected">
        <source>Connection lost</source>
        <translation>Соединение потеряно</translation>
    </message>
    <message id="mpErrGeneric">
        <source>Something went wrong</source>
        <translation>Что-то пошло не так</translation>
    </message>
    <message id="mpErrRejoin">
        <source>Could not rejoin the game</source>
        <translation>Не удалось вернуться в игру</translation>
    </message>
    <message id="mpErrRoomFull">
        <source>That room is already full</source>
        <translation>В этой комнате уже нет мест</translation>
    </message>
    <message id="mpErrRoomNotFound">
        <source>Room not found</source>
        <translation>Комната не найдена</translation>
    </message>
    <message id="mpErrUnreachable">
        <source>Could not reach the server</source>
        <translation>Не удалось связаться с сервером</translation>
    </message>
    <message id="mpErrUnverified">
        <source>This copy of the game could not be verified</source>
        <translation>Не удалось проверить подлинность этой копии игры</translation>
    </message>
    <message id="mpGameEnded">
        <source>That game has ended — the room is no longer on the server</source>
        <translation>Эта игра закончилась — комнаты на сервере больше нет</translation>
    </message>
    <message id="mpLeaveGameBody">
        <source>The computer will play your hand until you come back.</source>
        <translation>Пока вас нет, за вас играет компьютер.</translation>
    </message>
    <message id="mpLeaveGameTitle">
        <source>Leave the game?</source>
        <translation>Покинуть игру?</translation>
    </message>
    <message id="mpLeaveRoom">
        <source>Leave room</source>
        <translation>Покинуть комнату</translation>
    </message>
    <message id="mpLobbyServer">
        <source>Game server</source>
        <translation>Игровой сервер</translation>
    </message>
    <message id="mpReconnecting">
        <source>Connection lost — reconnecting…</source>
        <translation>Соединение потеряно — переподключаемся…</translation>
    </message>
    <message id="mpServer">
        <source>Server</source>
        <translation>Сервер</translation>
    </message>
    <message id="mpServerHint">
        <source>Choose the server closest to you.</source>
        <translation>Выберите ближайший к вам сервер.</translation>
    </message>
    <message id="mpServerNovosibirsk">
        <source>Novosibirsk</source>
        <translation>Новосибирск</translation>
    </message>
    <message id="mpServerParis">
        <source>Paris</source>
        <translation>Париж</translation>
    </message>
    <message id="mpShareCode">
        <source>Share this code with your opponents</source>
        <translation>Отправьте этот код соперникам</translation>
    </message>
    <message id="mpStartGame">
        <source>Start Game</source>
        <translation>Начать игру</translation>
    </message>
    <message id="mpStartGameHint">
        <source>Empty seats will be taken by the computer</source>
        <translation>Свободные места займёт компьютер</translation>
    </message>
    <message id="mpTableStuck">
        <source>The game stopped responding and was ended</source>
        <translation>Игра перестала отвечать и была завершена</translation>
    </message>
    <message id="mpWaitingHost">
        <source>Waiting for the host to start the game…</source>
        <translation>Ждём, когда создатель комнаты начнёт игру…</translation>
    </message>
    <message id="mpYouSuffix">
        <source> (you)</source>
        <translation> (вы)</translation>
    </message>
    <message id="newGameTitle">
        <source>Start a new game?</source>
        <translation>Начать новую игру?</translation>
    </message>
    <message id="playOnCostTitle">
        <source>If you play it out</source>
        <translation>Если играть</translation>
    </message>
    <message id="player1">
        <source>You</source>
        <translation>Вы</translation>
    </message>
    <message id="quitConfirm">
        <source>Quit</source>
        <translation>Выйти</translation>
    </message>
    <message id="quitMessage">
        <source>Leave the game and close the app?</source>
        <translation>Выйти из игры и закрыть приложение?</translation>
    </message>
    <message id="quitTitle">
        <source>Quit</source>
        <translation>Выход</translation>
    </message>
    <message id="roundNoteBarrelZeroed">
        <source>Out of barrel tries — score reset to zero</source>
        <translation>Попытки на бочке кончились — счёт обнулён</translation>
    </message>
    <message id="roundNoteBoltPenalty">
        <source>Bolt penalty</source>
        <translation>Штраф за болты</translation>
    </message>
    <message id="roundNoteFellOffBarrel">
        <source>Knocked off the barrel</source>
        <translation>Сброс с бочки</translation>
    </message>
    <message id="roundNoteMountedBarrel">
        <source>On the barrel — capped here</source>
        <translation>На бочке — очки дальше не растут</translation>
    </message>
    <message id="roundNoteTrap">
        <source>Trap — score reset to zero</source>
        <translation>Самосвал — счёт обнулён</translation>
    </message>
    <message id="roundOverTitle">
        <source>Round over</source>
        <translation>Итоги раздачи</translation>
    </message>
    <message id="roundYouDistributed">
        <source>You gave up the hand</source>
        <translation>Вы сдались</translation>
    </message>
    <message id="roundYouFailed">
        <source>You fell short</source>
        <translation>Вы не добрали заказ</translation>
    </message>
    <message id="roundYouMade">
        <source>You made the contract</source>
        <translation>Вы сыграли заказ</translation>
    </message>
    <message id="rulesChangedBody">
        <source>The current game was dealt under the old agreements and cannot adopt the new ones, so it will be restarted.</source>
        <translation>Текущая игра сдана по старым договорённостям и не может перейти на новые, поэтому она начнётся заново.</translation>
    </message>
    <message id="rulesChangedTitle">
        <source>Agreements changed</source>
        <translation>Договорённости изменились</translation>
    </message>
    <message id="rulesUnavailable">
        <source>The rules could not be loaded.</source>
        <translation>Не удалось загрузить правила.</translation>
    </message>
    <message id="scoreLogBoltsTotal">
        <source>Bolts this match</source>
        <translation>Болты за партию</translation>
    </message>
    <message id="scoreLogEmpty">
        <source>No hands have been played yet.</source>
        <translation>Ещё не сыграно ни одной раздачи.</translation>
    </message>
    <message id="scoreLogHand">
        <source>Hand</source>
        <translation>Раздача</translation>
    </message>
    <message id="scoreLogTagBarrel">
        <source>barrel</source>
        <translation>бочка</translation>
    </message>
    <message id="scoreLogTagOffBarrel">
        <source>off barrel</source>
        <translation>с бочки</translation>
    </message>
    <message id="scoreLogTagPenalty">
        <source>penalty</source>
        <translation>штраф</translation>
    </message>
    <message id="scoreLogTagReset">
        <source>reset</source>
        <translation>обнуление</translation>
    </message>
    <message id="scoreLogTagTrap">
        <source>trap</source>
        <translation>самосвал</translation>
    </message>
    <message id="scoreLogTitle">
        <source>Score log</source>
        <translation>Запись игры</translation>
    </message>
    <message id="settingsAgreements">
        <source>Agreements</source>
        <translation>Договорённости</translation>
    </message>
    <message id="settingsAgreementsSubtitle">
        <source>How your table plays: the barrel, bolts, golden deals and more</source>
        <translation>Как играют за вашим столом: бочка, болты, золотые раздачи и другое</translation>
    </message>
    <message id="settingsAlternateSuits">
        <source>Alternate suit colours</source>
        <translation>Чередовать цвета мастей</translation>
    </message>
    <message id="settingsAlternateSuitsSubtitle">
        <source>Neighbouring suits differ in colour: black, red, black, red</source>
        <translation>Соседние масти разного цвета: чёрная, красная, чёрная, красная</translation>
    </message>
    <message id="settingsAnimationSpeed">
        <source>Animation speed</source>
        <translation>Скорость анимации</translation>
    </message>
    <message id="settingsConfirmSteps">
        <source>Confirm each step with OK</source>
        <translation>Подтверждать каждый шаг кнопкой ОК</translation>
    </message>
    <message id="settingsCrashReports">
        <source>Send crash reports</source>
        <translation>Отправлять отчёты о сбоях</translation>
    </message>
    <message id="settingsCrashReportsSubtitle">
        <source>Helps fix crashes faster. Never includes your name, your cards, or anything you type.</source>
        <translation>Помогает быстрее исправлять сбои. В отчёт никогда не попадают ваше имя, ваши карты и то, что вы вводите.</translation>
    </message>
    <message id="crashConsentSend">
        <source>Send reports</source>
        <translation>Отправлять отчёты</translation>
    </message>
    <message id="crashConsentDecline">
        <source>Don’t send</source>
        <translation>Не отправлять</translation>
    </message>
    <message id="settingsDifficulty">
        <source>Difficulty</source>
        <translation>Сложность</translation>
    </message>
    <message id="settingsDifficultyEasy">
        <source>Easy</source>
        <translation>Лёгкая</translation>
    </message>
    <message id="settingsDifficultyHard">
        <source>Hard</source>
        <translation>Сложная</translation>
    </message>
    <message id="settingsDifficultyMaster">
        <source>Master</source>
        <translation>Мастер</translation>
    </message>
    <message id="settingsDifficultyNormal">
        <source>Normal</source>
        <translation>Обычная</translation>
    </message>
    <message id="settingsFelt">
        <source>Table</source>
        <translation>Стол</translation>
    </message>
    <message id="settingsFeltBlue">
        <source>Blue</source>
        <translation>Синий</translation>
    </message>
    <message id="settingsFeltCharcoal">
        <source>Charcoal</source>
        <translation>Графитовый</translation>
    </message>
    <message id="settingsFeltCrimson">
        <source>Crimson</source>
        <translation>Багровый</translation>
    </message>
    <message id="settingsFeltGreen">
        <source>Green</source>
        <translation>Зелёный</translation>
    </message>
    <message id="settingsGameplay">
        <source>Gameplay</source>
        <translation>Игра</translation>
    </message>
    <message id="settingsHaptics">
        <source>Vibration</source>
        <translation>Вибрация</translation>
    </message>
    <message id="settingsHighlight">
        <source>Highlight playable cards</source>
        <translation>Подсвечивать карты, которыми можно ходить</translation>
    </message>
    <message id="settingsLanguage">
        <source>Language</source>
        <translation>Язык</translation>
    </message>
    <message id="settingsLanguageEnglish">
        <source>English</source>
        <translation>English</translation>
    </message>
    <message id="settingsLanguageRussian">
        <source>Русский</source>
        <translation>Русский</translation>
    </message>
    <message id="settingsLanguageSystem">
        <source>System</source>
        <translation>Как в системе</translation>
    </message>
    <message id="settingsMedia">
        <source>Media</source>
        <translation>Вид и звук</translation>
    </message>
    <message id="settingsOnline">
        <source>Online play</source>
        <translation>Игра по сети</translation>
    </message>
    <message id="settingsShowYouOnTable">
        <source>Show “You” at my seat on the table</source>
        <translation>Показывать «Вы» на моём месте за столом</translation>
    </message>
    <message id="settingsShowYouOnTableSubtitle">
        <source>The score sheet always names you; this is only the label on the felt</source>
        <translation>В записи игры вы подписаны всегда; это только подпись на сукне</translation>
    </message>
    <message id="settingsSound">
        <source>Sound</source>
        <translation>Звук</translation>
    </message>
    <message id="settingsSoundNoOutput">
        <source>No sound output found</source>
        <translation>Звуковое устройство не найдено</translation>
    </message>
    <message id="settingsSpeedFast">
        <source>Fast</source>
        <translation>Быстро</translation>
    </message>
    <message id="settingsSpeedInstant">
        <source>Instant</source>
        <translation>Мгновенно</translation>
    </message>
    <message id="settingsSpeedNormal">
        <source>Normal</source>
        <translation>Обычно</translation>
    </message>
    <message id="settingsSpeedSlow">
        <source>Slow</source>
        <translation>Медленно</translation>
    </message>
    <message id="settingsTitle">
        <source>Settings</source>
        <translation>Настройки</translation>
    </message>
    <message id="settingsUndo">
        <source>Take back your last move</source>
        <translation>Отмена последнего хода</translation>
    </message>
    <message id="settingsUndoSubtitle">
        <source>Against the computer only, one move at a time</source>
        <translation>Только против компьютера, по одному ходу</translation>
    </message>
    <message id="suitClubs">
        <source>Clubs</source>
        <translation>Трефы</translation>
    </message>
    <message id="suitDiamonds">
        <source>Diamonds</source>
        <translation>Бубны</translation>
    </message>
    <message id="suitHearts">
        <source>Hearts</source>
        <translation>Черви</translation>
    </message>
    <message id="suitSpades">
        <source>Spades</source>
        <translation>Пики</translation>
    </message>
    <message id="unhideBackOut">
        <source>Back out</source>
        <translation>Выйти из тёмной</translation>
    </message>
    <message id="aboutVersion">
        <source>Version %1</source>
        <translation>Версия %1</translation>
    </message>
    <message id="agrOneAttemptOnBarrel">
        <source>A contract above %1 on the barrel is a single try</source>
        <translation>Заказ выше %1 на бочке — одна попытка</translation>
    </message>
    <message id="auctionContract">
        <source>Contract: %1</source>
        <translation>Заказ: %1</translation>
    </message>
    <message id="auctionWonBy">
        <source>%1 takes the contract</source>
        <translation>%1 выигрывает торги</translation>
    </message>
    <message id="bannerGaveUp">
        <source>%1 gave up the hand</source>
        <translation>%1 сдаётся</translation>
    </message>
    <message id="lastTrickTitle">
        <source>Last trick</source>
        <translation>Последняя взятка</translation>
    </message>
    <message id="lastTrickYouTook">
        <source>You took it</source>
        <translation>Взятку взяли вы</translation>
    </message>
    <message id="lastTrickClose">
        <source>Tap anywhere to close</source>
        <translation>Нажмите в любом месте, чтобы закрыть</translation>
    </message>
    <message id="hintTip">
        <source>Hint</source>
        <translation>Подсказка</translation>
    </message>
    <message id="turnYourBid">
        <source>Your bid</source>
        <translation>Вам заказывать</translation>
    </message>
    <message id="turnYourLead">
        <source>Your lead</source>
        <translation>Вам заходить</translation>
    </message>
    <message id="turnYourTurn">
        <source>Your turn</source>
        <translation>Ваш ход</translation>
    </message>
    <message id="plateOpensScoreLog">
        <source>Tap for the score log</source>
        <translation>Нажмите, чтобы открыть запись игры</translation>
    </message>
    <message id="lastTrickTakenBy">
        <source>Taken by %1</source>
        <translation>Взятку взял(а): %1</translation>
    </message>
    <message id="bannerGiftTo">
        <source>%1 receives a card</source>
        <translation>%1 получает карту</translation>
    </message>
    <message id="bannerGiveAway" numerus="yes">
        <source>Give away %n more cards</source>
        <translation>
            <numerusform>Отдайте ещё %n карту</numerusform>
            <numerusform>Отдайте ещё %n карты</numerusform>
            <numerusform>Отдайте ещё %n карт</numerusform>
        </translation>
    </message>
    <message id="turnGiveCardTo">
        <source>Give a card to %1</source>
        <translation>Отдайте карту: %1</translation>
    </message>
    <message id="refusedFollowSuit">
        <source>You must follow suit: %1</source>
        <translation>Нужно ходить в масть: %1</translation>
    </message>
    <message id="plateHandPoints" numerus="yes">
        <source>%n points this hand</source>
        <translation>
            <numerusform>%n очко в этой раздаче</numerusform>
            <numerusform>%n очка в этой раздаче</numerusform>
            <numerusform>%n очков в этой раздаче</numerusform>
        </translation>
    </message>
    <message id="plateMatchScore">
        <source>Match score: %1</source>
        <translation>Счёт партии: %1</translation>
    </message>
    <message id="bannerMarriage">
        <source>%1: %2 marriage, +%3</source>
        <translation>%1 — марьяж: %2, +%3</translation>
    </message>
    <message id="bannerPlaying">
        <source>%1 plays %2</source>
        <translation>%1 играет %2</translation>
    </message>
    <message id="bannerPlaysDark">
        <source>%1 is playing dark</source>
        <translation>%1 играет втёмную</translation>
    </message>
    <message id="bannerUnhide">
        <source>%1 backed out of the dark game</source>
        <translation>%1 выходит из тёмной</translation>
    </message>
    <message id="bannerYouMarriage">
        <source>Marriage: %1 (+%2)</source>
        <translation>Марьяж: %1 (+%2)</translation>
    </message>
    <message id="bannerYouPlaying">
        <source>You play %1</source>
        <translation>Вы играете %1</translation>
    </message>
    <message id="bidCannotReach">
        <source>Your hand cannot back %1.</source>
        <translation>С такими картами %1 не заказать.</translation>
    </message>
    <message id="bidCurrentHigh">
        <source>Highest contract: %1</source>
        <translation>Высший заказ: %1</translation>
    </message>
    <message id="bubbleContract">
        <source>%1</source>
        <translation>%1</translation>
    </message>
    <message id="bubbleContractDark">
        <source>%1 dark</source>
        <translation>%1 втёмную</translation>
    </message>
    <message id="gameOverYouLose">
        <source>%1 takes it</source>
        <translation>%1 побеждает</translation>
    </message>
    <message id="giveUpCost">
        <source>You lose %1. Each opponent gets %2.</source>
        <translation>Вы теряете %1. Каждый соперник получает %2.</translation>
    </message>
    <message id="giveUpCostsNothing">
        <source>Costs you nothing. Each opponent gets %1.</source>
        <translation>Вам это ничего не стоит. Каждый соперник получает %1.</translation>
    </message>
    <message id="hiddenExplain">
        <source>The contract becomes %1 and the score is doubled — made or not. You will not see the widow first.</source>
        <translation>Заказ станет %1, а очки удвоятся — сыграете вы или нет. Прикуп вы заранее не увидите.</translation>
    </message>
    <message id="mpComputerName">
        <source>Computer %1</source>
        <translation>Компьютер %1</translation>
    </message>
    <message id="mpServerInSettings">
        <source>Server: %1. You can change it in Settings.</source>
        <translation>Сервер: %1. Его можно сменить в настройках.</translation>
    </message>
    <message id="playOnCost">
        <source>Make %1 and you gain it. Fall short and you lose it.</source>
        <translation>Сыграете %1 — столько и получите. Не доберёте — столько же потеряете.</translation>
    </message>
    <message id="roundBreakdown">
        <source>%1 + %2 = %3</source>
        <translation>%1 + %2 = %3</translation>
    </message>
    <message id="roundContract">
        <source>Contract: %1</source>
        <translation>Заказ: %1</translation>
    </message>
    <message id="roundContractDoubled">
        <source>Contract: %1, doubled</source>
        <translation>Заказ: %1, удвоенный</translation>
    </message>
    <message id="roundDistributed">
        <source>%1 gave up the hand</source>
        <translation>%1: отказ от игры</translation>
    </message>
    <message id="roundFailed">
        <source>%1 fell short</source>
        <translation>%1: заказ не сыгран</translation>
    </message>
    <message id="roundMade">
        <source>%1 made the contract</source>
        <translation>%1: заказ сыгран</translation>
    </message>
    <message id="scoreLogFailed">
        <source>%1 failed %2</source>
        <translation>%1: не сыграно %2</translation>
    </message>
    <message id="scoreLogGaveUp">
        <source>%1 gave up on %2</source>
        <translation>%1: отказ от %2</translation>
    </message>
    <message id="scoreLogMade">
        <source>%1 made %2</source>
        <translation>%1: сыграно %2</translation>
    </message>
    <message id="scoreLogYouFailed">
        <source>You failed %1</source>
        <translation>Вы не сыграли %1</translation>
    </message>
    <message id="scoreLogYouGaveUp">
        <source>You gave up on %1</source>
        <translation>Вы отказались от %1</translation>
    </message>
    <message id="scoreLogYouMade">
        <source>You made %1</source>
        <translation>Вы сыграли %1</translation>
    </message>
    <message id="screenUnavailable">
        <source>This screen is not available yet.</source>
        <translation>Этот экран пока недоступен.</translation>
    </message>
    <message id="unhideStayDark">
        <source>Stay dark (%1)</source>
        <translation>Остаться в тёмной (%1)</translation>
    </message>
    <message id="unhideWarns">
        <source>Back out and play %1 as an ordinary hand?</source>
        <translation>Выйти из тёмной и играть %1 как обычно?</translation>
    </message>
    <message id="unhideWarnsReopen">
        <source>Back out and play %1? The widow goes back into play — you could lose the hand.</source>
        <translation>Выйти из тёмной и играть %1? Прикуп снова пойдёт на торги — игра может достаться другому.</translation>
    </message>
    <message id="mpDealsSealBroken">
        <source>Warning: the seed the server revealed does not match the seal it gave before the first deal.</source>
        <translation>Внимание: раскрытое сервером зерно раздач не совпадает с печатью, выданной до первой раздачи.</translation>
    </message>
    <message id="mpDealsVerified">
        <source>Fair deal: every hand you were dealt matches the seed the server sealed before the match.</source>
        <translation>Честная раздача: все ваши карты совпадают с зерном, которое сервер запечатал до начала партии.</translation>
    </message>
    <message id="mpDealsIncomplete">
        <source>Deals not checked: part of the match never reached this device, so no hand can be vouched for.</source>
        <translation>Раздачи не проверены: часть партии не дошла до этого устройства, поэтому ни за одну раздачу поручиться нельзя.</translation>
    </message>
    <message id="mpDealsHandMismatch">
        <source>Warning: hand %1 does not match the seed the server sealed before the match.</source>
        <translation>Внимание: раздача %1 не совпадает с зерном, которое сервер запечатал до начала партии.</translation>
    </message>
    <message id="matchAbortedTitle">
        <source>The match stopped</source>
        <translation>Партия остановлена</translation>
    </message>
    <message id="matchAbortedBody">
        <source>An error stopped this match, and it cannot go on. Start a new match, or go back to the menu.</source>
        <translation>Из-за ошибки партия остановилась, и продолжить её нельзя. Начните новую партию или вернитесь в меню.</translation>
    </message>
    <message id="matchAbortedNewMatch">
        <source>New match</source>
        <translation>Новая партия</translation>
    </message>
    <message id="matchAbortedDetail">
        <source>Details: %1</source>
        <translation>Подробности: %1</translation>
    </message>
    <message id="setAsideTitle">
        <source>Some files could not be read</source>
        <translation>Некоторые файлы не удалось прочитать</translation>
    </message>
    <message id="setAsideBody">
        <source>They were damaged or written by another version. Nothing was deleted: each is kept under a new name, and the application goes on without it.</source>
        <translation>Они повреждены или записаны другой версией. Ничего не удалено: каждый сохранён под новым именем, а приложение работает без него.</translation>
    </message>
    <message id="setAsideLine">
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message id="setAsideSavedMatch">
        <source>The saved match</source>
        <translation>Сохранённая партия</translation>
    </message>
    <message id="setAsideSettings">
        <source>Your agreements (the standard ones are used now)</source>
        <translation>Ваши договорённости (сейчас действуют стандартные)</translation>
    </message>
    <message id="setAsidePreferences">
        <source>Your settings (the standard ones are used now)</source>
        <translation>Ваши настройки (сейчас действуют исходные)</translation>
    </message>
    <message id="setAsideArchivedMatch">
        <source>An archived match</source>
        <translation>Партия из архива</translation>
    </message>
    <message id="setAsideSummary">
        <source>The statistics of older matches</source>
        <translation>Статистика прежних партий</translation>
    </message>
    <message id="setAsideRunningMatch">
        <source>The record of the match being played</source>
        <translation>Запись текущей партии</translation>
    </message>
    <message id="saveFailed">
        <source>Your match is not being saved: %1 It is tried again after every move.</source>
        <translation>Партия не сохраняется: %1 Попытка повторяется после каждого хода.</translation>
    </message>
    <message id="saveReasonDiskFull">
        <source>the disk is full.</source>
        <translation>диск заполнен.</translation>
    </message>
    <message id="saveReasonNoAccess">
        <source>its folder may not be written to.</source>
        <translation>в её папку нельзя записывать.</translation>
    </message>
    <message id="saveReasonOther">
        <source>the file could not be written (%1).</source>
        <translation>файл не удалось записать (%1).</translation>
    </message>
    <message id="saveResumed">
        <source>Your match is being saved again.</source>
        <translation>Партия снова сохраняется.</translation>
    </message>
    <message id="settingNotStored">
        <source>This setting is used now but could not be kept for the next start: %1</source>
        <translation>Настройка действует, но не сохранится до следующего запуска: %1</translation>
    </message>
    <message id="roundNoteBolt" numerus="yes">
        <source>Took a bolt (%n this match)</source>
        <translation>
            <numerusform>Болт (%n за партию)</numerusform>
            <numerusform>Болт (%n за партию)</numerusform>
            <numerusform>Болт (%n за партию)</numerusform>
        </translation>
    </message>
    <message id="statsTitle">
        <source>Statistics</source>
        <translation>Статистика</translation>
    </message>
    <message id="statsEmpty">
        <source>No finished matches yet. Your figures appear here after your first match.</source>
        <translation>Законченных партий пока нет. Статистика появится после первой партии.</translation>
    </message>
    <message id="statsChart">
        <source>Your score in the last matches</source>
        <translation>Ваши очки в последних партиях</translation>
    </message>
    <message id="statsMatches">
        <source>Matches</source>
        <translation>Партии</translation>
    </message>
    <message id="statsPlayed">
        <source>Played</source>
        <translation>Сыграно</translation>
    </message>
    <message id="statsWon">
        <source>Won</source>
        <translation>Выиграно</translation>
    </message>
    <message id="statsWinRate">
        <source>Win rate</source>
        <translation>Доля побед</translation>
    </message>
    <message id="statsRangeNote">
        <source>In brackets: where your true win rate lies, with 95 % confidence. It shows from 10 matches on.</source>
        <translation>В скобках — где с уверенностью 95 % лежит ваша истинная доля побед. Появляется с 10 партий.</translation>
    </message>
    <message id="statsHands">
        <source>Hands played</source>
        <translation>Сыграно раздач</translation>
    </message>
    <message id="statsContracts">
        <source>Contracts</source>
        <translation>Заказы</translation>
    </message>
    <message id="statsDeclared">
        <source>Hands you declared</source>
        <translation>Ваши заказы</translation>
    </message>
    <message id="statsMade">
        <source>Contracts made</source>
        <translation>Выполнено</translation>
    </message>
    <message id="statsGaveUp">
        <source>Given up</source>
        <translation>Сдались</translation>
    </message>
    <message id="statsPointsDeclared">
        <source>Points per hand you declared</source>
        <translation>Очков за свой заказ, в среднем</translation>
    </message>
    <message id="statsPointsDefended">
        <source>Points per hand you defended</source>
        <translation>Очков за чужой заказ, в среднем</translation>
    </message>
    <message id="statsAtTheTable">
        <source>At the table</source>
        <translation>За столом</translation>
    </message>
    <message id="statsBolts">
        <source>Bolts</source>
        <translation>Болты</translation>
    </message>
    <message id="statsBarrelMounts">
        <source>Times on the barrel</source>
        <translation>Садились на бочку</translation>
    </message>
    <message id="statsBarrelFalls">
        <source>Falls from the barrel</source>
        <translation>Падения с бочки</translation>
    </message>
    <message id="statsGoldenDeals">
        <source>Golden deals</source>
        <translation>Золотые раздачи</translation>
    </message>
    <message id="statsBestAndWorst">
        <source>Best and worst</source>
        <translation>Лучшая и худшая</translation>
    </message>
    <message id="statsBest">
        <source>Best match</source>
        <translation>Лучшая партия</translation>
    </message>
    <message id="statsWorst">
        <source>Worst match</source>
        <translation>Худшая партия</translation>
    </message>
    <message id="statsUnreadable" numerus="yes">
        <source>%n archived matches could not be read and are not counted.</source>
        <translation>
            <numerusform>%n сохранённую партию не удалось прочитать, она не учтена.</numerusform>
            <numerusform>%n сохранённые партии не удалось прочитать, они не учтены.</numerusform>
            <numerusform>%n сохранённых партий не удалось прочитать, они не учтены.</numerusform>
        </translation>
    </message>
    <message id="statsPercent">
        <source>%1 %</source>
        <translation>%1 %</translation>
    </message>
    <message id="statsPercentWithRange">
        <source>%1 % (%2–%3 %)</source>
        <translation>%1 % (%2–%3 %)</translation>
    </message>
    <message id="statsWonOf">
        <source>%1 of %2 won</source>
        <translation>выиграно %1 из %2</translation>
    </message>
    <message id="statsMatchMark">
        <source>%1 on %2</source>
        <translation>%1, %2</translation>
    </message>
    <message id="statsYourMatches">
        <source>Matches to replay</source>
        <translation>Партии для повтора</translation>
    </message>
    <message id="statsImport">
        <source>Import a match</source>
        <translation>Загрузить партию</translation>
    </message>
    <message id="statsImportedTag">
        <source>Imported</source>
        <translation>Загружена</translation>
    </message>
    <message id="statsRemoveMatch">
        <source>Remove</source>
        <translation>Удалить</translation>
    </message>
    <message id="statsRemoveTitle">
        <source>Remove this match?</source>
        <translation>Удалить эту партию?</translation>
    </message>
    <message id="statsRemoveBody">
        <source>It leaves the list and the figures, and it cannot be replayed afterwards.</source>
        <translation>Партия исчезнет из списка и из статистики, и пересмотреть её больше не получится.</translation>
    </message>
    <message id="matchResultWon">
        <source>Won</source>
        <translation>Победа</translation>
    </message>
    <message id="matchResultLost">
        <source>Lost</source>
        <translation>Поражение</translation>
    </message>
    <message id="matchResultUndecided">
        <source>No winner</source>
        <translation>Без победителя</translation>
    </message>
    <message id="matchResultAbandoned">
        <source>Left unfinished</source>
        <translation>Не доиграна</translation>
    </message>
    <message id="matchRowTitle">
        <source>%1 — %2</source>
        <translation>%1 — %2</translation>
    </message>
    <message id="matchRowDetail">
        <source>%1 · hands: %2 · your score %3</source>
        <translation>%1 · раздач: %2 · ваш счёт %3</translation>
    </message>
    <message id="importFailedTitle">
        <source>The match was not imported</source>
        <translation>Партия не загружена</translation>
    </message>
    <message id="importUnreadable">
        <source>The file is not a whole match file: it may be cut short, or of another kind.</source>
        <translation>Файл не является целой записью партии: он оборван или другого вида.</translation>
    </message>
    <message id="importOtherVersion">
        <source>The file was written by another version of the game and cannot be read here.</source>
        <translation>Файл записан другой версией игры и здесь не читается.</translation>
    </message>
    <message id="importMalformed">
        <source>The match file is damaged: some of its parts are missing or wrong.</source>
        <translation>Файл партии повреждён: части записи нет или она неверна.</translation>
    </message>
    <message id="importDoesNotReplay">
        <source>The moves in the file do not fit its deals, so the match cannot be shown truthfully.</source>
        <translation>Ходы в файле не сходятся с его раздачами, поэтому партию нельзя показать честно.</translation>
    </message>
    <message id="importNotKept">
        <source>The match could not be kept on this device. Is the disk full?</source>
        <translation>Партию не удалось сохранить на устройстве. Может быть, диск заполнен?</translation>
    </message>
    <message id="importDone">
        <source>The match was imported. In the list, by its end: %1</source>
        <translation>Партия импортирована. В списке, по времени окончания: %1</translation>
    </message>
    <message id="importAlreadyHeld">
        <source>This match was imported before. In the list, by its end: %1</source>
        <translation>Эта партия уже была импортирована. В списке, по времени окончания: %1</translation>
    </message>
    <message id="replayTitle">
        <source>Replay</source>
        <translation>Повтор партии</translation>
    </message>
    <message id="replayExport">
        <source>Export to a file</source>
        <translation>Сохранить в файл</translation>
    </message>
    <message id="fileSave">
        <source>Save</source>
        <translation>Сохранить</translation>
    </message>
    <message id="fileOpen">
        <source>Open</source>
        <translation>Открыть</translation>
    </message>
    <message id="replayExported">
        <source>Saved to %1</source>
        <translation>Сохранено: %1</translation>
    </message>
    <message id="replayExportFailed">
        <source>The file could not be written: %1</source>
        <translation>Файл не удалось записать: %1</translation>
    </message>
    <message id="replayPosition">
        <source>Hand %1 of %2 · move %3 of %4</source>
        <translation>Раздача %1 из %2 · ход %3 из %4</translation>
    </message>
    <message id="replayForward">
        <source>Next move</source>
        <translation>Следующий ход</translation>
    </message>
    <message id="replayBack">
        <source>Previous move</source>
        <translation>Предыдущий ход</translation>
    </message>
    <message id="replayNextTrick">
        <source>To the end of the trick</source>
        <translation>До конца взятки</translation>
    </message>
    <message id="replayNextHand">
        <source>Next hand</source>
        <translation>Следующая раздача</translation>
    </message>
    <message id="replayPreviousHand">
        <source>Start of the hand</source>
        <translation>К началу раздачи</translation>
    </message>
    <message id="replayDiverges">
        <source>The replay parts from the record in hand %1 and stops here rather than show something else.</source>
        <translation>Повтор расходится с записью в раздаче %1 и остановлен здесь, чтобы не показать неправду.</translation>
    </message>
    <message id="replayRecordEnds">
        <source>The record ends here: the match was left unfinished.</source>
        <translation>Запись кончается здесь: партия не доиграна.</translation>
    </message>
    <message id="replayMatchOver">
        <source>End of the match.</source>
        <translation>Конец партии.</translation>
    </message>
    <message id="replayNotFound">
        <source>This match is no longer in the archive.</source>
        <translation>Этой партии больше нет в архиве.</translation>
    </message>
</context>
</TS>
