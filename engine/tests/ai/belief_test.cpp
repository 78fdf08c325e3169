#include "ai/belief.h"

#include <gtest/gtest.h>

#include <bit>
#include <optional>
#include <string>

#include "deck.h"
#include "marriage.h"
#include "test_cards.h"
#include "trick.h"

namespace ledrin {
namespace {

int rankOf(const std::string& text) {
  return rankOrder(parseCard(text).rank);
}
int suitOf(const std::string& text) {
  return suitIndex(parseCard(text).suit);
}

// The deal of the ordered deck: seat 0 all spades and the nine of clubs, seat 1 the other clubs
// with the nine and jack of diamonds, seat 2 the rest of the diamonds and three hearts.
const char* const kHands[kSeatCount] = {"9S JS QS KS 10S AS 9C", "JC QC KC 10C AC 9D JD",
                                        "QD KD 10D AD 9H JH QH"};
const char* const kWidow = "KH 10H AH";

class BeliefSystemTest : public ::testing::Test {
 protected:
  BeliefSystemTest() {
    for (int seat = 0; seat < kSeatCount; ++seat) beliefs.dealHand(seat, parseCards(kHands[seat]));
  }

  void discard(int from, int to, const std::string& card, bool revealed) {
    beliefs.discardToOpponent(from, to, rankOf(card), suitOf(card), revealed);
  }
  void play(int leader, const std::string& led, int player, const std::string& card,
            std::optional<Suit> trump) {
    std::optional<int> trumpIndex;
    if (trump) trumpIndex = suitIndex(*trump);
    beliefs.cardPlayed(leader, suitOf(led), player, rankOf(card), suitOf(card), trumpIndex);
  }

  BeliefSystem beliefs;
};

TEST_F(BeliefSystemTest, DealShowsEachSeatOnlyItsOwnCards) {
  for (int observer = 0; observer < kSeatCount; ++observer) {
    SCOPED_TRACE(observer);
    const Belief& belief = beliefs[observer];
    EXPECT_EQ(belief.seat, observer);
    EXPECT_EQ(belief.total, (PerSeat<int>{7, 7, 7}));
    for (int seat = 0; seat < kSeatCount; ++seat)
      EXPECT_EQ(belief.hand[seat], seat == observer ? masksOf(kHands[seat]) : SuitMasks{});
    EXPECT_EQ(belief.known[observer], 7);
    EXPECT_EQ(belief.poolCount, 17);
  }
  EXPECT_EQ(beliefs[0].pool, (SuitMasks{0, 62, 63, 63}));
  EXPECT_TRUE(beliefs[1].inPool(rankOf("AS"), suitOf("AS")));
  EXPECT_FALSE(beliefs[1].inPool(rankOf("AC"), suitOf("AC")));
}

TEST_F(BeliefSystemTest, RevealedWidowIsKnownToAll) {
  beliefs.takeWidow(2, parseCards(kWidow), /*revealed=*/true);
  for (int observer = 0; observer < kSeatCount; ++observer) {
    SCOPED_TRACE(observer);
    const Belief& belief = beliefs[observer];
    EXPECT_EQ(belief.total, (PerSeat<int>{7, 7, 10}));
    EXPECT_TRUE(belief.holds(2, rankOf("10H"), suitOf("10H")));
    EXPECT_FALSE(belief.inPool(rankOf("AH"), suitOf("AH")));
    EXPECT_EQ(belief.poolCount, 14);
  }
  EXPECT_EQ(beliefs[0].known[2], 3);
  EXPECT_EQ(beliefs[2].known[2], 10);
  EXPECT_EQ(beliefs[2].hand[2], masksOf(std::string(kHands[2]) + " " + kWidow));
}

TEST_F(BeliefSystemTest, HiddenWidowIsKnownToTheTakerOnly) {
  beliefs.takeWidow(2, parseCards(kWidow), /*revealed=*/false);
  EXPECT_EQ(beliefs[2].known[2], 10);
  EXPECT_EQ(beliefs[2].poolCount, 14);
  for (int observer : {0, 1}) {
    SCOPED_TRACE(observer);
    const Belief& belief = beliefs[observer];
    EXPECT_EQ(belief.total, (PerSeat<int>{7, 7, 10}));
    EXPECT_EQ(belief.known[2], 0);
    EXPECT_TRUE(belief.inPool(rankOf("10H"), suitOf("10H")));
    EXPECT_EQ(belief.poolCount, 17);
  }
}

TEST_F(BeliefSystemTest, HiddenDiscardIsKnownToGiverAndReceiver) {
  beliefs.takeWidow(0, parseCards(kWidow), /*revealed=*/false);
  discard(0, 1, "9C", /*revealed=*/false);
  discard(0, 2, "10H", /*revealed=*/false);

  for (int observer = 0; observer < kSeatCount; ++observer)
    EXPECT_EQ(beliefs[observer].total, (PerSeat<int>{8, 8, 8})) << observer;

  const Belief& giver = beliefs[0];
  EXPECT_EQ(giver.hand[0], masksOf("9S JS QS KS 10S AS KH AH"));
  EXPECT_EQ(giver.hand[1], masksOf("9C"));
  EXPECT_EQ(giver.hand[2], masksOf("10H"));
  EXPECT_EQ(giver.known, (PerSeat<int>{8, 1, 1}));

  const Belief& receiver = beliefs[1];
  EXPECT_EQ(receiver.hand[1], masksOf(std::string(kHands[1]) + " 9C"));
  EXPECT_EQ(receiver.hand[2], SuitMasks{});
  EXPECT_TRUE(receiver.inPool(rankOf("10H"), suitOf("10H")));
  EXPECT_EQ(receiver.known, (PerSeat<int>{0, 8, 0}));

  // The other receiver sees its own card only; the nine of clubs stays unplaced for it.
  const Belief& third = beliefs[2];
  EXPECT_EQ(third.hand[2], masksOf(std::string(kHands[2]) + " 10H"));
  EXPECT_EQ(third.hand[1], SuitMasks{});
  EXPECT_TRUE(third.inPool(rankOf("9C"), suitOf("9C")));
}

// With the widow shown, every seat already placed the given card in the declarer's hand; a shown
// gift moves it, and no belief may keep it in both hands.
TEST_F(BeliefSystemTest, ShownDiscardMovesACardKnownInTheGiversHand) {
  beliefs.takeWidow(0, parseCards(kWidow), /*revealed=*/true);
  discard(0, 2, "10H", /*revealed=*/true);
  discard(0, 1, "KH", /*revealed=*/true);

  for (int observer = 0; observer < kSeatCount; ++observer) {
    SCOPED_TRACE(observer);
    const Belief& belief = beliefs[observer];
    EXPECT_TRUE(belief.holds(2, rankOf("10H"), suitOf("10H")));
    EXPECT_TRUE(belief.holds(1, rankOf("KH"), suitOf("KH")));
    EXPECT_FALSE(belief.holds(0, rankOf("10H"), suitOf("10H")));
    EXPECT_FALSE(belief.holds(0, rankOf("KH"), suitOf("KH")));
    EXPECT_TRUE(belief.holds(0, rankOf("AH"), suitOf("AH")));
    EXPECT_EQ(belief.total, (PerSeat<int>{8, 8, 8}));
  }
  EXPECT_EQ(beliefs[1].known, (PerSeat<int>{1, 8, 1}));
  EXPECT_EQ(beliefs[2].known, (PerSeat<int>{1, 1, 8}));
}

TEST_F(BeliefSystemTest, FailingToFollowPlacesTheUnseenSuitWithTheThirdSeat) {
  // Seat 0 declares with a hidden widow, keeps the king and ace of hearts and gives the nine of
  // clubs and the ten of hearts away unseen. Hearts are trump; seat 1 holds no spade and no heart.
  beliefs.takeWidow(0, parseCards(kWidow), false);
  discard(0, 1, "9C", false);
  discard(0, 2, "10H", false);

  play(0, "9S", 0, "9S", Suit::hearts);
  for (int observer = 0; observer < kSeatCount; ++observer) {
    // A lead tells nothing about voids; the card just leaves the pool.
    EXPECT_FALSE(beliefs[observer].inPool(rankOf("9S"), suitOf("9S")));
    EXPECT_FALSE(beliefs[observer].holds(0, rankOf("9S"), suitOf("9S")));
    EXPECT_EQ(beliefs[observer].total, (PerSeat<int>{7, 8, 8}));
  }
  EXPECT_EQ(beliefs[2].pool[suitOf("JS")], masksOf("JS QS KS 10S AS")[suitOf("JS")]);

  play(0, "9S", 1, "JC", Suit::hearts);
  // Seat 2 sees seat 1 show out of spades without trumping: the unseen spades and hearts are
  // seat 0's.
  const Belief& third = beliefs[2];
  EXPECT_EQ(third.hand[0], masksOf("JS QS KS 10S AS KH AH"));
  EXPECT_EQ(third.pool[suitOf("AS")], 0);
  EXPECT_EQ(third.pool[suitOf("AH")], 0);
  EXPECT_EQ(third.known[0], 7);
  // Seat 0 already knows every spade; the hearts it has not seen go to seat 2.
  const Belief& leader = beliefs[0];
  EXPECT_EQ(leader.hand[2], masksOf("10H 9H JH QH"));
  EXPECT_EQ(leader.pool[suitOf("AH")], 0);
  // The player itself learns nothing from its own card.
  EXPECT_EQ(beliefs[1].known[0], 0);
  EXPECT_EQ(beliefs[1].total, (PerSeat<int>{7, 7, 8}));

  play(0, "9S", 2, "10H", Suit::hearts);
  // Seat 2 trumped: seat 1 learns the spades are seat 0's, but nothing about the trumps.
  EXPECT_EQ(beliefs[1].hand[0], masksOf("JS QS KS 10S AS"));
  EXPECT_EQ(beliefs[1].pool[suitOf("AH")], masksOf("9H JH QH KH AH")[suitOf("AH")]);
  EXPECT_EQ(beliefs[1].total, (PerSeat<int>{7, 7, 7}));
}

TEST_F(BeliefSystemTest, ShowingOutOfTheLeadWithoutTrumpSetTransfersOnlyTheLedSuit) {
  play(2, "9H", 2, "9H", std::nullopt);
  play(2, "9H", 0, "9C", std::nullopt);
  const Belief& belief = beliefs[1];
  EXPECT_EQ(belief.hand[2], masksOf("JH QH KH 10H AH"));
  EXPECT_EQ(belief.pool[suitOf("AD")], masksOf("QD KD 10D AD")[suitOf("AD")]);
}

// An inference that did not hold (a seat may keep its trumps when trumping is not compulsory)
// must not leave a played card in another hand.
TEST_F(BeliefSystemTest, APlayedCardLeavesEveryHand) {
  play(2, "QD", 2, "QD", Suit::hearts);
  play(2, "QD", 0, "9C", Suit::hearts);  // seat 0 shows out of diamonds and keeps no heart
  const Belief& belief = beliefs[1];
  ASSERT_TRUE(belief.holds(2, rankOf("AH"), suitOf("AH")));
  const int knownBefore = belief.known[2];

  play(1, "JC", 0, "AH", Suit::hearts);  // yet it plays a heart later
  EXPECT_FALSE(belief.holds(2, rankOf("AH"), suitOf("AH")));
  EXPECT_FALSE(belief.holds(0, rankOf("AH"), suitOf("AH")));
  EXPECT_EQ(belief.known[2], knownBefore - 1);
}

TEST_F(BeliefSystemTest, RevealedMarriageIsKnownToAll) {
  beliefs.marriageRevealed(1, suitIndex(Suit::clubs));
  for (int observer = 0; observer < kSeatCount; ++observer) {
    EXPECT_EQ(beliefs[observer].hand[1][suitIndex(Suit::clubs)],
              masksOf("QC KC")[suitIndex(Suit::clubs)] |
                  (observer == 1 ? masksOf(kHands[1])[suitIndex(Suit::clubs)] : 0));
  }
  EXPECT_EQ(beliefs[0].known[1], 2);
  EXPECT_EQ(beliefs[1].known[1], 7);
}

TEST(Belief, ResetKeepsTheSeat) {
  Belief belief(2);
  belief.learnCard(1, 3, 3);
  belief.total[1] = 8;
  belief.reset();
  EXPECT_EQ(belief, Belief(2));
  EXPECT_EQ(belief.poolCount, kDeckSize);
  EXPECT_EQ(belief.pool, (SuitMasks{63, 63, 63, 63}));
}

// Whole hands with random legal play: every belief must stay true (a card placed in a hand is
// there), complete for the observer's own hand, and tidy (each card in exactly one of pool, one
// hand, or the played cards; counts match the masks).
class BeliefProperty {
 public:
  explicit BeliefProperty(std::uint32_t seed) : _random(seed) {}

  void run() {
    const Deal deal = Deal::fromDeck(Deck::shuffled(Deck::ordered(), _random));
    for (int seat = 0; seat < kSeatCount; ++seat) {
      _hands[seat] = deal.hands[seat];
      _beliefs.dealHand(seat, _hands[seat]);
    }
    _check("deal");

    const int declarer = _random.nextBelow(kSeatCount);
    Cards& declarerHand = _hands[declarer];
    declarerHand.insert(declarerHand.end(), deal.widow.begin(), deal.widow.end());
    const bool widowShown = _random.next() % 2 == 0;
    _beliefs.takeWidow(declarer, deal.widow, widowShown);
    _check("widow");

    // A hidden gift after a shown widow is left out: the third seat cannot tell which widow card
    // left the declarer's hand, and keeps all three there until the given one is played.
    const bool discardShown = widowShown || _random.next() % 2 == 0;
    for (int step = 1; step < kSeatCount; ++step) {
      const int to = (declarer + step) % kSeatCount;
      const Card gift = declarerHand[_random.nextBelow(int(declarerHand.size()))];
      removeFirst(declarerHand, gift);
      _hands[to].push_back(gift);
      _beliefs.discardToOpponent(declarer, to, rankOrder(gift.rank), suitIndex(gift.suit),
                                 discardShown);
      _check("discard");
    }

    int leader = declarer;
    for (int trickIndex = 0; trickIndex < 8; ++trickIndex) leader = _playTrick(leader, trickIndex);
  }

 private:
  int _playTrick(int leader, int trickIndex) {
    Trick trick(leader, _trump);
    for (int i = 0; i < kSeatCount; ++i) {
      const int seat = (leader + i) % kSeatCount;
      const Cards legal = i == 0 ? _hands[seat] : legalFollows(_hands[seat], trick, GameRules{});
      const Card card = legal[_random.nextBelow(int(legal.size()))];
      if (i == 0 && trickIndex > 0 && Marriage::available(_hands[seat]).contains(card.suit) &&
          (card.rank == Rank::king || card.rank == Rank::queen)) {
        _trump = card.suit;
        trick.trump = _trump;
        _beliefs.marriageRevealed(seat, suitIndex(card.suit));
      }
      removeFirst(_hands[seat], card);
      trick.add(seat, card);
      _played[card.index()] = true;
      std::optional<int> trumpIndex;
      if (_trump) trumpIndex = suitIndex(*_trump);
      _beliefs.cardPlayed(leader, suitIndex(*trick.ledSuit()), seat, rankOrder(card.rank),
                          suitIndex(card.suit), trumpIndex);
      _check("trick " + std::to_string(trickIndex) + " card " + card.text());
    }
    return trick.winner()->seat;
  }

  void _check(const std::string& when) {
    SCOPED_TRACE(when);
    for (int observer = 0; observer < kSeatCount; ++observer) {
      const Belief& belief = _beliefs[observer];
      int pooled = 0;
      for (int index = 0; index < kDeckSize; ++index) {
        const Card card = Card::fromIndex(index);
        const int rank = rankOrder(card.rank), suit = suitIndex(card.suit);
        int placed = belief.inPool(rank, suit) ? 1 : 0;
        pooled += placed;
        for (int seat = 0; seat < kSeatCount; ++seat) {
          if (!belief.holds(seat, rank, suit)) continue;
          ++placed;
          EXPECT_TRUE(contains(_hands[seat], card))
              << "seat " << observer << " places " << card.text() << " with seat " << seat;
        }
        if (_seatHolding(card) == observer) {
          EXPECT_TRUE(belief.holds(observer, rank, suit)) << card.text();
        }
        EXPECT_EQ(placed + (_played[index] ? 1 : 0), 1) << observer << " " << card.text();
      }
      EXPECT_EQ(belief.poolCount, pooled);
      for (int seat = 0; seat < kSeatCount; ++seat) {
        int bits = 0;
        for (std::uint8_t mask : belief.hand[seat]) bits += std::popcount(unsigned(mask));
        EXPECT_EQ(belief.known[seat], bits);
        EXPECT_EQ(belief.total[seat], int(_hands[seat].size()));
      }
    }
  }

  int _seatHolding(Card card) const {
    for (int seat = 0; seat < kSeatCount; ++seat)
      if (contains(_hands[seat], card)) return seat;
    return -1;
  }

  GameRandom _random;
  BeliefSystem _beliefs;
  PerSeat<Cards> _hands;
  std::optional<Suit> _trump;
  bool _played[kDeckSize] = {};
};

TEST(BeliefSystem, StaysTrueThroughRandomHands) {
  for (std::uint32_t seed = 1; seed <= 200; ++seed) {
    SCOPED_TRACE(seed);
    BeliefProperty(seed).run();
    if (::testing::Test::HasFailure()) break;
  }
}

}  // namespace
}  // namespace ledrin
