#include "neural/features.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "ai/hand_mask.h"
#include "controller.h"
#include "neural/world.h"
#include "test_cards.h"

namespace ledrin {
namespace {

using Vector = std::vector<float>;

Card c(const std::string& text) {
  return parseCard(text);
}

// The standard house rules, value by value.
constexpr std::array<float, 52> kStandardRuleBlock = {
    0.5f,   0,       0.88f, 0.6f, 0.6f, 0.6f,                    // winning score .. barrel minimum
    1,      0,       0,     1,    0,    1,                       // barrel and trap flags
    0.555f, -0.555f, 0,     0.6f, 0.6f,                          // traps, zero wins
    1,      0,       0,     1,    0,    0,                       // bolts, distribution flags
    0,                                                           // distributions per game
    0,      0,       0,     0,    0,    0,    1, 0, 0, 0, 0, 0,  // distribution .. golden ring
    0.3f,                                                        // golden ring period
    0,      0,       1,     0,    0,    0,    0, 0, 0, 0, 1, 1, 0, 0,  // golden .. reshuffles
    0};                                                                // reshuffle points

void setCards(Vector& vector, int offset, const Cards& cards) {
  for (Card card : cards) vector[std::size_t(offset + card.index())] = 1;
}

void setRuleBlock(Vector& vector, int offset) {
  for (std::size_t i = 0; i < kStandardRuleBlock.size(); ++i)
    vector[offset + i] = kStandardRuleBlock[i];
}

// Compares every value, naming the offset of the first few that differ.
void expectVector(const Vector& actual, const Vector& expected) {
  ASSERT_EQ(actual.size(), expected.size());
  int reported = 0;
  for (std::size_t i = 0; i < actual.size() && reported < 8; ++i)
    if (std::abs(actual[i] - expected[i]) > 1e-6f) {
      ADD_FAILURE() << "offset " << i << ": " << actual[i] << ", expected " << expected[i];
      ++reported;
    }
}

Vector encodeRules(const GameRules& rules) {
  Vector vector(52, 0.0f);
  FeatureWriter out(vector.data());
  writeRuleFeatures(out, rules);
  EXPECT_EQ(out.cursor(), 52);
  return vector;
}

TEST(FeatureSizes, FollowTheLayouts) {
  EXPECT_EQ(HandFeatures::size(), 130);
  EXPECT_EQ(PlayFeatures::size(), 304);
  EXPECT_EQ(WorldFeatures::size(), 197);
}

TEST(RuleFeatures, StandardRulesAndClampedValues) {
  const Vector standard = encodeRules(GameRules{});
  expectVector(standard, Vector(kStandardRuleBlock.begin(), kStandardRuleBlock.end()));

  const Vector edited = encodeRules(GameRules{}.copyWith([](GameRules& r) {
    r.barrelAttempts = 0;  // no limit: 6 ÷ 5, clamped to 1
    r.winningScore = 5000;
    r.trapLow = -1555;
    r.reshuffleOnlyAtMinimumBid = true;
  }));
  EXPECT_EQ(edited[3], 1.0f);
  EXPECT_EQ(edited[0], 1.0f);
  EXPECT_EQ(edited[13], -1.0f);
  EXPECT_EQ(edited[50], 1.0f);
}

TEST(HandFeatures, KnownHandValueByValue) {
  // A♠ 10♠ 9♦ K♥ Q♥ judged by seat 1 at a bid of 120 over a high of 110.
  const Cards cards = {c("AS"), c("10S"), c("9D"), c("KH"), c("QH")};
  HandQuery query;
  query.hand = HandMask::fromCards(cards).suits;
  query.bestMarriageSuit = bestMarriageSuit(query.hand);
  query.bid = 120;
  query.currentHigh = 110;
  query.declarerSeat = 1;
  query.seat = 1;
  query.goldenDeal = true;
  query.onBarrel = {false, true, false};
  query.runningScores = {100, 1500, -555};
  Vector actual(130);
  HandFeatures::encode(actual.data(), query, GameRules{});

  Vector expected(130, 0.0f);
  setCards(expected, 0, cards);
  const std::array<float, 20> suits = {2 / 6.f, 1, 1, 0, 0, 0,       0, 0, 0, 1,
                                       1 / 6.f, 0, 0, 0, 0, 2 / 6.f, 0, 0, 1, 0};
  for (int i = 0; i < 20; ++i) expected[24 + i] = suits[i];
  expected[44] = 100 / 280.f;
  expected[45] = 1;
  expected[46] = 28 / 120.f;
  expected[47] = 0.25f;
  expected[48] = 0.25f;
  expected[50 + 3] = 1;  // hearts is the best marriage
  expected[55 + 5] = 1;  // five cards
  expected[66] = 0.4f;
  expected[67] = 110 / 300.f;
  expected[69] = 1;
  // Seat 1's view: itself (1500, clamped), next (seat 2) and previous (seat 0).
  expected[70] = 1;
  expected[71] = 1;
  expected[72] = -0.555f;
  expected[74] = 0.1f;
  expected[76] = 1;
  setRuleBlock(expected, 78);
  expectVector(actual, expected);
}

TEST(HandFeatures, EmptyHandHasOnlyItsZeroHandFeatures) {
  Vector actual(130, 9.0f);
  HandFeatures::encode(actual.data(), HandQuery{}, GameRules{});
  Vector expected(130, 0.0f);
  for (int suit = 0; suit < kSuitCount; ++suit) expected[24 + suit * 5 + 4] = 1;  // holds none
  expected[54] = 1;                                                               // no marriage
  expected[55] = 1;                                                               // no cards
  expected[68] = 1;                                                               // nobody has bid
  expected[69] = 1;  // the seat declares
  setRuleBlock(expected, 78);
  expectVector(actual, expected);
}

TEST(PlayFeatures, ThirdToATrumpedDealValueByValue) {
  // Seat 0 plays third: seat 1 led K♠, seat 2 followed with 9♠. Hearts are trumps, declared by
  // seat 2, who also won the auction at 140.
  PlayContext context;
  context.seat = 0;
  const Cards hand = {c("AS"), c("QD"), c("KD"), c("10H")};
  context.hand = SharedCards(hand);
  context.trick = Trick(1, Suit::hearts);
  context.trick.add(1, c("KS"));
  context.trick.add(2, c("9S"));
  context.trumpDeclarerSeat = 2;
  context.legalCards = {c("AS")};
  context.declarableMarriages.insert(Suit::diamonds);
  context.declarerSeat = 2;
  context.contract = 140;
  context.trickPoints = {10, 0, 25};
  context.marriagePoints = {0, 0, 100};
  context.runningScores = {200, -120, 0};
  context.onBarrel = {false, false, true};
  context.hiddenGame = true;
  Belief belief(0);
  belief.hand[0] = HandMask::fromCards(hand).suits;
  belief.hand[1] = HandMask::fromCards(Cards{c("JC")}).suits;
  belief.pool = HandMask::fromCards(Cards{c("9C"), c("10C"), c("AH")}).suits;
  context.belief = belief;
  Vector actual(304);
  encodePlayContext(actual.data(), context);

  Vector expected(304, 0.0f);
  setCards(expected, 0, hand);
  setCards(expected, 24, {c("JC")});
  setCards(expected, 72, {c("9C"), c("10C"), c("AH")});
  for (int index = 0; index < kDeckSize; ++index) expected[96 + index] = 1;
  for (Card card : {c("AS"), c("QD"), c("KD"), c("10H"), c("JC"), c("9C"), c("10C"), c("AH")})
    expected[96 + card.index()] = 0;
  setCards(expected, 120, {c("KS")});  // the next seat's card
  setCards(expected, 144, {c("9S")});  // the previous seat's card
  expected[168 + 0] = 1;               // spades led
  expected[172 + 2] = 1;               // two cards in the trick
  expected[176 + 3] = 1;               // hearts are trumps
  expected[181 + 2] = 1;               // declared by the previous seat
  setCards(expected, 184, {c("AS")});
  expected[208 + 2] = 1;  // a diamond marriage may be declared
  expected[212 + 2] = 1;  // the declarer is the previous seat
  expected[216] = 10 / 120.f;
  expected[220] = 25 / 120.f;
  expected[221] = 100 / 240.f;
  expected[222] = 15 / 120.f;  // 140 − 25 − 100
  expected[223] = 85 / 120.f;
  expected[226] = 140 / 300.f;
  expected[227 + 4] = 1;  // four cards
  expected[236 + 4] = 1;  // four tricks played
  expected[244] = 0.2f;
  expected[246] = -0.12f;
  expected[249] = 1;  // the previous seat is on the barrel
  expected[251] = 1;
  setRuleBlock(expected, 252);
  expectVector(actual, expected);
}

TEST(WorldFeatures, KnownWorldValueByValue) {
  // Seat 2 to play second after seat 1 led the ace of clubs, one trick played, no trump.
  World world;
  world.hands[0] = HandMask::fromCards(Cards{c("9S"), c("KH"), c("QH")}).suits;
  world.hands[1] = HandMask::fromCards(Cards{c("10D"), c("AD"), c("JS")}).suits;
  world.hands[2] = HandMask::fromCards(Cards{c("9C"), c("JC"), c("QC"), c("KC")}).suits;
  world.trick = {kNoCard, c("AC").index(), kNoCard};
  world.leader = 1;
  world.tricksPlayed = 1;
  world.declarer = 0;
  world.contract = 100;
  world.trickPoints = {30, 0, 0};
  world.rules.mustTrumpWhenVoid = true;
  world.rules.fourAcesLeadBonus = true;
  Vector actual(197);
  WorldFeatures::encode(actual.data(), world, 2);

  Vector expected(197, 0.0f);
  setCards(expected, 0, {c("9C"), c("JC"), c("QC"), c("KC")});
  setCards(expected, 24, {c("9S"), c("KH"), c("QH")});  // next of seat 2 is seat 0
  setCards(expected, 48, {c("10D"), c("AD"), c("JS")});
  for (int index = 0; index < kDeckSize; ++index) expected[72 + index] = 1;
  for (Card card : {c("9S"), c("KH"), c("QH"), c("10D"), c("AD"), c("JS"), c("9C"), c("JC"),
                    c("QC"), c("KC"), c("AC")})
    expected[72 + card.index()] = 0;   // gone: neither held nor in the trick
  setCards(expected, 120, {c("AC")});  // the previous seat's (seat 1's) card
  expected[144 + 1] = 1;               // clubs led
  expected[148 + 1] = 1;
  expected[156] = 1;      // no trump
  expected[160 + 1] = 1;  // the declarer is the next seat
  expected[166] = 30 / 120.f;
  expected[170] = 70 / 120.f;
  expected[171] = 90 / 120.f;
  expected[174] = 100 / 300.f;
  expected[175 + 4] = 1;
  expected[184 + 1] = 1;
  expected[192] = 1;  // a marriage may be declared after the first trick
  expected[195] = 1;
  expected[196] = 1;
  expectVector(actual, expected);
}

}  // namespace
}  // namespace ledrin
