/*
 * Checks how the neural player turns network answers into game decisions. The mapping from action
 * numbers to plays is tested by itself; the other decisions use a hand network that gives every
 * hand the same making probability, so outcomes depend on that number and the context alone.
 * Discarding leaves something behind in the player that decideRaise relies on, so those two must
 * be called in that order on the same player.
 */
#include "neural/neural_ai.h"

#include <gtest/gtest.h>

#include "neural_fixtures.h"
#include "test_cards.h"

namespace ledrin {
namespace {

// The probability must lie strictly between 0 and 1, because the fixture stores it as log(p / (1 -
// p)). The search is bounded by 2 worlds and not by time, which keeps it independent of the
// machine's speed.
NeuralAi constantPlayer(double probability) {
  return NeuralAi(constantHandModel(probability), GameRandom(1), [](int) {
    return SearchLimits{SearchLimits::kUnlimited, 2};
  });
}

TEST(PlayForAction, AcceptsOnlyLegalPlays) {
  PlayContext leading;
  leading.legalCards = parseCards("KH QH 9S");
  leading.declarableMarriages.insert(Suit::hearts);
  // Keeps the hearts marriage declarable, so the refusal to declare here comes from the card
  // already in the trick.
  PlayContext following = leading;
  following.trick.add(1, parseCard("AS"));
  // An action below 24 plays the card of that index; adding 24 plays it and declares its suit.
  // Valid actions thus run from 0 to 47.
  const int kingHearts = parseCard("KH").index(), nineSpades = parseCard("9S").index();
  struct Case {
    const char* name;
    const PlayContext& context;
    int action;
    std::optional<Play> play;
  };
  const Case cases[] = {
      {"plain card", leading, nineSpades, Play{parseCard("9S"), std::nullopt}},
      {"declaring king", leading, kingHearts + 24, Play{parseCard("KH"), Suit::hearts}},
      {"card not legal", leading, parseCard("AS").index(), std::nullopt},
      {"declaring a nine", leading, nineSpades + 24, std::nullopt},
      {"declaring to a trick", following, kingHearts + 24, std::nullopt},
      {"out of range", leading, 48, std::nullopt},
      {"negative", leading, -1, std::nullopt},
  };
  for (const Case& test : cases)
    EXPECT_EQ(playForAction(test.action, test.context), test.play) << test.name;

  // The king is still legal and leads, but a declaring action is refused rather than reduced to a
  // plain play.
  PlayContext undeclarable = leading;
  undeclarable.declarableMarriages = SuitSet();
  EXPECT_EQ(playForAction(kingHearts + 24, undeclarable), std::nullopt);
}

TEST(NeuralAiBidding, BidsUpToTheCeilingItExpectsToMake) {
  struct Case {
    double probability;
    Points startingHigh;
    bool mustOpen;
    Bid expected;
  };
  const Case cases[] = {
      {0.7, 0, false, Bid::of(100)},    // opens
      {0.7, 100, false, Bid::of(105)},  // one step over the high
      {0.7, 120, false, Bid::pass()},   // no marriage: 120 is the most this hand may bid
      {0.5, 0, false, Bid::pass()},
      {0.5, 0, true, Bid::of(100)},  // must open: the minimal opening
  };
  for (const Case& test : cases) {
    NeuralAi player = constantPlayer(test.probability);
    BidContext context;
    context.seat = 1;
    context.hand = SharedCards(parseCards("AS 10S KS 9C AD 10D JH"));
    context.startingHigh = test.startingHigh;
    context.mustOpen = test.mustOpen;
    EXPECT_EQ(player.decideBid(context), test.expected)
        << test.probability << " over " << test.startingHigh;
  }
}

TEST(NeuralAiHiddenGame, PlaysHiddenOnlyWhenTheDoubledStakeIsWorthIt) {
  HiddenGameContext context;
  context.hand = SharedCards(parseCards("AS 10S KS QS AD 10D JH"));
  context.contract = 100;
  context.hiddenContract = 120;
  EXPECT_TRUE(constantPlayer(0.7).decideHiddenGame(context));
  EXPECT_FALSE(constantPlayer(0.3).decideHiddenGame(context));
  // The last two cases keep the 0.7 that sufficed above, so it is the barrel, or a contract
  // already equal to the hidden 120, that decides.
  HiddenGameContext onBarrel = context;
  onBarrel.onBarrel = true;
  EXPECT_FALSE(constantPlayer(0.7).decideHiddenGame(onBarrel));
  HiddenGameContext reached = context;
  reached.contract = 120;
  EXPECT_FALSE(constantPlayer(0.7).decideHiddenGame(reached));
}

DiscardContext tenCards() {
  DiscardContext context;
  context.seat = 2;
  context.opponents = {0, 1};
  context.contract = 100;
  // The order matters: the discard test expects the first two cards to be given away.
  context.hand = SharedCards(parseCards("9S AH KH QH 10H JC 9D JD AC 10C"));
  return context;
}

TEST(NeuralAiDiscard, DistributesBelowTwentyTwoPercent) {
  for (const auto& [probability, distributes] :
       {std::pair{0.21, true}, std::pair{0.2201, false}, std::pair{0.5, false}}) {
    NeuralAi player = constantPlayer(probability);
    EXPECT_EQ(runSync(player.wantsToDistribute(tenCards())), distributes) << probability;
  }
}

TEST(NeuralAiDiscard, GivesTheRicherCardToTheNextSeatAndRaisesWithTheKeptCards) {
  NeuralAi player = constantPlayer(0.7);
  const DiscardContext context = tenCards();
  // Every pair is judged alike, so the first pair (9♠ and A♥) is given away.
  const CardGifts gifts = runSync(player.discard(context));
  // After seat 2 the next seat wraps round to 0, which gets the ace; the nine goes to seat 1.
  EXPECT_EQ(gifts, (CardGifts{{parseCard("AH"), 0}, {parseCard("9S"), 1}}));

  // A making probability above one half favours the highest contract: the kept K♥ Q♥ allow 220.
  RaiseContext raise;
  raise.hand = SharedCards(parseCards("KH QH 10H JC 9D JD AC 10C"));
  raise.contract = 100;
  // 220 is the 120 possible without a marriage plus 100 for hearts.
  EXPECT_EQ(player.decideRaise(raise), std::optional<Points>(220));
  raise.contract = 220;
  EXPECT_EQ(player.decideRaise(raise), std::nullopt);

  // The ace of diamonds replaces the ten of clubs, so this is not the hand that discard kept. No
  // raise is proposed, though K♥ Q♥ are still held.
  RaiseContext otherCards = raise;
  otherCards.contract = 100;
  otherCards.hand = SharedCards(parseCards("KH QH 10H JC 9D JD AC AD"));
  EXPECT_EQ(player.decideRaise(otherCards), std::nullopt);

  // Below one half every raise loses more: the contract stays.
  NeuralAi doubtful = constantPlayer(0.4);
  runSync(doubtful.discard(context));
  raise.contract = 100;
  EXPECT_EQ(doubtful.decideRaise(raise), std::nullopt);
}

TEST(NeuralAiUnhide, UnhidesWhenTheHiddenContractLooksLost) {
  UnhideContext context;
  context.hand = SharedCards(parseCards("9S AH KH QH 10H JC 9D"));
  context.widow = parseCards("JD AC 10C");
  context.hiddenContract = 120;
  // A fresh player will do: unlike the raise, this decision needs no earlier call.
  EXPECT_TRUE(constantPlayer(0.45).decideUnhide(context));
  EXPECT_FALSE(constantPlayer(0.55).decideUnhide(context));
}

}  // namespace
}  // namespace ledrin
