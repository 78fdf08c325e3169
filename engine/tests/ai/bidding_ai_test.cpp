/*
 * Checks how the bidding player values a hand, answers in the auction and chooses a hidden game,
 * at levels 0 to 2. The tests start with the noisy ceiling, go on to decide, which turns a given
 * ceiling into an answer, and then to bid, which fits that answer to the rules and the barrel. The
 * number of random draws is checked too: many tests compare the generator with a second one seeded
 * alike, so an added or dropped draw fails even when the answer is right.
 */
#include "ai/bidding_ai.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "ai/estimator.h"
#include "ai/random_hand.h"
#include "test_cards.h"

namespace ledrin {
namespace {

HandMask handOf(const std::string& text) {
  return HandMask::fromCards(parseCards(text));
}

// No marriage: the auction lets it bid up to 120.
const char* const kPlainHand = "AS 10S 9S AC 9C AD 9D AH QH JH";
// The spades marriage only: it may make 160 at best.
const char* const kSpadesMarriage = "AS 10S KS QS JC 9C JD 9D JH 9H";

// The seat is fixed at 1, so a case about the barrel has to set onBarrel[1].
BidContext bidContext(const char* hand, Points startingHigh, GameRules rules = {}) {
  BidContext context;
  context.seat = 1;
  context.hand = SharedCards(parseCards(hand));
  context.startingHigh = startingHigh;
  context.rules = rules;
  return context;
}

HiddenGameContext hiddenGameContext(const char* hand) {
  HiddenGameContext context;
  context.seat = 1;
  context.hand = SharedCards(parseCards(hand));
  context.contract = 100;
  return context;
}

// The first seed whose first draw mod `divisor` is 7: the opening jump fires on it.
int jumpSeed(int divisor) {
  // The search has no upper bound and needs a divisor above 7, since no smaller one can leave 7.
  // The divisor must match the level under test; level 2 jumps on a draw mod 10.
  for (int seed = 0;; ++seed)
    if (GameRandom(seed).next() % divisor == 7) return seed;
}

TEST(BiddingAiCeiling, IsTheNoisyEstimateRoundedToTheNearestFive) {
  GameRandom dealer(11);
  for (int round = 0; round < 300; ++round) {
    const HandMask mask = randomHand(dealer);
    const int level = round % 3;
    GameRandom rng(round), replica(round);
    const int ceiling = BiddingAi(level).ceiling(mask, rng, round % 2 == 0);
    const int value = estimateHandValue(true, round % 2 == 0, mask, level, &replica);
    EXPECT_EQ(ceiling % 5, 0);
    // A multiple of five within 2 of the estimate leaves one possible value: 147 must give 145 and
    // 148 must give 150.
    EXPECT_LE(std::abs(ceiling - value), 2) << value;
    EXPECT_EQ(rng.state(), replica.state());
  }
}

TEST(BiddingAiDecide, WithoutAMarriageAnswersDeterministicallyAndDrawsNothing) {
  struct Case {
    const char* name;
    int ceiling;
    Points high;
    std::optional<Points> expected;
  };
  // The next bid is 100 when nobody has bid and otherwise the high plus 5; it is answered when the
  // ceiling reaches it. decide takes the ceiling as given, so 200 yields 155 even on a hand that
  // bid would cap at 120.
  const Case cases[] = {
      {"nobody has bid", 0, 0, 100},
      {"ceiling reaches the next bid", 115, 110, 115},
      {"ceiling one step short", 110, 110, std::nullopt},
      {"the ceiling decides, not the hand's best", 200, 150, 155},
      {"beyond what the hand can make", 100, 120, std::nullopt},
  };
  const HandMask mask = handOf(kPlainHand);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (int level = 0; level < 3; ++level) {
      GameRandom rng(5);
      EXPECT_EQ(BiddingAi(level).decide(c.ceiling, c.high, false, mask, false, rng), c.expected);
      EXPECT_EQ(rng.state(), GameRandom(5).state());
    }
  }
}

TEST(BiddingAiDecide, OpensAt100WithAMarriageWithoutDrawing) {
  // This seed would trigger the level 2 jump on its first draw, so an answer of 100 with the state
  // untouched shows that opening comes before the jump draw.
  GameRandom rng(jumpSeed(10));
  const GameRandom before = rng;
  EXPECT_EQ(BiddingAi(2).decide(0, 0, false, handOf(kSpadesMarriage), true, rng), 100);
  EXPECT_EQ(rng.state(), before.state());
}

// A hand with a marriage, a ceiling well above the next bid: 120 on the jump draw, else 105.
int jumpsIn3000(int level, bool hasMarriage) {
  const BiddingAi ai(level);
  const HandMask mask = handOf(hasMarriage ? kSpadesMarriage : kPlainHand);
  GameRandom rng(77);
  int jumps = 0;
  for (int i = 0; i < 3000; ++i) {
    const std::optional<Points> answer = ai.decide(150, 100, false, mask, hasMarriage, rng);
    EXPECT_TRUE(answer == 120 || answer == 105);
    jumps += answer == 120;
  }
  return jumps;
}

TEST(BiddingAiDecide, OpeningJumpFrequencyFollowsTheLevel) {
  const int level0 = jumpsIn3000(0, true);  // about 100
  const int level1 = jumpsIn3000(1, true);  // about 150
  const int level2 = jumpsIn3000(2, true);  // about 300
  EXPECT_GE(level0, 70);
  EXPECT_LE(level0, 130);
  EXPECT_GE(level1, 110);
  EXPECT_LE(level1, 190);
  EXPECT_GE(level2, 240);
  EXPECT_LE(level2, 360);
  // The bands alone would let 240 stand against 130, so this keeps level 2 at more than twice
  // level 0.
  EXPECT_GT(level2, 2 * level0);
  EXPECT_EQ(jumpsIn3000(2, false), 0);
}

TEST(BiddingAiDecide, JumpDrawAnswers120WhateverTheHigh) {
  const HandMask mask = handOf(kSpadesMarriage);
  // The jump is a fixed 120 and not a step over the high, so decide can return a bid that is no
  // raise at all.
  GameRandom atHigh120(jumpSeed(10));
  EXPECT_EQ(BiddingAi(2).decide(200, 120, false, mask, true, atHigh120), 120);
  GameRandom atHigh115(jumpSeed(10));
  EXPECT_EQ(BiddingAi(2).decide(200, 115, false, mask, true, atHigh115), 120);
}

TEST(BiddingAiDecide, StretchesTo120OnACoinFlipOnlyBelowAHighOf120) {
  const BiddingAi ai(0);
  const HandMask mask = handOf(kSpadesMarriage);
  for (Points high : {105, 115}) {
    SCOPED_TRACE(high);
    GameRandom rng(3);
    int stretched = 0;
    for (int i = 0; i < 600; ++i) {
      const std::optional<Points> answer = ai.decide(100, high, false, mask, true, rng);
      EXPECT_TRUE(!answer || *answer == 120);
      // At level 0 one call in 30 jumps and half of the rest stretch: 600 * (1/30 + 29/60) = 310,
      // the middle of the band below.
      stretched += answer.has_value();
    }
    // A coin flip, plus the rare jump on the draw before it.
    EXPECT_GE(stretched, 240);
    EXPECT_LE(stretched, 380);
  }
  for (int seed = 0; seed < 200; ++seed) {
    // At 120 the hand could still make 125 (its best is 160) but no longer stretches; only the
    // jump draw is taken.
    GameRandom rng(seed), replica(seed);
    const bool jumps = replica.next() % 30 == 7;
    EXPECT_EQ(ai.decide(100, 120, false, mask, true, rng),
              jumps ? std::optional<Points>(120) : std::nullopt);
    EXPECT_EQ(rng.state(), replica.state());
  }
}

TEST(BiddingAiDecide, PassesWhenTheNextBidIsBeyondTheHandsBest) {
  const HandMask mask = handOf(kSpadesMarriage);  // best 160
  for (int seed = 0; seed < 200; ++seed) {
    // The next bid is 165, above the best of 160. The jump draw still comes first and answers 120,
    // even under a high of 160.
    GameRandom rng(seed), replica(seed);
    const bool jumps = replica.next() % 10 == 7;  // the jump draw, nothing more
    EXPECT_EQ(BiddingAi(2).decide(100, 160, false, mask, true, rng),
              jumps ? std::optional<Points>(120) : std::nullopt);
    EXPECT_EQ(rng.state(), replica.state());
  }
}

TEST(BiddingAiBid, ClampsToTheAuctionAndFallsBack) {
  GameRules jumpsForbidden;
  jumpsForbidden.forbidJumpBids = true;
  struct Case {
    const char* name;
    BidContext context;
    int cachedCeiling;
    int seed;
    Bid expected;
  };
  // Seed 0 first draws 38, and 38 % 10 is 8, so those cases do not jump at level 2. At a high of
  // 120 the plain hand passes because 125 is over its cap, despite a ceiling of 150; the spades
  // marriage allows 160, so 145 stands.
  std::vector<Case> cases = {
      {"opening", bidContext(kPlainHand, 0), 0, 0, Bid::of(100)},
      {"one step", bidContext(kPlainHand, 110), 130, 0, Bid::of(115)},
      {"no marriage caps the hand at 120", bidContext(kPlainHand, 120), 150, 0, Bid::pass()},
      {"a marriage lifts the cap", bidContext(kSpadesMarriage, 140), 150, 0, Bid::of(145)},
      {"jump", bidContext(kSpadesMarriage, 100), 150, jumpSeed(10), Bid::of(120)},
      {"jump clamped to one step", bidContext(kSpadesMarriage, 100, jumpsForbidden), 150,
       jumpSeed(10), Bid::of(105)},
  };
  // The ceiling of 105 would cover the next bid, but a seat on the barrel must bid at least 120,
  // so it passes.
  Case onBarrel{"below the barrel minimum", bidContext(kPlainHand, 100), 105, 0, Bid::pass()};
  onBarrel.context.onBarrel[1] = true;
  cases.push_back(onBarrel);
  // Copied with onBarrel[1] still set; only the seat changes, and the ordinary 105 comes back.
  Case seatOutOfRange = onBarrel;
  seatOutOfRange.name = "a seat outside the list is not on the barrel";
  seatOutOfRange.context.seat = 5;
  seatOutOfRange.expected = Bid::of(105);
  cases.push_back(seatOutOfRange);
  // The duty to open overrides the ceiling of 0, and the barrel lifts the opening from 100 to 120.
  Case mustOpen{"must open on the barrel", bidContext(kPlainHand, 0), 0, 0, Bid::of(120)};
  mustOpen.context.onBarrel[1] = true;
  mustOpen.context.mustOpen = true;
  cases.push_back(mustOpen);

  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameRandom rng(c.seed);
    EXPECT_EQ(BiddingAi(2).bid(c.context, c.cachedCeiling, rng), c.expected);
  }
}

TEST(BiddingAiHiddenGame, RefusesWithoutDrawingOnTheBarrelOrAtTheHiddenContract) {
  const char* strong = "AS 10S KS QS AC 10C KC QC 9D JD";  // estimates 218 at every level
  HiddenGameContext barrel = hiddenGameContext(strong);
  barrel.onBarrel = true;
  HiddenGameContext reached = hiddenGameContext(strong);
  reached.contract = 120;
  for (const HiddenGameContext& context : {barrel, reached}) {
    GameRandom rng(9);
    EXPECT_FALSE(BiddingAi(2).wantsHiddenGame(context, rng));
    EXPECT_EQ(rng.state(), GameRandom(9).state());
  }
  // The same hand and seed with neither obstacle is accepted, even at level 0, whose threshold of
  // 175 is the highest.
  GameRandom rng(9);
  EXPECT_TRUE(BiddingAi(0).wantsHiddenGame(hiddenGameContext(strong), rng));
}

TEST(BiddingAiHiddenGame, ComparesAFreshCeilingWithTheLevelsThreshold) {
  // Estimates 148, 166 and 189 by level before noise (+11, or +0..19): ceilings 150..165,
  // 165..185 and 190..210 against thresholds 175, 165 and 155.
  const char* middling = "AS 10S KS AC KD QD KH QH JH 9H";
  const char* worthless = "KS JS 9S QC JC 9C KD JD 9D JH";
  for (int seed = 0; seed < 50; ++seed) {
    for (int level = 0; level < 3; ++level) {
      GameRandom rng(seed), replica(seed);
      // Level 0 tops out at 165, short of 175. Level 1 can land exactly on its threshold of 165,
      // so an equal ceiling must be enough.
      EXPECT_EQ(BiddingAi(level).wantsHiddenGame(hiddenGameContext(middling), rng), level > 0);
      BiddingAi(level).ceiling(handOf(middling), replica, false);
      EXPECT_EQ(rng.state(), replica.state());
      // Comes after the state comparison because it advances rng past the replica.
      EXPECT_FALSE(BiddingAi(level).wantsHiddenGame(hiddenGameContext(worthless), rng));
    }
  }
}

// A stream of auctions as a seat sees them: a ceiling per hand, then turns at rising highs.
std::vector<Points> auctionAnswers(int level, std::int64_t seed) {
  const BiddingAi ai(level);
  // The deals come from a fixed seed and only the bidding noise follows the parameter, so two
  // seeds differ in decisions and not in hands.
  GameRandom dealer(4), rng(seed);
  std::vector<Points> answers;
  for (int hand = 0; hand < 200; ++hand) {
    const HandMask mask = randomHand(dealer);
    const int ceiling = ai.ceiling(mask, rng, true);
    for (Points high : {0, 100, 110, 115, 120, 140}) {
      const std::optional<Points> answer =
          ai.decide(ceiling, high, true, mask, !mask.marriageSuits().empty(), rng);
      answers.push_back(answer.value_or(-1));
    }
  }
  return answers;
}

TEST(BiddingAi, SameSeedSameDecisions) {
  for (int level = 0; level < 3; ++level) {
    EXPECT_EQ(auctionAnswers(level, 123), auctionAnswers(level, 123));
    EXPECT_NE(auctionAnswers(level, 123), auctionAnswers(level, 124));
  }
}

}  // namespace
}  // namespace ledrin
