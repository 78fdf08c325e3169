/*
 * Checks which answer confirmGameplayChange gives, and which dialog it opens, depending on the
 * running game and a stored match. The fake host answers its dialogs on the spot, so the result is
 * there as soon as the call returns. The short note from endsMatchNote is checked for the same
 * kinds of state.
 */
#include <QtTest>
#include <optional>

#include "gameplay_change.h"

using namespace ledrin::kit;

namespace {

// Records the dialogs asked for and answers confirmations with `confirms`.
struct FakeHost : DialogHost {
  bool confirms = false;
  QStringList shown;
  void showInfo(const QString& title, const QString&, std::function<void()> closed) override {
    shown << "info: " + title;
    closed();
  }
  void showConfirm(const QString& title, const QString&, const QString& confirm,
                   std::function<void(bool)> answered) override {
    // The title and the button label are recorded, which identifies the dialog; the body text is
    // ignored.
    shown << "confirm: " + title + " / " + confirm;
    answered(confirms);
  }
};

}  // namespace

class GameplayChangeTest : public QObject {
  Q_OBJECT
 private slots:
  void answers_data() {
    QTest::addColumn<int>("running");
    QTest::addColumn<bool>("stored");
    QTest::addColumn<bool>("confirms");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("dialog");
    const QString locked = "info: " + TableStrings::english().onlineLockedTitle;
    const QString endGame = "confirm: " + TableStrings::english().endGameTitle + " / " +
                            TableStrings::english().endGameConfirm;
    const auto row = [](const char* name) -> QTestData& { return QTest::newRow(name); };
    row("nothing at stake") << int(RunningGame::none) << false << false
                            << int(GameplayChange::proceed) << QString();
    // In both online rows the host would say yes, yet the change is blocked: an online game brings
    // up an information dialog that offers no choice, whether or not a match is stored.
    row("online, nothing stored") << int(RunningGame::online) << false << true
                                  << int(GameplayChange::blocked) << locked;
    row("online, a match stored") << int(RunningGame::online) << true << true
                                  << int(GameplayChange::blocked) << locked;
    row("stored match, confirmed") << int(RunningGame::none) << true << true
                                   << int(GameplayChange::proceedAndEndGame) << endGame;
    // A running game asks the same question as a stored one, and a refusal cancels the change.
    row("running match, refused") << int(RunningGame::singlePlayer) << false << false
                                  << int(GameplayChange::cancelled) << endGame;
  }
  void answers() {
    QFETCH(int, running);
    QFETCH(bool, stored);
    QFETCH(bool, confirms);
    QFETCH(int, answer);
    QFETCH(QString, dialog);
    FakeHost host;
    host.confirms = confirms;
    std::optional<GameplayChange> got;
    confirmGameplayChange(stored, RunningGame(running), TableStrings::english(), host,
                          [&](GameplayChange change) { got = change; });
    QVERIFY(got.has_value());
    QCOMPARE(int(*got), answer);
    // Comparing the whole list also catches a second dialog, or one shown when nothing is at
    // stake.
    QCOMPARE(host.shown, dialog.isEmpty() ? QStringList() : QStringList{dialog});
  }

  void note() {
    const TableStrings& strings = TableStrings::english();
    QCOMPARE(endsMatchNote(RunningGame::online, false, strings), strings.onlineLockedNote);
    QCOMPARE(endsMatchNote(RunningGame::singlePlayer, false, strings), strings.endsGameNote);
    QCOMPARE(endsMatchNote(RunningGame::none, true, strings), strings.endsGameNote);
    // With no game running and none stored there is nothing to lose, so the note is empty.
    QCOMPARE(endsMatchNote(RunningGame::none, false, strings), QString());
  }
};

QTEST_GUILESS_MAIN(GameplayChangeTest)
#include "gameplay_change_test.moc"
