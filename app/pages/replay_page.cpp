/*
 * Replays a stored match by building a game object at a chosen hand and decision and letting a
 * gate release the later decisions one at a time. Forward moves only ask the gate for steps; the
 * position itself changes when the game logs a decision. Backward moves and jumps between hands go
 * through `_build`, which replaces the game. Callbacks from the game decide whether the replay
 * runs on into the next hand, ends, or parts from the record.
 */
#include "replay_page.h"

#include <QDir>
#include <QTimer>
#include <stdexcept>

#include "game_audio.h"
#include "game_settings.h"
#include "match_exchange.h"
#include "storage.h"

namespace ledrin::app {

namespace {

// Thrown from the hand-start callback: the engine stops before it deals what the record lacks.
class RecordMismatch : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace

ReplayPage::ReplayPage(QObject* parent)
    : ReplayPage(GameSettings::instance(), GameAudio::instance(), Storage::instance(), parent) {}

ReplayPage::ReplayPage(GameSettings& settings, GameAudio& audio, Storage& storage, QObject* parent)
    : QObject(parent), _settings(settings), _audio(audio), _storage(storage) {}

ReplayPage::~ReplayPage() {
  if (_game) _game->remove();
}

bool ReplayPage::open(const QString& id) {
  const QString directory = _storage.archiveDirectory();
  std::optional<ArchivedMatch> found = MatchArchive(directory).find(id);
  // Imported matches are searched only when the archive has no match with this id, so the archive
  // wins if both hold it.
  if (!found)
    found = MatchArchive(QDir(directory).filePath(QLatin1String(kImportedFolder)), kImportedLimit)
                .find(id);
  if (!found) return false;
  open(std::move(*found));
  return true;
}

void ReplayPage::open(ArchivedMatch match) {
  _match = std::move(match);
  _fault.clear();
  if (_match.hands.empty()) {
    _drop();
    _state = State::ended;
    emit changed();
    return;
  }
  _build(0, 0);
}

int ReplayPage::decisionCount() const {
  return _state == State::closed ? 0 : int(_match.hands[std::size_t(_hand)].decisions.size());
}

QString ReplayPage::stateName() const {
  switch (_state) {
    case State::closed: return QStringLiteral("closed");
    case State::playing: return QStringLiteral("playing");
    case State::ended: return QStringLiteral("ended");
    case State::diverged: return QStringLiteral("diverged");
  }
  return {};
}

void ReplayPage::_build(int hand, std::size_t decision) {
  _drop();
  const ArchivedHand& stored = _match.hands[std::size_t(hand)];
  _hand = hand;
  // Clamped so that the split below stays inside the list. With 24 decisions and position 10, the
  // first 10 are replayed at once and the other 14 wait for the gate.
  _decision = std::min(decision, stored.decisions.size());
  _handStarts = 0;
  _state = State::playing;
  _fault.clear();
  const auto split = stored.decisions.begin() + std::ptrdiff_t(_decision);

  LedrinSetup setup;
  setup.difficulty = _match.difficulty;
  setup.matchSeed = _match.matchSeed;
  setup.rules = _match.rules;
  for (const ArchivedSeat& seat : _match.seats) setup.seatNames.append(seat.name);
  setup.resumeFrom = stored.start;
  setup.replayDecisions.assign(stored.decisions.begin(), split);
  // Each build gets a new gate, so steps still owed to the previous game are not carried into this
  // one.
  _gate = std::make_shared<ReplayGate>();
  setup.stepped = LedrinSetup::SteppedReplay{_gate, {split, stored.decisions.end()}};
  setup.pauseScale = pauseScale;
  setup.onSnapshot = [this](const MatchSnapshot& snapshot) { _onHandStart(snapshot); };
  setup.onMatchEnded = [this] {
    _state = State::ended;
    emit changed();
  };
  _game = std::make_unique<Ledrin>(std::move(setup), _settings, _audio);
  // The position is taken from the log's length instead of being counted up. Only a last hand
  // without a record ends the replay here; a scored one is left to the match-end or hand-start
  // callback.
  _game->onDecisionLogged = [this](const DecisionLog& log) {
    _decision = log.size();
    const ArchivedHand& current = _match.hands[std::size_t(_hand)];
    // An unfinished match's record ends in the middle of its last hand.
    if (_decision == current.decisions.size() && !current.record &&
        _hand + 1 == handCount())
      _state = State::ended;
    emit changed();
  };
  connect(_game.get(), &Ledrin::matchAborted, this, &ReplayPage::_diverge);
  emit gameChanged();
  emit changed();
}

void ReplayPage::_drop() {
  if (!_game) return;
  // The pointer is emptied before the signal, so bindings that read `game` again get null and let
  // go of the old object before it is retired.
  std::unique_ptr<Ledrin> old = std::move(_game);
  emit gameChanged();
  Ledrin::retire(std::move(old));
}

// The first start is the hand's own. The next one must be the next stored hand's start, which is
// then shown from its own start; anything else is where the record and the engine part.
void ReplayPage::_onHandStart(const MatchSnapshot& snapshot) {
  if (++_handStarts == 1) return;
  const int next = _hand + 1;
  if (next >= handCount()) {
    // Either way the engine stops here rather than deal a hand the record does not hold.
    if (_match.ending != MatchEnding::abandoned)
      throw RecordMismatch("the match goes on after its last stored hand");
    // Set before the throw, because `_diverge` ignores an abort once the state is ended; otherwise
    // this planned stop would be shown as a fault.
    _state = State::ended;
    emit changed();
    throw RecordMismatch("the record ends here");
  }
  if (snapshot != _match.hands[std::size_t(next)].start)
    throw RecordMismatch("the next deal differs from the stored one");
  // The rebuild waits for the event loop, since this callback runs inside the very game that
  // `_build` replaces. The pointer is only compared, never followed: if the person has moved
  // elsewhere meanwhile, another game is in place and the jump is dropped.
  Ledrin* reporter = _game.get();
  QTimer::singleShot(0, this, [this, reporter, next] {
    if (_game.get() == reporter) _build(next, 0);
  });
}

void ReplayPage::_diverge(const QString& reason) {
  if (_state == State::ended) return;  // stopped at the end of an unfinished match's record
  // The game object is kept, so the table stays where the fault arose and moves to other positions
  // still work.
  _state = State::diverged;
  _fault = reason;
  emit changed();
}

void ReplayPage::forward() {
  if (_state != State::playing) return;
  // Owed steps count as already made, so quick repeated calls cannot ask for more than the hand
  // holds: at decision 22 of 24 with 2 owed, nothing is added.
  if (_decision + std::size_t(_gate->owed()) < std::size_t(decisionCount())) _gate->step();
}

void ReplayPage::nextTrick() {
  if (_state != State::playing) return;
  if (_decision >= std::size_t(decisionCount())) {
    nextHand();  // the hand is played out: no need to wait for its scoring
    return;
  }
  // Starts where the owed steps will lead, so a second call during a running trick aims at the end
  // of the following one.
  const std::size_t from = _decision + std::size_t(_gate->owed());
  for (std::size_t step = from, target = _endOfTrick(from); step < target; ++step) _gate->step();
}

void ReplayPage::back() {
  if (_state == State::closed) return;
  if (_decision > 0) {
    _build(_hand, _decision - 1);
  } else if (_hand > 0) {
    // Lands just before the previous hand's last decision: 23 of 24. With all 24 made, the hand
    // would be over and the table would run on to the next.
    const std::size_t count = _match.hands[std::size_t(_hand - 1)].decisions.size();
    _build(_hand - 1, count > 0 ? count - 1 : 0);
  }
}

void ReplayPage::nextHand() {
  if (_state != State::closed && _hand + 1 < handCount()) _build(_hand + 1, 0);
}

void ReplayPage::previousHand() {
  if (_state == State::closed) return;
  // In mid-hand this returns to the hand's own start; only from the start does it go one hand
  // back, and the first hand starts again.
  _build(_decision > 0 ? _hand : std::max(0, _hand - 1), 0);
}

// Only plays count towards a trick, while the result counts decisions of every kind. With three
// seats and 4 plays before `from`, the target is (4 / 3 + 1) * 3 = 6 plays; with exactly 3, it is
// also 6, a whole new trick. If the record stops earlier, the target is its end.
std::size_t ReplayPage::_endOfTrick(std::size_t from) const {
  const std::vector<Decision>& decisions = _match.hands[std::size_t(_hand)].decisions;
  int plays = 0;
  for (std::size_t i = 0; i < from && i < decisions.size(); ++i)
    plays += decisions[i].kind == DecisionKind::play;
  const int wanted = (plays / kSeatCount + 1) * kSeatCount;
  for (std::size_t i = from; i < decisions.size(); ++i)
    if (decisions[i].kind == DecisionKind::play && ++plays == wanted) return i + 1;
  return decisions.size();
}

QString ReplayPage::exportTo(const QUrl& file) const {
  if (_state == State::closed) return QStringLiteral("no match is open");
  const QString path = file.isLocalFile() ? file.toLocalFile() : file.toString();
  QString error;
  if (!exportMatchFile(_match, path, &error)) return error;
  // Reached only after a successful write, so a failed export leaves the remembered folder alone.
  rememberExchangeFolder(Storage::instance(), path);
  return {};
}

QUrl ReplayPage::suggestedExportFile() const {
  const QString folder = exchangeFolder(Storage::instance());
  // The time is written without a colon, which Windows does not allow in file names.
  const QString name = QStringLiteral("ledrin-match-%1.json")
                           .arg(_match.finished.toLocalTime().toString(
                               QStringLiteral("yyyy-MM-dd-HHmm")));
  return QUrl::fromLocalFile(QDir(folder).filePath(name));
}

}  // namespace ledrin::app
