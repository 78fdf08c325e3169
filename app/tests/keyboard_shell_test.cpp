// The screens around the table used from the keyboard alone, through the real shell: Tab walks
// the main menu and the settings with a ring on the stop it reached, Enter and Space use it, and
// Escape closes the top-most dialog before it leaves a page. Also the questions the shell asks by
// itself: whether to quit, and once, at the first start, whether crash reports may be sent.

#include <QTemporaryDir>
#include <QtTest>

#include "app_qml_types.h"
#include "app_strings.h"
#include "game_settings.h"
#include "match_archive.h"
#include "recorded_match_fixture.h"
#include "saved_match_fixture.h"
#include "shell_driver.h"
#include "storage.h"
#include "table_strings.h"

using namespace ledrin;
using namespace ledrin::app;
using testing::ShellDriver;

namespace {

// Buttons ignore keys and taps for half a second after they appear.
constexpr int kGuardMs = 600;

bool ringShownIn(QQuickItem* item) {
  if (!item->isVisible()) return false;
  if (item->objectName() == QLatin1String("focus-ring")) return true;
  for (QQuickItem* child : item->childItems())
    if (ringShownIn(child)) return true;
  return false;
}

}  // namespace

class KeyboardShellTest : public QObject {
  Q_OBJECT

  QTemporaryDir _home;

  static GameSettings& settings() { return GameSettings::instance(); }
  static const kit::TableStrings& kit() { return kit::KitStrings::instance()->current(); }

  static void activate(ShellDriver& shell) {
    shell.window()->requestActivate();
    QVERIFY(QTest::qWaitForWindowActive(shell.window()));
  }

  // Presses Tab until the item with the keyboard satisfies `reached`, at most `most` times; the
  // item then shows a ring, and no other does.
  static QQuickItem* tabTo(ShellDriver& shell, const std::function<bool(QQuickItem*)>& reached,
                           int most = 40) {
    for (int i = 0; i < most; ++i) {
      QTest::keyClick(shell.window(), Qt::Key_Tab);
      QQuickItem* focused = shell.window()->activeFocusItem();
      if (focused && reached(focused)) return ringShownIn(focused) ? focused : nullptr;
    }
    return nullptr;
  }
  static std::function<bool(QQuickItem*)> labelled(const QString& text) {
    return [text](QQuickItem* item) {
      return item->property("text").toString() == text ||
             item->property("label").toString() == text;
    };
  }
  static std::function<bool(QQuickItem*)> named(const QString& name) {
    return [name](QQuickItem* item) { return item->objectName() == name; };
  }
  static bool onTheMenu(ShellDriver& shell) {
    return shell.shows(kit().newGame) || shell.shows(kit().resumeGame);
  }

 private slots:
  void initTestCase() {
    qputenv("XDG_CONFIG_HOME", _home.path().toUtf8());
    settings().load();
    settings().setLanguage(AppLanguage::english);
    S::setLocale(settings().effectiveLocale());
    registerAppQmlTypes();
  }

  // The menu's entries, then in the settings a switch, a choice chip and the about dialog, and
  // back, without the mouse.
  void menuAndSettingsByKeys() {
    ShellDriver shell;
    activate(shell);
    QTRY_VERIFY(onTheMenu(shell));
    QTest::qWait(kGuardMs);
    QVERIFY(!ringShownIn(shell.window()->contentItem()));

    QVERIFY(tabTo(shell, labelled(kit().settings)));
    QTest::keyClick(shell.window(), Qt::Key_Return);
    QTRY_VERIFY(shell.byName(QStringLiteral("settings-back")));

    const bool highlight = settings().highlightPlayable();
    QVERIFY(tabTo(shell, labelled(S::settingsHighlight())));
    QTest::keyClick(shell.window(), Qt::Key_Space);
    QCOMPARE(settings().highlightPlayable(), !highlight);

    // The chips of one choice: Tab reaches the first, the arrows walk along, Enter chooses.
    QVERIFY(tabTo(shell, named(QStringLiteral("felt-0"))));
    QTest::keyClick(shell.window(), Qt::Key_Right);
    QTest::keyClick(shell.window(), Qt::Key_Right);
    QCOMPARE(shell.window()->activeFocusItem()->objectName(), QStringLiteral("felt-2"));
    QTest::keyClick(shell.window(), Qt::Key_Return);
    QCOMPARE(settings().tableFelt(), TableFelt::crimson);

    // Escape closes the dialog on top first, and only then leaves the page.
    QVERIFY(tabTo(shell, named(QStringLiteral("about-link"))));
    QTest::keyClick(shell.window(), Qt::Key_Return);
    QTRY_VERIFY(shell.byName(QStringLiteral("about-version")));
    QTest::keyClick(shell.window(), Qt::Key_Escape);
    QTRY_VERIFY(!shell.byName(QStringLiteral("about-version")));
    QVERIFY(shell.byName(QStringLiteral("settings-back")));
    QTest::keyClick(shell.window(), Qt::Key_Escape);
    QTRY_VERIFY(!shell.byName(QStringLiteral("settings-back")));
    QTRY_VERIFY(onTheMenu(shell));
  }

  // A kit dialog from the keyboard: Tab rings Cancel and Enter takes it, on the question that
  // quitting asks over a saved match.
  void quitQuestionOverASavedMatch() {
    QVERIFY(testing::savedMatchAtFirstHand().save());
    ShellDriver shell;
    activate(shell);
    QTRY_VERIFY(shell.shows(kit().resumeGame));
    QTest::qWait(kGuardMs);
    QVERIFY(tabTo(shell, named(QStringLiteral("quit-button"))));
    QTest::keyClick(shell.window(), Qt::Key_Return);
    QTRY_VERIFY(shell.shows(S::quitMessage()));
    QTest::qWait(kGuardMs);
    QTest::keyClick(shell.window(), Qt::Key_Tab);
    QTest::keyClick(shell.window(), Qt::Key_Return);
    QTRY_VERIFY(!shell.shows(S::quitMessage()));
    QVERIFY(shell.shows(kit().resumeGame));
  }

  // Asked once at the first start, with sending pre-selected; nothing is allowed before the
  // answer, and a later start does not ask again.
  void crashConsentIsAskedOnce() {
    QVERIFY(!settings().crashConsentAnswered());
    QVERIFY(!settings().crashReportingAllowed());
    {
      ShellDriver shell({{QStringLiteral("askCrashConsent"), true}});
      activate(shell);
      QTRY_VERIFY(shell.shows(S::settingsCrashReportsSubtitle()));
      QVERIFY(shell.shows(S::crashConsentDecline()));
      QVERIFY(!settings().crashReportingAllowed());
      QTest::qWait(kGuardMs);
      QTest::keyClick(shell.window(), Qt::Key_Return);
      QTRY_VERIFY(!shell.shows(S::settingsCrashReportsSubtitle()));
    }
    QVERIFY(settings().crashConsentAnswered());
    QVERIFY(settings().crashReportingAllowed());
    ShellDriver again({{QStringLiteral("askCrashConsent"), true}});
    QTRY_VERIFY(onTheMenu(again));
    QTest::qWait(kGuardMs);
    QVERIFY(!again.shows(S::settingsCrashReportsSubtitle()));
  }

  // The export is a save dialog with a Save button that lists only match files; it and the
  // import open where shared files were last put, not in the folder the process started in.
  void exportAndImportDialogsOpenWhereSharedFilesGo() {
    QTemporaryDir shared;
    for (const char* name : {"their-match.json", "photo.png", "trace.log"}) {
      QFile file(shared.filePath(QLatin1String(name)));
      QVERIFY(file.open(QIODevice::WriteOnly));
    }
    Storage::instance().putString(QStringLiteral("set_exchange_folder"), shared.path());
    MatchArchive archive(Storage::instance().archiveDirectory());
    fixture::recordedMatch(archive);

    ShellDriver shell;
    activate(shell);
    QTRY_VERIFY(onTheMenu(shell));
    QVERIFY(shell.tapText(S::statsTitle()));
    QVERIFY(shell.tapName(QStringLiteral("statistics-import")));
    // The folder is read in the background, the filter applied as the dialog comes up.
    QTRY_VERIFY(shell.shows(QStringLiteral("their-match.json")));
    QTRY_VERIFY(!shell.shows(QStringLiteral("photo.png")));
    QTest::keyClick(shell.window(), Qt::Key_Escape);
    QTRY_VERIFY(!shell.shows(QStringLiteral("their-match.json")));

    QVERIFY(shell.tapName(QStringLiteral("statistics-match-0")));
    QVERIFY(shell.tapName(QStringLiteral("replay-export-button")));
    QTRY_VERIFY(shell.shows(QStringLiteral("their-match.json")));
    QTRY_VERIFY(!shell.shows(QStringLiteral("photo.png")) &&
                !shell.shows(QStringLiteral("trace.log")));
    QVERIFY(shell.shows(S::fileSave()));
    QVERIFY(!shell.shows(S::fileOpen()));
  }

  // With no match to lose, quitting asks nothing: the application is told to quit at once.
  void quitWithoutAMatchAsksNothing() {
    Storage::instance().clearGameState();
    ShellDriver shell;
    activate(shell);
    QTRY_VERIFY(shell.shows(kit().newGame));
    QSignalSpy quit(qobject_cast<QQmlEngine*>(qmlEngine(shell.window())), &QQmlEngine::quit);
    QVERIFY(shell.tapName(QStringLiteral("quit-button")));
    QTRY_COMPARE(quit.count(), 1);
    QVERIFY(!shell.shows(S::quitMessage()));
  }
};

QTEST_MAIN(KeyboardShellTest)
#include "keyboard_shell_test.moc"
