// The card table's scene without a window: where a deal lies, which card a touch finds, which
// cards are lifted and dimmed, the banner's flashes, and where the cards end after each move of a
// hand, both at a visible speed and in fast-forward.
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <memory>

#include "card_table.h"
#include "game_settings.h"
#include "storage.h"

using namespace ledrin;
using namespace ledrin::app;

namespace {

using enum Suit;
using enum Rank;

Card card(Suit suit, Rank rank) {
  return Card{suit, rank};
}

QStringList names(const std::vector<Card>& cards) {
  QStringList list;
  for (Card c : cards) list << QString::fromStdString(c.text());
  return list;
}

// Seat 0 gets two spades, two clubs, one diamond and two hearts, in no particular order; the
// widow holds the three other hearts.
std::vector<Cards> hands() {
  return {
      {card(diamonds, king), card(hearts, nine), card(spades, ace), card(clubs, jack),
       card(hearts, ace), card(clubs, ten), card(spades, nine)},
      {card(spades, jack), card(spades, queen), card(spades, king), card(clubs, nine),
       card(clubs, queen), card(clubs, king), card(clubs, ace)},
      {card(spades, ten), card(diamonds, nine), card(diamonds, jack), card(diamonds, queen),
       card(diamonds, ten), card(diamonds, ace), card(hearts, jack)},
  };
}

Cards widow() {
  return {card(hearts, queen), card(hearts, king), card(hearts, ten)};
}

}  // namespace

class CardTableTest : public QObject {
  Q_OBJECT

  std::unique_ptr<QTemporaryDir> _dir;
  std::unique_ptr<Storage> _storage;
  std::unique_ptr<GameSettings> _settings;
  std::unique_ptr<CardTable> _table;

  CardTable& table() { return *_table; }
  double s() const { return _table->cardScale(); }
  const TableLayout& layout() const { return _table->layout(); }
  CardComponent* at(Card c) const { return _table->componentFor(c); }

  // The components of a place, by their order.
  std::vector<CardComponent*> place(int seat) const {
    std::vector<CardComponent*> found;
    for (CardComponent* component : _table->components())
      if (component->seat() == seat) found.push_back(component);
    std::sort(found.begin(), found.end(),
              [](CardComponent* a, CardComponent* b) { return a->order() < b->order(); });
    return found;
  }

  std::vector<Card> cardsAt(int seat) const {
    std::vector<Card> cards;
    for (CardComponent* component : place(seat)) cards.push_back(component->card());
    return cards;
  }

  void deal() { _table->setDeal(hands(), widow()); }

  // Runs one of the table's moves to its end. In fast-forward it must not need the event loop.
  void run(Task<void> move) {
    bool done = false;
    Task<void> root = start(std::move(move), [&done](auto&&) { done = true; });
    if (_settings->fastForward()) QVERIFY2(done, "a fast-forward move waited for the event loop");
    QTRY_VERIFY(done);
  }

  // The human's hand lies in order along the positions the layout gives its suit groups.
  void verifyHumanHand(std::vector<int> groups) {
    const auto hand = place(0);
    const std::vector<double> xs = layout().handCardXs(groups);
    QCOMPARE(hand.size(), xs.size());
    for (std::size_t i = 0; i < hand.size(); ++i) {
      QCOMPARE(hand[i]->order(), int(i));
      QCOMPARE(hand[i]->x(), xs[i]);
      QCOMPARE(hand[i]->y(), layout().userHandY());
      QCOMPARE(hand[i]->layoutY(), layout().userHandY());
      QCOMPARE(hand[i]->priority(), DrawPriority::humanHand + int(i));
      QVERIFY(hand[i]->fullSize());
      QVERIFY(!hand[i]->backVisible());
    }
  }

  // An opponent's cards lie small and, unless peeking, face down in a fan of 3·s steps.
  void verifyOpponentFan(int seat, std::size_t count, bool faceDown = true) {
    const auto fan = place(seat);
    QCOMPARE(fan.size(), count);
    const double left =
        layout().opponentFanCenterX(seat) - (30 * s() + double(count) * 3 * s()) / 2;
    for (std::size_t j = 0; j < fan.size(); ++j) {
      QCOMPARE(fan[j]->x(), left + double(j) * 3 * s());
      QCOMPARE(fan[j]->y(), layout().opponentFanY());
      QCOMPARE(fan[j]->scale(), CardComponent::kSmallScale);
      QCOMPARE(fan[j]->backVisible(), faceDown);
      QVERIFY(!fan[j]->dimmed());
    }
  }

 private slots:
  void init() {
    _dir = std::make_unique<QTemporaryDir>();
    _storage = std::make_unique<Storage>(_dir->filePath("prefs.ini"));
    _settings = std::make_unique<GameSettings>(*_storage);
    _settings->setAnimationSpeed(AnimationSpeed::instant);
    _table = std::make_unique<CardTable>(*_settings);
    // A scale above 1, so that every size that forgets the scale shows.
    _table->setScreenSize({960, 540});
  }

  void cleanup() {
    _table.reset();
    // Components removed by a new deal go on the next turn of the loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  void humanHandSorted_data() {
    QTest::addColumn<bool>("alternate");
    QTest::addColumn<bool>("ascending");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<std::vector<int>>("groups");
    QTest::newRow("by suit index, high to low")
        << false << false
        << names({card(spades, ace), card(spades, nine), card(clubs, ten), card(clubs, jack),
                  card(diamonds, king), card(hearts, ace), card(hearts, nine)})
        << std::vector<int>{2, 2, 1, 2};
    QTest::newRow("by suit index, low to high")
        << false << true
        << names({card(spades, nine), card(spades, ace), card(clubs, jack), card(clubs, ten),
                  card(diamonds, king), card(hearts, nine), card(hearts, ace)})
        << std::vector<int>{2, 2, 1, 2};
    QTest::newRow("alternating colours, high to low")
        << true << false
        << names({card(spades, ace), card(spades, nine), card(diamonds, king), card(clubs, ten),
                  card(clubs, jack), card(hearts, ace), card(hearts, nine)})
        << std::vector<int>{2, 1, 2, 2};
    QTest::newRow("alternating colours, low to high")
        << true << true
        << names({card(spades, nine), card(spades, ace), card(diamonds, king), card(clubs, jack),
                  card(clubs, ten), card(hearts, nine), card(hearts, ace)})
        << std::vector<int>{2, 1, 2, 2};
  }
  void humanHandSorted() {
    QFETCH(bool, alternate);
    QFETCH(bool, ascending);
    QFETCH(QStringList, expected);
    QFETCH(std::vector<int>, groups);
    _settings->setAlternateSuitColours(alternate);
    _settings->setHandOrder(ascending ? HandOrder::ascending : HandOrder::descending);
    deal();
    QCOMPARE(names(cardsAt(0)), expected);
    verifyHumanHand(groups);
  }

  void dealLaysOutOpponentsAndWidow() {
    deal();
    verifyOpponentFan(1, 7);
    verifyOpponentFan(2, 7);
    QCOMPARE(names(cardsAt(CardPlace::widow)), names(widow()));
    for (CardComponent* component : place(CardPlace::widow)) {
      const int i = component->order();
      QCOMPARE(component->x(), layout().trickCardX(i));
      QCOMPARE(component->y(), layout().trickCardY());
      QCOMPARE(component->priority(), DrawPriority::widow + i);
      QVERIFY(component->fullSize());
      QVERIFY(component->backVisible());
    }
    QVERIFY(!table().widowRevealed());
    QVERIFY(!table().userMayPlay());
    QVERIFY(!table().raisedCard());

    table().revealWidow();
    for (CardComponent* component : place(CardPlace::widow)) QVERIFY(!component->backVisible());

    // A new deal starts over: the widow is face down again and nothing is left of the old cards.
    table().showBid(1, QStringLiteral("100"), false);
    table().setBanner(QStringLiteral("Golden deal"));
    deal();
    QVERIFY(!table().widowRevealed());
    QCOMPARE(table().components().size(), std::size_t(24));
    for (CardComponent* component : place(CardPlace::widow)) QVERIFY(component->backVisible());
    QVERIFY(!table().bubble(1).shown());
    QVERIFY(!table().banner().shown());
  }

  void peekingTheSameValueAgainLaysNothingOut() {
    deal();
    CardComponent* opponentCard = place(1).front();
    QSignalSpy changes(opponentCard, &CardComponent::changed);

    table().setPeekHiddenCards(false);
    QCOMPARE(changes.count(), 0);

    table().setPeekHiddenCards(true);
    QVERIFY(changes.count() > 0);
    verifyOpponentFan(1, 7, /*faceDown=*/false);
    verifyOpponentFan(2, 7, /*faceDown=*/false);
    for (CardComponent* component : place(CardPlace::widow)) QVERIFY(!component->backVisible());

    const int afterPeek = changes.count();
    table().setPeekHiddenCards(true);
    QCOMPARE(changes.count(), afterPeek);

    table().setPeekHiddenCards(false);
    verifyOpponentFan(1, 7);
    for (CardComponent* component : place(CardPlace::widow)) QVERIFY(component->backVisible());
  }

  // A replay's open hands: every card face up at the open size, each corner index in sight (the
  // next card starts at least an index's width further), and off the middle row at every size.
  void openHandsKeepTheirIndicesAndTheRowClear_data() {
    QTest::addColumn<QSizeF>("screen");
    QTest::newRow("960x540") << QSizeF(960, 540);
    QTest::newRow("800x480") << QSizeF(800, 480);
    QTest::newRow("640x360") << QSizeF(640, 360);
    QTest::newRow("1280x720") << QSizeF(1280, 720);
    QTest::newRow("1920x1080") << QSizeF(1920, 1080);
  }
  void openHandsKeepTheirIndicesAndTheRowClear() {
    QFETCH(QSizeF, screen);
    table().setScreenSize(screen);
    deal();
    table().setOpenHands(true);
    const double s = table().cardScale();
    const double width = CardComponent::kWidth * CardComponent::kOpenHandScale * s;
    const double height = CardComponent::kHeight * CardComponent::kOpenHandScale * s;
    const QRectF row(layout().trickCardX(0), layout().trickCardY(),
                     layout().trickCardX(2) + CardComponent::kWidth * s - layout().trickCardX(0),
                     CardComponent::kHeight * s);
    QRectF spans[3];
    for (int seat : {1, 2}) {
      const std::vector<CardComponent*> hand = place(seat);
      QCOMPARE(hand.size(), std::size_t(7));
      spans[seat] = QRectF(hand.front()->position(),
                           QPointF(hand.back()->x() + width, hand.back()->y() + height));
      // A wide window has room to show most of every card, not a strip of each.
      if (screen.width() >= 1280) QVERIFY(hand[1]->x() - hand[0]->x() >= width / 2);
      for (std::size_t i = 0; i < hand.size(); ++i) {
        CardComponent* card = hand[i];
        QVERIFY(!card->backVisible());
        QCOMPARE(card->scale(), CardComponent::kOpenHandScale);
        const QRectF drawn(card->position(), QSizeF(width, height));
        QVERIFY2(!drawn.intersects(row), qPrintable(QStringLiteral("seat %1 card %2").arg(seat).arg(i)));
        QVERIFY(drawn.left() >= 0 && drawn.right() <= screen.width());
        if (i > 0) QVERIFY(card->x() - hand[i - 1]->x() >= 6 * s);
      }
    }
    QVERIFY(!spans[1].intersects(spans[2]));
    for (CardComponent* component : place(CardPlace::widow)) QVERIFY(!component->backVisible());
    table().setOpenHands(false);
    verifyOpponentFan(1, 7);
  }

  // A prompt under the trick row that is too wide to pass beside the person's plate stays above
  // it; a narrower one only keeps clear of the hand.
  void widePromptsPassAboveThePersonsPlate() {
    table().setScreenSize(QSizeF(800, 480));
    deal();
    table().setPlayerName(0, QStringLiteral("You"));
    const PlayerInfo& own = table().plate(0);
    const double room = table().anchoredPromptWidth();
    QVERIFY(room > 0 && room < 800);
    QCOMPARE(room, 2 * (400 - (own.x() + own.width() + 8)));
    QVERIFY(table().anchoredPromptTop(50, room + 1) + 50 <= own.y());
    const double narrow = table().anchoredPromptTop(50, room);
    QVERIFY(narrow + 50 <= layout().userHandY());
    QVERIFY(narrow + 50 > own.y());
  }

  void touchFindsTheTopmostCard() {
    deal();
    // The two spades overlap: the second lies over the first's right part.
    const auto hand = place(0);
    CardComponent* under = hand[0];
    CardComponent* over = hand[1];
    const double width = CardComponent::kWidth * s();
    QVERIFY(over->x() < under->x() + width);
    const double raisedTop = under->layoutY() - CardComponent::kRaise * s();
    const double h = table().screenSize().height();

    struct Case {
      const char* what;
      double x, y;
      CardComponent* found;
    };
    const Case cases[] = {
        {"the visible strip of the lower card", under->x() + 1, under->layoutY() + 20, under},
        {"where both overlap", over->x() + 1, under->layoutY() + 20, over},
        {"the left edge itself", under->x(), under->layoutY() + 20, under},
        {"where a raised card's top would be", over->x() + 1, raisedTop, over},
        {"just above that", over->x() + 1, raisedTop - 0.5, nullptr},
        {"the bottom line of the screen", over->x() + 1, h, over},
        {"below the screen", over->x() + 1, h + 1, nullptr},
        {"left of the hand", under->x() - 1, under->layoutY() + 20, nullptr},
        {"right of the hand", hand.back()->x() + width + 1, under->layoutY() + 20, nullptr},
    };
    for (const Case& c : cases) {
      CardComponent* found = table().userCardAt(c.x, c.y);
      QVERIFY2(found == c.found,
               qPrintable(QStringLiteral("%1: found %2")
                              .arg(c.what, found ? QString::fromStdString(found->card().text())
                                                 : QStringLiteral("nothing"))));
    }
  }

  void onlyLegalCardsAreRaised() {
    deal();
    CardComponent* legal = at(card(spades, ace));
    CardComponent* illegal = at(card(hearts, nine));
    const double lift = CardComponent::kRaise * s();

    table().raiseCard(legal);
    QVERIFY2(!table().raisedCard(), "nothing is legal before a question");
    QCOMPARE(legal->y(), legal->layoutY());

    table().setLegalCards({card(spades, ace), card(clubs, ten)});
    table().raiseCard(illegal);
    QVERIFY(!table().raisedCard());
    QCOMPARE(illegal->y(), illegal->layoutY());

    table().raiseCard(legal);
    QCOMPARE(table().raisedCard(), legal);
    QCOMPARE(legal->y(), legal->layoutY() - lift);

    // Moving the finger onto an illegal card lowers the lifted one and lifts nothing.
    table().raiseCard(illegal);
    QVERIFY(!table().raisedCard());
    QCOMPARE(legal->y(), legal->layoutY());

    // Emptying the legal cards lowers the lifted card unless it is to stay lifted.
    table().raiseCard(legal);
    table().setLegalCards({}, legal);
    QCOMPARE(table().raisedCard(), legal);
    QCOMPARE(legal->y(), legal->layoutY() - lift);
    table().setLegalCards({});
    QVERIFY(!table().raisedCard());
    QCOMPARE(legal->y(), legal->layoutY());
  }

  void highlightDimsOnlyWhileCardsAreLegal_data() {
    QTest::addColumn<bool>("highlight");
    QTest::newRow("highlight on") << true;
    QTest::newRow("highlight off") << false;
  }
  void highlightDimsOnlyWhileCardsAreLegal() {
    QFETCH(bool, highlight);
    _settings->setHighlightPlayable(highlight);
    deal();
    const Cards legal{card(spades, ace), card(clubs, ten)};
    auto verifyDimmed = [&](bool whileLegal) {
      for (CardComponent* component : table().components()) {
        const bool dim =
            whileLegal && component->seat() == 0 && !contains(legal, component->card());
        QCOMPARE(component->dimmed(), dim);
        QCOMPARE(component->shadowOpacity(), dim ? 0.0 : CardComponent::kShadowOpacity);
      }
    };

    verifyDimmed(false);
    table().setLegalCards(legal);
    verifyDimmed(highlight);
    table().setLegalCards({});
    verifyDimmed(false);
  }

  // ---- keyboard ----

  // The person's legal cards among `legal`, in the order the hand shows them.
  std::vector<CardComponent*> legalInHandOrder(const Cards& legal) const {
    std::vector<CardComponent*> found;
    for (CardComponent* component : place(0))
      if (contains(legal, component->card())) found.push_back(component);
    return found;
  }

  // The steps of the arrows, and after each the place of the focused card among the three legal
  // cards in hand order. The legal cards are given out of hand order.
  void keyboardFocusWalksTheLegalCardsInHandOrder_data() {
    QTest::addColumn<QList<int>>("steps");
    QTest::addColumn<QList<int>>("stops");
    QTest::newRow("forward from nothing starts at the first") << QList{1} << QList{0};
    QTest::newRow("back from nothing starts at the last") << QList{-1} << QList{2};
    QTest::newRow("forward wraps to the first") << QList{1, 1, 1, 1} << QList{0, 1, 2, 0};
    QTest::newRow("back wraps to the last") << QList{-1, -1, -1, -1} << QList{2, 1, 0, 2};
    QTest::newRow("there and back") << QList{1, 1, -1} << QList{0, 1, 0};
  }
  void keyboardFocusWalksTheLegalCardsInHandOrder() {
    QFETCH(QList<int>, steps);
    QFETCH(QList<int>, stops);
    deal();
    const Cards legal{card(hearts, ace), card(spades, nine), card(clubs, ten)};
    table().setLegalCards(legal);
    const auto walk = legalInHandOrder(legal);
    QCOMPARE(walk.size(), std::size_t(3));
    QVERIFY(!table().focusedCard());
    for (qsizetype i = 0; i < steps.size(); ++i) {
      table().moveKeyboardFocus(steps[i]);
      CardComponent* focused = table().focusedCard();
      QCOMPARE(focused, walk[std::size_t(stops[i])]);
      for (CardComponent* component : table().components())
        QCOMPARE(component->focused(), component == focused);
    }
  }

  // The focus stays while its card is legal and goes with it; with nothing legal, and in a new
  // deal, there is none.
  void keyboardFocusFollowsTheLegalCards() {
    deal();
    table().moveKeyboardFocus(1);
    QVERIFY2(!table().focusedCard(), "nothing is legal before a question");

    const Cards legal{card(spades, ace), card(clubs, ten)};
    table().setLegalCards(legal);
    table().moveKeyboardFocus(-1);
    CardComponent* focused = table().focusedCard();
    QCOMPARE(focused, legalInHandOrder(legal).back());

    Cards wider = legal;
    wider.push_back(card(hearts, nine));
    table().setLegalCards(wider);
    QCOMPARE(table().focusedCard(), focused);

    const Card other = focused->card() == legal[0] ? legal[1] : legal[0];
    table().setLegalCards({other});
    QVERIFY(!table().focusedCard());
    QVERIFY(!focused->focused());

    table().moveKeyboardFocus(1);
    QCOMPARE(table().focusedCard(), at(other));
    table().setLegalCards({});
    QVERIFY(!table().focusedCard());
    QVERIFY(!at(other)->focused());

    table().setLegalCards(legal);
    table().moveKeyboardFocus(1);
    deal();
    QVERIFY(!table().focusedCard());
    for (CardComponent* component : table().components()) QVERIFY(!component->focused());
  }

  void secondFlashOutlivesTheFirst() {
    deal();
    table().flashBanner(QStringLiteral("first"), 20);
    table().flashBanner(QStringLiteral("second"), 60000);
    // Timers of equal interval fire in the order they were started: once this one has fired,
    // the first flash's clearing has run too.
    bool firstExpired = false;
    QTimer::singleShot(20, &table(), [&firstExpired] { firstExpired = true; });
    QTRY_VERIFY(firstExpired);
    QVERIFY(table().banner().shown());
    QCOMPARE(table().banner().text(), QStringLiteral("second"));
    QCOMPARE(table().belowBannerY(), table().banner().y() + table().banner().height() + 14);

    // A flash that nothing replaces does clear.
    table().flashBanner(QStringLiteral("third"), 20);
    QTRY_VERIFY(!table().banner().shown());
    QVERIFY(table().banner().text().isEmpty());
    QCOMPARE(table().belowBannerY(), layout().trickCardY());
  }

  // One hand's moves in the order a game makes them; in fast-forward each ends before `start`
  // returns. The trick goes to a different winner in each row.
  void handMovesEndInPlace_data() {
    QTest::addColumn<bool>("fastForward");
    QTest::addColumn<int>("winner");
    QTest::newRow("visible, the human takes the trick") << false << 0;
    QTest::newRow("fast-forward, the left opponent takes it") << true << 1;
    QTest::newRow("visible, the right opponent takes it") << false << 2;
  }
  void handMovesEndInPlace() {
    QFETCH(bool, fastForward);
    QFETCH(int, winner);
    _settings->setHighlightPlayable(true);
    _settings->setFastForward(fastForward);
    deal();
    const Card queenOfHearts = card(hearts, queen), nineOfSpades = card(spades, nine);

    // The widow joins the human's hand: hearts become a group of five.
    table().revealWidow();
    run(table().giveWidowTo(0));
    QCOMPARE(cardsAt(0).size(), std::size_t(10));
    QVERIFY(place(CardPlace::widow).empty());
    QVERIFY(place(CardPlace::inFlight).empty());
    verifyHumanHand({2, 2, 1, 5});

    // Two picks for the give-away, one taken back and picked again.
    table().setLegalCards(cardsAt(0));
    run(table().pickForDiscard(queenOfHearts, 0));
    run(table().pickForDiscard(card(clubs, jack), 1));
    table().unpickForDiscard(card(clubs, jack));
    QVERIFY(table().isLegal(card(clubs, jack)));
    verifyHumanHand({2, 2, 1, 4});
    run(table().pickForDiscard(nineOfSpades, 1));
    for (int slot : {0, 1}) {
      CardComponent* picked = at(slot == 0 ? queenOfHearts : nineOfSpades);
      QCOMPARE(picked->seat(), CardPlace::discardPick);
      QCOMPARE(picked->order(), slot);
      QCOMPARE(picked->priority(), DrawPriority::discardPick + slot);
      QCOMPARE(picked->x(), layout().discardPickX(slot));
      QCOMPARE(picked->y(), layout().trickCardY());
      QVERIFY(!picked->backVisible());
      QVERIFY(!picked->dimmed());
      QVERIFY(!table().isLegal(picked->card()));
    }
    verifyHumanHand({1, 2, 1, 4});

    // The picks go to the opponents: one hidden from the table, one shown.
    struct Gift {
      Card card;
      bool shown;
      int toSeat;
    };
    for (const Gift& gift : {Gift{queenOfHearts, false, 1}, Gift{nineOfSpades, true, 2}}) {
      bool done = false;
      Task<void> root = start(table().giftCard(gift.card, gift.shown, gift.toSeat),
                              [&done](auto&&) { done = true; });
      CardComponent* component = at(gift.card);
      if (fastForward) {
        QVERIFY(done);
      } else {
        QCOMPARE(component->seat(), CardPlace::inFlight);
        QCOMPARE(component->priority(), DrawPriority::giftInFlight);
        QCOMPARE(component->backVisible(), !gift.shown);
        QTRY_VERIFY(done);
      }
      QCOMPARE(component->seat(), gift.toSeat);
      verifyOpponentFan(gift.toSeat, 8);
    }

    // A trick: the human's lifted card, then one from each opponent.
    table().setLegalCards({card(spades, ace)});
    table().raiseCard(at(card(spades, ace)));
    QVERIFY(table().raisedCard());
    const Card played[] = {card(spades, ace), card(clubs, king), card(diamonds, nine)};
    for (int position = 0; position < 3; ++position)
      run(table().playToTrick(played[position], position));
    QVERIFY(!table().raisedCard());
    QVERIFY(!table().userMayPlay());
    QCOMPARE(names(cardsAt(CardPlace::trick)), names({played[0], played[1], played[2]}));
    for (int position = 0; position < 3; ++position) {
      CardComponent* component = at(played[position]);
      QCOMPARE(component->order(), position);
      QCOMPARE(component->priority(), DrawPriority::trick + position);
      QCOMPARE(component->x(), layout().trickCardX(position));
      QCOMPARE(component->y(), layout().trickCardY());
      QVERIFY(component->fullSize());
      QVERIFY(!component->backVisible());
      QVERIFY(!component->dimmed());
    }
    verifyHumanHand({2, 1, 4});
    verifyOpponentFan(1, 7);
    verifyOpponentFan(2, 7);

    // The trick lands on the winner's plate, small, and that plate alone flashes.
    std::vector<std::unique_ptr<QSignalSpy>> flashes;
    for (int seat = 0; seat < kSeatCount; ++seat)
      flashes.push_back(std::make_unique<QSignalSpy>(&table().plate(seat), &PlayerInfo::flashed));
    run(table().collectTrick(winner));
    const PlayerInfo& plate = table().plate(winner);
    const double landedY = plate.y() + plate.height() / 2 -
                           CardComponent::kHeight * CardComponent::kSmallScale * s() / 2;
    QVERIFY(place(CardPlace::trick).empty());
    QCOMPARE(place(CardPlace::collected).size(), std::size_t(3));
    for (CardComponent* component : place(CardPlace::collected)) {
      QCOMPARE(component->x(), -2 * CardComponent::kWidth * s());
      QCOMPARE(component->y(), landedY);
      QVERIFY(!component->fullSize());
    }
    for (int seat = 0; seat < kSeatCount; ++seat)
      QCOMPARE(flashes[seat]->count(), seat == winner ? 1 : 0);
  }

  // While the person chooses the give-away, the pick slots name their receivers and the hand
  // keeps every card where it was, so a second tap hits the card the person saw there; a played
  // card's tag names its player until the trick is collected.
  void middleRowTagsNameTheSeats() {
    deal();
    table().revealWidow();
    run(table().giveWidowTo(0));
    table().setLegalCards(cardsAt(0));
    table().showPickSlots({QStringLiteral("Anna"), QStringLiteral("Boris")});
    for (int slot : {0, 1}) {
      const RowCaption& tag = table().caption(slot);
      QVERIFY(tag.shown() && tag.outline());
      QCOMPARE(tag.text(), slot == 0 ? QStringLiteral("→ Anna") : QStringLiteral("→ Boris"));
      QCOMPARE(tag.x(), layout().discardPickX(slot));
      QCOMPARE(tag.y(), layout().trickCardY());
    }
    QVERIFY(!table().caption(2).shown());

    std::vector<std::pair<Card, double>> before;
    for (CardComponent* component : place(0)) before.emplace_back(component->card(), component->x());
    const Card first = before[3].first, neighbour = before[4].first;
    run(table().pickForDiscard(first, 0));
    for (const auto& [c, x] : before)
      if (c != first) QCOMPARE(at(c)->x(), x);
    const double tapX = before[3].second + 5, tapY = layout().userHandY() + 20;
    QVERIFY(table().userCardAt(tapX, tapY) != at(neighbour));
    QCOMPARE(table().userCardAt(before[4].second + 5, tapY), at(neighbour));
    QVERIFY(!table().caption(0).outline());
    QVERIFY(table().caption(1).outline());

    // Done choosing: the tags go and the hand closes up.
    table().showPickSlots({});
    for (int slot : {0, 1}) QVERIFY(!table().caption(slot).shown());
    const auto closed = place(0);
    QCOMPARE(closed.size(), std::size_t(9));
    for (std::size_t i = 0; i < closed.size(); ++i) QCOMPARE(closed[i]->order(), int(i));
    QVERIFY(at(neighbour)->x() != before[4].second);

    table().setLegalCards(cardsAt(0));
    run(table().playToTrick(neighbour, 0, QStringLiteral("You")));
    QVERIFY(table().caption(0).shown() && !table().caption(0).outline());
    QCOMPARE(table().caption(0).text(), QStringLiteral("You"));
    QCOMPARE(table().caption(0).x(), layout().trickCardX(0));
    run(table().collectTrick(0));
    QVERIFY(!table().caption(0).shown());
  }

  void widowToAnOpponent_data() {
    QTest::addColumn<int>("seat");
    QTest::newRow("left") << 1;
    QTest::newRow("right") << 2;
  }
  void widowToAnOpponent() {
    QFETCH(int, seat);
    deal();
    table().revealWidow();
    run(table().giveWidowTo(seat));
    QVERIFY(place(CardPlace::widow).empty());
    QVERIFY(place(CardPlace::inFlight).empty());
    verifyOpponentFan(seat, 10);
    for (Card c : widow()) QCOMPARE(at(c)->seat(), seat);
    verifyOpponentFan(3 - seat, 7);
    verifyHumanHand({2, 2, 1, 2});

    // Without a widow there is nothing to give.
    run(table().giveWidowTo(seat));
    verifyOpponentFan(seat, 10);
  }

  // A card given straight from a hand: it shows in the middle, face up when the table or its
  // receiver may read it, then joins the receiver's hand.
  void giftFromAHand_data() {
    QTest::addColumn<int>("fromSeat");
    QTest::addColumn<int>("toSeat");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<bool>("faceDownInFlight");
    QTest::newRow("to the human, not shown to the table") << 1 << 0 << false << false;
    QTest::newRow("between opponents, hidden") << 2 << 1 << false << true;
    QTest::newRow("between opponents, shown") << 1 << 2 << true << false;
  }
  void giftFromAHand() {
    QFETCH(int, fromSeat);
    QFETCH(int, toSeat);
    QFETCH(bool, shown);
    QFETCH(bool, faceDownInFlight);
    deal();
    const Card gift = hands()[fromSeat].front();
    bool done = false;
    Task<void> root =
        start(table().giftCard(gift, shown, toSeat), [&done](auto&&) { done = true; });
    CardComponent* component = at(gift);
    QCOMPARE(component->seat(), CardPlace::inFlight);
    QCOMPARE(component->backVisible(), faceDownInFlight);
    QCOMPARE(place(fromSeat).size(), std::size_t(6));
    QTRY_VERIFY(done);

    QCOMPARE(component->seat(), toSeat);
    if (toSeat == 0) {
      verifyHumanHand({3, 2, 1, 2});
    } else {
      verifyOpponentFan(toSeat, 8);
    }
    verifyOpponentFan(fromSeat, 6);
  }
};

QTEST_MAIN(CardTableTest)
#include "card_table_test.moc"
