/*
 * Reacts to each step of a match by updating the public state fields, reporting the change through
 * a callback, driving the table and sound, and then finishing at once, after a pause or after an
 * answer from the prompter. The caller is expected to await each task, since that is what spaces
 * the steps. State builds up over a hand: the deal clears it, the auction sets declarer and
 * contract, tricks and marriages add hand points, and scoring turns the stored tally into a round
 * summary. With skipPacing on, pauses and most prompts drop out, but the state is still updated.
 */
#include "table_observer.h"

#include <QTimer>
#include <algorithm>

#include "game_audio.h"
#include "game_settings.h"
#include "qt_tasks.h"

namespace ledrin::app {

// The values follow the field order of TablePacing, so reordering the fields would silently swap
// pauses. A base of 350 gives 350, 700, 1750, 1050, 420, 500 and 3000: the last three are held up
// by their minimums. Only turnDelay has no minimum.
TablePacing TablePacing::forBeat(int base) {
  return {base,
          std::max(2 * base, 550),
          std::max(5 * base, 1400),
          std::max(3 * base, 1000),
          std::max(base, 420),
          std::max(base, 500),
          std::max(8 * base, 3000)};
}

// The minimums are not applied again after scaling, so a factor of 0.5 turns a glance of 550 into
// 275. Fractions of a millisecond are cut off.
TablePacing TablePacing::scaled(double factor) const {
  const auto scale = [factor](int ms) { return int(ms * factor); };
  return {scale(turnDelay), scale(glance),  scale(read),      scale(trickHold),
          scale(cardBeat),  scale(bidBeat), scale(widowStudy)};
}

TableObserver::TableObserver(CardTable& table, TableTexts& texts,
                             std::function<void()> onScoresChanged, TablePrompter& prompter,
                             GameSettings& settings, GameAudio& audio)
    : _table(table),
      _texts(texts),
      _onScoresChanged(std::move(onScoresChanged)),
      _prompter(prompter),
      _settings(settings),
      _audio(audio) {}

// Computed afresh on each call, so a new speed setting takes effect from the next pause.
TablePacing TableObserver::pacing() const {
  return TablePacing::forBeat(_settings.turnDelayMs()).scaled(pauseScale);
}

Task<void> TableObserver::_pause(int ms) {
  if (skipPacing) return Task<void>::ready();
  return _wait(ms);
}

// Does not look at skipPacing itself; a caller that comes here directly instead of through _pause
// has to check it first.
Task<void> TableObserver::_wait(int ms) {
  if (onPause) onPause(ms);
  return delay(&_table, ms);
}

int TableObserver::_dwell(bool concernsHuman) const {
  return concernsHuman ? pacing().read : pacing().glance;
}

// With "confirm each step" on, a step that concerns the person waits for their OK below the
// banner; otherwise the table holds it long enough to read.
Task<void> TableObserver::_hold(bool concernsHuman, bool answered) {
  // With answered set, no OK is asked for even when steps are confirmed, and the step is merely
  // timed.
  if (skipPacing) co_return;
  if (concernsHuman && !answered && _confirming())
    co_await _prompter.acknowledge();
  else
    co_await _wait(_dwell(concernsHuman));
}

// Whether the person confirms each step with an OK: only at a local table, and only when asked
// for in the settings.
bool TableObserver::_confirming() const {
  return localMatch && _settings.confirmSteps();
}

// Callers write the state fields before calling this, so the callback finds the new values. An
// empty callback is allowed.
void TableObserver::_changed() {
  if (_onScoresChanged) _onScoresChanged();
}

void TableObserver::_flash(const QString& text) {
  _table.flashBanner(text, kFlashMs);
}

void TableObserver::_showContract() {
  if (!declarerSeat) return;
  _table.showBid(*declarerSeat, _texts.contractBubble(contract, hiddenGame), false);
}

// The baseline is set as well because onHandScored hands it to roundSummaryFor; a hand scored
// before the next deal would otherwise be measured against old scores.
void TableObserver::restoreScores(const PerSeat<Points>& restored) {
  scores = restored;
  scoresAtDeal = restored;
}

// Clears what belongs to one hand and keeps the current scores as the baseline for its summary.
// The golden flag is cleared too, so onGoldenDeal has to come after this call for its mark to
// last.
Task<void> TableObserver::onDeal(const Deal& deal) {
  trumpSuit.reset();
  trumpSeat.reset();
  declarerSeat.reset();
  contract = 0;
  goldenDeal = false;
  hiddenGame = false;
  handPoints = {};
  scoresAtDeal = scores;
  lastTrick.reset();
  _trickPlays.clear();
  _ownFlights.clear();
  _table.setDeal(deal.hands, deal.widow);
  _audio.shuffle();
  _changed();
  co_await _pause(pacing().turnDelay);
}

// Not a coroutine: the work is done during the call itself, and the caller gets a task that is
// already finished, so the banner does not hold up the match.
Task<void> TableObserver::onGoldenDeal() {
  goldenDeal = true;
  _changed();
  _flash(_texts.goldenDeal());
  return Task<void>::ready();
}

Task<void> TableObserver::onBid(int seat, Bid bid) {
  if (bid.isPass)
    _table.showBid(seat, _texts.passBubble(), true);
  else
    _table.showBid(seat, QString::number(bid.amount), false);
  return _pause(pacing().bidBeat);
}

// Declarer and contract are stored before the skipPacing check, because later steps read them even
// when nothing is shown.
Task<void> TableObserver::onAuctionWon(int declarer, Points won) {
  declarerSeat = declarer;
  contract = won;
  _changed();
  // The auction is over: nobody is asked anything until the declarer's next question.
  _table.setActiveSeat(std::nullopt);
  if (skipPacing) co_return;
  if (_confirming()) {
    co_await _prompter.showAuctionWon(declarer, won);
  } else {
    _flash(_texts.playingContract(declarer, won));
    co_await _pause(_dwell(declarer == 0));
  }
}

Task<void> TableObserver::onHiddenGame(int declarer, Points hidden) {
  hiddenGame = true;
  contract = hidden;
  _changed();
  _flash(_texts.hiddenGame(declarer));
  return Task<void>::ready();
}

Task<void> TableObserver::onWidowRevealed(bool shown) {
  _table.clearBids();
  _table.setBanner(std::nullopt);
  // An unknown declarer counts as seat 0, so the widow is then revealed.
  const int declarer = declarerSeat.value_or(0);
  // A widow kept from the table is left face down only when another seat declares; the person
  // still sees their own. The short beat stands in for the reveal.
  if (!shown && declarer != 0) {
    co_await _pause(pacing().turnDelay);
    co_return;
  }
  _table.revealWidow();
  if (skipPacing) co_return;
  // Online the person's own widow is still taken with an OK when steps are confirmed.
  if (_settings.confirmSteps() && (localMatch || declarer == 0))
    co_await _prompter.confirmWidow(declarer);
  else
    co_await _pause(declarer == 0 ? pacing().read : pacing().widowStudy);
}

Task<void> TableObserver::onUnhide(int declarer, Points restored) {
  hiddenGame = false;
  contract = restored;
  _changed();
  _flash(_texts.unhide(declarer));
  return Task<void>::ready();
}

Task<void> TableObserver::onWidowTaken(int declarer) {
  _table.clearBids();
  _table.setBanner(std::nullopt);
  _audio.move();
  co_await _table.giveWidowTo(declarer);
}

Task<void> TableObserver::onGift(int toSeat, Card card, bool shown) {
  // The banner stays up while the card is on its way and is removed only after that task has
  // finished.
  _table.setBanner(_texts.giftTo(toSeat));
  _audio.move();
  co_await _table.giftCard(card, shown, toSeat);
  _table.setBanner(std::nullopt);
}

Task<void> TableObserver::onContractRaised(Points raised) {
  contract = raised;
  _changed();
  return Task<void>::ready();
}

Task<void> TableObserver::onDistribute(int declarer) {
  _table.setBanner(_texts.gaveUp(declarer));
  co_await _hold(declarer == 0, true);
  _table.setBanner(std::nullopt);
}

Task<void> TableObserver::onTrickStart(int trickIndex) {
  // Only the first trick announces the contract. It is read now rather than at the auction because
  // it may have been raised or played dark since. The badge follows the banner, after the widow
  // steps have cleared the earlier bids.
  if (trickIndex != 0 || !declarerSeat) co_return;
  _table.setBanner(_texts.playingContract(*declarerSeat, contract));
  co_await _hold(*declarerSeat == 0, true);
  _table.setBanner(std::nullopt);
  _showContract();
}

Task<void> TableObserver::onCardPlayed(int seat, Card card, const Trick& trick) {
  // The trick already contains this card, so a size of 1 marks the first card of a new trick, and
  // the third card gets position 2 below.
  if (trick.size() == 1) _trickPlays.clear();
  _trickPlays.emplace_back(seat, card);
  if (seat != 0) co_await _pause(pacing().cardBeat);
  if (_ownCard && _ownCard->card == card) {
    // The pending card is released before the wait, so it cannot match again while this coroutine
    // is suspended; the local pointer keeps the completer alive until then.
    auto landed = _ownCard->landed;
    _ownCard.reset();
    if (!landed->isCompleted()) co_await *landed;
    co_return;
  }
  const int position = trick.size() - 1;
  _audio.move();
  co_await _table.playToTrick(card, position, _texts.seatName(seat));
}

Task<void> TableObserver::showOwnCard(Card card, int index) {
  auto landed = std::make_shared<Completer<void>>();
  // Recorded before the flight starts, so that a report of the card finds it and waits on the same
  // completer.
  _ownCard = OwnCard{card, landed};
  _audio.move();
  // The flight runs on while the answer travels; the server's report of the card is the one
  // that waits for it to land.
  _ownFlights.push_back(
      startWithPostedEnd(_table.playToTrick(card, index, _texts.seatName(0)), &_table, landed));
  co_return;
}

// Drops only the expected match, not the flight, whose task stays in _ownFlights. A later report
// of that card is then played like any other.
void TableObserver::forgetOwnCard() {
  _ownCard.reset();
}

Task<void> TableObserver::onMarriage(int seat, Suit suit, Points points) {
  trumpSuit = suit;
  trumpSeat = seat;
  handPoints[seat] += points;
  _audio.marriage();
  _changed();
  _flash(_texts.marriage(seat, suit, points));
  return Task<void>::ready();
}

Task<void> TableObserver::onFourAcesBonus(int seat) {
  handPoints[seat] += 200;
  _changed();
  return _hold(seat == 0);
}

Task<void> TableObserver::onTrickWon(int winner, int points) {
  // The exchange moves the plays out and leaves an empty list behind for the next trick.
  lastTrick = TakenTrick{std::exchange(_trickPlays, {}), winner};
  handPoints[winner] += points;
  _changed();
  // The check is needed here because _wait does not skip by itself. Unlike _hold, the OK is asked
  // for whichever seat took the trick.
  if (!skipPacing) {
    if (_confirming())
      co_await _prompter.acknowledgeTrick();
    else
      co_await _wait(pacing().trickHold);
  }
  co_await _table.collectTrick(winner);
}

Task<void> TableObserver::onHandFinished(const HandPlayOutcome& outcome) {
  pendingTally = outcome.tally;
  return Task<void>::ready();
}

Task<void> TableObserver::onRedeal() {
  // A hand that is dealt again must not leave its tally behind for the summary of a later one.
  pendingTally.reset();
  _table.setBanner(_texts.redeal());
  co_await _hold(true);
  _table.setBanner(std::nullopt);
}

Task<void> TableObserver::onHandScored(const HandRecord& record) {
  // The summary takes the tally before it is cleared and measures against the scores at the deal.
  // If no tally was stored, an empty optional is passed.
  RoundSummary summary = roundSummaryFor(record, scoresAtDeal, pendingTally);
  pendingTally.reset();
  // The hand is over, and with it the contract its badge showed; left on the table, the badge
  // would peek out beside the round-over dialog as if it were part of it.
  _table.clearBids();
  // Bounded by both sizes: a shorter record leaves the scores of the remaining seats as they were.
  for (int seat = 0; seat < kSeatCount && seat < int(record.scoresAfter.size()); ++seat)
    scores[seat] = record.scoresAfter[seat];
  _changed();
  if (!skipPacing) co_await _prompter.showRoundOver(std::move(summary));
}

// There is no skipPacing check here, so the final result is shown even when the rest was skipped.
Task<void> TableObserver::onMatchFinished(const MatchResult& result) {
  co_await _prompter.showGameOver(MatchSummary::fromResult(result));
}

}  // namespace ledrin::app
