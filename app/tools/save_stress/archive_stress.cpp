/*
 * Stresses the match archive by killing a process while it writes. The parent starts this same
 * program again as an archiver, which adds random matches in an endless loop and prints a line
 * after each one. After a random delay the parent kills it, reopens the directory and compares the
 * archive's totals with the lines received, carrying both the directory and the running count into
 * the next round. A separate entry point fills an archive with complete matches played out by the
 * classic computer players.
 */
#include "archive_stress.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <cstdio>
#include <memory>

#include "ai/classic_ai.h"
#include "deck.h"
#include "match_archive.h"
#include "match_engine.h"
#include "match_recorder.h"
#include "rng.h"

namespace ledrin::app {

namespace {

constexpr int kStartTimeoutMs = 30000;
// Small, so that most adds also trim.
constexpr int kArchiveLimit = 5;

// A match of a few scored hands whose scores come from `random`.
ArchivedMatch someMatch(GameRandom& random) {
  ArchivedMatch match;
  match.difficulty = AiDifficulty(random.next() % 4);
  match.matchSeed = random.next();
  match.seats = {{"You", "person"}, {"Anna", "classic-1"}, {"Boris", "classic-1"}};
  std::vector<Points> scores{0, 0, 0};
  // At least one hand is needed, because the code after the loop edits `hands.back()`. A draw of 8
  // gives 1 + 8 % 6 = 3 hands.
  const int hands = 1 + int(random.next() % 6);
  for (int n = 0; n < hands; ++n) {
    MatchSnapshot start;
    start.deck = Deck::ordered();
    start.scores = scores;
    start.barrelAttempts = start.barrelFalls = start.distributionCounts = start.boltCounts =
        start.boltsInARow = {0, 0, 0};
    start.handNo = n;
    HandRecord record;
    record.declarerSeat = int(random.next() % 3);
    record.contract = 100;
    record.madeContract = random.next() % 2 == 0;
    // The running scores only grow, by at most 59 a seat and hand, and become the next hand's
    // starting scores, so consecutive hands agree with each other.
    for (Points& score : scores) score += Points(random.next() % 60);
    record.scoresAfter = scores;
    record.tookBolt = {false, false, false};
    match.hands.push_back(ArchivedHand{start, {Decision{DecisionKind::bid, 100}}, record, false});
  }
  // Only the winner's made contract ends a won match: the archive refuses any other.
  match.hands.back().record->declarerSeat = 0;
  match.hands.back().record->madeContract = true;
  match.ending = MatchEnding::won;
  match.winner = 0;
  return match;
}

struct Check {
  int unreadable = 0;
  int played = 0;
};

// Reads every match file the summary does not hold, and the archive's totals.
Check check(const QString& dir) {
  const MatchArchive archive(dir, kArchiveLimit);
  const QString folded = archive.summary().foldedThrough;
  Check found;
  for (const QString& name : QDir(dir).entryList({QStringLiteral("match-*.json")}, QDir::Files)) {
    // Skips the 6 characters of "match-" and compares the next 23 as text with the last folded id,
    // so this relies on ids whose text order is their archive order.
    if (name.mid(6, 23) <= folded) continue;
    try {
      // The parsed match is dropped: only whether reading throws matters here.
      readMatchFile(QDir(dir).filePath(name));
    } catch (const std::exception& error) {
      std::fprintf(stderr, "%s: %s\n", qPrintable(name), error.what());
      ++found.unreadable;
    }
  }
  found.played = archive.totals().played();
  return found;
}

}  // namespace

int runArchiver(const QString& dir, std::int64_t seed) {
  MatchArchive archive(dir, kArchiveLimit);
  GameRandom random(seed);
  // Printed once the archive is open, so that the parent's delay runs against the adding loop and
  // not against process start.
  std::printf("ready\n");
  std::fflush(stdout);
  for (;;) {
    ArchivedMatch match = someMatch(random);
    match.id = archive.nextId();
    match.finished = QDateTime::currentDateTimeUtc();
    if (!archive.add(match)) return 2;
    // Printed and flushed only after the add succeeded, so a reported match must be found on disk,
    // while a kill just before this line leaves one match unreported.
    std::printf("archived %s\n", qPrintable(match.id));
    std::fflush(stdout);
  }
}

int runArchiveFill(const QString& dir, int count, std::int64_t seed) {
  MatchArchive archive(dir);
  for (int n = 0; n < count; ++n) {
    const std::int64_t matchSeed = seed + n;
    const AiDifficulty difficulty = AiDifficulty(n % 3);  // the classic player's three levels
    const int level = classicLevel(difficulty);
    const QString kind = QStringLiteral("classic-%1").arg(level);
    MatchRecorder recorder(archive,
                           MatchHeader{GameRules(),
                                       difficulty,
                                       matchSeed,
                                       {{"You", "demo"}, {"Anna", kind}, {"Boris", kind}}});
    auto log = std::make_shared<DecisionLog>();
    // The callback holds `recorder` by reference, which works because the whole match runs inside
    // this loop pass.
    log->onChanged = [&](const DecisionLog& changed) {
      recorder.decisionsChanged(changed.entries());
    };
    Seats seats;
    for (int seat = 0; seat < kSeatCount; ++seat)
      seats[seat] = std::make_shared<RecordingSeat>(
          std::make_shared<ClassicAi>(level, GameRandom(matchSeed * 3 + seat), seat), log);
    MatchEngine engine(
        seats, std::make_shared<GameObserver>(),
        [&](const MatchSnapshot& snapshot) {
          // The recorder moves to the new hand before the log shared by the three seats is
          // emptied, so the log holds one hand's decisions at a time.
          recorder.handStarted(snapshot, false);
          log->clear();
        },
        std::nullopt, GameRandom(matchSeed), GameRules());
    const MatchResult result = runSync(engine.run());
    if (!recorder.finish(result.winner, result.history, false)) return 2;
    std::printf("archived match %d of %d: %zu hands\n", n + 1, count, result.history.size());
    std::fflush(stdout);
  }
  return 0;
}

int runArchiveKills(const KillOptions& options) {
  std::unique_ptr<QTemporaryDir> temporary;
  QString dir = options.dir;
  if (dir.isEmpty()) {
    // Owned outside this block, since the directory is deleted with the object and has to last
    // through all the kills.
    temporary = std::make_unique<QTemporaryDir>();
    dir = temporary->path();
  }
  QDir().mkpath(dir);
  GameRandom random(options.seed);
  // `reported` starts at 0 and is compared with the archive's whole total, so the directory must
  // hold no matches at the start.
  int reported = 0, broken = 0, miscounted = 0, inFlight = 0;
  for (int kill = 0; kill < options.kills; ++kill) {
    QProcess archiver;
    archiver.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    archiver.start(QCoreApplication::applicationFilePath(),
                   {QStringLiteral("archiver"), QStringLiteral("--dir"), dir,
                    QStringLiteral("--seed"), QString::number(options.seed + kill)});
    QByteArray output;
    while (!output.contains("ready\n")) {
      if (!archiver.waitForReadyRead(kStartTimeoutMs)) {
        std::fprintf(stderr, "the archiver did not start: %s\n",
                     qPrintable(archiver.errorString()));
        return 1;
      }
      output += archiver.readAllStandardOutput();
    }
    // Scales the draw to microseconds: 16384 with a `maxDelayMs` of 200 waits 16384 * 200 * 1000 /
    // 32768 = 100000, or 100 ms.
    QThread::usleep(static_cast<unsigned long>(random.next()) * options.maxDelayMs * 1000 / 32768);
    archiver.kill();
    // The process must be gone before its last output is counted and the directory is checked,
    // otherwise either could still change.
    archiver.waitForFinished(-1);
    output += archiver.readAllStandardOutput();
    reported += int(output.count("archived "));

    const Check found = check(dir);
    broken += found.unreadable;
    // With 12 reported and 13 counted, the kill fell between the add and its line, which is
    // accepted. Two or more extra, or any missing, is a miscount.
    if (found.played == reported + 1) {
      ++inFlight;
      ++reported;  // it reached the disk: later checks count it
    } else if (found.played != reported) {
      std::fprintf(stderr, "kill %d: the archive counts %d matches, %d were reported\n", kill,
                   found.played, reported);
      ++miscounted;
      // Continues from the archive's own count, so that one miscount is not reported again after
      // every later kill.
      reported = found.played;
    }
  }
  std::printf("%d kills: %d matches archived (%d found in flight), %d unreadable files, %d "
              "miscounts\n",
              options.kills, reported, inFlight, broken, miscounted);
  // A run that archived nothing fails too, as it would have tested nothing.
  return broken == 0 && miscounted == 0 && reported > 0 ? 0 : 1;
}

}  // namespace ledrin::app
