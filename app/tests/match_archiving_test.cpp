// The game page archives its matches: a match left for a new one is archived as abandoned with
// every hand it had, also when it was closed and resumed in between.
#include <QElapsedTimer>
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
