/*
 * Plays whole hands through `HandEngine` with scripted seats and checks what comes out. A test
 * sets the fields of a `HandRun`, queues answers on its seats and calls `run`, which takes the
 * hand from the auction through hidden game, widow, distribution, gifts and raise to the eight
 * tricks. The evidence is the returned outcome, the observer's lines in their order, and the
 * contexts each seat was asked with. Questions without a queued answer get the seat's plain
 * default, so a test scripts only the steps it is about. The last test replaces the scripts with
 * random seats and checks sums only.
 */
#include "hand_engine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

#include "engine_fixtures.h"
#include "errors.h"
#include "random_seat.h"

namespace ledrin {
namespace {

using Lines = std::vector<std::string>;

// Seat 0 holds the hearts marriage and three aces, seat 1 no heart at all (but the spades and
// diamonds marriages), seat 2 the clubs marriage and four hearts. With the default gifts seat 0
// passes the widow's 9♠ to seat 1 and 9♣ to seat 2 and keeps J♠.
Deal marriageDeal() {
  // The order within each list matters. An unscripted seat plays the first of its legal cards, so
  // the expected tricks and points further down depend on it.
  return dealOf("AS KH QH AC AD 10S 10C", "QS KS JD QD KD 10D 9D", "9H JH 10H AH JC QC KC",
                "9S 9C JS");
}

// Seat 0 holds the four aces and no marriage.
Deal fourAcesDeal() {
  // With no king or queen seat 0 may bid at most 120, and its aces stand first, so the lead
  // scripts can name them in turn.
  return dealOf("AS AC AD AH 10S 10C 10D", "JS QS KS JC QC KC 10H", "JD QD KD 9H JH QH KH",
                "9S 9C 9D");
}

// Seat 0 holds two nines and the widow the other two.
Deal ninesDeal() {
  // As declarer seat 0 holds all four nines once it has taken the widow.
  return dealOf("9S 9C AS AC AD 10S 10C", "JS QS KS JC QC KC 10H", "AH KH QH JH JD QD KD",
                "9D 9H 10D");
}

// One hand on queued seats: set the fields, queue the answers, then `run`.
struct HandRun {
  // The parameters have the names of the members; in the initializers the name outside the
  // parentheses is the member, the one inside the parameter.
  explicit HandRun(Deal deal, GameRules rules = GameRules())
      : deal(std::move(deal)), rules(std::move(rules)) {}

  // New seats for every run, so no answer or context of an earlier hand is left in them.
  PerSeat<std::shared_ptr<QueuedSeat>> seats = queuedSeats();
  std::shared_ptr<RecordingObserver> observer = std::make_shared<RecordingObserver>();
  Deal deal;
  GameRules rules;
  int firstBidder = 0;
  bool golden = false;
  PerSeat<bool> onBarrel{};
  PerSeat<Points> scores{};
  // How many distributions each seat has already made, for the rules that limit them.
  PerSeat<Points> distributionCounts{};
  // Null until `build`. It outlives the hand, so a test can look at the engine's state after
  // `run`.
  std::unique_ptr<HandEngine> engine;

  QueuedSeat& operator[](int seat) { return *seats[seat]; }

  // Called directly by tests that need the engine before the hand starts, for instance to impose
  // an ending. The fields go to the constructor here, so they are set before this call.
  HandEngine& build() {
    engine = std::make_unique<HandEngine>(asSeats(seats), deal, distributionCounts, firstBidder,
                                          golden, observer, onBarrel, rules, scores);
    return *engine;
  }
  HandPlayOutcome run() {
    // Keeps an engine the test has already built; a second one would lose what was set on it.
    if (!engine) build();
    // An exception thrown by the engine comes out here, which is how the tests of illegal answers
    // catch it.
    return runSync(engine->run());
  }
};

Points sum(const PerSeat<Points>& values) {
  return std::accumulate(values.begin(), values.end(), Points(0));
}

// A hand played to its end: eight tricks worth 120 between them, every hand empty.
void expectPlayedOut(const HandRun& run, const HandPlayOutcome& outcome) {
  // This assertion leaves only the helper, in time to avoid reading an empty tally. The calling
  // test goes on with its remaining checks.
  ASSERT_TRUE(outcome.tally.has_value());
  // The declarer has 7 + 3 - 2 = 8 cards and each opponent 7 + 1 = 8, so eight tricks use up all
  // 24 cards and their 120 points.
  EXPECT_EQ(sum(outcome.tally->trickPoints), kDeckPoints);
  EXPECT_EQ(run.observer->count("trickWon "), 8);
  for (const Cards& hand : run.engine->hands()) EXPECT_TRUE(hand.empty());
}

// ---- Auction ----

TEST(HandAuction, LoneOpeningWinsAtTheOpening) {
  for (int first = 0; first < kSeatCount; ++first) {
    SCOPED_TRACE("first bidder " + std::to_string(first));
    HandRun run(marriageDeal());
    run.firstBidder = first;
    // Only the opener is scripted; the other two queues are empty, which makes those seats pass.
    run[first].bids = {Bid::of(100)};
    const HandPlayOutcome outcome = run.run();

    // Turns go up by seat and wrap: with seat 2 opening, seats 0 and 1 follow.
    const std::string second = std::to_string((first + 1) % kSeatCount);
    const std::string third = std::to_string((first + 2) % kSeatCount);
    const std::string declarer = std::to_string(first);
    EXPECT_EQ(
        run.observer->starting("bid "),
        (Lines{"bid " + declarer + " 100", "bid " + second + " pass", "bid " + third + " pass"}));
    EXPECT_EQ(run.observer->starting("auctionWon "), Lines{"auctionWon " + declarer + " 100"});
    EXPECT_EQ(outcome.declarerSeat, first);
    EXPECT_EQ(outcome.contract, 100);
    EXPECT_FALSE(outcome.redeal || outcome.distributed || outcome.hiddenGame);
    EXPECT_TRUE(run[first].bidContexts.at(0).mustOpen);
    expectPlayedOut(run, outcome);
  }
}

TEST(HandAuction, FirstBidderWithoutALegalOpeningMayPass) {
  // On the barrel the opening must reach the barrel minimum, here 250, above the 220 this hand
  // (hearts) can back. Once it has passed, both other seats have their turn; if they pass too, it
  // declares at the minimum.
  struct Case {
    const char* name;
    int bidder;  // the seat that bids 100 after the pass, or -1
    Lines bids;
    int declarer;
  };
  const Case cases[] = {
      {"all pass", -1, {"bid 0 pass", "bid 1 pass", "bid 2 pass"}, 0},
      {"second seat bids", 1, {"bid 0 pass", "bid 1 100", "bid 2 pass"}, 1},
      {"third seat bids", 2, {"bid 0 pass", "bid 1 pass", "bid 2 100"}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HandRun run(marriageDeal(),
                GameRules().copyWith([](GameRules& r) { r.minOrderOnBarrel = 250; }));
    // The score goes with the barrel flag below; the flag is passed to the engine separately.
    run.scores = {880, 0, 0};
    run.onBarrel = {true, false, false};
    // The barrel minimum of 250 leaves no legal opening, so this pass is accepted although the
    // context says the seat must open.
    run[0].bids = {Bid::pass()};
    // The guard keeps the -1 of the first case from being used as a seat.
    if (c.bidder >= 0) run[c.bidder].bids = {Bid::of(100)};
    const HandPlayOutcome outcome = run.run();

    EXPECT_TRUE(run[0].bidContexts.at(0).mustOpen);
    EXPECT_EQ(run.observer->starting("bid "), c.bids);
    EXPECT_EQ(run.observer->starting("auctionWon "),
              Lines{"auctionWon " + std::to_string(c.declarer) + " 100"});
    EXPECT_EQ(outcome.declarerSeat, c.declarer);
    // In the case where all pass, the contract is the ordinary minimum of 100 and not the barrel's
    // 250, though the declarer is on the barrel.
    EXPECT_EQ(outcome.contract, 100);
    expectPlayedOut(run, outcome);
  }
}

TEST(HandAuction, IllegalBidStopsTheHandWithItsDetails) {
  struct Case {
    const char* name;
    Deal deal;
    PerSeat<bool> onBarrel;
    PerSeat<std::vector<Bid>> bids;
    int seat;
    Bid bid;
    // The high the refused bid was judged against: 0 for an opening, otherwise the last accepted
    // bid.
    Points startingHigh;
    // The next amount by step or barrel floor. For the bid of 125 above the ceiling of 120 it is
    // 105 + 5 = 110; for the barrel seat it is 120, although 105 would be the normal step over
    // 100.
    Points minimumLegal;
  };
  const Bid pass = Bid::pass();
  // Each row reaches its bad bid through legal ones. In the ceiling row seat 0 opens at 100, seat
  // 1 bids 105 and seat 2 passes, and only the second answer of seat 0, 125, is refused.
  const std::vector<Case> cases = {
      {"opening below the minimum",
       marriageDeal(),
       {},
       {{{Bid::of(95)}, {}, {}}},
       0,
       Bid::of(95),
       0,
       100},
      {"opening above the minimum",
       marriageDeal(),
       {},
       {{{Bid::of(105)}, {}, {}}},
       0,
       Bid::of(105),
       0,
       100},
      {"first bidder passes though it can open",
       marriageDeal(),
       {},
       {{{pass}, {}, {}}},
       0,
       pass,
       0,
       100},
      {"bid equal to the high",
       marriageDeal(),
       {},
       {{{Bid::of(100)}, {Bid::of(100)}, {}}},
       1,
       Bid::of(100),
       100,
       105},
      {"bid off the increment",
       marriageDeal(),
       {},
       {{{Bid::of(100)}, {Bid::of(103)}, {}}},
       1,
       Bid::of(103),
       100,
       105},
      {"bid above the hand's ceiling",
       fourAcesDeal(),
       {},
       {{{Bid::of(100), Bid::of(125)}, {Bid::of(105)}, {pass}}},
       0,
       Bid::of(125),
       105,
       110},
      {"barrel seat below the barrel minimum",
       marriageDeal(),
       {false, true, false},
       {{{Bid::of(100)}, {Bid::of(105)}, {}}},
       1,
       Bid::of(105),
       100,
       120},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HandRun run(c.deal);
    run.onBarrel = c.onBarrel;
    for (int seat = 0; seat < kSeatCount; ++seat)
      run[seat].bids.assign(c.bids[seat].begin(), c.bids[seat].end());
    try {
      run.run();
      // Records a failure without leaving the test, so the later rows still run.
      ADD_FAILURE() << "the bid was accepted";
    } catch (const IllegalBidException& e) {
      EXPECT_EQ(e.seat, c.seat);
      EXPECT_EQ(e.bid, c.bid);
      EXPECT_EQ(e.startingHigh, c.startingHigh);
      EXPECT_EQ(e.minimumLegal, c.minimumLegal);
    }
    // The run was created outside the `try`, so its observer can still show that the auction never
    // reached a winner.
    EXPECT_EQ(run.observer->count("auctionWon "), 0);
  }
}

// Seat 1 opens 100, seat 2 bids 105, seat 0 passes, seat 1 bids 110, seat 2 passes.
HandRun contestedAuction() {
  HandRun run(marriageDeal());
  run.firstBidder = 1;
  run.scores = {10, 20, 30};
  run[1].bids = {Bid::of(100), Bid::of(110)};
  run[2].bids = {Bid::of(105), Bid::pass()};
  // Asked only once: a seat that has passed gets no further turn in this auction.
  run[0].bids = {Bid::pass()};
  return run;
}

TEST(HandAuction, EachTurnSeesTheHighAndOnlyTheFirstTurnMustOpen) {
  HandRun run = contestedAuction();
  const HandPlayOutcome outcome = run.run();
  EXPECT_EQ(run.observer->starting("bid "),
            (Lines{"bid 1 100", "bid 2 105", "bid 0 pass", "bid 1 110", "bid 2 pass"}));
  EXPECT_EQ(outcome.declarerSeat, 1);
  EXPECT_EQ(outcome.contract, 110);

  struct Turn {
    int seat;
    // Counts the questions put to this seat, not the turns of the auction: seat 1's index 1 is the
    // fourth bid of the table.
    std::size_t index;
    Points startingHigh;
    bool mustOpen;
  };
  const Turn turns[] = {{1, 0, 0, true},
                        {2, 0, 100, false},
                        {0, 0, 105, false},
                        {1, 1, 105, false},
                        {2, 1, 110, false}};
  for (const Turn& turn : turns) {
    SCOPED_TRACE("seat " + std::to_string(turn.seat) + " turn " + std::to_string(turn.index));
    // `at` throws if the seat was asked fewer times than the table says, so a skipped turn cannot
    // go unnoticed.
    const BidContext& context = run[turn.seat].bidContexts.at(turn.index);
    EXPECT_EQ(context.seat, turn.seat);
    EXPECT_EQ(context.startingHigh, turn.startingHigh);
    EXPECT_EQ(context.mustOpen, turn.mustOpen);
    // During the auction a seat sees its seven dealt cards, without the widow.
    EXPECT_EQ(context.hand.cards(), run.deal.hands[turn.seat]);
    EXPECT_EQ(context.runningScores, (PerSeat<Points>{10, 20, 30}));
  }
  // Each seat's highest bid, as the seats see it in play.
  EXPECT_EQ(run[1].playContexts.at(0).bids, (PerSeat<Points>{0, 110, 105}));
}

TEST(HandAuction, SeatKeepsOneCardListPerHandAndOneDiscardContext) {
  HandRun run = contestedAuction();
  run.run();
  const auto& bids1 = run[1].bidContexts;
  const auto& bids2 = run[2].bidContexts;
  ASSERT_EQ(bids1.size(), 2u);
  ASSERT_EQ(bids2.size(), 2u);
  // Equal ids mean the same shared list and not merely equal cards, so something a seat remembers
  // under the id stays valid for its later turns. Different seats must have different ids.
  EXPECT_EQ(bids1[0].hand.id(), bids1[1].hand.id());
  EXPECT_EQ(bids2[0].hand.id(), bids2[1].hand.id());
  EXPECT_NE(bids1[0].hand.id(), bids2[0].hand.id());
  EXPECT_NE(bids1[0].hand.id(), run[0].bidContexts.at(0).hand.id());

  // The declarer's distribution question and its discard share one context.
  ASSERT_EQ(run[1].distributeContexts.size(), 1u);
  ASSERT_EQ(run[1].discardContexts.size(), 1u);
  const DiscardContext& asked = run[1].distributeContexts[0];
  const DiscardContext& discard = run[1].discardContexts[0];
  EXPECT_EQ(asked.hand.id(), discard.hand.id());
  // Seven dealt cards and the three of the widow: the question comes after the widow is taken and
  // before the gifts.
  EXPECT_EQ(asked.hand.size(), 10u);
  EXPECT_EQ(asked.seat, 1);
  EXPECT_EQ(asked.opponents, (std::vector<int>{0, 2}));
  EXPECT_EQ(asked.contract, 110);
  EXPECT_EQ(asked.runningScores, (PerSeat<Points>{10, 20, 30}));

  // A new hand of the same deal hands out new lists.
  HandRun again = contestedAuction();
  // Both runs are alive while their ids are compared, so the two lists exist side by side.
  again.run();
  EXPECT_NE(again[1].bidContexts.at(0).hand.id(), bids1[0].hand.id());
}

// ---- Hidden game and widow ----

// Seat 0 opens 100, seat 1 bids 105, seat 2 passes, seat 0 jumps to 150, seat 1 passes.
void auctionTo150(HandRun& run) {
  // The jump from 105 to 150 is legal because the default rules allow jumps and the hearts
  // marriage supports bids up to 220.
  run[0].bids = {Bid::of(100), Bid::of(150)};
  run[1].bids = {Bid::of(105), Bid::pass()};
  run[2].bids = {Bid::pass()};
}

TEST(HandHiddenGame, OfferedOnlyWhenAllowed) {
  struct Case {
    const char* name;
    bool allow;
    bool forbidOnBarrel;
    bool declarerOnBarrel;
    bool offered;
  };
  const Case cases[] = {
      {"rule off", false, false, false, false},
      {"rule on", true, false, false, true},
      {"on the barrel", true, false, true, true},
      {"on the barrel, forbidden there", true, true, true, false},
      {"forbidden on the barrel, not on it", true, true, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HandRun run(marriageDeal(), GameRules().copyWith([&](GameRules& r) {
      r.allowHiddenGame = c.allow;
      r.forbidHiddenGameOnBarrel = c.forbidOnBarrel;
    }));
    run.onBarrel = {c.declarerOnBarrel, false, false};
    // A barrel seat must open at 120; with 100 the hand would end in an exception before the
    // question under test.
    run[0].bids = {Bid::of(c.declarerOnBarrel ? 120 : 100)};
    run.build();
    const HandPlayOutcome outcome = run.run();
    EXPECT_EQ(run.engine->mayPlayHidden(), c.offered);
    // The rule is checked twice: by what the engine says and by whether the seat was really asked.
    EXPECT_EQ(run[0].hiddenGameContexts.size(), c.offered ? 1u : 0u);
    // No answer is queued, so the seat declines even where it is offered the hidden game.
    EXPECT_FALSE(outcome.hiddenGame);
  }
}

TEST(HandHiddenGame, AcceptedAt150PlaysFor120) {
  HandRun run(marriageDeal(), GameRules().copyWith([](GameRules& r) { r.allowHiddenGame = true; }));
  auctionTo150(run);
  run[0].hiddenGameAnswers = {true};
  const HandPlayOutcome outcome = run.run();

  const HiddenGameContext& offer = run[0].hiddenGameContexts.at(0);
  EXPECT_EQ(offer.seat, 0);
  EXPECT_EQ(offer.contract, 150);
  // The hidden game is played for 120 whatever the auction reached; here it lowers the contract
  // from 150.
  EXPECT_EQ(offer.hiddenContract, 120);
  EXPECT_EQ(offer.hand.cards(), run.deal.hands[0]);
  // The auction is still announced at 150, and the 120 comes as a separate notification.
  EXPECT_EQ(run.observer->starting("auctionWon "), Lines{"auctionWon 0 150"});
  EXPECT_EQ(run.observer->starting("hiddenGame "), Lines{"hiddenGame 0 120"});
  EXPECT_TRUE(outcome.hiddenGame);
  EXPECT_EQ(outcome.contract, 120);
  // A declarer who stays hidden is not asked to raise, so 120 is final.
  EXPECT_TRUE(run[0].raiseContexts.empty());
  EXPECT_TRUE(run[0].playContexts.at(0).hiddenGame);
  EXPECT_EQ(run[0].playContexts.at(0).contract, 120);
  expectPlayedOut(run, outcome);
}

TEST(HandHiddenGame, AbandoningRestoresTheAuctionContract) {
  struct Case {
    const char* name;
    // When set, the declarer who gives up the hidden game keeps the contract at the auction's
    // amount and no second auction is held.
    bool uncontested;
    bool unhide;
    // Appended behind the five answers of `auctionTo150`, which the first auction uses up.
    PerSeat<std::vector<Bid>> reopenedBids;  // queued after the first auction's answers
    Lines bidsAfterUnhide;
    // A reopened auction announces its winner again, even when the same seat wins at the same 150.
    Lines auctionsWon;
    int declarer;
    // The contract the hand is played for: the amount of the last auction, or 120 when the
    // declarer stays hidden.
    Points contract;
    bool hiddenGame;
  };
  const Bid pass = Bid::pass();
  const std::vector<Case> cases = {
      {"reopened and outbid",
       false,
       true,
       {{{pass}, {Bid::of(155)}, {pass}}},
       {"bid 0 pass", "bid 1 155", "bid 2 pass"},
       {"auctionWon 0 150", "auctionWon 1 155"},
       1,
       155,
       false},
      // The declarer passing first does not end the auction at the next pass: the last seat
      // still gets its turn.
      {"reopened, nobody outbids",
       false,
       true,
       {{{pass}, {pass}, {pass}}},
       {"bid 0 pass", "bid 1 pass", "bid 2 pass"},
       {"auctionWon 0 150", "auctionWon 0 150"},
       0,
       150,
       false},
      {"reopened, the last seat outbids",
       false,
       true,
       {{{pass}, {pass}, {Bid::of(155)}}},
       {"bid 0 pass", "bid 1 pass", "bid 2 155"},
       {"auctionWon 0 150", "auctionWon 2 155"},
       2,
       155,
       false},
      {"reopened, the declarer raises itself",
       false,
       true,
       {{{Bid::of(160)}, {pass}, {pass}}},
       {"bid 0 160", "bid 1 pass", "bid 2 pass"},
       {"auctionWon 0 150", "auctionWon 0 160"},
       0,
       160,
       false},
      {"uncontested", true, true, {}, {}, {"auctionWon 0 150"}, 0, 150, false},
      {"declined", false, false, {}, {}, {"auctionWon 0 150"}, 0, 120, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HandRun run(marriageDeal(), GameRules().copyWith([&](GameRules& r) {
      r.allowHiddenGame = true;
      r.allowUnhide = true;
      r.unhiderTakesWidowUncontested = c.uncontested;
    }));
    auctionTo150(run);
    for (int seat = 0; seat < kSeatCount; ++seat)
      for (Bid bid : c.reopenedBids[seat]) run[seat].bids.push_back(bid);
    // The hidden game has to be accepted in every row, since the offer to abandon it comes only
    // after that.
    run[0].hiddenGameAnswers = {true};
    run[0].unhideAnswers = {c.unhide};
    const HandPlayOutcome outcome = run.run();

    const UnhideContext& offer = run[0].unhideContexts.at(0);
    // The offer carries the widow's three cards, so the declarer decides after seeing them.
    EXPECT_EQ(offer.widow, run.deal.widow);
    EXPECT_EQ(offer.hiddenContract, 120);
    EXPECT_EQ(offer.auctionContract, 150);
    EXPECT_EQ(offer.reopensAuction, !c.uncontested);

    const Lines& events = run.observer->events;
    const auto unhide = std::find(events.begin(), events.end(), "unhide 0 150");
    EXPECT_EQ(unhide != events.end(), c.unhide);
    // Bids are collected from the unhide line on, because the lines of the first auction have the
    // same form and would be mixed in.
    if (unhide != events.end()) {
      Lines bidsAfter;
      for (auto it = unhide; it != events.end(); ++it)
        if (it->starts_with("bid ")) bidsAfter.push_back(*it);
      EXPECT_EQ(bidsAfter, c.bidsAfterUnhide);
    }
    EXPECT_EQ(run.observer->starting("auctionWon "), c.auctionsWon);
    // The widow is taken once, by the final declarer, and not by a seat that was outbid in the
    // second auction.
    EXPECT_EQ(run.observer->starting("widowTaken "),
              Lines{"widowTaken " + std::to_string(c.declarer)});
    EXPECT_EQ(outcome.declarerSeat, c.declarer);
    EXPECT_EQ(outcome.contract, c.contract);
    EXPECT_EQ(outcome.hiddenGame, c.hiddenGame);
    // Only a game that is no longer hidden is offered the raise, at its final contract.
    EXPECT_EQ(run[c.declarer].raiseContexts.size(), c.hiddenGame ? 0u : 1u);
    if (!c.hiddenGame) {
      EXPECT_EQ(run[c.declarer].raiseContexts.at(0).contract, c.contract);
    }
    // The reopened auction asks the abandoning declarer first, against its own high, and hands
    // it the same card list as before.
    if (c.unhide && !c.uncontested) {
      // Seat 0 has already answered two questions, with 100 and 150, so index 2 is its first turn
      // after the reopening.
      const BidContext& reopened = run[0].bidContexts.at(2);
      EXPECT_EQ(reopened.startingHigh, 150);
      EXPECT_FALSE(reopened.mustOpen);
      EXPECT_EQ(reopened.hand.id(), run[0].bidContexts.at(0).hand.id());
    }
    expectPlayedOut(run, outcome);
  }
}

TEST(HandHiddenGame, NotificationsFollowTheHandsOrder) {
  HandRun run(marriageDeal(), GameRules().copyWith([](GameRules& r) {
    r.allowHiddenGame = true;
    r.allowUnhide = true;
  }));
  auctionTo150(run);
  run[0].bids.push_back(Bid::pass());
  run[1].bids.push_back(Bid::of(155));
  run[0].hiddenGameAnswers = {true};
  run[0].unhideAnswers = {true};
  run.run();
  // Eighteen lines reach from the deal to the start of the first trick. The order of this part is
  // exact: the widow is revealed before the unhide answer and taken only after the second auction.
  // Seat 1's default gifts then send 9♠ to seat 0 and 9♣ to seat 2.
  const Lines opening(run.observer->events.begin(), run.observer->events.begin() + 18);
  EXPECT_EQ(opening,
            (Lines{"deal", "bid 0 100", "bid 1 105", "bid 2 pass", "bid 0 150", "bid 1 pass",
                   "auctionWon 0 150", "hiddenGame 0 120", "widowRevealed shown", "unhide 0 150",
                   "bid 0 pass", "bid 1 155", "bid 2 pass", "auctionWon 1 155", "widowTaken 1",
                   "gift 0 9♠ shown", "gift 2 9♣ shown", "trickStart 0"}));
  EXPECT_EQ(run.observer->last(1), Lines{"handFinished"});
}

TEST(HandWidow, ShownToTheTableByTheRules) {
  struct Case {
    const char* name;
    std::function<void(GameRules&)> rules;
    bool outbid;  // seat 1 takes the contract at 105 instead of seat 0 at 100
    bool hidden;
    bool shown;
  };
  // Changes nothing, so the row runs on the default rules.
  const auto standard = [](GameRules&) {};
  const Case cases[] = {
      {"minimum bid", standard, false, false, false},
      {"above the minimum", standard, true, false, true},
      {"minimum bid, not hidden at the minimum",
       [](GameRules& r) { r.hideWidowOnMinimumBid = false; }, false, false, true},
      {"never revealed", [](GameRules& r) { r.revealWidowToTable = false; }, true, false, false},
      {"hidden game", [](GameRules& r) { r.allowHiddenGame = true; }, false, true, true},
      {"hidden game hides it",
       [](GameRules& r) {
         r.allowHiddenGame = true;
         r.hideWidowInHiddenGame = true;
       },
       false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HandRun run(marriageDeal(), GameRules().copyWith(c.rules));
    // The pass is used only when seat 1 bids 105; otherwise it stays in the queue unread.
    run[0].bids = {Bid::of(100), Bid::pass()};
    if (c.outbid) run[1].bids = {Bid::of(105)};
    run[c.outbid ? 1 : 0].hiddenGameAnswers = {c.hidden};
    run.run();

    const int declarer = c.outbid ? 1 : 0;
    // In the hidden-game rows the auction ended at the minimum of 100, and yet the widow is shown
    // unless `hideWidowInHiddenGame` is set: the rule for minimum bids does not decide there.
    EXPECT_EQ(run.observer->starting("widowRevealed "),
              Lines{std::string("widowRevealed ") + (c.shown ? "shown" : "hidden")});
    // An opponent knows the widow card the declarer kept exactly when the widow was shown.
    const int opponent = (declarer + 1) % kSeatCount;
    // The default gifts give away the first two widow cards, so the third, J♠, is the one the
    // declarer still holds.
    const Card kept = run.deal.widow[2];
    EXPECT_EQ(run[opponent].playContexts.at(0).belief.holds(declarer, rankOrder(kept.rank),
                                                            suitIndex(kept.suit)),
              c.shown);
  }
}

TEST(HandRedeal, FourNinesAfterTheWidowThrowTheHandIn) {
  struct Case {
    const char* name;
    bool rule;
    // Limits the rule to contracts at the minimum bid, so the same four nines at 110 are played
    // out.
    bool onlyAtMinimum;
    bool raisedTo110;
    bool redeal;
  };
  const Case cases[] = {
      {"at the minimum", true, false, false, true},
      {"above the minimum", true, false, true, true},
      {"only at the minimum, at it", true, true, false, true},
      {"only at the minimum, above it", true, true, true, false},
      {"rule off", false, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HandRun run(ninesDeal(), GameRules().copyWith([&](GameRules& r) {
      r.reshuffleOnFourNinesAfterWidow = c.rule;
      r.reshuffleOnlyAtMinimumBid = c.onlyAtMinimum;
    }));
    // To reach 110 seat 0 needs a rival: it opens at 100, seat 1 passes by default, seat 2 bids
    // 105, seat 0 answers 110 and seat 2 passes. Its ceiling without a marriage is 120, so 110 is
    // allowed.
    if (c.raisedTo110) {
      run[0].bids = {Bid::of(100), Bid::of(110)};
      run[2].bids = {Bid::of(105), Bid::pass()};
    } else {
      run[0].bids = {Bid::of(100)};
    }
    const HandPlayOutcome outcome = run.run();

    const Points contract = c.raisedTo110 ? 110 : 100;
    EXPECT_EQ(outcome.redeal, c.redeal);
    EXPECT_EQ(outcome.declarerSeat, 0);
    EXPECT_EQ(outcome.contract, contract);
    if (c.redeal) {
      // A hand thrown in has no tally, but it still names the declarer and the contract, as
      // checked above.
      EXPECT_FALSE(outcome.tally.has_value());
      EXPECT_FALSE(outcome.distributed);
      EXPECT_TRUE(run[0].distributeContexts.empty());
      EXPECT_TRUE(run[0].discardContexts.empty());
      // The redeal comes straight after the widow is taken, ahead of the distribution question and
      // the gifts.
      EXPECT_EQ(run.observer->last(3), (Lines{"widowTaken 0", "redeal", "handFinished"}));
    } else {
      EXPECT_EQ(run.observer->count("redeal"), 0);
      expectPlayedOut(run, outcome);
    }
    ASSERT_EQ(run.observer->outcomes.size(), 1u);
    // The observer is given the same outcome that `run` returns, also for a hand that was thrown
    // in.
    EXPECT_EQ(run.observer->outcomes[0], outcome);
  }
}

// ---- Distribution and forced endings ----

TEST(HandDistribution, ConcededHandEndsBeforeTheGifts) {
  HandRun run(marriageDeal());
  run[0].bids = {Bid::of(100)};
  run[0].distributeAnswers = {true};
  const HandPlayOutcome outcome = run.run();

  EXPECT_TRUE(outcome.distributed);
  EXPECT_FALSE(outcome.redeal);
  EXPECT_FALSE(outcome.hiddenGame);
  // No trick was played, so the tally is empty and not a row of zeros; code that reads it has to
  // check first.
  EXPECT_FALSE(outcome.tally.has_value());
  EXPECT_EQ(outcome.declarerSeat, 0);
  EXPECT_EQ(outcome.contract, 100);
  EXPECT_TRUE(run[0].discardContexts.empty());
  EXPECT_EQ(run.observer->last(3), (Lines{"widowTaken 0", "distribute 0", "handFinished"}));
}

TEST(HandDistribution, OfferedOnlyWhenAllowed) {
  struct Case {
    const char* name;
    std::function<void(GameRules&)> rules;
    // Distributions seat 0 has already made. With a limit of 2, one leaves a further offer and two
    // do not; under the default rules even five do.
    Points distributions;
    bool onBarrel;
    bool golden;
    bool hidden;
    bool offered;
  };
  const auto standard = [](GameRules&) {};
  const auto twoPerGame = [](GameRules& r) { r.distributionsPerGame = 2; };
  const auto hiddenAllowed = [](GameRules& r) { r.allowHiddenGame = true; };
  const Case cases[] = {
      {"no limit", standard, 5, false, false, false, true},
      {"below the limit", twoPerGame, 1, false, false, false, true},
      {"limit reached", twoPerGame, 2, false, false, false, false},
      {"on the barrel", standard, 0, true, false, false, false},
      {"on the barrel, allowed", [](GameRules& r) { r.allowDistributeOnBarrel = true; }, 0, true,
       false, false, true},
      {"golden deal", standard, 0, false, true, false, false},
      {"golden deal, allowed", [](GameRules& r) { r.allowDistributeInGolden = true; }, 0, false,
       true, false, true},
      {"hidden game", hiddenAllowed, 0, false, false, true, false},
      {"hidden game, allowed",
       [](GameRules& r) {
         r.allowHiddenGame = true;
         r.allowDistributeInHiddenGame = true;
       },
       0, false, false, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HandRun run(marriageDeal(), GameRules().copyWith(c.rules));
    run.distributionCounts = {c.distributions, 0, 0};
    run.onBarrel = {c.onBarrel, false, false};
    run.golden = c.golden;
    run[0].bids = {Bid::of(c.onBarrel ? 120 : 100)};
    run[0].hiddenGameAnswers = {c.hidden};
    // The seat says yes whenever it is asked, so being offered and being distributed must come out
    // the same.
    run[0].distributeAnswers = {true};
    const HandPlayOutcome outcome = run.run();

    EXPECT_EQ(run[0].distributeContexts.size(), c.offered ? 1u : 0u);
    EXPECT_EQ(outcome.distributed, c.offered);
    // Matters in the last row: the declarer accepted the hidden game and then distributed, and the
    // outcome must no longer count as hidden.
    EXPECT_FALSE(outcome.hiddenGame && outcome.distributed);
    if (c.offered) {
      EXPECT_EQ(run[0].distributeContexts[0].distributionCounts,
                (PerSeat<Points>{c.distributions, 0, 0}));
    } else {
      expectPlayedOut(run, outcome);
    }
  }
}

TEST(HandForcedEnding, ImposedBeforeTheHandSkipsTheQuestionAndTheTricks) {
  struct Case {
    const char* name;
    ForcedHandEnding ending;
    bool distributed;
    // A made contract credits the declarer with the contract itself, here 100, as trick points; a
    // failed one leaves 0.
    Points declarerTrickPoints;
  };
  const Case cases[] = {
      {"distributed", ForcedHandEnding::distributed, true, 0},
      {"made", ForcedHandEnding::madeContract, false, 100},
      {"failed", ForcedHandEnding::failedContract, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HandRun run(marriageDeal());
    run[0].bids = {Bid::of(100)};
    // The ending is set between `build` and `run`. `run` finds the engine already there and keeps
    // it.
    run.build().forcedEnding = c.ending;
    const HandPlayOutcome outcome = run.run();

    EXPECT_TRUE(run[0].distributeContexts.empty());
    EXPECT_EQ(outcome.distributed, c.distributed);
    EXPECT_EQ(run.observer->count("distribute "), c.distributed ? 1 : 0);
    EXPECT_EQ(run.observer->count("trickStart "), 0);
    // A forced distribution ends the hand before the gifts. The other two endings still exchange
    // the gifts and stop ahead of the first trick.
    if (c.distributed) {
      EXPECT_TRUE(run[0].discardContexts.empty());
      EXPECT_FALSE(outcome.tally.has_value());
    } else {
      EXPECT_EQ(run.observer->count("gift "), 2);
      ASSERT_TRUE(outcome.tally.has_value());
      EXPECT_EQ(outcome.tally->trickPoints, (PerSeat<Points>{c.declarerTrickPoints, 0, 0}));
      EXPECT_EQ(outcome.tally->marriagePoints, (PerSeat<Points>{}));
    }
  }
}

TEST(HandForcedEnding, ImposedDuringPlayStopsBeforeTheNextTrick) {
  // Seat 0 wins the first two tricks (14 and 10 points), declaring hearts on the second; seat 2
  // trumps the third (12 points). Then the ending is imposed.
  struct Case {
    const char* name;
    ForcedHandEnding ending;
    // The opponents keep what they won, and only the declarer's share is replaced. Its 14 + 10
    // points become 100 or 0.
    PerSeat<Points> trickPoints;
  };
  const Case cases[] = {
      {"made", ForcedHandEnding::madeContract, {100, 0, 12}},
      {"failed", ForcedHandEnding::failedContract, {0, 0, 12}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HandRun run(marriageDeal());
    run[0].bids = {Bid::of(100)};
    // First A♠ takes Q♠ and 9♥ for 11 + 3 + 0 = 14. Then K♥ takes K♠ and J♥ for 4 + 4 + 2 = 10.
    // Last, J♠ and 9♠ fall to seat 2, which has no spade and trumps with 10♥, for 2 + 0 + 10 = 12.
    run[0].plays = {lead("AS"), lead("KH", Suit::hearts), lead("JS")};
    run.observer->after = [&](const std::string& event) {
      // The observer stores a line before it calls `after`, so the count already includes the
      // trick just won. The engine reads the ending before it starts a fourth trick.
      if (event.starts_with("trickWon ") && run.observer->count("trickWon ") == 3)
        run.engine->forcedEnding = c.ending;
    };
    const HandPlayOutcome outcome = run.run();

    EXPECT_EQ(run.observer->starting("trickWon "),
              (Lines{"trickWon 0 14", "trickWon 0 10", "trickWon 2 12"}));
    EXPECT_EQ(run.observer->count("trickStart "), 3);
    ASSERT_TRUE(outcome.tally.has_value());
    EXPECT_EQ(outcome.tally->trickPoints, c.trickPoints);
    // The hearts marriage of the second trick is dropped as well, so a made contract is 100 in
    // total and not 100 on top of the marriage.
    EXPECT_EQ(outcome.tally->marriagePoints, (PerSeat<Points>{}));
    EXPECT_EQ(run.observer->last(1), Lines{"handFinished"});
  }
}

// ---- Gifts and raise ----

TEST(HandGifts, InvalidGiftsAreRefusedWithTheFirstBrokenRule) {
  // Seat 0 declares and holds AS KH QH AC AD 10S 10C 9S 9C JS after the widow.
  const std::string count = "declarer must pass one card to each opponent";
  const std::string receivers = "each opponent must receive exactly one card";
  const std::string held = "declarer cannot pass a card it does not hold";
  auto gift = [](const char* card, int seat) { return CardGift{parseCard(card), seat}; };
  struct Case {
    const char* name;
    CardGifts gifts;
    std::string message;
  };
  // The rules are checked in a set order: number of gifts, then receivers, then cards. The rows
  // with two mistakes prove it, as three gifts with one card not held report the number, and a
  // doubled receiver with a card not held reports the receiver.
  const std::vector<Case> cases = {
      {"no gift", {}, count},
      {"one gift", {gift("9S", 1)}, count},
      {"three gifts", {gift("9S", 1), gift("9C", 2), gift("JS", 1)}, count},
      {"three gifts, one not held", {gift("9H", 1), gift("9C", 2), gift("JS", 2)}, count},
      {"same opponent twice", {gift("9S", 1), gift("9C", 1)}, receivers},
      {"a gift to the declarer", {gift("9S", 0), gift("9C", 1)}, receivers},
      {"a gift to no seat", {gift("9S", 1), gift("9C", 3)}, receivers},
      {"same opponent twice, one not held", {gift("9H", 1), gift("9C", 1)}, receivers},
      {"card not held", {gift("9C", 1), gift("9H", 2)}, held},
      {"same card twice", {gift("9S", 1), gift("9S", 2)}, held},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HandRun run(marriageDeal());
    run[0].bids = {Bid::of(100)};
    // Queues exactly one answer, even for the row without gifts. An empty queue would bring the
    // seat's default gifts, which are valid.
    run[0].giftAnswers = {c.gifts};
    try {
      run.run();
      ADD_FAILURE() << "the gifts were accepted";
    } catch (const StateError& e) {
      EXPECT_EQ(e.what(), c.message);
    }
    // All gifts are checked before the first one moves, so a bad second gift leaves no trace of
    // the first.
    EXPECT_EQ(run.observer->count("gift "), 0);
  }
}

TEST(HandGifts, GiftsMoveInTheOrderGivenAndShowByTheRule) {
  for (bool reveal : {true, false}) {
    SCOPED_TRACE(reveal ? "revealed" : "concealed");
    HandRun run(marriageDeal(),
                GameRules().copyWith([&](GameRules& r) { r.revealDiscardToTable = reveal; }));
    run[0].bids = {Bid::of(100)};
    // Seat 2 comes before seat 1 on purpose: the notifications must follow the answer's order, not
    // the seats'.
    run[0].giftAnswers = {{CardGift{parseCard("QH"), 2}, CardGift{parseCard("9S"), 1}}};
    run.run();

    const std::string shown = reveal ? " shown" : " hidden";
    EXPECT_EQ(run.observer->starting("gift "), (Lines{"gift 2 Q♥" + shown, "gift 1 9♠" + shown}));
    // Hands are not sorted again. The widow went to the end of the declarer's hand, the two gifts
    // were taken out of it, and each gift stands last at its receiver.
    const PerSeat<Cards> expected = {parseCards("AS KH AC AD 10S 10C 9C JS"),
                                     parseCards("QS KS JD QD KD 10D 9D 9S"),
                                     parseCards("9H JH 10H AH JC QC KC QH")};
    for (int seat = 0; seat < kSeatCount; ++seat)
      EXPECT_EQ(run[seat].playContexts.at(0).hand.cards(), expected[seat]) << "seat " << seat;
  }
}

TEST(HandRaise, OnlyAHigherAnswerRaises) {
  struct Case {
    std::optional<Points> answer;
    Points contract;
  };
  // An answer at or below the contract is ignored and does not stop the hand, unlike an illegal
  // bid. The 300 is accepted although this hand could bid no more than 220, so the bidding ceiling
  // does not limit the raise.
  const Case cases[] = {{std::nullopt, 100}, {0, 100},   {95, 100},
                        {100, 100},          {105, 105}, {300, 300}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer ? std::to_string(*c.answer) : "none");
    HandRun run(marriageDeal());
    run[0].bids = {Bid::of(100)};
    run[0].raiseAnswers = {c.answer};
    const HandPlayOutcome outcome = run.run();

    const RaiseContext& asked = run[0].raiseContexts.at(0);
    EXPECT_EQ(asked.contract, 100);
    // Eight cards are left because the raise is asked after the gifts.
    EXPECT_EQ(asked.hand.size(), 8u);
    EXPECT_EQ(outcome.contract, c.contract);
    EXPECT_EQ(run.observer->starting("contractRaised "),
              c.contract == 100 ? Lines{} : Lines{"contractRaised " + std::to_string(c.contract)});
    // The other seats must see the raised contract from their first card on.
    EXPECT_EQ(run[1].playContexts.at(0).contract, c.contract);
  }
}

TEST(HandRaise, NotOfferedInHiddenOrGoldenHands) {
  struct Case {
    const char* name;
    bool hidden;
    bool golden;
    bool allowInGolden;
    bool offered;
  };
  const Case cases[] = {
      {"ordinary hand", false, false, false, true},
      {"hidden game", true, false, false, false},
      {"golden deal", false, true, false, false},
      {"golden deal, allowed", false, true, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HandRun run(marriageDeal(), GameRules().copyWith([&](GameRules& r) {
      r.allowHiddenGame = true;
      r.allowRaiseInGolden = c.allowInGolden;
    }));
    run.golden = c.golden;
    run[0].bids = {Bid::of(100)};
    run[0].hiddenGameAnswers = {c.hidden};
    // Queued in every row. Where the raise is not offered it is never read, and the contract stays
    // at 100, or at 120 in a hidden game.
    run[0].raiseAnswers = {150};
    const HandPlayOutcome outcome = run.run();
    EXPECT_EQ(run[0].raiseContexts.size(), c.offered ? 1u : 0u);
    EXPECT_EQ(outcome.contract, c.offered ? 150 : c.hidden ? 120 : 100);
  }
}

// ---- Trick play ----

TEST(HandTricks, MarriageOnTheSecondLeadIsTrumpForThatTrick) {
  struct Case {
    const char* name;
    bool golden;
    bool doubleInGolden;
    // Hearts are worth 100, doubled to 200 only when the deal is golden and the rule is on.
    Points scored;
  };
  const Case cases[] = {
      {"ordinary hand", false, true, 100},
      {"golden deal", true, true, 200},
      {"golden deal without doubling", true, false, 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HandRun run(marriageDeal(), GameRules().copyWith([&](GameRules& r) {
      r.doubleMarriageInGolden = c.doubleInGolden;
    }));
    run.golden = c.golden;
    run[0].bids = {Bid::of(100)};
    run[0].plays = {lead("AS"), lead("KH", Suit::hearts)};
    const HandPlayOutcome outcome = run.run();

    // Declared before the card is played.
    const Lines declared = {"marriage 0 Suit.hearts " + std::to_string(c.scored), "card 0 K♥"};
    const Lines& events = run.observer->events;
    EXPECT_NE(std::search(events.begin(), events.end(), declared.begin(), declared.end()),
              events.end());
    EXPECT_EQ(run.observer->count("marriage "), 1);
    // Seat 1 holds no heart: with hearts trump it may still play any card.
    const PlayContext& follower = run[1].playContexts.at(1);
    EXPECT_EQ(follower.trick.trump, Suit::hearts);
    EXPECT_EQ(follower.legalCards, parseCards("KS JD QD KD 10D 9D 9S"));
    EXPECT_EQ(follower.trumpDeclarerSeat, 0);
    EXPECT_EQ(follower.marriagePoints, (PerSeat<Points>{c.scored, 0, 0}));
    // `declaredMarriages` keeps the plain 100 in a golden deal too; only `marriagePoints` carries
    // the doubled value.
    EXPECT_EQ(follower.declaredMarriages, (PerSeat<Points>{100, 0, 0}));
    // Seat 2 follows hearts.
    EXPECT_EQ(run[2].playContexts.at(1).legalCards, parseCards("JH 10H AH"));
    // One entry is stored per card, so 0 to 2 are the first trick and 3 is K♥ leading the second.
    // Trump is already set with that card.
    EXPECT_EQ(run.observer->playedTricks.at(3).trump, Suit::hearts);

    ASSERT_TRUE(outcome.tally.has_value());
    EXPECT_EQ(outcome.tally->marriagePoints, (PerSeat<Points>{c.scored, 0, 0}));
    expectPlayedOut(run, outcome);
  }
}

TEST(HandTricks, NoMarriageOnTheHandsFirstLeadUnlessAllowed) {
  {
    HandRun run(marriageDeal());
    run[0].bids = {Bid::of(100)};
    run[0].plays = {lead("KH", Suit::hearts)};
    try {
      run.run();
      ADD_FAILURE() << "the marriage was accepted";
    } catch (const StateError& e) {
      // The same message serves for a marriage declared too early and for one that is not held.
      EXPECT_STREQ(e.what(), "seat 0 cannot declare a Suit.hearts marriage now");
    }
    // The context was stored before the seat answered, so it is still there after the exception.
    EXPECT_TRUE(run[0].playContexts.at(0).declarableMarriages.empty());
  }
  HandRun run(marriageDeal(),
              GameRules().copyWith([](GameRules& r) { r.trumpsFromFirstMoveEnabled = true; }));
  run[0].bids = {Bid::of(100)};
  run[0].plays = {lead("KH", Suit::hearts)};
  const HandPlayOutcome outcome = run.run();
  // The context offers the marriage beforehand, so a seat can tell from it whether the declaration
  // will be accepted.
  EXPECT_TRUE(run[0].playContexts.at(0).declarableMarriages.contains(Suit::hearts));
  EXPECT_EQ(run.observer->starting("marriage "), Lines{"marriage 0 Suit.hearts 100"});
  EXPECT_EQ(run.observer->playedTricks.at(0).trump, Suit::hearts);
  expectPlayedOut(run, outcome);
}

TEST(HandTricks, IllegalPlaysStopTheHand) {
  struct Case {
    const char* name;
    std::vector<Play> seat0;
    std::vector<Play> seat1;
    std::vector<Play> seat2;
    std::string message;
  };
  // The third row has its own message: seat 0 does hold the hearts marriage and may declare it on
  // the second lead, but leads A♣ with it. In the second row seat 2 holds K♣ and Q♣ and still
  // fails, because it follows instead of leading.
  const std::vector<Case> cases = {
      {"marriage not held",
       {lead("AS"), lead("AC", Suit::spades)},
       {},
       {},
       "seat 0 cannot declare a Suit.spades marriage now"},
      {"marriage declared by a follower",
       {lead("AC")},
       {},
       {lead("KC", Suit::clubs)},
       "seat 2 cannot declare a Suit.clubs marriage now"},
      {"marriage led with another suit",
       {lead("AS"), lead("AC", Suit::hearts)},
       {},
       {},
       "marriage declaration must lead the marriage suit"},
      {"not following suit", {lead("AS")}, {lead("JD")}, {}, "illegal card J♦ from seat 1"},
      {"card not held", {lead("AS")}, {lead("AH")}, {}, "illegal card A♥ from seat 1"},
      {"lead not held", {lead("9H")}, {}, {}, "illegal card 9♥ from seat 0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HandRun run(marriageDeal());
    run[0].bids = {Bid::of(100)};
    run[0].plays.assign(c.seat0.begin(), c.seat0.end());
    run[1].plays.assign(c.seat1.begin(), c.seat1.end());
    run[2].plays.assign(c.seat2.begin(), c.seat2.end());
    try {
      run.run();
      ADD_FAILURE() << "the play was accepted";
    } catch (const StateError& e) {
      EXPECT_EQ(e.what(), c.message);
    }
    // An illegal play leaves the hand unfinished; no closing notification goes out.
    EXPECT_EQ(run.observer->count("handFinished"), 0);
  }
}

TEST(HandTricks, BorrowedTrumpLeadsFollowTheRule) {
  // Seat 0 declares hearts on the second trick; seat 2 trumps the third and leads the fourth
  // holding A♥ J♣ Q♣ K♣ 9♣.
  for (bool forbid : {false, true}) {
    SCOPED_TRACE(forbid ? "forbidden" : "allowed");
    HandRun run(marriageDeal(),
                GameRules().copyWith([&](GameRules& r) { r.forbidLeadingBorrowedTrump = forbid; }));
    run[0].bids = {Bid::of(100)};
    run[0].plays = {lead("AS"), lead("KH", Suit::hearts), lead("JS")};
    run.run();

    // Seat 2's fourth question. It has spent 9♥, J♥ and 10♥ on the first three tricks and is now
    // leading.
    const PlayContext& borrowed = run[2].playContexts.at(3);
    ASSERT_TRUE(borrowed.trick.empty());
    // With the rule on, A♥ is held back because seat 0 declared that trump. The clubs stay, so the
    // seat still has something to lead.
    EXPECT_EQ(borrowed.legalCards,
              forbid ? parseCards("JC QC KC 9C") : parseCards("AH JC QC KC 9C"));
    // The clubs marriage is open to seat 2 under both settings, since the limit concerns the
    // borrowed trump alone.
    EXPECT_EQ(borrowed.declarableMarriages, SuitSet::fromMask(1u << suitIndex(Suit::clubs)));
    // The declarer of the trump may lead it.
    EXPECT_TRUE(contains(run[0].playContexts.at(2).legalCards, parseCard("QH")));
  }
}

TEST(HandTricks, FourAcesLeadBonusIsPaidOnce) {
  for (bool rule : {true, false}) {
    SCOPED_TRACE(rule ? "rule on" : "rule off");
    HandRun run(fourAcesDeal(),
                GameRules().copyWith([&](GameRules& r) { r.fourAcesLeadBonus = rule; }));
    run[0].bids = {Bid::of(100)};
    // Four aces are led one after the other, which gives the engine four chances to pay; the
    // observer must show one payment.
    run[0].plays = {lead("AS"), lead("AC"), lead("AD"), lead("AH")};
    const HandPlayOutcome outcome = run.run();

    EXPECT_EQ(run.observer->starting("fourAces "), rule ? Lines{"fourAces 0"} : Lines{});
    if (rule) {
      const Lines& events = run.observer->events;
      const auto bonus = std::find(events.begin(), events.end(), "fourAces 0");
      // Asserted because the next line reads the event after the one found.
      ASSERT_NE(bonus, events.end());
      // The bonus is announced ahead of the first ace, not after the fourth.
      EXPECT_EQ(*(bonus + 1), "card 0 A♠");
    }
    ASSERT_TRUE(outcome.tally.has_value());
    // The 200 are booked with the marriage points, and seat 0 has no marriage, so they are the
    // whole amount. The trick points still add up to 120.
    EXPECT_EQ(outcome.tally->marriagePoints, (PerSeat<Points>{rule ? 200 : 0, 0, 0}));
    expectPlayedOut(run, outcome);
  }
}

TEST(HandTricks, RandomHandsAccountForEveryPoint) {
  // One distribution per match, already spent by every seat, so that each hand is played out.
  const std::function<void(GameRules&)> variants[] = {
      [](GameRules&) {},
      [](GameRules& r) {
        r.trumpsFromFirstMoveEnabled = true;
        r.forbidLeadingBorrowedTrump = true;
        r.mustTrumpWhenVoid = false;
        r.fourAcesLeadBonus = true;
      },
      [](GameRules& r) {
        r.allowHiddenGame = true;
        r.allowUnhide = true;
        r.allowRaiseInGolden = true;
        r.reshuffleOnFourNinesAfterWidow = true;
      },
      [](GameRules& r) {
        r.allowBiddingWithoutMarriage = true;
        r.forbidJumpBids = true;
        r.openAtMinimumBid = false;
        r.fourAcesLeadBonus = true;
      },
  };
  int played = 0;
  for (int seed = 1; seed <= 240; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    GameRandom random(seed);
    // Variant, first bidder and golden deal follow the seed modulo 4, 3 and 5. These have no
    // common factor, so each of the 60 combinations occurs in four of the 240 hands.
    GameRules rules = GameRules().copyWith(variants[seed % 4]);
    // Set after the variant, so it holds for all four, and it matches the count of 1 per seat
    // given to the engine.
    rules.distributionsPerGame = 1;
    // Supplies only the deal, the rules and the observer here. Its queued seats stay idle, and the
    // engine below is built with random ones.
    HandRun run(shuffledDeal(random), rules);
    run.firstBidder = seed % kSeatCount;
    run.golden = seed % 5 == 0;
    Seats seats;
    for (int seat = 0; seat < kSeatCount; ++seat)
      seats[seat] = std::make_shared<RandomSeat>(GameRandom(seed * 7 + seat));
    HandEngine engine(seats, run.deal, {1, 1, 1}, run.firstBidder, run.golden, run.observer, {},
                      run.rules, {});
    const HandPlayOutcome outcome = runSync(engine.run());
    // A hand thrown in has no points to add up.
    if (!outcome.tally) continue;
    ++played;

    EXPECT_EQ(sum(outcome.tally->trickPoints), kDeckPoints);
    const Lines tricks = run.observer->starting("trickWon ");
    EXPECT_EQ(tricks.size(), 8u);
    Points wonPoints = 0;
    // The points stand after the last space: "trickWon 2 12" gives 12.
    for (const std::string& line : tricks) wonPoints += std::stoi(line.substr(line.rfind(' ') + 1));
    EXPECT_EQ(wonPoints, kDeckPoints);
    for (const Cards& hand : engine.hands()) EXPECT_TRUE(hand.empty());

    // Rebuilds the marriage total from the notifications: 200 for each bonus plus the amounts on
    // the marriage lines, which are already doubled in a golden deal. A bonus or marriage booked
    // without being announced, or the other way round, shows up as a difference.
    Points announced = 200 * run.observer->count("fourAces ");
    for (const std::string& line : run.observer->starting("marriage "))
      announced += std::stoi(line.substr(line.rfind(' ') + 1));
    EXPECT_EQ(sum(outcome.tally->marriagePoints), announced);
  }
  // Keeps the loop from passing with nearly every hand skipped: at most 39 of the 240 may be.
  EXPECT_GT(played, 200);  // only redeals after the widow are not played
}

}  // namespace
}  // namespace ledrin
