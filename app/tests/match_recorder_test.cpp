// The recorder of the match being played: a whole engine match between computer seats archived hand
// by hand, the same match cut off and resumed by a new recorder, and an abandoned one.
#include <QTemporaryDir>
#include <QTest>
#include <functional>

#include "recorded_match_fixture.h"

using namespace ledrin;
using namespace ledrin::app;
using namespace ledrin::app::fixture;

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
