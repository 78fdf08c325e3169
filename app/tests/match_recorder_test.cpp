// The recorder of the match being played: a whole engine match between computer seats archived hand
// by hand, the same match cut off and resumed by a new recorder, and an abandoned one.
#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <functional>

#include "recorded_match_fixture.h"

using namespace ledrin;
using namespace ledrin::app;
using namespace ledrin::app::fixture;

namespace {

// The records of the archived match's hands, in order.
std::vector<HandRecord> recordsOf(const ArchivedMatch& match) {
  std::vector<HandRecord> records;
  for (const ArchivedHand& hand : match.hands)
    if (hand.record) records.push_back(*hand.record);
  return records;
}

int filesLike(const QTemporaryDir& dir, const QString& pattern) {
  return int(QDir(dir.path()).entryList({pattern}, QDir::Files).size());
}

}  // namespace

class MatchRecorderTest : public QObject {
  Q_OBJECT

 private slots:
  // Every hand is archived with the snapshot that started it and, in order, the records of the
  // match's history.
  void archivesAWholeMatch() {
    QTemporaryDir dir;
    MatchArchive archive(dir.path());
    MatchRecorder recorder(archive, header());
    const std::optional<MatchResult> result = play(recorder);
    QVERIFY(result);
    QVERIFY(recorder.finish(result->winner, result->history, false));
    const std::vector<ArchivedMatch> matches = archive.matches();
    QCOMPARE(matches.size(), std::size_t(1));
    const ArchivedMatch& match = matches.front();
    QCOMPARE(match.ending, result->winner ? MatchEnding::won : MatchEnding::undecided);
    QCOMPARE(match.winner, result->winner);
    std::vector<HandRecord> records;
    for (const ArchivedHand& hand : match.hands) {
      QVERIFY(!hand.decisions.empty());
      if (hand.record) records.push_back(*hand.record);
    }
    QVERIFY(records == result->history);
    // Read back, each hand starts from the engine's own snapshot, its history included.
    QCOMPARE(match.hands, recorder.record().hands);
    QCOMPARE(match.finalScore(0), result->scores[0]);
    // The kept record stays until the next match sees it archived, and adds no second copy.
    const QString current = dir.filePath(QLatin1String(MatchRecorder::kCurrentFile));
    QVERIFY(QFile::exists(current));
    MatchRecorder next(archive, header());
    QCOMPARE(archive.matches().size(), std::size_t(1));
    QVERIFY(!QFile::exists(current));
  }

  // Closed when the fourth hand starts, after the record was kept and before the saved match
  // moved on: resumed in the third hand with its decisions, the record keeps the first two hands
  // and starts the third again, and the archive ends with every hand's record.
  void aResumedMatchKeepsItsEarlierHands() {
    QTemporaryDir dir;
    MatchArchive archive(dir.path());
    SavedAt saved;
    std::vector<ArchivedHand> early;
    {
      MatchRecorder before(archive, header());
      QVERIFY(!play(before, std::nullopt, 3, &saved));
      early = before.record().hands;
    }
    QCOMPARE(early.size(), std::size_t(4));
    QCOMPARE(saved.snapshot.handNo, 2);
    MatchRecorder after(archive, header(), saved.snapshot, saved.decisions);
    const std::vector<ArchivedHand>& resumed = after.record().hands;
    QCOMPARE(resumed.size(), std::size_t(3));
    QCOMPARE(resumed[0], early[0]);
    QCOMPARE(resumed[1], early[1]);
    QCOMPARE(resumed[2].start, saved.snapshot);
    QCOMPARE(resumed[2].decisions, saved.decisions);
    QVERIFY(!resumed[2].record);

    const std::optional<MatchResult> result = play(after, saved.snapshot);
    QVERIFY(result);
    QVERIFY(after.finish(result->winner, result->history, false));
    const std::vector<ArchivedMatch> matches = archive.matches();
    std::vector<HandRecord> records;
    for (const ArchivedHand& hand : matches.front().hands)
      if (hand.record) records.push_back(*hand.record);
    QVERIFY(records == result->history);
  }

  // "New game" as the third hand starts: archived as abandoned, that hand without a record; a
  // recorder that saw no hand archives nothing.
  void anAbandonedMatch() {
    QTemporaryDir dir;
    MatchArchive archive(dir.path());
    MatchRecorder recorder(archive, header());
    QVERIFY(!play(recorder, std::nullopt, 2));
    QVERIFY(recorder.abandon());
    const ArchivedMatch match = archive.matches().front();
    QCOMPARE(match.ending, MatchEnding::abandoned);
    QCOMPARE(match.hands.size(), std::size_t(3));
    QVERIFY(match.hands.front().record);
    QVERIFY(!match.hands.back().record);
    QVERIFY(!recorder.abandon());

    MatchRecorder idle(archive, header());
    QVERIFY(!idle.abandon());
    QCOMPARE(archive.matches().size(), std::size_t(1));
  }

  // The end of a match cut off at each point of its sequence (the record kept whole, the archive
  // written, the saved match cleared) and the application started again, resuming the save if it
  // is still there: the archive ends with exactly one copy of the match, whole, and no kept record.
  void aMatchIsArchivedOnceWhereverItsEndIsCut_data() {
    QTest::addColumn<bool>("archived");
    QTest::addColumn<bool>("saveCleared");
    QTest::newRow("kept, not yet archived") << false << false;
    QTest::newRow("kept, not archived, save cleared") << false << true;
    QTest::newRow("archived, save not cleared") << true << false;
    QTest::newRow("archived and save cleared") << true << true;
  }
  void aMatchIsArchivedOnceWhereverItsEndIsCut() {
    QFETCH(bool, archived);
    QFETCH(bool, saveCleared);
    QTemporaryDir dir;
    MatchArchive archive(dir.path());
    std::optional<MatchResult> result;
    ArchivedHand last;  // what the saved match holds at the end: the last hand and its decisions
    {
      MatchRecorder first(archive, header());
      result = play(first);
      QVERIFY(result);
      last = first.record().hands.back();
      QVERIFY(first.finish(result->winner, result->history, false));
    }
    // Killed before the archive's rename: its files are as they were before the match.
    if (!archived)
      for (const QString& name : QDir(dir.path()).entryList({"match-*.json", "index.json"}))
        QVERIFY(QFile::remove(dir.filePath(name)));
    if (!saveCleared) {
      // The save replays to the match's end again, and the game page hands it in again.
      MatchRecorder resumed(archive, header(), last.start, last.decisions);
      QVERIFY(resumed.finish(result->winner, result->history, false));
    }
    MatchRecorder next(archive, header());

    const std::vector<ArchivedMatch> matches = archive.matches();
    QCOMPARE(matches.size(), std::size_t(1));
    QCOMPARE(matches.front().ending, result->winner ? MatchEnding::won : MatchEnding::undecided);
    QCOMPARE(matches.front().hands.front().start.handNo, 0);
    QVERIFY(recordsOf(matches.front()) == result->history);
    QVERIFY(!QFile::exists(dir.filePath(QLatin1String(MatchRecorder::kCurrentFile))));
  }

  // The record kept so far damaged when the match resumes (cut short, or nested deep enough to
  // overflow a recursive reader's stack): the file is set aside, not lost, and the archived match
  // still counts every hand, those whose play was lost by the records the saved match holds.
  void aDamagedRecordLosesNoHandFromTheStatistics_data() {
    QTest::addColumn<bool>("nested");
    QTest::newRow("cut short") << false;
    QTest::newRow("nested 100,000 levels") << true;
  }
  void aDamagedRecordLosesNoHandFromTheStatistics() {
    QFETCH(bool, nested);
    QTemporaryDir dir;
    MatchArchive archive(dir.path());
    SavedAt saved;
    {
      MatchRecorder before(archive, header());
      QVERIFY(!play(before, std::nullopt, 3, &saved));
    }
    QFile current(dir.filePath(QLatin1String(MatchRecorder::kCurrentFile)));
    if (nested) {
      QVERIFY(current.open(QIODevice::WriteOnly | QIODevice::Truncate));
      current.write(QByteArray(100000, '[') + QByteArray(100000, ']'));
      current.close();
    } else {
      QVERIFY(current.resize(current.size() / 2));
    }
    MatchRecorder after(archive, header(), saved.snapshot, saved.decisions);
    QCOMPARE(filesLike(dir, QStringLiteral("current.unreadable-*.json")), 1);
    const std::optional<MatchResult> result = play(after, saved.snapshot);
    QVERIFY(result);
    QVERIFY(after.finish(result->winner, result->history, false));

    const ArchivedMatch match = archive.matches().front();
    QCOMPARE(match.lostHands(), int(saved.snapshot.history.size()));
    QVERIFY(match.lostHands() > 0);
    LifetimeTotals totals;
    totals.add(match);
    QCOMPARE(totals.hands, int(result->history.size()));
    QCOMPARE(archive.index().matches.front().hands, match.handCount());
  }

  // The archive cannot take the finished match (where its folder should be is a file, as good as
  // a full disk): the recorder says so, so that the save stays, and the next start that plays the
  // save to its end archives the match as finished, not abandoned.
  void aRefusedEndIsArchivedAtTheNextStart() {
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("archive"));
    QFile blocker(folder);
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    MatchArchive archive(folder);
    std::optional<MatchResult> result;
    ArchivedHand last;
    {
      MatchRecorder first(archive, header());
      result = play(first);
      last = first.record().hands.back();
      QVERIFY(!first.finish(result->winner, result->history, false));
      QVERIFY(first.refused());
    }
    QVERIFY(QFile::remove(folder));
    MatchRecorder resumed(archive, header(), last.start, last.decisions);
    QVERIFY(resumed.finish(result->winner, result->history, false));
    QVERIFY(!resumed.refused());
    const std::vector<ArchivedMatch> matches = archive.matches();
    QCOMPARE(matches.size(), std::size_t(1));
    QCOMPARE(matches.front().ending, result->winner ? MatchEnding::won : MatchEnding::undecided);
    LifetimeTotals totals;
    totals.add(matches.front());
    QCOMPARE(totals.hands, int(result->history.size()));
  }

  // A match left in its second hand and never resumed: the next fresh match archives it as
  // abandoned, with the hands it had.
  void aMatchLeftUnfinishedIsArchivedByTheNext() {
    QTemporaryDir dir;
    MatchArchive archive(dir.path());
    {
      MatchRecorder left(archive, header());
      QVERIFY(!play(left, std::nullopt, 1));
    }
    QVERIFY(archive.matches().empty());
    MatchRecorder next(archive, header());
    const std::vector<ArchivedMatch> matches = archive.matches();
    QCOMPARE(matches.size(), std::size_t(1));
    QCOMPARE(matches.front().ending, MatchEnding::abandoned);
    QCOMPARE(matches.front().hands.size(), std::size_t(2));
    QVERIFY(!QFile::exists(dir.filePath(QLatin1String(MatchRecorder::kCurrentFile))));
  }
};

QTEST_GUILESS_MAIN(MatchRecorderTest)
#include "match_recorder_test.moc"
