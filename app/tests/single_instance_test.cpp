// One copy of the application per data folder: a second claim on a folder finds the first and
// reaches it; a claim on another folder, or after the holder crashed, is free.
#include <sys/wait.h>
#include <unistd.h>
#include <QDir>
#include <QFile>
#include <QLocalSocket>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "single_instance.h"

using namespace ledrin::app;

class SingleInstanceTest : public QObject {
  Q_OBJECT

  std::unique_ptr<QTemporaryDir> _dir;

  QString folder(const QString& name) const { return _dir->filePath(name); }

 private slots:
  void init() { _dir = std::make_unique<QTemporaryDir>(); }

  void aSecondClaimOnOneFolderReachesTheFirst() {
    SingleInstance first(folder("data"));
    QCOMPARE(first.claim(), SingleInstance::Claim::first);
    QVERIFY(QFile::exists(folder("data/") + SingleInstance::kLockFile));

    SingleInstance second(folder("data"));
    QCOMPARE(second.claim(), SingleInstance::Claim::another);
    QSignalSpy raised(&first, &SingleInstance::raiseRequested);
    QVERIFY(second.askHolderToRaise());
    QVERIFY(raised.wait(10000));
    QCOMPARE(raised.count(), 1);
  }

  // The other spelling of the same folder is the same folder.
  void aFolderIsOneFolderHoweverItIsSpelt() {
    SingleInstance first(folder("data"));
    QCOMPARE(first.claim(), SingleInstance::Claim::first);
    SingleInstance second(folder("other/../data/"));
    QCOMPARE(second.claim(), SingleInstance::Claim::another);
    QCOMPARE(SingleInstance::serverName(folder("other/../data/")),
             SingleInstance::serverName(folder("data")));
  }

  // Runs with private homes have folders of their own and never meet.
  void foldersAreIndependent() {
    SingleInstance a(folder("a"));
    SingleInstance b(folder("b"));
    QCOMPARE(a.claim(), SingleInstance::Claim::first);
    QCOMPARE(b.claim(), SingleInstance::Claim::first);
    QVERIFY(SingleInstance::serverName(folder("a")) != SingleInstance::serverName(folder("b")));
  }

  void aClosedHolderFreesItsFolder() {
    auto first = std::make_unique<SingleInstance>(folder("data"));
    QCOMPARE(first->claim(), SingleInstance::Claim::first);
    first.reset();
    SingleInstance next(folder("data"));
    QCOMPARE(next.claim(), SingleInstance::Claim::first);
  }

  // A holder killed with its lock file and its socket file still in place (a crash, SIGKILL)
  // must not keep the folder: the next claim takes it and can be reached.
  void aCrashedHoldersLeftoversDoNotBlock() {
    const pid_t child = fork();
    QVERIFY(child >= 0);
    if (child == 0) {
      auto* holder = new SingleInstance(folder("data"));  // never destroyed: it dies holding
      _exit(holder->claim() == SingleInstance::Claim::first ? 0 : 1);
    }
    int status = 0;
    QCOMPARE(waitpid(child, &status, 0), child);
    QVERIFY(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    QVERIFY(QFile::exists(folder("data/") + SingleInstance::kLockFile));

    SingleInstance next(folder("data"));
    QCOMPARE(next.claim(), SingleInstance::Claim::first);
    SingleInstance later(folder("data"));
    QCOMPARE(later.claim(), SingleInstance::Claim::another);
    QSignalSpy raised(&next, &SingleInstance::raiseRequested);
    QVERIFY(later.askHolderToRaise());
    QVERIFY(raised.wait(10000));
  }

  // A lock file that names no process (a full disk let its holder create it but write nothing)
  // cannot be judged stale; with nobody answering, a later start takes the folder over instead
  // of never starting, and can be reached there.
  void anUnjudgeableLockIsTakenOver() {
    QVERIFY(QDir().mkpath(folder("data")));
    QFile empty(folder("data/") + SingleInstance::kLockFile);
    QVERIFY(empty.open(QIODevice::WriteOnly));
    empty.close();
    SingleInstance next(folder("data"));
    QCOMPARE(next.claim(), SingleInstance::Claim::another);
    QVERIFY(!next.askHolderToRaise(300));
    QCOMPARE(next.takeOver(), SingleInstance::Claim::first);
    SingleInstance later(folder("data"));
    QCOMPARE(later.claim(), SingleInstance::Claim::another);
    QSignalSpy raised(&next, &SingleInstance::raiseRequested);
    QVERIFY(later.askHolderToRaise());
    QVERIFY(raised.wait(10000));
  }

  // Without a holder listening, the request fails instead of waiting for ever.
  void nobodyToAskIsAFailure() {
    SingleInstance lone(folder("data"));
    QVERIFY(!lone.askHolderToRaise(300));
  }

  // Something else than the request on the socket raises nothing.
  void onlyTheRequestRaises() {
    SingleInstance first(folder("data"));
    QCOMPARE(first.claim(), SingleInstance::Claim::first);
    QSignalSpy raised(&first, &SingleInstance::raiseRequested);
    QLocalSocket stranger;
    stranger.connectToServer(SingleInstance::serverName(folder("data")));
    QVERIFY(stranger.waitForConnected(5000));
    stranger.write("hello\n");
    QVERIFY(stranger.waitForBytesWritten(5000));
    QTRY_COMPARE_WITH_TIMEOUT(stranger.state(), QLocalSocket::UnconnectedState, 10000);
    QCOMPARE(raised.count(), 0);
  }
};

QTEST_MAIN(SingleInstanceTest)
#include "single_instance_test.moc"
