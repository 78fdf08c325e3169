/*
 * Checks which marriages a hand holds and what they are worth together, plus the suit set that
 * carries the answer. Both tests turn sets into vectors through suitsOf, so they pin iteration
 * order as well as content.
 */
#include "marriage.h"

#include <gtest/gtest.h>

#include <vector>

#include "test_cards.h"

namespace ledrin {
namespace {

std::vector<Suit> suitsOf(SuitSet set) {
  return {set.begin(), set.end()};
}

TEST(Marriage, AvailableAndPotential) {
  struct Case {
    const char* hand;
    std::vector<Suit> available;
    int potential;
  };
  // Worth adds up over suits: spades give 40 and hearts 100, hence 140.
  const Case cases[] = {
      {"", {}, 0},
      {"KC QS 9H AD", {}, 0},  // king and queen of different suits
      {"KH 9S QH", {Suit::hearts}, 100},
      {"QH KH QS KS 10D", {Suit::spades, Suit::hearts}, 140},
      {"KH QH KD QD KC QC KS QS", {Suit::spades, Suit::clubs, Suit::diamonds, Suit::hearts}, 280},
      {"KD KD QC", {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hand);
    const Cards hand = parseCards(c.hand);
    EXPECT_EQ(suitsOf(Marriage::available(hand)), c.available);
    EXPECT_EQ(Marriage::potential(hand), c.potential);
  }
}

TEST(SuitSet, IteratesInSuitOrder) {
  SuitSet set;
  EXPECT_TRUE(set.empty());
  set.insert(Suit::hearts);
  set.insert(Suit::spades);
  set.insert(Suit::hearts);
  EXPECT_EQ(set.size(), 2);
  EXPECT_TRUE(set.contains(Suit::spades));
  EXPECT_FALSE(set.contains(Suit::clubs));
  EXPECT_EQ(suitsOf(set), (std::vector<Suit>{Suit::spades, Suit::hearts}));
  // Eight set bits still count as four suits, so the surplus bits are dropped.
  EXPECT_EQ(SuitSet::fromMask(0xFFu).size(), 4);
}

}  // namespace
}  // namespace ledrin
