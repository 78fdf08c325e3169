#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>

#include "set_aside.h"
#include "storage.h"

using namespace ledrin;
using namespace ledrin::app;

class StorageTest : public QObject {
  Q_OBJECT

  std::unique_ptr<QTemporaryDir> _dir;

  QString iniPath() const { return _dir->filePath(QStringLiteral("preferences.ini")); }
  // The file as another program (or a hand) wrote it.
  void writeFile(const QString& path, const QByteArray& content) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
  }

 private slots:
  void init() { _dir = std::make_unique<QTemporaryDir>(); }

  void valuesByType() {
    Storage storage(iniPath());
    QCOMPARE(storage.getBool("missing"), std::nullopt);
    QCOMPARE(storage.getString("missing"), std::nullopt);
    QVERIFY(storage.putBool("flag", false));
    QVERIFY(storage.putString("name", "Алёша, 2"));
    QVERIFY(storage.putString("word", "yes"));
    QCOMPARE(storage.getBool("flag"), std::optional<bool>(false));
    QCOMPARE(storage.getString("name"), std::optional<QString>("Алёша, 2"));
    QCOMPARE(storage.getBool("word"), std::nullopt);
    QVERIFY(storage.remove("flag"));
    QCOMPARE(storage.getBool("flag"), std::nullopt);
  }

  // An ini file keeps no types: what an earlier run stored reads back as text.
  void fileWrittenByAnEarlierRun() {
    writeFile(iniPath(), "[General]\non=true\noff=false\nnumber=1\nlist=a, b\ntext=hello\n");
    Storage storage(iniPath());
    QCOMPARE(storage.getBool("on"), std::optional<bool>(true));
    QCOMPARE(storage.getBool("off"), std::optional<bool>(false));
    QCOMPARE(storage.getBool("number"), std::nullopt);
    QCOMPARE(storage.getString("list"), std::nullopt);
    QCOMPARE(storage.getString("text"), std::optional<QString>("hello"));
  }

  void gameStateRoundTripAndClear() {
    Storage storage(iniPath());
    QCOMPARE(storage.gameStatePath(), _dir->filePath("game_state.json"));
    QCOMPARE(storage.loadGameState(), std::nullopt);
    const Json state = {{"version", 2}, {"text", "a \"quoted\" line;\nwith = signs, Юникод"}};
    QVERIFY(storage.saveGameState(state));
    QCOMPARE(Storage(iniPath()).loadGameState(), std::optional<Json>(state));
    writeFile(storage.gameStatePath() + ".Ab12Cd", "{\"version\"");
    writeFile(_dir->filePath("kept.json.Ab12Cd"), "another file");
    QVERIFY(storage.clearGameState());
    QCOMPARE(QDir(_dir->path()).entryList(QDir::Files), QStringList{"kept.json.Ab12Cd"});
    QCOMPARE(storage.loadGameState(), std::nullopt);
    QVERIFY(storage.clearGameState());
  }

  void unreadableGameState() {
    Storage storage(iniPath());
    writeFile(storage.gameStatePath(), "{\"version\": 2");
    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression("^Discarding corrupted game state: .*parse error"));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^SetAsideFiles: .* kept as "));
    QCOMPARE(storage.loadGameState(), std::nullopt);

    // No JSON object, no regular file, or more than any saved match: set aside the same way,
    // and never read without end.
    const QString fifo = _dir->filePath("fifo");
    QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    for (const QString& target : {QString(), fifo, QStringLiteral("/dev/zero")}) {
      QFile::remove(storage.gameStatePath());
      if (target.isEmpty())
        writeFile(storage.gameStatePath(), "[2]");
      else
        QVERIFY(QFile::link(target, storage.gameStatePath()));
      SetAsideFiles::instance().takeNews();
      QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Discarding corrupted game state: "));
      QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^SetAsideFiles: .* kept as "));
      QCOMPARE(storage.loadGameState(), std::nullopt);
      QVERIFY(!QFileInfo::exists(storage.gameStatePath()));
      QCOMPARE(SetAsideFiles::instance().takeNews().size(), std::size_t(1));
    }
  }

  // Where the files cannot be written, both kinds of write report it; the saved game also keeps
  // its previous content. A later write that succeeds is a success, not the earlier failure.
  void refusedWritesAreReported() {
    const QString blocker = _dir->filePath("config");
    writeFile(blocker, "not a directory");
    Storage blocked(blocker + "/preferences.ini");
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Storage: could not write \"first\""));
    QVERIFY(!blocked.putString("first", "1"));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Storage: could not save the game"));
    QVERIFY(!blocked.saveGameState({{"version", 2}}));

    QVERIFY(QFile::remove(blocker));
    QVERIFY(QDir(_dir->path()).mkdir("config"));
    QVERIFY(blocked.putString("second", "2"));
    QCOMPARE(blocked.getString("second"), std::optional<QString>("2"));

    // A saved game whose file name is taken by a directory cannot be replaced.
    Storage storage(iniPath());
    QVERIFY(QDir(_dir->path()).mkdir("game_state.json"));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Storage: could not save the game"));
    QVERIFY(!storage.saveGameState({{"version", 2}}));
  }

  // A preferences file that no settings file can be (a pipe would block the first read for ever,
  // a device would never end) is set aside before it is opened; the settings start afresh.
  void unreadablePreferencesAreSetAside() {
    const QString fifo = _dir->filePath("fifo");
    QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    for (const QString& target : {fifo, QStringLiteral("/dev/zero")}) {
      QFile::remove(iniPath());
      QVERIFY(QFile::link(target, iniPath()));
      SetAsideFiles::instance().takeNews();
      QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Storage: the preferences file .* is "
                                                            "not a regular file"));
      QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^SetAsideFiles: .* kept as "));
      Storage storage(iniPath());
      const std::vector<SetAsideFiles::Entry> news = SetAsideFiles::instance().takeNews();
      QCOMPARE(news.size(), std::size_t(1));
      QCOMPARE(news[0].kind, SetAsideFiles::Kind::preferences);
      QCOMPARE(storage.getString("set_language"), std::nullopt);
      QVERIFY(storage.putString("set_language", "russian"));
      QCOMPARE(storage.getString("set_language"), std::optional<QString>("russian"));
    }
  }

  // A disk that takes only part of a save (full, or a quota: here a file size limit) leaves the
  // old saved game whole, and the failure names the system's reason, not "Unknown error".
  void aSaveCutShortKeepsTheOldOne() {
    Storage storage(iniPath());
    const Json old = {{"version", 2}, {"small", true}};
    QVERIFY(storage.saveGameState(old));
    Json large = old;
    large["padding"] = std::string(4096, 'x');
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit saved{};
    QCOMPARE(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    rlimit small = saved;
    small.rlim_cur = 1024;
    QCOMPARE(::setrlimit(RLIMIT_FSIZE, &small), 0);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Storage: could not save the game.*"
                                                          "File too large"));
    const bool written = storage.saveGameState(large);
    QCOMPARE(::setrlimit(RLIMIT_FSIZE, &saved), 0);
    QVERIFY(!written);
    QCOMPARE(storage.loadGameState(), std::optional(old));
    QCOMPARE(storage.lastWriteProblem().cause, QStringLiteral("other"));
    QCOMPARE(storage.lastWriteProblem().detail, QStringLiteral("File too large"));
    QVERIFY(storage.saveGameState(large));
  }

  // QSettings reports a malformed file for the rest of an object's life; the write that repairs
  // it is still a success.
  void writeToAMalformedFileSucceeds() {
    writeFile(iniPath(), "[General\nkept=1\n");
    Storage storage(iniPath());
    QTest::failOnWarning(QRegularExpression("."));
    QVERIFY(storage.putString("name", "value"));
    QVERIFY(storage.putBool("flag", true));
    QCOMPARE(storage.getString("kept"), std::optional<QString>("1"));
  }
};

QTEST_GUILESS_MAIN(StorageTest)
#include "storage_test.moc"
