/*
 * Plays a match as a loop of hands: deal, run a `HandEngine`, score its outcome, update the
 * counters and the golden ring, record the hand and tell the observer, until a seat wins or the
 * hand limit is reached. The counters, the history, the ring state, the deck and the generator
 * carry over from hand to hand. A snapshot of them is offered before each deal, and `run` can
 * start from such a snapshot instead of from zero.
 */
#include "match_engine.h"

#include <algorithm>
#include <cassert>

namespace ledrin {

namespace {

// The deck has one nine per suit, so four in a hand means all of them.
bool holdsFourNines(const Cards& hand) {
  return std::count_if(hand.begin(), hand.end(), [](Card c) { return c.rank == Rank::nine; }) == 4;
}

std::vector<Points> toList(const PerSeat<Points>& values) {
  return std::vector<Points>(values.begin(), values.end());
}

// Copies a stored list into per-seat values from the first seat on; missing seats keep theirs.
void copyInto(PerSeat<Points>& target, const std::vector<Points>& stored) {
  // The smaller length bounds the copy: a list of two changes seats 0 and 1, and entries beyond
  // the third are ignored.
  std::copy_n(stored.begin(), std::min<std::size_t>(stored.size(), kSeatCount), target.begin());
}

}  // namespace

MatchEngine::MatchEngine(Seats seats, std::shared_ptr<GameObserver> observer,
                         HandStartCallback onHandStart, std::optional<MatchSnapshot> resumeFrom,
                         GameRandom random, GameRules rules, std::optional<Deal> presetDeal)
    : _seats(std::move(seats)),
      _observer(std::move(observer)),
      _onHandStart(std::move(onHandStart)),
      _resumeFrom(std::move(resumeFrom)),
      _presetDeal(std::move(presetDeal)),
      _random(random),
      _rules(std::move(rules)) {}

Task<MatchResult> MatchEngine::run() {
  const Scoring scoring(_rules);
  int handNo = 0;
  int firstBidder = 0;
  if (_resumeFrom) {
    _restore(*_resumeFrom);
    handNo = _resumeFrom->handNo;
    firstBidder = _resumeFrom->firstBidder;
    _resumeFrom.reset();
  }
  // A redeal also advances `handNo`, so redeals count towards `kMaxHands` and cannot keep the loop
  // going forever.
  for (; handNo < kMaxHands; ++handNo) {
    // Must come before `_deal()`: the snapshot then holds the deck and generator state the deal
    // starts from, and a preset deal not yet used up, so a resumed match deals this hand again.
    if (_onHandStart) _onHandStart(_snapshotAt(firstBidder, handNo));
    const Deal deal = _deal();
    PerSeat<bool> onBarrel{};
    // On the barrel means exactly at the threshold; a score above or below it does not count.
    for (int seat = 0; seat < kSeatCount; ++seat)
      onBarrel[seat] = _counters.scores[seat] == _rules.barrelThreshold;

    HandEngine hand(_seats, deal, _counters.distributionCounts, firstBidder, _goldenRingArmed,
                    _observer, onBarrel, _rules, _counters.scores);
    // The exchange empties the pending ending, so it applies to this hand and not to the next one
    // as well.
    hand.forcedEnding = std::exchange(pendingForcedEnding, std::nullopt);
    _currentHand = &hand;
    HandPlayOutcome played;
    try {
      played = co_await hand.run();
    } catch (...) {
      // `hand` is destroyed when the exception leaves this iteration; without the reset
      // `forceEnding` would write through a dangling pointer.
      _currentHand = nullptr;
      throw;
    }
    _currentHand = nullptr;
    if (played.redeal) continue;  // nothing scored; the same seat bids first again

    // Taken before the ring is updated: the check may arm or disarm it for the next hand.
    const bool doubled = _goldenRingArmed || played.hiddenGame;
    const HandOutcome scored = _score(scoring, played, deal, doubled);
    _counters = scored.counters;
    // Arming the ring may set the scores to zero, so this stands after the new counters are stored
    // and before `_record` copies them into the history.
    _updateGoldenRing(scored.madeContract);
    _history.push_back(_record(played, scored, doubled));
    co_await _observer->onHandScored(_history.back());
    if (scored.winner) co_return co_await _finish(scored.winner);
    firstBidder = (firstBidder + 1) % kSeatCount;
  }
  // The hand limit was reached with no winner.
  co_return co_await _finish(std::nullopt);
}

Task<MatchResult> MatchEngine::_finish(std::optional<int> winner) {
  MatchResult result{winner, _counters.scores, _history};
  co_await _observer->onMatchFinished(result);
  co_return result;
}

HandOutcome MatchEngine::_score(const Scoring& scoring, const HandPlayOutcome& played,
                                const Deal& deal, bool doubled) const {
  // A distributed hand had no trick play to count, so it is scored from the contract alone and
  // `tally` is not read. In the other case `tally` must be set.
  if (played.distributed)
    return scoring.distribute(_counters, played.declarerSeat, played.contract, doubled,
                              played.hiddenGame);
  ScoredHand hand;
  hand.declarerSeat = played.declarerSeat;
  hand.contract = played.contract;
  hand.doubled = doubled;
  hand.hiddenGame = played.hiddenGame;
  for (int seat = 0; seat < kSeatCount; ++seat)
    hand.handPoints[seat] = played.tally->handPoints(seat);
  // Looks at the hands as dealt, before the widow and the gifts changed them. At most one seat can
  // hold all four nines, so the search stops at the first.
  for (int seat = 0; seat < kSeatCount && !hand.fourNinesSeat; ++seat)
    if (holdsFourNines(deal.hands[seat])) hand.fourNinesSeat = seat;
  return scoring.score(_counters, hand);
}

// Reads the scores and barrel attempts from `_counters`, so it must be called after the hand's
// counters are stored.
HandRecord MatchEngine::_record(const HandPlayOutcome& played, const HandOutcome& scored,
                                bool doubled) const {
  HandRecord record;
  record.declarerSeat = played.declarerSeat;
  record.contract = played.contract;
  record.madeContract = scored.madeContract;
  record.distributed = played.distributed;
  record.goldenDouble = doubled;
  record.scoresAfter = toList(_counters.scores);
  record.tookBolt.assign(scored.tookBolt.begin(), scored.tookBolt.end());
  record.scoreEvents.assign(scored.events.begin(), scored.events.end());
  record.barrelAttemptsAfter = toList(_counters.barrelAttempts);
  return record;
}

// Checks once per `goldenRingPeriod` scored hands. With a period of 3, three hands without a made
// contract arm the ring for the next three; one made contract among them leaves it disarmed.
// Between checks the armed state stays as it is, even when a contract is made.
void MatchEngine::_updateGoldenRing(bool made) {
  if (!_rules.goldenRingEnabled) return;
  if (made) _anyMadeOrderSinceGoldenCheck = true;
  if (++_handsSinceGoldenCheck < _rules.goldenRingPeriod) return;
  _goldenRingArmed = !_anyMadeOrderSinceGoldenCheck;
  if (_goldenRingArmed && _rules.goldenRingResetScoresOnArm) _counters.scores = PerSeat<Points>{};
  _handsSinceGoldenCheck = 0;
  _anyMadeOrderSinceGoldenCheck = false;
}

Deal MatchEngine::_deal() {
  // A preset deal is used once, without the acceptance check, and leaves `_deck` and the generator
  // untouched.
  if (_presetDeal) return *std::exchange(_presetDeal, std::nullopt);
  // A rejected deal consumes draws like an accepted one, so the rules take part in reproducing
  // a match.
  for (int attempt = 0; attempt < kMaxRejectedDeals; ++attempt) {
    // Each shuffle starts from the previous result, not from the ordered deck, which is why the
    // deck belongs in the snapshot.
    _deck = _shuffled();
    Deal deal = Deal::fromDeck(_deck);
    if (_acceptable(deal)) return deal;
  }
  // After `kMaxRejectedDeals` rejections the next deal is taken unchecked, so rules that reject
  // nearly everything cannot loop endlessly.
  _deck = _shuffled();
  return Deal::fromDeck(_deck);
}

Cards MatchEngine::_shuffled() {
  // When `shuffle` is set it replaces the generator, and no draws are consumed.
  if (!shuffle) return Deck::shuffled(_deck, _random);
  Cards deck = shuffle(_deck);
  assert(deck.size() == std::size_t(kDeckSize));
  return deck;
}

bool dealAcceptable(const Deal& deal, const GameRules& rules) {
  if (rules.reshuffleOnTwoNinesInWidow &&
      std::count_if(deal.widow.begin(), deal.widow.end(),
                    [](Card c) { return c.rank == Rank::nine; }) >= 2)
    return false;
  for (const Cards& hand : deal.hands) {
    // With the four nines bonus on, such a hand is kept because it can score.
    if (rules.reshuffleOnFourNines && !rules.fourNinesBonus && holdsFourNines(hand)) return false;
    // A hand of exactly the minimum is kept: two nines, two jacks, two queens and a king make 0 +
    // 4 + 6 + 4 = 14 points, accepted at a minimum of 14 and rejected at 15.
    if (cardPoints(hand) < rules.minHandPointsBeforeReshuffle) return false;
  }
  return true;
}

bool MatchEngine::_acceptable(const Deal& deal) const {
  return dealAcceptable(deal, _rules);
}

MatchSnapshot MatchEngine::_snapshotAt(int firstBidder, int handNo) const {
  MatchSnapshot snapshot;
  snapshot.rngState = _random.state();
  snapshot.deck = _deck;
  snapshot.scores = toList(_counters.scores);
  snapshot.barrelAttempts = toList(_counters.barrelAttempts);
  snapshot.barrelFalls = toList(_counters.barrelFalls);
  snapshot.distributionCounts = toList(_counters.distributionCounts);
  snapshot.boltCounts = toList(_counters.boltCounts);
  snapshot.boltsInARow = toList(_counters.boltsInARow);
  snapshot.history = _history;
  snapshot.goldenRingArmed = _goldenRingArmed;
  snapshot.handsSinceGoldenCheck = _handsSinceGoldenCheck;
  snapshot.anyMadeOrderSinceGoldenCheck = _anyMadeOrderSinceGoldenCheck;
  snapshot.firstBidder = firstBidder;
  snapshot.handNo = handNo;
  // Stored as a flat deck, which `_restore` cuts back into the same deal.
  if (_presetDeal) snapshot.presetDeck = _presetDeal->toDeck();
  return snapshot;
}

void MatchEngine::_restore(const MatchSnapshot& snapshot) {
  _random.setState(snapshot.rngState);
  _deck = snapshot.deck;
  copyInto(_counters.scores, snapshot.scores);
  copyInto(_counters.barrelAttempts, snapshot.barrelAttempts);
  // Unlike the other lists, this one is taken whole or not at all: with any other length the falls
  // start from zero.
  if (snapshot.barrelFalls.size() == kSeatCount)
    copyInto(_counters.barrelFalls, snapshot.barrelFalls);
  else
    _counters.barrelFalls = PerSeat<Points>{};
  copyInto(_counters.distributionCounts, snapshot.distributionCounts);
  copyInto(_counters.boltCounts, snapshot.boltCounts);
  copyInto(_counters.boltsInARow, snapshot.boltsInARow);
  _history = snapshot.history;
  _goldenRingArmed = snapshot.goldenRingArmed;
  _handsSinceGoldenCheck = snapshot.handsSinceGoldenCheck;
  _anyMadeOrderSinceGoldenCheck = snapshot.anyMadeOrderSinceGoldenCheck;
  // A deal given to this engine outright takes the place of the one the snapshot was set to.
  if (snapshot.presetDeck && !_presetDeal) _presetDeal = Deal::fromDeck(*snapshot.presetDeck);
}

// Fields left unset keep their values. A running hand was built with its own copies of the scores
// and distribution counts, but it is scored from the counters as they stand when it ends.
void MatchEngine::debugSetState(const DebugState& state) {
  if (state.scores) _counters.scores = *state.scores;
  if (state.barrelAttempts) _counters.barrelAttempts = *state.barrelAttempts;
  if (state.distributionCounts) _counters.distributionCounts = *state.distributionCounts;
  if (state.boltCounts) _counters.boltCounts = *state.boltCounts;
  if (state.boltsInARow) _counters.boltsInARow = *state.boltsInARow;
  if (state.goldenRingArmed) _goldenRingArmed = *state.goldenRingArmed;
  if (state.handsSinceGoldenCheck) _handsSinceGoldenCheck = *state.handsSinceGoldenCheck;
}

void MatchEngine::forceEnding(ForcedHandEnding ending) {
  // With no hand running the ending waits for the next one to start, and a later call replaces one
  // still waiting.
  if (_currentHand)
    _currentHand->forcedEnding = ending;
  else
    pendingForcedEnding = ending;
}

}  // namespace ledrin
