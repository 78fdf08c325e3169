// The settings screens and the test console as a person uses them: the real shell, taps on what
// the screens show.

#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

#include "app_qml_types.h"
#include "app_strings.h"
#include "cheat_board.h"
#include "game_settings.h"
#include "main_game_page.h"
#include "rule_presets.h"
#include "rules_document.h"
#include "saved_match_fixture.h"
#include "shell_driver.h"
#include "storage.h"
#include "table_strings.h"
#include "test_mode.h"

using namespace ledrin;
using namespace ledrin::app;
using testing::ShellDriver;

class SettingsScreensTest : public QObject {
  Q_OBJECT

  QTemporaryDir _home;

  static GameSettings& settings() { return GameSettings::instance(); }
  static bool hasSave() { return SavedGame::load().has_value(); }
  static const kit::TableStrings& kit() { return kit::KitStrings::instance()->current(); }

 private slots:
  // The process-wide store lives in a fresh folder, and the language follows the settings as in
  // the application.
  void initTestCase() {
    qputenv("XDG_CONFIG_HOME", _home.path().toUtf8());
    QVERIFY(testing::savedMatchAtFirstHand().save());
    settings().load();
    settings().setLanguage(AppLanguage::english);
    S::setLocale(settings().effectiveLocale());
    connect(&settings(), &GameSettings::changed,
            [] { S::setLocale(settings().effectiveLocale()); });
    registerAppQmlTypes();
  }

  void settingsAndAgreementsOverASavedMatch() {
    ShellDriver shell;
    QTRY_VERIFY(shell.shows(kit().resumeGame));

    // Settings → a harder opponent ends the saved match once the person agrees.
    QVERIFY(shell.tapText(kit().settings));
    QTRY_VERIFY(shell.shows(kit().endsGameNote));
    QVERIFY(shell.tapName(QStringLiteral("difficulty-2")));
    QVERIFY(shell.tapText(kit().endGameConfirm));
    QTRY_COMPARE(settings().aiDifficulty(), AiDifficulty::hard);
    QVERIFY(!hasSave());
    QTRY_VERIFY(!shell.shows(kit().endsGameNote));

    // Agreements → "Strict table"; one switch makes the rules custom, flipping it back makes
    // them the preset again.
    QVERIFY(shell.tapText(S::settingsAgreements()));
    QTRY_VERIFY(shell.shows(S::agreementsPreset().toUpper()));
    QVERIFY(shell.tapName(QStringLiteral("preset-strict")));
    QTRY_VERIFY(settings().rules() == presetById("strict")->rules);
    QTRY_VERIFY(shell.shows(S::agreementsPresetStrictBody()));
    const auto forbidJumpsSwitch = [&] {
      QQuickItem* row = shell.byName(QStringLiteral("rule-forbidJumpBids"));
      return row ? row->findChild<QQuickItem*>(QStringLiteral("setting-switch")) : nullptr;
    };
    QVERIFY(shell.tap(forbidJumpsSwitch));
    QTRY_VERIFY(shell.shows(S::agreementsPresetCustomBody()));
    QVERIFY(!settings().rules().forbidJumpBids);
    QVERIFY(shell.tap(forbidJumpsSwitch));
    QTRY_VERIFY(shell.shows(S::agreementsPresetStrictBody()));
    QVERIFY(settings().rules() == presetById("strict")->rules);

    // "Unlimited" attempts on the barrel, further down the page.
    QVERIFY(shell.tapName(QStringLiteral("rule-barrelAttempts-0")));
    QTRY_COMPARE(settings().rules().barrelAttempts, 0);

    // Back to the options; Russian relabels the page at once, and the agreements page too.
    QVERIFY(shell.tapName(QStringLiteral("settings-back")));
    QVERIFY(shell.tapName(QStringLiteral("language-2")));
    QTRY_COMPARE(S::language(), QStringLiteral("ru"));
    QTRY_VERIFY(shell.shows(S::settingsTitle()));
    QVERIFY(S::settingsTitle() != QStringLiteral("Settings"));
    QVERIFY(shell.tapText(S::settingsAgreements()));
    QTRY_VERIFY(shell.shows(S::agrGroupBarrel().toUpper()));
    QVERIFY(shell.shows(S::agrUnlimited()));

    // Home: nothing to resume any more.
    QVERIFY(shell.tapName(QStringLiteral("settings-back")));
    QVERIFY(shell.tapName(QStringLiteral("settings-back")));
    QTRY_VERIFY(shell.shows(kit().newGame));
    QTRY_VERIFY(!shell.shows(kit().resumeGame));
  }

  // A rule's row opens, by a tap or a key, to say what the rule changes, and its link opens the
  // rules at the section that tells more.
  void agreementsExplainTheirRules() {
    settings().setLanguage(AppLanguage::english);
    ShellDriver shell;
    shell.window()->requestActivate();
    QVERIFY(QTest::qWaitForWindowActive(shell.window()));
    QVERIFY(shell.tapText(kit().settings));
    QVERIFY(shell.tapText(S::settingsAgreements()));
    QTRY_VERIFY(shell.shows(S::agreementsPreset().toUpper()));
    const GameRules rulesBefore = settings().rules();

    // Closed at first; the "?" opens the explanation and closes it again, and changes no rule.
    QVERIFY(shell.byName(QStringLiteral("rule-forbidJumpBids")));
    QVERIFY(!shell.shows(S::agrHelpForbidJumpBids()));
    QVERIFY(shell.tapName(QStringLiteral("help-forbidJumpBids")));
    QTRY_VERIFY(shell.shows(S::agrHelpForbidJumpBids()));
    QVERIFY(!shell.shows(S::agrHelpOpenAtMinimumBid()));
    QVERIFY(shell.tapName(QStringLiteral("help-forbidJumpBids")));
    QTRY_VERIFY(!shell.shows(S::agrHelpForbidJumpBids()));
    QVERIFY(settings().rules() == rulesBefore);

    // The keyboard: Space on the focused "?" of a row with value chips.
    QQuickItem* help = shell.byName(QStringLiteral("help-barrelThreshold"));
    QVERIFY(help);
    help->forceActiveFocus(Qt::TabFocusReason);
    QTest::keyClick(shell.window(), Qt::Key_Space);
    QTRY_VERIFY(shell.shows(S::agrHelpBarrelThreshold()));

    // The link opens the rules with the barrel's section open at the top of the screen.
    const std::optional<RulesDocument> document =
        RulesDocument::loadFor(QLocale("en"), settings().rules());
    QVERIFY(document);
    const auto barrel = std::ranges::find(document->sections, QStringLiteral("barrel"),
                                          &RulesDocument::Section::anchor);
    QVERIFY(barrel != document->sections.end());
    const auto* opening = std::get_if<RulesDocument::Paragraph>(&barrel->blocks.front());
    QVERIFY(opening);
    QVERIFY(shell.tapName(QStringLiteral("rules-link-barrelThreshold")));
    QTRY_VERIFY(shell.byName(QStringLiteral("rules-back")));
    QTRY_VERIFY(shell.byText(barrel->title));
    QTRY_VERIFY(shell.shows(opening->text));
    const auto onScreen = [&](const QString& text) {
      QQuickItem* item = shell.byText(text);
      const double top = item ? item->mapToScene(QPointF(0, 0)).y() : -1;
      return top >= 0 && top < shell.window()->height();
    };
    QTRY_VERIFY(onScreen(barrel->title));
    QTRY_VERIFY(onScreen(opening->text));

    // Back on the agreements page, the explanation is still open.
    QTest::keyClick(shell.window(), Qt::Key_Escape);
    QTRY_VERIFY(!shell.byName(QStringLiteral("rules-back")));
    QTRY_VERIFY(shell.shows(S::agrHelpBarrelThreshold()));
    QVERIFY(settings().rules() == rulesBefore);
  }

  // A match that stops on an error says so, with the error, and offers a new match or the menu.
  // The saved match stays as it was until the person chooses, and a copy of it is kept beside the
  // store, since a new match replaces the save. The fixture: a saved match whose log does not fit
  // its hand.
  void aStoppedMatchSaysSoAndKeepsItsSave_data() {
    QTest::addColumn<bool>("newMatch");
    QTest::newRow("new match") << true;
    QTest::newRow("main menu") << false;
  }
  void aStoppedMatchSaysSoAndKeepsItsSave() {
    QFETCH(bool, newMatch);
    const GameRules rulesBefore = settings().rules();
    const AiDifficulty difficultyBefore = settings().aiDifficulty();
    Storage& store = Storage::instance();
    const QString copyPath =
        QFileInfo(store.gameStatePath()).dir().filePath(QLatin1String(Storage::kAbortedMatchFile));
    const auto restore = qScopeGuard([&] {
      store.clearGameState();
      QFile::remove(copyPath);
      settings().setRules(rulesBefore);
      settings().setAiDifficulty(difficultyBefore);
    });
    SavedGame broken = testing::savedMatchAtFirstHand();
    broken.decisions = {Decision{DecisionKind::play, Json::array({0, nullptr})}};
    QVERIFY(broken.save());
    // Dealt under what the settings say, so that nothing but the error ends it.
    settings().setRules(broken.rules);
    settings().setAiDifficulty(broken.difficulty);
    settings().setLanguage(AppLanguage::english);
    const auto fileBytes = [](const QString& path) {
      QFile file(path);
      return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    const QByteArray saved = fileBytes(store.gameStatePath());
    QVERIFY(!saved.isEmpty());
    QFile::remove(copyPath);

    ShellDriver shell;
    QVERIFY(shell.tapText(kit().resumeGame));
    QTRY_VERIFY_WITH_TIMEOUT(shell.shows(S::matchAbortedTitle()), 20000);
    QVERIFY(shell.find([](QQuickItem* item) {
      return item->property("text").toString().contains(QLatin1String("ReplayDivergence"));
    }));
    QTest::qWait(500);
    QCOMPARE(fileBytes(store.gameStatePath()), saved);
    QCOMPARE(fileBytes(copyPath), saved);

    if (newMatch) {
      QVERIFY(shell.tapText(S::matchAbortedNewMatch()));
      MainGamePage* page = shell.window()->findChild<MainGamePage*>();
      QVERIFY(page);
      QTRY_VERIFY_WITH_TIMEOUT(page->game() && page->game()->currentPrompt(), 20000);
      QVERIFY(page->abortError().isEmpty());
      QVERIFY(!shell.shows(S::matchAbortedTitle()));
      QTRY_VERIFY(fileBytes(store.gameStatePath()) != saved);
    } else {
      QVERIFY(shell.tapText(S::gameOverMenu()));
      QTRY_VERIFY(shell.shows(kit().resumeGame));
      QCOMPARE(fileBytes(store.gameStatePath()), saved);
    }
    QCOMPARE(fileBytes(copyPath), saved);
  }

  // A test installation: ten taps on the version in the about dialog unlock the console; on the
  // table, "declarer failed" plays the hand out into the score log, and a redeal for seat 2
  // deals that seat the strong hand.
  void testConsoleOnATestInstall() {
    TestMode::resolve({QStringLiteral("--test-install")}, QString());
    settings().setLanguage(AppLanguage::english);
    settings().setAnimationSpeed(AnimationSpeed::instant);
    settings().setAiDifficulty(AiDifficulty::easy);
    ShellDriver shell;

    QVERIFY(shell.tapText(kit().settings));
    QVERIFY(shell.tapName(QStringLiteral("about-link")));
    QTRY_VERIFY(shell.byName(QStringLiteral("about-version")));
    // The dialog grows into place; a tap computed on its way in would land outside and close it.
    QTest::qWait(600);
    for (int tap = 0; tap < CheatUnlock::kUnlockingTaps; ++tap) {
      QVERIFY(!CheatUnlock::instance().unlocked());
      QQuickItem* version = shell.byName(QStringLiteral("about-version"));
      QVERIFY2(version, "the about dialog closed under the taps");
      QTest::mouseClick(shell.window(), Qt::LeftButton, {},
                        version->mapToScene(version->boundingRect().center()).toPoint());
    }
    QVERIFY(CheatUnlock::instance().available());
    QVERIFY(shell.tapText(kit().ok));
    QVERIFY(shell.tapName(QStringLiteral("settings-back")));
    QVERIFY(shell.tapText(kit().newGame));

    MainGamePage* page = nullptr;
    QTRY_VERIFY((page = shell.window()->findChild<MainGamePage*>()) != nullptr);
    QTRY_VERIFY_WITH_TIMEOUT(page->game() && page->game()->currentPrompt(), 20000);
    QVERIFY(shell.tapName(QStringLiteral("cheats-button")));
    QVERIFY(shell.tapName(QStringLiteral("cheat-end-failed")));
    QTRY_COMPARE_WITH_TIMEOUT(page->game()->history().size(), std::size_t(1), 60000);
    const HandRecord hand = page->game()->history().front();
    QVERIFY(!hand.madeContract && !hand.distributed);
    QTRY_VERIFY(!page->cheatBoard()->endingRound());

    // A tap on the table above the sheet closes it; the score log names the failed contract.
    QTest::mouseClick(shell.window(), Qt::LeftButton, {},
                      QPoint(shell.window()->width() / 2, shell.window()->height() / 20));
    QTRY_VERIFY(!shell.byName(QStringLiteral("cheat-sheet")));
    QVERIFY(shell.tapName(QStringLiteral("score-log-button")));
    const QString declarer = page->game()->seatNames()[hand.declarerSeat];
    const QString failed = hand.declarerSeat == 0 ? S::scoreLogYouFailed(int(hand.contract))
                                                  : S::scoreLogFailed(declarer, int(hand.contract));
    QTRY_VERIFY(shell.shows(failed));
    QVERIFY(shell.tapText(S::commonOk()));

    QVERIFY(shell.tapName(QStringLiteral("cheats-button")));
    QVERIFY(shell.tapName(QStringLiteral("cheat-redeal-2")));
    QTRY_VERIFY(!shell.byName(QStringLiteral("cheat-sheet")));
    const Cards strong = CheatBoard::stackedDealFor(2).hands[2];
    QTRY_VERIFY_WITH_TIMEOUT(
        page->game()->engine() && page->game()->engine()->currentHand() &&
            std::ranges::is_permutation(page->game()->engine()->currentHand()->hands()[2], strong),
        20000);
    QCOMPARE(page->game()->history().size(), std::size_t(1));
  }

  // Escape and the mouse's back button close the screen on top as the system's back key does; an
  // open dialog takes Escape for itself and leaves its screen in place.
  void escapeAndTheBackButtonGoBack() {
    settings().setLanguage(AppLanguage::english);
    ShellDriver shell;
    shell.window()->requestActivate();
    QVERIFY(QTest::qWaitForWindowActive(shell.window()));
    const auto shown = [&](const char* name) {
      return shell.byName(QLatin1String(name)) != nullptr;
    };
    const auto onTheMenu = [&] {
      return shell.shows(kit().newGame) || shell.shows(kit().resumeGame);
    };
    QTRY_VERIFY(onTheMenu());

    // The rules: a table row is its label and its value, side by side.
    QVERIFY(shell.tapText(QStringLiteral("?")));
    QVERIFY(shell.tapName(QStringLiteral("rules-section-1")));
    QTRY_VERIFY(shell.shows(QStringLiteral("Ace")) && shell.shows(QStringLiteral("11")));
    QTest::keyClick(shell.window(), Qt::Key_Escape);
    QTRY_VERIFY(!shown("rules-back"));
    QTRY_VERIFY(onTheMenu());

    QVERIFY(shell.tapText(kit().settings));
    QTRY_VERIFY(shown("settings-back"));
    QTest::mouseClick(shell.window(), Qt::BackButton, {},
                      QPoint(shell.window()->width() / 2, shell.window()->height() / 2));
    QTRY_VERIFY(!shown("settings-back"));
    QTRY_VERIFY(onTheMenu());

    QVERIFY(shell.tapText(kit().settings));
    QVERIFY(shell.tapName(QStringLiteral("about-link")));
    QTRY_VERIFY(shown("about-version"));
    QTest::keyClick(shell.window(), Qt::Key_Escape);
    QTRY_VERIFY(!shown("about-version"));
    QVERIFY(shown("settings-back"));
    QTest::keyClick(shell.window(), Qt::Key_Escape);
    QTRY_VERIFY(!shown("settings-back"));
    QTRY_VERIFY(onTheMenu());

    // Over a match, Escape closes the score log first and only then leaves the table.
    QVERIFY(shell.tapText(shell.shows(kit().resumeGame) ? kit().resumeGame : kit().newGame));
    QTRY_VERIFY_WITH_TIMEOUT(shown("score-log-button"), 20000);
    QVERIFY(shell.tapName(QStringLiteral("score-log-button")));
    QTRY_VERIFY(shown("score-log"));
    QTest::keyClick(shell.window(), Qt::Key_Escape);
    QTRY_VERIFY(!shown("score-log"));
    QVERIFY(shown("menu-button"));
    QTest::keyClick(shell.window(), Qt::Key_Escape);
    QTRY_VERIFY(!shown("menu-button"));
    QTRY_VERIFY(onTheMenu());
  }
};

QTEST_MAIN(SettingsScreensTest)
#include "settings_screens_test.moc"
