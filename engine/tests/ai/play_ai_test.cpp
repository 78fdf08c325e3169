#include "ai/play_ai.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <string>

#include "marriage.h"
#include "test_cards.h"
#include "trick.h"

namespace ledrin {
namespace {

// Every card that is neither in `hand` nor in `gone`: the usual pool before much is located.
SuitMasks poolWithout(const std::string& hand, const std::string& gone = "") {
  const SuitMasks held = masksOf(hand + " " + gone);
  SuitMasks pool{};
  for (int suit = 0; suit < kSuitCount; ++suit) pool[suit] = std::uint8_t(kFullSuit & ~held[suit]);
  return pool;
}

SuitSet suits(std::initializer_list<Suit> list) {
  SuitSet set;
  for (Suit suit : list) set.insert(suit);
  return set;
}

// Seat 0 to lead. `legal` defaults to the whole hand.
PlayContext leadContext(const std::string& hand, SuitMasks pool, SuitSet declarable = {},
                        const char* legal = nullptr) {
  PlayContext context;
  context.hand = SharedCards(parseCards(hand));
  context.legalCards = parseCards(legal ? legal : hand);
  context.declarableMarriages = declarable;
  context.beliefPool = pool;
  context.trick = Trick(0, std::nullopt);
  return context;
}

// Seat 0 to follow the cards in `played`, which the seats before it played in turn: one card
// means seat 2 led, two that seat 1 led. The legal cards come from the trick rules.
PlayContext followContext(const std::string& hand, const std::string& played,
                          std::optional<Suit> trump, bool mustTrumpWhenVoid = true) {
  const Cards cards = parseCards(played);
  const int leader = kSeatCount - int(cards.size());
  Trick trick(leader, trump);
  for (std::size_t i = 0; i < cards.size(); ++i)
    trick.add((leader + int(i)) % kSeatCount, cards[i]);
  PlayContext context;
  context.hand = SharedCards(parseCards(hand));
  context.trick = trick;
  context.rules.mustTrumpWhenVoid = mustTrumpWhenVoid;
  context.legalCards = legalFollows(context.hand.cards(), trick, context.rules);
  context.beliefPool = poolWithout(hand + " " + played);
  return context;
}

// A generator whose next draw reduced mod 24 is `index`.
GameRandom drawing(int index) {
  for (std::int64_t seed = 0;; ++seed) {
    GameRandom probe(seed);
    if (probe.next() % 24 == index) return GameRandom(seed);
  }
}

TEST(PlayAiSuitScanOrder, IsTheLexicographicPermutationAtTheDrawnIndex) {
  using Order = std::array<int, kSuitCount>;
  const std::map<int, Order> known{{0, {0, 1, 2, 3}},
                                   {1, {0, 1, 3, 2}},
                                   {2, {0, 2, 1, 3}},
                                   {6, {1, 0, 2, 3}},
                                   {23, {3, 2, 1, 0}}};
  for (const auto& [index, order] : known) {
    GameRandom random = drawing(index);
    EXPECT_EQ(PlayAi::suitScanOrder(random), order) << "index " << index;
  }

  // All 24 indices give 24 different orders, rising in lexicographic order with the index.
  std::vector<Order> orders;
  for (int index = 0; index < 24; ++index) {
    GameRandom random = drawing(index);
    orders.push_back(PlayAi::suitScanOrder(random));
  }
  EXPECT_TRUE(std::is_sorted(orders.begin(), orders.end()));
  EXPECT_EQ(std::adjacent_find(orders.begin(), orders.end()), orders.end());
}

TEST(PlayAiSuitScanOrder, TakesExactlyOneDraw) {
  GameRandom random(77);
  GameRandom reference(77);
  PlayAi::suitScanOrder(random);
  reference.next();
  EXPECT_EQ(random.state(), reference.state());
}

struct LeadCase {
  const char* name;
  const char* hand;
  SuitSet declarable;
  const char* gone;   // cards located elsewhere or played: neither in the hand nor in the pool
  const char* legal;  // nullptr: the whole hand
  const char* expected;
  std::optional<Suit> marriage;
};

class PlayAiLead : public ::testing::TestWithParam<LeadCase> {};

TEST_P(PlayAiLead, ChoosesTheCard) {
  const LeadCase& c = GetParam();
  const PlayContext context =
      leadContext(c.hand, poolWithout(c.hand, c.gone), c.declarable, c.legal);
  // Every case has at most one sure-winning suit, so the scan order cannot matter.
  for (int seed : {1, 2, 3, 4, 5}) {
    GameRandom random(seed);
    EXPECT_EQ(PlayAi().chooseLead(context, random), (Play{parseCard(c.expected), c.marriage}))
        << "seed " << seed;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PlayAiLead,
    ::testing::Values(
        LeadCase{"MarriageWithItsAceLeadsTheQueen", "KH QH AH 9S", suits({Suit::hearts}), "",
                 nullptr, "QH", Suit::hearts},
        LeadCase{"MarriageWithItsTen", "9S KH QH 10H", suits({Suit::hearts}), "", nullptr, "QH",
                 Suit::hearts},
        // Without the ace or ten the marriage waits; no suit is a sure winner, so the lowest.
        LeadCase{"UnbackedMarriageIsNotLed", "JS KH QH 9H", suits({Suit::hearts}), "", nullptr,
                 "9H", std::nullopt},
        LeadCase{"RicherMarriageFirst", "KD QD 10D KH QH AH", suits({Suit::diamonds, Suit::hearts}),
                 "", nullptr, "QH", Suit::hearts},
        LeadCase{"UnbackedRicherMarriageGivesWay", "KH QH 9H KC QC AC",
                 suits({Suit::clubs, Suit::hearts}), "", nullptr, "QC", Suit::clubs},
        // Hearts are a borrowed trump that may not be led: the clubs marriage is next.
        LeadCase{"IllegalQueenGivesWay", "KH QH AH KC QC 10C", suits({Suit::clubs, Suit::hearts}),
                 "", "KC QC 10C", "QC", Suit::clubs},
        // No marriage may be declared (first lead): A♥ still tops every unlocated heart.
        LeadCase{"UndeclarableMarriageLeadsTheSureWinner",
                 "9S KH QH AH",
                 {},
                 "",
                 nullptr,
                 "AH",
                 std::nullopt},
        // A♠ is gone, so 10♠ tops the unlocated J♠ Q♠ K♠: the highest spade is led.
        LeadCase{
            "SureWinnerLeadsItsHighest", "9S 10S JC 9D", {}, "AS", nullptr, "10S", std::nullopt},
        // No club is unlocated, so any club wins against the pool.
        LeadCase{"SuitWithoutUnlocatedCardsIsASureWinner",
                 "9S JC",
                 {},
                 "9C QC KC 10C AC",
                 nullptr,
                 "JC",
                 std::nullopt},
        // Q♠ Q♣ are below unlocated cards of their suits.
        LeadCase{"NoSureWinnerLeadsTheLowest", "QS 9H KC", {}, "", nullptr, "9H", std::nullopt},
        LeadCase{"EqualLowestKeepsTheHandOrder", "JH JS", {}, "", nullptr, "JH", std::nullopt},
        // A♥ would win but may not be led.
        LeadCase{
            "SureWinnerThatMayNotBeLedIsSkipped", "AH 10S", {}, "", "10S", "10S", std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PlayAiLeadDraws, MarriageLeadDrawsNothingOtherLeadsDrawOnce) {
  const PlayContext marriage =
      leadContext("KH QH AH 9S", poolWithout("KH QH AH 9S"), suits({Suit::hearts}));
  GameRandom random(5);
  const std::uint32_t before = random.state();
  PlayAi().chooseLead(marriage, random);
  EXPECT_EQ(random.state(), before);

  const PlayContext plain = leadContext("QS 9H KC", poolWithout("QS 9H KC"));
  GameRandom reference(5);
  reference.next();
  PlayAi().chooseLead(plain, random);
  EXPECT_EQ(random.state(), reference.state());
}

TEST(PlayAiLeadDraws, TwoSureWinnersAreScannedInTheDrawnOrder) {
  // A♠ and A♣ both top their suits; which is led depends only on the scan order.
  const PlayContext context = leadContext("AS AC 9D", poolWithout("AS AC 9D"));
  std::map<Suit, int> led;
  for (int index = 0; index < 24; ++index) {
    GameRandom random = drawing(index);
    GameRandom copy = random;
    const std::array<int, kSuitCount> order = PlayAi::suitScanOrder(copy);
    const int firstBlack =
        *std::find_if(order.begin(), order.end(), [](int suit) { return suit == 0 || suit == 1; });
    const Play play = PlayAi().chooseLead(context, random);
    EXPECT_EQ(play.card, (Card{suitAt(firstBlack), Rank::ace})) << "index " << index;
    ++led[play.card.suit];
  }
  EXPECT_EQ(led[Suit::spades], 12);
  EXPECT_EQ(led[Suit::clubs], 12);
}

struct FollowCase {
  const char* name;
  const char* hand;
  const char* played;  // in play order
  std::optional<Suit> trump;
  bool mustTrumpWhenVoid;
  const char* expected;
};

class PlayAiFollow : public ::testing::TestWithParam<FollowCase> {};

TEST_P(PlayAiFollow, ChoosesTheCard) {
  const FollowCase& c = GetParam();
  const PlayContext context = followContext(c.hand, c.played, c.trump, c.mustTrumpWhenVoid);
  EXPECT_EQ(PlayAi().chooseFollow(context), (Play{parseCard(c.expected), std::nullopt}));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PlayAiFollow,
    ::testing::Values(
        // Last to play: K♠ (4 points) wins as surely as 10♠ or A♠.
        FollowCase{"LastSeatWinsCheaply", "10S KS AS 9D", "9S JS", std::nullopt, true, "KS"},
        // Second to play: the highest winner, 10♠ above K♠ and J♠.
        FollowCase{"SecondSeatWinsWithItsHighest", "JS KS 10S 9D", "9S", std::nullopt, true, "10S"},
        FollowCase{"CannotBeatPlaysLowest", "KS 9S JS", "AS", std::nullopt, true, "9S"},
        // The trick is already trumped: no ace thrown after it.
        FollowCase{"TrumpedTrickGetsTheLowest", "AS 9S", "10S 9H", Suit::hearts, true, "9S"},
        FollowCase{"VoidTrumpsCheapest", "AH 9H JC", "10S JS", Suit::hearts, true, "9H"},
        // Over J♥: Q♥ (3 points) rather than A♥ (11); 9♥ cannot win.
        FollowCase{"OvertrumpsCheapest", "9H QH AH 9C", "10S JH", Suit::hearts, true, "QH"},
        FollowCase{"CompulsoryTrumpThatCannotWin", "9H JH 9C", "10S AH", Suit::hearts, true, "9H"},
        // Trumping optional: the heuristic still trumps.
        FollowCase{"OptionalTrumpIsStillTaken", "10C AC 9H", "9S", Suit::hearts, false, "9H"},
        // Q♦ K♦ are a held marriage and A♣ an ace: 10♣ goes although it is worth most.
        FollowCase{"DiscardKeepsAcesAndMarriages", "AC KD QD 10C", "9S", std::nullopt, true, "10C"},
        FollowCase{"LoneKingIsExpendable", "10C KD AC", "9S", std::nullopt, true, "KD"},
        FollowCase{"NothingExpendableDiscardsLowest", "AC KD QD", "9S", std::nullopt, true, "QD"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ledrin
