#include "ai/estimator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>

#include "ai/random_hand.h"
#include "test_cards.h"

namespace ledrin {
namespace {

HandMask handOf(const std::string& text) {
  return HandMask::fromCards(parseCards(text));
}

// A suit holding written as players write it, "A 10 9"; "-" is the empty holding.
std::uint8_t holding(const std::string& text) {
  const std::string ranks[] = {"9", "J", "Q", "K", "10", "A"};
  std::istringstream words(text);
  std::uint8_t mask = 0;
  for (std::string word; words >> word;)
    for (int rank = 0; rank < kRankCount; ++rank)
      if (ranks[rank] == word) mask |= std::uint8_t(1u << rank);
  return mask;
}

TEST(WinnerTable, CountsTheListedWinnersPerLevel) {
  struct Case {
    const char* held;
    const char* level0;
    const char* level1;
    const char* level2;
  };
  const Case cases[] = {
      {"-", "-", "-", "-"},
      {"K Q", "-", "-", "-"},
      {"K Q J 9", "-", "K", "K Q"},
      {"10 9", "-", "-", "10"},
      {"10 Q J 9", "-", "10", "10"},
      {"10 K", "10", "10", "10"},
      {"10 K J 9", "10", "10 J", "10 J"},
      {"10 K Q J 9", "10 K J 9", "10 K J 9", "10 K J 9"},
      {"A", "A", "A", "A"},
      {"A Q J", "A", "A", "A"},
      {"A Q J 9", "A", "A Q J", "A Q J"},
      {"A K J 9", "A", "A", "A"},
      {"A K Q", "A K", "A K", "A K"},
      {"A K Q J", "A K J", "A K J", "A K J"},
      {"A 10 9", "A 10", "A 10", "A 10 9"},
      {"A 10 Q", "A 10", "A 10", "A 10 Q"},
      {"A 10 J 9", "A 10 J 9", "A 10 J 9", "A 10 J 9"},
      {"A 10 K 9", "A 10 K 9", "A 10 K 9", "A 10 K 9"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.held);
    EXPECT_EQ(winnerTableEntry(0, holding(c.held)), holding(c.level0));
    EXPECT_EQ(winnerTableEntry(1, holding(c.held)), holding(c.level1));
    EXPECT_EQ(winnerTableEntry(2, holding(c.held)), holding(c.level2));
  }
}

TEST(WinnerTable, WholeHoldingWinsFromAceTenKingAndForAceKingQueenJackNine) {
  for (int level = 0; level < 3; ++level) {
    for (unsigned held = 0; held < 64; ++held) {
      if ((held & holding("A 10 K")) == holding("A 10 K")) {
        EXPECT_EQ(winnerTableEntry(level, std::uint8_t(held)), held) << level << " " << held;
      }
    }
    EXPECT_EQ(winnerTableEntry(level, holding("A K Q J 9")), holding("A K Q J 9"));
  }
}

TEST(TrumpWinnerMask, TopRunUnlessItOutnumbersTheOutsideCards) {
  struct Case {
    const char* held;
    const char* winners;
  };
  const Case cases[] = {
      {"-", "-"},
      {"K Q", "-"},                  // no ace, no top run
      {"A", "A"},                    // 1 top card against 5 outside
      {"A 10 9", "A 10"},            // 2 against 3
      {"A 10 J 9", "A 10 J 9"},      // 2 against 2: the whole suit
      {"A 10 K", "A 10 K"},          // 3 against 3
      {"A K Q J 9", "A K Q J 9"},    // 1 against 1
      {"A 10 K Q 9", "A 10 K Q 9"},  // 4 against 1
  };
  for (const Case& c : cases)
    EXPECT_EQ(trumpWinnerMask(holding(c.held)), holding(c.winners)) << c.held;
}

TEST(DetectTrumpMode, NeedsALongOutsideSuitWithoutQueenOrKingAndAtMostFiveTopCards) {
  struct Case {
    const char* hand;
    int excluded;
    bool expected;
  };
  const Case cases[] = {
      // The void in clubs qualifies; three top cards.
      {"AS 10S KS KD QD KH QH JH 9H 9D", -1, true},
      {"AS 10S KS KD QD KH QH JH 9H 9D", 1, false},
      // Spades A 10 J 9: 6 - 2 - 4 = 0, not long enough outside; every other suit has Q or K.
      {"AS 10S JS 9S KC QC KD QD KH QH", -1, false},
      // Six top cards in spades, two in clubs: strong enough without drawing trumps.
      {"AS 10S KS QS JS 9S AC 10C KD KH", -1, false},
      // Clubs A qualifies (6 - 1 - 1 = 4); five top cards still allow trumps, six do not.
      {"AS 10S KS QS AC KD QD KH QH 9D", -1, true},
      {"AS 10S KS QS JS AC KD QD KH QH", -1, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(detectTrumpMode(handOf(c.hand), c.excluded), c.expected)
        << c.hand << " excluding " << c.excluded;
}

TEST(ComputeTrumpModeFlag, AGiveAwayPairOfOneRankPairExcludesItsSuit) {
  // Only clubs (void) qualifies for trump mode in this hand.
  const HandMask mask = handOf("AS 10S KS KD QD KH QH JH 9H 9D");
  const int clubs = 1, diamonds = 2;
  const int nine = 0, jack = 1, queen = 2, king = 3, ten = 4, ace = 5;
  struct Case {
    std::optional<CardHint> first, second;
    bool expected;
  };
  const Case cases[] = {
      {std::nullopt, std::nullopt, false},
      {std::nullopt, CardHint{clubs, ace}, false},  // no first hint: never trump mode
      {CardHint{clubs, nine}, std::nullopt, true},
      {CardHint{clubs, queen}, CardHint{clubs, king}, false},
      {CardHint{clubs, king}, CardHint{clubs, queen}, false},
      {CardHint{clubs, nine}, CardHint{clubs, ace}, false},
      {CardHint{clubs, jack}, CardHint{clubs, ten}, false},
      {CardHint{clubs, queen}, CardHint{clubs, jack}, true},     // ranks add to 3
      {CardHint{clubs, queen}, CardHint{diamonds, king}, true},  // different suits
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << (c.first ? c.first->rank : -1) << "/" << (c.second ? c.second->rank : -1));
    EXPECT_EQ(computeTrumpModeFlag(mask, c.first, c.second), c.expected);
  }
}

TEST(EstimateHand, HandWithoutAcesTensOrMarriagesIsWorthNothing) {
  // The lone jack of hearts makes a trump-mode hand of it, which changes nothing without aces.
  const HandMask mask = handOf("KS JS 9S QC JC 9C KD JD 9D JH");
  const EstimateOptions trumpMode{CardHint{0, 0}, std::nullopt, nullptr, true};
  ASSERT_TRUE(computeTrumpModeFlag(mask, trumpMode.discard1, trumpMode.discard2));
  for (int level = 0; level < 3; ++level) {
    EXPECT_EQ(estimateHandValue(false, true, mask, level), 0);
    const EstimateResult inTrumpMode = estimateHand(false, true, mask, level, trumpMode);
    EXPECT_EQ(inTrumpMode.value, 0);
    EXPECT_EQ(inTrumpMode.marriageSuit, -1);
  }
}

struct FullEstimate {
  const char* name;
  const char* hand;
  int level;
  bool fourAcesLeadBonus;
  bool trumpsFromFirstMove;
  int value;
  int marriageSuit;
};

// Each case worked by hand: winners' points + the 2W cheapest outside cards (nines first, then
// jacks, ...) + four aces + marriages.
const FullEstimate kFullEstimates[] = {
    // Winners A 10 K (25), A (11); W = 4 takes 3 nines, 3 jacks, 2 queens = 12. Hearts K Q J 9
    // has no winner: pending marriage, paid by the ace; diamonds, second and without small
    // winners, adds nothing. 25 + 11 + 12 + 100 = 148.
    {"H1 level 0", "AS 10S KS AC KD QD KH QH JH 9H", 0, false, false, 148, 3},
    // Hearts wins K (4); W = 5 also takes the king and ten of clubs: 26. 40 + 26 + 100 = 166.
    {"H1 level 1", "AS 10S KS AC KD QD KH QH JH 9H", 1, false, false, 166, 3},
    // Hearts wins K Q (7); W = 6 adds the tens of diamonds and hearts: 46. 43 + 46 + 100 = 189.
    {"H1 level 2", "AS 10S KS AC KD QD KH QH JH 9H", 2, false, false, 189, 3},
    // Winners 10 K (14); W = 2 takes 9S JS JC QC = 7. Pending hearts has no ace to lead: 21.
    {"pending without ace", "10S KS QS KH QH JH 9H JD 9D 9C", 0, false, false, 21, 3},
    {"pending with trumps from first move", "10S KS QS KH QH JH 9H JD 9D 9C", 0, false, true, 121,
     3},
    // The ace of clubs wins 11 and W = 3 takes 9S 9C JS JC QC QD = 10: 14 + 11 + 10 + 100 = 135.
    {"pending with an ace", "10S KS QS KH QH JH 9H JD 9D AC", 0, false, false, 135, 3},
    // Winners 10 K J 9 of hearts (16), 10 K 9 of diamonds (14), A (11); W = 8 wants 16 outside
    // cards but only 14 remain, all taken: 73. Hearts pending (+100 with the ace), diamonds
    // counts through its winning nine (+80). 41 + 73 + 80 + 100 = 294.
    {"outside cards run out", "10H KH QH JH 9H 10D KD QD 9D AS", 0, false, false, 294, 3},
    // Diamonds 10 K Q J wins 10 K J (16), spades A (11); W = 4 takes 9D 9H JS JH QS QC KS KC = 18.
    // Hearts pending (+100 with the ace); diamonds counts through its winning jack (+80).
    // 27 + 18 + 80 + 100 = 225.
    {"second marriage through its jack", "KH QH 10D KD QD JD AS 9S 9C JC", 0, false, false, 225, 3},
    // Spades A 10 K Q all win: secure, +40. Clubs K Q wins nothing: pending, +60 with the ace,
    // and reported. Winners 28; W = 4 takes 9S 9C JS JC QD QH KD KH = 18. 28 + 18 + 40 + 60.
    {"secure and pending", "AS 10S KS QS KC QC 9D JD 9H JH", 0, false, false, 146, 1},
    // Both marriages secure; the lowest suit is reported. 56 + all 14 outside (62) + 60 + 40.
    {"two secure", "AS 10S KS QS AC 10C KC QC 9D JD", 0, false, false, 218, 0},
    // Winners A 10 (21) and three aces (33); W = 5 takes 9H, three jacks, three queens, three
    // kings = 27: 81, and the four aces with a ten add 200.
    {"four aces with a ten", "AS 10S 9S AC 9C AD 9D AH QH JH", 0, true, false, 281, -1},
    {"four aces, rule off", "AS 10S 9S AC 9C AD 9D AH QH JH", 0, false, false, 81, -1},
    // Four single-ace winners (44); W = 4 takes 9H, JS JC JD, QS QC QD, KC = 19.
    {"four aces without a ten", "AS KS 9S AC 9C AD 9D AH QH JH", 0, true, false, 63, -1},
    {"four aces, trumps from first move", "AS KS 9S AC 9C AD 9D AH QH JH", 0, true, true, 263, -1},
};

TEST(EstimateHand, MatchesHandWorkedEstimates) {
  for (const FullEstimate& c : kFullEstimates) {
    SCOPED_TRACE(c.name);
    EstimateOptions options;
    options.trumpsFromFirstMoveEnabled = c.trumpsFromFirstMove;
    const EstimateResult result =
        estimateHand(false, c.fourAcesLeadBonus, handOf(c.hand), c.level, options);
    EXPECT_EQ(result.value, c.value);
    EXPECT_EQ(result.marriageSuit, c.marriageSuit);
    if (!c.trumpsFromFirstMove) {
      EXPECT_EQ(estimateHandValue(false, c.fourAcesLeadBonus, handOf(c.hand), c.level), c.value);
    }
  }
}

TEST(EstimateHand, TrumpModeHintsReplaceTheLevelsWinners) {
  // H1 in trump mode: spades A 10 K (3 top cards against 3 outside) wins whole, clubs A wins,
  // the marriage suits have no top run: the level-0 winners, 148, whatever the level.
  const HandMask mask = handOf("AS 10S KS AC KD QD KH QH JH 9H");
  const int clubs = 1, diamonds = 2;
  EstimateOptions trumpMode;
  trumpMode.discard1 = CardHint{clubs, 0};
  trumpMode.discard2 = CardHint{diamonds, 1};
  EXPECT_EQ(estimateHand(false, false, mask, 2, trumpMode).value, 148);
  // Giving away the nine and ace of clubs leaves no suit for trumps: back to the level-2 table.
  EstimateOptions clubsCleared;
  clubsCleared.discard1 = CardHint{clubs, 0};
  clubsCleared.discard2 = CardHint{clubs, 5};
  EXPECT_EQ(estimateHand(false, false, mask, 2, clubsCleared).value, 189);
}

TEST(EstimateHand, FourAcesWithoutATenRaiseOnlyTheNoiseCap) {
  // Level 2: spades and clubs A Q J 9 win A Q J each (16 + 16), two aces (22); W = 8 takes all
  // 14 outside cards (66): exactly 120, with nothing from the four aces.
  const HandMask mask = handOf("AS QS JS 9S AC QC JC 9C AD AH");
  ASSERT_EQ(estimateHandValue(false, true, mask, 2), 120);
  ASSERT_EQ(estimateHandValue(false, false, mask, 2), 120);
  int highest = 0;
  for (int seed = 0; seed < 200; ++seed) {
    GameRandom ruleOff(seed), ruleOn(seed);
    EXPECT_EQ(estimateHandValue(true, false, mask, 2, &ruleOff), 120);
    const int value = estimateHandValue(true, true, mask, 2, &ruleOn);
    EXPECT_GE(value, 120);
    EXPECT_LE(value, 139);
    highest = std::max(highest, value);
  }
  EXPECT_GT(highest, 120);
}

TEST(EstimateHand, NoiseDrawsOnceOrTwiceWithAMarriageAndOnceWithout) {
  const HandMask married = handOf("AS 10S KS AC KD QD KH QH JH 9H");  // 148 at level 0
  const HandMask single = handOf("AS 10S 9S AC 9C AD 9D AH QH JH");   // 81 at level 0
  int elevens = 0;
  for (int seed = 0; seed < 100; ++seed) {
    GameRandom rng(seed), replica(seed);
    const EstimateResult result = estimateHand(true, false, married, 0, {{}, {}, &rng});
    const int first = replica.next() % 10;
    const int expected = first < 7 ? 148 + 11 : 148 + replica.next() % 20;
    elevens += first < 7;
    EXPECT_EQ(result.value, expected) << seed;
    EXPECT_EQ(result.marriageSuit, 3);
    EXPECT_EQ(rng.state(), replica.state()) << seed;

    GameRandom plain(seed), plainReplica(seed);
    EXPECT_EQ(estimateHandValue(true, false, single, 0, &plain), 81 + plainReplica.next() % 20);
    EXPECT_EQ(plain.state(), plainReplica.state());
  }
  EXPECT_GT(elevens, 0);
  EXPECT_LT(elevens, 100);
}

TEST(EstimateHand, RandomizedValueStaysWithinNoiseOfTheEstimateAndUnderTheCap) {
  GameRandom dealer(2024);
  for (int round = 0; round < 400; ++round) {
    const HandMask mask = randomHand(dealer);
    const int level = round % 3;
    const bool fourAces = round % 2 == 0;
    const bool firstMove = round % 5 == 0;
    const int cap = mask.marriagePotential() + 120 + (fourAces && mask.holdsAllAces() ? 200 : 0);
    EstimateOptions options;
    options.trumpsFromFirstMoveEnabled = firstMove;
    const EstimateResult exact = estimateHand(false, fourAces, mask, level, options);
    for (int seed = 0; seed < 5; ++seed) {
      GameRandom rng(round * 31 + seed);
      options.rng = &rng;
      const EstimateResult noisy = estimateHand(true, fourAces, mask, level, options);
      EXPECT_LE(noisy.value, cap);
      EXPECT_GE(noisy.value, std::min(exact.value, cap));
      EXPECT_LE(noisy.value, exact.value + 19);
      EXPECT_EQ(noisy.marriageSuit, exact.marriageSuit);
    }
  }
}

}  // namespace
}  // namespace ledrin
