/*
 * Drives the options and agreements pages against real settings and a real store in a temporary
 * directory, with the dialogs answered from a script. A test usually writes a saved match if it
 * needs one, opens a page with a given kind of running game, queues answers and makes a choice. It
 * then compares the dialogs shown, the settings, the save and the signal that leaves for the first
 * screen. Together the cases fix when a change of the game's rules or difficulty is free, when it
 * costs the match and when it is refused.
 */
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>
#include <deque>
#include <memory>

#include "agreements_page.h"
#include "app_strings.h"
#include "game_settings.h"
#include "options_page.h"
#include "rule_presets.h"
#include "saved_match_fixture.h"
#include "storage.h"
#include "table_strings.h"

using namespace ledrin;
using namespace ledrin::app;
using kit::RunningGame;

namespace {

// The kit's dialogs, answered from a script: each confirmation takes the next answer (a missing
// one refuses); with `holding` set, answers wait until `release`.
struct ScriptedDialogs : kit::DialogHost {
  // Taken from the front, one per confirmation; info dialogs use none.
  std::deque<bool> answers;
  QStringList shown;
  bool holding = false;
  std::vector<std::function<void()>> held;

  void showInfo(const QString& title, const QString&, std::function<void()> closed) override {
    // The prefix records the kind of dialog next to its title, so one string comparison checks
    // both.
    shown << "info: " + title;
    closed();
  }
  void showConfirm(const QString& title, const QString&, const QString&,
                   std::function<void(bool)> answered) override {
    shown << "confirm: " + title;
    bool answer = false;
    if (!answers.empty()) {
      answer = answers.front();
      answers.pop_front();
    }
    if (holding)
      held.push_back([answered, answer] { answered(answer); });
    else
      answered(answer);
  }
  void release() {
    // The list is emptied before the answers run, so a callback that opens another dialog adds to
    // a new list and does not disturb this loop. While `holding` stays set, that new answer waits
    // for another `release`.
    for (auto& answer : std::exchange(held, {})) answer();
  }
};

const kit::TableStrings& kitTexts() {
  return kit::TableStrings::english();
}

}  // namespace

class SettingsPagesTest : public QObject {
  Q_OBJECT

  std::unique_ptr<QTemporaryDir> _dir;
  std::unique_ptr<Storage> _storage;
  std::unique_ptr<GameSettings> _settings;
  ScriptedDialogs _dialogs;

  // Asks the store and not the page, so a page with an outdated view of the save is caught.
  bool hasSave() const { return SavedGame::load(*_storage).has_value(); }
  void save() { QVERIFY(testing::savedMatchAtFirstHand().save(*_storage)); }

  // Tests that need a saved match write it before calling this, so it is already in the store when
  // the page is built. The page uses `_dialogs`, which belongs to the test object and outlives it.
  template <class Page>
  std::unique_ptr<Page> open(RunningGame running) {
    auto page = std::make_unique<Page>(*_settings, *_storage);
    page->setRunningGame(running);
    page->setDialogHost(&_dialogs);
    return page;
  }

 private slots:
  void initTestCase() {
    // Some tests compare literal English texts such as "Unlimited", so the result must not depend
    // on the machine's language.
    S::setLocale(QLocale(QLocale::English));
  }
  void init() {
    _dir = std::make_unique<QTemporaryDir>();
    _storage = std::make_unique<Storage>(_dir->filePath(QStringLiteral("preferences.ini")));
    _settings = std::make_unique<GameSettings>(*_storage);
    // The store is new and empty, so loading gives the defaults the tests count on: normal
    // difficulty and the rules of a plain GameRules.
    _settings->load();
    _dialogs = {};
  }

  void difficultyChange_data() {
    // Cast to RunningGame in the test: 0 is no running game, 1 a local match, 2 an online one.
    QTest::addColumn<int>("running");
    QTest::addColumn<bool>("saved");
    QTest::addColumn<bool>("agrees");
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<bool>("changed");
    QTest::addColumn<bool>("saveAfter");
    QTest::addColumn<bool>("leaves");
    const QString endGame = "confirm: " + kitTexts().endGameTitle;
    const QString locked = "info: " + kitTexts().onlineLockedTitle;
    // An empty string means that no dialog may appear.
    QTest::newRow("nothing at stake") << 0 << false << false << "" << true << false << false;
    QTest::newRow("saved match, agreed") << 0 << true << true << endGame << true << false << false;
    QTest::newRow("saved match, refused") << 0 << true << false << endGame << false << true << false;
    QTest::newRow("over a local match, agreed") << 1 << true << true << endGame << true << false
                                                << true;
    // The scripted agreement is never used here: an online game shows only an info dialog, and
    // both the difficulty and the save stay as they were.
    QTest::newRow("online") << 2 << true << true << locked << false << true << false;
  }
  void difficultyChange() {
    QFETCH(int, running);
    QFETCH(bool, saved);
    QFETCH(bool, agrees);
    QFETCH(QString, dialog);
    QFETCH(bool, changed);
    QFETCH(bool, saveAfter);
    QFETCH(bool, leaves);
    if (saved) save();
    auto page = open<OptionsPage>(RunningGame(running));
    QSignalSpy left(page.get(), &GameplayGuard::returnToFirstScreen);
    // Only one answer is queued. A second confirmation would be refused and would also show up in
    // the joined titles below.
    _dialogs.answers = {agrees};

    page->chooseDifficulty(int(AiDifficulty::master));

    QCOMPARE(_dialogs.shown.join(", "), dialog);
    QCOMPARE(_settings->aiDifficulty(), changed ? AiDifficulty::master : AiDifficulty::normal);
    QCOMPARE(hasSave(), saveAfter);
    // The page's own view has to agree with the store, which the line above asked directly.
    QCOMPARE(page->hasSavedGame(), saveAfter);
    QCOMPARE(left.count(), leaves ? 1 : 0);
  }

  void sameDifficultyAsksNothing() {
    save();
    auto page = open<OptionsPage>(RunningGame::none);
    page->chooseDifficulty(int(AiDifficulty::normal));
    QVERIFY(_dialogs.shown.isEmpty());
    QVERIFY(hasSave());
  }

  // The note under "Gameplay" names what a change costs, and goes once the match has been ended.
  void gameplayNoteFollowsTheMatch() {
    save();
    auto page = open<OptionsPage>(RunningGame::none);
    QCOMPARE(page->gameplayNote(), kitTexts().endsGameNote);
    _dialogs.answers = {true};
    page->chooseDifficulty(int(AiDifficulty::hard));
    QCOMPARE(page->gameplayNote(), QString());
    // The save is already gone at this point, so this note comes from the online game alone.
    QCOMPARE(open<OptionsPage>(RunningGame::online)->gameplayNote(), kitTexts().onlineLockedNote);
  }

  void resetOverARunningMatchAsksTwiceThenLeaves() {
    // These go straight to the settings before a page is open, so no dialog is involved. All three
    // differ from the defaults, which makes a reset visible.
    _settings->setAiDifficulty(AiDifficulty::hard);
    _settings->setSoundOn(false);
    _settings->setRules(presetById("strict")->rules);
    auto page = open<OptionsPage>(RunningGame::singlePlayer);
    QSignalSpy left(page.get(), &GameplayGuard::returnToFirstScreen);

    _dialogs.answers = {true, false};  // reset: yes; end the game: no
    page->resetAll();
    QCOMPARE(_dialogs.shown, (QStringList{"confirm: " + kitTexts().resetAllTitle,
                                          "confirm: " + kitTexts().endGameTitle}));
    // Sound has nothing to do with the match, yet it stays off: refusing the second question
    // cancels the whole reset, not just its gameplay part.
    QVERIFY(!_settings->soundOn());

    _dialogs.answers = {true, true};
    page->resetAll();
    QCOMPARE(_settings->aiDifficulty(), AiDifficulty::normal);
    QVERIFY(_settings->soundOn());
    QVERIFY(_settings->rules() == GameRules());
    // The count covers both attempts, so the refused one did not leave the page.
    QCOMPARE(left.count(), 1);
  }

  // With only a saved match, the first change asks; once it is ended, nothing more is asked and
  // the page stays.
  void agreementsAskOnceOverASavedMatch() {
    save();
    auto page = open<AgreementsPage>(RunningGame::none);
    QSignalSpy left(page.get(), &GameplayGuard::returnToFirstScreen);
    _dialogs.answers = {true};
    page->choosePreset(QStringLiteral("strict"));
    QCOMPARE(page->presetId(), QStringLiteral("strict"));
    QVERIFY(!hasSave());

    // One changed flag makes the rules match no preset, and the id becomes empty. Flipping it back
    // gives "strict" again, so the id follows from the current rules and not from the last preset
    // chosen.
    page->flip(QStringLiteral("boltsInARowPenalty"));
    QCOMPARE(_dialogs.shown.size(), 1);
    QCOMPARE(page->presetId(), QString());
    QCOMPARE(page->presetDescription(), S::agreementsPresetCustomBody());
    page->flip(QStringLiteral("boltsInARowPenalty"));
    QCOMPARE(page->presetId(), QStringLiteral("strict"));
    QCOMPARE(left.count(), 0);
  }

  void agreementsOverALocalMatchEndItAndLeave() {
    auto page = open<AgreementsPage>(RunningGame::singlePlayer);
    QSignalSpy left(page.get(), &GameplayGuard::returnToFirstScreen);
    _dialogs.answers = {false};
    page->chooseNumber(QStringLiteral("barrelAttempts"), 0);
    // A refusal keeps the default of 3 attempts. The same choice is then made again and agreed to,
    // where 0 stands for no limit.
    QCOMPARE(_settings->rules().barrelAttempts, 3);
    QCOMPARE(left.count(), 0);
    _dialogs.answers = {true};
    page->chooseNumber(QStringLiteral("barrelAttempts"), 0);
    QCOMPARE(_settings->rules().barrelAttempts, 0);
    QCOMPARE(left.count(), 1);
  }

  void agreementsOnlineChangeNothing() {
    auto page = open<AgreementsPage>(RunningGame::online);
    page->choosePreset(QStringLiteral("gentle"));
    page->flip(QStringLiteral("trapsEnabled"));
    page->chooseNumber(QStringLiteral("winningScore"), 500);
    // One dialog for each of the three attempts. All three would have been real changes, so it is
    // the online game that stops them.
    QCOMPARE(_dialogs.shown.size(), 3);
    QVERIFY(_settings->rules() == GameRules());
  }

  // Taps that would change nothing, or name no offered value, neither ask nor write.
  void agreementsIgnoreNonChanges() {
    save();
    auto page = open<AgreementsPage>(RunningGame::none);
    QSignalSpy changed(_settings.get(), &GameSettings::changed);
    // The classic set and a goal of 1000 are already in force. The other calls name an unknown
    // set, a goal of 700 that is not offered, and a rule that does not exist.
    page->choosePreset(QStringLiteral("classic"));
    page->choosePreset(QStringLiteral("no such set"));
    page->chooseNumber(QStringLiteral("winningScore"), 1000);
    page->chooseNumber(QStringLiteral("winningScore"), 700);
    page->chooseNumber(QStringLiteral("noSuchRule"), 1);
    page->flip(QStringLiteral("noSuchRule"));
    QVERIFY(_dialogs.shown.isEmpty());
    QCOMPARE(changed.count(), 0);
    QVERIFY(hasSave());
  }

  // The page's view of the rules: the selected preset chip, the dimmed bolt rows and the
  // selected value chips, all following the settings.
  void agreementsViewFollowsTheRules() {
    auto page = open<AgreementsPage>(RunningGame::none);
    QSignalSpy changed(page.get(), &GameplayGuard::changed);
    // Changed through the settings and not through the page, so the page has to notice it by
    // itself and announce it.
    _settings->setRules(GameRules().copyWith([](GameRules& r) {
      r.boltsTotalPenalty = false;
      r.barrelAttempts = 0;
    }));
    QVERIFY(changed.count() >= 1);
    const QVariantList presets = page->presets();
    QCOMPARE(presets.size(), 4);
    // The edited rules match none of the four presets, so no chip may be selected.
    for (const QVariant& preset : presets) QVERIFY(!preset.toMap()["selected"].toBool());

    const QVariantList groups = page->groups();
    QCOMPARE(groups.size(), 11);
    // Groups and rows are found by position here: group 1 is the barrel and its second number the
    // attempts. A new order on the page means new indexes in this test.
    const QVariantMap barrel = groups[1].toMap();
    const QVariantMap attempts = barrel["numbers"].toList()[1].toMap();
    QCOMPARE(attempts["current"].toLongLong(), 0);
    QCOMPARE(attempts["options"].toList().last().toMap()["text"].toString(),
             QStringLiteral("Unlimited"));
    const QVariantList penalties = groups[3].toMap()["numbers"].toList();
    // With the total bolts penalty off, rows 2 and 3 are dimmed while row 0 stays active.
    QCOMPARE(penalties[0].toMap()["inactive"].toBool(), false);
    QCOMPARE(penalties[2].toMap()["inactive"].toBool(), true);
    QCOMPARE(penalties[3].toMap()["inactive"].toBool(), true);
  }

  // Choosing the goal brings the barrel and its chips along, and the switch names the goal.
  void agreementsGoalCarriesTheBarrel() {
    auto page = open<AgreementsPage>(RunningGame::none);
    page->chooseNumber(QStringLiteral("winningScore"), 500);
    QCOMPARE(_settings->rules().winningScore, 500);
    // 380 is 120 below the new goal of 500.
    QCOMPARE(_settings->rules().barrelThreshold, 380);
    // The chips of the old goal's barrel are no longer offered.
    page->chooseNumber(QStringLiteral("barrelThreshold"), 900);
    QCOMPARE(_settings->rules().barrelThreshold, 380);
    page->chooseNumber(QStringLiteral("barrelThreshold"), 400);
    QCOMPARE(_settings->rules().barrelThreshold, 400);

    const QVariantList groups = page->groups();
    const QVariantMap barrel = groups[1].toMap()["numbers"].toList()[0].toMap();
    QCOMPARE(barrel["current"].toLongLong(), 400);
    QStringList chips;
    for (const QVariant& option : barrel["options"].toList())
      chips << option.toMap()["text"].toString();
    QCOMPARE(chips, (QStringList{"380", "400"}));
    const QVariantMap exceed = groups[0].toMap()["flags"].toList()[0].toMap();
    QCOMPARE(exceed["label"].toString(), QStringLiteral("A player must take more than 500 to win"));

    page->chooseNumber(QStringLiteral("winningScore"), 1000);
    // The barrel keeps its distance from the goal: 400 was 100 below 500, and 900 is 100 below
    // 1000.
    QCOMPARE(_settings->rules().barrelThreshold, 900);
    // With three more flags set, the rules equal the strict preset, which shows that moving the
    // goal there and back left no other rule changed.
    QCOMPARE(presetIdFor(_settings->rules().copyWith([](GameRules& r) {
               r.mustExceedWinningScore = r.forbidJumpBids = r.reshuffleOnlyAtMinimumBid = true;
             })),
             std::optional<std::string_view>("strict"));
  }

  // A dialog answered after its page was closed changes nothing.
  void anAnswerAfterThePageClosedIsIgnored() {
    save();
    _dialogs.holding = true;
    _dialogs.answers = {true};
    auto page = open<AgreementsPage>(RunningGame::none);
    page->choosePreset(QStringLiteral("gentle"));
    // The page is destroyed while its confirmation is still waiting. The held answer is a yes, so
    // only the missing page can keep the preset from being applied and the save from being ended.
    page.reset();
    _dialogs.release();
    QVERIFY(_settings->rules() == GameRules());
    QVERIFY(hasSave());
  }
};

// Runs with a core application and no GUI. The include after it is needed because the Q_OBJECT
// class is defined in a .cpp file.
QTEST_GUILESS_MAIN(SettingsPagesTest)
#include "settings_pages_test.moc"
