/*
 * Pins the numbering, values and texts of cards that the rest of the engine builds on. The index,
 * the rank order and the suit order must agree with each other, since hands, decks and stored card
 * numbers are converted through them.
 */
#include "card.h"

#include <gtest/gtest.h>

#include <unordered_set>

namespace ledrin {
namespace {

// The index is suit times six plus rank, with the ten ranked between king and ace: K♥ is 3 * 6 + 3
// = 21.
TEST(Card, IndexFollowsSuitThenRankOrder) {
  struct Case {
    int index;
    Card card;
  };
  const Case cases[] = {
      {0, {Suit::spades, Rank::nine}},  {5, {Suit::spades, Rank::ace}},
      {6, {Suit::clubs, Rank::nine}},   {16, {Suit::diamonds, Rank::ten}},
      {21, {Suit::hearts, Rank::king}}, {23, {Suit::hearts, Rank::ace}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index);
    EXPECT_EQ(c.card.index(), c.index);
    EXPECT_EQ(Card::fromIndex(c.index), c.card);
  }
}

TEST(Card, EveryCardSurvivesIndexRoundTrip) {
  // Collecting the cards in a set also exercises their hash and equality; two cards taken for
  // equal would leave it short of 24.
  std::unordered_set<Card> seen;
  for (Suit suit : kSuits) {
    for (Rank rank : kRanks) {
      const Card card{suit, rank};
      EXPECT_EQ(Card::fromIndex(card.index()), card) << card.text();
      seen.insert(card);
    }
  }
  EXPECT_EQ(seen.size(), std::size_t(kDeckSize));
}

TEST(Card, RankValuesAndSuitMarriages) {
  const int points[] = {0, 2, 3, 4, 10, 11};
  int deckPoints = 0;
  for (int order = 0; order < kRankCount; ++order) {
    EXPECT_EQ(rankOrder(kRanks[order]), order);
    EXPECT_EQ(rankPoints(kRanks[order]), points[order]);
    // Each rank occurs once per suit, so the deck is worth 4 * (0 + 2 + 3 + 4 + 10 + 11) = 120.
    deckPoints += kSuitCount * points[order];
  }
  EXPECT_EQ(deckPoints, kDeckPoints);
  EXPECT_EQ(marriageValue(Suit::spades), 40);
  EXPECT_EQ(marriageValue(Suit::clubs), 60);
  EXPECT_EQ(marriageValue(Suit::diamonds), 80);
  EXPECT_EQ(marriageValue(Suit::hearts), 100);
}

TEST(Card, DiagnosticTexts) {
  EXPECT_EQ((Card{Suit::hearts, Rank::ten}).text(), "10♥");
  EXPECT_EQ((Card{Suit::spades, Rank::queen}).text(), "Q♠");
  EXPECT_EQ(toString(Suit::hearts), "Suit.hearts");
  EXPECT_EQ(toString(Rank::ten), "Rank.ten");
  EXPECT_EQ(toString(Cards{{Suit::spades, Rank::nine}, {Suit::hearts, Rank::ace}}), "[9♠, A♥]");
  EXPECT_EQ(toString(Cards{}), "[]");
}

TEST(Card, RemoveFirstTakesOnlyTheFirstEqualCard) {
  const Card nine{Suit::clubs, Rank::nine};
  const Card ace{Suit::hearts, Rank::ace};
  // The ace is listed twice, which no real hand does, to show that one call removes one copy.
  Cards cards{ace, nine, ace};
  EXPECT_TRUE(removeFirst(cards, ace));
  EXPECT_EQ(cards, (Cards{nine, ace}));
  EXPECT_FALSE(removeFirst(cards, Card{Suit::spades, Rank::king}));
  EXPECT_EQ(cards, (Cards{nine, ace}));
  EXPECT_EQ(cardPoints(cards), 11);
}

}  // namespace
}  // namespace ledrin
