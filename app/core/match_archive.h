#pragma once

// The archive of finished local matches: one file per match, enough to show its statistics and to
// replay it hand by hand with the engine that played it.
//
// Layout of the archive's directory:
//   match-<id>.json   one finished (or abandoned) match, `ArchivedMatch::toJson`
//   summary.json      the totals of the matches dropped from the archive (`LifetimeTotals`)
// Every file is written whole through a temporary file and a rename (`writeFileSafely`), so a
// killed process or a full disk leaves each file old or new, never torn, and a new match never
// touches the files of earlier ones.
//
// The archive keeps the newest `limit` matches. Older ones are first added into the summary, which
// records the id of the newest match it holds, and only then deleted; a file the summary already
// holds (a trim killed before its deletes) is deleted on the next trim and never counted twice.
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

  // The person's score at the end: the last scored hand's, or 0.
  Points finalScore(int seat = 0) const;

  Json toJson() const;
  // Throws FormatException naming what is wrong: another version, a missing or malformed member,
  // a hand whose snapshot, decisions or record cannot be read.
  static ArchivedMatch fromJson(const Json& json);

  friend bool operator==(const ArchivedMatch&, const ArchivedMatch&) = default;
};

QString matchEndingName(MatchEnding ending);
std::optional<MatchEnding> matchEndingFromName(const QString& name);

class MatchArchive {
 public:
  static constexpr int kDefaultLimit = 200;
  static constexpr const char* kSummaryFile = "summary.json";

  explicit MatchArchive(QString directory, int limit = kDefaultLimit);

  const QString& directory() const { return _directory; }
  int limit() const { return _limit; }

  // A fresh id, later than every match in the archive.
  QString nextId(const QDateTime& now = QDateTime::currentDateTimeUtc()) const;
  // Whether `id` has the form of an archive's id (and so names no other file).
  static bool isId(const QString& id);
  // Writes the match (its id given, or a fresh one when it has none of the form), then trims the
  // archive to its limit. False
  // (and logged) when the match did not reach the disk; the archive is then as it was.
  bool add(ArchivedMatch match);
  // The match of that id, if the archive holds it readable.
  std::optional<ArchivedMatch> find(const QString& id) const;
  // Every readable match, newest first; an unreadable file is logged and skipped.
  std::vector<ArchivedMatch> matches() const;
  // The totals of the matches dropped so far.
  LifetimeTotals summary() const;
  // The summary plus every match still in the archive.
  LifetimeTotals totals() const;

 private:
  QString _pathFor(const QString& id) const;
  QStringList _ids() const;  // oldest first
  std::optional<ArchivedMatch> _read(const QString& id) const;
  bool _trim();

  QString _directory;
  int _limit;
};

}  // namespace ledrin::app
