// The archive of finished matches: a match's round trip through its file, the refusals of a
// malformed one, the bound with its summary (and a trim killed half-way), and the statistics
// arithmetic against hand-built records.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>
#include <cstring>

#include <sys/resource.h>

#include "archived_match_fixture.h"
#include "errors.h"
#include "safe_file.h"

using namespace ledrin;
using namespace ledrin::app;
using namespace ledrin::app::fixture;

namespace {

void writeFile(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  file.write(bytes);
}

QString matchFile(const QTemporaryDir& dir, const QString& id) {
  return dir.filePath(QStringLiteral("match-%1.json").arg(id));
}

int filesLike(const QTemporaryDir& dir, const QString& pattern) {
  return int(QDir(dir.path()).entryList({pattern}, QDir::Files).size());
}

}  // namespace

class MatchArchiveTest : public QObject {
  Q_OBJECT

 private slots:
  void roundTripThroughTheArchive_data() {
    QTest::addColumn<int>("ending");
    QTest::newRow("won") << int(MatchEnding::won);
    QTest::newRow("undecided") << int(MatchEnding::undecided);
    QTest::newRow("abandoned mid-hand") << int(MatchEnding::abandoned);
  }
  void roundTripThroughTheArchive() {
    QFETCH(int, ending);
    const ArchivedMatch match = threeHands(idNo(1), MatchEnding(ending));
    QCOMPARE(ArchivedMatch::fromJson(match.toJson()), match);

    QTemporaryDir dir;
    MatchArchive archive(dir.path());
    QVERIFY(archive.add(match));
    const std::vector<ArchivedMatch> stored = archive.matches();
    QCOMPARE(stored.size(), std::size_t(1));
    QCOMPARE(stored.front(), match);
  }

  // A malformed record is refused with the reason, never half read.
  void refusesMalformedMatches_data() {
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("reason");
    QTest::newRow("another version") << R"({"version": 2})" << "version 2 is not supported";
    QTest::newRow("hands not a list") << R"({"hands": 5})" << "\"hands\" must be a list";
    QTest::newRow("unknown ending") << R"({"ending": "draw"})" << "\"ending\" names no ending";
    QTest::newRow("unknown difficulty") << R"({"difficulty": "expert"})"
                                        << "\"difficulty\" names no difficulty";
    QTest::newRow("a hand without its start")
        << R"({"hands": [{"start": null, "decisions": [], "record": null, "goldenDeal": false}]})"
        << "hand 1: ";
    QTest::newRow("a winner beyond an int") << R"({"winner": 4294967297})"
                                            << "out of range";
    QTest::newRow("a winner who did not make the last hand")
        << R"({"winner": 1})"
        << "\"winner\" did not make the last scored hand";
    QTest::newRow("a won match without hands") << R"({"hands": []})"
                                               << "must hold its scored hands";
    QTest::newRow("a winner of an undecided match") << R"({"ending": "undecided"})"
                                                    << "exactly when the match was won";
    QTest::newRow("a seed beyond 64 bits") << R"({"matchSeed": 18446744073709551615})"
                                           << "\"matchSeed\" 18446744073709551615 is out of range";
    QTest::newRow("a version beyond an int") << R"({"version": 4294967297})"
                                             << "version 4294967297 is not supported";
    QTest::newRow("a key naming a path") << R"({"matchKey": "../x"})"
                                         << "\"matchKey\" must be";
  }
  void refusesMalformedMatches() {
    QFETCH(QString, change);
    QFETCH(QString, reason);
    Json json = threeHands(idNo(1)).toJson();
    json.merge_patch(Json::parse(change.toStdString()));
    try {
      ArchivedMatch::fromJson(json);
      QFAIL("a malformed match was read");
    } catch (const FormatException& error) {
      QVERIFY2(QString::fromUtf8(error.what()).contains(reason), error.what());
    }
  }

  // A decision whose value has the wrong shape for its kind cannot be replayed: refused.
  void refusesADecisionThatCannotBeReplayed() {
    Json json = threeHands(idNo(1)).toJson();
    json["hands"][2]["decisions"][0]["value"] = Json::array({99, nullptr});
    QVERIFY_THROWS_EXCEPTION(FormatException, ArchivedMatch::fromJson(json));
  }

  // Past the limit the oldest matches move into the summary: the totals stay those of every match
  // added, the archive keeps the newest, and an unreadable file is skipped, not fatal.
  void keepsTheNewestAndSummarisesTheRest() {
    QTemporaryDir dir;
    MatchArchive archive(dir.path(), 3);
    LifetimeTotals expected;
    for (int n = 1; n <= 5; ++n) {
      ArchivedMatch match = threeHands(idNo(n));
      match.hands[0].record->scoresAfter[0] = 100 + n;  // makes each match's final score differ
      match.hands.back().record->scoresAfter[0] = 10 * n;
      QVERIFY(archive.add(match));
      expected.add(match);
    }
    const std::vector<ArchivedMatch> kept = archive.matches();
    QCOMPARE(kept.size(), std::size_t(3));
    QCOMPARE(kept.front().id, idNo(5));
    QCOMPARE(kept.back().id, idNo(3));
    QCOMPARE(archive.summary().played(), 2);
    QCOMPARE(archive.summary().foldedThrough, idNo(2));
    LifetimeTotals total = archive.totals();
    expected.foldedThrough = total.foldedThrough;
    QCOMPARE(total, expected);
    QCOMPARE(total.best->id, idNo(5));
    QCOMPARE(total.worst->id, idNo(1));

    QFile broken(dir.filePath(QStringLiteral("match-%1.json").arg(idNo(4))));
    QVERIFY(broken.open(QIODevice::WriteOnly | QIODevice::Truncate));
    broken.write("{\"version\": 1, \"id\": ");
    broken.close();
    QCOMPARE(archive.matches().size(), std::size_t(2));
  }

  // A trim killed after writing the summary and before deleting: the files the summary holds are
  // neither shown nor counted again, and the next trim deletes them.
  void aTrimKilledHalfWayCountsNothingTwice() {
    QTemporaryDir dir;
    MatchArchive archive(dir.path(), 10);
    LifetimeTotals summary;
    for (int n = 1; n <= 3; ++n) {
      QVERIFY(archive.add(threeHands(idNo(n))));
      if (n <= 2) summary.add(threeHands(idNo(n)));
    }
    summary.foldedThrough = idNo(2);
    QFile file(dir.filePath(QLatin1String(MatchArchive::kSummaryFile)));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(QByteArray::fromStdString(summary.toJson().dump()));
    file.close();

    QCOMPARE(archive.matches().size(), std::size_t(1));
    QCOMPARE(archive.totals().played(), 3);
    QVERIFY(archive.add(threeHands(idNo(4))));
    QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("match-%1.json").arg(idNo(1)))));
    QCOMPARE(archive.totals().played(), 4);
    QVERIFY(archive.nextId() > idNo(4));
  }

  // Files nested 100,000 levels deep overflowed the stack of a recursive reader: each is refused
  // as unreadable, and the archive goes on taking matches.
  void deeplyNestedFilesAreRefused_data() {
    QTest::addColumn<QString>("file");
    QTest::newRow("a match") << QStringLiteral("match-%1.json").arg(idNo(1));
    QTest::newRow("the summary") << QString::fromLatin1(MatchArchive::kSummaryFile);
    QTest::newRow("the index") << QString::fromLatin1(MatchArchive::kIndexFile);
  }
  void deeplyNestedFilesAreRefused() {
    QFETCH(QString, file);
    QTemporaryDir dir;
    writeFile(dir.filePath(file), QByteArray(100000, '[') + QByteArray(100000, ']'));
    MatchArchive archive(dir.path());
    QVERIFY(archive.add(threeHands(idNo(2))));
    QCOMPARE(archive.matches().size(), std::size_t(1));
    QCOMPARE(archive.totals().played(), 1);
    QCOMPARE(archive.index().unreadableCount(), file.startsWith("match-") ? 1 : 0);
  }

  // A damaged summary is set aside, never overwritten, and the trim starts a new one from the
  // matches left; an unreadable match file reached by the trim is set aside uncounted, never
  // deleted, and still counts as unreadable.
  void aTrimLosesNothingItCannotRead() {
    QTemporaryDir dir;
    MatchArchive archive(dir.path(), 2);
    QVERIFY(archive.add(threeHands(idNo(1))));
    QVERIFY(archive.add(threeHands(idNo(2))));
    const QByteArray damaged = "{\"byDifficulty\": {\"hard\": {\"played\": 120, ";
    writeFile(dir.filePath(QLatin1String(MatchArchive::kSummaryFile)), damaged);
    writeFile(matchFile(dir, idNo(1)), "{\"version\": 1, \"id\": ");
    QCOMPARE(archive.index().unreadableCount(), 1);
    QVERIFY(archive.add(threeHands(idNo(3))));
    QVERIFY(archive.add(threeHands(idNo(4))));

    QCOMPARE(filesLike(dir, QStringLiteral("summary.unreadable-*.json")), 1);
    QFile kept(dir.filePath(
        QDir(dir.path()).entryList({QStringLiteral("summary.unreadable-*.json")}).front()));
    QVERIFY(kept.open(QIODevice::ReadOnly));
    QCOMPARE(kept.readAll(), damaged);
    QCOMPARE(filesLike(dir, QStringLiteral("match-%1.unreadable-*.json").arg(idNo(1))), 1);
    QVERIFY(!QFile::exists(matchFile(dir, idNo(1))));
    QCOMPARE(archive.summary().played(), 1);
    QCOMPARE(archive.summary().foldedThrough, idNo(2));
    QCOMPARE(archive.totals().played(), 3);
    QCOMPARE(archive.index().unreadableCount(), 1);
  }

  // One copy per key: the same match handed in again is dropped, its abandoned copy is replaced by
  // its end under the same id, and two files of one key (two writers that missed each other)
  // leave one.
  void holdsOneCopyOfEachMatch() {
    QTemporaryDir dir;
    MatchArchive archive(dir.path());
    ArchivedMatch abandoned = threeHands(QString(), MatchEnding::abandoned);
    abandoned.matchKey = QStringLiteral("key-1");
    QVERIFY(archive.add(abandoned));
    const QString id = archive.matches().front().id;
    ArchivedMatch won = threeHands(QString());
    won.matchKey = abandoned.matchKey;
    QVERIFY(archive.add(won));
    QVERIFY(archive.add(won));
    QVERIFY(archive.add(abandoned));
    std::vector<ArchivedMatch> held = archive.matches();
    QCOMPARE(held.size(), std::size_t(1));
    QCOMPARE(held.front().id, id);
    QCOMPARE(held.front().ending, MatchEnding::won);

    ArchivedMatch twin = held.front();
    twin.id = archive.nextId();
    writeFile(matchFile(dir, twin.id), QByteArray::fromStdString(twin.toJson().dump()));
    QCOMPARE(archive.matches().size(), std::size_t(1));
    QCOMPARE(archive.totals().played(), 1);
    QCOMPARE(filesLike(dir, QStringLiteral("match-*.json")), 1);
  }

  // The match files are the truth: with the index removed, damaged, or left behind by files
  // replaced or deleted, the figures are those of the files.
  void theIndexFollowsTheFiles() {
    QTemporaryDir dir;
    MatchArchive archive(dir.path());
    for (int n = 1; n <= 3; ++n) QVERIFY(archive.add(threeHands(idNo(n))));
    const QString index = dir.filePath(QLatin1String(MatchArchive::kIndexFile));
    QVERIFY(QFile::exists(index));
    QCOMPARE(archive.totals().won(), 3);
    QFile::remove(index);
    QCOMPARE(archive.totals().won(), 3);
    writeFile(index, "{\"version\": 1, \"matches\": [");
    QCOMPARE(archive.totals().won(), 3);

    const ArchivedMatch replaced = threeHands(idNo(2), MatchEnding::abandoned);
    writeFile(matchFile(dir, idNo(2)), QByteArray::fromStdString(replaced.toJson().dump()));
    QCOMPARE(archive.totals().won(), 2);
    QCOMPARE(archive.index().matches[1].ending, MatchEnding::abandoned);
    QFile::remove(matchFile(dir, idNo(3)));
    QCOMPARE(archive.totals().played(), 2);
    QCOMPARE(archive.index().matches.size(), std::size_t(2));
  }

  // A write cut short, here by a file size limit as a full disk cuts it, fails with the system's
  // reason (Qt gives "Unknown error" for a short write), and the archive stays as it was.
  void aShortWriteFailsWithItsReason() {
    QTemporaryDir dir;
    MatchArchive archive(dir.path());
    QVERIFY(archive.add(threeHands(idNo(1))));
    const qint64 size = QFileInfo(matchFile(dir, idNo(1))).size();
    rlimit before{};
    QCOMPARE(getrlimit(RLIMIT_FSIZE, &before), 0);
    rlimit small = before;
    small.rlim_cur = rlim_t(size / 2);
    const auto previous = std::signal(SIGXFSZ, SIG_IGN);
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &small), 0);
    QString error;
    const QString big = dir.filePath(QStringLiteral("big.json"));
    const bool written = writeFileSafely(big, QByteArray(size, 'x'), &error);
    const bool added = archive.add(threeHands(idNo(2)));
    setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, previous);
    QVERIFY(!written);
    QCOMPARE(error, QString::fromLocal8Bit(std::strerror(EFBIG)));
    QVERIFY(!QFile::exists(big));
    QVERIFY(!added);
    QCOMPARE(archive.matches().size(), std::size_t(1));
    QCOMPARE(archive.totals().played(), 1);
  }

  // Ids follow the clock, and stay in order when it steps back.
  void idsKeepTheirOrder() {
    QTemporaryDir dir;
    MatchArchive archive(dir.path());
    const QDateTime now(QDate(2026, 12, 16), QTime(18, 0), Qt::UTC);
    QCOMPARE(archive.nextId(now), QStringLiteral("20261216T180000000-0000"));
    QVERIFY(archive.add(threeHands(archive.nextId(now))));
    const QString earlier = archive.nextId(now.addSecs(-3600));
    QCOMPARE(earlier, QStringLiteral("20261216T180000000-0001"));
    QVERIFY(archive.add(threeHands(earlier)));
    QCOMPARE(archive.matches().front().id, earlier);
  }

  // The person's figures over the three hands built above, by hand.
  void statisticsOfHandBuiltMatches() {
    LifetimeTotals totals;
    totals.add(threeHands(idNo(1)));
    totals.add(threeHands(idNo(2), MatchEnding::abandoned));
    const DifficultyTally hard = totals.byDifficulty[std::size_t(AiDifficulty::hard)];
    QCOMPARE(hard.played, 2);
    QCOMPARE(hard.won, 1);
    QCOMPARE(totals.hands, 7);  // the abandoned match's unscored hand does not count
    QCOMPARE(totals.declared, 5);
    QCOMPARE(totals.made, 3);
    QCOMPARE(totals.gaveUp, 2);
    QCOMPARE(totals.declaredPoints, 2LL * (120 + (20 - 120)) + (145 - 45));
    QCOMPARE(*totals.pointsPerDeclared(), 28.0);
    QCOMPARE(totals.defended, 2);
    QCOMPARE(*totals.pointsPerDefended(), 25.0);
    QCOMPARE(totals.bolts, 2);
    QCOMPARE(totals.barrelMounts, 2);
    QCOMPARE(totals.barrelFalls, 0);
    QCOMPARE(totals.goldenDeals, 2);
    QCOMPARE(totals.best->score, 145);
    QCOMPARE(totals.worst->score, 45);
    QCOMPARE(LifetimeTotals::fromJson(totals.toJson()), totals);
    QVERIFY(!LifetimeTotals().pointsPerDeclared());
  }

  void winRateInterval() {
    QVERIFY(!wilsonInterval(0, 0));
    const WinRate half = *wilsonInterval(5, 10);
    QCOMPARE(half.rate, 0.5);
    QVERIFY(qAbs(half.low - 0.2366) < 1e-3 && qAbs(half.high - 0.7634) < 1e-3);
    const WinRate none = *wilsonInterval(0, 20);
    QCOMPARE(none.low, 0.0);
    QVERIFY(qAbs(none.high - 0.1611) < 1e-3);
  }
};

QTEST_GUILESS_MAIN(MatchArchiveTest)
#include "match_archive_test.moc"
