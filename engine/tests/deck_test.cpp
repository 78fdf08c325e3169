/*
 * Checks the ordered deck, the shuffle and the split into hands. The shuffle is held to exact card
 * orders and to the exact generator state it leaves behind, because a single extra or missing draw
 * would change every deal made afterwards from the same generator. `indices` turns cards into
 * numbers so that orders can be compared and printed.
 */
#include "deck.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <set>
#include <vector>

namespace ledrin {
namespace {

std::vector<int> indices(const Cards& cards) {
  std::vector<int> out;
  for (Card card : cards) out.push_back(card.index());
  return out;
}

// The generator's step written out independently, to count the draws a shuffle consumed.
std::uint32_t advance(std::uint32_t state, int steps) {
  // The product is formed in 64 bits and the cast keeps the low 32, which is the wrap-around the
  // generator state needs.
  for (int step = 0; step < steps; ++step) state = std::uint32_t(state * 214013ull + 2531011ull);
  return state;
}

TEST(Deck, OrderedHoldsEveryCardAtItsIndex) {
  const Cards deck = Deck::ordered();
  // Asserted, not just expected, since the loop below indexes the deck up to this size.
  ASSERT_EQ(deck.size(), std::size_t(kDeckSize));
  std::set<int> distinct;
  for (int position = 0; position < kDeckSize; ++position) {
    EXPECT_EQ(deck[position].index(), position);
    distinct.insert(deck[position].index());
  }
  EXPECT_EQ(distinct.size(), std::size_t(kDeckSize));
  EXPECT_EQ(cardPoints(deck), 120);
}

TEST(Deck, ShuffleIsAPermutationAndLeavesItsInputAlone) {
  const Cards input = Deck::ordered();
  const Cards before = input;
  GameRandom random(12345);
  const Cards shuffled = Deck::shuffled(input, random);
  EXPECT_EQ(input, before);
  EXPECT_NE(shuffled, input);
  // Sorting removes the order, so equality with 0 to 23 proves that no card was lost or doubled.
  std::vector<int> sorted = indices(shuffled);
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(sorted, indices(before));
}

TEST(Deck, SameStateSameOrder) {
  GameRandom first(424242);
  // Seeded differently on purpose: only the copied state can make the two shuffles agree.
  GameRandom second(0);
  second.setState(first.state());
  EXPECT_EQ(Deck::shuffled(Deck::ordered(), first), Deck::shuffled(Deck::ordered(), second));
  EXPECT_EQ(first.state(), second.state());
}

// Deals are reproduced across implementations only if a shuffle draws exactly what the game's
// algorithm draws: one count, then i and j per exchange, in that order.
TEST(Deck, ShuffleConsumesOneDrawPlusTwoPerExchange) {
  struct Case {
    std::uint32_t seed;
    int exchanges;  // first draw modulo 1000, plus 960
    std::vector<int> order;
  };
  const Case cases[] = {
      {0,  // first draw 38
       998,
       {0, 16, 7, 8, 21, 19, 18, 2, 17, 3, 6, 13, 15, 5, 4, 22, 1, 20, 11, 14, 12, 9, 10, 23}},
      {12345,  // first draw 7584
       1544,
       {7, 18, 10, 20, 23, 17, 22, 9, 16, 4, 2, 3, 11, 15, 1, 0, 13, 21, 6, 5, 12, 14, 19, 8}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.seed);
    GameRandom random(c.seed);
    const Cards shuffled = Deck::shuffled(Deck::ordered(), random);
    // Seed 0 draws 38 first, so it makes 38 + 960 = 998 exchanges and 1 + 2 * 998 = 1997 draws in
    // all.
    EXPECT_EQ(random.state(), advance(c.seed, 1 + 2 * c.exchanges));
    EXPECT_EQ(indices(shuffled), c.order);
  }
  // Anchors the helper itself to a known state.
  EXPECT_EQ(advance(0, 1997), 0xA102D75Fu);
}

TEST(Deal, OrderedDeckSplitsIntoSevenSevenSevenAndAWidowOfThree) {
  const Cards deck = Deck::ordered();
  // Hands are consecutive blocks of seven, not dealt card by card in turn; the widow is the last
  // three.
  const Deal deal = Deal::fromDeck(deck);
  ASSERT_EQ(deal.hands.size(), std::size_t(3));
  EXPECT_EQ(indices(deal.hands[0]), (std::vector<int>{0, 1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(indices(deal.hands[1]), (std::vector<int>{7, 8, 9, 10, 11, 12, 13}));
  EXPECT_EQ(indices(deal.hands[2]), (std::vector<int>{14, 15, 16, 17, 18, 19, 20}));
  EXPECT_EQ(
      deal.widow,
      (Cards{{Suit::hearts, Rank::king}, {Suit::hearts, Rank::ten}, {Suit::hearts, Rank::ace}}));
  // Seat 0 holds all six spades and the nine of clubs.
  EXPECT_TRUE(std::all_of(deal.hands[0].begin(), deal.hands[0].end() - 1,
                          [](Card card) { return card.suit == Suit::spades; }));
  EXPECT_EQ(deal.hands[0].back(), (Card{Suit::clubs, Rank::nine}));
}

}  // namespace
}  // namespace ledrin
