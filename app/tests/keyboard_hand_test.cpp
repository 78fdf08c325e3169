// One whole hand played from the keyboard alone, through the real window: the bid pad's keys and
// Enter in the auction, Enter for the widow and every notice, the arrows and Enter for the
// give-away and for every card, until the hand is scored. The test looks at the table to choose
// its next key, as a person looks at the screen, and never answers the game itself.

#include <QElapsedTimer>
#include <QPointer>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>
#include <functional>
#include <optional>

#include "app_qml_types.h"
#include "app_strings.h"
#include "game_settings.h"
#include "ledrin.h"
#include "main_game_page.h"
#include "replay.h"
#include "shell_driver.h"
#include "table_strings.h"

using namespace ledrin;
using namespace ledrin::app;
using testing::ShellDriver;

namespace {

// Buttons ignore keys and taps for half a second after they appear.
constexpr int kGuardMs = 600;

// With this seed the person can bid high enough to win the auction and so gives cards away.
constexpr std::int64_t kSeed = 3;

}  // namespace

class KeyboardHandTest : public QObject {
  Q_OBJECT

  QTemporaryDir _home;
  ShellDriver* _shell = nullptr;
  Ledrin* _game = nullptr;

  static GameSettings& settings() { return GameSettings::instance(); }
  QQuickWindow* window() const { return _shell->window(); }

  void press(int key) { QTest::keyClick(window(), Qt::Key(key)); }

  // The rings the window shows around the person's cards.
  int ringsShown() const {
    int rings = 0;
    std::function<void(QQuickItem*)> count = [&](QQuickItem* item) {
      if (!item->isVisible()) return;
      if (item->objectName() == QLatin1String("card-focus-ring")) ++rings;
      for (QQuickItem* child : item->childItems()) count(child);
    };
    count(window()->contentItem());
    return rings;
  }

  // The table's game object, read from the table's view.
  Ledrin* findGame() const { return _shell->tableGame(); }

  // A bid within reach: + and – step the pad, the ceiling's digits type it, Enter declares it.
  // Out of reach, Enter passes.
  void bidByKeys(BidPrompt* bid) {
    if (!bid->reachable()) {
      press(Qt::Key_Return);
      return;
    }
    const int initial = bid->initialBid(), ceiling = bid->ceiling();
    if (initial + 5 <= ceiling) {
      press(Qt::Key_Plus);
      QCOMPARE(bid->value(), initial + 5);
      press(Qt::Key_Minus);
      QCOMPARE(bid->value(), initial);
    }
    for (QChar digit : QString::number(ceiling)) press(Qt::Key_0 + digit.digitValue());
    QCOMPARE(bid->value(), ceiling);
    const std::size_t logged = _game->decisions().size();
    press(Qt::Key_Return);
    QTRY_VERIFY(_game->decisions().size() > logged);
    QVERIFY(decodeBid(_game->decisions().entries()[logged].value) == Bid::of(ceiling));
  }

  // The final contract: the arrows up and down step the pad, and Enter keeps the contract.
  void raiseByKeys(RaisePrompt* raise) {
    const int contract = raise->contract();
    if (contract + 5 <= raise->ceiling()) {
      press(Qt::Key_Up);
      QCOMPARE(raise->value(), contract + 5);
      press(Qt::Key_Down);
      QCOMPARE(raise->value(), contract);
    }
    press(Qt::Key_Return);
  }

  // One card played or picked: the arrows walk to a legal card, which alone shows the ring, and
  // Enter takes it out of the hand. Where it went; none when the keys did not work.
  std::optional<int> cardByKeys(int rightSteps) {
    CardTable& table = *_game->table();
    for (int i = 0; i <= rightSteps; ++i) press(Qt::Key_Right);
    CardComponent* focused = table.focusedCard();
    if (!focused || !table.isLegal(focused->card()) || ringsShown() != 1) return std::nullopt;
    press(Qt::Key_Return);
    if (!QTest::qWaitFor([focused] { return focused->seat() != 0; }, 5000)) return std::nullopt;
    return focused->seat();
  }

 private slots:
  void initTestCase() {
    ShellDriver::prepare(_home.path());
    MainGamePage::fixedSeed = kSeed;
  }

  void oneHandFromTheKeyboard() {
    ShellDriver shell;
    _shell = &shell;
    const auto forget = qScopeGuard([this] {
      _shell = nullptr;
      _game = nullptr;
    });
    window()->requestActivate();
    QVERIFY(QTest::qWaitForWindowActive(window()));
    QVERIFY(shell.tapText(kit::KitStrings::instance()->current().newGame));
    QTRY_VERIFY((_game = findGame()) != nullptr);

    int bids = 0, notices = 0, picks = 0, cards = 0;
    bool ringBeforeKeys = false;
    // A Right given while the give-away's cards fly, before the next question is open.
    bool keyHeldDuringGift = false, heldKeyTaken = false;
    QElapsedTimer clock;
    clock.start();
    QPointer<Prompt> answered;
    while (true) {
      QVERIFY2(clock.elapsed() < 90000, "the hand did not end in time");
      QTest::qWait(20);
      QPointer<Prompt> prompt = _game->currentPrompt();
      if (prompt && prompt != answered && !prompt->answered()) {
        QTest::qWait(kGuardMs);
        const QString kind = prompt->kind();
        if (auto* bid = qobject_cast<BidPrompt*>(prompt.data())) {
          bidByKeys(bid);
          if (QTest::currentTestFailed()) return;
          ++bids;
        } else if (auto* raise = qobject_cast<RaisePrompt*>(prompt.data())) {
          raiseByKeys(raise);
          if (QTest::currentTestFailed()) return;
        } else {
          press(Qt::Key_Return);
          ++notices;
        }
        QTRY_VERIFY2(!prompt || prompt->answered(), qPrintable(kind));
        answered = prompt;
        if (kind == QLatin1String("discardConfirm") && !_game->table()->userMayPlay()) {
          press(Qt::Key_Right);
          keyHeldDuringGift = true;
        }
        if (kind == QLatin1String("roundOver")) break;
        continue;
      }
      if (_game->table() && _game->table()->userMayPlay()) {
        if (keyHeldDuringGift && !heldKeyTaken) {
          // The key kept from the flight: the ring is on a card before any key of this question.
          QTRY_COMPARE(ringsShown(), 1);
          QVERIFY(_game->table()->focusedCard());
          heldKeyTaken = true;
        } else {
          ringBeforeKeys |= ringsShown() > 0;
        }
        // A card further along the hand each time.
        const std::optional<int> place = cardByKeys((picks + cards) % 3);
        QVERIFY2(place, "the arrows and Enter took no legal card");
        ++(*place == CardPlace::discardPick ? picks : cards);
      }
    }
    QVERIFY2(!ringBeforeKeys, "a ring showed before a key was pressed");
    QVERIFY2(keyHeldDuringGift, "no key was pressed while the gifts flew");
    QVERIFY2(heldKeyTaken, "the key pressed while the gifts flew was lost");
    QVERIFY(bids > 0);
    QVERIFY(notices > 0);
    QCOMPARE(picks, 2);
    QCOMPARE(cards, 8);
  }
};

QTEST_MAIN(KeyboardHandTest)
#include "keyboard_hand_test.moc"
