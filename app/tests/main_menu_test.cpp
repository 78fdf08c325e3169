/*
 * Checks the main menu's choice of entries and its layout arithmetic as plain values, without
 * opening a window. Qt Test runs a test function once for each row its _data partner adds, and a
 * row carries both the inputs and the expected result. The tests share no state, so their order
 * does not matter.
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
    // A running local match is enough to offer resume, even with no save.
    QTest::newRow("over a local match")
        << int(MainMenu::singlePlayer) << false
        << QStringList{"resume", "newGame", "playOnline", "statistics", "settings"};
    // The save is present here, yet the online match still keeps newGame and statistics off the
    // menu.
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
    // Of the rows above, just the first launch expects false: it has neither a running match nor a
    // save.
    QCOMPARE(menu.newGameLosesAMatch(), running != MainMenu::none || hasSave);
  }

  void layoutByHeight() {
    QVERIFY(!MainMenu::tallLayout(519));
    QVERIFY(MainMenu::tallLayout(520));
  }

  // The tall column keeps its round buttons off the footer's links: with a saved match (five
  // entries) the default window of 540 is too short for it, four entries fit.
  void tallLayoutNeedsItsColumnAboveTheFooter_data() {
    QTest::addColumn<double>("height");
    QTest::addColumn<int>("entries");
    QTest::addColumn<bool>("tall");
    QTest::newRow("four entries at 520") << 520.0 << 4 << true;
    QTest::newRow("five entries at 540") << 540.0 << 5 << false;
    QTest::newRow("five entries at 566") << 566.0 << 5 << true;
    // The minimum of 520 does not shrink for a shorter column: 519 is refused even with three
    // entries.
    QTest::newRow("three entries at 519") << 519.0 << 3 << false;
  }
  void tallLayoutNeedsItsColumnAboveTheFooter() {
    QFETCH(double, height);
    QFETCH(int, entries);
    QFETCH(bool, tall);
    QCOMPARE(MainMenu::tallLayout(height, entries), tall);
  }

  // Side by side, the rows are balanced and the block centred: five entries run three and two,
  // never two, two and one alone; four run two and two.
  void wideRows_data() {
    QTest::addColumn<double>("pageWidth");
    QTest::addColumn<int>("entries");
    QTest::addColumn<double>("minEntryWidth");
    QTest::addColumn<int>("columns");
    QTest::addColumn<double>("entryWidth");
    QTest::newRow("saved match at 800") << 800.0 << 5 << 190.0 << 3 << (620.0 - 24) / 3;
    // Three entries of 192 and 24 of gaps make 600, and 192 still clears the minimum of 190.
    QTest::newRow("saved match at 640") << 640.0 << 5 << 190.0 << 3 << 192.0;
    QTest::newRow("first launch") << 800.0 << 4 << 190.0 << 2 << 270.0;
    QTest::newRow("over an online match") << 960.0 << 3 << 190.0 << 3 << (620.0 - 24) / 3;
    // On the same page a minimum of 200 rules out three columns of 192, so two remain.
    QTest::newRow("long labels take two columns") << 640.0 << 5 << 200.0 << 2 << 270.0;
    QTest::newRow("narrow screen stacks") << 360.0 << 5 << 190.0 << 1 << 270.0;
  }
  void wideRows() {
    QFETCH(double, pageWidth);
    QFETCH(int, entries);
    QFETCH(double, minEntryWidth);
    QFETCH(int, columns);
    QFETCH(double, entryWidth);
    QCOMPARE(MainMenu::wideColumns(pageWidth, entries, minEntryWidth), columns);
    // A wrong column count has already ended the test above, so the width is checked for the
    // computed count. QCOMPARE allows doubles a small relative error, which the thirds rely on.
    QCOMPARE(MainMenu::wideEntryWidth(pageWidth, columns), entryWidth);
  }
};

QTEST_GUILESS_MAIN(MainMenuTest)
#include "main_menu_test.moc"
