/*
 * Turns matches into JSON files and back, and keeps their directory bounded by folding the oldest
 * matches into running totals. Reading is strict: a required member that is missing, of the wrong
 * type or out of range throws, and the archive's methods catch that, log it and go on without the
 * file. add() and remove() start from index(), change the list in memory and write it back once
 * the match file has changed. index() asks the summary which ids are already folded in, compares
 * the remaining files with the stored list and rebuilds it when they differ. Const calls such as
 * index() and totals() may therefore move, delete or write files.
 */
#include "match_archive.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>
#include <climits>
#include <limits>
#include <map>

#include "errors.h"
#include "json_text.h"
#include "safe_file.h"
#include "set_aside.h"
#include "saved_game.h"

namespace ledrin::app {

namespace {

// Every unit has a fixed width and the widest comes first, so stamps compare as texts in the order
// of their times, which nextId() relies on. isId() and _liveFiles() expect the same eight digits,
// a T and nine digits, so the three must change together.
constexpr const char* kTimeFormat = "yyyyMMdd'T'HHmmsszzz";

// It never returns, so callers can dereference right after their check without an else branch.
[[noreturn]] void malformed(const std::string& what) {
  throw FormatException("archived match: " + what);
}

// The reference points into `json`, which must outlive it. A member holding null counts as
// present; callers that accept null test for it themselves.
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

// An integer within [low, high], checked before it is narrowed: nlohmann's get<int>() keeps the
// low bits of 4294967297 and reads seat 1.
std::int64_t integerIn(const Json& value, const std::string& what, std::int64_t low,
                       std::int64_t high) {
  // A float such as 1.0 is refused too: only a JSON integer passes.
  if (!value.is_number_integer()) malformed(what + " must be an integer");
  // An unsigned value is compared as unsigned: 9223372036854775808 would turn negative through
  // get<std::int64_t>() and could pass as being below `high`. That branch never looks at `low`, so
  // `low` must be 0 or less and `high` not negative, as in each call here.
  const bool beyond = value.is_number_unsigned()
                          ? value.get<std::uint64_t>() > std::uint64_t(high)
                          : value.get<std::int64_t>() < low || value.get<std::int64_t>() > high;
  if (beyond)
    malformed(what + " " + describeJson(value) + " is out of range (" + std::to_string(low) +
              " to " + std::to_string(high) + ")");
  return value.get<std::int64_t>();
}

// Ids and keys name files and are compared as texts: short, and of a few plain characters.
bool isPlainToken(const QString& text) {
  static const QRegularExpression pattern(QStringLiteral("^[A-Za-z0-9-]{1,64}$"));
  return pattern.match(text).hasMatch();
}

Json seatToJson(const ArchivedSeat& seat) {
  return Json{{"name", seat.name.toStdString()}, {"kind", seat.kind.toStdString()}};
}

// The history a hand starts with when nothing was lost between it and the hand before: that
// hand's history and its record.
std::vector<HandRecord> historyAfter(const ArchivedHand& previous) {
  // If hand 1 starts with no history and scores r1, hand 2 is expected to start with [r1], and
  // hand 3 with [r1, r2] once r2 is scored. A hand without a record adds nothing, so the next one
  // starts with the same history.
  std::vector<HandRecord> history = previous.start.history;
  if (previous.record) history.push_back(*previous.record);
  return history;
}

// A hand whose history follows from the hand before stores none ("historyOmitted"), so that the
// file grows with the number of hands, not with its square.
Json handToJson(const ArchivedHand& hand, const ArchivedHand* previous) {
  Json decisions = Json::array();
  for (const Decision& decision : hand.decisions) decisions.push_back(decision.toJson());
  // The history is left out only when it can be rebuilt exactly. The first hand has no `previous`
  // and keeps its own, and so does a hand whose history differs from the expected one, for
  // instance because a hand between them is absent.
  const bool omitted = previous && hand.start.history == historyAfter(*previous);
  Json start = hand.start.toJson();
  if (omitted) start["history"] = Json::array();
  return Json{{"start", std::move(start)},
              {"historyOmitted", omitted},
              {"decisions", std::move(decisions)},
              {"record", hand.record ? handRecordToJson(*hand.record) : Json(nullptr)},
              {"goldenDeal", hand.goldenDeal}};
}

// `previous` must be the fully read hand before, with its own history already restored, because
// omitted histories are rebuilt as a chain from the first hand on.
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
    // The flag decides, not the empty list: a hand may truly start with an empty history, and then
    // the flag tells whether that was stored or left out.
    if (omitted.get<bool>()) {
      if (!previous) malformed("the first hand must carry its history");
      hand.start.history = historyAfter(*previous);
    }
    const Json& decisions = member(json, "decisions");
    if (!decisions.is_array()) malformed("\"decisions\" must be a list");
    hand.decisions = DecisionLog::decode(decisions);
    // One decision refused here fails the hand, and with it the whole match, at reading time.
    for (const Decision& decision : hand.decisions) checkReplayable(decision);
    const Json& record = member(json, "record");
    if (!record.is_null()) {
      if (!record.is_object()) malformed("\"record\" must be an object or null");
      hand.record = handRecordFromJson(record);
      if (hand.record->declarerSeat < 0 || hand.record->declarerSeat >= kSeatCount)
        malformed("\"declarerSeat\" must be a seat from 0 to 2");
    }
    const Json& golden = member(json, "goldenDeal");
    if (!golden.is_boolean()) malformed("\"goldenDeal\" must be true or false");
    hand.goldenDeal = golden.get<bool>();
  } catch (const std::exception& error) {
    // Puts the hand's place in front of whatever went wrong, counted from 1: index 2 is reported
    // as "hand 3: ".
    malformed(where + error.what());
  }
  return hand;
}

// Only a made contract on the barrel wins a match, so the last scored hand of a won match is the
// winner's, and made.
void checkWinner(const ArchivedMatch& match) {
  // `match.winner` must be set, since it is dereferenced without a check. Hands without a record
  // are skipped from the end, so an unscored last hand does not hide the scored one before it.
  for (auto hand = match.hands.rbegin(); hand != match.hands.rend(); ++hand) {
    if (!hand->record) continue;
    if (hand->record->declarerSeat != *match.winner || !hand->record->madeContract)
      malformed("\"winner\" did not make the last scored hand");
    return;
  }
  malformed("a won match must hold its scored hands");
}

}  // namespace

QString matchEndingName(MatchEnding ending) {
  // These names are stored in the match files and the index, so changing one makes existing files
  // unreadable. The switch has no default, which lets a compiler warn when an ending is added
  // without a name.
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

std::optional<MatchEnding> matchEndingFromName(const QString& name) {
  // Searches with matchEndingName() itself, so the two directions cannot disagree. A new ending
  // must be added to this list as well, or its files could be written but not read back.
  for (MatchEnding ending : {MatchEnding::won, MatchEnding::undecided, MatchEnding::abandoned})
    if (matchEndingName(ending) == name) return ending;
  return std::nullopt;
}

// ---- ArchivedMatch ----

Points ArchivedMatch::finalScore(int seat) const {
  // Looks from the last hand back for a record that has a score for this seat, so a final hand
  // that was never scored does not reset the result to 0.
  for (auto hand = hands.rbegin(); hand != hands.rend(); ++hand)
    if (hand->record && seat < int(hand->record->scoresAfter.size()))
      return hand->record->scoresAfter[seat];
  return 0;
}

int ArchivedMatch::lostHands() const {
  // With nothing lost the first kept hand is the first of the match and its history is empty. Each
  // record found there stands for a hand with no entry in `hands`.
  return hands.empty() ? 0 : int(hands.front().start.history.size());
}

int ArchivedMatch::handCount() const {
  // A first kept hand with 4 records in its history and 6 kept hands give 10. supersedes()
  // compares this number to choose between two copies of a match.
  return lostHands() + int(hands.size());
}

Json ArchivedMatch::toJson() const {
  Json seatList = Json::array();
  for (const ArchivedSeat& seat : seats) seatList.push_back(seatToJson(seat));
  Json handList = Json::array();
  // Each hand is handed its neighbour so that handToJson() can leave out a history that follows
  // from it.
  for (std::size_t i = 0; i < hands.size(); ++i)
    handList.push_back(handToJson(hands[i], i > 0 ? &hands[i - 1] : nullptr));
  Json json{{"version", kVersion},
            {"id", id.toStdString()},
            {"finished", finished.toUTC().toString(Qt::ISODateWithMs).toStdString()},
            {"ending", matchEndingName(ending).toStdString()},
            {"winner", winner ? Json(*winner) : Json(nullptr)},
            {"rules", rules.toJson()},
            {"difficulty", aiDifficultyName(difficulty)},
            {"matchSeed", matchSeed},
            {"seats", std::move(seatList)},
            {"hands", std::move(handList)}};
  // Only when set, so that a match of an older file writes back as it was read.
  if (!matchKey.isEmpty()) json["matchKey"] = matchKey.toStdString();
  return json;
}

ArchivedMatch ArchivedMatch::fromJson(const Json& json) {
  if (!json.is_object()) malformed("not an object");
  const Json& version = member(json, "version");
  // The type is tested as well because nlohmann compares numbers across types, so 1.0 would equal
  // 1.
  if (!version.is_number_integer() || version != Json(kVersion))
    malformed("version " + describeJson(version) + " is not supported (this version reads " +
              std::to_string(kVersion) + ")");
  ArchivedMatch match;
  match.id = textMember(json, "id");
  if (!isPlainToken(match.id)) malformed("\"id\" must be up to 64 letters, digits and dashes");
  match.finished = QDateTime::fromString(textMember(json, "finished"), Qt::ISODateWithMs);
  if (!match.finished.isValid()) malformed("\"finished\" is not a date");
  const std::optional<MatchEnding> ending = matchEndingFromName(textMember(json, "ending"));
  if (!ending) malformed("\"ending\" names no ending");
  match.ending = *ending;
  const Json& winner = member(json, "winner");
  if (!winner.is_null()) match.winner = int(integerIn(winner, "\"winner\"", 0, kSeatCount - 1));
  // Refuses both mismatches: a won match without a winner, and an undecided or abandoned one that
  // names a winner.
  if ((match.ending == MatchEnding::won) != match.winner.has_value())
    malformed("\"winner\" must be a seat exactly when the match was won");
  const Json& rules = member(json, "rules");
  if (!rules.is_object()) malformed("\"rules\" must be an object");
  try {
    match.rules = recordedRulesFromJson(rules);
  } catch (const std::exception& error) {
    malformed(std::string("\"rules\": ") + error.what());
  }
  const std::optional<AiDifficulty> difficulty =
      aiDifficultyFromName(textMember(json, "difficulty").toStdString());
  if (!difficulty) malformed("\"difficulty\" names no difficulty");
  match.difficulty = *difficulty;
  // The range is all of std::int64_t, so what this refuses is a value that is no integer, or an
  // unsigned one above the maximum that would wrap to a negative seed.
  match.matchSeed =
      integerIn(member(json, "matchSeed"), "\"matchSeed\"",
                std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::max());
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
  // Hands are read in order because each may need the restored history of the one before. The
  // pointer into `match.hands` is used only inside the call, which ends before push_back can move
  // the elements.
  for (std::size_t i = 0; i < hands.size(); ++i)
    match.hands.push_back(handFromJson(hands[i], i, i > 0 ? &match.hands[i - 1] : nullptr));
  // The key is optional, unlike the other members, but one that is present must be well formed: an
  // empty text is refused, not taken as no key.
  if (const auto key = json.find("matchKey"); key != json.end()) {
    if (!key->is_string() || !isPlainToken(QString::fromStdString(key->get<std::string>())))
      malformed("\"matchKey\" must be up to 64 letters, digits and dashes");
    match.matchKey = QString::fromStdString(key->get<std::string>());
  }
  // Has to wait until the hands are read, since it looks for the last scored one among them.
  if (match.winner) checkWinner(match);
  return match;
}

// ---- files ----

ArchivedMatch readMatchFile(const QString& path) {
  try {
    // Failures of reading and of parsing leave through the same catch, so callers handle one
    // exception type and its message names the file.
    return ArchivedMatch::fromJson(readJsonFile(path));
  } catch (const std::exception& failure) {
    throw FormatException(path.toStdString() + ": " + failure.what());
  }
}

// ---- index ----

namespace {

constexpr const char* kDamagedMatches = "match-*.unreadable-*.json";  // `SetAsideFiles` names
// An index entry is some 700 bytes; this leaves room for many times the archive's bound.
constexpr std::size_t kMaxIndexBytes = std::size_t(4) << 20;
// A summary is a few hundred bytes.
constexpr std::size_t kMaxSummaryBytes = std::size_t(64) << 10;

// Reads one of the archive's own small files, bounded, through `fromJson`; none (and logged) when
// it is missing or cannot be read, and then `damaged` tells which.
template <class Value>
std::optional<Value> readOwnFile(const QString& path, std::size_t maxBytes,
                                 Value (*fromJson)(const Json&), bool* damaged) {
  *damaged = false;
  // A missing file is normal, as in a new archive, so it returns before the try and is neither
  // logged nor reported as damaged.
  if (!QFileInfo::exists(path)) return std::nullopt;
  try {
    return fromJson(readJsonFile(path, {.maxBytes = maxBytes}));
  } catch (const std::exception& failure) {
    qWarning().noquote() << "MatchArchive: unreadable " + path + ": " + failure.what();
    *damaged = true;
    return std::nullopt;
  }
}

Json entryToJson(const MatchIndexEntry& entry) {
  Json kinds = Json::array();
  for (const QString& kind : entry.seatKinds) kinds.push_back(kind.toStdString());
  return Json{{"id", entry.id.toStdString()},
              {"finished", entry.finished.toUTC().toString(Qt::ISODateWithMs).toStdString()},
              {"ending", matchEndingName(entry.ending).toStdString()},
              {"winner", entry.winner ? Json(*entry.winner) : Json(nullptr)},
              {"difficulty", aiDifficultyName(entry.difficulty)},
              {"score", entry.score},
              {"hands", entry.hands},
              {"seats", std::move(kinds)},
              {"matchKey", entry.matchKey.toStdString()},
              {"bytes", entry.bytes},
              {"totals", entry.totals.toJson()}};
}

// A single bad entry throws and so discards the whole index. That costs little, since index() then
// rebuilds it from the match files.
MatchIndexEntry entryFromJson(const Json& json) {
  if (!json.is_object()) malformed("an index entry must be an object");
  MatchIndexEntry entry;
  entry.id = textMember(json, "id");
  // Stricter than the check in a match file, because this id is turned into a path by _pathFor()
  // and compared with the ids taken from file names.
  if (!MatchArchive::isId(entry.id)) malformed("an index entry names no match");
  entry.finished = QDateTime::fromString(textMember(json, "finished"), Qt::ISODateWithMs);
  const std::optional<MatchEnding> ending = matchEndingFromName(textMember(json, "ending"));
  const std::optional<AiDifficulty> difficulty =
      aiDifficultyFromName(textMember(json, "difficulty").toStdString());
  if (!entry.finished.isValid() || !ending || !difficulty) malformed("a malformed index entry");
  entry.ending = *ending;
  entry.difficulty = *difficulty;
  const Json& winner = member(json, "winner");
  if (!winner.is_null()) entry.winner = int(integerIn(winner, "\"winner\"", 0, kSeatCount - 1));
  entry.score = int(integerIn(member(json, "score"), "\"score\"", INT_MIN, INT_MAX));
  entry.hands = int(integerIn(member(json, "hands"), "\"hands\"", 0, INT_MAX));
  const Json& kinds = member(json, "seats");
  if (!kinds.is_array()) malformed("\"seats\" must be a list");
  for (const Json& kind : kinds) {
    if (!kind.is_string()) malformed("a seat kind must be a text");
    entry.seatKinds.append(QString::fromStdString(kind.get<std::string>()));
  }
  entry.matchKey = textMember(json, "matchKey");
  entry.bytes = integerIn(member(json, "bytes"), "\"bytes\"", 0, qint64(kMaxJsonFileBytes));
  entry.totals = LifetimeTotals::fromJson(member(json, "totals"));
  return entry;
}

// Whether `match` tells more of its match than the archived copy `held`.
bool supersedes(const ArchivedMatch& match, const MatchIndexEntry& held) {
  // A copy with a real ending replaces an abandoned one whatever its number of hands. With equal
  // endings, 7 hands replace 5, but 5 do not replace 5, so handing in the same match twice changes
  // nothing. An abandoned copy never replaces a won or undecided one.
  if (held.ending == MatchEnding::abandoned && match.ending != MatchEnding::abandoned) return true;
  return held.ending == match.ending && match.handCount() > held.hands;
}

}  // namespace

MatchIndexEntry MatchIndexEntry::of(const ArchivedMatch& match, qint64 bytes) {
  MatchIndexEntry entry;
  entry.id = match.id;
  entry.finished = match.finished;
  entry.ending = match.ending;
  entry.winner = match.winner;
  entry.difficulty = match.difficulty;
  // Seat 0 is the person's seat.
  entry.score = int(match.finalScore(0));
  entry.hands = match.handCount();
  for (const ArchivedSeat& seat : match.seats) entry.seatKinds.append(seat.kind);
  entry.matchKey = match.matchKey;
  // Must be the size of the file on disk: index() compares it with the directory and takes any
  // difference as a sign that the index is stale.
  entry.bytes = bytes;
  // Storing the match's own share lets totals() and _trim() add it up later without opening the
  // match file again.
  entry.totals.add(match);
  return entry;
}

Json ArchiveIndex::toJson() const {
  Json list = Json::array();
  for (const MatchIndexEntry& entry : matches) list.push_back(entryToJson(entry));
  Json broken = Json::array();
  for (const auto& [id, bytes] : unreadable)
    broken.push_back(Json{{"id", id.toStdString()}, {"bytes", bytes}});
  // `setAside` is not stored, because index() counts those files afresh on each call.
  return Json{
      {"version", kVersion}, {"matches", std::move(list)}, {"unreadable", std::move(broken)}};
}

ArchiveIndex ArchiveIndex::fromJson(const Json& json) {
  if (!json.is_object() || member(json, "version") != Json(kVersion))
    malformed("an index of another version");
  ArchiveIndex index;
  const Json& list = member(json, "matches");
  const Json& broken = member(json, "unreadable");
  if (!list.is_array() || !broken.is_array()) malformed("an index without its lists");
  for (const Json& entry : list) index.matches.push_back(entryFromJson(entry));
  // The size here has no upper bound but the type's, unlike that of a readable match, since a file
  // may be unreadable for being too large.
  for (const Json& file : broken) {
    if (!file.is_object()) malformed("an unreadable file must be an object");
    index.unreadable.emplace_back(
        textMember(file, "id"),
        integerIn(member(file, "bytes"), "\"bytes\"", 0, std::numeric_limits<qint64>::max()));
  }
  return index;
}

// ---- MatchArchive ----

MatchArchive::MatchArchive(QString directory, int limit)
    : _directory(std::move(directory)), _limit(std::max(1, limit)) {}

QString MatchArchive::_pathFor(const QString& id) const {
  return QDir(_directory).filePath(QStringLiteral("match-%1.json").arg(id));
}

QString MatchArchive::_filePath(const char* name) const {
  return QDir(_directory).filePath(QLatin1String(name));
}

bool MatchArchive::isId(const QString& id) {
  static const QRegularExpression pattern(QStringLiteral("^\\d{8}T\\d{9}-\\d{4}$"));
  return pattern.match(id).hasMatch();
}

std::optional<ArchivedMatch> MatchArchive::find(const QString& id) const {
  // The form is checked before a path is built from the id. The existence check keeps an unknown
  // id from being logged as a file that could not be read.
  if (!isId(id) || !QFile::exists(_pathFor(id))) return std::nullopt;
  return _read(id);
}

QStringList MatchArchive::_ids() const {
  QStringList ids;
  // An empty bound sorts before every id, so this lists all match files, those already folded into
  // the summary included.
  for (const auto& [id, bytes] : _liveFiles(QString())) ids.append(id);
  return ids;
}

std::vector<std::pair<QString, qint64>> MatchArchive::_liveFiles(
    const QString& foldedThrough) const {
  static const QRegularExpression name(QStringLiteral("^match-(\\d{8}T\\d{9}-\\d{4})\\.json$"));
  std::vector<std::pair<QString, qint64>> files;
  for (const QFileInfo& file :
       QDir(_directory).entryInfoList({QStringLiteral("match-*.json")}, QDir::Files, QDir::Name)) {
    // The wildcard also finds files set aside under a "match-*.unreadable-*.json" name; the exact
    // pattern leaves them out. The id is taken from the file name, so no file is opened.
    const QRegularExpressionMatch found = name.match(file.fileName());
    if (found.hasMatch() && found.captured(1) > foldedThrough)
      files.emplace_back(found.captured(1), file.size());
  }
  // index() compares this list element by element with its own sorted pairs, so both need the same
  // plain text order, whatever order the directory listing uses.
  std::sort(files.begin(), files.end());
  return files;
}

QString MatchArchive::nextId(const QDateTime& now) const {
  const QString stamp = now.toUTC().toString(QLatin1String(kTimeFormat));
  // Starts from the summary's newest id, not just the files: an id at or below it would count as
  // already folded in, and the match would be ignored and then deleted by a trim.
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
  try {
    return readMatchFile(_pathFor(id));
  } catch (const std::exception& error) {
    qWarning().noquote() << QStringLiteral("MatchArchive: skipping ") + error.what();
    return std::nullopt;
  }
}

bool MatchArchive::add(ArchivedMatch match) {
  ArchiveIndex held = index();
  const auto same = std::find_if(held.matches.begin(), held.matches.end(), [&](const auto& entry) {
    // Matches without a key are never taken for one another, though two empty keys are equal.
    return !match.matchKey.isEmpty() && entry.matchKey == match.matchKey;
  });
  if (same != held.matches.end()) {
    if (!supersedes(match, *same)) {
      qDebug().noquote() << "MatchArchive: the match is archived already as " + same->id;
      return true;
    }
    // Taking over the held id makes the write below replace the old file, so no second file of the
    // same match appears.
    match.id = same->id;
  } else if (!isId(match.id)) {
    match.id = nextId();
  }
  const QString path = _pathFor(match.id);
  // Serialized once, so the size recorded in the index is that of the very bytes written.
  const QByteArray bytes = QByteArray::fromStdString(match.toJson().dump());
  QString error;
  if (!writeFileSafely(path, bytes, &error)) {
    qWarning().noquote() << "MatchArchive: could not write " + path + ": " + error;
    return false;
  }
  // Drops the entry of a replaced copy, or of any match with the same id, before the new one goes
  // in. The sort afterwards matters to _trim(), which takes the oldest from the front.
  std::erase_if(held.matches, [&](const MatchIndexEntry& entry) { return entry.id == match.id; });
  held.matches.push_back(MatchIndexEntry::of(match, bytes.size()));
  std::sort(held.matches.begin(), held.matches.end(),
            [](const auto& a, const auto& b) { return a.id < b.id; });
  // The trim comes before the index is written because it shortens `held`. If it cannot write the
  // summary it leaves `held` as it is, with the files still there, and the next add tries again.
  _trim(held);
  _writeIndex(held);
  // The match is on disk, so a failed trim or index write does not make this false: the index can
  // be rebuilt from the files.
  return true;
}

bool MatchArchive::remove(const QString& id) {
  ArchiveIndex held = index();
  const auto at = std::find_if(held.matches.begin(), held.matches.end(),
                               [&](const MatchIndexEntry& entry) { return entry.id == id; });
  if (!isId(id) || at == held.matches.end()) {
    qWarning().noquote() << "MatchArchive: no match " + id + " to remove";
    return false;
  }
  const QString path = _pathFor(id);
  // A file that is already gone counts as removed; only one that is still there is a failure.
  if (!QFile::remove(path) && QFile::exists(path)) {
    qWarning().noquote() << "MatchArchive: could not remove " + path;
    return false;
  }
  held.matches.erase(at);
  _writeIndex(held);
  return true;
}

// Adds the matches beyond the limit into the summary, writes it, and only then deletes them, with
// any file the summary already held. An unreadable file among the dropped ones is set aside, never
// deleted: its match was not counted.
bool MatchArchive::_trim(ArchiveIndex& index) {
  LifetimeTotals folded = _summaryToExtend();
  // Clears what an earlier trim had counted but not yet deleted. This is why the summary must
  // reach the disk before its matches are deleted: afterwards `foldedThrough` alone tells that
  // they were counted.
  for (const QString& id : _ids())
    if (id <= folded.foldedThrough) QFile::remove(_pathFor(id));
  // Comparing first avoids an unsigned subtraction below zero. With a limit of 200 and 203 matches
  // the excess is 3: entries 0 to 2 are folded and `foldedThrough` becomes the id of entry 2.
  const std::size_t excess =
      index.matches.size() > std::size_t(_limit) ? index.matches.size() - _limit : 0;
  if (excess > 0) {
    for (std::size_t i = 0; i < excess; ++i) folded.merge(index.matches[i].totals);
    folded.foldedThrough = index.matches[excess - 1].id;
    const QString path = _filePath(kSummaryFile);
    QString error;
    // On failure it returns before any of the excess matches is deleted or taken out of the index,
    // so they are still counted from their files.
    if (!writeFileSafely(path, QByteArray::fromStdString(folded.toJson().dump()), &error)) {
      qWarning().noquote() << "MatchArchive: could not write " + path + ": " + error;
      return false;
    }
    // The files go first because their ids are read from the entries that the next statement
    // erases.
    for (std::size_t i = 0; i < excess; ++i) QFile::remove(_pathFor(index.matches[i].id));
    index.matches.erase(index.matches.begin(), index.matches.begin() + std::ptrdiff_t(excess));
    // An unreadable file newer than the last folded match stays listed, and its turn comes with a
    // later trim.
    std::erase_if(index.unreadable, [&](const auto& file) {
      if (file.first > folded.foldedThrough) return false;
      if (SetAsideFiles::instance().setAside(_pathFor(file.first),
                                             SetAsideFiles::Kind::archivedMatch,
                                             QStringLiteral("unreadable when its turn to be dropped came")))
        ++index.setAside;
      return true;
    });
  }
  removeInterruptedWrites(_filePath(kSummaryFile));
  removeInterruptedWrites(_filePath(kIndexFile));
  return true;
}

std::vector<ArchivedMatch> MatchArchive::matches() const {
  std::vector<ArchivedMatch> found;
  const ArchiveIndex held = index();
  // The index is sorted oldest first, so walking it backwards gives the newest first.
  for (auto entry = held.matches.rbegin(); entry != held.matches.rend(); ++entry)
    if (std::optional<ArchivedMatch> match = _read(entry->id)) found.push_back(std::move(*match));
  return found;
}

std::optional<LifetimeTotals> MatchArchive::_readSummary() const {
  bool damaged = false;
  if (std::optional<LifetimeTotals> held = readOwnFile(_filePath(kSummaryFile), kMaxSummaryBytes,
                                                       &LifetimeTotals::fromJson, &damaged))
    return held;
  // Keeps two cases apart: no file means that nothing was folded yet and gives fresh totals, while
  // a damaged file gives none, so that _summaryToExtend() can set it aside.
  return damaged ? std::nullopt : std::optional(LifetimeTotals{});
}

// The totals of a damaged summary are lost; the matches it had not yet dropped are still files,
// so counting every file present is all that can be recovered. The damaged file stays beside for
// a person to look at, and is never overwritten.
LifetimeTotals MatchArchive::_summaryToExtend() const {
  if (std::optional<LifetimeTotals> held = _readSummary()) return *held;
  SetAsideFiles::instance().setAside(_filePath(kSummaryFile),
                                     SetAsideFiles::Kind::statisticsSummary,
                                     QStringLiteral("unreadable; a new one starts from the matches"));
  return {};
}

// A damaged summary is set aside as soon as it is read, so the person hears why older matches no
// longer count, and the next trim starts a new one.
LifetimeTotals MatchArchive::summary() const {
  return _summaryToExtend();
}

LifetimeTotals MatchArchive::totals() const {
  LifetimeTotals all = summary();
  // No match is counted twice, since index() leaves out the ids the summary already covers. The
  // loop refers to a member of the returned temporary, which keeps the whole index alive until the
  // loop ends.
  for (const MatchIndexEntry& entry : index().matches) all.merge(entry.totals);
  return all;
}

std::optional<ArchiveIndex> MatchArchive::_storedIndex() const {
  bool damaged = false;
  // `damaged` is ignored: a missing index and an unreadable one are both rebuilt by index().
  return readOwnFile(_filePath(kIndexFile), kMaxIndexBytes, &ArchiveIndex::fromJson, &damaged);
}

ArchiveIndex MatchArchive::index() const {
  const std::vector<std::pair<QString, qint64>> files = _liveFiles(summary().foldedThrough);
  std::optional<ArchiveIndex> held = _storedIndex();
  if (held) {
    // Unreadable files are part of the comparison. Without them one bad file would make the lists
    // differ on each call and force a rebuild every time.
    std::vector<std::pair<QString, qint64>> indexed = held->unreadable;
    for (const MatchIndexEntry& entry : held->matches) indexed.emplace_back(entry.id, entry.bytes);
    std::sort(indexed.begin(), indexed.end());
    // Only ids and sizes are compared, so a file changed without a change of size is not noticed.
    if (indexed != files) held.reset();
  }
  if (!held) {
    held = _rebuildIndex(files);
    _writeIndex(*held);
  }
  held->setAside =
      int(QDir(_directory).entryList({QLatin1String(kDamagedMatches)}, QDir::Files).size());
  return *held;
}

// Reads the match files one at a time. Two files of one match (two copies of the application
// that both archived it) leave the one that tells more, and the other is removed: it holds
// nothing the kept one lacks.
ArchiveIndex MatchArchive::_rebuildIndex(
    const std::vector<std::pair<QString, qint64>>& files) const {
  ArchiveIndex rebuilt;
  std::map<QString, std::size_t> byKey;
  for (const auto& [id, bytes] : files) {
    const std::optional<ArchivedMatch> match = _read(id);
    if (!match) {
      // Recorded with its size, so the next index() sees it as known and does not try to read it
      // again while its size stays the same.
      rebuilt.unreadable.emplace_back(id, bytes);
      continue;
    }
    MatchIndexEntry entry = MatchIndexEntry::of(*match, bytes);
    entry.id = id;  // the file's name is what the archive finds it by
    const auto known = match->matchKey.isEmpty() ? byKey.end() : byKey.find(match->matchKey);
    if (known == byKey.end()) {
      // Stores a position, not a pointer, because push_back may move the entries. Positions hold
      // until the loop ends: an entry may be replaced in place, but none is erased or moved before
      // the sort.
      if (!match->matchKey.isEmpty()) byKey[match->matchKey] = rebuilt.matches.size();
      rebuilt.matches.push_back(std::move(entry));
      continue;
    }
    MatchIndexEntry& kept = rebuilt.matches[known->second];
    const bool better = supersedes(*match, kept);
    // Must come before `kept` is overwritten, as it needs the old id. When neither copy tells
    // more, the one with the earlier id stays.
    QFile::remove(_pathFor(better ? kept.id : id));
    if (better) kept = std::move(entry);
  }
  // Replacing an entry in place can put a later id at an earlier position, so the order is
  // restored here.
  std::sort(rebuilt.matches.begin(), rebuilt.matches.end(),
            [](const auto& a, const auto& b) { return a.id < b.id; });
  return rebuilt;
}

void MatchArchive::_writeIndex(const ArchiveIndex& index) const {
  const QString path = _filePath(kIndexFile);
  QString error;
  if (!QDir(_directory).exists()) return;  // nothing archived yet: nothing to index
  // A failed write is only logged. An index left out of step with the files is found and rebuilt
  // by the next index().
  if (!writeFileSafely(path, QByteArray::fromStdString(index.toJson().dump()), &error))
    qWarning().noquote() << "MatchArchive: could not write " + path + ": " + error;
}

}  // namespace ledrin::app
