/*
 * Tests the sampling of full card layouts from one seat's belief, and the check that a layout fits
 * the auction. Small hand-built beliefs pin the exact shuffle, the draws it takes and the results
 * when needs and pool disagree. Larger beliefs come from randomly played hands, where World
 * supplies legal moves and the true cards while BeliefSystem is told of each move; every sample
 * must then agree with the known cards, the hand sizes and the full deck. The auction test stands
 * apart and uses fixed hands.
 */
#include "neural/determinize.h"

#include <gtest/gtest.h>

#include <array>
#include <numeric>
#include <optional>
#include <string>
#include <vector>

#include "neural/world.h"
#include "test_cards.h"

namespace ledrin {
namespace {

int countOf(const SuitMasks& hand) {
  return HandMask{hand}.count();
}

// Seat 0 observes; seat 0 holds the ace of spades, and the nine of spades, the ace of clubs and
// the king of hearts (cards 0, 11, 21) are unlocated.
Belief smallBelief(PerSeat<int> total) {
  Belief belief(0);
  belief.hand[0] = masksOf("AS");
  // These counts must match the cards set in hand, since a seat's need is its total minus its
  // known cards.
  belief.known = {1, 0, 0};
  belief.total = total;
  belief.pool = masksOf("9S AC KH");
  belief.poolCount = 3;
  return belief;
}

TEST(Determinizer, ShufflesThePoolDownwardAndDealsSeatsInOrder) {
  const Determinizer determinizer(smallBelief({1, 1, 2}));
  // An index is suit times 6 plus rank, so the ace of clubs is 1 * 6 + 5 = 11. The shuffle traced
  // below starts from this ascending order.
  EXPECT_EQ(determinizer.pool(), (std::vector<std::uint8_t>{0, 11, 21}));
  EXPECT_EQ(determinizer.seatNeeds(), (PerSeat<int>{0, 1, 2}));
  // Needs of 0 + 1 + 2 use up the pool of three exactly.
  EXPECT_TRUE(determinizer.isConsistent());

  // Seed 2 draws 45 then 29216. i = 2: 45 mod 3 = 0 swaps the ends, [KH AC 9S]; i = 1:
  // 29216 mod 2 = 0 swaps the front pair, [AC KH 9S]. Seat 1 takes AC, seat 2 the rest.
  GameRandom random(2);
  const PerSeat<SuitMasks> hands = determinizer.sample(random);
  EXPECT_EQ(hands, (PerSeat<SuitMasks>{masksOf("AS"), masksOf("AC"), masksOf("KH 9S")}));
  // A twin generator advanced by two draws must end in the same state, which proves that sampling
  // three cards takes exactly two draws. An extra draw would shift everything later taken from the
  // same source.
  GameRandom twoDraws(2);
  twoDraws.next();
  twoDraws.next();
  EXPECT_EQ(random.state(), twoDraws.state());
}

TEST(Determinizer, InconsistentNeedsDealWhatTheyCan) {
  struct Case {
    const char* name;
    PerSeat<int> total;
    PerSeat<int> needs;
    PerSeat<int> dealt;  // cards each seat receives from the pool
  };
  // The pool always has three cards. In the second case the needs add up to 4: seat 1 is served
  // first and takes 2, leaving 1 for seat 2. In the third, seat 1's need is held at 0 instead of
  // going to -1.
  const Case cases[] = {
      {"needs below the pool leave a card undealt", {1, 1, 1}, {0, 1, 1}, {0, 1, 1}},
      {"needs above the pool stop when it runs out", {1, 2, 2}, {0, 2, 2}, {0, 2, 1}},
      {"a seat known to hold more than its total needs nothing", {1, 0, 2}, {0, 0, 2}, {0, 0, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Belief belief = smallBelief(c.total);
    // A total of 0 marks the third case. The ten of diamonds is neither in the pool nor in seat
    // 0's hand, so adding it makes no duplicate.
    if (c.total[1] == 0) {
      belief.hand[1] = masksOf("10D");
      belief.known[1] = 1;
    }
    const Determinizer determinizer(belief);
    EXPECT_EQ(determinizer.seatNeeds(), c.needs);
    EXPECT_FALSE(determinizer.isConsistent());
    for (int seed = 0; seed < 10; ++seed) {
      GameRandom random(seed);
      const PerSeat<SuitMasks> hands = determinizer.sample(random);
      for (int seat = 0; seat < kSeatCount; ++seat) {
        const PackedHand known = packHand(belief.hand[seat]);
        EXPECT_EQ(packHand(hands[seat]) & known, known) << "seat " << seat;
        EXPECT_EQ(countOf(hands[seat]) - countOf(belief.hand[seat]), c.dealt[seat])
            << "seat " << seat;
      }
      // No card is dealt twice.
      const PackedHand all = packHand(hands[0]) | packHand(hands[1]) | packHand(hands[2]);
      // The union has as many bits as the three hands have cards only if no two hands share one.
      EXPECT_EQ(__builtin_popcount(all), countOf(hands[0]) + countOf(hands[1]) + countOf(hands[2]));
    }
  }
}

// A hand played part of the way with legal random cards, every seat's belief kept as the hand
// engine keeps it.
struct PlayedHand {
  World world;
  BeliefSystem beliefs;
  PackedHand played = 0;
};

// Deals 8 cards to each seat from a shuffled deck and plays the given number of moves, at most 24
// since each move uses up a card. The result depends only on the state of rng.
PlayedHand playRandomly(GameRandom& rng, int moves) {
  std::array<int, kDeckSize> deck{};
  std::iota(deck.begin(), deck.end(), 0);
  for (int i = kDeckSize - 1; i > 0; --i) std::swap(deck[i], deck[rng.nextBelow(i + 1)]);
  PlayedHand hand;
  PerSeat<Cards> cards;
  for (int i = 0; i < kDeckSize; ++i) cards[i / 8].push_back(Card::fromIndex(deck[i]));
  for (int seat = 0; seat < kSeatCount; ++seat) {
    hand.world.hands[seat] = HandMask::fromCards(cards[seat]).suits;
    hand.beliefs.dealHand(seat, cards[seat]);
  }
  hand.world.leader = rng.nextBelow(kSeatCount);
  for (int move = 0; move < moves; ++move) {
    const ActionList actions = hand.world.legalActions();
    const int action = actions[rng.nextBelow(actions.size())];
    // Actions from kDeclareOffset up play the same card while declaring its marriage, so the
    // remainder gives the card. Card 21 has rank 3 and suit 3, the king of hearts.
    const int card = action % kDeclareOffset, rank = card % kRankCount, suit = card / kRankCount;
    // Leader, led suit and player are read before apply, which moves the world on to the next
    // turn.
    const int leader = hand.world.leader;
    // The first card of a trick finds no led suit and sets it itself.
    const int led = hand.world.ledSuit() == kNoSuit ? suit : hand.world.ledSuit();
    const int player = hand.world.seatToMove();
    hand.world.apply(action);
    if (action >= kDeclareOffset) hand.beliefs.marriageRevealed(player, suit);
    // Trump is read after apply, so the beliefs get the trump as it stands once this move is made.
    const std::optional<int> trump =
        hand.world.trump == kNoSuit ? std::nullopt : std::optional<int>(hand.world.trump);
    hand.beliefs.cardPlayed(leader, led, player, rank, suit, trump);
    hand.played |= cardBit(rank, suit);
  }
  return hand;
}

TEST(Determinizer, SamplesAreLayoutsTheBeliefAllows) {
  for (int seed = 1; seed <= 60; ++seed) {
    SCOPED_TRACE(seed);
    GameRandom rng(seed);
    // At most 21 moves are played, so at least three cards are still held.
    const PlayedHand hand = playRandomly(rng, rng.nextBelow(22));
    for (int observer = 0; observer < kSeatCount; ++observer) {
      SCOPED_TRACE(observer);
      const Belief& belief = hand.beliefs[observer];
      const Determinizer determinizer(belief);
      ASSERT_TRUE(determinizer.isConsistent());
      EXPECT_EQ(int(determinizer.pool().size()), belief.poolCount);
      for (int sample = 0; sample < 5; ++sample) {
        const PerSeat<SuitMasks> hands = determinizer.sample(rng);
        // Starting from the played cards, the union with the sampled hands must come to the whole
        // deck.
        PackedHand dealt = hand.played;
        int cards = __builtin_popcount(hand.played);
        for (int seat = 0; seat < kSeatCount; ++seat) {
          const PackedHand held = packHand(hands[seat]);
          const PackedHand known = packHand(belief.hand[seat]);
          EXPECT_EQ(held & known, known) << "seat " << seat << " lost a known card";
          EXPECT_EQ(countOf(hands[seat]), belief.total[seat]) << "seat " << seat;
          dealt |= held;
          cards += countOf(hands[seat]);
        }
        // The observer knows its own cards, so its sampled hand must equal the real one.
        EXPECT_EQ(hands[observer], hand.world.hands[observer]);
        // 63 sets six bits, one for each rank, in all four suits.
        EXPECT_EQ(dealt, packHand({63, 63, 63, 63}));
        // A repeated card would not show in the union, but it raises this sum above the deck size.
        EXPECT_EQ(cards, kDeckSize) << "a card was dealt twice";
      }
    }
  }
}

TEST(Determinizer, TheSeedDecidesTheSample) {
  GameRandom rng(7);
  const PlayedHand hand = playRandomly(rng, 4);
  const Determinizer determinizer(hand.beliefs[1]);
  std::vector<PerSeat<SuitMasks>> samples;
  for (int seed = 0; seed < 5; ++seed) {
    GameRandom first(seed), second(seed);
    samples.push_back(determinizer.sample(first));
    EXPECT_EQ(determinizer.sample(second), samples.back());
  }
  // Equality here would mean that all five seeds gave the same layout, so at least one sample must
  // differ from the first.
  EXPECT_NE(std::ranges::count(samples, samples.front()), int(samples.size()));
}

// A bid above the limit must be covered by the bidder's declared and held marriages. With a limit
// of 120, a bid of 200 needs 80: diamonds alone suffice, spades give only 40, and 40 declared plus
// 40 held is just enough.
TEST(AuctionAllowsWorld, BidsAboveTheLimitNeedMarriages) {
  struct Case {
    const char* name;
    bool allowWithoutMarriage;
    Points maxWithoutMarriage;
    PerSeat<Points> bids;
    PerSeat<Points> declared;
    const char* seat1Hand;
    bool allowed;
  };
  // Seat 0 searches; seat 2 holds no marriage and bid nothing.
  const Case cases[] = {
      {"140 without a marriage is impossible", false, 120, {0, 140, 0}, {}, "AS 10S 9C", false},
      {"140 with any marriage is possible", false, 120, {0, 140, 0}, {}, "QS KS 9C", true},
      {"200 needs marriages worth 80", false, 120, {0, 200, 0}, {}, "QD KD 9C", true},
      {"200 with spades alone is impossible", false, 120, {0, 200, 0}, {}, "QS KS AH", false},
      {"a declared marriage counts", false, 120, {0, 200, 0}, {0, 80, 0}, "9S", true},
      {"a declared and a held marriage add up", false, 120, {0, 200, 0}, {0, 40, 0}, "QS KS", true},
      {"a bid at the limit needs nothing", false, 120, {0, 120, 0}, {}, "9S", true},
      {"a higher limit allows the bid", false, 140, {0, 140, 0}, {}, "9S", true},
      {"bidding without a marriage allowed", true, 120, {0, 200, 0}, {}, "9S", true},
      {"the searching seat's own bid is ignored", false, 120, {200, 0, 0}, {}, "9S", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlayContext ctx;
    ctx.seat = 0;
    ctx.rules.allowBiddingWithoutMarriage = c.allowWithoutMarriage;
    ctx.rules.maxBidWithoutMarriage = c.maxWithoutMarriage;
    ctx.bids = c.bids;
    ctx.declaredMarriages = c.declared;
    // Seats 0 and 2 hold no king or queen, so the only held marriages that can affect the result
    // are seat 1's.
    const PerSeat<SuitMasks> hands{masksOf("9H JH"), masksOf(c.seat1Hand), masksOf("9D JD")};
    EXPECT_EQ(search_auctionAllowsWorld(hands, ctx), c.allowed);
  }
}

}  // namespace
}  // namespace ledrin
