// "Play to 500" end to end, in a real window on a private X server: a new player opens the house
// rules, chooses 500, goes back and starts a match; seat 0's own computer player answers for the
// person. The match must end with the game-over overlay the moment a player reaches the goal (501
// when a player must take more), and no seat may have reached 500 after any earlier hand.

#include <QGuiApplication>
#include <QJSValue>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>
#include <algorithm>

#include "app_qml_types.h"
#include "app_strings.h"
#include "game_settings.h"
#include "main_game_page.h"
#include "match_archive.h"
#include "shell_driver.h"
#include "storage.h"
#include "table_strings.h"
#include "xvfb_display.h"

using namespace ledrin;
using namespace ledrin::app;
using testing::ShellDriver;

namespace {
// A seed whose match is won, and soon.
constexpr std::int64_t kSeed = 3;
}  // namespace

class PlayToGoalShellTest : public QObject {
  Q_OBJECT

  QTemporaryDir _home;

  static GameSettings& settings() { return GameSettings::instance(); }
  static const kit::TableStrings& kit() { return kit::KitStrings::instance()->current(); }

 private slots:
  void initTestCase() {
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    qputenv("HOME", _home.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", _home.filePath("config").toUtf8());
    qputenv("XDG_DATA_HOME", _home.filePath("data").toUtf8());
    settings().load();
    settings().setLanguage(AppLanguage::english);
    settings().setAnimationSpeed(AnimationSpeed::instant);
    S::setLocale(settings().effectiveLocale());
    MainGamePage::demo = true;
    MainGamePage::fixedSeed = kSeed;
    MainGamePage::pauseScale = 0;
    registerAppQmlTypes();
  }

  // The first match of a new player plays to 500; the second, with "more than 500", to 501.
  void aMatchToFiveHundredEndsAtFiveHundred_data() {
    QTest::addColumn<bool>("exceed");
    QTest::newRow("play to 500") << false;
    QTest::newRow("more than 500") << true;
  }
  void aMatchToFiveHundredEndsAtFiveHundred() {
    QFETCH(bool, exceed);
    const Points goal = exceed ? 501 : 500;
    ShellDriver shell;

    QVERIFY(shell.tapText(kit().settings));
    QVERIFY(shell.tapText(S::settingsAgreements()));
    QVERIFY(shell.tapName(QStringLiteral("rule-winningScore-500")));
    QTRY_COMPARE(settings().rules().winningScore, 500);
    QCOMPARE(settings().rules().barrelThreshold, 380);
    QTRY_VERIFY(shell.shows(S::agrMustExceedWinningScore(500)));
    QVERIFY(shell.byName(QStringLiteral("rule-barrelThreshold-380")));
    QVERIFY(!shell.byName(QStringLiteral("rule-barrelThreshold-880")));
    if (exceed) {
      QVERIFY(shell.tap([&] {
        QQuickItem* row = shell.byName(QStringLiteral("rule-mustExceedWinningScore"));
        return row ? row->findChild<QQuickItem*>(QStringLiteral("setting-switch")) : nullptr;
      }));
      QTRY_VERIFY(settings().rules().mustExceedWinningScore);
    }
    QVERIFY(shell.tapName(QStringLiteral("settings-back")));
    QVERIFY(shell.tapName(QStringLiteral("settings-back")));

    QVERIFY(shell.tapText(kit().newGame));
    QTRY_VERIFY_WITH_TIMEOUT(shell.byName(QStringLiteral("statistics")) != nullptr, 240000);

    // The overlay's standings: the winner first, on the goal.
    QQuickItem* overlay = shell.find([](QQuickItem* item) {
      return item->property("offerStatistics").isValid() && item->property("summary").isValid();
    });
    QVERIFY(overlay);
    // QML keeps the summary it was given as a script object.
    const QVariantMap summary = overlay->property("summary").value<QJSValue>().toVariant().toMap();
    const int winner = summary.value("winner").toInt();
    QVERIFY2(winner >= 0, qPrintable(summary.value("headline").toString()));
    const QVariantMap first = summary.value("standings").toList().value(0).toMap();
    QVERIFY(first.value("winner").toBool());
    QCOMPARE(first.value("score").toString(), QString::number(goal));

    // The record of every hand: nobody reached 500 before the last one.
    const std::vector<ArchivedMatch> archived =
        MatchArchive(Storage::instance().archiveDirectory()).matches();
    const auto found = std::ranges::find_if(
        archived, [&](const ArchivedMatch& m) { return m.rules.mustExceedWinningScore == exceed; });
    QVERIFY(found != archived.end());
    const ArchivedMatch& match = *found;
    QCOMPARE(match.winner, std::optional<int>(winner));
    QCOMPARE(match.rules.winningScore, 500);
    std::vector<const HandRecord*> scored;
    for (const ArchivedHand& hand : match.hands)
      if (hand.record) scored.push_back(&*hand.record);
    QVERIFY(scored.size() > 1);
    for (std::size_t hand = 0; hand + 1 < scored.size(); ++hand)
      for (const Points score : scored[hand]->scoresAfter)
        QVERIFY2(score < 500,
                 qPrintable(QStringLiteral("hand %1 left a score of %2").arg(hand + 1).arg(score)));
    const std::vector<Points>& last = scored.back()->scoresAfter;
    QCOMPARE(last[std::size_t(winner)], goal);
    QCOMPARE(std::ranges::count_if(last, [](Points score) { return score >= 500; }), 1);
  }
};

// The platform is chosen when the application object is made, so the X server comes first.
int main(int argc, char** argv) {
  const ledrin::app::testing::XvfbDisplay display;
  if (display.display().isEmpty()) qFatal("Xvfb did not start");
  qputenv("DISPLAY", display.display());
  qputenv("QT_QPA_PLATFORM", "xcb");
  // Under Xvfb the threaded render loop runs animations off the wall clock.
  qputenv("QSG_RENDER_LOOP", "basic");
  // The software scene graph: the GL driver of the X server's screen keeps allocations past exit
  // in a library it has unloaded by then, which no leak suppression can name.
  qputenv("QT_QUICK_BACKEND", "software");
  QGuiApplication app(argc, argv);
  PlayToGoalShellTest test;
  QTEST_SET_MAIN_SOURCE_PATH
  return QTest::qExec(&test, argc, argv);
}

#include "play_to_goal_shell_test.moc"
