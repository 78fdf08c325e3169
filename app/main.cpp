// ledrin: the card game application.
//
// Start-up, in order: the claim on the data folder, the settings, the test-install check, the
// release name, the crash reporter around everything else, then the sounds start loading and the
// shell appears under the boot splash.
//
// Flags: `kUsage` below lists every one. --version and --help print and quit before anything else
// starts (no display needed, and no claim on the data folder); every other run first claims the
// data folder (SingleInstance).

#include <QtQml/qqml.h>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string_view>

#include <QFileInfo>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QTimer>
#include <QUrl>
#include <QtQml/QQmlExtensionPlugin>

#include "app_qml_types.h"
#include "app_strings.h"
#include "card_art.h"
#include "card_table.h"
#include "constants.h"
#include "crash_reporter.h"
#include "game_audio.h"
#include "game_settings.h"
#include "main_game_page.h"
#include "multiplayer_page.h"
#include "screenshot_tour.h"
#include "single_instance.h"
#include "startup_probe.h"
#include "storage.h"
#include "test_mode.h"

Q_IMPORT_QML_PLUGIN(BoardGamesPlugin)
Q_IMPORT_QML_PLUGIN(LedrinI18nPlugin)
Q_IMPORT_QML_PLUGIN(Ledrin_UiPlugin)
Q_IMPORT_QML_PLUGIN(LedrinPlugin)

namespace {

using namespace ledrin::app;

// What --help prints: every flag the application reads, for a person, a packager or a check.
constexpr const char* kUsage = R"(Usage: ledrin [OPTION]...
A three-player trick-taking card game with an auction, a widow and marriages, against two
computer players or online against people.

Options:
      --language en|ru      the language (kept in the settings, as if chosen there)
      --online              open the online screen at start
      --server URL          the game server (wss://, or ws:// on a loopback host);
                            also LEDRIN_SERVER_URL
      --server-ca FILE      trust this certificate authority (PEM) for the game server;
                            also LEDRIN_SERVER_CA
      --demo                open the table at once and let the computer play the first seat too
      --speed slow|normal|fast|instant
                            the speed of the table's animations (kept in the settings)
      --test-install        count this run as a test installation (the test console)
      --measure-startup     print the time to the first drawn frame and the resident memory,
                            then quit
      --screenshot FILE     save a picture of the window once the splash has gone, then quit
      --help                print this help and quit
      --version             print the version and quit

For checks and pictures:
      --seed N              deal a new match from this seed
      --pause-scale X       multiply the table's pauses between steps (0: none)
      --quit-at-game-over   print "game over: <headline>" when the match ends, then quit
      --trace-questions     print every question a seat is asked, one "question ..." line each
      --quit-after-questions N
                            quit after printing N questions
      --kill-after-decisions N
                            end the process abruptly, as a crash would, once N decisions are saved
      --tour DIR            play a match and save pictures of its notable moments in DIR, then quit
      --tour-sizes WxH,...  with --tour: one hand at each of these window sizes instead
      --tour-audit          with --tour-sizes: report parts of the table that cover each other,
                            and exit with status 1 when there is one
      --crash-test          abort once the window is up, to check that a crash leaves a report
                            (only once crash reports were allowed)
      --ask-crash-consent   ask about crash reports after the splash, as a first start does,
                            even where it is not asked (a test installation, a scripted run)

One copy runs per data folder: a second start brings the running window forward and quits.
Settings, the saved match and the archive of finished matches are kept in the person's
configuration folder (~/.config/Ledrin/Ledrin on Linux).
)";

// The skin names its display and body fonts; until their files ship, both resolve to the
// DejaVu faces every installation has.
void substituteFonts() {
  QFont::insertSubstitution(QStringLiteral("Aeromatics"), QStringLiteral("DejaVu Sans"));
  QFont::insertSubstitution(QStringLiteral("Ropa"), QStringLiteral("DejaVu Sans Condensed"));
}

// Settings drive the language, the sounds and the crash reporter's consent, now and on every
// change.
void followSettings(GameSettings& settings) {
  const auto apply = [&settings] {
    S::setLocale(settings.effectiveLocale());
    GameAudio& audio = GameAudio::instance();
    audio.setSoundOn(settings.soundOn());
    audio.setHapticsOn(settings.hapticsOn());
    audio.setFastForward(settings.fastForward());
  };
  apply();
  QObject::connect(&settings, &GameSettings::changed, apply);
  QObject::connect(&settings, &GameSettings::fastForwardChanged, apply);
  settings.crashReporterSwitch = [](bool on) { ledrin::kit::CrashReporter::setEnabled(on); };
}

// --demo: seat 0 plays itself; --speed slow|normal|fast|instant sets the animation speed;
// --quit-at-game-over ends the run when the match is over; --language en|ru chooses the language;
// --tour DIR saves pictures of the table's notable moments (see ScreenshotTour). For end-to-end
// checks: --seed N fixes a new match's seed; --trace-questions prints every live question;
// --quit-after-questions N quits after N of them; --kill-after-decisions N ends the process
// abruptly after N saves; --pause-scale X multiplies the table's pauses (0: none, for runs that
// only need the match to play through).
void applyRunOptions(GameSettings& settings, const QStringList& arguments) {
  MainGamePage::demo = arguments.contains(QStringLiteral("--demo"));
  MainGamePage::quitAtGameOver = arguments.contains(QStringLiteral("--quit-at-game-over"));
  MainGamePage::traceQuestions = arguments.contains(QStringLiteral("--trace-questions"));
  // The word after `flag`, when the flag is there with one.
  const auto valueAfter = [&arguments](const char* flag) -> std::optional<QString> {
    const qsizetype at = arguments.indexOf(QLatin1String(flag));
    if (at < 0 || at + 1 >= arguments.size()) return std::nullopt;
    return arguments[at + 1];
  };
  const auto number = [&valueAfter](const char* flag) -> std::optional<qint64> {
    const std::optional<QString> text = valueAfter(flag);
    if (!text) return std::nullopt;
    bool ok = false;
    const qint64 value = text->toLongLong(&ok);
    if (!ok) qWarning("%s needs a number", flag);
    return ok ? std::optional(value) : std::nullopt;
  };
  MainGamePage::fixedSeed = number("--seed");
  MainGamePage::quitAfterQuestions = int(number("--quit-after-questions").value_or(0));
  MainGamePage::killAfterDecisions = int(number("--kill-after-decisions").value_or(0));
  if (const std::optional<QString> text = valueAfter("--pause-scale")) {
    bool ok = false;
    const double scale = text->toDouble(&ok);
    if (ok && scale >= 0)
      MainGamePage::pauseScale = scale;
    else
      qWarning("--pause-scale needs a number of at least 0");
  }
  if (const std::optional<QString> language = valueAfter("--language"))
    settings.setLanguage(*language == QLatin1String("ru") ? AppLanguage::russian
                                                          : AppLanguage::english);
  if (const std::optional<QString> name = valueAfter("--speed")) {
    const QStringList names{"slow", "normal", "fast", "instant"};
    if (names.contains(*name))
      settings.setAnimationSpeed(AnimationSpeed(names.indexOf(*name)));
    else
      qWarning("unknown speed %s", qPrintable(*name));
  }
}

// --server URL and --server-ca FILE (or LEDRIN_SERVER_URL and LEDRIN_SERVER_CA) choose the game
// server instead of the built-in one. False, after saying why, when the choice cannot be used.
bool chooseServer(const QStringList& arguments) {
  const auto resolved = resolveServerEndpoint(
      arguments, [](const char* name) { return qEnvironmentVariable(name); });
  if (const auto* problem = std::get_if<QString>(&resolved)) {
    std::fprintf(stderr, "ledrin: %s\n", qPrintable(*problem));
    return false;
  }
  MultiplayerPage::setDefaultEndpoint(std::get<ServerEndpoint>(resolved));
  return true;
}

// A person at the first start is asked whether crash reports may be sent. Scripted runs (the
// demo, pictures, the tour, the end-to-end checks) and test installations must not stop at the
// question, so they are not asked, and report nothing until someone answers.
bool asksCrashConsent(const GameSettings& settings, const QStringList& arguments) {
  if (arguments.contains(QStringLiteral("--ask-crash-consent"))) return true;
  if (settings.crashConsentAnswered() || TestMode::isTestInstall()) return false;
  static const char* const kScripted[] = {"--demo",
                                          "--screenshot",
                                          "--tour",
                                          "--measure-startup",
                                          "--quit-at-game-over",
                                          "--trace-questions",
                                          "--quit-after-questions",
                                          "--kill-after-decisions",
                                          "--crash-test"};
  for (const char* flag : kScripted)
    if (arguments.contains(QLatin1String(flag))) return false;
  return true;
}

// The screen opened over the main menu at start: --demo and --tour open the table, --online the
// online screen.
QString startRoute(const QStringList& arguments) {
  if (arguments.contains(QStringLiteral("--demo")) || arguments.contains(QStringLiteral("--tour")))
    return QStringLiteral("/game");
  if (arguments.contains(QStringLiteral("--online"))) return QStringLiteral("/multiplayer");
  return {};
}

// Saves what the window shows once the splash has gone, then quits.
void screenshotLater(QQuickWindow* window, const QString& path) {
  QTimer::singleShot(4000, window, [window, path] {
    if (!window->grabWindow().save(path)) qWarning("cannot write %s", qPrintable(path));
    QCoreApplication::quit();
  });
}

// A later start on the same data folder asked for the window: it comes forward, out of the task
// bar if it was minimised, keeping its maximised or full-screen state.
void bringForward(QQuickWindow* window) {
  window->setWindowStates(window->windowStates() & ~Qt::WindowMinimized);
  window->show();
  window->raise();
  window->requestActivate();
}

// None when this copy may run (no other copy holds the data folder). Otherwise the holder is asked
// to bring its window forward, and this copy ends with status 0. A holder that does not answer is
// taken to be gone (its lock file unreadable, or the copy stuck): this copy takes the folder over
// rather than never starting; the archive keeps one copy of a match even if two write it.
std::optional<int> takeDataFolder(SingleInstance& instance) {
  if (instance.claim() != SingleInstance::Claim::another) return std::nullopt;
  const QString folder = QFileInfo(Storage::defaultPath()).path();
  if (instance.askHolderToRaise()) {
    std::fprintf(stderr, "ledrin: already running on %s; its window was brought forward\n",
                 qPrintable(folder));
    return 0;
  }
  std::fprintf(stderr, "ledrin: the copy holding %s did not answer; this one takes over\n",
               qPrintable(folder));
  instance.takeOver();
  return std::nullopt;
}

int runApplication(QGuiApplication& app, const QStringList& arguments, SingleInstance& instance) {
  QQmlApplicationEngine engine;
  engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
  engine.addImageProvider(QStringLiteral("cards"), new CardImageProvider);
  QObject::connect(
      &engine, &QQmlApplicationEngine::objectCreationFailed, &app,
      [] { QCoreApplication::exit(1); }, Qt::QueuedConnection);
  engine.rootContext()->setContextProperty(QStringLiteral("startRoute"), startRoute(arguments));
  engine.rootContext()->setContextProperty(QStringLiteral("askCrashConsent"),
                                           asksCrashConsent(GameSettings::instance(), arguments));
  engine.load(QUrl(QStringLiteral("qrc:/qt/qml/Ledrin/qml/Main.qml")));
  if (engine.rootObjects().isEmpty()) return 1;
  auto* window = qobject_cast<QQuickWindow*>(engine.rootObjects().constFirst());
  if (window)
    QObject::connect(&instance, &SingleInstance::raiseRequested, window,
                     [window] { bringForward(window); });
  if (window && arguments.contains(QStringLiteral("--crash-test")))
    QTimer::singleShot(500, window, [] {
      qWarning("crash test: aborting on purpose");
      std::abort();
    });
  if (window && arguments.contains(QStringLiteral("--measure-startup"))) new StartupProbe(window);
  const qsizetype tour = arguments.indexOf(QStringLiteral("--tour"));
  if (window && tour >= 0 && tour + 1 < arguments.size()) {
    const qsizetype sizes = arguments.indexOf(QStringLiteral("--tour-sizes"));
    new ScreenshotTour(window, arguments[tour + 1],
                       S::language().isEmpty() ? QStringLiteral("en") : S::language(),
                       sizes >= 0 && sizes + 1 < arguments.size()
                           ? ScreenshotTour::parseSizes(arguments[sizes + 1])
                           : QList<QSize>{},
                       arguments.contains(QStringLiteral("--tour-audit")), window);
  }
  const qsizetype shot = arguments.indexOf(QStringLiteral("--screenshot"));
  if (window && shot >= 0 && shot + 1 < arguments.size())
    screenshotLater(window, arguments[shot + 1]);
  return QGuiApplication::exec();
}

}  // namespace

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view flag(argv[i]);
    if (flag == "--version") {
      std::printf("ledrin %s\n", qPrintable(Constants::version()));
      return 0;
    }
    if (flag == "--help" || flag == "-h") {
      std::fputs(kUsage, stdout);
      return 0;
    }
  }
  QGuiApplication app(argc, argv);
  QGuiApplication::setApplicationName(QStringLiteral("Ledrin"));
  QGuiApplication::setOrganizationName(QStringLiteral("Ledrin"));
  // The menu entry the desktop matches the window to (deploy/desktop/app.ledrin.Ledrin.desktop).
  QGuiApplication::setDesktopFileName(QStringLiteral("app.ledrin.Ledrin"));
  QGuiApplication::setApplicationVersion(Constants::version());
  // Before anything reads or writes the data folder. Per folder, so that runs with private homes
  // (the end-to-end checks) stay independent.
  SingleInstance instance(QFileInfo(Storage::defaultPath()).path());
  if (const std::optional<int> status = takeDataFolder(instance)) return *status;
  QQuickStyle::setStyle(QStringLiteral("Material"));
  const QStringList arguments = QCoreApplication::arguments();
  substituteFonts();

  GameSettings& settings = GameSettings::instance();
  settings.load();
  TestMode::resolve();
  followSettings(settings);
  registerAppQmlTypes();
  applyRunOptions(settings, arguments);
  if (!chooseServer(arguments)) return 2;
  const QString release = ledrin::kit::CrashReporter::releaseName(
      QStringLiteral("ledrin"), Constants::version(), Constants::buildNumber());

  int status = 0;
  ledrin::kit::CrashReporter::run(
      [&] {
        GameAudio::instance().preload();
        status = runApplication(app, arguments, instance);
        GameAudio::instance().unload();
      },
      settings.crashReportingAllowed(), release);
  return status;
}
