/*
 * Plays one hand from the deal to its tally as a coroutine, asking the seats for every decision
 * and reporting each stage to the observer. The steps called by run() share the hands, declarer,
 * contract, trump and beliefs as members, and each step relies on what the earlier ones left
 * there, so their order matters. A throw-in or a distribution ends the hand before any trick.
 * Bids, gifts, cards and marriages from the seats are checked against the engine's own state, and
 * an illegal one ends the hand with an exception.
 */
#include "hand_engine.h"

#include <algorithm>
#include <string>

#include "errors.h"
#include "marriage.h"

namespace ledrin {

namespace {

constexpr Points kHiddenContract = 120;
constexpr int kFourAcesBonus = 200;

int nextSeat(int seat) {
  return (seat + 1) % kSeatCount;
}

int countRank(const Cards& cards, Rank rank) {
  return int(std::count_if(cards.begin(), cards.end(), [rank](Card c) { return c.rank == rank; }));
}

}  // namespace

HandEngine::HandEngine(Seats seats, Deal deal, PerSeat<Points> distributionCounts, int firstBidder,
                       bool goldenRingArmed, std::shared_ptr<GameObserver> observer,
                       PerSeat<bool> onBarrel, GameRules rules, PerSeat<Points> runningScores)
    : _seats(std::move(seats)),
      _deal(std::move(deal)),
      _distributionCounts(distributionCounts),
      _firstBidder(firstBidder),
      _goldenRingArmed(goldenRingArmed),
      _observer(std::move(observer)),
      _onBarrel(onBarrel),
      _rules(std::move(rules)),
      _runningScores(runningScores) {
  // The working hands change with the widow, the gifts and the play, while _deal keeps the cards
  // as dealt. They are filled here and not in run(), so one engine object serves for one run.
  for (int seat = 0; seat < kSeatCount; ++seat) _hands[seat] = _deal.hands[seat];
}

// Reads _declarerSeat, so the answer has meaning only once the auction has set it. The barrel
// forbids a hidden game only when both the declarer's flag and the rule are set.
bool HandEngine::mayPlayHidden() const {
  return _rules.allowHiddenGame && !(_onBarrel[_declarerSeat] && _rules.forbidHiddenGameOnBarrel);
}

// Like mayPlayHidden, this depends on the declarer being known. A distributionsPerGame below 1
// means no limit; with a limit of 2, a declarer who has distributed once may do so again, and one
// who has done it twice may not. The extra condition for hidden games is in _distributes.
bool HandEngine::mayDistribute() const {
  if (_onBarrel[_declarerSeat] && !_rules.allowDistributeOnBarrel) return false;
  if (_goldenRingArmed && !_rules.allowDistributeInGolden) return false;
  return _rules.distributionsPerGame < 1 ||
         _distributionCounts[_declarerSeat] < _rules.distributionsPerGame;
}

Task<HandPlayOutcome> HandEngine::run() {
  // 1-2. Fresh counters and beliefs, then the deal.
  _bids = _declaredMarriages = _trickPoints = _marriagePoints = PerSeat<Points>{};
  _beliefs = BeliefSystem();
  for (int seat = 0; seat < kSeatCount; ++seat) {
    _beliefs.dealHand(seat, _hands[seat]);
    // The hands stay unchanged until _takeWidow, so these lists remain correct for every bidding
    // turn, those of a reopened auction included.
    _auctionHands[seat] = SharedCards(_hands[seat]);
  }
  co_await _observer->onDeal(_deal);
  if (_goldenRingArmed) co_await _observer->onGoldenDeal();

  // 3. The auction.
  const AuctionResult auction = co_await _runAuction(0, std::nullopt);
  _declarerSeat = auction.declarerSeat;
  _contract = auction.contract;
  co_await _observer->onAuctionWon(_declarerSeat, _contract);

  // 4-6. The hidden game, the widow's visibility, and abandoning the hidden game.
  co_await _offerHiddenGame();
  // Fixed before _offerUnhide, which may clear _hiddenGame and change the contract. Asking again
  // afterwards could give another answer than the one announced here, and _takeWidow must tell the
  // beliefs the same thing as the table was told.
  const bool widowShown = _widowShownToTable();
  co_await _observer->onWidowRevealed(widowShown);
  co_await _offerUnhide(auction.contract);

  // 7-8. The widow, and the throw-in after it.
  co_await _takeWidow(widowShown);
  if (_thrownInAfterWidow()) {
    co_await _observer->onRedeal();
    HandPlayOutcome outcome = _outcome();
    outcome.redeal = true;
    co_return co_await _finish(outcome);
  }

  // 9-10. Distribution.
  const DiscardContext discardContext = _discardContext();
  // The context is built after _takeWidow, so it holds the declarer's ten cards, and after any
  // reopened auction, so it names the final declarer and contract.
  if (co_await _distributes(discardContext)) {
    co_await _observer->onDistribute(_declarerSeat);
    HandPlayOutcome outcome = _outcome();
    outcome.distributed = true;
    // _hiddenGame can still be set here when the rules let a hidden game be distributed; the
    // outcome reports such a hand as not hidden.
    outcome.hiddenGame = false;
    co_return co_await _finish(outcome);
  }

  // 11-14. Gifts, raise, tricks, tally.
  co_await _giveAway(discardContext);
  // The raise comes after the gifts, so the declarer decides on the eight cards it will play with.
  co_await _offerRaise();
  co_await _playTricks();
  HandPlayOutcome outcome = _outcome();
  outcome.tally = _finalTally();
  co_return co_await _finish(outcome);
}

// Copies the contract and declarer as they are at the call, so it must run after the last step
// that can change them on the path taken.
HandPlayOutcome HandEngine::_outcome() const {
  HandPlayOutcome outcome;
  outcome.contract = _contract;
  outcome.declarerSeat = _declarerSeat;
  outcome.hiddenGame = _hiddenGame;
  return outcome;
}

// All three endings of run() pass through here, so the observer hears of the result before the
// caller receives it.
Task<HandPlayOutcome> HandEngine::_finish(HandPlayOutcome outcome) {
  co_await _observer->onHandFinished(outcome);
  co_return outcome;
}

// ---- Auction ----

BidContext HandEngine::_bidContext(int seat, Points high, bool mustOpen) const {
  return BidContext{seat,     _auctionHands[seat], high,      _rules,
                    mustOpen, _runningScores,      _onBarrel, _goldenRingArmed};
}

// Goes round the table from the first bidder, starting from `high` held by `highSeat`, or from 0
// and no seat for a fresh auction. `fresh` is taken at entry because the first bid overwrites
// highSeat. Example: seat 1 opens at 100, seat 2 passes, seat 0 bids 110 and seat 1 passes; one
// seat is active and it holds the high, so the loop ends with seat 0 at 110.
Task<HandEngine::AuctionResult> HandEngine::_runAuction(Points high, std::optional<int> highSeat) {
  const bool fresh = !highSeat;
  const Bidding bidding(_rules);
  PerSeat<bool> passed{};
  int active = kSeatCount;
  // Until one seat is left holding the high. While no unpassed seat holds it (nobody has bid yet,
  // or a reopened auction's abandoning declarer has passed), the last unpassed seat has not had
  // its turn and is asked too. When all pass, a fresh auction goes to the first bidder at the
  // minimum and a reopened one stays with the declarer who held it.
  const auto lastSeatStillToBeAsked = [&] { return !highSeat || passed[*highSeat]; };
  for (int seat = _firstBidder; active > 1 || (active == 1 && lastSeatStillToBeAsked());
       seat = nextSeat(seat)) {
    // A pass is final for this auction, which is what makes `active` count down and the loop end.
    if (passed[seat]) continue;
    // Only the first bidder's first turn of a fresh auction must open.
    const bool mustOpen = fresh && !highSeat && seat == _firstBidder && high == 0;
    const Bid bid = co_await _seats[seat]->bid(_bidContext(seat, high, mustOpen));
    // Legality is judged on the engine's own hand and on the high the seat was shown. A first
    // bidder who must open may still pass when no opening amount is legal for it.
    if (!bidding.isLegal(bid, high, _hands[seat], _onBarrel[seat], mustOpen))
      throw IllegalBidException(seat, bid, high, bidding.minimumAmount(high, _onBarrel[seat]));
    if (bid.isPass) {
      passed[seat] = true;
      --active;
    } else {
      high = bid.amount;
      highSeat = seat;
      // A later pass leaves this value alone, so a seat that bid 110 and then dropped out still
      // shows 110 to the players during the tricks.
      _bids[seat] = std::max(_bids[seat], bid.amount);
    }
    co_await _observer->onBid(seat, bid);
  }
  // Nobody bid: the first bidder could not open and everyone passed.
  if (!highSeat) co_return AuctionResult{_firstBidder, _rules.minBid};
  co_return AuctionResult{*highSeat, high};
}

// ---- Hidden game and widow ----

Task<void> HandEngine::_offerHiddenGame() {
  _hiddenGame = false;
  if (!mayPlayHidden()) co_return;
  HiddenGameContext context{_declarerSeat,   SharedCards(_hands[_declarerSeat]), _contract,
                            kHiddenContract, _onBarrel[_declarerSeat],           _rules,
                            _runningScores};
  _hiddenGame = co_await _seats[_declarerSeat]->wantsHiddenGame(std::move(context));
  if (!_hiddenGame) co_return;
  // The hidden contract replaces the auction amount, whether that was lower or higher. run() keeps
  // the auction amount in its own variable, so _offerUnhide can restore it.
  _contract = kHiddenContract;
  co_await _observer->onHiddenGame(_declarerSeat, kHiddenContract);
}

// Runs after the hidden game is settled, so a hidden game is compared with the minimum bid by its
// 120, not by the amount that won the auction.
bool HandEngine::_widowShownToTable() const {
  if (!_rules.revealWidowToTable) return false;
  if (_rules.hideWidowOnMinimumBid && _contract <= _rules.minBid) return false;
  return !(_hiddenGame && _rules.hideWidowInHiddenGame);
}

// Lets the hidden declarer look at the widow and go back to the auction contract: a hand won at
// 100 and hidden at 120 returns to 100. It must finish before _takeWidow, because a reopened
// auction can change who receives the widow. The winner of that auction is not offered a hidden
// game again.
Task<void> HandEngine::_offerUnhide(Points auctionContract) {
  if (!_hiddenGame || !_rules.allowUnhide) co_return;
  const bool reopens = !_rules.unhiderTakesWidowUncontested;
  UnhideContext context{_declarerSeat,   SharedCards(_hands[_declarerSeat]),
                        _deal.widow,     _contract,
                        auctionContract, reopens,
                        _rules,          _runningScores};
  if (!co_await _seats[_declarerSeat]->wantsToUnhide(std::move(context))) co_return;
  _hiddenGame = false;
  _contract = auctionContract;
  co_await _observer->onUnhide(_declarerSeat, auctionContract);
  if (!reopens) co_return;
  const AuctionResult auction = co_await _reopenAuction(auctionContract, _declarerSeat);
  _declarerSeat = auction.declarerSeat;
  _contract = auction.contract;
  co_await _observer->onAuctionWon(_declarerSeat, _contract);
}

// Brings the declarer from seven cards to ten. `shown` must be the value already announced to the
// table, since the beliefs use it too.
Task<void> HandEngine::_takeWidow(bool shown) {
  Cards& hand = _hands[_declarerSeat];
  hand.insert(hand.end(), _deal.widow.begin(), _deal.widow.end());
  _beliefs.takeWidow(_declarerSeat, _deal.widow, shown);
  co_await _observer->onWidowTaken(_declarerSeat);
}

// Needs the widow in the declarer's hand, as the nines are counted over all ten cards. When only
// minimum-bid hands qualify, a contract above minBid rules the throw-in out whatever the cards.
bool HandEngine::_thrownInAfterWidow() const {
  if (!_rules.reshuffleOnFourNinesAfterWidow) return false;
  if (_rules.reshuffleOnlyAtMinimumBid && _contract > _rules.minBid) return false;
  return countRank(_hands[_declarerSeat], Rank::nine) == 4;
}

// ---- Distribution, gifts and raise ----

DiscardContext HandEngine::_discardContext() const {
  std::vector<int> opponents;
  for (int seat = 0; seat < kSeatCount; ++seat)
    if (seat != _declarerSeat) opponents.push_back(seat);
  return DiscardContext{SharedCards(_hands[_declarerSeat]),
                        _declarerSeat,
                        std::move(opponents),
                        _contract,
                        _rules,
                        _onBarrel,
                        _goldenRingArmed,
                        _runningScores,
                        _distributionCounts};
}

Task<bool> HandEngine::_distributes(const DiscardContext& context) {
  // A forced ending settles the question without asking the seat or checking the rules. The made
  // and failed endings answer false, so the hand goes on to _finalTally, where they take effect.
  if (forcedEnding) co_return *forcedEnding == ForcedHandEnding::distributed;
  if (!mayDistribute() || (_hiddenGame && !_rules.allowDistributeInHiddenGame)) co_return false;
  co_return co_await _seats[_declarerSeat]->wantsToDistribute(context);
}

// The count and the one-per-opponent test together also exclude a gift to the declarer or to an
// unknown seat: with two gifts and two opponents served once each, none is left over.
void HandEngine::_validateGifts(const CardGifts& gifts, const std::vector<int>& opponents) const {
  if (gifts.size() != opponents.size())
    throw StateError("declarer must pass one card to each opponent");
  for (int opponent : opponents) {
    const auto receiving = std::count_if(gifts.begin(), gifts.end(),
                                         [&](const CardGift& g) { return g.toSeat == opponent; });
    if (receiving != 1) throw StateError("each opponent must receive exactly one card");
  }
  const Cards& hand = _hands[_declarerSeat];
  for (std::size_t i = 0; i < gifts.size(); ++i) {
    // The hand is not reduced during the check, so contains() alone would accept the same card
    // given twice.
    const bool duplicate = std::any_of(gifts.begin(), gifts.begin() + long(i),
                                       [&](const CardGift& g) { return g.card == gifts[i].card; });
    if (duplicate || !contains(hand, gifts[i].card))
      throw StateError("declarer cannot pass a card it does not hold");
  }
}

Task<void> HandEngine::_giveAway(const DiscardContext& context) {
  const CardGifts gifts = co_await _seats[_declarerSeat]->discard(context);
  // All gifts are checked before the first card moves, so a rejected answer leaves the hands as
  // they were.
  _validateGifts(gifts, context.opponents);
  const bool shown = _rules.revealDiscardToTable;
  // After the loop each seat holds eight cards: the declarer 10 - 2, each opponent 7 + 1. The
  // observer receives the card even when `shown` is false, together with the flag.
  for (const CardGift& gift : gifts) {
    removeFirst(_hands[_declarerSeat], gift.card);
    _hands[gift.toSeat].push_back(gift.card);
    _beliefs.discardToOpponent(_declarerSeat, gift.toSeat, rankOrder(gift.card.rank),
                               suitIndex(gift.card.suit), shown);
    co_await _observer->onGift(gift.toSeat, gift.card, shown);
  }
}

Task<void> HandEngine::_offerRaise() {
  if (_hiddenGame || (_goldenRingArmed && !_rules.allowRaiseInGolden)) co_return;
  RaiseContext context{SharedCards(_hands[_declarerSeat]), _contract, _rules};
  const std::optional<Points> raise =
      co_await _seats[_declarerSeat]->raiseContract(std::move(context));
  if (!raise || *raise <= _contract) co_return;
  _contract = *raise;
  co_await _observer->onContractRaised(_contract);
}

// ---- Trick play ----

Task<void> HandEngine::_playTricks() {
  // Counted before the loop because the hand shrinks with each trick. forcedEnding is read again
  // before every trick, so setting it during play lets the current trick finish and stops the
  // next.
  const int tricks = int(_hands[_declarerSeat].size());
  int leader = _declarerSeat;
  for (int i = 0; i < tricks && !forcedEnding; ++i) leader = co_await _playTrick(leader);
}

// Gathers the state anew for each card asked for, with the asking seat's own hand and belief and
// no other seat's.
PlayContext HandEngine::_playContext(int seat, const Trick& trick, Cards legal,
                                     SuitSet declarable) const {
  PlayContext context;
  context.seat = seat;
  context.hand = SharedCards(_hands[seat]);
  context.trick = trick;
  context.rules = _rules;
  context.runningScores = _runningScores;
  context.onBarrel = _onBarrel;
  context.goldenDeal = _goldenRingArmed;
  context.hiddenGame = _hiddenGame;
  context.bids = _bids;
  context.declaredMarriages = _declaredMarriages;
  context.legalCards = std::move(legal);
  context.declarableMarriages = declarable;
  context.trickPoints = _trickPoints;
  context.marriagePoints = _marriagePoints;
  context.contract = _contract;
  context.declarerSeat = _declarerSeat;
  context.beliefPool = _beliefs[seat].pool;
  context.belief = _beliefs[seat];
  context.trumpDeclarerSeat = _trumpDeclarerSeat;
  return context;
}

// Plays one trick and returns its winner, who leads the next. With leader 2 the seats are asked in
// the order 2, 0, 1.
Task<int> HandEngine::_playTrick(int leader) {
  co_await _observer->onTrickStart(_tricksPlayed);
  Trick trick(leader, _trump);
  for (int i = 0; i < kSeatCount; ++i) {
    const int seat = (leader + i) % kSeatCount;
    const bool leads = i == 0;
    Cards& hand = _hands[seat];
    // Computed before the seat answers, so a lead is judged under the trump in force before any
    // marriage declared with it; the followers are judged under the new one.
    Cards legal = leads ? legalLeads(hand, seat, _trump, _trumpDeclarerSeat, _rules)
                        : legalFollows(hand, trick, _rules);
    // No marriage on the hand's first lead unless the rules allow trumps from the first move.
    const bool mayDeclare = leads && (_rules.trumpsFromFirstMoveEnabled || _tricksPlayed > 0);
    const SuitSet declarable = mayDeclare ? Marriage::available(hand) : SuitSet();

    // `legal` is passed as a copy because the answer is checked against it below.
    const Play play = co_await _seats[seat]->play(_playContext(seat, trick, legal, declarable));
    co_await _applyMarriage(seat, play, leads, declarable);
    trick.trump = _trump;  // a marriage declared with the lead is trump for this very trick
    // Must come before removeFirst, since the bonus counts the aces still in hand, the led one
    // included.
    co_await _applyFourAcesLeadBonus(seat, play, leads);
    if (!contains(legal, play.card))
      throw StateError("illegal card " + play.card.text() + " from seat " + std::to_string(seat));

    removeFirst(hand, play.card);
    trick.add(seat, play.card);
    co_await _observer->onCardPlayed(seat, play.card, trick);
    std::optional<int> trumpIndex;
    if (_trump) trumpIndex = suitIndex(*_trump);
    // Comes after trick.add, so that on the lead the leader's own card already gives the led suit.
    // The trump passed on includes a marriage declared in this trick.
    _beliefs.cardPlayed(leader, suitIndex(*trick.ledSuit()), seat, rankOrder(play.card.rank),
                        suitIndex(play.card.suit), trumpIndex);
  }
  const int winner = trick.winner()->seat;
  const int points = trick.points();
  _trickPoints[winner] += points;
  // Raised only after the last card, so the whole first trick sees 0, which is what mayDeclare
  // tests, and onTrickStart numbers the tricks from 0.
  ++_tricksPlayed;
  co_await _observer->onTrickWon(winner, points);
  co_return winner;
}

Task<void> HandEngine::_applyMarriage(int seat, const Play& play, bool leads, SuitSet declarable) {
  if (!play.marriage) co_return;
  const Suit suit = *play.marriage;
  if (!leads || !declarable.contains(suit))
    throw StateError("seat " + std::to_string(seat) + " cannot declare a " + toString(suit) +
                     " marriage now");
  if (play.card.suit != suit) throw StateError("marriage declaration must lead the marriage suit");
  // A later marriage replaces both the trump and its declarer.
  _trump = suit;
  _trumpDeclarerSeat = seat;
  const int factor = _goldenRingArmed && _rules.doubleMarriageInGolden ? 2 : 1;
  const Points scored = Points(marriageValue(suit)) * factor;
  // The doubling counts in the score but not in _declaredMarriages: hearts in a doubled golden
  // deal add 200 here and 100 there.
  _marriagePoints[seat] += scored;
  _declaredMarriages[seat] += marriageValue(suit);
  _beliefs.marriageRevealed(seat, suitIndex(suit));
  co_await _observer->onMarriage(seat, suit, scored);
}

// Pays at most once a hand, because after the first ace is led only three remain. The 200 goes
// into the marriage points, not the trick points.
Task<void> HandEngine::_applyFourAcesLeadBonus(int seat, const Play& play, bool leads) {
  if (!_rules.fourAcesLeadBonus || !leads || play.card.rank != Rank::ace) co_return;
  if (countRank(_hands[seat], Rank::ace) != kSuitCount) co_return;
  _marriagePoints[seat] += kFourAcesBonus;
  co_await _observer->onFourAcesBonus(seat);
}

// A forced ending rewrites the declarer's points alone. For a made contract of 140 the trick
// points become 140 and the marriage points 0, so the sum is exactly the contract whatever was
// played; the opponents keep what they have taken so far. With no forced ending both comparisons
// are false and the real points stand.
HandTally HandEngine::_finalTally() const {
  HandTally tally{_trickPoints, _marriagePoints};
  if (forcedEnding == ForcedHandEnding::madeContract) {
    tally.trickPoints[_declarerSeat] = _contract;
    tally.marriagePoints[_declarerSeat] = 0;
  } else if (forcedEnding == ForcedHandEnding::failedContract) {
    tally.trickPoints[_declarerSeat] = 0;
    tally.marriagePoints[_declarerSeat] = 0;
  }
  return tally;
}

}  // namespace ledrin
