/*
 * Pins the auction arithmetic of `Bidding`: for a hand, a standing high and a barrel flag, which
 * amounts are accepted and where the range starts and stops. Tables of cases hold worked numbers,
 * and a sweep rebuilds `lowestLegal` by asking `isLegal` about one amount after another, so the
 * two answers cannot drift apart. The remaining tests cover the duty to open, the fallback answer
 * `passOrOpen`, and the texts of bids and of the exception. Rules start from the defaults and
 * change through `copyWith`, so a case names only what differs.
 */
#include "bidding.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "controller.h"
#include "test_cards.h"

namespace ledrin {
namespace {

// K♠ and Q♣ are of different suits, so no king meets its queen and the plain limit of 120 applies.
const char* const kNoMarriage = "KS QC AD 10H 9S JC AS";
// Two marriages lift the ceiling to 120 + 100 + 40 = 260.
const char* const kHeartsAndSpades = "KH QH KS QS 9C JD AD";
// The hearts marriage alone gives 120 + 100 = 220.
const char* const kHeartsOnly = "KH QH 9S JC AD 10D AS";
// Eight cards, king and queen of every suit: 120 + 40 + 60 + 80 + 100 = 400, the highest ceiling
// in these tests.
const char* const kAllFour = "KS QS KC QC KD QD KH QH";

GameRules standard() {
  return GameRules{};
}
GameRules forbidJumps() {
  return GameRules{}.copyWith([](GameRules& r) { r.forbidJumpBids = true; });
}

// The limits of one hand at one moment: highest and lowest amount it may bid, and which bids
// would be accepted.
struct LimitCase {
  const char* name;
  GameRules rules;
  const char* hand;
  // 0 stands for an auction in which nobody has bid yet.
  Points high;
  bool onBarrel;
  Points ceiling;
  // Empty when the next step would already pass the ceiling, as for a hand without a marriage at a
  // high of 120.
  std::optional<Points> lowest;
  // Samples, not the full range: the ends and a value or two between them.
  std::vector<Points> legal;
  std::vector<Points> illegal;
};

TEST(Bidding, LimitsAndLegalAmounts) {
  const GameRules base = standard();
  const GameRules noJumps = forbidJumps();
  const GameRules freeOpening = base.copyWith([](GameRules& r) { r.openAtMinimumBid = false; });
  // Moves the ceiling only for a hand without a marriage. The hearts hand stays at 220, so the
  // marriage sum starts from 120 and not from this limit, which would give 250.
  const GameRules plain150 = base.copyWith([](GameRules& r) { r.maxBidWithoutMarriage = 150; });
  const GameRules anyHand =
      base.copyWith([](GameRules& r) { r.allowBiddingWithoutMarriage = true; });
  const GameRules stepTen = base.copyWith([](GameRules& r) { r.bidIncrement = 10; });
  const GameRules stepSeven = base.copyWith([](GameRules& r) { r.bidIncrement = 7; });
  // clang-format off
  const LimitCase cases[] = {
      // name                                      rules        hand              high  barrel  ceil  lowest         legal             illegal
      {"opening is exactly the minimum",            base,        kNoMarriage,      0,    false,  100,  100,           {100},            {95, 105, 110, 120}},
      {"opening with marriages is the minimum too", base,        kAllFour,         0,    false,  100,  100,           {100},            {105, 200}},
      {"free opening up to the hand ceiling",       freeOpening, kNoMarriage,      0,    false,  120,  100,           {100, 105, 120},  {95, 125}},
      {"no marriage stops at 120",                  base,        kNoMarriage,      100,  false,  120,  105,           {105, 115, 120},  {100, 103, 125, 200}},
      {"lowest above 115 is 120",                   base,        kNoMarriage,      115,  false,  120,  120,           {120},            {125}},
      {"nothing above 120 without marriage",        base,        kNoMarriage,      120,  false,  120,  std::nullopt,  {},               {120, 125}},
      {"hearts alone reach 220",                    base,        kHeartsOnly,      100,  false,  220,  105,           {220},            {225}},
      {"hearts and spades reach 260",               base,        kHeartsAndSpades, 100,  false,  260,  105,           {140, 260},       {265}},
      {"all four marriages reach 400",              base,        kAllFour,         380,  false,  400,  385,           {400},            {405}},
      {"marriage ceiling ignores the plain limit",  plain150,    kHeartsOnly,      100,  false,  220,  105,           {220},            {225}},
      {"plain limit moves the plain ceiling",       plain150,    kNoMarriage,      100,  false,  150,  105,           {150},            {155}},
      {"bidding without marriage: 400 for all",     anyHand,     kNoMarriage,      100,  false,  400,  105,           {250, 400},       {405}},
      {"barrel opening is 120",                     base,        kNoMarriage,      0,    true,   120,  120,           {120},            {100, 125}},
      {"barrel seat bids at least 120",             base,        kNoMarriage,      100,  true,   120,  120,           {120},            {105, 115}},
      // Without jumps a seat on the barrel bids exactly its barrel minimum when the one step
      // falls short of it; once the step reaches it, the step as for everybody.
      {"no jumps, barrel, opening",                 noJumps,     kNoMarriage,      0,    true,   120,  120,           {120},            {100, 125}},
      {"no jumps, barrel, high 100",                noJumps,     kNoMarriage,      100,  true,   120,  120,           {120},            {105, 115, 125}},
      {"no jumps, barrel, high 110",                noJumps,     kHeartsOnly,      110,  true,   120,  120,           {120},            {115, 125}},
      {"no jumps, barrel, high 115",                noJumps,     kHeartsOnly,      115,  true,   120,  120,           {120},            {125}},
      {"no jumps, barrel, high 120",                noJumps,     kHeartsOnly,      120,  true,   125,  125,           {125},            {120, 130}},
      {"no jumps: only one step",                   noJumps,     kAllFour,         110,  false,  115,  115,           {115},            {110, 120, 125}},
      {"no jumps: the opening",                     noJumps,     kAllFour,         0,    false,  100,  100,           {100},            {105}},
      {"step of ten",                               stepTen,     kHeartsOnly,      100,  false,  220,  110,           {110, 200},       {105, 115, 215}},
      // Off the step, an amount is still accepted as a multiple of the minimum bid.
      {"step of seven",                             stepSeven,   kHeartsOnly,      105,  false,  220,  112,           {112, 119, 200},  {113, 150, 201}},
  };
  // clang-format on
  for (const LimitCase& c : cases) {
    SCOPED_TRACE(c.name);
    const Bidding bidding(c.rules);
    const Cards hand = parseCards(c.hand);
    // The ceiling depends on the high as well as on the hand: without jumps a high of 110 gives
    // 115 even to the hand worth 400, while a barrel seat is let up to 120.
    EXPECT_EQ(bidding.ceiling(hand, c.high, c.onBarrel), c.ceiling);
    EXPECT_EQ(bidding.lowestLegal(hand, c.high, c.onBarrel), c.lowest);
    for (Points amount : c.legal)
      EXPECT_TRUE(bidding.isLegal(Bid::of(amount), c.high, hand, c.onBarrel)) << amount;
    for (Points amount : c.illegal)
      EXPECT_FALSE(bidding.isLegal(Bid::of(amount), c.high, hand, c.onBarrel)) << amount;
    // Ties the two methods together: whatever is reported as lowest must itself be accepted, even
    // where the row does not list it as legal.
    if (c.lowest) {
      EXPECT_TRUE(bidding.isLegal(Bid::of(*c.lowest), c.high, hand, c.onBarrel));
    }
    // `mustOpen` is left out here, so a pass is accepted in every row, those with a high of 0
    // included.
    EXPECT_TRUE(bidding.isLegal(Bid::pass(), c.high, hand, c.onBarrel));
  }
}

// The lowest legal amount is the smallest amount `isLegal` accepts, also where the increment
// does not divide the minimum bid, so that no seat is ever offered a "lowest" bid it may not make.
TEST(Bidding, LowestLegalIsTheSmallestLegalAmount) {
  struct Grid {
    Points minBid;
    Points increment;
  };
  // Most pairs have a step that does not divide the minimum, such as 100 and 30 or 103 and 5;
  // {100, 5} and {1, 1} are the even ones. With both flags, eight highs and two hands this makes
  // 448 comparisons.
  const Grid grids[] = {{100, 5}, {100, 7}, {100, 30}, {90, 20}, {103, 5}, {50, 15}, {1, 1}};
  const Cards hands[] = {parseCards(kNoMarriage), parseCards(kHeartsOnly)};
  for (const Grid& grid : grids)
    for (const bool noJumps : {false, true})
      for (const bool onBarrel : {false, true})
        for (const Points high : {0, 95, 100, 105, 110, 115, 118, 200}) {
          const Bidding bidding(GameRules{}.copyWith([&](GameRules& r) {
            r.minBid = grid.minBid;
            r.bidIncrement = grid.increment;
            r.forbidJumpBids = noJumps;
          }));
          for (const Cards& hand : hands) {
            std::optional<Points> smallest;
            // Stops at the first accepted amount. The search starts at 1, below every non-zero
            // high, so a lowest bid reported too high fails just like one reported too low. If
            // nothing is accepted `smallest` stays empty, as for the hand capped at 120 against a
            // high of 200, and `lowestLegal` must be empty too.
            for (Points amount = 1; amount <= 400 && !smallest; ++amount)
              if (bidding.isLegal(Bid::of(amount), high, hand, onBarrel)) smallest = amount;
            EXPECT_EQ(bidding.lowestLegal(hand, high, onBarrel), smallest)
                << "minBid " << grid.minBid << " increment " << grid.increment << " high "
                << high << (noJumps ? " no jumps" : "") << (onBarrel ? " on the barrel" : "");
          }
        }
}

TEST(Bidding, FirstBidderMayPassOnlyWhenItCannotOpen) {
  struct Case {
    const char* name;
    GameRules rules;
    bool onBarrel;
    // Expected only when the seat must open; without that duty the pass is accepted in each case.
    bool passLegal;
  };
  const Case cases[] = {
      {"standard opening", standard(), false, false},
      {"barrel opening at 120", standard(), true, false},
      {"no jumps: the barrel seat opens at its minimum", forbidJumps(), true, false},
      {"plain ceiling below the minimum bid",
       GameRules{}.copyWith([](GameRules& r) { r.maxBidWithoutMarriage = 90; }), false, true},
  };
  // Without a marriage the hand's ceiling is `maxBidWithoutMarriage`. Set to 90 it falls below the
  // minimum bid of 100, no opening is left, and the pass becomes legal.
  const Cards hand = parseCards(kNoMarriage);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Bidding bidding(c.rules);
    EXPECT_EQ(bidding.isLegal(Bid::pass(), 0, hand, c.onBarrel, /*mustOpen=*/true), c.passLegal);
    EXPECT_TRUE(bidding.isLegal(Bid::pass(), 0, hand, c.onBarrel, /*mustOpen=*/false));
  }
}

TEST(Bidding, PassOrOpenOpensAtTheMinimumWhenItMust) {
  // Builds the context of one question. The hand has no marriage, so its ceiling of 120 still
  // leaves room for the barrel opening.
  auto context = [](bool mustOpen, int seat, bool seatOnBarrel, GameRules rules) {
    BidContext context;
    context.seat = seat;
    context.hand = SharedCards(parseCards(kNoMarriage));
    context.rules = rules;
    context.mustOpen = mustOpen;
    // An index outside the table must not be used on the array. Instead all three flags take the
    // value, so code that read some other seat's flag would answer 120 and fail the expected 100.
    if (seat >= 0 && seat < kSeatCount)
      context.onBarrel[seat] = seatOnBarrel;
    else
      context.onBarrel = {seatOnBarrel, seatOnBarrel, seatOnBarrel};
    return context;
  };
  EXPECT_EQ(passOrOpen(context(false, 1, false, standard())), Bid::pass());
  EXPECT_EQ(passOrOpen(context(true, 1, false, standard())), Bid::of(100));
  EXPECT_EQ(passOrOpen(context(true, 2, true, standard())), Bid::of(120));
  EXPECT_EQ(passOrOpen(context(true, 2, true, forbidJumps())), Bid::of(120));
  // A seat index outside the table reads as not on the barrel.
  EXPECT_EQ(passOrOpen(context(true, 3, true, standard())), Bid::of(100));
  EXPECT_EQ(passOrOpen(context(true, -1, true, standard())), Bid::of(100));
}

TEST(Bid, TextForm) {
  EXPECT_EQ(Bid::pass().text(), "pass");
  EXPECT_EQ(Bid::of(105).text(), "bid 105");
  // A pass is the amount 0 with the pass flag set, and equality compares against exactly that.
  EXPECT_EQ(Bid::pass(), (Bid{0, true}));
}

TEST(IllegalBidException, Texts) {
  // The arguments are seat, bid, the high it was made against and the least amount allowed. A pass
  // gets its own sentence, which names the 120 but not the high.
  const IllegalBidException pass(0, Bid::pass(), 0, 120);
  EXPECT_STREQ(pass.what(),
               "IllegalBidException: seat 0 passed while opening the auction. The first bidder "
               "holds the opening bid and must name at least 120.");

  // The 120 in the text is fixed, whatever the rules say.
  const IllegalBidException amount(2, Bid::of(135), 110, 115);
  EXPECT_STREQ(amount.what(),
               "IllegalBidException: seat 2 bid 135 over a high of 110 (minimum legal 115, or "
               "pass). A hand may not bid above 120 without the marriage potential to back it.");
  EXPECT_EQ(amount.seat, 2);
  EXPECT_EQ(amount.bid, Bid::of(135));
  EXPECT_EQ(amount.startingHigh, 110);
  EXPECT_EQ(amount.minimumLegal, 115);
}

// `minimumAmount` takes no hand, so it knows no ceiling. It yields the larger of the next step and
// the barrel floor: on the barrel 0 gives 120, while 125 gives 125 + 5 = 130.
TEST(Bidding, MinimumAmountIsWhatTheExceptionReports) {
  const Bidding bidding(GameRules{});
  EXPECT_EQ(bidding.minimumAmount(0, false), 100);
  EXPECT_EQ(bidding.minimumAmount(0, true), 120);
  EXPECT_EQ(bidding.minimumAmount(110, false), 115);
  EXPECT_EQ(bidding.minimumAmount(125, true), 130);
}

}  // namespace
}  // namespace ledrin
