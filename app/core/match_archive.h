#pragma once

// The archive of finished local matches: one file per match, enough to show its statistics and to
// replay it hand by hand with the engine that played it.
//
// Layout of the archive's directory:
//   match-<id>.json   one finished (or abandoned) match, `ArchivedMatch::toJson`
//   summary.json      the totals of the matches dropped from the archive (`LifetimeTotals`)
//   index.json        what the statistics page shows of each match still archived (`ArchiveIndex`)
//   *.unreadable-<stamp>.json  a file that could not be read, kept aside (`SetAsideFiles`)
// Every file is written whole through a temporary file and a rename (`writeFileSafely`), so a
// killed process or a full disk leaves each file old or new, never torn, and a new match never
// touches the files of earlier ones. Every file is read with bounded size and depth.
//
// The match files are the truth; the index only saves reading them all. It is rewritten after
// every add and trim, and rebuilt from the match files whenever it is missing, unreadable or out
// of step with them (another id, or a file of another size).
//
// The archive keeps the newest `limit` matches. Older ones are first added into the summary, which
// records the id of the newest match it holds, and only then deleted; a file the summary already
// holds (a trim killed before its deletes) is deleted on the next trim and never counted twice. A
// match file that cannot be read is never deleted: the trim sets it aside uncounted. A summary
// that cannot be read is set aside too, and the archive starts a new one from the matches left.
//
// A match carries a key decided when it started (`matchKey`): the archive holds at most one match
// of a key, so a match handed in again after a kill (or by a second copy of the application)
// replaces its earlier copy when it has more to tell, and is dropped otherwise.
//
// Ids sort like the matches' ends: "<yyyyMMddTHHmmsszzz>-<nnnn>", the sequence number breaking ties
// (and keeping the order when the clock steps back).

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "ai/ai_difficulty.h"
#include "lifetime_stats.h"
#include "replay.h"
#include "rules.h"
#include "snapshot.h"

namespace ledrin::app {

// One hand of an archived match: the match at its start, every decision in it, and how it was
// scored (none for the hand an abandoned match stopped in, or one thrown in). In the file a hand
// whose history is the hand before's history and record stores none, and reading rebuilds it.
struct ArchivedHand {
  MatchSnapshot start;
  std::vector<Decision> decisions;
  std::optional<HandRecord> record;
  bool goldenDeal = false;

  friend bool operator==(const ArchivedHand&, const ArchivedHand&) = default;
};

// A seat as the match had it: its shown name and who played it ("person", "demo" for the person's
// seat played by its own computer player, "classic-0" … "classic-2" for the classic player's
// level, "neural").
struct ArchivedSeat {
  QString name;
  QString kind;

  friend bool operator==(const ArchivedSeat&, const ArchivedSeat&) = default;
};

enum class MatchEnding { won, undecided, abandoned };

struct ArchivedMatch {
  static constexpr int kVersion = 1;

  QString id;
  QDateTime finished;  // UTC
  MatchEnding ending = MatchEnding::won;
  std::optional<int> winner;
  GameRules rules;
  AiDifficulty difficulty = AiDifficulty::normal;
  std::int64_t matchSeed = 0;
  std::vector<ArchivedSeat> seats;
  std::vector<ArchivedHand> hands;
  // Decided when the match started; empty in files written before keys existed (never deduped).
  QString matchKey;

  // The person's score at the end: the last scored hand's, or 0.
  Points finalScore(int seat = 0) const;
  // Scored hands whose play was lost (the record of the match so far could not be read when it
  // was resumed): only their records survive, in the first kept hand's history.
  int lostHands() const;
  // Every hand dealt, those whose play was lost included.
  int handCount() const;

  Json toJson() const;
  // Throws FormatException naming what is wrong: another version, a missing or malformed member,
  // a number out of its range, a hand whose snapshot, decisions or record cannot be read, a won
  // match whose last scored hand was not made by its winner.
  static ArchivedMatch fromJson(const Json& json);

  friend bool operator==(const ArchivedMatch&, const ArchivedMatch&) = default;
};

QString matchEndingName(MatchEnding ending);
std::optional<MatchEnding> matchEndingFromName(const QString& name);

// Reads a match file (a JSON text of at most `kMaxJsonFileBytes`, a plain file); throws
// FormatException naming the file and what is wrong.
ArchivedMatch readMatchFile(const QString& path);

// What the statistics page needs of one archived match, without its hands.
struct MatchIndexEntry {
  QString id;
  QDateTime finished;  // UTC
  MatchEnding ending = MatchEnding::won;
  std::optional<int> winner;
  AiDifficulty difficulty = AiDifficulty::normal;
  int score = 0;  // the person's final score
  int hands = 0;  // `ArchivedMatch::handCount`
  QStringList seatKinds;
  QString matchKey;
  qint64 bytes = 0;       // the size of its file when it was indexed
  LifetimeTotals totals;  // the match's own share of the statistics

  static MatchIndexEntry of(const ArchivedMatch& match, qint64 bytes);
  friend bool operator==(const MatchIndexEntry&, const MatchIndexEntry&) = default;
};

struct ArchiveIndex {
  static constexpr int kVersion = 1;

  std::vector<MatchIndexEntry> matches;  // oldest first
  // Match files that could not be read (id and size), and how many were set aside as damaged.
  std::vector<std::pair<QString, qint64>> unreadable;
  int setAside = 0;

  int unreadableCount() const { return int(unreadable.size()) + setAside; }
  Json toJson() const;
  static ArchiveIndex fromJson(const Json& json);
};

class MatchArchive {
 public:
  static constexpr int kDefaultLimit = 200;
  static constexpr const char* kSummaryFile = "summary.json";
  static constexpr const char* kIndexFile = "index.json";

  explicit MatchArchive(QString directory, int limit = kDefaultLimit);

  const QString& directory() const { return _directory; }
  int limit() const { return _limit; }

  // A fresh id, later than every match in the archive.
  QString nextId(const QDateTime& now = QDateTime::currentDateTimeUtc()) const;
  // Whether `id` has the form of an archive's id (and so names no other file).
  static bool isId(const QString& id);
  // Writes the match (its id given, or a fresh one when it has none of the form), then trims the
  // archive to its limit. A match whose key the archive holds already replaces that copy (under
  // its id) when it has more hands or an ending where the copy was abandoned, and is otherwise
  // dropped as archived. False (and logged) when the match did not reach the disk; the archive is
  // then as it was.
  bool add(ArchivedMatch match);
  // Deletes the match of that id and takes it out of the index, so that neither the list nor the
  // totals count it any longer. False (and logged) when the archive holds no such match or its
  // file could not be deleted; the archive is then as it was.
  bool remove(const QString& id);
  // The match of that id, if the archive holds it readable.
  std::optional<ArchivedMatch> find(const QString& id) const;
  // Every readable match, newest first; an unreadable file is logged and skipped.
  std::vector<ArchivedMatch> matches() const;
  // The totals of the matches dropped so far.
  LifetimeTotals summary() const;
  // The summary plus every match still in the archive.
  LifetimeTotals totals() const;
  // The index of the matches still in the archive, rebuilt (and rewritten) when it is missing,
  // unreadable or out of step with the match files.
  ArchiveIndex index() const;

 private:
  QString _pathFor(const QString& id) const;
  QString _filePath(const char* name) const;
  QStringList _ids() const;  // oldest first
  std::optional<ArchivedMatch> _read(const QString& id) const;
  // The summary, or none when its file exists and cannot be read.
  std::optional<LifetimeTotals> _readSummary() const;
  // The summary to build on: a damaged one is set aside and the archive starts anew.
  LifetimeTotals _summaryToExtend() const;
  // The live match files (beyond the summary) with their sizes, oldest first.
  std::vector<std::pair<QString, qint64>> _liveFiles(const QString& foldedThrough) const;
  std::optional<ArchiveIndex> _storedIndex() const;
  ArchiveIndex _rebuildIndex(const std::vector<std::pair<QString, qint64>>& files) const;
  void _writeIndex(const ArchiveIndex& index) const;
  bool _trim(ArchiveIndex& index);

  QString _directory;
  int _limit;
};

}  // namespace ledrin::app
