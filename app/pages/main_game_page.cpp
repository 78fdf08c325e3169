#include "main_game_page.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QTimer>
#include <csignal>
#include <cstdio>

#include "app_strings.h"
#include "game_audio.h"
#include "game_settings.h"
#include "opponent_names.h"
#include "screenshot_tour.h"
#include "table_layout.h"

namespace ledrin::app {

namespace {

// Who played the opponents' seats, and at which difficulty that was. At master the neural player
// sits in only when its files load; when they are missing or refused, the classic player of
// master's level plays, which is exactly what hard plays.
struct SeatedOpponents {
  QString kind;
  AiDifficulty difficulty;
};

SeatedOpponents seatedOpponents(AiDifficulty chosen, bool neuralSeated) {
  if (usesNeuralPlayer(chosen) && neuralSeated) return {QStringLiteral("neural"), chosen};
  const AiDifficulty played = usesNeuralPlayer(chosen) ? AiDifficulty::hard : chosen;
  return {QStringLiteral("classic-%1").arg(classicLevel(played)), played};
}

}  // namespace

bool DealtUnder::isStale(AiDifficulty current, const GameRules& rules) const {
  return QString::fromStdString(rules.toJson().dump()) != rulesJson || current != difficulty;
}

MainGamePage::MainGamePage(QObject* parent)
    : MainGamePage(SavedGame::load(), GameSettings::instance(), GameAudio::instance(),
                   Storage::instance(), parent) {}

// Wires the page up without making a game; that waits for build(). The settings, audio and storage
// are held by reference and must outlive the page.
MainGamePage::MainGamePage(std::optional<SavedGame> saved, GameSettings& settings, GameAudio& audio,
                           Storage& storage, QObject* parent)
    : QObject(parent),
      _settings(settings),
      _audio(audio),
      _storage(storage),
      _saved(std::move(saved)),
      _archive(storage.archiveDirectory()) {
  ScreenshotTour::page = this;
  // The console's button may appear in the middle of a match, once the about panel unlocks it.
  connect(&CheatUnlock::instance(), &CheatUnlock::changed, this, &MainGamePage::build);
}

MainGamePage::~MainGamePage() = default;

QStringList MainGamePage::seatNamesFor(std::int64_t matchSeed, const QLocale& locale) {
  GameRandom random(matchSeed);
  const QString language = QLocale::languageToCode(locale.language());
  return QStringList{S::player1()} + OpponentNames::pick(2, language, random);
}

std::optional<ModelFiles> packagedModelFiles() {
  auto read = [](const char* name) -> std::optional<std::vector<std::uint8_t>> {
    QFile file(QStringLiteral(":/assets/models/") + QLatin1String(name));
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    const QByteArray bytes = file.readAll();
    return std::vector<std::uint8_t>(bytes.begin(), bytes.end());
  };
  // Filled field by field: g++ 12 reports the aggregate form's temporaries as maybe uninitialised.
  ModelFiles files;
  // The hand and play files are required, and without either the whole result is empty. The world
  // file may be missing, and its field then stays empty.
  files.hand = read("hand.bin");
  files.play = read("play.bin");
  if (!files.hand || !files.play) return std::nullopt;
  files.world = read("world.bin");
  return files;
}

// May be called again during a match: a present game is left alone, and a newly unlocked console
// just adds its board and widens the button column.
void MainGamePage::build() {
  if (!_game) _create();
  if (CheatUnlock::instance().available() && !_cheatBoard) {
    _cheatBoard = std::make_unique<CheatBoard>(*_game);
    emit cheatBoardChanged();
  }
  _game->setChromeWidth(chromeWidth());
}

double MainGamePage::chromeWidth() const {
  return _cheatBoard ? kCheatChromeWidth : kLocalChromeWidth;
}

void MainGamePage::_create() {
  const std::optional<SavedGame> saved = _restartSeed ? std::nullopt : _saved;
  const auto resumeSnapshot = std::exchange(_resumeSnapshot, std::nullopt);
  const auto replay = std::exchange(_replay, std::nullopt);
  const auto stackedDeal = std::exchange(_stackedDeal, std::nullopt);

  const auto sameMatch = std::exchange(_sameMatch, std::nullopt);

  LedrinSetup setup;
  setup.rules = sameMatch ? sameMatch->rules : saved ? saved->rules : _settings.rules();
  setup.difficulty = sameMatch ? sameMatch->difficulty
                     : saved   ? saved->difficulty
                               : _settings.aiDifficulty();
  // A match resumed under rules an earlier version let through is not stale for it: the settings
  // hold the same rules mended, and it goes on under its own.
  _dealtUnder = {QString::fromStdString(withBarrelBelowGoal(setup.rules).toJson().dump()),
                 setup.difficulty};
  setup.matchSeed = sameMatch      ? sameMatch->matchSeed
                    : saved        ? saved->matchSeed
                    : _restartSeed ? *_restartSeed
                    : fixedSeed    ? *fixedSeed
                                   : QDateTime::currentMSecsSinceEpoch();
  setup.seatNames = seatNamesFor(setup.matchSeed, _settings.effectiveLocale());
  setup.resumeFrom = resumeSnapshot ? resumeSnapshot
                     : saved        ? std::optional(saved->match)
                                    : std::nullopt;
  if (replay)
    setup.replayDecisions = *replay;
  else if (!resumeSnapshot && saved)
    setup.replayDecisions = saved->decisions;
  setup.stackedDeal = stackedDeal;
  setup.demo = demo;
  setup.pauseScale = pauseScale;
  if (traceQuestions) setup.traceQuestion = [this](const QString& line) { _trace(line); };
  // A finished match the archive refused keeps its save: the next start plays it to its end again
  // and archives it then, instead of the hands kept so far as an abandoned match.
  setup.onMatchEnded = [this] {
    if (!_recorder || !_recorder->refused()) _storage.clearGameState();
  };
  // The record is kept before the save moves on to the new hand, so no decision is lost between.
  setup.onSnapshot = [this](const MatchSnapshot& snapshot) {
    if (_recorder) _recorder->handStarted(snapshot, _lastHandWasGolden());
    _snapshot = snapshot;
    _persist();
  };
  setup.onMatchFinished = [this](const MatchSummary& summary) {
    if (_recorder) _recorder->finish(summary.winner, summary.history, _lastHandWasGolden());
  };
  if (!sameMatch) _startRecording(setup, resumeSnapshot || replay ? std::nullopt : saved);
  const std::int64_t seed = setup.matchSeed;
  _game = std::make_unique<Ledrin>(std::move(setup), _settings, _audio, modelFiles);
  // A game built for undo or a restart keeps the button row's width.
  _game->setChromeWidth(chromeWidth());
  _game->onDecisionLogged = [this](const DecisionLog& log) {
    if (_recorder) _recorder->decisionsChanged(log.entries());
    _persist();
    if (killAfterDecisions > 0 && ++_decisionsSaved == killAfterDecisions) {
      std::fflush(stdout);
      std::raise(SIGKILL);
    }
  };
  _game->seatNamesSource = [this, seed] { return seatNamesFor(seed, _settings.effectiveLocale()); };
  connect(_game.get(), &Ledrin::currentPromptChanged, this, &MainGamePage::_onPromptChanged);
  connect(_game.get(), &Ledrin::matchAborted, this, &MainGamePage::_onMatchAborted);
  connect(_game.get(), &Ledrin::loadedChanged, this, &MainGamePage::_recordSeatedOpponents);
  emit gameChanged();
}

void MainGamePage::_onPromptChanged() {
  auto* over = qobject_cast<GameOverPrompt*>(_game ? _game->currentPrompt() : nullptr);
  if (!over || !quitAtGameOver) return;
  std::printf("game over: %s\n", qPrintable(over->summaryView().value("headline").toString()));
  std::fflush(stdout);
  QTimer::singleShot(1500, QCoreApplication::instance(), &QCoreApplication::quit);
}

void MainGamePage::_onMatchAborted(const QString& error) {
  if (const std::optional<QString> copy = _storage.keepAbortedGameState())
    qWarning().noquote() << "MainGamePage: the stopped match's save is kept at " + *copy;
  _abortError = error;
  emit abortErrorChanged();
}

void MainGamePage::_trace(const QString& line) {
  if (quitAfterQuestions > 0 && _questionsTraced >= quitAfterQuestions) return;
  std::printf("%s\n", qPrintable(line));
  std::fflush(stdout);
  // With a limit of 2 the second line queues the quit, and the check above drops further lines
  // until the event loop stops. With 0 the count is already 1 at the first line and does not meet
  // the limit, so tracing goes on.
  if (++_questionsTraced == quitAfterQuestions)
    QTimer::singleShot(0, QCoreApplication::instance(), &QCoreApplication::quit);
}

void MainGamePage::_persist() {
  if (!_snapshot || !_game || _game->catchingUp()) return;
  SavedGame saved;
  saved.matchSeed = _game->matchSeed();
  saved.rules = _game->rules();
  saved.difficulty = _dealtUnder.difficulty;
  saved.match = *_snapshot;
  saved.decisions = _game->decisions().entries();
  const Storage::WriteProblem problem =
      saved.save(_storage) ? Storage::WriteProblem{} : _storage.lastWriteProblem();
  if (problem.cause != _saveProblem.cause || problem.detail != _saveProblem.detail) {
    _saveProblem = problem;
    emit saveProblemChanged();
  } else if (!problem.cause.isEmpty() && saved.decisions.empty()) {
    emit saveStillFailing();  // a new hand, and still nothing saved since
  }
}

void MainGamePage::_startRecording(const LedrinSetup& setup,
                                   const std::optional<SavedGame>& saved) {
  _recorder.reset();
  MatchHeader header{setup.rules, setup.difficulty, setup.matchSeed, {}};
  // A demo match is archived too: seat 0's own computer player played it for the person.
  const QString person = setup.demo ? QStringLiteral("demo") : QStringLiteral("person");
  // What the settings ask for; `_recordSeatedOpponents` corrects it once the game has loaded.
  const QString opponents =
      seatedOpponents(setup.difficulty, usesNeuralPlayer(setup.difficulty)).kind;
  for (int seat = 0; seat < int(setup.seatNames.size()); ++seat)
    header.seats.push_back({setup.seatNames[seat], seat == 0 ? person : opponents});
  _recorder = saved ? std::make_unique<MatchRecorder>(_archive, std::move(header), saved->match,
                                                      saved->decisions)
                    : std::make_unique<MatchRecorder>(_archive, std::move(header));
}

// The game decides on its opponents while it loads, before the first hand is recorded: a neural
// player whose files were refused leaves classic opponents, and the record says so.
void MainGamePage::_recordSeatedOpponents() {
  if (!_recorder || !_game || !_game->loaded()) return;
  const SeatedOpponents seated =
      seatedOpponents(_game->difficulty(), _game->neuralService() != nullptr);
  if (seated.difficulty != _game->difficulty())
    qWarning().noquote() << "MainGamePage: the neural player is unavailable; the archive records "
                            "the opponents as " +
                                seated.kind + " at " + aiDifficultyName(seated.difficulty).data();
  _recorder->seatOpponents(seated.kind, seated.difficulty);
}

bool MainGamePage::_lastHandWasGolden() const {
  return _game && _game->observer() && _game->observer()->goldenDeal;
}

// The board refers to the game and has to go first. The recorder and snapshot stay, because an
// undo goes on using them.
void MainGamePage::_drop() {
  _dropCheatBoard();
  if (!_game) return;
  // The QML view lets go of the old game first.
  std::unique_ptr<Ledrin> old = std::move(_game);
  emit gameChanged();
  Ledrin::retire(std::move(old));
}

void MainGamePage::_dropCheatBoard() {
  if (!_cheatBoard) return;
  // The member is empty before the signal, so QML reads null. deleteLater puts the deletion off
  // until the event loop runs, when _drop has already retired the game, hence dispose() first.
  std::unique_ptr<CheatBoard> old = std::move(_cheatBoard);
  emit cheatBoardChanged();
  old->dispose();
  old.release()->deleteLater();
}

void MainGamePage::restart() {
  // A match left before its end is archived as abandoned.
  if (_recorder) _recorder->abandon();
  // With the save and the snapshot gone, undo and _persist do nothing until the new game reports
  // its first hand.
  _storage.clearGameState();
  _drop();
  _snapshot.reset();
  _resumeSnapshot.reset();
  _stackedDeal.reset();
  _replay.reset();
  _restartSeed = QDateTime::currentMSecsSinceEpoch();
  if (!_abortError.isEmpty()) {
    _abortError.clear();
    emit abortErrorChanged();
  }
  build();
}

void MainGamePage::undo() {
  if (!_game || !_snapshot || !_game->canUndo()) return;
  const std::vector<Decision> all = _game->decisions().entries();
  // With 7 decisions and a mark of 5 the first five are replayed; a mark beyond the end is cut to
  // 7. The list is a copy, because _restartHand gives up the game.
  const std::size_t mark = std::min(*_game->previousPromptMark(), all.size());
  _restartHand(std::nullopt,
               std::vector<Decision>(all.begin(), all.begin() + std::ptrdiff_t(mark)));
}

void MainGamePage::restartRound(int seat) {
  if (!_game || !_snapshot || seat < 0 || seat >= kSeatCount) return;
  _restartHand(CheatBoard::stackedDealFor(seat), {});
}

void MainGamePage::_restartHand(std::optional<Deal> deal, std::vector<Decision> replay) {
  // Everything is read from the game before _drop takes it away. Both callers have checked that a
  // game and a snapshot exist.
  _resumeSnapshot = _snapshot;
  _stackedDeal = std::move(deal);
  _replay = std::move(replay);
  // The same match again: its seed, and so its opponents and later deals, stay.
  _sameMatch = SameMatch{_game->matchSeed(), _game->rules(), _game->difficulty()};
  _drop();
  build();
}

bool MainGamePage::isStale() const {
  return _game && _dealtUnder.isStale(_settings.aiDifficulty(), _settings.rules());
}

}  // namespace ledrin::app
