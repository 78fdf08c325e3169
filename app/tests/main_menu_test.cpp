/*
 * Checks which entries the main menu offers for each pairing of running game and save, whether a
 * new game would lose a match, and the height at which the layout becomes tall.
 */
#include <QtTest>

#include "main_menu.h"

using ledrin::app::MainMenu;

class MainMenuTest : public QObject {
  Q_OBJECT
 private slots:
  void entries_data() {
    QTest::addColumn<int>("running");
    QTest::addColumn<bool>("hasSave");
    QTest::addColumn<QStringList>("entries");
    QTest::newRow("first launch") << int(MainMenu::none) << false
                                  << QStringList{"newGame", "playOnline", "statistics", "settings"};
    QTest::newRow("a match was left") << int(MainMenu::none) << true
                                      << QStringList{"resume", "newGame", "playOnline", "statistics", "settings"};
    // One sign of a match is enough: "resume" is offered here without a save.
    QTest::newRow("over a local match")
        << int(MainMenu::singlePlayer) << false
        << QStringList{"resume", "newGame", "playOnline", "statistics", "settings"};
    // The save is present but changes nothing, as a running online match decides the list alone.
    QTest::newRow("over an online match")
        << int(MainMenu::online) << true << QStringList{"resume", "leave", "settings"};
  }
  void entries() {
    QFETCH(int, running);
    QFETCH(bool, hasSave);
    QFETCH(QStringList, entries);
    MainMenu menu;
    menu.setRunningGame(running);
    menu.setHasSave(hasSave);
    QCOMPARE(menu.entries(), entries);
    // False for "first launch" alone among the rows.
    QCOMPARE(menu.newGameLosesAMatch(), running != MainMenu::none || hasSave);
  }

  void layoutByHeight() {
    // The pair pins the boundary: 520 itself already counts as tall.
    QVERIFY(!MainMenu::tallLayout(519));
    QVERIFY(MainMenu::tallLayout(520));
  }
};

QTEST_GUILESS_MAIN(MainMenuTest)
#include "main_menu_test.moc"
