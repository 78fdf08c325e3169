// The statistics page's figures: the archive's totals as the page shows them, in English and
// Russian, the win rate's range only from ten matches on, and the chart's newest matches in order.
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "app_strings.h"
#include "archived_match_fixture.h"
#include "match_exchange.h"
#include "recorded_match_fixture.h"
#include "statistics_model.h"

using namespace ledrin;
using namespace ledrin::app;
using namespace ledrin::app::fixture;

namespace {

// The shown value of every figure, by its key.
QMap<QString, QString> figures(const StatisticsModel& model) {
  QMap<QString, QString> values;
  for (const QVariant& section : model.sections())
    for (const QVariant& row : section.toMap().value(QStringLiteral("rows")).toList())
      values.insert(row.toMap().value(QStringLiteral("key")).toString(),
                    row.toMap().value(QStringLiteral("value")).toString());
  return values;
}

}  // namespace

class StatisticsModelTest : public QObject {
  Q_OBJECT

  QTemporaryDir _dir;

 private slots:
  void init() {
    S::setLocale(QStringLiteral("en"));
    QDir(_dir.path()).removeRecursively();
    QDir().mkpath(_dir.path());
  }

  void anEmptyArchiveSaysSo() {
    StatisticsModel model;
    model.loadFrom(_dir.path());
    QVERIFY(model.empty());
    QVERIFY(model.chart().isEmpty());
  }

  // One won match of four scored hands and one abandoned of three: every figure as the person reads
  // it, then again in Russian.
  void showsTheTotalsOfTheArchive() {
    MatchArchive archive(_dir.path());
    QVERIFY(archive.add(threeHands(idNo(1))));
    QVERIFY(archive.add(threeHands(idNo(2), MatchEnding::abandoned)));
    StatisticsModel model;
    model.loadFrom(_dir.path());
    QVERIFY(!model.empty());
    const QMap<QString, QString> shown = figures(model);
    const QMap<QString, QString> expected{
        {"played", "2"},           {"won", "1"},          {"winRate", "50 %"},
        {"hard", "1 of 2 won"},    {"hands", "7"},        {"declared", "5"},
        {"made", "3"},             {"gaveUp", "2"},       {"pointsDeclared", "+28.0"},
        {"pointsDefended", "+25.0"}, {"bolts", "2"},      {"barrelMounts", "2"},
        {"barrelFalls", "0"},      {"goldenDeals", "2"},  {"best", "145 on 16 Dec 2026"},
        {"worst", "45 on 16 Dec 2026"},
    };
    QCOMPARE(shown, expected);

    S::setLocale(QStringLiteral("ru"));
    const QMap<QString, QString> russian = figures(model);
    QCOMPARE(russian.value("hard"), QStringLiteral("выиграно 1 из 2"));
    QCOMPARE(russian.value("pointsDeclared"), QStringLiteral("+28,0"));
    QCOMPARE(model.sections().front().toMap().value("title").toString(),
             QStringLiteral("Партии"));
  }

  // A match file that cannot be read is left out of every figure and list, and the page says how
  // many were, in either language.
  void saysHowManyMatchesCouldNotBeRead() {
    MatchArchive archive(_dir.path());
    for (int n = 1; n <= 3; ++n) QVERIFY(archive.add(threeHands(idNo(n))));
    StatisticsModel model;
    model.loadFrom(_dir.path());
    QVERIFY(model.unreadableNote().isEmpty());
    const auto damage = [this](int n) {
      QFile file(QDir(_dir.path()).filePath(QStringLiteral("match-%1.json").arg(idNo(n))));
      QVERIFY(file.resize(file.size() / 2));
    };
    damage(3);
    model.reload();
    QCOMPARE(figures(model).value("played"), QStringLiteral("2"));
    QCOMPARE(model.matches().size(), 2);
    QCOMPARE(model.unreadableNote(),
             QStringLiteral("1 archived match could not be read and is not counted."));
    damage(2);
    model.reload();
    QCOMPARE(model.unreadableNote(),
             QStringLiteral("2 archived matches could not be read and are not counted."));
    S::setLocale(QStringLiteral("ru"));
    QCOMPARE(model.unreadableNote(),
             QStringLiteral("2 сохранённые партии не удалось прочитать, они не учтены."));
  }

  // The chart holds the newest matches, oldest first; from ten matches on the win rate carries
  // its 95 % range.
  void chartAndRangeFollowTheMatches() {
    MatchArchive archive(_dir.path());
    const int count = StatisticsModel::kChartMatches + 2;
    for (int n = 1; n <= count; ++n) {
      ArchivedMatch match = threeHands(idNo(n), n % 2 ? MatchEnding::won : MatchEnding::abandoned);
      if (n % 2 == 0) match.hands.pop_back();  // the abandoned one's unscored hand
      match.hands.back().record->scoresAfter[0] = 10 * n;
      QVERIFY(archive.add(match));
      if (n == StatisticsModel::kIntervalFrom - 1) {
        StatisticsModel early;
        early.loadFrom(_dir.path());
        QCOMPARE(figures(early).value("winRate"), QStringLiteral("56 %"));
      }
    }
    StatisticsModel model;
    model.loadFrom(_dir.path());
    QCOMPARE(figures(model).value("winRate"), QStringLiteral("50 % (31–69 %)"));
    const QVariantList chart = model.chart();
    QCOMPARE(chart.size(), StatisticsModel::kChartMatches);
    QCOMPARE(chart.front().toMap().value("score").toInt(), 30);
    QCOMPARE(chart.back().toMap().value("score").toInt(), 10 * count);
    QCOMPARE(chart.back().toMap().value("won").toBool(), false);
    QCOMPARE(model.chartLow(), 0);
    QCOMPARE(model.chartHigh(), 10 * count);
  }

  // A shared file imported twice, and a match of this archive exported and imported back, are
  // each listed once; only the match from elsewhere is tagged imported.
  void eachMatchIsListedOnce() {
    MatchArchive own(_dir.path());
    const ArchivedMatch ours = fixture::recordedMatch(own);
    QTemporaryDir elsewhere;
    MatchArchive theirArchive(elsewhere.filePath(QStringLiteral("theirs")));
    const ArchivedMatch theirs = fixture::recordedMatch(theirArchive);
    const QString oursFile = elsewhere.filePath(QStringLiteral("ours.json"));
    const QString theirsFile = elsewhere.filePath(QStringLiteral("theirs.json"));
    QVERIFY(exportMatchFile(ours, oursFile, nullptr));
    QVERIFY(exportMatchFile(theirs, theirsFile, nullptr));

    StatisticsModel model;
    model.loadFrom(_dir.path());
    QSignalSpy finished(&model, &StatisticsModel::importFinished);
    for (const QString& file : {theirsFile, theirsFile, oursFile}) {
      const int before = int(finished.count());
      model.importFile(QUrl::fromLocalFile(file));
      QTRY_COMPARE_WITH_TIMEOUT(finished.count(), before + 1, 20000);
      QCOMPARE(finished.last().at(0).toString(), QString());
      model.reload();
    }
    QStringList tags;
    for (const QVariant& row : model.matches())
      tags.append(row.toMap().value(QStringLiteral("imported")).toBool() ? "imported" : "own");
    tags.sort();
    QCOMPARE(tags, QStringList({"imported", "own"}));
  }

  // Removing a listed match deletes it from its archive and its index: the list, the figures and
  // a later reading of the archive all agree. Own and imported matches may share an id.
  void removingAMatchTakesItOutOfListAndFigures() {
    MatchArchive own(_dir.path());
    QVERIFY(own.add(threeHands(idNo(1))));
    QVERIFY(own.add(threeHands(idNo(2), MatchEnding::abandoned)));
    MatchArchive imported(QDir(_dir.path()).filePath(QLatin1String(kImportedFolder)),
                          kImportedLimit);
    ArchivedMatch shared = threeHands(idNo(1));
    shared.matchKey = QStringLiteral("shared-key");
    QVERIFY(imported.add(shared));
    StatisticsModel model;
    model.loadFrom(_dir.path());
    QCOMPARE(model.matches().size(), 3);
    QCOMPARE(figures(model).value("played"), QStringLiteral("2"));

    QVERIFY(model.removeMatch(idNo(1), false));
    QCOMPARE(model.matches().size(), 2);
    QCOMPARE(figures(model).value("played"), QStringLiteral("1"));
    QCOMPARE(figures(model).value("won"), QStringLiteral("0"));
    QVERIFY(
        !QFile::exists(QDir(_dir.path()).filePath(QStringLiteral("match-%1.json").arg(idNo(1)))));
    QCOMPARE(MatchArchive(_dir.path()).index().matches.size(), std::size_t(1));
    QCOMPARE(imported.index().matches.size(), std::size_t(1));

    QVERIFY(model.removeMatch(idNo(1), true));
    QCOMPARE(imported.index().matches.size(), std::size_t(0));
    QVERIFY(!model.removeMatch(idNo(7), false));
    StatisticsModel later;
    later.loadFrom(_dir.path());
    QCOMPARE(later.matches().size(), 1);
    QCOMPARE(figures(later).value("played"), QStringLiteral("1"));
  }
};

QTEST_GUILESS_MAIN(StatisticsModelTest)
#include "statistics_model_test.moc"
