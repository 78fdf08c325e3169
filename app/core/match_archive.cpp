/*
 * Stores finished matches as JSON files in one directory and keeps their number within a limit by
 * folding the oldest into a summary. MatchArchive::add writes a match and then calls _trim, which
 * moves the excess into LifetimeTotals. The summary's foldedThrough id is the boundary the other
 * methods share: matches skips files at or before it, _trim deletes them, and nextId stays beyond
 * it. ArchivedMatch::fromJson checks each member as it reads and throws on the first bad one;
 * _read turns that into a logged warning and no match.
 */
#include "match_archive.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <algorithm>

#include "errors.h"
#include "safe_file.h"
#include "saved_game.h"

namespace ledrin::app {

namespace {

// Yields eight digits, a T and nine digits, the shape that isId and _ids look for. Running at
// fixed width from year down to millisecond, it lets plain text comparison put ids in order of
// time.
constexpr const char* kTimeFormat = "yyyyMMdd'T'HHmmsszzz";

[[noreturn]] void malformed(const std::string& what) {
  throw FormatException("archived match: " + what);
}

const Json& member(const Json& json, const char* key) {
  const auto found = json.find(key);
  if (found == json.end()) malformed(std::string("\"") + key + "\" is missing");
  return *found;
}

QString textMember(const Json& json, const char* key) {
  const Json& value = member(json, key);
  if (!value.is_string()) malformed(std::string("\"") + key + "\" must be a text");
  return QString::fromStdString(value.get<std::string>());
}

Json seatToJson(const ArchivedSeat& seat) {
  return Json{{"name", seat.name.toStdString()}, {"kind", seat.kind.toStdString()}};
}

// The history a hand starts with when nothing was lost between it and the hand before: that
// hand's history and its record.
std::vector<HandRecord> historyAfter(const ArchivedHand& previous) {
  // A hand without a record adds nothing, so the hand after it is expected to start with the same
  // history.
  std::vector<HandRecord> history = previous.start.history;
  if (previous.record) history.push_back(*previous.record);
  return history;
}

// A hand whose history follows from the hand before stores none ("historyOmitted"), so that the
// file grows with the number of hands, not with its square.
Json handToJson(const ArchivedHand& hand, const ArchivedHand* previous) {
  Json decisions = Json::array();
  for (const Decision& decision : hand.decisions) decisions.push_back(decision.toJson());
  // The history is left out only if it equals exactly what handFromJson will rebuild; any
  // difference, or being the first hand, keeps it in full. Stored in full, a match of 20 scored
  // hands starting from an empty history would hold 0 + 1 + … + 19 = 190 history records.
  const bool omitted = previous && hand.start.history == historyAfter(*previous);
  Json start = hand.start.toJson();
  if (omitted) start["history"] = Json::array();
  return Json{{"start", std::move(start)},
              {"historyOmitted", omitted},
              {"decisions", std::move(decisions)},
              {"record", hand.record ? handRecordToJson(*hand.record) : Json(nullptr)},
              {"goldenDeal", hand.goldenDeal}};
}

// Needs the hand before to be complete already, its history rebuilt, because an omitted history is
// derived from it. The index counts from 0 and the message from 1, so index 2 is reported as "hand
// 3".
ArchivedHand handFromJson(const Json& json, std::size_t index, const ArchivedHand* previous) {
  const std::string where = "hand " + std::to_string(index + 1) + ": ";
  if (!json.is_object()) malformed(where + "not an object");
  ArchivedHand hand;
  try {
    const Json& start = member(json, "start");
    if (!start.is_object()) malformed("\"start\" must be an object");
    hand.start = MatchSnapshot::fromJson(start);
    const Json& omitted = member(json, "historyOmitted");
    if (!omitted.is_boolean()) malformed("\"historyOmitted\" must be true or false");
    if (omitted.get<bool>()) {
      if (!previous) malformed("the first hand must carry its history");
      // Has to follow MatchSnapshot::fromJson, since it replaces the empty list that handToJson
      // stored in the snapshot.
      hand.start.history = historyAfter(*previous);
    }
    const Json& decisions = member(json, "decisions");
    if (!decisions.is_array()) malformed("\"decisions\" must be a list");
    hand.decisions = DecisionLog::decode(decisions);
    for (const Decision& decision : hand.decisions) checkReplayable(decision);
    const Json& record = member(json, "record");
    if (!record.is_null()) {
      if (!record.is_object()) malformed("\"record\" must be an object or null");
      hand.record = handRecordFromJson(record);
    }
    const Json& golden = member(json, "goldenDeal");
    if (!golden.is_boolean()) malformed("\"goldenDeal\" must be true or false");
    hand.goldenDeal = golden.get<bool>();
  } catch (const std::exception& error) {
    // Errors from the snapshot, decision and record readers all pass through here, so each one
    // reaches the caller as a FormatException that names the hand.
    malformed(where + error.what());
  }
  return hand;
}

}  // namespace

// These texts are stored in the archive files, so changing one makes matches already written with
// it unreadable. The empty text after the switch is reached only by a value outside the enum.
QString matchEndingName(MatchEnding ending) {
  switch (ending) {
    case MatchEnding::won:
      return QStringLiteral("won");
    case MatchEnding::undecided:
      return QStringLiteral("undecided");
    case MatchEnding::abandoned:
      return QStringLiteral("abandoned");
  }
  return {};
}

// Searches through matchEndingName, so the two directions cannot disagree; a new ending has to be
// added to this list too.
std::optional<MatchEnding> matchEndingFromName(const QString& name) {
  for (MatchEnding ending : {MatchEnding::won, MatchEnding::undecided, MatchEnding::abandoned})
    if (matchEndingName(ending) == name) return ending;
  return std::nullopt;
}

// ---- ArchivedMatch ----

Points ArchivedMatch::finalScore(int seat) const {
  // Goes backwards past hands without a record, such as the one an abandoned match stopped in, to
  // the last one that has a score for the seat. Only the upper bound is checked, so seat must not
  // be negative.
  for (auto hand = hands.rbegin(); hand != hands.rend(); ++hand)
    if (hand->record && seat < int(hand->record->scoresAfter.size()))
      return hand->record->scoresAfter[seat];
  return 0;
}

Json ArchivedMatch::toJson() const {
  Json seatList = Json::array();
  for (const ArchivedSeat& seat : seats) seatList.push_back(seatToJson(seat));
  Json handList = Json::array();
  for (std::size_t i = 0; i < hands.size(); ++i)
    handList.push_back(handToJson(hands[i], i > 0 ? &hands[i - 1] : nullptr));
  // The end time is written in UTC with milliseconds, so that it reads back to the same instant.
  return Json{{"version", kVersion},
              {"id", id.toStdString()},
              {"finished", finished.toUTC().toString(Qt::ISODateWithMs).toStdString()},
              {"ending", matchEndingName(ending).toStdString()},
              {"winner", winner ? Json(*winner) : Json(nullptr)},
              {"rules", rules.toJson()},
              {"difficulty", aiDifficultyName(difficulty)},
              {"matchSeed", matchSeed},
              {"seats", std::move(seatList)},
              {"hands", std::move(handList)}};
}

ArchivedMatch ArchivedMatch::fromJson(const Json& json) {
  if (!json.is_object()) malformed("not an object");
  // Comes before the other members, so that a file of another version is reported as such and not
  // by whichever member happens to differ.
  const Json& version = member(json, "version");
  if (!version.is_number_integer() || version.get<int>() != kVersion)
    malformed("version " + version.dump() + " is not supported (this version reads " +
              std::to_string(kVersion) + ")");
  ArchivedMatch match;
  match.id = textMember(json, "id");
  match.finished = QDateTime::fromString(textMember(json, "finished"), Qt::ISODateWithMs);
  if (!match.finished.isValid()) malformed("\"finished\" is not a date");
  const std::optional<MatchEnding> ending = matchEndingFromName(textMember(json, "ending"));
  if (!ending) malformed("\"ending\" names no ending");
  match.ending = *ending;
  const Json& winner = member(json, "winner");
  if (!winner.is_null() && !winner.is_number_integer())
    malformed("\"winner\" must be a seat or null");
  if (winner.is_number_integer()) match.winner = winner.get<int>();
  // Null leaves the winner empty; a number must be a seat, from 0 to kSeatCount - 1.
  if (match.winner && (*match.winner < 0 || *match.winner >= kSeatCount))
    malformed("\"winner\" names no seat");
  const Json& rules = member(json, "rules");
  if (!rules.is_object()) malformed("\"rules\" must be an object");
  // Wrapped so that an error from the rules reader says which member it came from.
  try {
    match.rules = GameRules::fromJson(rules);
  } catch (const std::exception& error) {
    malformed(std::string("\"rules\": ") + error.what());
  }
  const std::optional<AiDifficulty> difficulty =
      aiDifficultyFromName(textMember(json, "difficulty").toStdString());
  if (!difficulty) malformed("\"difficulty\" names no difficulty");
  match.difficulty = *difficulty;
  const Json& seed = member(json, "matchSeed");
  if (!seed.is_number_integer()) malformed("\"matchSeed\" must be an integer");
  match.matchSeed = seed.get<std::int64_t>();
  const Json& seats = member(json, "seats");
  if (!seats.is_array()) malformed("\"seats\" must be a list");
  for (const Json& seat : seats) {
    if (!seat.is_object()) malformed("a seat must be an object");
    match.seats.push_back({textMember(seat, "name"), textMember(seat, "kind")});
  }
  if (match.seats.size() != std::size_t(kSeatCount))
    malformed("\"seats\" must hold " + std::to_string(kSeatCount) + " seats");
  const Json& hands = member(json, "hands");
  if (!hands.is_array()) malformed("\"hands\" must be a list");
  // The pointer to the previous hand is used only inside handFromJson, which has returned by the
  // time push_back may move the vector's elements.
  for (std::size_t i = 0; i < hands.size(); ++i)
    match.hands.push_back(handFromJson(hands[i], i, i > 0 ? &match.hands[i - 1] : nullptr));
  return match;
}

// ---- MatchArchive ----

MatchArchive::MatchArchive(QString directory, int limit)
    : _directory(std::move(directory)), _limit(std::max(1, limit)) {}

QString MatchArchive::_pathFor(const QString& id) const {
  return QDir(_directory).filePath(QStringLiteral("match-%1.json").arg(id));
}

bool MatchArchive::isId(const QString& id) {
  static const QRegularExpression pattern(QStringLiteral("^\\d{8}T\\d{9}-\\d{4}$"));
  return pattern.match(id).hasMatch();
}

std::optional<ArchivedMatch> MatchArchive::find(const QString& id) const {
  // The form is tested before a path is built, so text with separators or other foreign characters
  // never becomes part of a file name.
  if (!isId(id) || !QFile::exists(_pathFor(id))) return std::nullopt;
  return _read(id);
}

QStringList MatchArchive::_ids() const {
  // Stricter than the wildcard below: the captured part must have the full form of an id, so other
  // files that match the wildcard are neither read, counted nor deleted.
  static const QRegularExpression name(QStringLiteral("^match-(\\d{8}T\\d{9}-\\d{4})\\.json$"));
  QStringList ids;
  for (const QString& file : QDir(_directory).entryList({QStringLiteral("match-*.json")},
                                                        QDir::Files)) {
    const QRegularExpressionMatch found = name.match(file);
    if (found.hasMatch()) ids.append(found.captured(1));
  }
  // The parts of an id have fixed widths, so text order is order of age. _trim and matches depend
  // on it.
  std::sort(ids.begin(), ids.end());
  return ids;
}

QString MatchArchive::nextId(const QDateTime& now) const {
  const QString stamp = now.toUTC().toString(QLatin1String(kTimeFormat));
  // The summary counts too: once files are folded and deleted, its boundary may be later than
  // every file left, and an id at or before it would be taken for one already counted.
  QString newest = summary().foldedThrough;
  const QStringList ids = _ids();
  if (!ids.isEmpty() && ids.back() > newest) newest = ids.back();
  const QString fresh = stamp + QStringLiteral("-0000");
  if (fresh > newest) return fresh;
  // The clock has not moved past the newest match: its stamp, one later in sequence.
  const int sequence = newest.section(QLatin1Char('-'), 1).toInt() + 1;
  return newest.section(QLatin1Char('-'), 0, 0) +
         QStringLiteral("-%1").arg(sequence, 4, 10, QLatin1Char('0'));
}

std::optional<ArchivedMatch> MatchArchive::_read(const QString& id) const {
  QFile file(_pathFor(id));
  if (!file.open(QIODevice::ReadOnly)) {
    qWarning().noquote() << "MatchArchive: cannot read " + file.fileName() + ": " +
                                file.errorString();
    return std::nullopt;
  }
  try {
    return ArchivedMatch::fromJson(Json::parse(file.readAll().toStdString()));
  } catch (const std::exception& error) {
    qWarning().noquote() << "MatchArchive: skipping " + file.fileName() + ": " + error.what();
    return std::nullopt;
  }
}

bool MatchArchive::add(ArchivedMatch match) {
  // A given id of the right form is kept. It has to be later than the summary's foldedThrough,
  // because _trim deletes files up to that id without counting them; ids from nextId are.
  if (!isId(match.id)) match.id = nextId();
  const QString path = _pathFor(match.id);
  QString error;
  if (!writeFileSafely(path, QByteArray::fromStdString(match.toJson().dump()), &error)) {
    qWarning().noquote() << "MatchArchive: could not write " + path + ": " + error;
    return false;
  }
  // The result is not passed on, since the match itself is already written. A trim that failed to
  // write the summary has deleted nothing, and the next add tries again.
  _trim();
  return true;
}

// Adds the matches beyond the limit into the summary, writes it, and only then deletes them, with
// any file the summary already held.
bool MatchArchive::_trim() {
  LifetimeTotals folded = summary();
  const QStringList ids = _ids();
  QStringList dropped;
  for (const QString& id : ids)
    if (id <= folded.foldedThrough) dropped.append(id);
  // Files the summary already holds do not count towards the limit. With a limit of 200, 203 files
  // and 1 of them already held, 202 are kept and the excess is 2; those 2 and the held one are
  // deleted, leaving 200.
  const qsizetype kept = ids.size() - dropped.size();
  const qsizetype excess = std::max<qsizetype>(0, kept - _limit);
  QStringList folding;
  for (const QString& id : ids) {
    // The ids run from oldest to newest, so stopping at the excess takes the oldest ones. As the
    // constructor raises the limit to at least 1, the newest is never folded.
    if (folding.size() == excess) break;
    if (id > folded.foldedThrough) folding.append(id);
  }
  if (!folding.isEmpty()) {
    for (const QString& id : folding)
      if (const std::optional<ArchivedMatch> match = _read(id)) folded.add(*match);
    // Set before the summary is written, so that the new counts and the boundary that says what
    // they cover reach the disk in the same file.
    folded.foldedThrough = folding.back();
    const QString path = QDir(_directory).filePath(QLatin1String(kSummaryFile));
    QString error;
    if (!writeFileSafely(path, QByteArray::fromStdString(folded.toJson().dump()), &error)) {
      qWarning().noquote() << "MatchArchive: could not write " + path + ": " + error;
      return false;
    }
    dropped += folding;
  }
  // Must stay after the write: until the new summary is in place, these files are the only source
  // of their figures. Files left behind by a stop in this loop lie at or before the boundary, so
  // the next trim picks them up.
  for (const QString& id : dropped) QFile::remove(_pathFor(id));
  removeInterruptedWrites(QDir(_directory).filePath(QLatin1String(kSummaryFile)));
  return true;
}

std::vector<ArchivedMatch> MatchArchive::matches() const {
  const QString folded = summary().foldedThrough;
  std::vector<ArchivedMatch> found;
  const QStringList ids = _ids();
  for (auto id = ids.rbegin(); id != ids.rend(); ++id) {
    // Going from newest to oldest, the first id at or before the boundary means that all the
    // remaining ones are in the summary as well.
    if (*id <= folded) break;
    if (std::optional<ArchivedMatch> match = _read(*id)) found.push_back(std::move(*match));
  }
  return found;
}

// No file is the normal state until a trim first folds something, and gives zero totals without a
// warning. A file that cannot be parsed is logged and gives zero totals too.
LifetimeTotals MatchArchive::summary() const {
  QFile file(QDir(_directory).filePath(QLatin1String(kSummaryFile)));
  if (!file.exists()) return {};
  if (file.open(QIODevice::ReadOnly)) {
    try {
      return LifetimeTotals::fromJson(Json::parse(file.readAll().toStdString()));
    } catch (const std::exception& error) {
      qWarning().noquote() << "MatchArchive: unreadable summary " + file.fileName() + ": " +
                                  error.what();
    }
  }
  return {};
}

// No match is added twice, even if a folded file still awaits deletion, because matches leaves out
// whatever the summary covers.
LifetimeTotals MatchArchive::totals() const {
  LifetimeTotals all = summary();
  for (const ArchivedMatch& match : matches()) all.add(match);
  return all;
}

}  // namespace ledrin::app
