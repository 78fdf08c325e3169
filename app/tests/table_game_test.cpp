// The table game end to end without a window: a local match on a game object, its prompts, the
// person's taps on the cards, undo marks and the observer's pacing.
#include <QElapsedTimer>
#include <QRegularExpression>
#include <QSet>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <memory>

#include "app_strings.h"
#include "errors.h"
#include "ledrin.h"
#include "neural/features.h"
#include "neural/model.h"
#include "neural/net_random.h"
#include "quiet_home.h"
#include "replay.h"

using namespace ledrin;
using namespace ledrin::app;

namespace {

Card card(Suit suit, Rank rank) {
  return Card{suit, rank};
}

// Seat 0 holds the heart and diamond marriages and three aces; the opponents hold no marriage,
// so the auction is the person's and so is every trick they lead with an ace.
Deal strongDealForSeat0() {
  using enum Suit;
  using enum Rank;
  const Cards deck{
      card(hearts, ace),    card(hearts, king),    card(hearts, queen), card(diamonds, ace),
      card(diamonds, king), card(diamonds, queen), card(spades, ace),   card(spades, king),
      card(clubs, queen),   card(spades, nine),    card(clubs, nine),   card(diamonds, nine),
      card(hearts, nine),   card(spades, jack),    card(spades, queen), card(clubs, king),
      card(clubs, jack),    card(diamonds, jack),  card(hearts, jack),  card(clubs, ten),
      card(diamonds, ten),  card(hearts, ten),     card(spades, ten),   card(clubs, ace)};
  return Deal::fromDeck(deck);
}

}  // namespace

class TableGameTest : public QObject {
  Q_OBJECT

  std::unique_ptr<testing::QuietHome> _home;

  std::unique_ptr<Ledrin> makeGame(std::optional<Deal> deal = std::nullopt,
                                   std::vector<Decision> replay = {},
                                   AiDifficulty difficulty = AiDifficulty::normal,
                                   ModelFilesSource models = {}) {
    auto game = unloadedGame(std::move(deal), std::move(replay), difficulty, std::move(models));
    game->load();
    return game;
  }

  // The same, not yet loaded: a test connects to it before anything happens.
  std::unique_ptr<Ledrin> unloadedGame(std::optional<Deal> deal, std::vector<Decision> replay,
                                       AiDifficulty difficulty = AiDifficulty::normal,
                                       ModelFilesSource models = {},
                                       std::function<void(const QString&)> traceQuestion = {}) {
    LedrinSetup setup;
    setup.traceQuestion = std::move(traceQuestion);
    setup.difficulty = difficulty;
    setup.matchSeed = 7;
    setup.seatNames = {"You", "Anna", "Boris"};
    setup.stackedDeal = std::move(deal);
    setup.replayDecisions = std::move(replay);
    auto game = std::make_unique<Ledrin>(std::move(setup), _home->settings, _home->audio,
                                         std::move(models));
    game->setScreenSize(960, 540);
    return game;
  }

  template <class P>
  static P* waitFor(Ledrin& game, int timeoutMs = 20000) {
    QElapsedTimer clock;
    clock.start();
    while (!qobject_cast<P*>(game.currentPrompt()) && clock.elapsed() < timeoutMs) QTest::qWait(10);
    P* prompt = qobject_cast<P*>(game.currentPrompt());
    if (!prompt) qFatal("the expected prompt never came");
    return prompt;
  }

  // Taps the card at a point inside its visible strip, as a finger would.
  static void tapCard(Ledrin& game, Card c) {
    CardComponent* component = game.table()->componentFor(c);
    QVERIFY(component);
    const double x = component->x() + 6, y = component->layoutY() + 20;
    game.tapDown(x, y);
    game.tapUp(x, y);
  }

  // Answers whatever is asked as a plain player would (every bid at its lowest while one is
  // possible; no raise, no dark game, play on; cards and gifts by tapping the first allowed card)
  // until `done` holds. False when it did not come within the time.
  static bool playUntil(Ledrin& game, const std::function<bool()>& done, int timeoutMs = 60000) {
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
      if (clock.elapsed() > timeoutMs) return false;
      QTest::qWait(10);
      if (done()) break;
      if (game.table() && game.table()->userMayPlay()) {
        tapCard(game, game.table()->legalCards().front());
        continue;
      }
      Prompt* prompt = game.currentPrompt();
      if (!prompt || prompt->answered()) continue;
      if (auto* bid = qobject_cast<BidPrompt*>(prompt)) {
        bid->reachable() ? bid->bid(bid->initialBid()) : bid->pass();
      } else if (auto* raise = qobject_cast<RaisePrompt*>(prompt)) {
        raise->keep();
      } else if (auto* hidden = qobject_cast<HiddenGamePrompt*>(prompt)) {
        hidden->playNormally();
      } else if (auto* unhide = qobject_cast<UnhidePrompt*>(prompt)) {
        unhide->stayDark();
      } else if (auto* distribute = qobject_cast<DistributePrompt*>(prompt)) {
        distribute->play();
      } else if (auto* confirm = qobject_cast<DiscardConfirmPrompt*>(prompt)) {
        confirm->confirm();
      } else if (auto* notice = qobject_cast<NoticePrompt*>(prompt)) {
        notice->acknowledge();
      }
    }
    return true;
  }

  // The person is asked for a card to play (the give-away, also answered with the cards, comes
  // before the hand's first discard decision).
  static bool askedForCard(Ledrin& game) {
    if (!game.table() || !game.table()->userMayPlay()) return false;
    const std::vector<Decision> logged = game.decisions().entries();
    return std::ranges::any_of(logged,
                               [](const Decision& d) { return d.kind == DecisionKind::discard; });
  }

  static bool isQuestion(Ledrin& game) {
    return (game.table() && game.table()->userMayPlay()) ||
           qobject_cast<DistributePrompt*>(game.currentPrompt()) ||
           qobject_cast<HiddenGamePrompt*>(game.currentPrompt()) ||
           qobject_cast<RaisePrompt*>(game.currentPrompt());
  }

 private slots:
  void init() { _home = std::make_unique<testing::QuietHome>(); }

  void pacingAtEverySpeed_data() {
    QTest::addColumn<int>("speed");
    QTest::addColumn<int>("bid");
    QTest::addColumn<int>("card");
    QTest::addColumn<int>("glance");
    QTest::addColumn<int>("read");
    QTest::addColumn<int>("widow");
    QTest::addColumn<int>("trick");
    QTest::newRow("slow") << int(AnimationSpeed::slow) << 550 << 550 << 1100 << 2750 << 4400
                          << 1650;
    QTest::newRow("normal") << int(AnimationSpeed::normal) << 500 << 420 << 700 << 1750 << 3000
                            << 1050;
    QTest::newRow("fast") << int(AnimationSpeed::fast) << 500 << 420 << 550 << 1400 << 3000 << 1000;
    QTest::newRow("instant") << int(AnimationSpeed::instant) << 500 << 420 << 550 << 1400 << 3000
                             << 1000;
  }
  void pacingAtEverySpeed() {
    QFETCH(int, speed);
    _home->settings.setAnimationSpeed(AnimationSpeed(speed));
    const TablePacing pacing = TablePacing::forBeat(_home->settings.turnDelayMs());
    QFETCH(int, bid);
    QFETCH(int, card);
    QFETCH(int, glance);
    QFETCH(int, read);
    QFETCH(int, widow);
    QFETCH(int, trick);
    QCOMPARE(pacing.bidBeat, bid);
    QCOMPARE(pacing.trickHold, trick);
    QCOMPARE(pacing.cardBeat, card);
    QCOMPARE(pacing.glance, glance);
    QCOMPARE(pacing.read, read);
    QCOMPARE(pacing.widowStudy, widow);
    // Runs that only need the match to play through scale every pause, down to none.
    QCOMPARE(pacing.scaled(0.5).read, read / 2);
    QCOMPARE(pacing.scaled(0.5).widowStudy, widow / 2);
    QCOMPARE(pacing.scaled(0), TablePacing{});
  }

  void promptAnsweredTwiceFails() {
    auto game = makeGame(strongDealForSeat0());
    BidPrompt* bid = waitFor<BidPrompt>(*game);
    bid->bid(bid->initialBid());
    QVERIFY_THROWS_EXCEPTION(StateError, bid->pass());
  }

  // Undo is offered from the second question of a hand on.
  void undoMarksFollowTheQuestions() {
    auto game = makeGame(strongDealForSeat0());
    BidPrompt* first = waitFor<BidPrompt>(*game);
    QVERIFY(!game->undoAvailable());
    QVERIFY(!game->canUndo());
    first->bid(first->initialBid());
    QVERIFY(playUntil(*game, [&] { return isQuestion(*game); }));
    QVERIFY(game->undoAvailable());
    QVERIFY(game->previousPromptMark().has_value());
    _home->settings.setUndoEnabled(false);
    QVERIFY(!game->canUndo());
  }

  // A resumed hand replays the person's earlier questions too, so undo is offered as in the hand
  // that never stopped and goes back to the person's previous question. The log is cut right after
  // the person's second card (an opponent is to play when the hand goes live), or where the person
  // is asked for the third.
  void undoAfterAResume_data() {
    QTest::addColumn<int>("cutAtQuestion");
    QTest::addColumn<bool>("afterTheAnswer");
    QTest::addColumn<int>("undoneToQuestion");
    QTest::newRow("after the second card") << 1 << true << 0;
    QTest::newRow("at the third card") << 2 << false << 1;
  }
  void undoAfterAResume() {
    QFETCH(int, cutAtQuestion);
    QFETCH(bool, afterTheAnswer);
    QFETCH(int, undoneToQuestion);

    // The hand played live: where the person was asked for each of three cards.
    struct CardQuestion {
      std::size_t logged;
      Cards legal;
    };
    std::vector<CardQuestion> asked;
    auto live = makeGame(strongDealForSeat0());
    for (int question = 0; question < 3; ++question) {
      QVERIFY(playUntil(*live, [&] { return askedForCard(*live); }));
      asked.push_back({live->decisions().size(), live->table()->legalCards()});
      tapCard(*live, asked.back().legal.front());
      QTRY_VERIFY(live->decisions().size() > asked.back().logged);
    }
    QCOMPARE(live->previousPromptMark(), std::optional(asked[1].logged));
    std::vector<Decision> log = live->decisions().entries();
    live.reset();
    const std::size_t cut = asked[cutAtQuestion].logged + (afterTheAnswer ? 1 : 0);
    log.resize(cut);

    auto resumed = unloadedGame(strongDealForSeat0(), log);
    bool undoWhenLive = false, canUndoWhenLive = false;
    std::optional<std::size_t> markWhenLive;
    connect(resumed.get(), &Ledrin::catchingUpChanged, this, [&] {
      if (resumed->catchingUp()) return;
      undoWhenLive = resumed->undoAvailable();
      canUndoWhenLive = resumed->canUndo();
      markWhenLive = resumed->previousPromptMark();
    });
    QVERIFY(resumed->catchingUp());
    QVERIFY(!resumed->undoAvailable());
    resumed->load();
    QTRY_VERIFY_WITH_TIMEOUT(!resumed->catchingUp(), 20000);
    QVERIFY(undoWhenLive);
    QVERIFY(canUndoWhenLive);
    if (!afterTheAnswer) {
      QTRY_VERIFY_WITH_TIMEOUT(askedForCard(*resumed), 20000);
      QVERIFY(resumed->undoAvailable());
      markWhenLive = resumed->previousPromptMark();
    }
    QCOMPARE(markWhenLive, std::optional(asked[undoneToQuestion].logged));

    // Undo, as the page does it: the hand again, replaying up to the mark.
    const std::vector<Decision> replayed = resumed->decisions().entries();
    resumed.reset();
    auto undone = makeGame(
        strongDealForSeat0(),
        std::vector<Decision>(replayed.begin(), replayed.begin() + std::ptrdiff_t(*markWhenLive)));
    QTRY_VERIFY_WITH_TIMEOUT(askedForCard(*undone), 20000);
    QCOMPARE(undone->decisions().size(), asked[undoneToQuestion].logged);
    QVERIFY(undone->table()->legalCards() == asked[undoneToQuestion].legal);
  }

  // A log that does not fit the hand stops the match and says why; nothing of the broken replay is
  // handed on for saving.
  void aDivergingReplayStopsTheMatch() {
    auto game = unloadedGame(strongDealForSeat0(),
                             {Decision{DecisionKind::play, Json::array({0, nullptr})}});
    int saves = 0;
    game->onDecisionLogged = [&saves](const DecisionLog&) { ++saves; };
    QSignalSpy aborted(game.get(), &Ledrin::matchAborted);
    game->load();
    QTRY_COMPARE_WITH_TIMEOUT(aborted.count(), 1, 20000);
    QVERIFY2(aborted.front().front().toString().startsWith("ReplayDivergence"),
             qPrintable(aborted.front().front().toString()));
    QTest::qWait(200);
    QCOMPARE(aborted.count(), 1);
    QCOMPARE(saves, 0);
    QVERIFY(!game->currentPrompt());
  }

  // The give-away: picks fly to the trick row, "Undo" puts them back and asks for two again,
  // and the confirmed gifts pair the first pick with the lower-numbered seat.
  void giveAwayConfirmAndUndo() {
    auto game = makeGame(strongDealForSeat0());
    QVERIFY(playUntil(*game, [&] {
      return game->table() && game->table()->banner().text() == S::bannerGiveAway(2) &&
             game->table()->userMayPlay();
    }));

    const Card first = card(Suit::spades, Rank::ten), second = card(Suit::clubs, Rank::ace);
    tapCard(*game, first);
    QCOMPARE(game->table()->banner().text(), S::bannerGiveAway(1));
    tapCard(*game, second);
    auto* confirm = waitFor<DiscardConfirmPrompt>(*game);
    QCOMPARE(game->table()->componentFor(first)->seat(), int(CardPlace::discardPick));
    confirm->undo();
    QTRY_COMPARE_WITH_TIMEOUT(game->table()->banner().text(), S::bannerGiveAway(2), 5000);
    QCOMPARE(game->table()->componentFor(first)->seat(), 0);
    QCOMPARE(game->table()->componentFor(second)->seat(), 0);

    tapCard(*game, first);
    tapCard(*game, second);
    waitFor<DiscardConfirmPrompt>(*game)->confirm();
    QTRY_VERIFY_WITH_TIMEOUT(!game->decisions().entries().empty() &&
                                 game->decisions().entries().back().kind == DecisionKind::discard,
                             10000);
    const CardGifts gifts = decodeGifts(game->decisions().entries().back().value);
    QCOMPARE(gifts.size(), std::size_t(2));
    QVERIFY(gifts[0] == (CardGift{first, 1}));
    QVERIFY(gifts[1] == (CardGift{second, 2}));
  }

  // One whole hand as a person: the bid, the widow, two gifts and eight cards by taps at table
  // coordinates; the hand ends with the round-over dialog.
  void oneHandThroughTaps() {
    auto game = makeGame(strongDealForSeat0());
    QVERIFY(playUntil(
        *game, [&] { return qobject_cast<RoundOverPrompt*>(game->currentPrompt()); }, 120000));
    int cardsPlayed = 0, gifts = 0;
    for (const Decision& decision : game->decisions().entries()) {
      if (decision.kind == DecisionKind::play) ++cardsPlayed;
      if (decision.kind == DecisionKind::discard) gifts += int(decodeGifts(decision.value).size());
    }
    QCOMPARE(cardsPlayed, 24);
    QCOMPARE(gifts, 2);
    auto* summary = qobject_cast<RoundOverPrompt*>(game->currentPrompt());
    QCOMPARE(summary->summary().declarerSeat, 0);
    QVERIFY(summary->summary().madeContract);
  }

  // The seat being asked wears the ring, alone, and when it is the person the words over their
  // plate say what is asked: through the auction, the give-away and every trick of a hand. Each
  // question is looked at once the table has taken it up, while the table paces the answer.
  void turnCueMarksTheSeatToAct() {
    QStringList faults;
    QSet<QString> asked;
    std::unique_ptr<Ledrin> game;
    const QRegularExpression question(QStringLiteral(" seat=(\\d) (\\w+)( trick= )?"));
    auto look = [&](int seat, const QString& kind, bool leads) {
      CardTable& table = *game->table();
      asked.insert(QStringLiteral("%1 %2%3").arg(seat).arg(kind, leads ? " lead" : ""));
      for (int other = 0; other < kSeatCount; ++other)
        if (table.plate(other).active() != (other == seat))
          faults << QStringLiteral("seat %1 asked for a %2, plate %3 ringed: %4")
                        .arg(seat)
                        .arg(kind)
                        .arg(other)
                        .arg(table.plate(other).active());
      std::optional<QString> words;
      if (seat == 0 && kind == QLatin1String("bid")) words = S::turnYourBid();
      if (seat == 0 && kind == QLatin1String("play"))
        words = leads ? S::turnYourLead() : S::turnYourTurn();
      if (seat == 0 && kind == QLatin1String("discard")) words = S::turnGiveCardTo("Anna");
      if (table.turnCue() != words)
        faults << QStringLiteral("seat %1 asked for a %2: words \"%3\"")
                      .arg(seat)
                      .arg(kind, table.turnCue().value_or(QStringLiteral("none")));
    };
    game =
        unloadedGame(strongDealForSeat0(), {}, AiDifficulty::normal, {}, [&](const QString& line) {
          const QRegularExpressionMatch match = question.match(line);
          if (!match.hasMatch()) return;
          const int seat = match.captured(1).toInt();
          const QString kind = match.captured(2);
          const bool leads = !match.captured(3).isEmpty();
          QTimer::singleShot(0, game.get(),
                             [&look, seat, kind, leads] { look(seat, kind, leads); });
        });
    game->load();
    bool secondReceiverNamed = false;
    QVERIFY(playUntil(
        *game,
        [&] {
          CardTable* table = game->table();
          if (table && table->holdsPickGaps()) {
            int picked = 0;
            for (CardComponent* card : table->components())
              picked += card->seat() == CardPlace::discardPick;
            if (picked == 1 && table->turnCue() == S::turnGiveCardTo("Boris"))
              secondReceiverNamed = true;
          }
          return qobject_cast<RoundOverPrompt*>(game->currentPrompt()) != nullptr;
        },
        120000));
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    for (const char* seen :
         {"0 bid", "1 bid", "2 bid", "0 discard", "0 play lead", "0 play", "1 play", "2 play"})
      QVERIFY2(asked.contains(QLatin1String(seen)), seen);
    QVERIFY(secondReceiverNamed);
    // Nobody is asked while the hand's result is shown.
    for (int seat = 0; seat < kSeatCount; ++seat) QVERIFY(!game->table()->plate(seat).active());
    QCOMPARE(game->table()->turnCue(), std::nullopt);
  }

  // ---- hints and the last trick ----

  // The advisor only marks its choice: for the bid, the gifts and a card it shows something
  // legal, the question stays open, and the decision log keeps only what the person did.
  void hintsAdviseWithoutAnswering() {
    auto game = makeGame(strongDealForSeat0());
    const auto adviseAndCheck = [&] {
      const std::vector<Decision> before = game->decisions().entries();
      QCOMPARE(game->hintState(), QStringLiteral("ready"));
      game->requestHint();
      QTRY_COMPARE_WITH_TIMEOUT(game->hintState(), QStringLiteral("shown"), 20000);
      QTest::qWait(50);
      QVERIFY(game->decisions().entries() == before);
    };
    const auto hintedCards = [&] {
      Cards hinted;
      for (CardComponent* component : game->table()->components())
        if (component->hinted()) hinted.push_back(component->card());
      return hinted;
    };

    auto* bid = waitFor<BidPrompt>(*game);
    adviseAndCheck();
    QVERIFY(bid->hint() == QLatin1String("bid") || bid->hint() == QLatin1String("pass"));
    QVERIFY(!bid->answered());
    QVERIFY(bid->value() >= bid->initialBid() && bid->value() <= bid->ceiling());

    QVERIFY(playUntil(*game, [&] {
      return game->table() && game->table()->banner().text() == S::bannerGiveAway(2) &&
             game->table()->userMayPlay();
    }));
    adviseAndCheck();
    const Cards gifts = hintedCards();
    QCOMPARE(gifts.size(), std::size_t(2));
    for (Card gift : gifts) QVERIFY(game->table()->isLegal(gift));

    QVERIFY(playUntil(*game, [&] { return askedForCard(*game); }));
    adviseAndCheck();
    const Cards advised = hintedCards();
    QCOMPARE(advised.size(), std::size_t(1));
    QVERIFY(game->table()->isLegal(advised.front()));
    // The person plays something else: that is what is logged, and the hint is gone.
    const Cards legal = game->table()->legalCards();
    const auto other = std::ranges::find_if(legal, [&](Card c) { return c != advised.front(); });
    const Card played = other != legal.end() ? *other : advised.front();
    const std::size_t logged = game->decisions().size();
    tapCard(*game, played);
    QTRY_VERIFY(game->decisions().size() > logged);
    QCOMPARE(decodePlay(game->decisions().entries()[logged].value).card, played);
    QVERIFY(hintedCards().empty());
    QCOMPARE(game->hintState(), QStringLiteral("none"));
  }

  // The last trick lists each card with the seat that played it and the taker; a match resumed
  // from the save shows the same after catching up.
  void lastTrickSurvivesAResume() {
    auto live = makeGame(strongDealForSeat0());
    QVERIFY(!live->hasLastTrick());
    QVERIFY(playUntil(*live, [&] { return askedForCard(*live) && live->hasLastTrick(); }));
    const QVariantMap view = live->lastTrickView();
    const QVariantList cards = view.value("cards").toList();
    QCOMPARE(cards.size(), 3);
    QSet<int> seats;
    for (const QVariant& entry : cards) {
      const QVariantMap played = entry.toMap();
      const int seat = played.value("seat").toInt();
      seats.insert(seat);
      QCOMPARE(played.value("name").toString(), live->seatNames().value(seat));
    }
    QCOMPARE(seats, QSet<int>({0, 1, 2}));
    const int winner = view.value("winner").toInt();
    QCOMPARE(view.value("takenBy").toString(),
             winner == 0 ? S::lastTrickYouTook() : S::lastTrickTakenBy(live->seatNames()[winner]));

    const std::vector<Decision> log = live->decisions().entries();
    live.reset();
    auto resumed = makeGame(strongDealForSeat0(), log);
    QTRY_VERIFY_WITH_TIMEOUT(!resumed->catchingUp() && askedForCard(*resumed), 20000);
    QCOMPARE(resumed->lastTrickView(), view);
  }

  // ---- keyboard ----

  // The arrows focus only cards that may be played, Enter plays exactly the focused card (not the
  // first legal one), and a tap takes the focus away, so touch alone never shows it.
  void keysPlayTheFocusedCard() {
    auto game = makeGame(strongDealForSeat0());
    waitFor<BidPrompt>(*game);
    QVERIFY2(!game->keyStep(1), "no card is asked for during the auction");
    QVERIFY(playUntil(*game, [&] { return askedForCard(*game); }));
    CardTable& table = *game->table();
    QVERIFY(table.legalCards().size() > 1);
    QVERIFY(!table.focusedCard());
    QVERIFY2(!game->keyActivate(), "Enter plays nothing before a card is focused");

    QVERIFY(game->keyStep(1));
    QVERIFY(table.focusedCard());
    QVERIFY(table.isLegal(table.focusedCard()->card()));
    game->tapDown(1, 1);
    game->tapCancel();
    QVERIFY(!table.focusedCard());

    QVERIFY(game->keyStep(-1));
    CardComponent* focused = table.focusedCard();
    QVERIFY(focused->card() != table.legalCards().front());
    QVERIFY(game->keyRaise());
    QCOMPARE(table.raisedCard(), focused);
    const Card chosen = focused->card();
    const std::size_t logged = game->decisions().size();
    QVERIFY(game->keyActivate());
    QVERIFY(!table.focusedCard());
    QTRY_VERIFY_WITH_TIMEOUT(game->decisions().size() > logged, 10000);
    const Decision played = game->decisions().entries()[logged];
    QVERIFY(played.kind == DecisionKind::play);
    QVERIFY(decodePlay(played.value).card == chosen);
  }

  // The give-away by keys: Enter picks the focused card, the next arrow starts again at an end
  // of the hand, and the gifts are the two cards picked, in order.
  void keysPickTheGiveAway() {
    auto game = makeGame(strongDealForSeat0());
    QVERIFY(playUntil(*game, [&] {
      return game->table() && game->table()->banner().text() == S::bannerGiveAway(2) &&
             game->table()->userMayPlay();
    }));
    CardTable& table = *game->table();
    QVERIFY(game->keyStep(1));
    const Card first = table.focusedCard()->card();
    QVERIFY(game->keyActivate());
    QCOMPARE(table.banner().text(), S::bannerGiveAway(1));
    QVERIFY(!table.focusedCard());
    QVERIFY(game->keyStep(-1));
    const Card second = table.focusedCard()->card();
    QVERIFY(second != first);
    QVERIFY(game->keyActivate());
    waitFor<DiscardConfirmPrompt>(*game)->confirm();
    QTRY_VERIFY_WITH_TIMEOUT(!game->decisions().entries().empty() &&
                                 game->decisions().entries().back().kind == DecisionKind::discard,
                             10000);
    const CardGifts gifts = decodeGifts(game->decisions().entries().back().value);
    QCOMPARE(gifts.size(), std::size_t(2));
    QVERIFY(gifts[0].card == first);
    QVERIFY(gifts[1].card == second);
  }

  // At master difficulty the opponents are the neural player when its files load, and the classic
  // player when they do not; the match runs either way.
  void masterDifficultyLoadsTheNeuralPlayerOrFallsBack() {
    auto small = [](int inputs, int outputs) {
      GameRandom random(3);
      return randomDenseNet(headLayerShapes(inputs, {8}, outputs), random).toBytes();
    };
    ModelFilesSource models = [&] {
      return std::optional(ModelFiles{small(HandFeatures::size(), HandHead::kOutputs),
                                      small(PlayFeatures::size(), PlayHead::kOutputs),
                                      std::nullopt});
    };
    auto master = makeGame(strongDealForSeat0(), {}, AiDifficulty::master, models);
    QTRY_VERIFY_WITH_TIMEOUT(master->neuralService() != nullptr, 15000);
    QVERIFY(waitFor<BidPrompt>(*master));
    master.reset();

    auto fallback = makeGame(strongDealForSeat0(), {}, AiDifficulty::master,
                             [] { return std::optional<ModelFiles>(); });
    QVERIFY(waitFor<BidPrompt>(*fallback));
    QVERIFY(fallback->neuralService() == nullptr);
  }

  // A change of language relabels the seats from fresh names and turns the card faces to that
  // language's deck; "show You on the table" brings the person's own label.
  void languageChangeRelabelsTheTable() {
    _home->settings.setLanguage(AppLanguage::english);
    _home->settings.setShowYouOnTable(false);
    auto game = makeGame(strongDealForSeat0());
    waitFor<BidPrompt>(*game);
    QCOMPARE(game->table()->plate(0).name(), QString());
    QCOMPARE(game->table()->faceSet(), QString("en"));
    game->seatNamesSource = [] { return QStringList{"Вы", "Анна", "Борис"}; };
    _home->settings.setShowYouOnTable(true);
    _home->settings.setLanguage(AppLanguage::russian);
    QCOMPARE(game->table()->plate(0).name(), QString("Вы"));
    QCOMPARE(game->table()->plate(2).name(), QString("Борис"));
    QCOMPARE(game->table()->faceSet(), QString("ru"));
  }

  // A question asked after the table has gone never shows.
  void removedTableAsksNothing() {
    auto game = makeGame(strongDealForSeat0());
    auto* bid = waitFor<BidPrompt>(*game);
    bid->bid(bid->initialBid());
    game->remove();
    QTest::qWait(1500);
    QVERIFY(!game->currentPrompt() || game->currentPrompt()->answered());
  }
};

QTEST_MAIN(TableGameTest)
#include "table_game_test.moc"
