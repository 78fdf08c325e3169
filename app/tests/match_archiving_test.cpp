// The game page archives its matches: a match left for a new one is archived as abandoned with
// every hand it had, also when it was closed and resumed in between.
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTest>
#include <functional>

#include "main_game_page.h"
#include "quiet_home.h"

using namespace ledrin;
using namespace ledrin::app;

class MatchArchivingTest : public QObject {
  Q_OBJECT

  std::unique_ptr<testing::QuietHome> _home;

  // Answers every question as a cautious player would until the saved match has reached the
  // start of hand `handNo`.
  bool playUntilHand(MainGamePage& page, int handNo) {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 120000) {
      const std::optional<SavedGame> saved = SavedGame::load(_home->storage);
      if (saved && saved->match.handNo >= handNo) return true;
      if (page.game()) page.game()->releaseOutstandingQuestion();
      QTest::qWait(5);
    }
    return false;
  }

  // Answers every question until the game-over overlay shows.
  bool playUntilOver(MainGamePage& page) {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 300000) {
      if (page.game() && qobject_cast<GameOverPrompt*>(page.game()->currentPrompt())) return true;
      if (page.game()) page.game()->releaseOutstandingQuestion();
      QTest::qWait(5);
    }
    return false;
  }

  // The page's game is laid out and started as the page's view does it.
  static void attach(MainGamePage& page) {
    QObject::connect(&page, &MainGamePage::gameChanged, &page, [&page] {
      if (!page.game()) return;
      page.game()->setScreenSize(960, 540);
      page.game()->load();
      page.game()->resumeQuestions();
    });
    page.build();
  }

  std::vector<ArchivedMatch> archived() {
    return MatchArchive(_home->storage.archiveDirectory()).matches();
  }

 private slots:
  void initTestCase() {
    MainGamePage::pauseScale = 0;
    MainGamePage::fixedSeed = 31;
  }
  void init() { _home = std::make_unique<testing::QuietHome>(); }

  void aMatchLeftForANewOneIsArchived() {
    MainGamePage page(std::nullopt, _home->settings, _home->audio, _home->storage);
    attach(page);
    QVERIFY(playUntilHand(page, 2));
    const SavedGame saved = *SavedGame::load(_home->storage);
    QVERIFY(archived().empty());
    page.restart();
    const std::vector<ArchivedMatch> matches = archived();
    QCOMPARE(matches.size(), std::size_t(1));
    const ArchivedMatch& match = matches.front();
    QCOMPARE(match.ending, MatchEnding::abandoned);
    QCOMPARE(match.matchSeed, saved.matchSeed);
    QCOMPARE(match.seats.size(), std::size_t(3));
    QCOMPARE(match.seats[0].kind, QStringLiteral("person"));
    QCOMPARE(match.hands.back().start, saved.match);
    std::vector<HandRecord> records;
    for (const ArchivedHand& hand : match.hands)
      if (hand.record) records.push_back(*hand.record);
    QVERIFY(records == saved.match.history);
    QCOMPARE(match.hands.front().start.handNo, 0);
  }

  // A short match whose end the archive cannot take (where its folder should be is a file, as
  // good as a full disk): the saved match stays, and the next start plays it to its end again
  // and archives it as finished, counting every hand; only then is the save cleared.
  void aMatchTheArchiveRefusedIsArchivedAtTheNextStart() {
    GameRules rules;
    rules.winningScore = 400;
    rules.barrelThreshold = 300;
    _home->settings.setRules(rules);
    const QString folder = _home->storage.archiveDirectory();
    QVERIFY(QDir().mkpath(QFileInfo(folder).absolutePath()));
    {
      QFile blocker(folder);
      QVERIFY(blocker.open(QIODevice::WriteOnly));
    }
    std::optional<SavedGame> kept;
    {
      MainGamePage first(std::nullopt, _home->settings, _home->audio, _home->storage);
      attach(first);
      QVERIFY(playUntilOver(first));
      kept = SavedGame::load(_home->storage);
      QVERIFY(kept);
    }
    QVERIFY(QFile::remove(folder));
    MainGamePage again(SavedGame::load(_home->storage), _home->settings, _home->audio,
                       _home->storage);
    attach(again);
    QVERIFY(playUntilOver(again));
    QVERIFY(!SavedGame::load(_home->storage));
    const std::vector<ArchivedMatch> matches = archived();
    QCOMPARE(matches.size(), std::size_t(1));
    QVERIFY(matches.front().ending != MatchEnding::abandoned);
    LifetimeTotals totals;
    totals.add(matches.front());
    QCOMPARE(totals.hands, int(kept->match.history.size()) + 1);
  }

  // Closed in its third hand and resumed from the store by a new page: the archive still gets the
  // hands played before the close.
  void aResumedMatchIsArchivedWhole() {
    {
      MainGamePage first(std::nullopt, _home->settings, _home->audio, _home->storage);
      attach(first);
      QVERIFY(playUntilHand(first, 2));
    }
    MainGamePage again(SavedGame::load(_home->storage), _home->settings, _home->audio,
                       _home->storage);
    attach(again);
    QVERIFY(playUntilHand(again, 3));
    const SavedGame saved = *SavedGame::load(_home->storage);
    again.restart();
    const std::vector<ArchivedMatch> matches = archived();
    QCOMPARE(matches.size(), std::size_t(1));
    QCOMPARE(matches.front().hands.front().start.handNo, 0);
    std::vector<HandRecord> records;
    for (const ArchivedHand& hand : matches.front().hands)
      if (hand.record) records.push_back(*hand.record);
    QVERIFY(records == saved.match.history);
  }
};

QTEST_MAIN(MatchArchivingTest)
#include "match_archiving_test.moc"
