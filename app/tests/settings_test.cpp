/*
 * Checks what the settings object keeps, announces and falls back to, against real ini files in a
 * temporary folder. Most tests open a Storage on the same path, put a GameSettings over it, change
 * or load values, and then compare the getters, the signal counts and the keys left in the file. A
 * restart is played out by opening a second Storage and GameSettings on that path and calling
 * load(). Damaged or outdated values are planted in the file before load(), past the setters. The
 * last tests cover answers that are worked out: timings, the locale, and whether this copy is a
 * test installation.
 */
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include "game_settings.h"
#include "set_aside.h"
#include "storage.h"
#include "test_mode.h"

using namespace ledrin;
using namespace ledrin::app;

// Qt Test runs the private slots as tests, except init(), which it calls before each test and each
// data row, and the slots ending in _data, which supply the rows for the slot they are named
// after. A new test therefore needs no registration, but a renamed one must take its _data slot
// along.
class SettingsTest : public QObject {
  Q_OBJECT

  std::unique_ptr<QTemporaryDir> _dir;

  // Valid once init() has run, since _dir is null until then. The path stays the same within a
  // test, which is what lets a second Storage find what the first one wrote.
  QString iniPath() const { return _dir->filePath(QStringLiteral("preferences.ini")); }
  // What the file holds, read as a later run of the application would read it.
  QStringList storedKeys() const {
    // Sorting frees the comparisons from the order QSettings returns keys in, so an expected list
    // must be written alphabetically: "set_rules" before "set_sound_on".
    QStringList keys = QSettings(iniPath(), QSettings::IniFormat).allKeys();
    keys.sort();
    return keys;
  }
  // Writes beneath GameSettings, so a test can plant texts that the typed setters could not
  // produce. The local QSettings flushes when it goes out of scope, so the value is in the file by
  // the time a test opens its Storage.
  void store(const QString& key, const QVariant& value) {
    QSettings settings(iniPath(), QSettings::IniFormat);
    settings.setValue(key, value);
  }

 private slots:
  // Replacing the pointer destroys the previous QTemporaryDir, which deletes its folder, so a data
  // row does not see the file of the row before it.
  void init() { _dir = std::make_unique<QTemporaryDir>(); }

  void emptyStoreLoadsDefaultsAndNotifiesOnce() {
    Storage storage(iniPath());
    GameSettings settings(storage);
    QSignalSpy changed(&settings, &GameSettings::changed);
    settings.load();

    // The spy was attached before load(), and the whole load counts as one change, not one per
    // field, even when the file has nothing to offer.
    QCOMPARE(changed.count(), 1);
    QCOMPARE(settings.animationSpeed(), AnimationSpeed::fast);
    QCOMPARE(settings.tableFelt(), TableFelt::green);
    QCOMPARE(settings.language(), AppLanguage::system);
    QCOMPARE(settings.firstDealer(), FirstDealer::random);
    QCOMPARE(settings.handOrder(), HandOrder::ascending);
    QVERIFY(settings.soundOn());
    QVERIFY(settings.hapticsOn());
    QVERIFY(!settings.highlightPlayable());
    QVERIFY(settings.undoEnabled());
    QVERIFY(!settings.alternateSuitColours());
    QVERIFY(settings.confirmQuit());
    QVERIFY(settings.tutorialMode());
    QVERIFY(settings.crashReportsOn());
    QVERIFY(!settings.confirmSteps());
    QVERIFY(settings.showYouOnTable());
    QCOMPARE(settings.gameServer(), GameServer::main);
    QCOMPARE(settings.aiDifficulty(), AiDifficulty::normal);
    QVERIFY(settings.rules() == GameRules());
    // Loading must not write the defaults back: a key appears in the file once something has been
    // set.
    QVERIFY(storedKeys().isEmpty());
  }

  // Every value set in one run comes back in the next, booleans included: an ini file gives them
  // back as the texts "true" and "false".
  void everyChangeSurvivesARestart() {
    // The barrel at 380 lies below the goal of 500, so load() takes the pair as it is. A barrel on
    // or above the goal would be moved, as the rows of storedRules show, and the comparison at the
    // end would fail.
    GameRules rules;
    rules.winningScore = 500;
    rules.barrelThreshold = 380;
    rules.trapsEnabled = false;
    {
      // The inner block ends the first run: settings is destroyed before the storage it refers to,
      // and both are gone before the file is read again.
      Storage storage(iniPath());
      GameSettings settings(storage);
      // Each value here differs from its default. A default would write nothing, and the check
      // after reloading would pass even if the field were not stored at all.
      settings.setAnimationSpeed(AnimationSpeed::slow);
      settings.setTableFelt(TableFelt::charcoal);
      settings.setLanguage(AppLanguage::russian);
      settings.setFirstDealer(FirstDealer::rotate);
      settings.setHandOrder(HandOrder::descending);
      settings.setSoundOn(false);
      settings.setHapticsOn(false);
      settings.setHighlightPlayable(true);
      settings.setUndoEnabled(false);
      settings.setAlternateSuitColours(true);
      settings.setConfirmQuit(false);
      settings.setTutorialMode(false);
      settings.setCrashReportsOn(false);
      settings.setConfirmSteps(true);
      settings.setShowYouOnTable(false);
      settings.setAiDifficulty(AiDifficulty::master);
      settings.setRules(rules);
    }
    QSettings file(iniPath(), QSettings::IniFormat);
    // The raw keys and texts are pinned as well as the round trip. Renaming one in both the reader
    // and the writer would still pass the checks below, yet files already on disk would lose that
    // choice.
    QCOMPARE(file.value("set_sound_on").toString(), QStringLiteral("false"));
    QCOMPARE(file.value("set_animation_speed").toString(), QStringLiteral("slow"));
    QCOMPARE(file.value("set_ai_difficulty").toString(), QStringLiteral("master"));
    QCOMPARE(file.value("set_rules").toString(), QString::fromStdString(rules.toJson().dump()));

    Storage storage(iniPath());
    GameSettings settings(storage);
    settings.load();
    QCOMPARE(settings.animationSpeed(), AnimationSpeed::slow);
    QCOMPARE(settings.tableFelt(), TableFelt::charcoal);
    QCOMPARE(settings.language(), AppLanguage::russian);
    QCOMPARE(settings.firstDealer(), FirstDealer::rotate);
    QCOMPARE(settings.handOrder(), HandOrder::descending);
    QVERIFY(!settings.soundOn());
    QVERIFY(!settings.hapticsOn());
    QVERIFY(settings.highlightPlayable());
    QVERIFY(!settings.undoEnabled());
    QVERIFY(settings.alternateSuitColours());
    QVERIFY(!settings.confirmQuit());
    QVERIFY(!settings.tutorialMode());
    QVERIFY(!settings.crashReportsOn());
    QVERIFY(settings.confirmSteps());
    QVERIFY(!settings.showYouOnTable());
    QCOMPARE(settings.aiDifficulty(), AiDifficulty::master);
    QVERIFY(settings.rules() == rules);
  }

  // A value that is not recognised gives its own field the default and leaves the rest alone.
  void unrecognisedValuesFallBackFieldByField() {
    store("set_animation_speed", "warp");
    // "blue" by itself is a valid felt, as storedRules uses it; with a type name in front it must
    // be refused, not trimmed to fit.
    store("set_table_felt", "AnimationSpeed::blue");
    store("set_language", "English");
    // This value and the "false" for haptics are valid and differ from the defaults, so they show
    // that loading goes on past the bad fields around them.
    store("set_hand_order", "descending");
    store("set_sound_on", "yes");
    store("set_haptics_on", "false");
    // QSettings gives a stored list back as a list, not as one text, so the field falls back to
    // its default of true although both elements read "false".
    store("set_undo_enabled", QStringList{"false", "false"});
    store("set_ai_difficulty", "expert");
    store("mp_server", "berlin");
    Storage storage(iniPath());
    GameSettings settings(storage);
    settings.load();

    QCOMPARE(settings.animationSpeed(), AnimationSpeed::fast);
    QCOMPARE(settings.tableFelt(), TableFelt::green);
    QCOMPARE(settings.language(), AppLanguage::system);
    QCOMPARE(settings.handOrder(), HandOrder::descending);
    QVERIFY(settings.soundOn());
    QVERIFY(!settings.hapticsOn());
    QVERIFY(settings.undoEnabled());
    QCOMPARE(settings.aiDifficulty(), AiDifficulty::normal);
    QCOMPARE(settings.gameServer(), GameServer::main);
  }

  // The logged column says whether the text is thrown away with warnings and a copy set aside; the
  // two numbers are what load() must arrive at. 1000 and 880 are the standard rules, so a row
  // expecting them with logged true has lost everything its text said.
  void storedRules_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("logged");
    QTest::addColumn<qint64>("winningScore");
    QTest::addColumn<qint64>("barrelThreshold");
    QTest::newRow("not JSON") << "{" << true << qint64(1000) << qint64(880);
    // An unknown key nested 100,000 deep, then a known one: the stack overflowed at every start.
    QTest::newRow("nested 100,000 deep") << QString(R"({"x": %1, "winningScore": 500})")
                                                .arg(QString(100'000, '[') + QString(100'000, ']'))
                                         << true << qint64(1000) << qint64(880);
    // This text parses, but an increment of 0 makes the rules unplayable, and they are dropped as
    // a whole: the goal of 500 does not survive on its own.
    QTest::newRow("rules no match can be played under")
        << R"({"winningScore": 500, "bidIncrement": 0})" << true << qint64(1000) << qint64(880);
    // Valid JSON of the wrong shape gives the standard rules quietly, with no warning and no copy,
    // unlike text that cannot be parsed.
    QTest::newRow("not an object") << "[]" << false << qint64(1000) << qint64(880);
    QTest::newRow("a number") << "7" << false << qint64(1000) << qint64(880);
    // A text where minBid needs a number costs that field alone. The barrel of 900 is kept because
    // it is below the goal of 1000.
    QTest::newRow("one field, the rest default")
        << R"({"winningScore": 1000, "barrelThreshold": 900, "minBid": "x"})" << false
        << qint64(1000) << qint64(900);
    // Earlier versions offered "play to 500" and left the barrel where it was: the barrel comes
    // down below the goal the person chose.
    QTest::newRow("an earlier version's play to 500")
        << QString::fromStdString(
               GameRules().copyWith([](GameRules& r) { r.winningScore = 500; }).toJson().dump())
        << false << qint64(500) << qint64(380);
    // The lowered barrel depends on the goal, not on where it stood: 880 in the row above and 900
    // here both become 380, which is 500 - 120, the same gap as the standard 1000 - 880.
    QTest::newRow("an earlier version's strict table to 500")
        << R"({"winningScore": 500, "barrelThreshold": 900})" << false << qint64(500)
        << qint64(380);
    // Equal is not below: a barrel exactly on the goal is lowered too.
    QTest::newRow("the barrel on the goal") << R"({"winningScore": 500, "barrelThreshold": 500})"
                                            << false << qint64(500) << qint64(380);
    // The gap of 120 used in the rows above would put the barrel at 100 - 120 = -20, so there is
    // nothing to lower it to and the rules are discarded instead.
    QTest::newRow("no room for a barrel below the goal")
        << R"({"winningScore": 100})" << true << qint64(1000) << qint64(880);
  }
  void storedRules() {
    QFETCH(QString, text);
    QFETCH(bool, logged);
    QFETCH(qint64, winningScore);
    QFETCH(qint64, barrelThreshold);
    store("set_rules", text);
    // A valid neighbour with a non-default value: damaged rules must not take the other settings
    // down with them.
    store("set_table_felt", "blue");
    // An announced message that does not arrive fails the test, so these calls demand both
    // warnings as well as silencing them.
    if (logged) {
      QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Discarding corrupted rules: "));
      QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^SetAsideFiles: .* kept as "));
    }
    // The pattern matches any non-empty warning. Messages announced through ignoreMessage are
    // taken out first, so a row with logged false must load in silence and the others may give
    // just the two expected warnings.
    QTest::failOnWarning(QRegularExpression("."));
    // The list of set-aside files belongs to the whole process. Emptying it here makes the count
    // taken after load() belong to this row.
    SetAsideFiles::instance().takeNews();
    Storage storage(iniPath());
    GameSettings settings(storage);
    settings.load();

    QCOMPARE(settings.rules().winningScore, winningScore);
    QCOMPARE(settings.rules().barrelThreshold, barrelThreshold);
    QCOMPARE(settings.rules().minBid, GameRules().minBid);
    QCOMPARE(settings.tableFelt(), TableFelt::blue);
    // Unreadable rules are kept in a copy of the whole file and replaced by the standard ones,
    // so the next start neither loses them nor reads the damage again.
    const std::vector<SetAsideFiles::Entry> news = SetAsideFiles::instance().takeNews();
    QCOMPARE(news.size(), std::size_t(logged ? 1 : 0));
    if (!logged) return;
    QCOMPARE(news[0].kind, SetAsideFiles::Kind::settings);
    // The copy must hold the damaged text unchanged, while the live store, checked next, already
    // holds the standard rules.
    QCOMPARE(QSettings(news[0].path, QSettings::IniFormat).value("set_rules").toString(), text);
    QCOMPARE(storage.getString("set_rules"),
             std::optional(QString::fromStdString(GameRules().toJson().dump())));
    QFile::remove(news[0].path);
  }

  // The ordinary setters compare with the current value and stop if it is equal; setRules() has no
  // such check. No load() is needed first, since a new GameSettings already holds the defaults.
  void equalValueWritesNothingButRulesAlwaysWrite() {
    Storage storage(iniPath());
    GameSettings settings(storage);
    QSignalSpy changed(&settings, &GameSettings::changed);

    settings.setSoundOn(true);
    settings.setAnimationSpeed(AnimationSpeed::fast);
    settings.setAiDifficulty(AiDifficulty::normal);
    QCOMPARE(changed.count(), 0);
    QVERIFY(storedKeys().isEmpty());

    settings.setSoundOn(false);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(storedKeys(), QStringList{"set_sound_on"});

    // The same rules again still raise the count from 1 to 2 and create the key.
    settings.setRules(settings.rules());
    QCOMPARE(changed.count(), 2);
    QCOMPARE(storedKeys(), (QStringList{"set_rules", "set_sound_on"}));
  }

  // A change the store refuses is in use all the same, and said so once per refused write,
  // with the reason in the person's words.
  void refusedWritesAreAnnounced() {
    // A plain file stands where the settings folder would have to be, so neither the folder nor
    // the ini file inside it can be created and each write fails.
    const QString blocker = _dir->filePath(QStringLiteral("config"));
    QFile file(blocker);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    Storage storage(blocker + QStringLiteral("/preferences.ini"));
    GameSettings settings(storage);
    QSignalSpy refused(&settings, &GameSettings::storeFailed);
    // One ignoreMessage call covers one message, so it is repeated before the second write.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Storage: could not write"));
    settings.setSoundOn(false);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Storage: could not write"));
    settings.setRules(settings.rules());
    // Setting equal rules counts as the second refusal because setRules() writes regardless.
    QCOMPARE(refused.count(), 2);
    QVERIFY(!refused.at(0).at(0).toString().isEmpty());  // the cause, for the screens to word
    QCOMPARE(settings.soundOn(), false);
    settings.setSoundOn(false);  // unchanged: nothing written, nothing said
    QCOMPARE(refused.count(), 2);
  }

  // Every other field already equals its default and is skipped, so the unconditional write of the
  // rules leaves the one key and the one signal.
  void resetToDefaultsOnDefaultsWritesOnlyTheRules() {
    Storage storage(iniPath());
    GameSettings settings(storage);
    settings.load();
    QSignalSpy changed(&settings, &GameSettings::changed);
    settings.resetToDefaults();
    QCOMPARE(storedKeys(), QStringList{"set_rules"});
    QCOMPARE(changed.count(), 1);
  }

  void resetToDefaultsRestoresEveryFieldAndTheCrashReporter() {
    Storage storage(iniPath());
    GameSettings settings(storage);
    std::vector<bool> reporter;
    // Records each call to the hook, so the comparisons below check how often the reporter was
    // switched as well as to what.
    settings.crashReporterSwitch = [&](bool on) { reporter.push_back(on); };
    settings.setCrashReportsOn(false);
    settings.setCrashReportsOn(false);
    settings.setTutorialMode(false);
    settings.setHandOrder(HandOrder::descending);
    settings.setGameServer(GameServer::main);
    settings.setTableFelt(TableFelt::crimson);
    GameRules rules;
    rules.minBid = 120;
    settings.setRules(rules);
    // Two calls with false reach the reporter once: the second changes nothing and stops before
    // the hook.
    QCOMPARE(reporter, (std::vector<bool>{false}));

    settings.resetToDefaults();
    QCOMPARE(reporter, (std::vector<bool>{false, true}));
    // The first Storage is still open here, so the reset values have to be readable without
    // waiting for its destructor.
    Storage reopened(iniPath());
    GameSettings reloaded(reopened);
    reloaded.load();
    QVERIFY(reloaded.crashReportsOn());
    QVERIFY(reloaded.tutorialMode());
    QCOMPARE(reloaded.handOrder(), HandOrder::ascending);
    QCOMPARE(reloaded.tableFelt(), TableFelt::green);
    QVERIFY(reloaded.rules() == GameRules());
  }

  // Crash reports wait for the person's answer: a first start allows nothing, the answer is
  // stored even when it equals the default, and a later start knows it was given.
  void crashConsentIsAskedOnceAndKept_data() {
    QTest::addColumn<bool>("send");
    QTest::newRow("yes") << true;
    QTest::newRow("no") << false;
  }
  // For the "yes" row the reporter receives true once, the later "no" is ignored, and the reloaded
  // settings still say true. The "no" row runs the same way with false.
  void crashConsentIsAskedOnceAndKept() {
    QFETCH(bool, send);
    Storage storage(iniPath());
    GameSettings settings(storage);
    std::vector<bool> reporter;
    settings.crashReporterSwitch = [&](bool on) { reporter.push_back(on); };
    settings.load();
    QVERIFY(!settings.crashConsentAnswered());
    // crashReportsOn() is true by default, so permission has to depend on the answer too; taking
    // it from the switch alone would allow reports before anyone was asked.
    QVERIFY(!settings.crashReportingAllowed());

    settings.answerCrashConsent(send);
    QCOMPARE(reporter, std::vector<bool>{send});
    QCOMPARE(settings.crashReportingAllowed(), send);
    // The opposite answer is given on purpose: once answered, a second call must leave the stored
    // choice as it was.
    settings.answerCrashConsent(!send);
    QCOMPARE(settings.crashReportsOn(), send);

    Storage reopened(iniPath());
    GameSettings later(reopened);
    later.load();
    QVERIFY(later.crashConsentAnswered());
    QCOMPARE(later.crashReportsOn(), send);
    QCOMPARE(later.crashReportingAllowed(), send);
  }

  // Using the switch on the options page answers the question too, even switching it to the
  // default; resetting everything does not.
  void theSwitchAnswersTheConsent() {
    Storage storage(iniPath());
    GameSettings settings(storage);
    settings.load();
    settings.resetToDefaults();
    QVERIFY(!settings.crashConsentAnswered());
    // The switch is already on, so this is an equal value, yet it must not be skipped entirely:
    // the answer still has to be recorded and stored.
    settings.setCrashReportsOn(true);
    QVERIFY(settings.crashConsentAnswered());
    QVERIFY(settings.crashReportingAllowed());
    Storage reopened(iniPath());
    GameSettings later(reopened);
    later.load();
    QVERIFY(later.crashConsentAnswered());
  }

  // Fast-forward lasts as long as the object. It has a signal of its own, sent when the value
  // really changes, so setting true twice gives one signal, and listeners to changed hear nothing.
  void fastForwardIsNeitherStoredNorAnnounced() {
    Storage storage(iniPath());
    GameSettings settings(storage);
    QSignalSpy changed(&settings, &GameSettings::changed);
    QSignalSpy fastForward(&settings, &GameSettings::fastForwardChanged);
    settings.setFastForward(true);
    settings.setFastForward(true);
    QCOMPARE(changed.count(), 0);
    QCOMPARE(fastForward.count(), 1);
    QVERIFY(storedKeys().isEmpty());
  }

  // At each speed a readable gift stays three times as long as a hidden one, for example 2100 ms
  // against 700 ms at normal. Fast-forward overrides the speed, so its two rows expect the same
  // numbers for normal and slow.
  void timings_data() {
    QTest::addColumn<GameSettings::AnimationSpeed>("speed");
    QTest::addColumn<bool>("fastForward");
    QTest::addColumn<double>("animDelay");
    QTest::addColumn<int>("readableGiftMs");
    QTest::addColumn<int>("hiddenGiftMs");
    QTest::newRow("slow") << AnimationSpeed::slow << false << 0.32 << 3300 << 1100;
    QTest::newRow("normal") << AnimationSpeed::normal << false << 0.2 << 2100 << 700;
    QTest::newRow("fast") << AnimationSpeed::fast << false << 0.1 << 900 << 300;
    QTest::newRow("instant") << AnimationSpeed::instant << false << 0.01 << 480 << 160;
    QTest::newRow("fast-forward at normal") << AnimationSpeed::normal << true << 0.001 << 0 << 0;
    QTest::newRow("fast-forward at slow") << AnimationSpeed::slow << true << 0.001 << 0 << 0;
  }
  void timings() {
    QFETCH(GameSettings::AnimationSpeed, speed);
    QFETCH(bool, fastForward);
    QFETCH(double, animDelay);
    QFETCH(int, readableGiftMs);
    QFETCH(int, hiddenGiftMs);
    Storage storage(iniPath());
    GameSettings settings(storage);
    settings.setAnimationSpeed(speed);
    settings.setFastForward(fastForward);
    // QCOMPARE compares doubles with a small relative tolerance, so values such as 0.1 need not
    // match to the last bit.
    QCOMPARE(settings.animDelay(), animDelay);
    QCOMPARE(settings.giftDwellMs(true), readableGiftMs);
    QCOMPARE(settings.giftDwellMs(false), hiddenGiftMs);
  }

  // The preferred column stands for the system's list of languages, passed in so that the result
  // does not depend on the machine running the test.
  void resolveLocale_data() {
    QTest::addColumn<GameSettings::AppLanguage>("language");
    QTest::addColumn<QStringList>("preferred");
    QTest::addColumn<QString>("locale");
    QTest::newRow("english whatever the system")
        << AppLanguage::english << QStringList{"ru-RU"} << "en";
    QTest::newRow("russian whatever the system")
        << AppLanguage::russian << QStringList{"de-DE"} << "ru_RU";
    QTest::newRow("system without locales") << AppLanguage::system << QStringList{} << "en";
    QTest::newRow("only the first locale counts")
        << AppLanguage::system << QStringList{"de-DE", "ru-RU"} << "en";
    // The country is not carried over: any Russian resolves to ru_RU, here from ru-UA.
    QTest::newRow("Russian of Ukraine") << AppLanguage::system << QStringList{"ru-UA"} << "ru_RU";
    QTest::newRow("Russian without a country")
        << AppLanguage::system << QStringList{"ru"} << "ru_RU";
    QTest::newRow("not a locale") << AppLanguage::system << QStringList{"xx-YY"} << "en";
  }
  void resolveLocale() {
    QFETCH(GameSettings::AppLanguage, language);
    QFETCH(QStringList, preferred);
    QFETCH(QString, locale);
    const QLocale resolved = GameSettings::resolveLocale(language, preferred);
    // QLocale fills in a country for plain "en", so its name would not be "en"; English is
    // therefore compared by language, while Russian must match by its full name.
    if (locale == QLatin1String("en"))
      QCOMPARE(resolved.language(), QLocale::English);
    else
      QCOMPARE(resolved.name(), locale);
  }

  // A copy counts as a test installation when it is started with the flag or when CMakeCache.txt
  // lies close above its directory. From build/app the file is one level up and from
  // build/app/tests two, and both are accepted; from opt/ledrin/bin/deep it is three and is not.
  // The cache files are left empty, as their presence is enough.
  void testInstallFromFlagOrBuildTree() {
    const QDir root(_dir->path());
    root.mkpath("build/app/tests");
    root.mkpath("opt/ledrin/bin/deep");
    QFile cache(root.filePath("build/CMakeCache.txt"));
    QVERIFY(cache.open(QIODevice::WriteOnly));
    cache.close();
    QFile installedCache(root.filePath("opt/CMakeCache.txt"));
    QVERIFY(installedCache.open(QIODevice::WriteOnly));

    TestMode::resolve({"ledrin"}, root.filePath("build/app"));
    QVERIFY(TestMode::isTestInstall());
    TestMode::resolve({"ledrin"}, root.filePath("build/app/tests"));
    QVERIFY(TestMode::isTestInstall());
    // Three levels up is no longer the copy's own build tree.
    TestMode::resolve({"ledrin"}, root.filePath("opt/ledrin/bin/deep"));
    QVERIFY(!TestMode::isTestInstall());
    // The same directory was refused a moment ago, so the flag alone turns the answer round. Each
    // resolve() replaces the result of the one before, which is process-wide.
    TestMode::resolve({"ledrin", "--test-install"}, root.filePath("opt/ledrin/bin/deep"));
    QVERIFY(TestMode::isTestInstall());
    QTest::ignoreMessage(QtWarningMsg,
                         "[test-mode] could not identify the installer: "
                         "the application's directory is unknown");
    // With neither a flag nor a directory to search, the answer is no, and the warning announced
    // above must appear.
    TestMode::resolve({"ledrin"}, QString());
    QVERIFY(!TestMode::isTestInstall());
  }
};

// Runs under a QCoreApplication, so these tests need no display. The moc file is included after
// the class because Q_OBJECT is used in a source file, not a header.
QTEST_GUILESS_MAIN(SettingsTest)
#include "settings_test.moc"
