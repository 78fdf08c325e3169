#include "ai/minimax.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "deck.h"
#include "hand_engine.h"
#include "random_seat.h"
#include "test_cards.h"

namespace ledrin {
namespace {

SimCard sim(Card card) {
  return SimCard{rankOrder(card.rank), suitIndex(card.suit)};
}
SimCard sim(const std::string& text) {
  return sim(parseCard(text));
}

std::string text(SimCard card) {
  return Card{suitAt(card.suit), rankAt(card.rank)}.text();
}

// What `seat` knows: the cards it has located in each hand (its own included), the unlocated
// cards, and how many of them each seat holds. Every other card has been played.
struct Knowledge {
  int seat = 0;
  PerSeat<std::string> located;
  std::string pool;
  PerSeat<int> unlocated{};
};

SuitMasks masksOf(const Cards& cards) {
  SuitMasks masks{};
  for (Card card : cards) masks[suitIndex(card.suit)] |= std::uint8_t(1u << rankOrder(card.rank));
  return masks;
}

Belief beliefOf(int seat, const PerSeat<Cards>& located, const Cards& pool,
                const PerSeat<int>& unlocated) {
  Belief belief(seat);
  belief.pool = masksOf(pool);
  belief.poolCount = int(pool.size());
  for (int s = 0; s < kSeatCount; ++s) {
    belief.hand[s] = masksOf(located[s]);
    belief.known[s] = int(located[s].size());
    belief.total[s] = belief.known[s] + unlocated[s];
  }
  return belief;
}

Belief beliefOf(const Knowledge& knowledge) {
  PerSeat<Cards> located;
  for (int s = 0; s < kSeatCount; ++s) located[s] = parseCards(knowledge.located[s]);
  return beliefOf(knowledge.seat, located, parseCards(knowledge.pool), knowledge.unlocated);
}

// Every card is located: the three hands as they are.
Belief openBelief(int seat, const std::string& hand0, const std::string& hand1,
                  const std::string& hand2) {
  return beliefOf(Knowledge{seat, {hand0, hand1, hand2}, "", {}});
}

// The cards already in the trick, in play order from `leader`.
TrickSlots slotsOf(int leader, const std::string& played) {
  TrickSlots slots{};
  int seat = leader;
  for (Card card : parseCards(played)) {
    slots[seat] = SimCard{rankOrder(card.rank), suitIndex(card.suit)};
    seat = (seat + 1) % kSeatCount;
  }
  return slots;
}

// ---- shouldDeliberate ----

TEST(Combinations, AreBinomialCoefficients) {
  EXPECT_EQ(combinations(5, 2), 10);
  EXPECT_EQ(combinations(6, 0), 1);
  EXPECT_EQ(combinations(6, 6), 1);
  EXPECT_EQ(combinations(14, 1), 14);
  EXPECT_EQ(combinations(24, 3), 2024);
  EXPECT_EQ(combinations(16, 8), 12870);
}

TEST(ShouldDeliberate, LimitsByHandSizeAndLayouts) {
  struct Case {
    int handSize;
    int poolCount;
    int nextUnknown;  // the next seat's unlocated cards
    bool expected;
  };
  const Case cases[] = {
      {8, 0, 0, false}, {7, 0, 0, false},  {7, 2, 1, false},  {1, 0, 0, false},  {0, 0, 0, false},
      {6, 14, 1, true}, {6, 14, 13, true}, {6, 15, 1, false}, {6, 4, 2, true},   {5, 15, 1, true},
      {5, 9, 2, true},  {5, 10, 2, false}, {5, 24, 1, true},  {4, 7, 3, true},   {3, 8, 3, false},
      {2, 4, 2, true},  {2, 0, 0, true},   {3, 2, 3, false},  {3, 2, -1, false},
  };
  for (const Case& c : cases) {
    // Observer seat 2: the next seat is 0.
    Belief belief(2);
    belief.poolCount = c.poolCount;
    belief.known[0] = 3;
    belief.total[0] = 3 + c.nextUnknown;
    belief.total[1] = 9;  // the seat after next plays no part
    EXPECT_EQ(shouldDeliberate(belief, c.handSize), c.expected)
        << c.handSize << " cards, C(" << c.poolCount << ", " << c.nextUnknown << ")";
  }
}

// ---- Stored answers ----
//
// Small end games whose best card was worked out by hand; the reasoning is in each comment.
// `weights` are the exact summed values of the named root cards.

struct StoredAnswer {
  const char* name;
  DeliberateSettings settings;
  Knowledge knowledge;
  int leader;
  const char* played;  // cards already in the trick, from the leader on
  SeatPoints points;
  std::optional<int> trumpDeclarer;
  std::optional<int> trump;
  const char* expected;
  std::vector<std::pair<const char*, int>> weights;
};

constexpr int kHearts = 3;

DeliberateSettings settings(int seat, int declarer, int contract, int style) {
  DeliberateSettings s;
  s.seat = seat;
  s.declarerSeat = declarer;
  s.contract = contract;
  s.style = style;
  return s;
}

DeliberateSettings withOptionalTrumping(DeliberateSettings s) {
  s.mustTrumpWhenVoid = false;
  return s;
}

std::vector<StoredAnswer> storedAnswers() {
  // Draw the last trump. Declarer seat 0 (hearts trump, 70 points, contract 110) leads with
  // A♥ A♠ 10♠ against 9♥ 9♦ J♦ and K♠ Q♠ J♠; the nine cards hold 43 points. A♥ first pulls the
  // 9♥, and A♠ and 10♠ then win too: 43 points, 113, made. A♠ or 10♠ first is ruffed by the
  // 9♥ (seat 1 is void in spades and must trump), costing at least 12: at most 101, defeated.
  // Style 0 values made as 1000, so A♥ wins 1000 to 0 although spades come first in the scan.
  StoredAnswer drawTrump{"DrawTheLastTrump",
                         settings(0, 0, 110, 0),
                         {0, {"AH AS 10S", "9H 9D JD", "KS QS JS"}, "", {}},
                         0,
                         "",
                         {70, 0, 0},
                         0,
                         kHearts,
                         "AH",
                         {{"AH", 1000}, {"AS", 0}, {"10S", 0}}};

  // Keep the ace. Seat 0 defends (style 0, own points) and is last to a trick of 10♣ (seat 1)
  // and J♣ (seat 2), void in clubs, no trump: whatever it plays, seat 1 takes the trick and
  // leads its last card. The unlocated K♠ and K♦ are one in each opponent's hand: two layouts.
  // Keeping A♠ (throwing 9♦): when seat 1 holds K♠ it leads it, seat 2 follows K♦, A♠ takes
  // 4 + 4 + 11 = 19; when it holds K♦, A♠ is off suit and takes nothing. 19 in all. Throwing
  // A♠ leaves 9♦, which never wins: 0. So 9♦, by the sum over layouts.
  StoredAnswer keepAce{"KeepTheAceForTheLastTrick",
                       settings(0, 1, 100, 0),
                       {0, {"AS 9D", "", ""}, "KS KD", {0, 1, 1}},
                       1,
                       "10C JC",
                       {0, 50, 20},
                       std::nullopt,
                       std::nullopt,
                       "9D",
                       {{"9D", 19}, {"AS", 0}}};

  // The marriage carries the contract. Declarer seat 0 has 10 points, contract 110, and leads
  // from Q♥ K♥ 9♣. Leading either half of the hearts marriage declares it (+100: made, 1000
  // whatever follows). After 9♣ seat 1 wins with A♣ and seat 0 never leads again with both
  // hearts in hand; the 32 card points left cannot make 110: 0. Q♥ and K♥ tie, and the lower rank
  // goes first: the queen.
  StoredAnswer marriage{"MarriageCarriesTheContract",
                        settings(0, 0, 110, 0),
                        {0, {"QH KH 9C", "AH AC JS", "10H 9D JD"}, "", {}},
                        0,
                        "",
                        {10, 0, 0},
                        std::nullopt,
                        std::nullopt,
                        "QH",
                        {{"QH", 1000}, {"KH", 1000}, {"9C", 0}}};

  // Ruff or let partner win. Declarer seat 1 (95 points, contract 110) led 10♠, partner seat 2
  // put A♠ on it; seat 0, last, holds 9♥ (trump) and K♦ and need not trump. Ruffing takes
  // 10 + 11 = 21, but then seat 0 leads K♦ into the declarer's A♦: 15 more, 110, made. Throwing
  // K♦ gives partner 25, partner leads 9♣ and the 9♥ takes seat 1's A♦ (11): the declarer stays
  // at 95, defeated. Per style (partner had 5 points):
  //   0 own:                    ruff 21,           throw 11
  //   1 defeat:                 ruff 0,            throw 1000
  //   2 defeat − partner:       ruff −5,           throw 1000 − 30 = 970
  //   3 own + defeat:           ruff 21,           throw 1011
  //   4 defeat + own − partner: ruff 21 − 5 = 16,  throw 1000 + 11 − 30 = 981
  // Only the point-counting style 0 ruffs.
  const Knowledge ruffPosition{0, {"9H KD", "AD", "9C"}, "", {}};
  auto ruff = [&](int style, const char* expected, int ruffValue, int throwValue) {
    return StoredAnswer{"RuffOrLetPartnerWinStyle",
                        withOptionalTrumping(settings(0, 1, 110, style)),
                        ruffPosition,
                        1,
                        "10S AS",
                        {0, 95, 5},
                        1,
                        kHearts,
                        expected,
                        {{"9H", ruffValue}, {"KD", throwValue}}};
  };

  return {drawTrump,
          keepAce,
          marriage,
          ruff(0, "9H", 21, 11),
          ruff(1, "KD", 0, 1000),
          ruff(2, "KD", -5, 970),
          ruff(3, "KD", 21, 1011),
          ruff(4, "KD", 16, 981)};
}

TEST(DeliberateSearchStoredAnswers, FindTheWorkedOutCard) {
  for (const StoredAnswer& answer : storedAnswers()) {
    SCOPED_TRACE(std::string(answer.name) + " style " + std::to_string(answer.settings.style));
    DeliberateSearch search(answer.settings);
    const SimCard card =
        search.run(beliefOf(answer.knowledge), answer.leader, slotsOf(answer.leader, answer.played),
                   answer.points, answer.trumpDeclarer, answer.trump);
    EXPECT_EQ(text(card), text(sim(answer.expected)));
    for (const auto& [name, value] : answer.weights) {
      EXPECT_TRUE(search.tried(sim(name))) << name;
      EXPECT_EQ(search.weight(sim(name)), value) << name;
    }
  }
}

// ---- Layouts ----

TEST(DeliberateSearchLayouts, CountTheWaysToSplitTheUnlocatedCards) {
  struct Case {
    Knowledge knowledge;
    int layouts;
  };
  // Seat 0 leads A♠ 9♦; the unlocated cards are K♠ K♦ and, in the larger cases, more.
  const Case cases[] = {
      // k = 0: everything unlocated is the seat after next's.
      {{0, {"AS 9D", "QS JD", ""}, "KS KD", {0, 0, 2}}, 1},
      // k = n: everything unlocated is the next seat's.
      {{0, {"AS 9D", "", "QS JD"}, "KS KD", {0, 2, 0}}, 1},
      {{0, {"AS 9D", "QS", "JD"}, "KS KD", {0, 1, 1}}, 2},
      {{0, {"AS 9D 9C", "", ""}, "KS KD QS JD 10C JC", {0, 3, 3}}, 20},
  };
  for (const Case& c : cases) {
    DeliberateSearch search(settings(0, 1, 100, 0));
    search.run(beliefOf(c.knowledge), 0, {}, {}, std::nullopt, std::nullopt);
    EXPECT_EQ(search.layouts(), c.layouts) << c.knowledge.pool;
  }
}

// The weights of a search over unlocated cards are the sums of the weights of the same search
// with each layout laid open: every split is visited exactly once and holds the right cards.
// A position for seat 0 drawn from `seed`: the seats from the leader up to seat 0 have played one
// card each to the trick, the hands hold `handSize` cards before that, and the settings, rules,
// trump and points are drawn too.
struct RandomPosition {
  PerSeat<Cards> hands;
  int leader = 0;
  TrickSlots slots{};
  DeliberateSettings settings;
  std::optional<int> trump, trumpDeclarer;
  SeatPoints points{};

  // Seat 0's view: the other two hands unlocated.
  Belief hiddenBelief() const {
    Cards unlocated = hands[1];
    unlocated.insert(unlocated.end(), hands[2].begin(), hands[2].end());
    return beliefOf(0, {hands[0], {}, {}}, unlocated,
                    {0, int(hands[1].size()), int(hands[2].size())});
  }
  SimCard runOn(DeliberateSearch& search, const Belief& belief) const {
    return search.run(belief, leader, slots, points, trumpDeclarer, trump);
  }
};

RandomPosition randomPosition(int seed, int handSize) {
  RandomPosition p;
  GameRandom random(seed);
  const Cards deck = Deck::shuffled(Deck::ordered(), random);
  p.leader = random.nextBelow(kSeatCount);
  auto card = deck.begin();
  for (int seat = 0; seat < kSeatCount; ++seat) {
    p.hands[seat].assign(card, card + handSize - 1);
    card += handSize - 1;
  }
  for (int seat = p.leader; seat != 0; seat = (seat + 1) % kSeatCount) p.slots[seat] = sim(*card++);
  p.hands[0].push_back(*card++);
  for (int seat = 1; seat < kSeatCount; ++seat)
    if (!p.slots[seat]) p.hands[seat].push_back(*card++);

  p.settings =
      settings(0, random.nextBelow(kSeatCount), 60 + 5 * random.nextBelow(12), random.nextBelow(5));
  p.settings.mustTrumpWhenVoid = seed % 3 != 0;
  p.settings.forbidLeadingBorrowedTrump = seed % 4 == 0;
  p.settings.fourAcesLeadBonus = true;
  p.settings.trumpsFromFirstMoveEnabled = seed % 7 == 0;
  p.settings.roundDeclarerOwnGame = seed % 2 == 0;
  if (seed % 5 != 0) {
    p.trump = random.nextBelow(kSuitCount);
    p.trumpDeclarer = random.nextBelow(kSeatCount);
  }
  p.points = {random.nextBelow(40), random.nextBelow(40), random.nextBelow(40)};
  return p;
}

void expectSameWeights(const DeliberateSearch& actual, const DeliberateSearch& expected) {
  for (Card c : Deck::ordered()) {
    EXPECT_EQ(actual.weight(sim(c)), expected.weight(sim(c))) << c.text();
    EXPECT_EQ(actual.tried(sim(c)), expected.tried(sim(c))) << c.text();
  }
}

TEST(DeliberateSearchLayouts, SumOverLayoutsEqualsTheOpenSearches) {
  for (int seed = 1; seed <= 16; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    const RandomPosition p = randomPosition(seed, 3 + seed % 2);
    DeliberateSearch hidden(p.settings);
    p.runOn(hidden, p.hiddenBelief());

    std::array<int, kDeckSize> sums{};
    std::array<bool, kDeckSize> tried{};
    int layouts = 0;
    // Every k-subset of the unlocated cards as seat 1's hand.
    Cards unlocated = p.hands[1];
    unlocated.insert(unlocated.end(), p.hands[2].begin(), p.hands[2].end());
    const int k = int(p.hands[1].size());
    std::vector<bool> pick(unlocated.size(), false);
    std::fill(pick.begin(), pick.begin() + k, true);
    do {
      PerSeat<Cards> open{p.hands[0], {}, {}};
      for (std::size_t i = 0; i < unlocated.size(); ++i)
        open[pick[i] ? 1 : 2].push_back(unlocated[i]);
      DeliberateSearch search(p.settings);
      p.runOn(search, beliefOf(0, open, {}, {}));
      ++layouts;
      for (Card c : Deck::ordered()) {
        sums[c.index()] += search.weight(sim(c));
        tried[c.index()] = tried[c.index()] || search.tried(sim(c));
      }
    } while (std::prev_permutation(pick.begin(), pick.end()));

    EXPECT_EQ(hidden.layouts(), layouts);
    for (Card c : Deck::ordered()) {
      EXPECT_EQ(hidden.weight(sim(c)), sums[c.index()]) << c.text();
      EXPECT_EQ(hidden.tried(sim(c)), tried[c.index()]) << c.text();
    }
  }
}

// A remembered result is reused only where the search would have found the same, so a memory
// changes no weight: not on the first search, not when the same positions come again, and not
// after the settings change under it (a memory shared by every case below).
TEST(DeliberateSearchMemory, RememberedResultsChangeNoWeight) {
  DeliberateMemory memory;
  for (int seed = 1; seed <= 60; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    const int handSize = 4 + seed % 3;
    const RandomPosition p = randomPosition(seed, handSize);
    // Bigger hands open, so that a layout count like the seat's own searches keeps it quick.
    const Belief belief = handSize == 4 ? p.hiddenBelief() : beliefOf(0, p.hands, {}, {});
    DeliberateSearch plain(p.settings);
    const SimCard expected = p.runOn(plain, belief);
    for (int pass = 0; pass < 2; ++pass) {
      DeliberateSearch remembered(p.settings, &memory);
      EXPECT_EQ(p.runOn(remembered, belief), expected) << "pass " << pass;
      expectSameWeights(remembered, plain);
      if (pass == 1) {
        EXPECT_LT(remembered.nodes(), plain.nodes());
      }
    }
  }
}

// ---- Rules of the search ----

TEST(DeliberateSearchChoice, TiesGoToTheLowerSuitThenTheLowerRank) {
  struct Case {
    const char* hands[kSeatCount];
    const char* expected;
  };
  // Seat 0 defends (own points) and cannot take a trick whatever it leads: every card is worth 0.
  const Case cases[] = {
      {{"9C JS", "AS AC", "10S 10C"}, "JS"},  // suit before rank
      {{"JS 9S", "AS KS", "10S QS"}, "9S"},
  };
  for (const Case& c : cases) {
    DeliberateSearch search(settings(0, 1, 100, 0));
    const SimCard card = search.run(openBelief(0, c.hands[0], c.hands[1], c.hands[2]), 0, {}, {},
                                    std::nullopt, std::nullopt);
    EXPECT_EQ(text(card), text(sim(c.expected))) << c.hands[0];
  }
}

TEST(DeliberateSearchChoice, FollowerIsOfferedOnlyWhatItMayPlay) {
  struct Case {
    const char* hand;
    std::optional<int> trump;
    bool mustTrumpWhenVoid;
    std::vector<const char*> offered;
  };
  // Seat 2 led K♦; seat 0 is second to play, seat 1 still holds three cards.
  const Case cases[] = {
      {"JD AS 9H", kHearts, true, {"JD"}},
      {"JD AS 9H", std::nullopt, false, {"JD"}},
      {"9C AS 9H", kHearts, true, {"9H"}},
      {"9C AS 9H", kHearts, false, {"9C", "AS", "9H"}},
      {"9C AS 10S", kHearts, true, {"9C", "AS", "10S"}},  // no trump in hand
  };
  for (const Case& c : cases) {
    DeliberateSettings s = settings(0, 1, 100, 0);
    s.mustTrumpWhenVoid = c.mustTrumpWhenVoid;
    DeliberateSearch search(s);
    search.run(openBelief(0, c.hand, "QC KC 9D", "JH QH"), 2, slotsOf(2, "KD"), {}, std::nullopt,
               c.trump);
    for (Card card : parseCards(c.hand)) {
      const bool offered = std::any_of(c.offered.begin(), c.offered.end(),
                                       [&](const char* o) { return parseCard(o) == card; });
      EXPECT_EQ(search.tried(sim(card)), offered) << c.hand << ": " << card.text();
    }
  }
}

// On the hand's first lead (eight cards left) a marriage is declared only under
// `trumpsFromFirstMoveEnabled`. Declarer seat 0 holds the hearts marriage and six low cards.
// Every seat holds two cards of each suit, so everyone always follows suit, and seat 2's ten and
// ace top every suit: seat 0 never wins a trick, never leads again, and makes its contract of
// 100 exactly when its opening lead declares the marriage.
TEST(DeliberateSearchChoice, NoMarriageOnTheFirstLeadUnlessTheRulesAllowIt) {
  const Belief belief = openBelief(0, "QH KH 9S JS 9C JC 9D JD", "QS KS QC KC QD KD 9H JH",
                                   "10S AS 10C AC 10D AD 10H AH");
  for (bool allowed : {false, true}) {
    SCOPED_TRACE(allowed ? "allowed" : "not allowed");
    DeliberateSettings s = settings(0, 0, 100, 0);
    s.trumpsFromFirstMoveEnabled = allowed;
    DeliberateSearch search(s);
    const SimCard card = search.run(belief, 0, {}, {}, std::nullopt, std::nullopt);
    EXPECT_EQ(search.weight(sim("QH")), allowed ? 1000 : 0);
    EXPECT_EQ(search.weight(sim("KH")), allowed ? 1000 : 0);
    EXPECT_EQ(search.weight(sim("9S")), 0);
    EXPECT_EQ(text(card), allowed ? text(sim("QH")) : text(sim("9S")));
  }
}

// With the contract already made whatever happens (declarer seat 0 has 70, contract 70), styles
// 0 and 1 value every line at 1000, and the tie goes to the first card, 10♠. The point-counting
// style 2 sees that only A♥ first keeps every point from the defenders (see DrawTheLastTrump).
TEST(DeliberateSearchChoice, DeclarerStylesZeroAndOneValueEveryMadeContractAlike) {
  const Belief belief = openBelief(0, "AH AS 10S", "9H 9D JD", "KS QS JS");
  for (int style = 0; style < 3; ++style) {
    SCOPED_TRACE("style " + std::to_string(style));
    DeliberateSearch search(settings(0, 0, 70, style));
    const SimCard card = search.run(belief, 0, {}, {70, 0, 0}, 0, kHearts);
    EXPECT_EQ(search.weight(sim("AH")), 1000);
    if (style < 2) {
      EXPECT_EQ(search.weight(sim("AS")), 1000);
      EXPECT_EQ(search.weight(sim("10S")), 1000);
      EXPECT_EQ(text(card), text(sim("10S")));
    } else {
      EXPECT_LT(search.weight(sim("AS")), 1000);
      EXPECT_LT(search.weight(sim("10S")), 1000);
      EXPECT_EQ(text(card), text(sim("AH")));
    }
  }
}

TEST(DeliberateSearchChoice, RoundedDeclarerPointsDecideWhetherTheContractIsMade) {
  // DrawTheLastTrump with 66 points before: A♥ first ends at 109, which only rounds to 110 when
  // the declarer's own game is rounded. A♠ or 10♠ first ends at 97 at most: never made.
  const Belief belief = openBelief(0, "AH AS 10S", "9H 9D JD", "KS QS JS");
  for (bool rounded : {false, true}) {
    DeliberateSettings s = settings(0, 0, 110, 0);
    s.roundDeclarerOwnGame = rounded;
    DeliberateSearch search(s);
    search.run(belief, 0, {}, {66, 0, 0}, 0, kHearts);
    EXPECT_EQ(search.weight(sim("AH")), rounded ? 1000 : 0) << rounded;
  }
}

TEST(DeliberateSearchErrors, InconsistentPositionsFailWithTheirMessages) {
  auto failure = [](const Belief& belief, int leader, const TrickSlots& slots) {
    try {
      DeliberateSearch(settings(0, 1, 100, 0))
          .run(belief, leader, slots, {}, std::nullopt, std::nullopt);
    } catch (const std::logic_error& error) {
      return std::string(error.what());
    }
    return std::string("no error");
  };
  // Nothing left in the searching seat's hand.
  EXPECT_EQ(failure(openBelief(0, "", "", ""), 0, {}),
            "no legal card found by the deliberate search");
  // One card left: the last trick is filled from all three hands, but the leader has already
  // played its last card.
  EXPECT_EQ(failure(openBelief(0, "9S", "JS", ""), 2, slotsOf(2, "AS")),
            "expected exactly one card remaining");
  // Seat 1 leads, yet neither it nor seat 2 has played to the trick.
  EXPECT_EQ(failure(openBelief(0, "9S AS", "JS", "QS"), 1, {}),
            "the trick lacks a card played before the seat");
  // The next seat is said to hold more unlocated cards than there are.
  EXPECT_EQ(failure(beliefOf(Knowledge{0, {"9S AS", "", ""}, "KS", {0, 2, 0}}), 0, {}),
            "the next seat's unknown cards do not fit the unseen cards");
}

// ---- The seat's use ----

// The MarriageCarriesTheContract position as the engine would hand it to seat 0.
PlayContext marriageContext() {
  PlayContext context;
  context.seat = 0;
  context.hand = SharedCards(parseCards("QH KH 9C"));
  context.trick = Trick(0, std::nullopt);
  context.legalCards = parseCards("QH KH 9C");
  context.declarableMarriages.insert(Suit::hearts);
  context.trickPoints = {10, 0, 0};
  context.contract = 110;
  context.declarerSeat = 0;
  context.belief = openBelief(0, "QH KH 9C", "AH AC JS", "10H 9D JD");
  context.beliefPool = context.belief.pool;
  return context;
}

TEST(TryDeliberate, PlaysTheSearchedCardAndDeclaresItsMarriage) {
  DeliberateMemory memory;
  EXPECT_EQ(tryDeliberate(marriageContext(), 0, &memory), (Play{parseCard("QH"), Suit::hearts}));
  EXPECT_GT(memory.nodes, 0u);
}

TEST(TryDeliberate, DoesNotSearchBigHands) {
  PlayContext context = marriageContext();
  context.hand = SharedCards(parseCards("QH KH 9C 9S JS QS 9D"));
  EXPECT_EQ(deliberateCard(context, 0), std::nullopt);
  EXPECT_EQ(tryDeliberate(context, 0), std::nullopt);
}

TEST(TryDeliberate, AcceptsOnlyLegalCardsAndDeclaresOnlyOnALead) {
  struct Case {
    const char* name;
    const char* card;
    bool leading;
    bool heartsDeclarable;
    std::optional<Play> expected;
  };
  const Case cases[] = {
      {"QueenLedInDeclarableSuit", "QH", true, true, Play{parseCard("QH"), Suit::hearts}},
      {"KingLedInDeclarableSuit", "KH", true, true, Play{parseCard("KH"), Suit::hearts}},
      {"OtherRankOfTheSuit", "9H", true, true, Play{parseCard("9H"), std::nullopt}},
      {"MarriageNotDeclarable", "QH", true, false, Play{parseCard("QH"), std::nullopt}},
      {"Following", "QH", false, true, Play{parseCard("QH"), std::nullopt}},
      {"IllegalCard", "9S", true, true, std::nullopt},
  };
  for (const Case& c : cases) {
    PlayContext context;
    context.hand = SharedCards(parseCards("QH KH 9H 9S"));
    context.legalCards = parseCards("QH KH 9H");
    context.trick = Trick(c.leading ? 0 : 2, std::nullopt);
    if (!c.leading) context.trick.add(2, parseCard("10H"));
    if (c.heartsDeclarable) context.declarableMarriages.insert(Suit::hearts);
    EXPECT_EQ(deliberatePlay(context, sim(c.card)), c.expected) << c.name;
  }
}

// A seat that asks the end-game search whenever it would run and plays its card when legal,
// otherwise plays as a random seat. It checks that the search answers a card of its hand.
class DeliberatingSeat : public RandomSeat {
 public:
  DeliberatingSeat(GameRandom random, int style) : RandomSeat(random), _style(style) {}

  int searches = 0;
  int illegal = 0;

  Task<Play> play(PlayContext context) override {
    if (shouldDeliberate(context.belief, int(context.hand.size()))) {
      ++searches;
      std::optional<SimCard> card;
      EXPECT_NO_THROW(card = deliberateCard(context, _style));
      if (card) {
        const Card chosen{suitAt(card->suit), rankAt(card->rank)};
        EXPECT_TRUE(contains(context.hand, chosen)) << chosen.text();
        if (auto play = deliberatePlay(context, *card)) return Task<Play>::ready(*play);
        ++illegal;
      }
    }
    return RandomSeat::play(std::move(context));
  }

 private:
  int _style;
};

TEST(DeliberateSearchConsistency, RealHandsNeverFailAndAnswerACardOfTheHand) {
  int searches = 0;
  for (int seed = 1; seed <= 40; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    GameRandom random(seed);
    const Deal deal = Deal::fromDeck(Deck::shuffled(Deck::ordered(), random));
    GameRules rules;
    rules.distributionsPerGame = 1;
    rules.mustTrumpWhenVoid = seed % 3 != 0;
    rules.forbidLeadingBorrowedTrump = seed % 4 == 0;
    rules.trumpsFromFirstMoveEnabled = seed % 4 == 1;
    rules.fourAcesLeadBonus = seed % 2 == 0;
    rules.roundDeclarerOwnGame = seed % 5 == 0;
    PerSeat<std::shared_ptr<DeliberatingSeat>> seats;
    for (int seat = 0; seat < kSeatCount; ++seat)
      seats[seat] =
          std::make_shared<DeliberatingSeat>(GameRandom(seed * 7 + seat), (seed + seat) % 5);
    HandEngine engine({seats[0], seats[1], seats[2]}, deal, {1, 1, 1}, seed % kSeatCount, false,
                      std::make_shared<GameObserver>(), {}, rules, {});
    EXPECT_NO_THROW(runSync(engine.run()));
    for (const auto& seat : seats) searches += seat->searches;
  }
  EXPECT_GT(searches, 100);
}

}  // namespace
}  // namespace ledrin
