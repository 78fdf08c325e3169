// The table observer driven directly, as the engine or the network driver would: which prompts it
// asks and when, what it does to the cards, and the scores and hand points it keeps. The prompter
// and the texts are fakes that record what is asked and answer at once.
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <memory>

#include "game_audio.h"
#include "game_settings.h"
#include "storage.h"
#include "table_observer.h"

using namespace ledrin;
using namespace ledrin::app;

namespace {

using enum Suit;
using enum Rank;

class SilentPlayer : public SoundPlayer {
 public:
  bool isPlaying() const override { return false; }
  void play() override {}
};

class RecordingPrompter : public TablePrompter {
 public:
  QStringList calls;
  std::vector<RoundSummary> roundsOver;
  std::vector<MatchSummary> gamesOver;
  // Called as the round-over dialog comes up, to look at the table under it.
  std::function<void()> atRoundOver;

  Task<void> acknowledge() override { return answered(QStringLiteral("acknowledge")); }
  Task<void> acknowledgeTrick() override { return answered(QStringLiteral("acknowledgeTrick")); }
  Task<void> confirmWidow(int declarerSeat) override {
    return answered(QStringLiteral("confirmWidow %1").arg(declarerSeat));
  }
  Task<void> showAuctionWon(int seat, Points contract) override {
    return answered(QStringLiteral("showAuctionWon %1 %2").arg(seat).arg(contract));
  }
  Task<void> showRoundOver(RoundSummary summary) override {
    roundsOver.push_back(std::move(summary));
    if (atRoundOver) atRoundOver();
    return answered(QStringLiteral("showRoundOver"));
  }
  Task<void> showGameOver(MatchSummary summary) override {
    gamesOver.push_back(std::move(summary));
    return answered(QStringLiteral("showGameOver"));
  }

 private:
  Task<void> answered(const QString& call) {
    calls << call;
    return Task<void>::ready();
  }
};

class PlainTexts : public TableTexts {
 public:
  QString marriage(int seat, Suit, Points points) const override {
    return QStringLiteral("marriage %1 +%2").arg(seat).arg(points);
  }
  QString playingContract(int seat, Points contract) const override {
    return QStringLiteral("%1 plays %2").arg(seat).arg(contract);
  }
  QString hiddenGame(int seat) const override { return QStringLiteral("%1 dark").arg(seat); }
  QString unhide(int seat) const override { return QStringLiteral("%1 unhides").arg(seat); }
  QString gaveUp(int seat) const override { return QStringLiteral("%1 gave up").arg(seat); }
  QString giftTo(int seat) const override { return QStringLiteral("gift to %1").arg(seat); }
  QString contractBubble(Points contract, bool dark) const override {
    return QString::number(contract) + (dark ? QStringLiteral(" dark") : QString());
  }
  QString passBubble() const override { return QStringLiteral("Pass"); }
  QString redeal() const override { return QStringLiteral("Redeal"); }
  QString goldenDeal() const override { return QStringLiteral("Golden deal"); }
  QString giveAwayCards(int count) const override { return QStringLiteral("Give %1").arg(count); }
  QString seatName(int seat) const override { return QStringLiteral("Seat %1").arg(seat); }
};

// Hands of the cards in index order: seat 0 the spades and the nine of clubs, the widow the
// king, ten and ace of hearts.
Deal orderedDeal() {
  Cards deck;
  for (int index = 0; index < kDeckSize; ++index) deck.push_back(Card::fromIndex(index));
  return Deal::fromDeck(deck);
}

HandPlayOutcome played(int declarer, Points contract, std::optional<HandTally> tally) {
  HandPlayOutcome outcome;
  outcome.declarerSeat = declarer;
  outcome.contract = contract;
  outcome.distributed = !tally;
  outcome.tally = tally;
  return outcome;
}

// A hand that was not made here was given up, which is all these tests need.
HandRecord scored(int declarer, Points contract, bool made, std::vector<Points> scoresAfter,
                  std::vector<ScoreEvent> events = {}) {
  HandRecord record;
  record.declarerSeat = declarer;
  record.contract = contract;
  record.madeContract = made;
  record.distributed = !made;
  record.scoresAfter = std::move(scoresAfter);
  record.scoreEvents = std::move(events);
  return record;
}

}  // namespace

class TableObserverTest : public QObject {
  Q_OBJECT

  std::unique_ptr<QTemporaryDir> _dir;
  std::unique_ptr<Storage> _storage;
  std::unique_ptr<GameSettings> _settings;
  std::unique_ptr<GameAudio> _audio;
  std::unique_ptr<CardTable> _table;
  std::unique_ptr<RecordingPrompter> _prompter;
  std::unique_ptr<PlainTexts> _texts;
  std::unique_ptr<TableObserver> _observer;
  int _scoreRefreshes = 0;
  const Deal _deal = orderedDeal();

  TableObserver& observer() { return *_observer; }
  RecordingPrompter& prompter() { return *_prompter; }

  // Runs one notification to its end, as the engine awaits it.
  void run(Task<void> notification, int timeoutMs = 10000) {
    bool done = false;
    Task<void> root = start(std::move(notification), [&done](auto&&) { done = true; });
    QTRY_VERIFY_WITH_TIMEOUT(done, timeoutMs);
  }

  // A replayed hand settles without the event loop: every notification ends before `start`
  // returns.
  void runAtOnce(Task<void> notification) {
    bool done = false;
    Task<void> root = start(std::move(notification), [&done](auto&&) { done = true; });
    QVERIFY2(done, "a notification waited although the table skips ahead");
  }

  std::vector<CardComponent*> widowCards() const {
    std::vector<CardComponent*> found;
    for (Card c : _deal.widow) found.push_back(_table->componentFor(c));
    return found;
  }

 private slots:
  void init() {
    _dir = std::make_unique<QTemporaryDir>();
    _storage = std::make_unique<Storage>(_dir->filePath("prefs.ini"));
    _settings = std::make_unique<GameSettings>(*_storage);
    _settings->setAnimationSpeed(AnimationSpeed::instant);
    _audio = std::make_unique<GameAudio>(
        [](const QString&) { return std::make_unique<SilentPlayer>(); });
    _table = std::make_unique<CardTable>(*_settings);
    _prompter = std::make_unique<RecordingPrompter>();
    _texts = std::make_unique<PlainTexts>();
    _scoreRefreshes = 0;
    _observer = std::make_unique<TableObserver>(
        *_table, *_texts, [this] { ++_scoreRefreshes; }, *_prompter, *_settings, *_audio);
  }

  void cleanup() {
    _observer.reset();
    _table.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  // Skipping ahead (a resumed hand replayed, a resynchronisation) asks for nothing but the end of
  // the match, yet the cards still end where the hand left them and the points still count.
  void skippingAheadAsksOnlyForTheGameOver() {
    _settings->setConfirmSteps(true);
    _settings->setFastForward(true);
    observer().skipPacing = true;
    const Card aceOfSpades{spades, ace}, aceOfClubs{clubs, ace}, aceOfDiamonds{diamonds, ace};

    runAtOnce(observer().onDeal(_deal));
    runAtOnce(observer().onBid(1, Bid::of(100)));
    runAtOnce(observer().onBid(2, Bid::pass()));
    runAtOnce(observer().onBid(0, Bid::of(110)));
    runAtOnce(observer().onAuctionWon(0, 110));
    runAtOnce(observer().onWidowRevealed(true));
    runAtOnce(observer().onWidowTaken(0));
    runAtOnce(observer().onGift(1, Card{hearts, ace}, false));
    runAtOnce(observer().onGift(2, Card{clubs, nine}, true));
    runAtOnce(observer().onContractRaised(120));
    runAtOnce(observer().onTrickStart(0));
    Trick trick(0, std::nullopt);
    const std::pair<int, Card> plays[] = {{0, aceOfSpades}, {1, aceOfClubs}, {2, aceOfDiamonds}};
    for (const auto& [seat, cardPlayed] : plays) {
      trick.add(seat, cardPlayed);
      runAtOnce(observer().onCardPlayed(seat, cardPlayed, trick));
    }
    runAtOnce(observer().onMarriage(0, spades, 40));
    runAtOnce(observer().onFourAcesBonus(0));
    runAtOnce(observer().onTrickWon(0, 33));
    runAtOnce(observer().onRedeal());
    runAtOnce(observer().onDistribute(0));
    runAtOnce(observer().onHandFinished(played(0, 120, HandTally{{33, 0, 0}, {240, 0, 0}})));
    const HandRecord record = scored(0, 120, true, {120, 0, 0});
    runAtOnce(observer().onHandScored(record));
    const MatchResult result{.winner = 0, .scores = {1000, 200, 100}, .history = {record}};
    runAtOnce(observer().onMatchFinished(result));

    QCOMPARE(prompter().calls, QStringList{"showGameOver"});
    QCOMPARE(prompter().gamesOver.size(), std::size_t(1));
    QVERIFY(prompter().gamesOver.front() == MatchSummary::fromResult(result));

    for (Card played : {aceOfSpades, aceOfClubs, aceOfDiamonds})
      QCOMPARE(_table->componentFor(played)->seat(), CardPlace::collected);
    QCOMPARE(_table->componentFor(Card{hearts, ace})->seat(), 1);
    QCOMPARE(_table->componentFor(Card{clubs, nine})->seat(), 2);
    QVERIFY(_table->widowRevealed());
    QVERIFY(observer().declarerSeat == 0);
    QCOMPARE(observer().contract, Points(120));
    QVERIFY(observer().trumpSuit == spades);
    QVERIFY((observer().handPoints == PerSeat<Points>{40 + 200 + 33, 0, 0}));
    QVERIFY((observer().scores == PerSeat<Points>{120, 0, 0}));
    QVERIFY(!observer().pendingTally);
    QVERIFY(_scoreRefreshes > 0);
  }

  // Unless the rules show it, an opponent's widow stays face down; the human's own is always
  // turned over, and a widow shown to the table is confirmed below the cards.
  void widowFaceUpOnlyWhenItMayBeSeen() {
    _settings->setConfirmSteps(true);
    struct Case {
      const char* what;
      int declarer;
      bool shown;
      bool faceUp;
      QStringList calls;
    };
    const Case cases[] = {
        {"opponent's widow hidden", 1, false, false, {"showAuctionWon 1 100"}},
        {"opponent's widow shown", 2, true, true, {"showAuctionWon 2 100", "confirmWidow 2"}},
        {"own widow, hidden from the table",
         0,
         false,
         true,
         {"showAuctionWon 0 100", "confirmWidow 0"}},
    };
    for (const Case& c : cases) {
      prompter().calls.clear();
      run(observer().onDeal(_deal));
      run(observer().onAuctionWon(c.declarer, 100));
      run(observer().onWidowRevealed(c.shown));
      QVERIFY2(prompter().calls == c.calls,
               qPrintable(QStringLiteral("%1: %2").arg(c.what, prompter().calls.join(", "))));
      QVERIFY2(_table->widowRevealed() == c.faceUp, c.what);
      for (CardComponent* component : widowCards())
        QVERIFY2(component->backVisible() == !c.faceUp, c.what);
    }
  }

  void fourAcesAddExactly200() {
    observer().skipPacing = true;
    run(observer().onDeal(_deal));
    run(observer().onMarriage(1, hearts, 100));
    const int refreshes = _scoreRefreshes;

    run(observer().onFourAcesBonus(1));
    QVERIFY((observer().handPoints == PerSeat<Points>{0, 300, 0}));
    QCOMPARE(_scoreRefreshes, refreshes + 1);
    run(observer().onFourAcesBonus(0));
    QVERIFY((observer().handPoints == PerSeat<Points>{200, 300, 0}));

    // Hand points belong to one hand.
    run(observer().onDeal(_deal));
    QVERIFY((observer().handPoints == PerSeat<Points>{}));
  }

  // With "confirm each step" on in a local match, only a step that concerns the human waits for
  // an OK; the others, and every step online, hold the table for a while instead.
  void confirmationsOnlyForTheHumansSteps() {
    struct Case {
      const char* what;
      std::function<Task<void>(TableObserver&)> event;
      bool localMatch;
      bool confirmSteps;
      QStringList calls;
    };
    const Case cases[] = {
        {"own four aces",
         [](TableObserver& o) { return o.onFourAcesBonus(0); },
         true,
         true,
         {"acknowledge"}},
        {"an opponent's four aces",
         [](TableObserver& o) { return o.onFourAcesBonus(2); },
         true,
         true,
         {}},
        {"own four aces, confirmations off",
         [](TableObserver& o) { return o.onFourAcesBonus(0); },
         true,
         false,
         {}},
        {"own four aces online",
         [](TableObserver& o) { return o.onFourAcesBonus(0); },
         false,
         true,
         {}},
        {"a redeal", [](TableObserver& o) { return o.onRedeal(); }, true, true, {"acknowledge"}},
        // The human gave up through a prompt already; asking again would be a second OK.
        {"own distribution", [](TableObserver& o) { return o.onDistribute(0); }, true, true, {}},
        {"a trick",
         [](TableObserver& o) { return o.onTrickWon(1, 10); },
         true,
         true,
         {"acknowledgeTrick"}},
        {"a trick online", [](TableObserver& o) { return o.onTrickWon(1, 10); }, false, true, {}},
    };
    for (const Case& c : cases) {
      prompter().calls.clear();
      observer().localMatch = c.localMatch;
      _settings->setConfirmSteps(c.confirmSteps);
      run(c.event(observer()));
      QVERIFY2(prompter().calls == c.calls,
               qPrintable(QStringLiteral("%1: %2").arg(c.what, prompter().calls.join(", "))));
    }
  }

  // Without "confirm each step" the won auction and the widow are shown for a beat and the game
  // goes on by itself; with it, each waits for an OK. The widow an opponent takes stays longest,
  // for the person to learn its cards.
  void contractAndWidowWaitForAnOkOnlyWhenStepsAreConfirmed() {
    const TablePacing pacing = observer().pacing();
    struct Case {
      const char* what;
      int declarer;
      bool confirmSteps;
      QStringList calls;
      std::vector<int> pauses;
    };
    const Case cases[] = {
        {"own contract", 0, false, {}, {pacing.read, pacing.read}},
        {"an opponent's contract", 2, false, {}, {pacing.glance, pacing.widowStudy}},
        {"own contract, confirmed", 0, true, {"showAuctionWon 0 100", "confirmWidow 0"}, {}},
        {"an opponent's contract, confirmed",
         2,
         true,
         {"showAuctionWon 2 100", "confirmWidow 2"},
         {}},
    };
    std::vector<int> pauses;
    observer().onPause = [&pauses](int ms) { pauses.push_back(ms); };
    for (const Case& c : cases) {
      _settings->setConfirmSteps(c.confirmSteps);
      run(observer().onDeal(_deal));
      prompter().calls.clear();
      pauses.clear();
      run(observer().onAuctionWon(c.declarer, 100));
      run(observer().onWidowRevealed(true));
      QVERIFY2(prompter().calls == c.calls,
               qPrintable(QStringLiteral("%1: %2").arg(c.what, prompter().calls.join(", "))));
      QVERIFY2(pauses == c.pauses, c.what);
      QVERIFY2(_table->widowRevealed(), c.what);
    }
  }

  // A completed trick holds the table for the trick's own beat, longer than a card's, before it
  // is collected; confirming steps replaces the beat with an OK.
  void aCompletedTrickHoldsBeforeItIsCollected() {
    std::vector<int> pauses;
    observer().onPause = [&pauses](int ms) { pauses.push_back(ms); };
    run(observer().onDeal(_deal));
    Trick trick(0, std::nullopt);
    for (int seat = 0; seat < kSeatCount; ++seat) {
      trick.add(seat, _deal.hands[seat].front());
      run(observer().onCardPlayed(seat, _deal.hands[seat].front(), trick));
    }
    pauses.clear();
    run(observer().onTrickWon(1, 10));
    QCOMPARE(pauses, std::vector<int>{observer().pacing().trickHold});
    QVERIFY(observer().pacing().trickHold > 2 * observer().pacing().cardBeat);
    for (int seat = 0; seat < kSeatCount; ++seat)
      QCOMPARE(_table->componentFor(_deal.hands[seat].front())->seat(), CardPlace::collected);

    _settings->setConfirmSteps(true);
    pauses.clear();
    run(observer().onTrickWon(1, 10));
    QVERIFY(pauses.empty());
    QCOMPARE(prompter().calls.last(), QStringLiteral("acknowledgeTrick"));
  }

  // The round-over summary counts each seat's change from the scores at the deal, which a
  // resumed match takes from its snapshot.
  void roundSummaryFromTheScoresAtTheDeal() {
    observer().restoreScores({500, 300, 120});
    QVERIFY((observer().scores == PerSeat<Points>{500, 300, 120}));
    QVERIFY((observer().scoresAtDeal == PerSeat<Points>{500, 300, 120}));

    run(observer().onDeal(_deal));
    QVERIFY((observer().scoresAtDeal == PerSeat<Points>{500, 300, 120}));
    run(observer().onHandFinished(played(0, 120, HandTally{{60, 40, 20}, {100, 0, 0}})));
    const HandRecord made = scored(0, 120, true, {620, 340, 140},
                                   {ScoreEvent::none, ScoreEvent::mountedBarrel, ScoreEvent::none});
    run(observer().onHandScored(made));

    QCOMPARE(prompter().roundsOver.size(), std::size_t(1));
    RoundSummary first;
    first.contract = 120;
    first.madeContract = true;
    first.deltas = {120, 40, 20};
    first.totals = {620, 340, 140};
    first.trickPoints = {60, 40, 20};
    first.marriagePoints = {100, 0, 0};
    first.events = made.scoreEvents;
    QVERIFY(prompter().roundsOver[0] == first);
    QVERIFY((observer().scores == PerSeat<Points>{620, 340, 140}));
    QVERIFY(!observer().pendingTally);

    // The next hand counts from the new scores; a hand given up has no tally.
    run(observer().onDeal(_deal));
    QVERIFY((observer().scoresAtDeal == PerSeat<Points>{620, 340, 140}));
    run(observer().onHandFinished(played(1, 100, std::nullopt)));
    const HandRecord gaveUp = scored(1, 100, false, {680, 240, 200});
    run(observer().onHandScored(gaveUp));

    QCOMPARE(prompter().roundsOver.size(), std::size_t(2));
    RoundSummary second;
    second.declarerSeat = 1;
    second.contract = 100;
    second.distributed = true;
    second.deltas = {60, -100, 60};
    second.totals = {680, 240, 200};
    QVERIFY(prompter().roundsOver[1] == second);
    QVERIFY((observer().scores == PerSeat<Points>{680, 240, 200}));
  }

  // The contract badge stays through the tricks and goes with the hand: nothing of the finished
  // hand's auction lies under the round-over dialog.
  void theContractBadgeGoesWithTheHand() {
    QStringList badgesAtRoundOver;
    prompter().atRoundOver = [&] {
      for (int seat = 0; seat < kSeatCount; ++seat)
        if (_table->bubble(seat).shown()) badgesAtRoundOver << _table->bubble(seat).text();
    };
    run(observer().onDeal(_deal));
    // The last bidder's ring goes with the auction: nobody is asked while its outcome shows.
    _table->setActiveSeat(1);
    run(observer().onAuctionWon(2, 120));
    for (int seat = 0; seat < kSeatCount; ++seat) QVERIFY(!_table->plate(seat).active());
    run(observer().onTrickStart(0));
    QVERIFY(_table->bubble(2).shown());
    QCOMPARE(_table->bubble(2).text(), QStringLiteral("120"));
    run(observer().onHandFinished(played(2, 120, HandTally{{70, 30, 20}, {0, 0, 0}})));
    run(observer().onHandScored(scored(2, 120, false, {0, 30, -120})));
    QCOMPARE(prompter().roundsOver.size(), std::size_t(1));
    QCOMPARE(badgesAtRoundOver, QStringList{});
  }
};

QTEST_MAIN(TableObserverTest)
#include "table_observer_test.moc"
