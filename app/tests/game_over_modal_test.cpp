// The game-over overlay in the whole shell is modal: a short match is played to its end, and then
// the pointer over the page's undo, last-trick and menu buttons under the overlay, taps on them
// and the table's keys change nothing; Escape leaves as the overlay's own Main Menu does.

#include <QElapsedTimer>
#include <QPointer>
#include <QTemporaryDir>
#include <QtTest>

#include "app_qml_types.h"
#include "app_strings.h"
#include "game_settings.h"
#include "ledrin.h"
#include "main_game_page.h"
#include "shell_driver.h"
#include "table_strings.h"

using namespace ledrin;
using namespace ledrin::app;
using testing::ShellDriver;

class GameOverModalTest : public QObject {
  Q_OBJECT

  QTemporaryDir _home;

  static GameSettings& settings() { return GameSettings::instance(); }

  // The item of that name, shown or not.
  static QQuickItem* anyNamed(QQuickItem* root, QLatin1String name) {
    if (root->objectName() == name) return root;
    for (QQuickItem* child : root->childItems())
      if (QQuickItem* found = anyNamed(child, name)) return found;
    return nullptr;
  }
  static void click(ShellDriver& shell, QQuickItem* item) {
    const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    QTest::mouseClick(shell.window(), Qt::LeftButton, {}, centre.toPoint());
  }

 private slots:
  void initTestCase() {
    ShellDriver::prepare(_home.path());
    GameRules rules;
    rules.winningScore = 400;
    rules.barrelThreshold = 300;
    settings().setRules(rules);
    MainGamePage::fixedSeed = 11;
  }

  void nothingUnderTheOverlayAnswers() {
    ShellDriver shell;
    shell.window()->requestActivate();
    QVERIFY(QTest::qWaitForWindowActive(shell.window()));
    QVERIFY(shell.tapText(kit::KitStrings::instance()->current().newGame));
    QPointer<Ledrin> game;
    QTRY_VERIFY((game = shell.tableGame()) != nullptr);

    QElapsedTimer clock;
    clock.start();
    QPointer<Prompt> over;
    while (!over) {
      QVERIFY2(clock.elapsed() < 240000, "the match did not end in time");
      QVERIFY(game);
      if (auto* prompt = qobject_cast<GameOverPrompt*>(game->currentPrompt()))
        over = prompt;
      else
        game->releaseOutstandingQuestion();
      QTest::qWait(5);
    }
    // The overlay's entrance, and the buttons' tap guards.
    QTest::qWait(1600);
    QVERIFY(game->undoAvailable());
    QVERIFY(game->hasLastTrick());

    const auto unchanged = [&](const char* what) {
      QTest::qWait(300);
      QVERIFY2(shell.tableGame() == game.data(), what);
      QVERIFY2(over && !over->answered() && game->currentPrompt() == over.data(), what);
      QVERIFY2(!shell.byName(QStringLiteral("last-trick-view")), what);
    };
    const std::pair<const char*, QString> buttons[] = {{"undo-button", S::actionUndo()},
                                                       {"last-trick-button", S::lastTrickTitle()},
                                                       {"menu-button", S::menuTitle()}};
    for (const auto& [name, tip] : buttons) {
      // Hidden or covered, the button's place takes nothing: a click there reaches the overlay.
      QQuickItem* button = anyNamed(shell.window()->contentItem(), QLatin1String(name));
      QVERIFY2(button, name);
      // Not even the pointer's hover reaches it: its tooltip stays away.
      QTest::mouseMove(
          shell.window(),
          button->mapToScene(QPointF(button->width() / 2, button->height() / 2)).toPoint());
      QTest::qWait(300);
      QVERIFY2(!shell.shows(tip), name);
      click(shell, button);
      unchanged(name);
      if (QTest::currentTestFailed()) return;
    }
    for (Qt::Key key : {Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Return, Qt::Key_Space}) {
      QTest::keyClick(shell.window(), key);
      unchanged(qPrintable(QKeySequence(key).toString()));
      if (QTest::currentTestFailed()) return;
    }

    QTest::keyClick(shell.window(), Qt::Key_Escape);
    QTRY_VERIFY(!over || over->answered());
    QTRY_VERIFY(shell.shows(kit::KitStrings::instance()->current().newGame));
  }
};

QTEST_MAIN(GameOverModalTest)
#include "game_over_modal_test.moc"
