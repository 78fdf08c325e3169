// The person's seat: which questions go to the table and which to the seat's own computer
// player, the automatic raise that follows the computer's discard plan, and the marriage a
// played card declares.
#include <QTest>

#include "human_controller.h"

using namespace ledrin;
using namespace ledrin::app;

namespace {

// Records which questions reach the table; answers each at once.
class TableStub : public HumanQuestions {
 public:
  QStringList asked;
  Task<Bid> askBid(BidContext) override { return note("bid", Bid::pass()); }
  Task<std::optional<Points>> askRaise(RaiseContext) override {
    return note("raise", std::optional<Points>(777));
  }
  Task<CardGifts> askDiscard(DiscardContext) override { return note("discard", CardGifts{}); }
  Task<bool> askDistribute(DiscardContext) override { return note("distribute", true); }
  Task<bool> askHiddenGame(HiddenGameContext) override { return note("hiddenGame", true); }
  Task<bool> askUnhide(UnhideContext) override { return note("unhide", true); }
  Task<Play> askPlay(PlayContext context) override {
    return note("play", Play{context.hand[0], std::nullopt});
  }

 private:
  template <class T>
  Task<T> note(const char* question, T answer) {
    asked << question;
    return Task<T>::ready(std::move(answer));
  }
};

Card card(Suit suit, Rank rank) {
  return Card{suit, rank};
}

DiscardContext declarerWithTenCards() {
  using enum Suit;
  using enum Rank;
  DiscardContext context;
  context.hand =
      SharedCards(Cards{card(hearts, ace), card(hearts, ten), card(hearts, king),
                        card(hearts, queen), card(spades, ace), card(spades, ten), card(clubs, ace),
                        card(diamonds, nine), card(clubs, nine), card(spades, nine)});
  context.seat = 0;
  context.opponents = {1, 2};
  context.contract = 100;
  return context;
}

}  // namespace

class HumanControllerTest : public QObject {
  Q_OBJECT

 private slots:
  void questionsGoToTheTableUnlessAutomatic() {
    TableStub table;
    HumanController human(table, std::make_shared<ClassicAi>(1, GameRandom(1)));
    const DiscardContext context = declarerWithTenCards();
    runSync(human.wantsToDistribute(context));
    runSync(human.discard(context));
    QCOMPARE(table.asked, QStringList({"distribute", "discard"}));

    human.autoDiscard = true;
    table.asked.clear();
    runSync(human.wantsToDistribute(context));
    runSync(human.discard(context));
    BidContext bid;
    bid.hand = context.hand;
    runSync(human.bid(bid));
    // Only the bid, which `autoDiscard` does not cover, reached the table.
    QCOMPARE(table.asked, QStringList({"bid"}));
  }

  // The automatic raise follows the computer's own discard plan instead of searching again, and
  // answers no raise when there is no plan.
  void automaticRaiseFollowsTheDiscardPlan() {
    TableStub table;
    auto ai = std::make_shared<ClassicAi>(1, GameRandom(1));
    HumanController human(table, ai);
    human.autoDiscard = true;
    const DiscardContext declarer = declarerWithTenCards();
    RaiseContext raise;
    raise.contract = 100;
    raise.hand = SharedCards(Cards(declarer.hand.begin(), declarer.hand.begin() + 8));
    QCOMPARE(runSync(human.raiseContract(raise)), std::optional<Points>());

    runSync(ai->discard(declarer));
    QVERIFY(ai->lastDiscardPlan().has_value());
    const Points planned = ai->lastDiscardPlan()->order;
    const std::optional<Points> expected =
        planned > raise.contract ? std::optional(planned) : std::nullopt;
    QCOMPARE(runSync(human.raiseContract(raise)), expected);
    raise.contract = planned;
    QCOMPARE(runSync(human.raiseContract(raise)), std::optional<Points>());
    QVERIFY(table.asked.isEmpty());
  }

  void leadingAKingOrQueenDeclaresItsMarriage() {
    using enum Suit;
    using enum Rank;
    PlayContext context;
    context.declarableMarriages.insert(hearts);
    QCOMPARE(marriageToDeclare(card(hearts, king), context), std::optional(hearts));
    QCOMPARE(marriageToDeclare(card(hearts, queen), context), std::optional(hearts));
    QCOMPARE(marriageToDeclare(card(spades, king), context), std::optional<Suit>());
    QCOMPARE(marriageToDeclare(card(hearts, ace), context), std::optional<Suit>());
  }
};

QTEST_GUILESS_MAIN(HumanControllerTest)
#include "human_controller_test.moc"
