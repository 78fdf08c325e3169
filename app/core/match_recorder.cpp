#include "match_recorder.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QUuid>

#include "errors.h"
#include "safe_file.h"
#include "set_aside.h"

namespace ledrin::app {

namespace {

// What `current.json` holds, if anything can be read of it.
struct Kept {
  std::optional<ArchivedMatch> match;
  bool damaged = false;
};

// A damaged file is set aside, never deleted or overwritten: the hands it held may still be
// recovered by hand, and the next `_keep` would otherwise replace it.
Kept readKept(const QString& path) {
  if (!QFile::exists(path)) return {};
  try {
    return {readMatchFile(path), false};
  } catch (const std::exception& error) {
    qWarning().noquote() << QStringLiteral("MatchRecorder: cannot take up the match so far: ") +
                                error.what();
    SetAsideFiles::instance().setAside(path, SetAsideFiles::Kind::runningMatchRecord,
                                       QString::fromUtf8(error.what()));
    return {std::nullopt, true};
  }
}

QString freshKey() {
  return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

}  // namespace

MatchRecorder::MatchRecorder(MatchArchive& archive, MatchHeader header,
                             const std::optional<MatchSnapshot>& resumedAt,
                             std::vector<Decision> resumedDecisions)
    : _store(archive) {
  _match.rules = std::move(header.rules);
  _match.difficulty = header.difficulty;
  _match.matchSeed = header.matchSeed;
  _match.seats = std::move(header.seats);
  _match.matchKey = freshKey();
  if (!resumedAt) {
    _archiveLeftOver(readKept(_currentPath()).match);
    return;
  }
  // The kept record may reach one hand past the saved match (the record is kept before the save
  // moves on): the hands before the resumed one are taken, and the resumed hand starts again. Its
  // key makes the archive see the same match when it was archived already, before a kill.
  Kept kept = readKept(_currentPath());
  if (kept.match && kept.match->matchSeed == _match.matchSeed) {
    if (!kept.match->matchKey.isEmpty()) _match.matchKey = kept.match->matchKey;
    for (const ArchivedHand& hand : kept.match->hands)
      if (hand.start.handNo < resumedAt->handNo) _match.hands.push_back(hand);
  } else {
    // Another match's record was left behind: it is archived before this one replaces it.
    _archiveLeftOver(std::move(kept.match));
  }
  // Without the kept record the hands before the resumed one lose their play, but their records
  // are in the resumed snapshot's history: the archived match starts there, its statistics stay
  // whole (`ArchivedMatch::lostHands`), and the replay begins at the first hand it still has.
  _completeRunningHand(resumedAt->history, false);
  _match.hands.push_back(ArchivedHand{*resumedAt, {}, std::nullopt, false});
  _match.hands.back().decisions = std::move(resumedDecisions);
}

// A record still kept belongs to a match that was left and not resumed, or to one whose end was
// archived (or failed to be) before the save was cleared. The archive knows it by its key and
// keeps one copy; the kept file goes only once the archive has it.
void MatchRecorder::_archiveLeftOver(std::optional<ArchivedMatch> left) {
  if (left && !left->hands.empty()) {
    left->id.clear();
    if (left->ending == MatchEnding::abandoned) left->winner.reset();
    if (!_store.add(std::move(*left))) return;
  }
  if (left) QFile::remove(_currentPath());
}

QString MatchRecorder::_currentPath() const {
  return QDir(_store.directory()).filePath(QLatin1String(kCurrentFile));
}

void MatchRecorder::seatOpponents(const QString& kind, AiDifficulty difficulty) {
  for (std::size_t seat = 1; seat < _match.seats.size(); ++seat) _match.seats[seat].kind = kind;
  _match.difficulty = difficulty;
  if (!_match.hands.empty()) _keepRunning();
}

void MatchRecorder::handStarted(const MatchSnapshot& snapshot, bool previousWasGolden) {
  // A resumed match reports the snapshot it resumed from first: that hand is already running.
  if (!_match.hands.empty() && _match.hands.back().start == snapshot) return;
  // The running hand dealt again from its start (the test console's strong hand): the new deal
  // takes its place, since its old decisions belong to cards nobody holds any more.
  if (!_match.hands.empty() && !_match.hands.back().record &&
      _match.hands.back().start.handNo == snapshot.handNo &&
      _match.hands.back().start.history == snapshot.history) {
    _match.hands.back() = ArchivedHand{snapshot, {}, std::nullopt, false};
    _keepRunning();
    return;
  }
  _completeRunningHand(snapshot.history, previousWasGolden);
  _match.hands.push_back(ArchivedHand{snapshot, {}, std::nullopt, false});
  _keepRunning();
}

// The match so far as `current.json` keeps it: abandoned, unless it reaches its end.
void MatchRecorder::_keepRunning() const {
  ArchivedMatch kept = _match;
  kept.ending = MatchEnding::abandoned;
  _keep(std::move(kept));
}

void MatchRecorder::decisionsChanged(std::vector<Decision> decisions) {
  if (!_match.hands.empty()) _match.hands.back().decisions = std::move(decisions);
}

// The running hand gets the history's newest record when the history holds one more than the
// hands scored so far; a hand thrown in adds none.
void MatchRecorder::_completeRunningHand(const std::vector<HandRecord>& history, bool golden) {
  if (_match.hands.empty() || _match.hands.back().record) return;
  ArchivedHand& running = _match.hands.back();
  if (int(history.size()) > int(running.start.history.size())) running.record = history.back();
  running.goldenDeal = golden && running.record.has_value();
}

bool MatchRecorder::_keep(ArchivedMatch kept) const {
  kept.id = QStringLiteral("current");
  kept.finished = QDateTime::currentDateTimeUtc();
  QString error;
  if (writeFileSafely(_currentPath(), QByteArray::fromStdString(kept.toJson().dump()), &error))
    return true;
  qWarning().noquote() << "MatchRecorder: could not keep the match so far: " + error;
  return false;
}

bool MatchRecorder::finish(std::optional<int> winner, const std::vector<HandRecord>& history,
                           bool lastWasGolden) {
  if (_done) return false;
  _completeRunningHand(history, lastWasGolden);
  return _send(winner ? MatchEnding::won : MatchEnding::undecided, winner);
}

bool MatchRecorder::abandon() {
  return _send(MatchEnding::abandoned, std::nullopt);
}

// The ended match is kept whole first, then archived: when the archive refuses it (a full disk),
// the next start finds it kept with its real ending and archives it then; when a kill comes after
// the archive took it, its key stops it from being archived twice. The kept file stays until the
// next recorder sees it archived.
bool MatchRecorder::_send(MatchEnding ending, std::optional<int> winner) {
  if (_done || _match.hands.empty()) return false;
  _done = true;
  ArchivedMatch match = _match;
  match.ending = ending;
  match.winner = winner;
  match.finished = QDateTime::currentDateTimeUtc();
  _keep(match);
  _refused = !_store.add(std::move(match));
  return !_refused;
}

}  // namespace ledrin::app
