/*
 * Checks the player that handles bidding, discarding and play for one seat, and above all what it
 * remembers between calls. A bid ceiling is kept for the hand it was drawn for, and one discard
 * search serves the distribution, the discard and the later raise, so the order of calls matters.
 * Generator state shows whether work was reused or done again. Whole seeded hands and built end
 * positions then cover the styles and the depth of the end-game search at each level.
 */
#include "ai/classic_ai.h"

#include <gtest/gtest.h>

#include "ai/ai_difficulty.h"
#include "engine_fixtures.h"
#include "hand_engine.h"
#include "replay.h"

namespace ledrin {
namespace {

// Takes the shared list and not text, because the ceiling is tied to the list itself: a new list
// with equal cards counts as a new deal.
BidContext bidContext(const SharedCards& hand, Points high) {
  BidContext context;
  context.seat = 1;
  context.hand = hand;
  context.startingHigh = high;
  return context;
}

DiscardContext discardContext(int seat, const Cards& ten) {
  DiscardContext context;
  context.seat = seat;
  context.hand = SharedCards(ten);
  for (int s = 0; s < kSeatCount; ++s)
    if (s != seat) context.opponents.push_back(s);
  context.contract = 100;
  return context;
}

TEST(ClassicAi, OneCeilingPerDealtHand) {
  ClassicAi ai(2, GameRandom(11));
  const SharedCards hand(parseCards("KH QH AH 10H AS 9C JD"));
  // With nobody bidding the answer is 100 and draws nothing; only the ceiling draws.
  EXPECT_EQ(ai.decideBid(bidContext(hand, 0)), Bid::of(100));
  const std::uint32_t afterFirstTurn = ai.random().state();
  ai.decideBid(bidContext(hand, 0));
  EXPECT_EQ(ai.random().state(), afterFirstTurn) << "the same list must reuse its ceiling";
  ai.decideBid(bidContext(SharedCards(hand.cards()), 0));
  EXPECT_NE(ai.random().state(), afterFirstTurn) << "a new list is a new deal";
}

TEST(ClassicAi, DistributionDiscardAndRaiseShareOneSearch) {
  ClassicAi ai(1, GameRandom(5));
  // Built before any search and asked again at the end, so the change in its answer can come only
  // from the remembered outcome.
  RaiseContext raise{SharedCards(parseCards("AS 10S KS QS AH 10H KH QH")), 100, GameRules{}};
  EXPECT_EQ(runSync(ai.raiseContract(raise)), std::nullopt) << "no search yet keeps the contract";

  const DiscardContext context = discardContext(2, parseCards("AS 10S KS QS AH 10H KH QH 9C JD"));
  // Run for the search it leaves behind; the answer itself does not matter here.
  runSync(ai.wantsToDistribute(context));
  const std::uint32_t afterSearch = ai.random().state();
  const CardGifts gifts = runSync(ai.discard(context));
  EXPECT_EQ(ai.random().state(), afterSearch) << "discard must reuse the distribution's search";

  const DiscardOutcome& outcome = ai.discardOutcome(context);
  ASSERT_EQ(gifts.size(), 2u);
  EXPECT_EQ(gifts[0], (CardGift{outcome.first, 0}));   // the next seat after seat 2
  EXPECT_EQ(gifts[1], (CardGift{outcome.second, 1}));  // then the one after it
  // A raise is reported only when the searched order exceeds the contract of 100; otherwise the
  // contract stands.
  const std::optional<Points> raised = runSync(ai.raiseContract(raise));
  if (outcome.order > 100)
    EXPECT_EQ(raised, outcome.order);
  else
    EXPECT_EQ(raised, std::nullopt);
}

// Plays one seeded hand with three classic seats of the given styles and returns the decisions
// taken before trick play.
std::vector<Decision> decisionsBeforePlay(PerSeat<int> styles, std::uint32_t seed) {
  auto log = std::make_shared<DecisionLog>();
  Seats seats;
  // The generator seeds do not overlap between hands: seed 1 gives 3, 4, 5 and seed 2 gives 6, 7,
  // 8. Styles take no part in them, so two runs of one seed differ in style alone.
  for (int seat = 0; seat < kSeatCount; ++seat)
    seats[seat] = std::make_shared<RecordingSeat>(
        std::make_shared<ClassicAi>(2, GameRandom(seed * 3 + std::uint32_t(seat)), styles[seat]),
        log);
  GameRandom random(seed);
  HandEngine hand(seats, shuffledDeal(random), {}, 0, false, std::make_shared<GameObserver>(), {},
                  GameRules{}, {});
  runSync(hand.run());
  // Plays are left out because that is where styles may differ.
  std::vector<Decision> before;
  for (const Decision& decision : log->entries())
    if (decision.kind != DecisionKind::play) before.push_back(decision);
  return before;
}

TEST(ClassicAi, StylesChangeOnlyTheEndGameSearch) {
  for (std::uint32_t seed = 1; seed <= 10; ++seed)
    EXPECT_EQ(decisionsBeforePlay({0, 1, 2}, seed), decisionsBeforePlay({3, 4, 0}, seed))
        << "seed " << seed;
}

// Seat 0 leads the last `hand.size()` tricks of its own contract holding the hearts marriage,
// with every card located. Only the end-game search sees that the lead must declare it; the lead
// heuristics declare a marriage only with the suit's ace or ten behind it.
PlayContext marriageLeadAtTheEnd(const std::string& hand, const std::string& next,
                                 const std::string& last) {
  PlayContext context;
  context.seat = 0;
  context.hand = SharedCards(parseCards(hand));
  context.trick = Trick(0, std::nullopt);
  context.legalCards = context.hand.cards();
  context.declarableMarriages.insert(Suit::hearts);
  // The 10 points taken plus 100 for the hearts marriage are exactly the contract of 110. Without
  // the marriage, the cards of the two-card position add only 39, so the contract fails.
  context.trickPoints = {10, 0, 0};
  context.contract = 110;
  context.declarerSeat = 0;
  Belief belief(0);
  const PerSeat<Cards> hands{parseCards(hand), parseCards(next), parseCards(last)};
  // No card stays in the pool: each is recorded with its holder, so the search has nothing to
  // guess.
  belief.pool = {};
  belief.poolCount = 0;
  for (int seat = 0; seat < kSeatCount; ++seat) {
    for (Card card : hands[seat]) belief.learnCard(seat, rankOrder(card.rank), suitIndex(card.suit));
    belief.total[seat] = int(hands[seat].size());
  }
  context.belief = belief;
  context.beliefPool = belief.pool;
  return context;
}

TEST(ClassicAi, EndGameSearchHorizonFollowsTheLevel) {
  struct Case {
    const char* name;
    PlayContext context;
    PerSeat<bool> declaresByLevel;  // easy, normal, hard
  };
  // Level 1 sees the declaration with two cards left but not with three, level 2 sees both and
  // level 0 neither. The opponents hold the ace and ten of hearts, so the lead heuristics cannot
  // find it.
  const Case cases[] = {
      {"TwoCardsLeft", marriageLeadAtTheEnd("QH KH", "AH AC", "10H 9D"), {false, true, true}},
      {"ThreeCardsLeft", marriageLeadAtTheEnd("QH KH 9C", "AH AC JS", "10H 9D JD"),
       {false, false, true}},
  };
  for (const Case& c : cases)
    for (int level = 0; level < 3; ++level) {
      for (std::uint32_t seed = 1; seed <= 8; ++seed) {
        ClassicAi ai(level, GameRandom(seed));
        const Play play = ai.decidePlay(c.context);
        EXPECT_EQ(play.marriage.has_value(), c.declaresByLevel[level])
            << c.name << " level " << level << " seed " << seed << " " << play.card.text();
      }
    }
}

// Master shares the classic level of hard and differs by the neural flag; an unknown name gives no
// difficulty instead of a default.
TEST(AiDifficulty, LevelsAndNeuralFlag) {
  EXPECT_EQ(classicLevel(AiDifficulty::easy), 0);
  EXPECT_EQ(classicLevel(AiDifficulty::normal), 1);
  EXPECT_EQ(classicLevel(AiDifficulty::hard), 2);
  EXPECT_EQ(classicLevel(AiDifficulty::master), 2);
  EXPECT_TRUE(usesNeuralPlayer(AiDifficulty::master));
  EXPECT_FALSE(usesNeuralPlayer(AiDifficulty::hard));
  EXPECT_EQ(aiDifficultyFromName("normal"), AiDifficulty::normal);
  EXPECT_EQ(aiDifficultyFromName("expert"), std::nullopt);
}

}  // namespace
}  // namespace ledrin
