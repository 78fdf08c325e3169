/*
 * Runs one game at the table and turns its questions to the person into dialogs, card taps and key
 * presses. load() builds the table and its observer; a local game then gets its seats and engine
 * and starts the match coroutine, while a networked one stops there and is driven from outside. A
 * question suspends a coroutine on a prompt or a completer, and the input handlers or
 * releaseOutstandingQuestion() complete it. While logged decisions are replayed, _catchingUp holds
 * back saving, undo and kept keys. After remove(), new questions stay suspended until the
 * destructor destroys their coroutines.
 */
#include "ledrin.h"

#include <QDebug>
#include <QTimer>

#include "app_strings.h"
#include "bidding.h"
#include "card_art.h"
#include "cheat_board.h"
#include "game_audio.h"
#include "game_settings.h"
#include "hint_advisor.h"
#include "match_stats.h"
#include "neural/neural_ai.h"
#include "neural/neural_service.h"
#include "qt_owner_loop.h"
#include "qt_tasks.h"
#include "question_trace.h"
#include "score_views.h"
#include "scoring.h"

namespace ledrin::app {

namespace {

// Every random source of a match derives from its seed: (seed × 31 + k) mod 2^32.
std::uint32_t derivedSeed(std::int64_t matchSeed, int k) {
  // Unsigned arithmetic makes the wrap well defined, for a negative seed too. With match seed 7,
  // the computer player behind the person's seat gets 7 × 31 + 1 = 218, the opponents 219 and 220,
  // and the advisor 226.
  return std::uint32_t(std::uint64_t(matchSeed) * 31u + std::uint64_t(k));
}

// The advisor's own stream, apart from every seat's.
constexpr int kAdvisorSeedKey = 9;

QString suitText(Suit suit) {
  switch (suit) {
    case Suit::spades:
      return S::suitSpades();
    case Suit::clubs:
      return S::suitClubs();
    case Suit::diamonds:
      return S::suitDiamonds();
    case Suit::hearts:
      return S::suitHearts();
  }
  return {};
}

// Why the card just tapped may not be played, in the words of the rule that narrows the choice;
// empty when no rule narrows it.
QString refusalReason(const PlayContext& context) {
  // Asks the rules afresh for the legal plays, since a PlayContext lists the legal cards but not
  // which rule narrowed them.
  const LegalPlays options = playOptions(context.hand.cards(), context.trick, context.seat,
                                         context.trumpDeclarerSeat, context.rules);
  switch (options.limit) {
    case PlayLimit::followSuit:
      // The dereference relies on followSuit being reported only for a trick that already has a
      // led suit.
      return S::refusedFollowSuit(suitText(*context.trick.ledSuit()).toLower());
    case PlayLimit::trumpWhenVoid:
      return S::agrMustTrumpWhenVoid();
    case PlayLimit::borrowedTrump:
      return S::agrForbidLeadingBorrowedTrump();
    case PlayLimit::none:
      break;
  }
  return {};
}

}  // namespace

// ---- construction and lifecycle ----

Ledrin::Ledrin(LedrinSetup setup, GameSettings& settings, GameAudio& audio,
               ModelFilesSource modelFiles, QObject* parent)
    : QObject(parent),
      _setup(std::move(setup)),
      _settings(settings),
      _audio(audio),
      _modelFiles(std::move(modelFiles)),
      _seatNames(_setup.seatNames),
      _catchingUp(!_setup.replayDecisions.empty()),
      _background(std::make_unique<Background>(settings)) {
  // _catchingUp is already true here when there are decisions to replay, so the log that the
  // replay rebuilds is not reported before the cursor runs out.
  _decisions->onChanged = [this](const DecisionLog&) { _onDecisionsChanged(); };
  _background->setScreenSize(_screenSize);
}

Ledrin::Ledrin(NetworkTag, GameSettings& settings, GameAudio& audio)
    : Ledrin(LedrinSetup{}, settings, audio) {
  // load() reads this flag to decide whether to build an engine, so it has to be set before load()
  // is called.
  _networked = true;
}

std::unique_ptr<Ledrin> Ledrin::network(std::function<void()> onTableChanged, QStringList seatNames,
                                        GameRules rules, GameSettings& settings, GameAudio& audio,
                                        double pauseScale) {
  // The game is returned unloaded: names, rules and pause scale are filled in afterwards, and
  // _load() copies the pause scale into the observer, so the owner calls load() once this has
  // returned.
  std::unique_ptr<Ledrin> game(new Ledrin(NetworkTag{}, settings, audio));
  game->onTableChanged = std::move(onTableChanged);
  game->_seatNames = std::move(seatNames);
  game->_setup.seatNames = game->_seatNames;
  game->_setup.rules = std::move(rules);
  game->_setup.pauseScale = pauseScale;
  return game;
}

// The order matters. remove() stops new questions first, and the prompt pointer is cleared while
// the prompt still exists, because _ask() and _notice() own their prompts in coroutine frames that
// go with the match.
Ledrin::~Ledrin() {
  remove();
  _setCurrentPrompt(nullptr);
  // The match's coroutines go before the engine, seats and table they run on.
  _match.reset();
  // These tasks also work on the table and the observer, so they are ended here instead of being
  // left to the order in which members are destroyed.
  _ownCardFlight.reset();
  _loading.reset();
  _pickAnimations.clear();
}

// Takes the game out of play without destroying it, and may be called repeatedly. From here on,
// _ask() and _notice() suspend for good, so the match cannot ask anything more.
void Ledrin::remove() {
  if (_removed) return;
  _removed = true;
  // The settings and the audio outlive this game. Removing it in the middle of a replay would
  // otherwise leave them fast-forwarding for the next one.
  _settings.setFastForward(false);
  _audio.setFastForward(false);
  disconnect(_settingsConnection);
  if (_neuralService) _neuralService->dispose();
}

// Deletion waits for the event loop, so a handler that one of the game's own signals called may
// retire it. Null is accepted.
void Ledrin::retire(std::unique_ptr<Ledrin> game) {
  if (!game) return;
  game->remove();
  game.release()->deleteLater();
}

void Ledrin::load() {
  if (_loading || _removed) return;
  // The kept task also marks that loading has begun, so a second call does nothing. take() is
  // called for its rethrow, which is how the message of a failure gets to the log.
  _loading = start(_load(), [this](TaskResult<void> result) {
    if (result.failed()) {
      try {
        result.take();
      } catch (const std::exception& error) {
        qWarning().noquote() << "Ledrin: loading failed:" << error.what();
      }
    }
  });
}

// Builds in order of dependence: the table, the observer that refers to it, then the seats and
// engine that report to the observer. The match starts last, after loadedChanged, so that directly
// connected listeners see a finished table before the first question.
Task<void> Ledrin::_load() {
  _background->setScreenSize(_screenSize);
  _audio.preload();
  CardArt::instance().warm(_settings.effectiveLocale());
  _localeName = _settings.effectiveLocale().name();

  _table = std::make_unique<CardTable>(_settings);
  _table->setScreenSize(_screenSize);
  _table->setSafeInsets(_safeInsets);
  _table->setChromeWidth(_chromeWidth);
  _table->refreshCardFaces(CardArt::faceSetFor(_settings.effectiveLocale()));
  if (_setup.stepped) _table->setOpenHands(true);
  _observer = std::make_shared<TableObserver>(
      *_table, *this, [this] { _refreshScoreboard(); }, *this, _settings, _audio);
  _observer->localMatch = !_networked;
  _observer->pauseScale = _setup.pauseScale;

  if (!_networked) {
    std::shared_ptr<NeuralService> service;
    // Stepped seats answer from recorded decisions, so they need no networks. If the files are
    // absent or loading yields no service, the null service makes _opponent() choose classic
    // players.
    if (usesNeuralPlayer(_setup.difficulty) && !_setup.stepped) {
      std::optional<ModelFiles> files = _modelFiles ? _modelFiles() : std::nullopt;
      if (files) service = co_await NeuralService::load(std::move(*files), QtOwnerLoop::shared());
      // The game may have been removed while the networks were loading; going on would start a
      // match in a game that is already on its way out.
      if (_removed) co_return;
      if (!service)
        qWarning() << "Ledrin: the neural player is unavailable; classic players sit in";
    }
    _buildLocalMatch(std::move(service));
  }
  _table->positionElements();
  _paintSeatLabels();
  _refreshScoreboard();
  // The connection is kept so that remove() can cut it while the object still waits for its
  // deletion.
  _settingsConnection =
      connect(&_settings, &GameSettings::changed, this, &Ledrin::_onSettingsChanged);
  emit loadedChanged();
  if (!_networked) {
    // The completion handler can be empty because _runMatch() catches whatever the match throws
    // and reports it through _abort().
    _match = start(_runMatch(), [](TaskResult<void>) {});
  }
}

std::shared_ptr<PlayerController> Ledrin::_opponent(int seat,
                                                    const std::shared_ptr<NeuralService>& service) {
  // The key is seat + 1 because key 1 belongs to the computer player behind the person's seat.
  // Changing the keys would change how a match with the same seed plays out.
  GameRandom random(derivedSeed(_setup.matchSeed, seat + 1));
  if (service) return std::make_shared<NeuralSeat>(service, random);
  return std::make_shared<ClassicAi>(classicLevel(_setup.difficulty), random, seat);
}

Seats Ledrin::_playingSeats() {
  // The person's seat gets a classic player even when the opponents use networks. It answers when
  // an automatic flag is on, while hints come from the separate advisor, which is handed the
  // networks.
  _humanAi = std::make_shared<ClassicAi>(classicLevel(_setup.difficulty),
                                         GameRandom(derivedSeed(_setup.matchSeed, 1)), 0);
  _human = std::make_shared<HumanController>(*this, _humanAi);
  _advisor = std::make_unique<HintAdvisor>(this, _neuralService,
                                           derivedSeed(_setup.matchSeed, kAdvisorSeedKey));
  if (_setup.demo) _human->autoBid = _human->autoDiscard = _human->autoPlay = true;
  return Seats{_human, _opponent(1, _neuralService), _opponent(2, _neuralService)};
}

Seats Ledrin::_steppedSeats() const {
  // One cursor serves the three seats, so the recorded decisions are used up in the order the
  // match asks for them, whichever seat is asked.
  auto cursor = std::make_shared<ReplayCursor>(_setup.stepped->decisions);
  Seats seats;
  for (auto& seat : seats) seat = std::make_shared<SteppedSeat>(_setup.stepped->gate, cursor);
  return seats;
}

// Wraps the seats in layers, and the wrapper added last hears a question first. The tracers sit
// inside the replaying layer, so an answer taken from the log does not reach them. Moving a layer
// changes which questions it sees.
void Ledrin::_buildLocalMatch(std::shared_ptr<NeuralService> service) {
  _neuralService = std::move(service);
  Seats seats = _setup.stepped ? _steppedSeats() : _playingSeats();
  // The seat being asked is the seat to act; its plate shows it while the table paces its answer.
  for (int seat = 0; seat < kSeatCount; ++seat)
    seats[seat] =
        std::make_shared<TracingSeat>(seat, seats[seat], [this](int asked, const std::string&) {
          if (_table) _table->setActiveSeat(asked);
        });
  if (_setup.traceQuestion)
    for (int seat = 0; seat < kSeatCount; ++seat)
      seats[seat] = std::make_shared<TracingSeat>(
          seat, seats[seat],
          [this](int asked, const std::string& question) { _traceQuestion(asked, question); });
  // With nothing to replay, the answers are simply recorded. Otherwise the replaying seats give
  // the logged answers first, and they share the cursor for the same reason as the stepped ones.
  if (_setup.replayDecisions.empty()) {
    for (auto& seat : seats) seat = std::make_shared<RecordingSeat>(seat, _decisions);
  } else {
    // Needs the observer, which _load() has made by now. It has to come before the engine runs, so
    // that the replayed part of the hand goes by without pauses.
    _setFastForward(true);
    // The callback runs when the logged answers are used up. It restores the normal pace and ends
    // the catching up, which also reports the rebuilt log to onDecisionLogged.
    _replayCursor = std::make_shared<ReplayCursor>(_setup.replayDecisions, [this] {
      _setFastForward(false);
      _setCatchingUp(false);
    });
    for (auto& seat : seats)
      seat = std::make_shared<ReplayingSeat>(seat, _replayCursor, _decisions);
    // A logged answer of the person never reaches the asking operations, which set the undo
    // marks; without these, undo after a resume would not know the person's earlier questions.
    seats[0] = std::make_shared<TracingSeat>(0, seats[0], [this](int, const std::string&) {
      // This tracer is the outermost layer of seat 0 and so hears logged questions as well. Once
      // the cursor is exhausted, the asking operations set the marks themselves, and marking here
      // too would count one question twice.
      if (!_replayCursor->exhausted()) _markPrompt();
    });
  }
  // The engine draws from the undivided match seed, while the seats and the advisor use derived
  // ones, so exchanging a player does not shift the engine's own stream.
  _engine = std::make_unique<MatchEngine>(
      std::move(seats), _observer, [this](const MatchSnapshot& s) { _onHandStart(s); },
      _setup.resumeFrom, GameRandom(_setup.matchSeed), _setup.rules, _setup.stackedDeal);
  if (_setup.resumeFrom) {
    // The observer starts without the earlier hands' totals, so they are handed over here. A
    // resumed list shorter than the table leaves the remaining seats at 0, and surplus entries are
    // ignored.
    PerSeat<Points> scores{};
    for (int seat = 0; seat < kSeatCount && seat < int(_setup.resumeFrom->scores.size()); ++seat)
      scores[seat] = _setup.resumeFrom->scores[seat];
    _observer->restoreScores(scores);
  }
}

// The outer end of the match: an exception thrown by the engine, or by a question it awaits,
// arrives here and becomes matchAborted instead of being lost in the task.
Task<void> Ledrin::_runMatch() {
  try {
    MatchResult result = co_await _engine->run();
    _matchResult = result;
    _table->setActiveSeat(std::nullopt);
    // showGameOver() makes the same call before its dialog waits, so a match that goes through it
    // reports its end twice. The callback has to bear that.
    if (_setup.onMatchEnded) _setup.onMatchEnded();
  } catch (const std::exception& error) {
    _abort(QString::fromUtf8(error.what()));
  } catch (...) {
    _abort(QStringLiteral("an error of unknown kind"));
  }
}

// C++ has no stack trace to give; where the match stood is what finds the fault again.
void Ledrin::_abort(const QString& error) {
  qWarning().noquote() << QStringLiteral(
                              "Match aborted: %1\n  in hand %2 (the first is 0), after %3 "
                              "decisions of that hand")
                              .arg(error)
                              .arg(_handNo)
                              .arg(_decisions->size());
  emit matchAborted(error);
}

void Ledrin::_onHandStart(const MatchSnapshot& snapshot) {
  _handNo = snapshot.handNo;
  // A hand that begins while logged answers remain keeps the fast pace. In other cases
  // fast-forwarding ends with the hand in which it was switched on.
  if (!_replayCursor || _replayCursor->exhausted()) _setFastForward(false);
  // The log of the previous hand goes without a save of its own: the snapshot that follows saves
  // the new hand with its empty log in one write.
  auto notify = std::exchange(_decisions->onChanged, nullptr);
  _decisions->clear();
  _decisions->onChanged = std::move(notify);
  // The marks are positions in the log that was just cleared. Kept, they would let the person undo
  // into a hand that is over.
  _previousPromptMark.reset();
  _currentPromptMark.reset();
  _setUndoAvailable(false);
  if (_setup.onSnapshot) _setup.onSnapshot(snapshot);
  // The hook is taken out before it runs, so it fires for one hand and may itself install a hook
  // for the following one.
  if (auto hook = std::exchange(onHandStart, nullptr)) hook();
}

void Ledrin::_traceQuestion(int seat, const std::string& question) {
  // Here q is the number of decisions already logged in this hand, so the first question of a hand
  // has q=0.
  QString line = QStringLiteral("question hand=%1 q=%2 seat=%3 %4 table=")
                     .arg(_handNo)
                     .arg(_decisions->size())
                     .arg(seat)
                     .arg(QString::fromStdString(question));
  std::vector<CardComponent*> cards = _table->components();
  // Sorting by card index makes the line independent of the order of the components, so equal
  // positions give equal text. A card of index 5 whose component reports seat 2 adds "5:2 ".
  std::sort(cards.begin(), cards.end(), [](CardComponent* a, CardComponent* b) {
    return a->card().index() < b->card().index();
  });
  for (CardComponent* card : cards)
    line += QString::number(card->card().index()) + QLatin1Char(':') +
            QString::number(card->seat()) + QLatin1Char(' ');
  line += QStringLiteral("scores=%1/%2/%3")
              .arg(_observer->scores[0])
              .arg(_observer->scores[1])
              .arg(_observer->scores[2]);
  _setup.traceQuestion(line);
}

void Ledrin::_onDecisionsChanged() {
  // While a resumed hand catches up, the log is being rebuilt from the saved one; saving it then
  // would shorten the saved log, and a crash meanwhile would lose decisions.
  if (_catchingUp) return;
  if (onDecisionLogged) onDecisionLogged(*_decisions);
}

void Ledrin::_setFastForward(bool on) {
  // The pace lives in three places that must switch together: the observer's pauses, the settings
  // and the audio. Ordinary hand starts also call this with false, and then _setCatchingUp()
  // returns at once.
  if (_observer) _observer->skipPacing = on;
  _settings.setFastForward(on);
  _audio.setFastForward(on);
  _setCatchingUp(on);
}

void Ledrin::_setCatchingUp(bool on) {
  if (on == _catchingUp) return;
  // Set before canUndo() is asked, since canUndo() reads it. The early return above keeps an
  // unchanged state from reporting the log again.
  _catchingUp = on;
  _setUndoAvailable(canUndo());
  emit catchingUpChanged();
  // Caught up: the log equals the saved one again and may be saved.
  if (!on) _onDecisionsChanged();
}

// ---- scoreboard and labels ----

std::vector<HandRecord> Ledrin::history() const {
  // Without an engine, as in a networked game, the hands come from onlineHistory, which the owner
  // of the game fills.
  if (_engine) return _engine->history();
  return onlineHistory;
}

QVariantMap Ledrin::scoreLog() const {
  return handHistoryView(history(), seatNames(), rules());
}

// Bolts toward the penalty the rules count (the larger when both count), or every bolt taken
// when neither does; online, what the history gives.
int Ledrin::_boltsShown(int seat, const SeatStats& stats) const {
  if (!_engine) return stats.boltsTowardPenalty;
  const GameRules& rules = _setup.rules;
  // For a seat with 3 bolts in all and 1 in a row, both penalties together show 3, and the
  // in-a-row penalty alone shows 1.
  const MatchCounters& counters = _engine->counters();
  if (rules.boltsTotalPenalty && rules.boltsInARowPenalty)
    return int(std::max(counters.boltCounts[seat], counters.boltsInARow[seat]));
  if (rules.boltsTotalPenalty) return int(counters.boltCounts[seat]);
  if (rules.boltsInARowPenalty) return int(counters.boltsInARow[seat]);
  return stats.bolts;
}

// Works the plates out anew from the whole history, the observer's scores and the test board's
// overrides, so it can be called at any time after loading and leaves no stale counter behind.
void Ledrin::_refreshScoreboard() {
  if (!_table || !_observer) return;
  const std::vector<HandRecord> records = history();
  const std::vector<Points> scores(_observer->scores.begin(), _observer->scores.end());
  const std::vector<SeatStats> stats = seatStats(records, _setup.rules, scores);
  const CheatBoard::Overrides overrides =
      cheatBoard ? cheatBoard->overrides() : CheatBoard::Overrides{};
  for (int seat = 0; seat < kSeatCount; ++seat) {
    // An override of 0 still replaces the counted value, because value_or() falls back only when
    // the optional is empty. The same holds for the two counters below.
    const int bolts = int(overrides.bolts[seat].value_or(_boltsShown(seat, stats[seat])));
    const int distributions = int(overrides.passes[seat].value_or(stats[seat].distributions));
    const int barrelTries = int(overrides.barrelTries[seat].value_or(stats[seat].barrelTries));
    const bool declaredTrump = _observer->trumpSeat == seat;
    _table->plate(seat).setScore(_observer->scores[seat], _observer->handPoints[seat], bolts,
                                 distributions, stats[seat].onBarrel, barrelTries,
                                 _observer->goldenDeal,
                                 declaredTrump ? _observer->trumpSuit : std::nullopt);
  }
  // Layout follows the plates' new contents, and the callback and the signal come after it, so
  // listeners find the elements already placed.
  _table->positionElements();
  if (onTableChanged) onTableChanged();
  emit scoreboardChanged();
}

QString Ledrin::tableLabel(int seat) const {
  // Only the label on the table goes blank. The name stays in _seatNames, which the banners and
  // dialogs read directly.
  if (seat == 0 && !_settings.showYouOnTable()) return {};
  return seat < _seatNames.size() ? _seatNames[seat] : QString();
}

void Ledrin::setSeatName(int seat, const QString& name) {
  if (seat < 0 || seat >= kSeatCount) return;
  while (_seatNames.size() <= seat) _seatNames.append(QString());
  // The list has been padded up to this seat: naming seat 2 in an empty list gives three entries,
  // the first two empty. Before loading the name is merely stored, and _load() paints it.
  _seatNames[seat] = name;
  if (_table) _table->setPlayerName(seat, tableLabel(seat));
}

// Returns at once when the game is loaded, otherwise waits for the signal. If loading fails or the
// game is removed first, _load() does not emit it and the caller stays suspended.
Task<void> Ledrin::whenLoaded() {
  if (loaded()) co_return;
  Completer<void> ready;
  // The handler has to disconnect itself, but the connection is known only after connect()
  // returns. The shared pointer lets the lambda hold a handle that is filled in afterwards.
  auto connection = std::make_shared<QMetaObject::Connection>();
  *connection = connect(this, &Ledrin::loadedChanged, this, [ready, connection]() mutable {
    disconnect(*connection);
    if (!ready.isCompleted()) ready.complete();
  });
  co_await ready;
}

void Ledrin::_paintSeatLabels() {
  if (!_table) return;
  for (int seat = 0; seat < kSeatCount; ++seat) _table->setPlayerName(seat, tableLabel(seat));
}

void Ledrin::_onSettingsChanged() {
  if (!_table) return;
  const QLocale locale = _settings.effectiveLocale();
  // Comparing names keeps the costly part, reloading names and card faces, to real language
  // changes. The other settings need just the repainting below.
  if (locale.name() != _localeName) {
    _localeName = locale.name();
    if (seatNamesSource) {
      const QStringList fresh = seatNamesSource();
      // Bounded by the shorter list: a source that gives fewer names leaves the remaining seats as
      // they were, and surplus names are ignored.
      for (qsizetype i = 0; i < std::min(fresh.size(), _seatNames.size()); ++i)
        _seatNames[i] = fresh[i];
    }
    const QString faces = CardArt::faceSetFor(locale);
    CardArt::instance().ensureFaces(faces);
    _table->refreshCardFaces(faces);
  }
  _paintSeatLabels();
  _refreshScoreboard();
  // Whether undo is enabled is itself a setting, so a change of settings can make the button
  // appear or vanish in the middle of a question.
  _setUndoAvailable(canUndo());
}

// ---- layout ----

void Ledrin::setScreenSize(double width, double height) {
  // Stored even before there is a table, because _load() passes the stored size on when it creates
  // one. The insets and the chrome width below work the same way.
  _screenSize = QSizeF(width, height);
  _background->setScreenSize(_screenSize);
  if (!_table) return;
  _table->setScreenSize(_screenSize);
  _repositionTable();
}

void Ledrin::setSafeInsets(const SafeInsets& insets) {
  if (insets == _safeInsets) return;
  _safeInsets = insets;
  if (!_table) return;
  _table->setSafeInsets(insets);
  _repositionTable();
}

void Ledrin::setChromeWidth(double width) {
  if (width == _chromeWidth) return;
  _chromeWidth = width;
  if (!_table) return;
  _table->setChromeWidth(width);
  _repositionTable();
}

void Ledrin::_repositionTable() {
  _table->positionElements();
  _markTableMoved();
}

void Ledrin::_markTableMoved() {
  // Posted, so that listeners are told after the current layout work has returned. Qt drops the
  // timer if the game is destroyed first, and the check covers a game removed but not yet deleted.
  QTimer::singleShot(0, this, [this] {
    if (_removed) return;
    ++_tableMoves;
    emit tableMovesChanged();
  });
}

bool Ledrin::peekHiddenCards() const {
  return _table && _table->peekHiddenCards();
}

void Ledrin::setPeekHiddenCards(bool peek) {
  if (_table) _table->setPeekHiddenCards(peek);
}

double Ledrin::anchorY(int anchor, double height, double width) const {
  // Without a table there is no position to give, and -1 says so. dialogTop() and dialogBottom()
  // answer the same way.
  if (!_table) return -1;
  return anchor == int(PromptAnchor::belowBanner) ? _table->belowBannerY()
                                                  : _table->anchoredPromptTop(height, width);
}

double Ledrin::anchoredWidth() const {
  return _table ? _table->anchoredPromptWidth() : _screenSize.width();
}

double Ledrin::dialogTop(double width) const {
  if (!_table) return -1;
  // The dialog is taken to be centred: on a screen 400 wide, a dialog of width 300 spans 50 to
  // 350, and the table is asked for the clear space over that span.
  const double centre = _screenSize.width() / 2;
  return _table->clearTopFor(centre - width / 2, centre + width / 2);
}

double Ledrin::dialogBottom(double width) const {
  if (!_table) return -1;
  const double centre = _screenSize.width() / 2;
  return _table->clearBottomFor(centre - width / 2, centre + width / 2);
}

// ---- asking the person ----

Completer<void> Ledrin::holdQuestions() {
  // The caller's copy and the stored gate share one state, so completing either lets the questions
  // through. The gate opens once: after that, a later call returns the completed gate and holds
  // nothing back.
  if (!_questionGate) _questionGate.emplace();
  return *_questionGate;
}

void Ledrin::resumeQuestions() {
  if (_questionGate && !_questionGate->isCompleted()) _questionGate->complete();
}

Task<void> Ledrin::_questionsAllowed() {
  // Awaited by _ask() and _notice(), so it delays dialogs. askPlay() and the picking of gift cards
  // do not pass through it.
  if (_questionGate && !_questionGate->isCompleted()) co_await *_questionGate;
}

void Ledrin::_setCurrentPrompt(Prompt* prompt) {
  if (prompt == _currentPrompt) return;
  // An activate key kept from before this dialog must not play a card once the dialog has closed.
  // Kept arrow keys and raises survive, as they commit to nothing.
  if (prompt) std::erase(_heldKeys, CardKey::activate);
  _currentPrompt = prompt;
  emit currentPromptChanged();
}

// Shows one prompt and returns its answer. The coroutine frame owns the prompt while it is open.
// Removal is checked on both sides of the gate, as the game may be removed while it waits there;
// never() then keeps the match from going on with an answer nobody gave.
template <class P>
auto Ledrin::_ask(std::unique_ptr<P> prompt) -> decltype(prompt->answer()) {
  if (_removed) co_await never();
  co_await _questionsAllowed();
  if (_removed) co_await never();
  _setCurrentPrompt(prompt.get());
  auto answer = co_await prompt->answer();
  // Withdrawing also raises the hint serial, so advice that is still being worked out for this
  // question is dropped when it arrives.
  _withdrawHint();
  if (_table) {
    _table->setActiveSeat(std::nullopt);
    _table->setTurnCue(std::nullopt);
  }
  // Resumed inside the answering button's handler: let it return before the dialog goes.
  co_await nextTurn(this);
  // Listeners let go of the prompt before it is scheduled for deletion. deleteLater() then leaves
  // it alive until handlers still running on it have returned.
  _setCurrentPrompt(nullptr);
  prompt.release()->deleteLater();
  co_return answer;
}

Task<void> Ledrin::_notice(std::unique_ptr<NoticePrompt> prompt) {
  if (_removed) co_await never();
  co_await _questionsAllowed();
  if (_removed) co_await never();
  _setCurrentPrompt(prompt.get());
  // With nobody to tap, demo and stepped games acknowledge notices themselves after the usual turn
  // delay. The final result is excepted and stays up until it is answered.
  if ((_setup.demo || _setup.stepped) && prompt->kind() != QLatin1String("gameOver")) {
    // The prompt may be answered and deleted before the timer fires. The QPointer turns null in
    // that case, and answered() guards against a second answer.
    QPointer<NoticePrompt> shown = prompt.get();
    QTimer::singleShot(_observer ? _observer->pacing().turnDelay : 0, this, [shown] {
      if (shown && !shown->answered()) shown->acknowledge();
    });
  }
  co_await prompt->answer();
  co_await nextTurn(this);
  _setCurrentPrompt(nullptr);
  prompt.release()->deleteLater();
}

void Ledrin::_markPrompt() {
  // Two marks are kept because undo needs an earlier question to go back to. If the person is
  // asked at log sizes 2 and then 7, the marks become 2 and 7; after the first question of a hand
  // there is no previous mark, so undo stays off.
  _previousPromptMark = _currentPromptMark;
  _currentPromptMark = _decisions->size();
  _setUndoAvailable(canUndo());
}

// Not while a resumed hand catches up: the table is hidden and the marks are still moving.
bool Ledrin::canUndo() const {
  return _previousPromptMark && _settings.undoEnabled() && !_catchingUp;
}

void Ledrin::_setUndoAvailable(bool available) {
  if (available == _undoAvailable) return;
  _undoAvailable = available;
  emit undoAvailableChanged();
}

Task<Bid> Ledrin::askBid(BidContext context) {
  _markPrompt();
  const Bidding bidding(context.rules);
  const bool onBarrel =
      context.seat >= 0 && context.seat < kSeatCount && context.onBarrel[context.seat];
  const Points ceiling = bidding.ceiling(context.hand, context.startingHigh, onBarrel);
  const std::optional<Points> lowest =
      bidding.lowestLegal(context.hand, context.startingHigh, onBarrel);
  // With no legal bid, the prompt starts one step above the ceiling, which marks that none can be
  // made. With ceiling 120 and increment 5 it is 125, and releaseOutstandingQuestion() then passes
  // even for a seat that must open.
  const Points initial = lowest ? *lowest : ceiling + context.rules.bidIncrement;
  if (_table) {
    _table->setActiveSeat(0);
    _table->setTurnCue(S::turnYourBid());
  }
  auto prompt =
      std::make_unique<BidPrompt>(context.mustOpen, initial, ceiling, context.startingHigh);
  // The context is moved here, so whatever the prompt needs from it has to be read above this
  // line.
  _offerHint(std::move(context));
  return _ask(std::move(prompt));
}

Task<std::optional<Points>> Ledrin::askRaise(RaiseContext context) {
  _markPrompt();
  const Points ceiling = Bidding(context.rules).handCeiling(context.hand);
  // A contract at the ceiling leaves no room: 120 with a ceiling of 120 is answered with no raise,
  // and no dialog opens. The question has been marked for undo all the same.
  if (context.contract >= ceiling) return Task<std::optional<Points>>::ready(std::nullopt);
  auto prompt = std::make_unique<RaisePrompt>(context.contract, ceiling);
  _offerHint(std::move(context));
  return _ask(std::move(prompt));
}

Task<bool> Ledrin::askDistribute(DiscardContext context) {
  // No hint is offered for this question. _advise() would take a DiscardContext as the give-away
  // question and mark cards instead of advising yes or no.
  _markPrompt();
  const DistributeCost cost =
      Scoring(context.rules)
          .distributeCost(context.distributionCounts[context.seat], context.contract);
  return _ask(
      std::make_unique<DistributePrompt>(context.contract, cost.opponentPoints, cost.declarerCost));
}

Task<bool> Ledrin::askHiddenGame(HiddenGameContext context) {
  _markPrompt();
  if (_table) _table->setActiveSeat(0);
  return _ask(std::make_unique<HiddenGamePrompt>(context.hiddenContract));
}

Task<bool> Ledrin::askUnhide(UnhideContext context) {
  _markPrompt();
  return _ask(std::make_unique<UnhidePrompt>(context.hiddenContract, context.auctionContract,
                                             context.reopensAuction));
}

Task<Play> Ledrin::askPlay(PlayContext context) {
  _markPrompt();
  if (_removed) co_await never();
  _pendingPlay.emplace();
  // This copy shares its state with _pendingPlay. _submitPlay() empties _pendingPlay before it
  // completes the answer, so awaiting the member itself would leave the coroutine on a destroyed
  // object.
  Completer<Play> answer = *_pendingPlay;
  _table->setActiveSeat(0);
  _table->setLegalCards(context.legalCards);
  _table->setTurnCue(context.trick.empty() ? S::turnYourLead() : S::turnYourTurn());
  // The kept keys are applied from a posted call, so they find _pendingPlayContext set although
  // that happens further down.
  _releaseHeldKeys();
  _offerHint(context);
  _pendingPlayContext = std::move(context);
  Play play = co_await answer;
  // The answer arrives from inside a tap or key handler. Waiting a turn lets that handler return
  // before the engine goes on with the play.
  co_await nextTurn(this);
  co_return play;
}

// Waits until one card per opponent is picked; the order of the taps decides who receives which.
// The context is a reference into askDiscard()'s frame, which stays suspended until this returns.
Task<Cards> Ledrin::_collectDiscardPicks(const DiscardContext& context) {
  _discardPicks.clear();
  _discardsNeeded = int(context.opponents.size());
  _discardable = context.hand.cards();
  _pendingDiscard.emplace();
  Completer<Cards> answer = *_pendingDiscard;
  _table->setActiveSeat(0);
  _table->setLegalCards(_discardable);
  _releaseHeldKeys();
  _table->setBanner(giveAwayCards(_discardsNeeded));
  _pickReceivers.clear();
  for (int seat : context.opponents) _pickReceivers.append(seatName(seat));
  _table->showPickSlots(_pickReceivers);
  _cueNextReceiver();
  _offerHint(context);
  Cards picks = co_await answer;
  co_await nextTurn(this);
  co_return picks;
}

Task<CardGifts> Ledrin::askDiscard(DiscardContext context) {
  _markPrompt();
  if (_removed) co_await never();
  // Runs until the person confirms. A refusal puts the cards back and starts again with a fresh
  // completer and an empty list of picks.
  while (true) {
    const Cards picks = co_await _collectDiscardPicks(context);
    CardGifts gifts;
    // Picks and opponents pair up by position: with opponents 1 and 2, the card tapped first goes
    // to seat 1 and the second to seat 2.
    for (std::size_t i = 0; i < picks.size() && i < context.opponents.size(); ++i)
      gifts.push_back({picks[i], context.opponents[i]});
    // The last card may still be in flight. Asking before it lands would let a refusal take back a
    // card whose animation is still running.
    if (_picksSettled && !_picksSettled->isCompleted()) co_await *_picksSettled;
    if (co_await _ask(std::make_unique<DiscardConfirmPrompt>())) {
      _table->setActiveSeat(std::nullopt);
      _table->showPickSlots({});
      co_return gifts;
    }
    for (Card card : picks) _table->unpickForDiscard(card);
    _table->setBanner(std::nullopt);
  }
}

Task<void> Ledrin::acknowledge() {
  return _notice(std::make_unique<AcknowledgePrompt>(PromptAnchor::belowBanner));
}

Task<void> Ledrin::acknowledgeTrick() {
  return _notice(std::make_unique<AcknowledgePrompt>(PromptAnchor::belowTableCards));
}

Task<void> Ledrin::confirmWidow(int declarerSeat) {
  if (declarerSeat == 0) return _notice(std::make_unique<TakeWidowPrompt>());
  return _notice(std::make_unique<AcknowledgePrompt>(PromptAnchor::belowTableCards));
}

Task<void> Ledrin::showAuctionWon(int seat, Points contract) {
  // Nobody is asked anything while the outcome of the auction is on screen.
  if (_table) _table->setActiveSeat(std::nullopt);
  const QString name = seat < _seatNames.size() ? _seatNames[seat] : QString();
  return _notice(std::make_unique<AuctionWonPrompt>(contract, name, seat == 0));
}

Task<void> Ledrin::showRoundOver(RoundSummary summary) {
  // The history already holds the hand just scored.
  const std::vector<int> bolts = boltsPerSeat(history(), kSeatCount);
  // The view is built in a statement of its own because the next one moves the summary into the
  // prompt.
  QVariantMap view = roundOverView(summary, _seatNames, bolts);
  return _notice(std::make_unique<RoundOverPrompt>(std::move(summary), std::move(view)));
}

Task<void> Ledrin::showGameOver(MatchSummary summary) {
  // The callbacks run before the dialog waits, so the finished match is reported even if the
  // person does not close the dialog.
  if (_setup.onMatchFinished) _setup.onMatchFinished(summary);
  if (_setup.onMatchEnded) _setup.onMatchEnded();
  QVariantMap view = gameOverView(summary, _seatNames, _setup.rules);
  return _notice(std::make_unique<GameOverPrompt>(std::move(summary), std::move(view)));
}

// ---- touch input ----

void Ledrin::tapDown(double x, double y) {
  if (!_table) return;
  // A tap means touch: the keyboard's ring stays away until a key is pressed again.
  _table->clearKeyboardFocus();
  if (!_table->userMayPlay()) return;
  CardComponent* card = _table->userCardAt(x, y);
  if (!card) return;
  if (_table->isLegal(card->card()))
    _table->raiseCard(card);
  else
    _reject(card);
}

void Ledrin::dragUpdate(double startX, double startY) {
  if (!_table || !_table->userMayPlay()) return;
  // Legality is not checked while dragging; _submitPlay() or _pickForDiscard() judges the card on
  // release. A point beside the cards passes null, which lowers a raised card.
  _table->raiseCard(_table->userCardAt(startX, startY));
}

void Ledrin::tapUp(double x, double y) {
  if (!_table) return;
  // A card raised earlier in the gesture wins over whatever lies under the finger now. The last
  // trick and the plates are considered only when no card is involved.
  CardComponent* card = _table->raisedCard();
  if (!card) card = _table->userCardAt(x, y);
  if (!card && hasLastTrick() && _table->inMiddleRow(x, y)) {
    emit lastTrickRequested();
    return;
  }
  if (!card && _table->plateAt(x, y)) {
    emit scoreLogRequested();
    return;
  }
  if (_pendingDiscard)
    _pickForDiscard(card);
  else
    _submitPlay(card);
}

void Ledrin::dragEnd() {
  if (!_table) return;
  // Only a raised card counts at the end of a drag. Without one, the handlers below get null and
  // just make sure that nothing stays raised.
  CardComponent* card = _table->raisedCard();
  if (_pendingDiscard)
    _pickForDiscard(card);
  else
    _submitPlay(card);
}

void Ledrin::tapCancel() {
  if (_table) _table->raiseCard(nullptr);
}

// ---- keyboard ----

bool Ledrin::keyStep(int step) {
  // Keeping is tried first: a key stored for the coming question counts as handled and is not
  // applied now as well.
  return _holdKey(step < 0 ? CardKey::left : CardKey::right) ||
         _applyKey(step < 0 ? CardKey::left : CardKey::right);
}

bool Ledrin::keyRaise() {
  return _holdKey(CardKey::raise) || _applyKey(CardKey::raise);
}

bool Ledrin::keyActivate() {
  return _holdKey(CardKey::activate) || _applyKey(CardKey::activate);
}

// Kept only in a live local hand, while no question of the person is open and none is being
// answered.
bool Ledrin::_holdKey(CardKey key) {
  if (!_table || !_engine || _removed || _catchingUp || _matchResult) return false;
  if (_pendingPlay || _pendingDiscard) return false;
  if (_currentPrompt && !_currentPrompt->answered()) return false;
  // Keys beyond the limit are dropped but still reported as handled, so they do not trigger
  // anything else in the window.
  if (int(_heldKeys.size()) < kMaxHeldKeys) _heldKeys.push_back(key);
  return true;
}

void Ledrin::_releaseHeldKeys() {
  if (_heldKeys.empty()) return;
  // After the question has been set up: the keys act on it as if they were pressed now.
  QTimer::singleShot(0, this, [this] {
    // The list is emptied before the keys are applied, and the question is checked again for each.
    // With right, activate, right kept for a play, the focus moves, the card is played and the
    // last arrow is dropped.
    for (CardKey key : std::exchange(_heldKeys, {}))
      if (_pendingPlay || _pendingDiscard) _applyKey(key);
  });
}

// Acts on the question that is open now and returns whether the key did anything, so the caller
// can pass an unused key on.
bool Ledrin::_applyKey(CardKey key) {
  if (key == CardKey::left || key == CardKey::right) {
    if (!_table || !_table->userMayPlay()) return false;
    // A card raised earlier is lowered before the focus moves; otherwise it would stay up while
    // the ring sits on another card.
    _table->raiseCard(nullptr);
    _table->moveKeyboardFocus(key == CardKey::left ? -1 : 1);
    return _table->focusedCard() != nullptr;
  }
  if (key == CardKey::raise) {
    if (!_table || !_table->focusedCard()) return false;
    _table->raiseCard(_table->focusedCard());
    return true;
  }
  CardComponent* card = _table ? _table->focusedCard() : nullptr;
  if (!card || !(_pendingPlay || _pendingDiscard)) return false;
  // The card leaves the hand and the focus with it: the next arrow starts at an end of the hand.
  _table->clearKeyboardFocus();
  if (_pendingDiscard)
    _pickForDiscard(card);
  else
    _submitPlay(card);
  return true;
}

void Ledrin::_reject(CardComponent* refused) {
  _audio.alert();
  _audio.hapticError();
  // Only a card of the hand outside the legal ones is explained; a card already picked for the
  // give-away has left the hand.
  if (!refused || refused->seat() != 0 || _table->isLegal(refused->card())) return;
  // _pendingPlayContext exists while a play is being asked. At other times, such as the give-away,
  // the card is refused without a reason.
  _table->refuse(_pendingPlayContext ? refusalReason(*_pendingPlayContext) : QString());
}

void Ledrin::_cueNextReceiver() {
  // The number of picks is also the index of the next receiver: after one of two picks it is 1,
  // the second name. After the last pick no name is left and the cue goes.
  const qsizetype next = qsizetype(_discardPicks.size());
  _table->setTurnCue(next < _pickReceivers.size()
                         ? std::optional(S::turnGiveCardTo(_pickReceivers[next]))
                         : std::nullopt);
}

void Ledrin::_submitPlay(CardComponent* component) {
  if (component && _pendingPlay && _pendingPlayContext && _table->isLegal(component->card())) {
    // Emptying the question first makes the answer final: a second tap on a card finds no pending
    // play and falls through to the end.
    Completer<Play> answer = *std::exchange(_pendingPlay, std::nullopt);
    const PlayContext context = *std::exchange(_pendingPlayContext, std::nullopt);
    _withdrawHint();
    _table->setLegalCards({}, component);
    _table->setActiveSeat(std::nullopt);
    _table->setTurnCue(std::nullopt);
    _audio.hapticSelection();
    const Card card = component->card();
    // Online the card leaves for the trick at once; the server's report of it finds it there.
    if (_networked && _observer)
      _ownCardFlight =
          start(_observer->showOwnCard(card, int(context.trick.size())), [](TaskResult<void>) {});
    // Completing can resume the waiting coroutine, so the legal cards, the active seat and the cue
    // are cleared beforehand.
    answer.complete(Play{card, marriageToDeclare(card, context)});
    return;
  }
  if (component && !_table->isLegal(component->card())) _reject(component);
  // Reached without a card, with an illegal one or with no play asked. Lowering the card leaves an
  // open question as it was.
  _table->raiseCard(nullptr);
}

void Ledrin::_pickForDiscard(CardComponent* component) {
  const bool pickable = component && _pendingDiscard && _table->isLegal(component->card()) &&
                        std::find(_discardPicks.begin(), _discardPicks.end(), component->card()) ==
                            _discardPicks.end();
  if (!pickable) {
    // A card outside the legal ones is refused with sound and reason, while a second tap on a card
    // already picked just lowers what is raised.
    if (component && !_table->isLegal(component->card())) _reject(component);
    _table->raiseCard(nullptr);
    return;
  }
  const Card card = component->card();
  _discardPicks.push_back(card);
  _audio.hapticSelection();
  _chainPickAnimation(card, int(_discardPicks.size()) - 1);
  // With two cards to give, the first pick leaves 1, so banner and cue move on to the second
  // receiver. The second pick leaves 0 and completes the answer below.
  const int remaining = _discardsNeeded - int(_discardPicks.size());
  if (remaining > 0) {
    _table->setBanner(giveAwayCards(remaining));
    _cueNextReceiver();
    return;
  }
  Completer<Cards> answer = *std::exchange(_pendingDiscard, std::nullopt);
  _withdrawHint();
  _table->setLegalCards({});
  _table->setBanner(std::nullopt);
  _table->setTurnCue(std::nullopt);
  answer.complete(Cards(_discardPicks));
}

// Each pick flies after the previous one has landed; the last one's end is what the give-away
// confirmation waits for.
void Ledrin::_chainPickAnimation(Card card, int slot) {
  // The predecessor has to be read before _picksSettled is overwritten with this pick's own
  // completer, or the animation would wait for itself.
  auto previous = _picksSettled;
  auto settled = std::make_shared<Completer<void>>();
  _picksSettled = settled;
  // The lambda captures nothing on purpose. Its parameters are copied into the coroutine frame,
  // whereas captures would live in this local object, which is gone when the function returns
  // while the animation still waits.
  auto chain = [](CardTable* table, std::shared_ptr<Completer<void>> previous, Card card,
                  int slot) -> Task<void> {
    if (previous && !previous->isCompleted()) co_await *previous;
    co_await table->pickForDiscard(card, slot);
  };
  // The tasks are kept until the destructor clears them, so an animation outlives the tap that
  // started it.
  _pickAnimations.push_back(
      startWithPostedEnd(chain(_table.get(), previous, card, slot), this, settled));
}

// Answers whatever is open with a default, so that the waiting coroutine can go on without the
// person; false means there was nothing to answer. Plays and picks come first, because they have
// no prompt.
bool Ledrin::releaseOutstandingQuestion() {
  if (_pendingPlay || _pendingDiscard) _withdrawHint();
  if (_table) _table->setTurnCue(std::nullopt);
  if (_pendingPlay && _pendingPlayContext && !_pendingPlayContext->legalCards.empty()) {
    Completer<Play> answer = *std::exchange(_pendingPlay, std::nullopt);
    const PlayContext context = *std::exchange(_pendingPlayContext, std::nullopt);
    _table->setLegalCards({});
    _table->setActiveSeat(std::nullopt);
    const Card card = context.legalCards.front();
    answer.complete(Play{card, marriageToDeclare(card, context)});
    return true;
  }
  if (_pendingDiscard && int(_discardable.size()) >= _discardsNeeded) {
    Completer<Cards> answer = *std::exchange(_pendingDiscard, std::nullopt);
    // Takes the first cards of the hand and ignores those already picked. askDiscard() then opens
    // its confirmation, so the give-away needs a second call to finish.
    answer.complete(Cards(_discardable.begin(), _discardable.begin() + _discardsNeeded));
    return true;
  }
  Prompt* prompt = _currentPrompt;
  if (!prompt || prompt->answered()) return false;
  if (auto* bid = qobject_cast<BidPrompt*>(prompt)) {
    // Must open, first bid 100, ceiling 120: the bid is 100. With a first bid of 125, or without
    // the duty to open, the seat passes.
    if (bid->mustOpen() && bid->initialBid() <= bid->ceiling())
      bid->bid(bid->initialBid());
    else
      bid->pass();
  } else if (auto* raise = qobject_cast<RaisePrompt*>(prompt)) {
    raise->keep();
  } else if (auto* distribute = qobject_cast<DistributePrompt*>(prompt)) {
    distribute->play();
  } else if (auto* hidden = qobject_cast<HiddenGamePrompt*>(prompt)) {
    hidden->playNormally();
  } else if (auto* unhide = qobject_cast<UnhidePrompt*>(prompt)) {
    unhide->stayDark();
  } else if (auto* confirm = qobject_cast<DiscardConfirmPrompt*>(prompt)) {
    // Confirming is the answer that ends the give-away; declining would send askDiscard() round
    // its loop to wait for new picks.
    confirm->confirm();
  } else if (auto* notice = qobject_cast<NoticePrompt*>(prompt)) {
    notice->acknowledge();
  } else {
    return false;
  }
  return true;
}

// ---- hints ----

void Ledrin::_offerHint(HintQuestion question) {
  // Networked and stepped games have no advisor, so their hint state stays as it was and no hint
  // can be requested.
  if (!_advisor) return;
  _hintQuestion = std::move(question);
  // The serial ties advice to its question. With serial 4 when a hint is requested and 5 by the
  // time it arrives, the advice belongs to an earlier question and is not shown.
  ++_hintSerial;
  _setHintState(QStringLiteral("ready"));
}

void Ledrin::_withdrawHint() {
  if (std::holds_alternative<std::monostate>(_hintQuestion)) return;
  _hintQuestion = std::monostate{};
  ++_hintSerial;
  if (_table) _table->setHintedCards({});
  _setHintState(QStringLiteral("none"));
}

void Ledrin::_setHintState(const QString& state) {
  if (state == _hintState) return;
  _hintState = state;
  emit hintStateChanged();
}

void Ledrin::requestHint() {
  // Only "ready" starts the advisor, so repeated presses while it is thinking or after the hint is
  // shown do nothing.
  if (_hintState != QLatin1String("ready")) return;
  _setHintState(QStringLiteral("thinking"));
  _hintTask = start(_advise(_hintQuestion, _hintSerial), [](TaskResult<void>) {});
}

// The advice only marks: the pad moves and a button is ringed, or cards glow. The question stays
// open until the person answers it.
Task<void> Ledrin::_advise(HintQuestion question, int serial) {
  bool shown = false;
  if (const auto* bid = std::get_if<BidContext>(&question)) {
    const std::optional<Bid> advice = co_await _advisor->bid(*bid);
    // Read after the wait, not before: the dialog may have been answered and another opened
    // meanwhile, and the cast gives null for one of a different kind.
    auto* prompt = qobject_cast<BidPrompt*>(_currentPrompt);
    if (serial == _hintSerial && advice && prompt) {
      prompt->showHint(*advice);
      shown = true;
    }
  } else if (const auto* raise = std::get_if<RaiseContext>(&question)) {
    // Two layers of optional: an empty outer one means the advisor failed, while an empty inner
    // one is real advice to keep the contract.
    const auto advice = co_await _advisor->raise(*raise);
    auto* prompt = qobject_cast<RaisePrompt*>(_currentPrompt);
    if (serial == _hintSerial && advice && prompt) {
      prompt->showHint(*advice);
      shown = true;
    }
  } else if (const auto* discard = std::get_if<DiscardContext>(&question)) {
    const std::optional<CardGifts> advice = co_await _advisor->gifts(*discard);
    if (serial == _hintSerial && advice && _table) {
      // Cards the person has picked since asking are left out, so the glow marks those still in
      // the hand.
      Cards cards;
      for (const CardGift& gift : *advice)
        if (std::find(_discardPicks.begin(), _discardPicks.end(), gift.card) == _discardPicks.end())
          cards.push_back(gift.card);
      _table->setHintedCards(cards);
      shown = true;
    }
  } else if (const auto* play = std::get_if<PlayContext>(&question)) {
    const std::optional<Play> advice = co_await _advisor->play(*play);
    if (serial == _hintSerial && advice && _table) {
      _table->setHintedCards({advice->card});
      shown = true;
    }
  }
  // Advice for an earlier question leaves the state alone, since it now belongs to a newer one. If
  // the advisor failed, the state returns to "ready" and the person may ask again.
  if (serial == _hintSerial)
    _setHintState(shown ? QStringLiteral("shown") : QStringLiteral("ready"));
}

// ---- the last trick ----

bool Ledrin::hasLastTrick() const {
  return _observer && _observer->lastTrick && !_observer->lastTrick->plays.empty();
}

QVariantMap Ledrin::lastTrickView() const {
  // The check also guards the dereference below: the observer may be absent before loading, and
  // there is no trick to show until one has been taken.
  if (!hasLastTrick()) return {};
  const TakenTrick& trick = *_observer->lastTrick;
  QVariantList cards;
  for (const auto& [seat, card] : trick.plays) {
    cards.append(QVariantMap{{QStringLiteral("seat"), seat},
                             {QStringLiteral("name"), seatName(seat)},
                             {QStringLiteral("faceKey"), cardAssetKey(card)},
                             {QStringLiteral("court"), hasCourtFigure(card)}});
  }
  const QString takenBy =
      trick.winner == 0 ? S::lastTrickYouTook() : S::lastTrickTakenBy(seatName(trick.winner));
  return {{QStringLiteral("cards"), cards},
          {QStringLiteral("takenBy"), takenBy},
          {QStringLiteral("winner"), trick.winner}};
}

// ---- table texts ----

QString Ledrin::marriage(int seat, Suit suit, Points points) const {
  if (seat == 0) return S::bannerYouMarriage(suitText(suit), points);
  // value() gives an empty name when the list is too short for the seat, where the index operator
  // would read out of bounds. The banners below rely on this too.
  return S::bannerMarriage(_seatNames.value(seat), suitText(suit), points);
}

QString Ledrin::playingContract(int seat, Points contract) const {
  if (seat == 0) return S::bannerYouPlaying(contract);
  return S::bannerPlaying(_seatNames.value(seat), contract);
}

QString Ledrin::hiddenGame(int seat) const {
  return seat == 0 ? S::bannerYouPlayDark() : S::bannerPlaysDark(_seatNames.value(seat));
}

QString Ledrin::unhide(int seat) const {
  return seat == 0 ? S::bannerYouUnhide() : S::bannerUnhide(_seatNames.value(seat));
}

QString Ledrin::gaveUp(int seat) const {
  return seat == 0 ? S::bannerYouGaveUp() : S::bannerGaveUp(_seatNames.value(seat));
}

QString Ledrin::giftTo(int seat) const {
  return seat == 0 ? S::bannerGiftToYou() : S::bannerGiftTo(_seatNames.value(seat));
}

QString Ledrin::contractBubble(Points contract, bool dark) const {
  return dark ? S::bubbleContractDark(contract) : S::bubbleContract(contract);
}

QString Ledrin::passBubble() const {
  return S::bidPassed();
}
QString Ledrin::redeal() const {
  return S::bannerRedeal();
}
QString Ledrin::goldenDeal() const {
  return S::bannerGoldenDeal();
}
QString Ledrin::giveAwayCards(int count) const {
  return S::bannerGiveAway(count);
}

}  // namespace ledrin::app
