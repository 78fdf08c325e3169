#include "ai/discard_search.h"

#include <gtest/gtest.h>

#include <string>

#include "ai/estimator.h"
#include "ai/random_hand.h"
#include "test_cards.h"

namespace ledrin {
namespace {

// GameRandom(0) first draws 38 (even), GameRandom(1) first draws 41 (odd).
constexpr int kEvenFirstDraw = 0;
constexpr int kOddFirstDraw = 1;

HandMask handOf(const std::string& text) {
  return HandMask::fromCards(parseCards(text));
}

// The standard rules as the search sees them, with nobody near the barrel or the trap.
DiscardInputs standardInputs() {
  DiscardInputs inputs = DiscardInputs::fromRules(GameRules{});
  inputs.contract = 100;
  inputs.otherScores = {0, 0};
  return inputs;
}

// How many draws took `rng` from seed to its present state (up to a few).
int drawsSince(int seed, const GameRandom& rng) {
  GameRandom replay(seed);
  for (int draws = 0; draws < 4; ++draws) {
    if (replay.state() == rng.state()) return draws;
    replay.next();
  }
  return -1;
}

Cards pairOf(const DiscardOutcome& outcome) {
  return {outcome.first, outcome.second};
}

TEST(PairDiscardCost, AddsUpThePenaltiesOfThePair) {
  struct Case {
    const char* name;
    const char* kept;
    int marriageSuit;
    const char* given1;
    const char* given2;
    int cost;
  };
  const Case cases[] = {
      {"queen and king of hearts are a same pair", "9H JH 10H AH AS 10S AC 10C", -1, "QH", "KH",
       12},
      {"queen and king of spades cost nothing", "9S JS 10S AS AH 10H AC 10C", -1, "QS", "KS", 0},
      // Ace 10, diamonds same pair 7.
      {"nine and ace of one suit are a same pair", "JD QD KD 10D 9S AS AC 10C", -1, "9D", "AD", 17},
      // Ten with its ace at home 10, clubs same pair 3.
      {"jack and ten of one suit are a same pair", "9C QC KC AC AS 10S 9S KD", -1, "JC", "10C", 13},
      {"a lone queen", "9C QC KC AC AS 10S 9D 10H", -1, "QH", "JC", 5},
      {"a queen whose king stays home", "9C QC KC AC AS 10S 9D KH", -1, "QH", "JC", 0},
      {"a lone queen and a lone king", "9C QC KC AC AS 10S 9D 10H", -1, "QH", "KD", 10},
      {"an ace", "10S KS QS 9S 9C QC KC AC", -1, "AS", "JC", 10},
      {"a ten whose ace stays home", "AS KS QS 9S 9C QC KC AC", -1, "10S", "JC", 10},
      {"a ten without its ace", "KS QS JS 9S 9C QC KC AC", -1, "10S", "JC", 0},
      {"cards of the estimate's marriage suit", "9H QH KH AH 9C QC KC AC", 3, "JH", "JC", 3},
      {"a void", "AS 10S KS QS 9C QC KC AC", -1, "JD", "JC", -5},
      {"two cards making one void", "AS 10S KS QS 9C QC KC AC", -1, "9D", "JD", -5},
      {"an ace leaving a void earns no void bonus", "AS 10S KS QS 9C QC KC AC", -1, "AD", "JC", 10},
      // Nine: void -5, ace: nothing, one suit emptied +5, ace 10, diamonds same pair 7.
      {"nine and ace emptying their suit", "AS 10S KS QS 9C QC KC AC", -1, "9D", "AD", 17},
      {"a suit left with three cards", "AS 10S KS 9C QC KC AC 10H", -1, "JS", "JC", 7},
      {"a suit left with two cards", "AS 10S 9C QC KC AC 10H AH", -1, "JS", "JC", 4},
      {"two cards of a suit left with two count twice", "AS 10S 9C QC KC AC 10H AH", -1, "JS", "9S",
       8},
      {"a nine with another rank and no nine kept", "AS 10S KS QS QC KC AC 10C", -1, "9S", "JC", 4},
      {"a nine with another rank and a nine kept", "AS 10S KS QS QC KC AC 9C", -1, "9S", "JC", 0},
      {"two nines", "AS 10S KS QS QC KC AC 10C", -1, "9S", "9C", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Card first = parseCard(c.given1);
    const Card second = parseCard(c.given2);
    EXPECT_EQ(DiscardSearch::_pairDiscardCost(handOf(c.kept), c.marriageSuit, rankOrder(first.rank),
                                              rankOrder(second.rank), suitIndex(first.suit),
                                              suitIndex(second.suit)),
              c.cost);
  }
}

// Kept hands whose level-2 estimates are easy to check by hand: every kept card is a winner or
// a nine, so the estimate is the deck less the points of the other kept cards, plus a secure
// marriage; or too few winners to capture every outside card.
constexpr const char* kMakes0 = "9S JS 9C JC 9D JD 9H JH";        // no winner at all
constexpr const char* kMakes15 = "AS 9S JS 9C JC 9D JD 9H";       // 16: the ace takes JH and QS
constexpr const char* kMakes85 = "AS 10S AC 10C AD 10D 9H JH";    // 89
constexpr const char* kMakes95 = "AS 10S KS AC 10C AD 10D 9H";    // 99
constexpr const char* kMakes120 = "AS 10S KS AC 10C KC AD 10D";   // 120, nothing more
constexpr const char* kMakes135 = "AS 10S KS QS AC 10C AD 9D";    // 99 + secure spades 40
constexpr const char* kMakes160 = "AS 10S KS QS AC 10C AD 10D";   // 120 + secure spades 40
constexpr const char* kFourAces = "AS 10S AC 10C AD 10D AH 10H";  // 120 + 200 under the rule

TEST(FinalizeOrder, SettlesContractAndDistribution) {
  using Edit = void (*)(DiscardInputs&);
  struct Case {
    const char* name;
    const char* kept;
    Edit edit;
    int seed;
    Points order;
    bool distribute;
    int draws;
  };
  const Case cases[] = {
      {"off the barrel the hand plays what it makes", kMakes160, [](DiscardInputs&) {},
       kEvenFirstDraw, 160, false, 0},
      {"four aces under the rule may make 320", kFourAces,
       [](DiscardInputs& in) { in.fourAcesLeadBonus = true; }, kEvenFirstDraw, 320, false, 0},

      // The barrel.
      {"barrel at 880 plays 120", kMakes160, [](DiscardInputs& in) { in.myScore = 880; },
       kEvenFirstDraw, 120, false, 0},
      {"barrel at 880 with the four-aces rule plays 125", kMakes160,
       [](DiscardInputs& in) {
         in.myScore = 880;
         in.fourAcesLeadBonus = true;
       },
       kEvenFirstDraw, 125, false, 0},
      // maxMake 120 < 125: the target is what the hand makes (95), below the contract.
      {"barrel at 880, four-aces rule, hand that cannot reach 125", kMakes95,
       [](DiscardInputs& in) {
         in.myScore = 880;
         in.fourAcesLeadBonus = true;
       },
       kEvenFirstDraw, 100, false, 0},
      // Without the rule the floor rises to 120, which leaves the hand 25 short.
      {"barrel at 880, hand far below 120", kMakes95, [](DiscardInputs& in) { in.myScore = 880; },
       kEvenFirstDraw, 120, true, 0},
      {"barrel at another threshold plays 100", kMakes160,
       [](DiscardInputs& in) {
         in.barrelThreshold = 760;
         in.myScore = 760;
       },
       kEvenFirstDraw, 100, false, 0},
      {"barrel at another threshold with the four-aces rule plays 105", kMakes160,
       [](DiscardInputs& in) {
         in.barrelThreshold = 760;
         in.myScore = 760;
         in.fourAcesLeadBonus = true;
       },
       kEvenFirstDraw, 105, false, 0},
      {"barrel failure landing on the trap raises the floor", kMakes160,
       [](DiscardInputs& in) {
         in.myScore = 880;
         in.trapHigh = 760;
       },
       kEvenFirstDraw, 125, false, 0},
      {"barrel failure on the trap that the hand cannot avoid", kMakes120,
       [](DiscardInputs& in) {
         in.myScore = 880;
         in.trapHigh = 760;
       },
       kEvenFirstDraw, 120, false, 0},
      {"no overshoot of the barrel", kMakes160, [](DiscardInputs& in) { in.myScore = 760; },
       kEvenFirstDraw, 120, false, 0},
      {"no overshoot, but never below the contract", kMakes160,
       [](DiscardInputs& in) { in.myScore = 800; }, kEvenFirstDraw, 100, false, 0},

      // Traps.
      {"success landing on the trap steps down", kMakes120,
       [](DiscardInputs& in) { in.myScore = 435; }, kEvenFirstDraw, 115, false, 0},
      {"success on the trap at the contract steps up", kMakes135,
       [](DiscardInputs& in) {
         in.myScore = 420;
         in.contract = 135;
       },
       kEvenFirstDraw, 140, false, 0},
      {"success on the trap at the contract of a hand that makes less", kMakes95,
       [](DiscardInputs& in) { in.myScore = 455; }, kEvenFirstDraw, 105, false, 0},
      {"success on the trap that the hand cannot avoid", kMakes120,
       [](DiscardInputs& in) {
         in.myScore = 435;
         in.contract = 120;
       },
       kEvenFirstDraw, 120, false, 0},
      {"failure landing on the trap steps down", kMakes120,
       [](DiscardInputs& in) { in.myScore = 675; }, kEvenFirstDraw, 115, false, 0},
      {"traps off", kMakes120,
       [](DiscardInputs& in) {
         in.myScore = 435;
         in.trapsEnabled = false;
       },
       kEvenFirstDraw, 120, false, 0},

      // Hopeless hands.
      {"nothing to play with", kMakes0, [](DiscardInputs&) {}, kEvenFirstDraw, 100, true, 0},
      {"15 short", kMakes85, [](DiscardInputs&) {}, kEvenFirstDraw, 100, true, 0},
      {"10 short plays the contract", kMakes85, [](DiscardInputs& in) { in.contract = 95; },
       kEvenFirstDraw, 95, false, 0},
      {"5 short plays the contract", kMakes95, [](DiscardInputs&) {}, kEvenFirstDraw, 100, false,
       0},
      {"a little short below 40, even draw plays", kMakes15,
       [](DiscardInputs& in) { in.contract = 20; }, kEvenFirstDraw, 20, false, 1},
      {"a little short below 40, odd draw distributes", kMakes15,
       [](DiscardInputs& in) { in.contract = 20; }, kOddFirstDraw, 20, true, 1},

      // Only three distributions per game, the third costing 120.
      {"only three distributions, no third-distribution rule", kMakes85,
       [](DiscardInputs& in) { in.onlyThreeDistributionsPerGame = true; }, kEvenFirstDraw, 100,
       true, 0},
      {"both rules, first distribution of a playable hand plays", kMakes85,
       [](DiscardInputs& in) {
         in.onlyThreeDistributionsPerGame = true;
         in.subtract120OnThirdDistribution = true;
       },
       kEvenFirstDraw, 100, false, 0},
      {"both rules, second distribution plays", kMakes85,
       [](DiscardInputs& in) {
         in.onlyThreeDistributionsPerGame = true;
         in.subtract120OnThirdDistribution = true;
         in.distributionCount = 1;
       },
       kEvenFirstDraw, 100, false, 0},
      {"both rules, third distribution distributes", kMakes85,
       [](DiscardInputs& in) {
         in.onlyThreeDistributionsPerGame = true;
         in.subtract120OnThirdDistribution = true;
         in.distributionCount = 2;
       },
       kEvenFirstDraw, 100, true, 0},
      {"both rules, sixth distribution distributes", kMakes85,
       [](DiscardInputs& in) {
         in.onlyThreeDistributionsPerGame = true;
         in.subtract120OnThirdDistribution = true;
         in.distributionCount = 5;
       },
       kEvenFirstDraw, 100, true, 0},
      {"both rules, a hand below 20 distributes anyway", kMakes0,
       [](DiscardInputs& in) {
         in.onlyThreeDistributionsPerGame = true;
         in.subtract120OnThirdDistribution = true;
       },
       kEvenFirstDraw, 100, true, 0},
      {"both rules, a kept-back distribution can still set a trap", kMakes85,
       [](DiscardInputs& in) {
         in.onlyThreeDistributionsPerGame = true;
         in.subtract120OnThirdDistribution = true;
         in.otherScores = {495, 0};
       },
       kEvenFirstDraw, 100, true, 0},

      // Distributing to put an opponent on the trap.
      {"an opponent 60 below the trap", kMakes120,
       [](DiscardInputs& in) {
         in.otherScores = {0, 495};
       },
       kEvenFirstDraw, 100, true, 0},
      // 105 rounds up to 110, halved: 55.
      {"half the contract without the flat 60", kMakes120,
       [](DiscardInputs& in) {
         in.flatDistribution60 = false;
         in.contract = 105;
         in.otherScores = {500, 0};
       },
       kEvenFirstDraw, 105, true, 0},
      {"half the contract misses the trap", kMakes120,
       [](DiscardInputs& in) {
         in.flatDistribution60 = false;
         in.contract = 105;
         in.otherScores = {495, 0};
       },
       kEvenFirstDraw, 120, false, 0},
      {"an opponent at zero is not trapped", kMakes120, [](DiscardInputs& in) { in.trapHigh = 60; },
       kEvenFirstDraw, 120, false, 0},
      {"never from the barrel", kMakes160,
       [](DiscardInputs& in) {
         in.myScore = 880;
         in.otherScores = {495, 0};
       },
       kEvenFirstDraw, 120, false, 0},
      {"never with traps off", kMakes120,
       [](DiscardInputs& in) {
         in.trapsEnabled = false;
         in.otherScores = {495, 0};
       },
       kEvenFirstDraw, 120, false, 0},
  };
  const DiscardSearch search(2);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DiscardInputs inputs = standardInputs();
    c.edit(inputs);
    GameRandom rng(c.seed);
    EXPECT_EQ(search._finalizeOrder(inputs, handOf(c.kept), rng),
              (OrderDecision{c.order, c.distribute}));
    EXPECT_EQ(drawsSince(c.seed, rng), c.draws);
  }
}

TEST(FinalizeOrder, KeptHandsEstimateAsTheTableAssumes) {
  const struct {
    const char* kept;
    int value;
  } hands[] = {{kMakes0, 0},     {kMakes15, 16},   {kMakes85, 89},  {kMakes95, 99},
               {kMakes120, 120}, {kMakes135, 139}, {kMakes160, 160}};
  for (const auto& hand : hands) {
    SCOPED_TRACE(hand.kept);
    EXPECT_EQ(estimateHandValue(false, false, handOf(hand.kept), 2), hand.value);
  }
  EXPECT_EQ(estimateHandValue(false, true, handOf(kFourAces), 2), 320);
}

// 9H AH 10H KH QH AS 10S AC KD JC. No pair can score above 220: the only marriage is hearts
// (100), the cards are worth 120, and no pair costs less than 0 (the one void that is not an
// ace, KD, is a lone king: -5 + 5). Keeping hearts, spades and AC makes every kept card a
// winner with the marriage secure: 220, and giving JC and KD costs 0. Every pair before it in
// card order (9H with anything, JC with QH) keeps JC or KD as a non-winner or breaks the
// marriage, so (JC, KD) is the one best pair. The kept eight make 220, the contract then.
TEST(DiscardSearchRun, KeepsTheSecureMarriageAndRaisesToWhatItMakes) {
  const DiscardSearch search(2);
  const Cards hand = parseCards("9H AH 10H KH QH AS 10S AC KD JC");
  GameRandom rng(kEvenFirstDraw);
  EXPECT_EQ(search.run(standardInputs(), hand, rng),
            (DiscardOutcome{parseCard("JC"), parseCard("KD"), 220, false}));
  EXPECT_EQ(drawsSince(kEvenFirstDraw, rng), 1);
}

// AS 10S AC 10C JC AD 10D QD 9D 10H at level 2, no marriage, so no pair scores above 120.
// Card order: 9D JC QD 10S 10C 10D 10H AS AC AD. The five pairs before (9D, 10H) keep the lone
// 10H, a non-winner worth 10, and cannot void a suit but hearts: at most 110. (9D, 10H) keeps
// A 10, A 10 J and A 10 Q, all winners at level 2: 120. (JC, 10H) and (QD, 10H) reach 120 too
// and lose the tie.
TEST(DiscardSearchRun, TiesKeepTheFirstPairInCardOrder) {
  const DiscardSearch search(2);
  const Cards hand = parseCards("AS 10S AC 10C JC AD 10D QD 9D 10H");
  GameRandom rng(kEvenFirstDraw);
  EXPECT_EQ(search.run(standardInputs(), hand, rng),
            (DiscardOutcome{parseCard("9D"), parseCard("10H"), 120, false}));
}

// AS 10S AC JC AD AH 10H KH JH 9H: giving 9H and JC keeps eight winners, 120 with no marriage.
// Its penalty would be 4 (a nine given, no nine kept) and (JC, JH), also 120 at cost 0, would
// win; at 120 without a marriage the penalty is ignored and the first pair stands.
TEST(DiscardSearchRun, AKeptHandMaking120WithoutMarriageIgnoresThePenalty) {
  const DiscardSearch search(2);
  const Cards hand = parseCards("AS 10S AC JC AD AH 10H KH JH 9H");
  const HandMask kept = handOf("AS 10S AC AD AH 10H KH JH");
  ASSERT_EQ(estimateHandValue(false, false, kept, 2), 120);
  ASSERT_EQ(DiscardSearch::_pairDiscardCost(kept, -1, 0, 1, 3, 1), 4);
  GameRandom rng(kEvenFirstDraw);
  EXPECT_EQ(pairOf(search.run(standardInputs(), hand, rng)), parseCards("9H JC"));
}

TEST(DiscardSearchRun, TheDrawDecidesWhichCardGoesToTheNextSeat) {
  const DiscardSearch search(2);
  const Cards hand = parseCards("9H AH 10H KH QH AS 10S AC KD JC");
  GameRandom even(kEvenFirstDraw);
  GameRandom odd(kOddFirstDraw);
  EXPECT_EQ(pairOf(search.run(standardInputs(), hand, even)), parseCards("JC KD"));
  EXPECT_EQ(pairOf(search.run(standardInputs(), hand, odd)), parseCards("KD JC"));
}

TEST(DiscardSearchRun, HopelessHandDistributesAtTheContract) {
  const DiscardSearch search(0);
  GameRandom rng(kEvenFirstDraw);
  const DiscardOutcome outcome =
      search.run(standardInputs(), parseCards("9S JS 9C JC 9D JD 9H JH QS KC"), rng);
  EXPECT_TRUE(outcome.distribute);
  EXPECT_EQ(outcome.order, 100);
}

// Over many seeded hands, levels and standings: the same seed gives the same outcome and leaves
// the generator in the same state; the pair is two different cards of the hand, and a hand that
// plays announces at least the contract.
TEST(DiscardSearchRun, SeededRunsReproduce) {
  GameRandom deals(2024);
  for (int round = 0; round < 60; ++round) {
    const HandMask mask = randomHand(deals);
    Cards hand;
    for (int suit = 0; suit < kSuitCount; ++suit)
      for (int rank = 0; rank < kRankCount; ++rank)
        if (mask.holds(rank, suit)) hand.push_back(Card{suitAt(suit), rankAt(rank)});
    DiscardInputs inputs = standardInputs();
    inputs.contract = 100 + 5 * deals.nextBelow(9);
    inputs.myScore = 5 * deals.nextBelow(200);
    inputs.otherScores = {5 * deals.nextBelow(200), 5 * deals.nextBelow(200)};
    inputs.fourAcesLeadBonus = round % 2 == 0;
    const DiscardSearch search(round % 3);
    SCOPED_TRACE(toString(hand));

    GameRandom a(round);
    GameRandom b(round);
    const DiscardOutcome outcome = search.run(inputs, hand, a);
    EXPECT_EQ(search.run(inputs, hand, b), outcome);
    EXPECT_EQ(a.state(), b.state());
    EXPECT_NE(outcome.first, outcome.second);
    EXPECT_TRUE(contains(hand, outcome.first) && contains(hand, outcome.second));
    if (!outcome.distribute) {
      EXPECT_GE(outcome.order, inputs.contract);
    }
  }
}

DiscardContext contextFor(const char* hand, int seat, PerSeat<Points> scores) {
  DiscardContext context;
  context.hand = SharedCards(parseCards(hand));
  context.seat = seat;
  for (int other = 0; other < kSeatCount; ++other)
    if (other != seat) context.opponents.push_back(other);
  context.contract = 100;
  context.runningScores = scores;
  return context;
}

// Ten-card hands whose kept eight make exactly 120 and 220 (the run tests above).
constexpr const char* kMakes120Hand = "AS 10S AC 10C JC AD 10D QD 9D 10H";
constexpr const char* kMakes220Hand = "9H AH 10H KH QH AS 10S AC KD JC";

TEST(DiscardSearchContext, TakesTheDeclarersStandingFromItsSeat) {
  const DiscardSearch search(2);
  // Seat 0 sees an opponent at 495, who would land on the trap with 60.
  GameRandom rng0(kEvenFirstDraw);
  const DiscardOutcome trapping = search.search(contextFor(kMakes120Hand, 0, {0, 495, 0}), rng0);
  EXPECT_TRUE(trapping.distribute);
  // Seat 1 is the one at 495: its opponents are at 0, and 495 + 120 is no trap.
  GameRandom rng1(kEvenFirstDraw);
  const DiscardOutcome playing = search.search(contextFor(kMakes120Hand, 1, {0, 495, 0}), rng1);
  EXPECT_FALSE(playing.distribute);
  EXPECT_EQ(playing.order, 120);
  // Seat 2 is on the barrel: a hand making 220 plays the barrel's 120.
  GameRandom rng2(kEvenFirstDraw);
  const DiscardOutcome barrel = search.search(contextFor(kMakes220Hand, 2, {0, 0, 880}), rng2);
  EXPECT_FALSE(barrel.distribute);
  EXPECT_EQ(barrel.order, 120);
}

TEST(DiscardSearchContext, TakesTheDistributionCountFromItsSeat) {
  const DiscardSearch search(2);
  // The kept eight make 220; a contract of 240 is 20 short. Only the third distribution goes.
  DiscardContext context = contextFor(kMakes220Hand, 2, {0, 0, 0});
  context.contract = 240;
  context.rules.onlyThreeDistributionsPerGame = true;
  context.rules.subtract120OnThirdDistribution = true;
  context.distributionCounts = {2, 2, 0};
  GameRandom first(kEvenFirstDraw);
  EXPECT_FALSE(search.search(context, first).distribute);
  context.distributionCounts = {0, 0, 2};
  GameRandom third(kEvenFirstDraw);
  EXPECT_TRUE(search.search(context, third).distribute);
}

TEST(DiscardSearchContext, UnhidesWhenTheKeptCardsCannotMakeTheHiddenContract) {
  const DiscardSearch search(2);
  UnhideContext strong;
  strong.hand = SharedCards(parseCards("9H AH 10H KH QH AS 10S"));
  strong.widow = parseCards("AC KD JC");
  GameRandom rng(kEvenFirstDraw);
  EXPECT_FALSE(search.wantsToUnhide(strong, rng));

  UnhideContext weak = strong;
  weak.hand = SharedCards(parseCards("9S JS 9C JC 9D JD 9H"));
  weak.widow = parseCards("JH QS KC");
  GameRandom weakRng(kEvenFirstDraw);
  EXPECT_TRUE(search.wantsToUnhide(weak, weakRng));
  // The whole search ran: the pair's draw, and no second one (the hand is far short).
  EXPECT_EQ(drawsSince(kEvenFirstDraw, weakRng), 1);
}

}  // namespace
}  // namespace ledrin
