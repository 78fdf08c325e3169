// The game page archives its matches: a match left for a new one is archived as abandoned with
// every hand it had, also when it was closed and resumed in between, and with the opponents that
// really played it.
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTest>
#include <bit>
#include <functional>
#include <limits>

#include "main_game_page.h"
#include "neural/features.h"
#include "neural/model.h"
#include "neural/net_random.h"
#include "quiet_home.h"

using namespace ledrin;
using namespace ledrin::app;

namespace {

std::vector<std::uint8_t> smallNet(int inputs, int outputs) {
  GameRandom random(3);
  return randomDenseNet(headLayerShapes(inputs, {8}, outputs), random).toBytes();
}

// A set the reader accepts, with the hand file's first weight replaced by a NaN when `refused`.
ModelFiles modelSet(bool refused) {
  ModelFiles files;
  files.hand = smallNet(HandFeatures::size(), HandHead::kOutputs);
  files.play = smallNet(PlayFeatures::size(), PlayHead::kOutputs);
  if (refused) {
    constexpr std::size_t kFirstWeight = 20 + 16;
    const auto nan = std::bit_cast<std::uint32_t>(std::numeric_limits<float>::quiet_NaN());
    for (int b = 0; b < 4; ++b) (*files.hand)[kFirstWeight + b] = std::uint8_t(nan >> (8 * b));
  }
  return files;
}

}  // namespace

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
  // At master a neural player whose files are missing or refused leaves classic opponents: the
  // match is archived as played at hard by "classic-2" seats, not as a neural match.
  void theOpponentsThatPlayedAreArchived_data() {
    QTest::addColumn<int>("chosen");
    QTest::addColumn<int>("files");  // 0 none packaged, 1 refused, 2 valid
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("difficulty");
    const int master = int(AiDifficulty::master);
    const int hard = int(AiDifficulty::hard);
    QTest::newRow("master, valid files") << master << 2 << "neural" << master;
    QTest::newRow("master, refused hand file") << master << 1 << "classic-2" << hard;
    QTest::newRow("master, no files") << master << 0 << "classic-2" << hard;
    QTest::newRow("normal") << int(AiDifficulty::normal) << 2 << "classic-1"
                            << int(AiDifficulty::normal);
  }

  void theOpponentsThatPlayedAreArchived() {
    QFETCH(int, chosen);
    QFETCH(int, files);
    QFETCH(QString, kind);
    QFETCH(int, difficulty);
    _home->settings.setAiDifficulty(AiDifficulty(chosen));
    MainGamePage page(std::nullopt, _home->settings, _home->audio, _home->storage);
    page.modelFiles = [files]() -> std::optional<ModelFiles> {
      if (files == 0) return std::nullopt;
      return modelSet(files == 1);
    };
    if (files < 2 && chosen == int(AiDifficulty::master))
      QTest::ignoreMessage(QtWarningMsg,
                           "MainGamePage: the neural player is unavailable; the archive records "
                           "the opponents as classic-2 at hard");
    attach(page);
    QVERIFY(playUntilHand(page, 0));
    const SavedGame saved = *SavedGame::load(_home->storage);
    page.restart();

    const std::vector<ArchivedMatch> matches = archived();
    QCOMPARE(matches.size(), std::size_t(1));
    const ArchivedMatch& match = matches.front();
    QCOMPARE(int(match.difficulty), difficulty);
    QCOMPARE(match.seats.size(), std::size_t(3));
    QCOMPARE(match.seats[0].kind, QStringLiteral("person"));
    QCOMPARE(match.seats[1].kind, kind);
    QCOMPARE(match.seats[2].kind, kind);
    // The saved match keeps the difficulty chosen: the next start tries the neural player again.
    QCOMPARE(int(saved.difficulty), chosen);
  }
};

QTEST_MAIN(MatchArchivingTest)
#include "match_archiving_test.moc"
