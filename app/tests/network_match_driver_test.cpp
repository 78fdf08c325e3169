// The network match driver on a real online table: seat rotation, the placeholder deal and the
// swaps that put a named card where the server says, hidden gifts, repeated requests, the hand's
// tally and resync, all from server messages.

#include <QElapsedTimer>
#include <QTest>
#include <memory>

#include "card_component.h"
#include "deck.h"
#include "ledrin.h"
#include "network_match_driver.h"
#include "prompts.h"
#include "quiet_home.h"
#include "table_observer.h"
#include "test_cards.h"

using namespace ledrin;
using namespace ledrin::app;

namespace {

ServerMessage eventMsg(GameEvent e) {
  return GameEventMsg{std::move(e)};
}

// Seven cards of the ordered deck's tail, so that every placeholder comes from its head.
const char* kMyHand = "9H JH QH KH 10H AH KD";

}  // namespace

class NetworkMatchDriverTest : public QObject {
  Q_OBJECT

  std::unique_ptr<testing::QuietHome> _home;
  std::unique_ptr<Ledrin> _game;
  std::unique_ptr<NetworkMatchDriver> _driver;
  std::vector<ClientMessage> _sent;

  void makeTable(int mySeat) {
    _sent.clear();
    _game = Ledrin::network([] {}, {"Me", "Left", "Right"}, GameRules{}, _home->settings,
                            _home->audio);
    _game->setScreenSize(960, 540);
    _game->load();
    QTRY_VERIFY(_game->loaded());
    _game->observer()->skipPacing = true;
    _driver = std::make_unique<NetworkMatchDriver>(
        [](int seat) { return QString("Computer %1").arg(seat); },
        [this](const ClientMessage& message) { _sent.push_back(message); }, *_game, mySeat,
        GameRules{});
  }

  // Delivers the messages and waits until the driver has handled all of them.
  void play(std::initializer_list<ServerMessage> messages) {
    for (const ServerMessage& message : messages) _driver->deliver(message);
    QTRY_COMPARE_WITH_TIMEOUT(_driver->backlog(), std::size_t(0), 10000);
  }

  int placeOf(Card card) const { return _game->table()->componentFor(card)->seat(); }

 private slots:
  void init() { _home = std::make_unique<testing::QuietHome>(); }
  void cleanup() {
    _driver.reset();
    _game.reset();
    _home.reset();
  }

  void placeholderDealFillsTheOtherSeatsInDeckOrder() {
    const Cards hand = parseCards(kMyHand);
    const Deal deal = placeholderDeal(hand);
    Cards rest;
    for (Card card : Deck::ordered())
      if (!contains(hand, card)) rest.push_back(card);
    QVERIFY(deal.hands[0] == hand);
    QVERIFY(deal.hands[1] == Cards(rest.begin(), rest.begin() + 7));
    QVERIFY(deal.hands[2] == Cards(rest.begin() + 7, rest.begin() + 14));
    QVERIFY(deal.widow == Cards(rest.begin() + 14, rest.end()));
  }

  void seatsRotateAndNamedCardsSwapIntoPlace() {
    makeTable(1);
    const Cards hand = parseCards(kMyHand);
    play({eventMsg(DealEvent{hand, 1}), eventMsg(TrickStartEvent{1, 0})});
    const Deal placeholders = placeholderDeal(hand);

    // Server seat 1 is this player: its card is shown at table seat 0 and is not news.
    play({eventMsg(CardPlayedEvent{1, hand[0]})});
    QCOMPARE(_driver->known().size(), std::size_t(7));

    // Server seat 2 is table seat 1. The card it plays was a placeholder of table seat 2; the
    // first unknown card of seat 1 takes its place there.
    const Card fromTheRight = placeholders.hands[2][3];
    play({eventMsg(CardPlayedEvent{2, fromTheRight})});
    QVERIFY(_driver->known().contains(fromTheRight));
    QCOMPARE(placeOf(fromTheRight), CardPlace::trick);
    QCOMPARE(placeOf(placeholders.hands[1][0]), 2);
    for (int seat = 1; seat <= 2; ++seat) {
      int held = 0;
      for (CardComponent* component : _game->table()->components()) held += component->seat() == seat;
      QCOMPARE(held, seat == 1 ? 6 : 7);
    }

    // A turn of this player's own seat leaves the highlight alone; another seat's moves it.
    play({eventMsg(TurnEvent{0, false})});
    QCOMPARE(_game->table()->plate(2).active(), true);
    play({eventMsg(TurnEvent{1, false})});
    QCOMPARE(_game->table()->plate(0).active(), false);
  }

  void aHiddenGiftMovesACardNobodyHasNamed() {
    makeTable(0);
    const Cards hand = parseCards(kMyHand);
    const Deal placeholders = placeholderDeal(hand);
    const Card named = placeholders.hands[1][0];
    play({eventMsg(DealEvent{hand, 0}), eventMsg(TrickStartEvent{1, 0}),
          eventMsg(CardPlayedEvent{1, named})});
    play({eventMsg(GiftEvent{1, 2, std::nullopt, false})});
    // The named card is in the trick; the gift took the next unknown card of seat 1.
    QCOMPARE(placeOf(named), CardPlace::trick);
    QCOMPARE(placeOf(placeholders.hands[1][1]), 2);
  }

  void aRepeatedRequestGetsTheIdenticalAnswerWithoutAPrompt() {
    makeTable(2);
    const Cards hand = parseCards(kMyHand);
    play({eventMsg(DealEvent{hand, 2})});
    BidRequest bid;
    bid.id = 41;
    bid.seat = 2;
    bid.hand = hand;
    bid.mustOpen = true;
    _driver->deliver(DecisionRequestMsg{bid});
    QTRY_VERIFY(_game->currentPrompt() != nullptr);
    // The server repeats the request while the person decides (say, after a reconnect): it waits
    // its turn behind the first and is then answered from the answer just given.
    _driver->deliver(DecisionRequestMsg{bid});
    QVERIFY(_game->releaseOutstandingQuestion());
    QTRY_COMPARE(_driver->backlog(), std::size_t(0));
    QCOMPARE(_sent.size(), std::size_t(2));
    QVERIFY(_sent[0].get<BidAnswer>());
    QCOMPARE(_sent[0].get<BidAnswer>()->id, std::int64_t(41));
    QCOMPARE(_sent[1].encode(), _sent[0].encode());

    play({DecisionRequestMsg{bid}});
    QCOMPARE(_sent.size(), std::size_t(3));
    QCOMPARE(_sent[2].encode(), _sent[0].encode());
    QVERIFY(_game->currentPrompt() == nullptr || _game->currentPrompt()->answered());
  }

  // The tapped card leaves for the trick at once; the server's report of it waits for that flight
  // and starts no second one.
  void thePersonsCardFliesAtOnceAndItsReportWaitsForTheFlight() {
    QTest::failOnWarning(QRegularExpression("NetworkMatchDriver"));
    makeTable(0);
    const Cards hand = parseCards(kMyHand);
    play({eventMsg(DealEvent{hand, 0}), eventMsg(TrickStartEvent{0})});
    PlayRequest request;
    request.id = 7;
    request.seat = 0;
    request.hand = hand;
    request.legalCards = hand;
    request.contract = 100;
    _driver->deliver(DecisionRequestMsg{request});
    QTRY_VERIFY(_game->table()->userMayPlay());
    const Card card = hand.front();
    CardComponent* component = _game->table()->componentFor(card);
    const double x = component->x() + 6, y = component->layoutY() + 20;
    _game->tapDown(x, y);
    _game->tapUp(x, y);
    QTRY_COMPARE(_sent.size(), std::size_t(1));
    QVERIFY(_sent[0].get<PlayAnswer>());
    play({eventMsg(CardPlayedEvent{0, card})});
    QCOMPARE(_driver->backlog(), std::size_t(0));
    QVERIFY(!_game->table()->userMayPlay());
  }

  void aHandWithoutMarriagePointsTalliesZeroForThem() {
    makeTable(0);
    play({eventMsg(DealEvent{parseCards(kMyHand), 0}),
          eventMsg(HandFinishedEvent{100, 0, false, false, false, PerSeat<Points>{10, 20, 30},
                                  std::nullopt})});
    const std::optional<HandTally>& tally = _game->observer()->pendingTally;
    QVERIFY(tally.has_value());
    QCOMPARE(tally->trickPoints, (PerSeat<Points>{10, 20, 30}));
    QCOMPARE(tally->marriagePoints, (PerSeat<Points>{0, 0, 0}));
  }

  void resyncRotatesHistoryAndScoresAndSkipsPacingUntilItsEnd() {
    makeTable(1);
    _game->observer()->skipPacing = false;
    HandRecord record;
    record.declarerSeat = 2;
    record.contract = 120;
    record.madeContract = true;
    record.scoresAfter = {0, 10, 120};
    record.tookBolt = {true, false, false};
    record.scoreEvents = {ScoreEvent::none, ScoreEvent::none, ScoreEvent::none};
    record.barrelAttemptsAfter = {0, 0, 0};
    _driver->deliver(ResyncStartMsg{PerSeat<Points>{0, 10, 120}, {record}});
    QTRY_COMPARE(_driver->backlog(), std::size_t(0));
    QVERIFY(_game->observer()->skipPacing);
    QCOMPARE(_game->onlineHistory.size(), std::size_t(1));
    const HandRecord& local = _game->onlineHistory[0];
    QCOMPARE(local.declarerSeat, 1);
    QCOMPARE(local.scoresAfter, (std::vector<Points>{10, 120, 0}));
    QCOMPARE(local.tookBolt, (std::vector<bool>{false, false, true}));
    QVERIFY(local.barrelAttemptsAfter.empty());
    QCOMPARE(_game->observer()->scores, (PerSeat<Points>{10, 120, 0}));
    play({ResyncEndMsg{}});
    QVERIFY(!_game->observer()->skipPacing);
  }

  void theRevealedSeedIsCheckedAgainstEveryHandDealt() {
    const DealSeed seed{987654321, "0123456789abcdef0123456789abcdef"};
    GameRules everyDeckPlays;
    everyDeckPlays.reshuffleOnTwoNinesInWidow = false;
    everyDeckPlays.reshuffleOnFourNines = false;
    const auto handOf = [&](int k) { return Deal::fromDeck(dealDeck(seed, k)).hands[1]; };
    struct Case {
      const char* name;
      DealSeed revealed;
      std::vector<int> decks;  // the deal numbers this seat was shown, in order
      DealCheck expected;
      bool frameLost = false;  // a frame of the match was dropped on the way
    };
    const Case cases[] = {
        {"fair", seed, {0, 1, 2}, DealCheck{}},
        {"another seed", DealSeed{seed.seed + 1, seed.salt}, {0, 1, 2},
         DealCheck{DealCheck::Outcome::commitmentMismatch, 0}},
        {"a steered second hand", seed, {0, 5, 2}, DealCheck{DealCheck::Outcome::handMismatch, 2}},
        // Fair hands, but one frame never arrived: nothing is claimed.
        {"a frame lost", seed, {0, 1, 2}, DealCheck{DealCheck::Outcome::incomplete, 0}, true},
    };
    for (const Case& c : cases) {
      makeTable(1);
      _driver = std::make_unique<NetworkMatchDriver>(
          [](int seat) { return QString("Computer %1").arg(seat); },
          [](const ClientMessage&) {}, *_game, 1, everyDeckPlays);
      play({GameStartedMsg{everyDeckPlays, seed.commitment()}});
      for (std::size_t i = 0; i < c.decks.size(); ++i) {
        play({eventMsg(DealEvent{handOf(c.decks[i]), 0})});
        if (i == 1)  // a reconnect replays the hand in progress: still one deal
          play({ResyncStartMsg{}, eventMsg(DealEvent{handOf(c.decks[i]), 0}), ResyncEndMsg{}});
      }
      if (c.frameLost) _driver->noteLostFrame();
      // The reveal is checked on arrival, while the game-over screen still waits for the person.
      _driver->deliver(eventMsg(MatchFinishedEvent{0, {}}));
      _driver->deliver(SeedRevealMsg{c.revealed.seed, c.revealed.salt});
      QVERIFY2(_driver->dealCheck().has_value(), c.name);
      QVERIFY2(*_driver->dealCheck() == c.expected, c.name);
    }
  }

  void roomStateNamesSeatsFromThisPlayersView() {
    makeTable(2);
    play({RoomStateMsg{"ABCD",
                       {SeatDto{0, "Ann", false, true}, SeatDto{1, "", true, true},
                        SeatDto{2, "Me", false, true}},
                       0,
                       2,
                       true}});
    QCOMPARE(_game->seatNames()[0], QString("Me"));
    QCOMPARE(_game->seatNames()[1], QString("Ann"));
    QCOMPARE(_game->seatNames()[2], QString("Computer 2"));
  }
};

QTEST_MAIN(NetworkMatchDriverTest)
#include "network_match_driver_test.moc"
