// The test console: its unlock, the board's edits of a running local match, ending a hand on
// autopilot, and the game page's hand restarted with a strong hand for a seat. The sheet in the
// real shell is driven by the settings screens' test, which unlocks it from the about dialog.
#include <QElapsedTimer>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <algorithm>
#include <memory>

#include "cheat_board.h"
#include "ledrin.h"
#include "main_game_page.h"
#include "match_recorder.h"
#include "quiet_home.h"
#include "replay_check.h"
#include "saved_game.h"
#include "test_mode.h"

using namespace ledrin;
using namespace ledrin::app;

namespace {

Cards strongHand() {
  using enum Suit;
  using enum Rank;
  return {{hearts, ace}, {hearts, ten}, {hearts, king}, {hearts, queen},
          {spades, ace}, {spades, ten}, {clubs, ace}};
}

bool sameCards(const Cards& a, const Cards& b) {
  return std::is_permutation(a.begin(), a.end(), b.begin(), b.end());
}

// The count a plate's marker shows: 0 when the marker is missing or has no count.
int shownCount(const PlayerInfo& plate, const QString& key) {
  for (const StatusMarker& marker : plate.markers())
    if (marker.key == key) return marker.count.value_or(0);
  return 0;
}

// The counters a stepper sets, how the board and the engine read them back, and the plate marker
// that shows them.
struct CounterCase {
  void (CheatBoard::*set)(int, int);
  int (CheatBoard::*read)(int) const;
  std::vector<PerSeat<Points> MatchCounters::*> engine;
  QString marker;
};
const CounterCase kCounterCases[] = {
    {&CheatBoard::setBolts,
     &CheatBoard::boltsOf,
     {&MatchCounters::boltCounts, &MatchCounters::boltsInARow},
     "bolt"},
    {&CheatBoard::setPasses, &CheatBoard::passesOf, {&MatchCounters::distributionCounts}, "distr"},
    {&CheatBoard::setBarrelTries,
     &CheatBoard::barrelTriesOf,
     {&MatchCounters::barrelAttempts},
     "cask"},
};

}  // namespace

class CheatBoardTest : public QObject {
  Q_OBJECT

  std::unique_ptr<testing::QuietHome> _home;
  // The game page's process-wide store lives in a folder of its own.
  QTemporaryDir _shellHome;

  std::unique_ptr<Ledrin> makeGame() {
    LedrinSetup setup;
    setup.matchSeed = 7;
    setup.seatNames = {"You", "Anna", "Boris"};
    auto game = std::make_unique<Ledrin>(std::move(setup), _home->settings, _home->audio);
    game->setScreenSize(960, 540);
    game->load();
    return game;
  }

  // Waits for the person's bid question, acknowledging the notices on the way.
  static BidPrompt* awaitBid(Ledrin& game) {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 60000) {
      Prompt* prompt = game.currentPrompt();
      if (prompt && !prompt->answered()) {
        if (auto* bid = qobject_cast<BidPrompt*>(prompt)) return bid;
        if (auto* notice = qobject_cast<NoticePrompt*>(prompt)) notice->acknowledge();
      }
      QTest::qWait(10);
    }
    qFatal("the person was never asked to bid");
  }

  // Passes every bid and acknowledges every notice until the person has been asked twice, so
  // that undo is offered.
  static void awaitUndo(Ledrin& game) {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 60000 && !game.canUndo()) {
      Prompt* prompt = game.currentPrompt();
      if (prompt && !prompt->answered()) {
        if (auto* bid = qobject_cast<BidPrompt*>(prompt); bid && !bid->mustOpen())
          bid->pass();
        else if (bid)
          bid->bid(bid->initialBid());
        else if (auto* notice = qobject_cast<NoticePrompt*>(prompt))
          notice->acknowledge();
      }
      QTest::qWait(10);
    }
    QVERIFY2(game.canUndo(), "undo was never offered");
  }

  static void loadWhenMade(MainGamePage& page) {
    connect(&page, &MainGamePage::gameChanged, &page, [&page] {
      if (!page.game()) return;
      page.game()->setScreenSize(960, 540);
      page.game()->load();
    });
  }

  static bool holdsStrongHand(const Ledrin& game, int seat) {
    return game.engine()->currentHand() &&
           sameCards(game.engine()->currentHand()->hands()[seat], strongHand());
  }

  void unlockConsole() {
    if (CheatUnlock::instance().unlocked()) return;
    for (int tap = 0; tap < CheatUnlock::kUnlockingTaps; ++tap)
      CheatUnlock::instance().tapVersion();
  }

  void useTestInstall(bool test) {
    TestMode::resolve(test ? QStringList{"--test-install"} : QStringList{}, _home->dir.path());
  }

 private slots:
  void initTestCase() {
    qputenv("XDG_CONFIG_HOME", _shellHome.path().toUtf8());
    GameSettings::instance().load();
    GameSettings::instance().setLanguage(AppLanguage::english);
    GameSettings::instance().setAnimationSpeed(AnimationSpeed::instant);
  }

  void init() { _home = std::make_unique<testing::QuietHome>(); }

  void stackedDealForSeat2() {
    using enum Suit;
    using enum Rank;
    const Deal deal = CheatBoard::stackedDealFor(2);
    QCOMPARE(deal.hands.size(), std::size_t(3));
    QVERIFY(deal.hands[2] == strongHand());
    const Cards seat0{{spades, nine}, {spades, jack}, {spades, queen}, {spades, king},
                      {clubs, nine},  {clubs, jack},  {clubs, queen}};
    const Cards seat1{{clubs, king},     {clubs, ten},     {diamonds, nine}, {diamonds, jack},
                      {diamonds, queen}, {diamonds, king}, {diamonds, ten}};
    const Cards widow{{diamonds, ace}, {hearts, nine}, {hearts, jack}};
    QVERIFY(deal.hands[0] == seat0);
    QVERIFY(deal.hands[1] == seat1);
    QVERIFY(deal.widow == widow);
  }

  void unlockTakesTenTapsOnATestInstall() {
    static int haptics;
    haptics = 0;
    Haptics::install([] { ++haptics; }, [] {});
    CheatUnlock unlock(_home->audio);
    QSignalSpy changed(&unlock, &CheatUnlock::changed);

    useTestInstall(false);
    for (int tap = 0; tap < 2 * CheatUnlock::kUnlockingTaps; ++tap) unlock.tapVersion();
    QVERIFY(!unlock.unlocked());
    QCOMPARE(unlock.taps(), 0);

    useTestInstall(true);
    for (int tap = 1; tap < CheatUnlock::kUnlockingTaps; ++tap) unlock.tapVersion();
    QVERIFY(!unlock.unlocked());
    QCOMPARE(changed.count(), 0);
    unlock.tapVersion();
    QVERIFY(unlock.available());
    QCOMPARE(unlock.taps(), 0);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(haptics, 1);

    // Unlocked, further taps count for nothing.
    unlock.tapVersion();
    QCOMPARE(unlock.taps(), 0);
    QCOMPARE(changed.count(), 1);
    useTestInstall(false);
    QVERIFY(!unlock.available());
    Haptics::install([] {}, [] {});
  }

  // A stepper's value reaches the engine and wins over the statistics on the plate; below 0 it
  // is stored as 0.
  void steppersStoreAtLeastZero_data() {
    QTest::addColumn<int>("which");
    QTest::newRow("bolts") << 0;
    QTest::newRow("passes") << 1;
    QTest::newRow("barrel tries") << 2;
  }
  void steppersStoreAtLeastZero() {
    QFETCH(int, which);
    const CounterCase& counter = kCounterCases[which];
    auto game = makeGame();
    awaitBid(*game);
    CheatBoard board(*game);
    // The barrel marker counts its tries only while the seat is on the barrel.
    board.setOnBarrel(1, true);

    for (const auto& [value, stored] : {std::pair{2, 2}, std::pair{-3, 0}}) {
      (board.*counter.set)(1, value);
      QCOMPARE((board.*counter.read)(1), stored);
      for (auto field : counter.engine)
        QCOMPARE(int((game->engine()->counters().*field)[1]), stored);
      QCOMPARE(shownCount(game->table()->plate(1), counter.marker), stored);
    }
  }

  void barrelSwitch() {
    auto game = makeGame();
    awaitBid(*game);
    CheatBoard board(*game);
    const GameRules& rules = game->rules();
    board.setScore(2, 500);
    board.setOnBarrel(2, false);
    QCOMPARE(board.scoreOf(2), 500);

    board.setOnBarrel(2, true);
    QVERIFY(board.onBarrelAt(2));
    QCOMPARE(game->observer()->scores[2], rules.barrelThreshold);
    QCOMPARE(game->observer()->scoresAtDeal[2], rules.barrelThreshold);
    board.setOnBarrel(2, false);
    QCOMPARE(board.scoreOf(2), int(rules.barrelThreshold - rules.barrelPenalty));
  }

  // Asked to bid, the person's question is answered for them and the hand plays out, scored as a
  // failed contract without a round-over summary; at the next hand the person decides again.
  void endRoundWhileBidding() {
    auto game = makeGame();
    QPointer<BidPrompt> bid = awaitBid(*game);
    CheatBoard board(*game);
    QStringList shown;
    connect(game.get(), &Ledrin::currentPromptChanged, this, [&] {
      if (game->currentPrompt()) shown << game->currentPrompt()->kind();
    });

    board.endRound(ForcedHandEnding::failedContract);
    QVERIFY(bid->answered());
    QVERIFY(board.endingRound());
    QTRY_VERIFY_WITH_TIMEOUT(!game->history().empty(), 60000);
    const HandRecord record = game->history().front();
    QVERIFY(!record.madeContract);
    QVERIFY(!record.distributed);
    QVERIFY(!shown.contains("roundOver"));

    QTRY_VERIFY_WITH_TIMEOUT(!board.endingRound(), 10000);
    HumanController* human = game->human();
    QVERIFY(!human->autoPlay && !human->autoBid && !human->autoDiscard);
    QVERIFY(awaitBid(*game));
    QCOMPARE(game->history().size(), std::size_t(1));
  }

  // The console appears on a page already playing once it is unlocked; a redeal for seat 2
  // restarts the hand with that seat holding the strong hand, under a fresh board.
  void restartRoundDealsTheStrongHand() {
    useTestInstall(true);
    MainGamePage page(std::nullopt, _home->settings, _home->audio, _home->storage);
    connect(&page, &MainGamePage::gameChanged, this, [&page] {
      if (!page.game()) return;
      page.game()->setScreenSize(960, 540);
      page.game()->load();
    });
    page.build();
    awaitBid(*page.game());

    if (!CheatUnlock::instance().unlocked()) {
      QVERIFY(!page.cheatBoard());
      QCOMPARE(page.game()->table()->layout().chromeWidth(), kLocalChromeWidth);
      for (int tap = 0; tap < CheatUnlock::kUnlockingTaps; ++tap)
        CheatUnlock::instance().tapVersion();
    }
    QVERIFY(page.cheatBoard());
    QCOMPARE(page.game()->table()->layout().chromeWidth(), kCheatChromeWidth);

    QPointer<Ledrin> before = page.game();
    page.restartRound(2);
    QVERIFY(page.game() != before);
    QVERIFY(page.cheatBoard());
    QVERIFY(page.game()->cheatBoard == page.cheatBoard());
    awaitBid(*page.game());
    QVERIFY(page.game()->engine()->currentHand());
    QVERIFY(sameCards(page.game()->engine()->currentHand()->hands()[2], strongHand()));
    useTestInstall(false);
  }

  // The console's deal is part of the hand's start: undo replays the hand on it, the saved match
  // resumes on it, and the archive's record of the match replays on it too.
  void redealIsKeptByUndoResumeAndTheArchive() {
    useTestInstall(true);
    const auto back = qScopeGuard([this] { useTestInstall(false); });
    unlockConsole();
    MainGamePage page(std::nullopt, _home->settings, _home->audio, _home->storage);
    loadWhenMade(page);
    page.build();
    awaitBid(*page.game());
    page.restartRound(1);
    awaitUndo(*page.game());
    if (QTest::currentTestFailed()) return;
    QVERIFY(holdsStrongHand(*page.game(), 1));

    QSignalSpy aborted(&page, &MainGamePage::abortErrorChanged);
    page.undo();
    awaitBid(*page.game());
    QVERIFY(holdsStrongHand(*page.game(), 1));
    QCOMPARE(aborted.count(), 0);

    const std::optional<SavedGame> saved = SavedGame::load(_home->storage);
    QVERIFY(saved);
    QVERIFY(saved->match.presetDeck);
    QVERIFY(sameCards(Deal::fromDeck(*saved->match.presetDeck).hands[1], strongHand()));
    MainGamePage resumed(saved, _home->settings, _home->audio, _home->storage);
    loadWhenMade(resumed);
    resumed.build();
    awaitBid(*resumed.game());
    QVERIFY(holdsStrongHand(*resumed.game(), 1));

    const ArchivedMatch kept = readMatchFile(
        QDir(_home->storage.archiveDirectory()).filePath(MatchRecorder::kCurrentFile));
    QCOMPARE(kept.hands.size(), std::size_t(1));
    QCOMPARE(kept.hands.front().start, saved->match);
    const std::optional<ReplayFault> fault = findReplayFault(kept);
    QVERIFY2(!fault, fault ? qPrintable(fault->reason) : "");
  }
};

QTEST_MAIN(CheatBoardTest)
#include "cheat_board_test.moc"
