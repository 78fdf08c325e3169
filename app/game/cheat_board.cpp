/*
 * Edits a running match through the engine's debug state and tells the scoreboard and the panel
 * about it. A setter writes the engine first; only when that succeeds does it update the
 * observer's scores or its own override, and then it publishes. Ending a round moves the board
 * from attached to endingRound, and the game's hand-start callback brings it back. The unlock part
 * is separate: it counts taps and shares no state with the board.
 */
#include "cheat_board.h"

#include <algorithm>

#include "game_audio.h"
#include "ledrin.h"
#include "test_mode.h"

namespace ledrin::app {

namespace {

bool validSeat(int seat) {
  return seat >= 0 && seat < kSeatCount;
}

std::optional<ForcedHandEnding> endingNamed(const QString& name) {
  if (name == QLatin1String("madeContract")) return ForcedHandEnding::madeContract;
  if (name == QLatin1String("failedContract")) return ForcedHandEnding::failedContract;
  if (name == QLatin1String("distributed")) return ForcedHandEnding::distributed;
  return std::nullopt;
}

}  // namespace

// ---- CheatUnlock ----

CheatUnlock& CheatUnlock::instance() {
  static CheatUnlock unlock(GameAudio::instance());
  return unlock;
}

CheatUnlock::CheatUnlock(GameAudio& audio, QObject* parent) : QObject(parent), _audio(audio) {}

bool CheatUnlock::available() const {
  return TestMode::isTestInstall() && _unlocked;
}

void CheatUnlock::tapVersion() {
  if (!TestMode::isTestInstall() || _unlocked) return;
  // The first nine taps end here and the tenth unlocks. Once unlocked, further taps are ignored
  // above, so the haptic and the signal come once.
  if (++_taps < kUnlockingTaps) return;
  _unlocked = true;
  _taps = 0;
  _audio.hapticSelection();
  emit changed();
}

// ---- CheatBoard ----

CheatBoard::CheatBoard(Ledrin& game, QObject* parent) : QObject(parent), _game(&game) {
  game.cheatBoard = this;
  // A board made while the game still loads becomes usable once the engine is there.
  connect(&game, &Ledrin::loadedChanged, this, &CheatBoard::changed);
  // The sheet shows the match as it stands, also after the match itself moved it.
  connect(&game, &Ledrin::scoreboardChanged, this, &CheatBoard::changed);
}

CheatBoard::~CheatBoard() {
  dispose();
}

void CheatBoard::dispose() {
  // Another board may have registered itself on the same game since, and its registration must
  // stay.
  if (_game && _game->cheatBoard == this) _game->cheatBoard = nullptr;
  _game = nullptr;
  _state = State::disposed;
}

Deal CheatBoard::stackedDealFor(int seat) {
  using enum Suit;
  using enum Rank;
  const Cards strong{{hearts, ace}, {hearts, ten}, {hearts, king}, {hearts, queen},
                     {spades, ace}, {spades, ten}, {clubs, ace}};
  Cards rest;
  // Filtering the ordered deck keeps the strong cards from being dealt twice.
  for (Card card : Deck::ordered())
    if (std::find(strong.begin(), strong.end(), card) == strong.end()) rest.push_back(card);

  Deal deal;
  deal.hands.resize(kSeatCount);
  auto next = rest.begin();
  for (int other = 0; other < kSeatCount; ++other) {
    if (other == seat) {
      deal.hands[other] = strong;
      continue;
    }
    // One iterator runs through the rest of the deck for all seats. With seat 1 chosen, seat 0
    // takes the first kHandSize cards, the seats after seat 1 go on from there, and the widow gets
    // what is left.
    deal.hands[other].assign(next, next + kHandSize);
    next += kHandSize;
  }
  deal.widow.assign(next, rest.end());
  return deal;
}

MatchEngine* CheatBoard::_engine() const {
  // The QPointer turns null when the game is destroyed, so callers need only this one check for a
  // game that is gone, disposed of or without an engine.
  return _game ? _game->engine() : nullptr;
}

bool CheatBoard::usable() const {
  return _engine() != nullptr;
}

int CheatBoard::barrelThreshold() const {
  return _game ? int(_game->rules().barrelThreshold) : 0;
}

QVariantList CheatBoard::seats() const {
  QVariantList seats;
  if (!_game) return seats;
  for (int seat = 0; seat < kSeatCount; ++seat)
    seats.append(QVariantMap{{"name", _game->seatNames().value(seat)},
                             {"score", scoreOf(seat)},
                             {"onBarrel", onBarrelAt(seat)},
                             {"barrelTries", barrelTriesOf(seat)},
                             {"bolts", boltsOf(seat)},
                             {"passes", passesOf(seat)}});
  return seats;
}

int CheatBoard::scoreOf(int seat) const {
  MatchEngine* engine = _engine();
  return engine && validSeat(seat) ? int(engine->counters().scores[seat]) : 0;
}

bool CheatBoard::onBarrelAt(int seat) const {
  return _game && scoreOf(seat) == _game->rules().barrelThreshold;
}

int CheatBoard::_counterOf(const PerSeat<std::optional<Points>>& override, CounterField counter,
                           int seat) const {
  if (!validSeat(seat)) return 0;
  // An override wins over the engine, so a counter set here keeps its value on display even when
  // the engine's own counter moves on, until reset.
  if (override[seat]) return int(*override[seat]);
  MatchEngine* engine = _engine();
  return engine ? int((engine->counters().*counter)[seat]) : 0;
}

int CheatBoard::boltsOf(int seat) const {
  return _counterOf(_overrides.bolts, &MatchCounters::boltCounts, seat);
}

int CheatBoard::passesOf(int seat) const {
  return _counterOf(_overrides.passes, &MatchCounters::distributionCounts, seat);
}

int CheatBoard::barrelTriesOf(int seat) const {
  return _counterOf(_overrides.barrelTries, &MatchCounters::barrelAttempts, seat);
}

bool CheatBoard::_writeEngine(int seat, Points value,
                              std::initializer_list<EngineCounter> counters) {
  MatchEngine* engine = _engine();
  if (!engine || !validSeat(seat)) return false;
  MatchEngine::DebugState state;
  for (const EngineCounter& counter : counters) {
    // A debug state field holds the values of all seats, so the current ones are copied and one is
    // changed. With 120 and 300 for seats 0 and 1, setting seat 1 to 500 sends 120 and 500. Fields
    // not listed in `counters` stay empty.
    PerSeat<Points> values = engine->counters().*counter.counter;
    values[seat] = value;
    state.*counter.field = values;
  }
  engine->debugSetState(state);
  return true;
}

void CheatBoard::setScore(int seat, int value) {
  // Success also means that _game is set, since the engine is reached through it; the code below
  // relies on that.
  if (!_writeEngine(seat, value, {{&MatchCounters::scores, &MatchEngine::DebugState::scores}}))
    return;
  // The plates show the observer's scores, and the round summary counts from the hand's start.
  if (TableObserver* observer = _game->observer()) {
    observer->scores[seat] = value;
    observer->scoresAtDeal[seat] = value;
  }
  _publish();
}

void CheatBoard::setOnBarrel(int seat, bool on) {
  if (!_game) return;
  const GameRules& rules = _game->rules();
  // With a threshold of 880 and a penalty of 120, on gives 880 and off gives 760. Off for a seat
  // at 700 changes nothing.
  if (on)
    setScore(seat, int(rules.barrelThreshold));
  else if (onBarrelAt(seat))
    setScore(seat, int(rules.barrelThreshold - rules.barrelPenalty));
}

void CheatBoard::_setCounter(PerSeat<std::optional<Points>>& override, int seat, int value,
                             std::initializer_list<EngineCounter> counters) {
  // The engine and the override get the same clamped value, so -3 is stored as 0 in both.
  const Points stored = std::max(value, 0);
  // This also guards the index below: an invalid seat is refused here, before the override is
  // touched.
  if (!_writeEngine(seat, stored, counters)) return;
  override[seat] = stored;
  _publish();
}

// Both bolt counters take the value, so that either bolt rule sees it.
void CheatBoard::setBolts(int seat, int value) {
  _setCounter(_overrides.bolts, seat, value,
              {{&MatchCounters::boltCounts, &MatchEngine::DebugState::boltCounts},
               {&MatchCounters::boltsInARow, &MatchEngine::DebugState::boltsInARow}});
}

void CheatBoard::setPasses(int seat, int value) {
  _setCounter(_overrides.passes, seat, value,
              {{&MatchCounters::distributionCounts, &MatchEngine::DebugState::distributionCounts}});
}

void CheatBoard::setBarrelTries(int seat, int value) {
  _setCounter(_overrides.barrelTries, seat, value,
              {{&MatchCounters::barrelAttempts, &MatchEngine::DebugState::barrelAttempts}});
}

bool CheatBoard::goldenNextDeal() const {
  MatchEngine* engine = _engine();
  return engine && engine->goldenRingArmed();
}

void CheatBoard::setGoldenNextDeal(bool on) {
  MatchEngine* engine = _engine();
  if (!engine) return;
  MatchEngine::DebugState state;
  state.goldenRingArmed = on;
  state.handsSinceGoldenCheck = 0;
  engine->debugSetState(state);
  _publish();
}

bool CheatBoard::peeking() const {
  return _game && _game->peekHiddenCards();
}

void CheatBoard::setPeeking(bool on) {
  if (!_game) return;
  _game->setPeekHiddenCards(on);
  emit changed();
}

void CheatBoard::endRound(ForcedHandEnding ending) {
  MatchEngine* engine = _engine();
  HumanController* human = _game ? _game->human() : nullptr;
  // A second call during an ending stops here. Otherwise it would save the autopilot's flags over
  // the person's own.
  if (!engine || !human || _state != State::attached) return;
  _state = State::endingRound;
  _savedAutoBid = human->autoBid;
  _savedAutoDiscard = human->autoDiscard;
  // The callback must be in place before the question is released, because the next hand may start
  // inside that call. The QPointer covers a board destroyed before then.
  _game->onHandStart = [board = QPointer(this)] {
    if (board) board->_restoreAfterEnding();
  };
  engine->forceEnding(ending);
  // The flags are saved above and set before the release, so that the questions that follow find
  // the autopilot on.
  human->autoPlay = human->autoBid = human->autoDiscard = true;
  _game->runDealWithoutPacing();
  // May resume the engine at once, and a fast hand may even reach the next hand start (and the
  // restore) before this returns.
  _game->releaseOutstandingQuestion();
  emit changed();
}

void CheatBoard::endRoundAs(const QString& ending) {
  // An unknown name gives no ending, and the call does nothing.
  if (const std::optional<ForcedHandEnding> named = endingNamed(ending)) endRound(*named);
}

void CheatBoard::_restoreAfterEnding() {
  // A call outside an ending, for example after dispose, must leave the person's flags alone.
  if (_state != State::endingRound) return;
  if (HumanController* human = _game ? _game->human() : nullptr) {
    // autoPlay has no saved value: it goes off whatever it was before, while the other two return
    // to their earlier settings.
    human->autoPlay = false;
    human->autoBid = _savedAutoBid;
    human->autoDiscard = _savedAutoDiscard;
  }
  _state = State::attached;
  _publish();
}

void CheatBoard::reset() {
  if (!_game) return;
  // The counters shown fall back to the engine's, which still hold the values written there; only
  // the display overrides are dropped.
  _overrides = {};
  _game->setPeekHiddenCards(false);
  _publish();
}

void CheatBoard::_publish() {
  if (_game) _game->refreshScoreboard();
  emit changed();
}

}  // namespace ledrin::app
