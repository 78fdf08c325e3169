#include "match_recorder.h"

#include <QDebug>
#include <QDir>
#include <QFile>

#include "safe_file.h"

namespace ledrin::app {

namespace {


std::optional<ArchivedMatch> readKept(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
  try {
    return ArchivedMatch::fromJson(Json::parse(file.readAll().toStdString()));
  } catch (const std::exception& error) {
    qWarning().noquote() << "MatchRecorder: ignoring " + path + ": " + error.what();
    return std::nullopt;
  }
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
  if (!resumedAt) {
    _archiveLeftOver();
    return;
  }
  // The kept record may reach one hand past the saved match (the record is kept before the save
  // moves on): the hands before the resumed one are taken, and the resumed hand starts again.
  if (const std::optional<ArchivedMatch> kept = readKept(_currentPath());
      kept && kept->matchSeed == _match.matchSeed)
    for (const ArchivedHand& hand : kept->hands)
      if (hand.start.handNo < resumedAt->handNo) _match.hands.push_back(hand);
  _completeRunningHand(resumedAt->history, false);
  _match.hands.push_back(ArchivedHand{*resumedAt, {}, std::nullopt, false});
  _match.hands.back().decisions = std::move(resumedDecisions);
}

// A fresh match: a record still kept belongs to a match that was left unfinished and not resumed.
void MatchRecorder::_archiveLeftOver() {
  std::optional<ArchivedMatch> left = readKept(_currentPath());
  if (left && !left->hands.empty()) {
    left->id.clear();
    left->ending = MatchEnding::abandoned;
    left->winner.reset();
    if (!_store.add(std::move(*left))) return;
  }
  QFile::remove(_currentPath());
}

QString MatchRecorder::_currentPath() const {
  return QDir(_store.directory()).filePath(QLatin1String(kCurrentFile));
}

void MatchRecorder::seatOpponents(const QString& kind, AiDifficulty difficulty) {
  for (std::size_t seat = 1; seat < _match.seats.size(); ++seat) _match.seats[seat].kind = kind;
  _match.difficulty = difficulty;
  if (!_match.hands.empty()) _keep();
}

void MatchRecorder::handStarted(const MatchSnapshot& snapshot, bool previousWasGolden) {
  // A resumed match reports the snapshot it resumed from first: that hand is already running.
  if (!_match.hands.empty() && _match.hands.back().start == snapshot) return;
  _completeRunningHand(snapshot.history, previousWasGolden);
  _match.hands.push_back(ArchivedHand{snapshot, {}, std::nullopt, false});
  _keep();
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

void MatchRecorder::_keep() const {
  ArchivedMatch kept = _match;
  kept.id = QStringLiteral("current");
  kept.finished = QDateTime::currentDateTimeUtc();
  kept.ending = MatchEnding::abandoned;
  QString error;
  if (!writeFileSafely(_currentPath(), QByteArray::fromStdString(kept.toJson().dump()), &error))
    qWarning().noquote() << "MatchRecorder: could not keep the match so far: " + error;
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

bool MatchRecorder::_send(MatchEnding ending, std::optional<int> winner) {
  if (_done || _match.hands.empty()) return false;
  _done = true;
  ArchivedMatch match = _match;
  match.ending = ending;
  match.winner = winner;
  match.finished = QDateTime::currentDateTimeUtc();
  const bool archived = _store.add(std::move(match));
  if (archived) QFile::remove(_currentPath());
  return archived;
}

}  // namespace ledrin::app
