/*
 * Checks how Scoring turns the counters before a hand, plus the hand itself, into new scores,
 * barrel and bolt counters, seat events and a winner. The hand tests are tables: a case carries
 * its rules and starting counters, and expectOutcome scores that single hand and compares the
 * result. Bolts and distributions have their own case types and loops because they look at other
 * counters. No state passes from one case to the next, so cases can be added or reordered. The
 * expected sums lean on the standard rules (rounding to 5, barrel at 880, goal 1000, penalty 120,
 * three attempts), so changing one of those defaults moves many of them.
 */
#include "scoring.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string_view>

namespace ledrin {
namespace {

using enum ScoreEvent;

// The edit runs on a copy of the standard record, so a case names just the fields it changes and
// the rest keep their defaults.
template <class Edit>
GameRules rulesWith(Edit edit) {
  return GameRules{}.copyWith(edit);
}

// Names print readably in a failure message; the raw enumeration prints as a number.
PerSeat<std::string_view> eventNames(const PerSeat<ScoreEvent>& events) {
  // Goes seat by seat, so the index in a failure message is the seat number.
  return {scoreEventName(events[0]), scoreEventName(events[1]), scoreEventName(events[2])};
}

// One scored hand and what it must leave behind. Expectations left out mean "all zero / none /
// false", which also checks that nothing happened to those counters.
struct HandCase {
  std::string_view name;
  GameRules rules;
  // Counters a case leaves out start at zero, so the scores alone are enough for a match with no
  // barrel or bolt history.
  MatchCounters before;
  // A hand that names no declarerSeat is declared by seat 0, which is why seat 0 gains or loses
  // the contract in those cases.
  ScoredHand hand;
  PerSeat<Points> scores;
  PerSeat<ScoreEvent> events{};
  // The count after the hand, not the change. Leaving it out where `before` holds attempts asserts
  // that they were cleared, as when a seat starting with 2 falls or wins.
  PerSeat<Points> attempts{};
  PerSeat<Points> falls{};
  // Describes the state after the hand: a seat that reaches the barrel and is thrown off in the
  // same hand is expected to be false here.
  PerSeat<bool> mounted{};
  // Set for any fall, also when the event is barrelZeroed and not fellOffBarrel.
  PerSeat<bool> fellOff{};
  bool made = false;
  // Seat index of the winner; left out, it asserts that the match goes on.
  std::optional<int> winner{};
};

// Uses EXPECT checks throughout, so a wrong case reports every field that differs and the
// following cases still run.
void expectOutcome(const HandCase& c) {
  SCOPED_TRACE(c.name);
  // A fresh Scoring is built from the case's own rules, so nothing can leak in from an earlier
  // case.
  const HandOutcome out = Scoring(c.rules).score(c.before, c.hand);
  EXPECT_EQ(out.counters.scores, c.scores);
  EXPECT_EQ(eventNames(out.events), eventNames(c.events));
  EXPECT_EQ(out.counters.barrelAttempts, c.attempts);
  EXPECT_EQ(out.counters.barrelFalls, c.falls);
  EXPECT_EQ(out.mounted, c.mounted);
  EXPECT_EQ(out.fellOff, c.fellOff);
  EXPECT_EQ(out.madeContract, c.made);
  EXPECT_EQ(out.winner, c.winner);
}

// Ties go toward zero whatever the sign: with step 10, 45 gives 40 and -45 gives -40, while 46
// gives 50 and -46 gives -50. A plain floor or a half-up rule would break one of each pair.
TEST(ScoringRound, RoundsTheMagnitudeWithEvenTiesTowardZero) {
  struct Case {
    Points step, value, expected;
  };
  // An odd step has no exact tie: with step 3, 4 is nearer 3 and 5 is nearer 6. With step 5 the
  // turn lies between 2 and 3, so 62 gives 60 and 63 gives 65. Steps of 0 and below must return
  // the value unchanged, which also keeps the code from dividing by zero.
  const Case cases[] = {
      {10, 45, 40},  {10, 46, 50}, {10, -45, -40}, {10, -46, -50}, {10, 5, 0},  {10, 6, 10},
      {5, 62, 60},   {5, 63, 65},  {5, -62, -60},  {5, -63, -65},  {5, 2, 0},   {5, 0, 0},
      {5, 120, 120}, {3, 4, 3},    {3, 5, 6},      {1, 33, 33},    {0, 33, 33}, {-5, 33, 33},
  };
  for (const Case& c : cases) {
    const Scoring scoring(rulesWith([&](GameRules& r) { r.roundToNearest = c.step; }));
    EXPECT_EQ(scoring.round(c.value), c.expected) << "R=" << c.step << " v=" << c.value;
  }
}

// Covers the plain sums before any barrel stay. The declarer moves by the whole contract, not by
// the points taken: 125 points on a contract of 120 still add 120. Opponents add their own points
// rounded to 5, so 33 counts as 35 and 12 as 10.
TEST(ScoringScore, ContractResultsAndMounting) {
  const GameRules standard;
  // Doubling comes after rounding: 33 becomes 35 and then 70, giving 170, where doubling first
  // would give 66, then 65. A declarer with 118 fails 120 and drops from 100 to -20, unless
  // roundDeclarerOwnGame turns 118 into 120. For the clamp, 860 + 25 would be 885 but stops at
  // 880, and the 2 attempts left from earlier go back to 0. Landing on 880 exactly, as 760 + 120
  // does, also counts as mounting.
  const HandCase cases[] = {
      {.name = "a made contract adds it, opponents add their rounded points",
       .rules = standard,
       .before = {.scores = {300, 100, 200}},
       .hand = {.contract = 120, .handPoints = {125, 33, 12}},
       .scores = {420, 135, 210},
       .made = true},
      {.name = "a failed contract subtracts it",
       .rules = standard,
       .before = {.scores = {300, 100, 200}},
       .hand = {.contract = 120, .handPoints = {115, 33, 12}},
       .scores = {180, 135, 210}},
      {.name = "a doubled hand doubles contract and opponents' points",
       .rules = standard,
       .before = {.scores = {300, 100, 200}},
       .hand = {.contract = 120, .doubled = true, .handPoints = {125, 33, 12}},
       .scores = {540, 170, 220},
       .made = true},
      {.name = "a doubled failure costs double",
       .rules = standard,
       .before = {.scores = {300, 100, 200}},
       .hand = {.contract = 120, .doubled = true, .handPoints = {115, 33, 12}},
       .scores = {60, 170, 220}},
      {.name = "the declarer's own points are compared unrounded by default",
       .rules = standard,
       .before = {.scores = {300, 100, 200}},
       .hand = {.declarerSeat = 1, .contract = 120, .handPoints = {12, 118, 30}},
       .scores = {310, -20, 230}},
      {.name = "roundDeclarerOwnGame lets 118 make 120",
       .rules = rulesWith([](GameRules& r) { r.roundDeclarerOwnGame = true; }),
       .before = {.scores = {300, 100, 200}},
       .hand = {.declarerSeat = 1, .contract = 120, .handPoints = {12, 118, 30}},
       .scores = {310, 220, 230},
       .made = true},
      {.name = "an opponent passing the barrel is clamped and its stale attempts cleared",
       .rules = standard,
       .before = {.scores = {300, 860, 200}, .barrelAttempts = {0, 2, 0}},
       .hand = {.contract = 120, .handPoints = {125, 25, 12}},
       .scores = {420, 880, 210},
       .events = {none, mountedBarrel, none},
       .mounted = {false, true, false},
       .made = true},
      {.name = "a declarer landing exactly on the barrel mounts",
       .rules = standard,
       .before = {.scores = {760, 100, 200}},
       .hand = {.contract = 120, .handPoints = {125, 33, 12}},
       .scores = {880, 135, 210},
       .events = {mountedBarrel, none, none},
       .mounted = {true, false, false},
       .made = true},
  };
  for (const HandCase& c : cases) expectOutcome(c);
}

// A seat that starts the hand on the barrel follows other sums: it either wins, spends an attempt
// or falls. It gains nothing from defending, so 40 points at 880 leave it at 880.
TEST(ScoringScore, BarrelStays) {
  const GameRules standard;
  // With oneAttemptOnBarrel, a failed 130 falls at once and costs the larger of the contract and
  // barrelPenalty: 880 - 130 = 750, doubled 880 - 260 = 620, and with a penalty of 150, 730.
  // Otherwise a failure adds an attempt, and the third one falls: 2 + 1 reaches the limit, so 880
  // - 120 = 760 and the attempts restart at 0. A limit of 0 stops the counting altogether, so 4
  // stays 4. The third fall sets both score and falls to 0, yet leaves the falls of the other
  // seats alone.
  const HandCase cases[] = {
      {.name = "failing above 120 on the barrel falls at once, losing the contract",
       .rules = standard,
       .before = {.scores = {880, 100, 200}, .barrelAttempts = {1, 0, 0}},
       .hand = {.contract = 130, .handPoints = {100, 33, 12}},
       .scores = {750, 135, 210},
       .events = {fellOffBarrel, none, none},
       .falls = {1, 0, 0},
       .fellOff = {true, false, false}},
      {.name = "the single try loses the doubled contract when doubled",
       .rules = standard,
       .before = {.scores = {880, 100, 200}},
       .hand = {.contract = 130, .doubled = true, .handPoints = {100, 33, 12}},
       .scores = {620, 170, 220},
       .events = {fellOffBarrel, none, none},
       .falls = {1, 0, 0},
       .fellOff = {true, false, false}},
      {.name = "the single try loses at least the barrel penalty",
       .rules = rulesWith([](GameRules& r) { r.barrelPenalty = 150; }),
       .before = {.scores = {880, 100, 200}},
       .hand = {.contract = 130, .handPoints = {100, 33, 12}},
       .scores = {730, 135, 210},
       .events = {fellOffBarrel, none, none},
       .falls = {1, 0, 0},
       .fellOff = {true, false, false}},
      {.name = "without oneAttemptOnBarrel a failed 130 only spends an attempt",
       .rules = rulesWith([](GameRules& r) { r.oneAttemptOnBarrel = false; }),
       .before = {.scores = {880, 100, 200}},
       .hand = {.contract = 130, .handPoints = {100, 33, 12}},
       .scores = {880, 135, 210},
       .attempts = {1, 0, 0}},
      {.name = "failing 120 on the barrel spends an attempt and costs nothing",
       .rules = standard,
       .before = {.scores = {880, 100, 200}},
       .hand = {.contract = 120, .handPoints = {100, 33, 12}},
       .scores = {880, 135, 210},
       .attempts = {1, 0, 0}},
      {.name = "the third failed attempt falls to threshold minus penalty",
       .rules = standard,
       .before = {.scores = {880, 100, 200}, .barrelAttempts = {2, 0, 0}},
       .hand = {.contract = 120, .handPoints = {100, 33, 12}},
       .scores = {760, 135, 210},
       .events = {fellOffBarrel, none, none},
       .falls = {1, 0, 0},
       .fellOff = {true, false, false}},
      {.name = "a defender on the barrel scores nothing and spends an attempt",
       .rules = standard,
       .before = {.scores = {300, 880, 200}, .barrelAttempts = {0, 1, 0}},
       .hand = {.contract = 120, .handPoints = {125, 40, 12}},
       .scores = {420, 880, 210},
       .attempts = {0, 2, 0},
       .made = true},
      {.name = "a defender's third attempt falls",
       .rules = standard,
       .before = {.scores = {300, 880, 200}, .barrelAttempts = {0, 2, 0}},
       .hand = {.contract = 120, .handPoints = {125, 40, 12}},
       .scores = {420, 760, 210},
       .events = {none, fellOffBarrel, none},
       .falls = {0, 1, 0},
       .fellOff = {false, true, false},
       .made = true},
      {.name = "barrelAttempts 0 means an unlimited stay",
       .rules = rulesWith([](GameRules& r) { r.barrelAttempts = 0; }),
       .before = {.scores = {880, 100, 200}, .barrelAttempts = {4, 0, 0}},
       .hand = {.contract = 120, .handPoints = {100, 33, 12}},
       .scores = {880, 135, 210},
       .attempts = {4, 0, 0}},
      {.name = "the third fall zeroes the score and the falls",
       .rules = standard,
       .before = {.scores = {880, 100, 200}, .barrelAttempts = {2, 0, 0}, .barrelFalls = {2, 1, 0}},
       .hand = {.contract = 120, .handPoints = {100, 33, 12}},
       .scores = {0, 135, 210},
       .events = {barrelZeroed, none, none},
       .falls = {0, 1, 0},
       .fellOff = {true, false, false}},
      {.name = "without the reset rule the third fall is an ordinary fall",
       .rules = rulesWith([](GameRules& r) { r.resetToZeroAfterThreeCasks = false; }),
       .before = {.scores = {880, 100, 200}, .barrelAttempts = {2, 0, 0}, .barrelFalls = {2, 0, 0}},
       .hand = {.contract = 120, .handPoints = {100, 33, 12}},
       .scores = {760, 135, 210},
       .events = {fellOffBarrel, none, none},
       .falls = {3, 0, 0},
       .fellOff = {true, false, false}},
      {.name = "making the contract on the barrel wins with the winning score",
       .rules = standard,
       .before = {.scores = {880, 100, 200}, .barrelAttempts = {2, 0, 0}},
       .hand = {.contract = 120, .handPoints = {125, 33, 12}},
       .scores = {1000, 135, 210},
       .made = true,
       .winner = 0},
      {.name = "mustExceedWinningScore wins with one point more",
       .rules = rulesWith([](GameRules& r) { r.mustExceedWinningScore = true; }),
       .before = {.scores = {300, 880, 200}},
       .hand = {.declarerSeat = 1, .contract = 120, .handPoints = {33, 125, 12}},
       .scores = {335, 1001, 210},
       .made = true,
       .winner = 1},
  };
  // A fall or a win must leave the seat's attempts at 0; the cases that omit .attempts check this.
  for (const HandCase& c : cases) expectOutcome(c);
}

// The goal is where a match is won, and the barrel sits below it.
TEST(ScoringScore, TheGoalAndTheBarrel) {
  // Defaults to a goal that is enough when reached; passing true demands one point more. The
  // values are captured by copy, so the inner edit does not depend on the caller's variables.
  const auto goal = [](std::int64_t winningScore, std::int64_t barrel, bool exceed = false) {
    return rulesWith([=](GameRules& r) {
      r.winningScore = winningScore;
      r.barrelThreshold = barrel;
      r.mustExceedWinningScore = exceed;
    });
  };
  // A win sets the score to the goal, or to goal + 1 when it must be exceeded, and does not add
  // the contract. From 900 a contract of 120 would give 1020, yet the result is 1001. The same
  // rule takes the recorded match from 880 down to 500. Without a win the barrel is the ceiling
  // for declarer and opponent alike: 300 + 120 and 350 + 80 both stop at 380.
  const HandCase cases[] = {
      {.name = "playing to 500, a contract made on the barrel at 380 ends the match at 500",
       .rules = goal(500, 380),
       .before = {.scores = {380, 100, 200}, .barrelAttempts = {1, 0, 0}},
       .hand = {.contract = 120, .handPoints = {125, 33, 12}},
       .scores = {500, 135, 210},
       .made = true,
       .winner = 0},
      {.name = "playing to 500, points never carry a seat past the barrel",
       .rules = goal(500, 380),
       .before = {.scores = {300, 350, 200}},
       .hand = {.contract = 120, .handPoints = {125, 80, 12}},
       .scores = {380, 380, 210},
       .events = {mountedBarrel, mountedBarrel, none},
       .mounted = {true, true, false},
       .made = true},
      {.name = "playing to more than 500 wins with 501",
       .rules = goal(500, 380, true),
       .before = {.scores = {380, 100, 200}},
       .hand = {.contract = 120, .handPoints = {125, 33, 12}},
       .scores = {501, 135, 210},
       .made = true,
       .winner = 0},
      {.name = "the strict table wins from 900 with 1001",
       .rules = rulePresets()[1].rules,
       .before = {.scores = {100, 900, 200}},
       .hand = {.declarerSeat = 1, .contract = 120, .handPoints = {33, 125, 12}},
       .scores = {135, 1001, 210},
       .made = true,
       .winner = 1},
      // Earlier versions started such matches; they replay as they were scored then.
      {.name = "a recorded match with the barrel above the goal is scored as it was played",
       .rules = goal(500, 880),
       .before = {.scores = {880, 100, 200}},
       .hand = {.contract = 120, .handPoints = {125, 33, 12}},
       .scores = {500, 135, 210},
       .made = true,
       .winner = 0},
  };
  for (const HandCase& c : cases) expectOutcome(c);

  // Under every goal and barrel a new match may start with, the winner climbs.
  for (const std::int64_t target : {500, 1000})
    for (const std::int64_t margin : kBarrelMargins)
      for (const bool exceed : {false, true}) {
        // The barrel is derived from the goal, so each pair is one that a new match could use.
        const GameRules rules = goal(target, target - margin, exceed);
        // Stops the test if a combination is refused, because the climb checked below holds just
        // for a barrel under the goal.
        ASSERT_EQ(rulesProblem(rules), std::nullopt);
        // Seat 0 starts exactly on the barrel, the place from which making a contract wins.
        const MatchCounters before{.scores = {rules.barrelThreshold, 0, 0}};
        // Exactly 120 points are enough to make 120. The doubling is there to show that it does
        // not overshoot: from 880, adding 240 would give 1120, but the expected score is still the
        // goal.
        const HandOutcome out = Scoring(rules).score(
            before, {.contract = 120, .doubled = true, .handPoints = {120, 0, 0}});
        EXPECT_EQ(out.winner, 0);
        EXPECT_EQ(out.counters.scores[0], target + (exceed ? 1 : 0));
        // Fails if a winning seat ends no higher than it began, as would happen with a barrel at
        // or above the goal.
        EXPECT_GT(out.counters.scores[0], before.scores[0]);
      }
}

// The bonus belongs to the seat in fourNinesSeat and is added to what that seat scores in the
// hand.
TEST(ScoringScore, FourNinesBonus) {
  const auto bonusOn = rulesWith([](GameRules& r) { r.fourNinesBonus = true; });
  // In the doubled hand seat 1 goes from 100 by 70 for its doubled points and 120 for the bonus to
  // 290; a doubled bonus would give 410. The barrel limit applies after the bonus: 740 + 35 + 120
  // is 895, which stops at 880 and mounts. A seat already on the barrel gets neither points nor
  // bonus and spends an attempt as usual.
  const HandCase cases[] = {
      {.name = "the bonus is 120 and not doubled in a doubled hand",
       .rules = bonusOn,
       .before = {.scores = {300, 100, 200}},
       .hand = {.contract = 120, .doubled = true, .handPoints = {125, 33, 12}, .fourNinesSeat = 1},
       .scores = {540, 290, 220},
       .made = true},
      {.name = "no bonus unless the rule is on",
       .rules = GameRules{},
       .before = {.scores = {300, 100, 200}},
       .hand = {.contract = 120, .handPoints = {125, 33, 12}, .fourNinesSeat = 1},
       .scores = {420, 135, 210},
       .made = true},
      {.name = "the bonus clamps at the barrel and mounts",
       .rules = bonusOn,
       .before = {.scores = {300, 740, 200}},
       .hand = {.contract = 120, .handPoints = {125, 35, 12}, .fourNinesSeat = 1},
       .scores = {420, 880, 210},
       .events = {none, mountedBarrel, none},
       .mounted = {false, true, false},
       .made = true},
      {.name = "a seat on the barrel gets no bonus",
       .rules = bonusOn,
       .before = {.scores = {300, 880, 200}},
       .hand = {.contract = 120, .handPoints = {125, 35, 12}, .fourNinesSeat = 1},
       .scores = {420, 880, 210},
       .attempts = {0, 1, 0},
       .made = true},
  };
  for (const HandCase& c : cases) expectOutcome(c);
}

// Looks at what a mount does to seats already on the barrel. The two rules differ in who falls:
// singleSeatOnBarrel throws off everyone when two sit there, the newcomer included, while
// knockOthersOffBarrelOnMount spares the newcomer.
TEST(ScoringScore, BarrelCrowding) {
  const auto singleSeat = rulesWith([](GameRules& r) { r.singleSeatOnBarrel = true; });
  const auto knockOff = rulesWith([](GameRules& r) { r.knockOthersOffBarrelOnMount = true; });
  // Seat 1 mounts from 860 while seat 2 already sits on the barrel.
  const MatchCounters crowded{.scores = {300, 860, 880}};
  // Seat 0 makes its contract, and 25 points carry seat 1 from 860 past 880. In the last case the
  // same hand starts seat 1 at 100, so it reaches just 125 and no mount takes place.
  const ScoredHand mountHand{.contract = 120, .handPoints = {125, 25, 12}};
  // A fall costs the penalty from the barrel, 880 - 120 = 760. Under the single-seat rule the
  // newcomer's event is fellOffBarrel in place of mountedBarrel and its mounted flag is false. A
  // seat with 2 attempts already falls on its third in the same hand, so the knock-off must skip
  // it: a second fall would leave 640 and 2 falls where the case expects 760 and 1.
  const HandCase cases[] = {
      {.name = "two seats on the barrel both fall when only one may sit there",
       .rules = singleSeat,
       .before = crowded,
       .hand = mountHand,
       .scores = {420, 760, 760},
       .events = {none, fellOffBarrel, fellOffBarrel},
       .falls = {0, 1, 1},
       .fellOff = {false, true, true},
       .made = true},
      {.name = "by default the barrel holds both",
       .rules = GameRules{},
       .before = crowded,
       .hand = mountHand,
       .scores = {420, 880, 880},
       .events = {none, mountedBarrel, none},
       .attempts = {0, 0, 1},
       .mounted = {false, true, false},
       .made = true},
      {.name = "a mount knocks the sitting seat off",
       .rules = knockOff,
       .before = crowded,
       .hand = mountHand,
       .scores = {420, 880, 760},
       .events = {none, mountedBarrel, fellOffBarrel},
       .falls = {0, 0, 1},
       .mounted = {false, true, false},
       .fellOff = {false, false, true},
       .made = true},
      {.name = "a seat that fell on its own attempts is not knocked off again",
       .rules = knockOff,
       .before = {.scores = {300, 860, 880}, .barrelAttempts = {0, 0, 2}},
       .hand = mountHand,
       .scores = {420, 880, 760},
       .events = {none, mountedBarrel, fellOffBarrel},
       .falls = {0, 0, 1},
       .mounted = {false, true, false},
       .fellOff = {false, false, true},
       .made = true},
      {.name = "without a mount nobody is knocked off",
       .rules = knockOff,
       .before = {.scores = {300, 100, 880}},
       .hand = mountHand,
       .scores = {420, 125, 880},
       .attempts = {0, 0, 1},
       .made = true},
  };
  for (const HandCase& c : cases) expectOutcome(c);
}

// A trap is a score that drops to 0 when a seat lands on it, here 520 + 35 = 555.
TEST(ScoringScore, Traps) {
  // The lower trap needs its own switch on top of trapsEnabled: -435 - 120 = -555 stays put by
  // default and becomes 0 once trapLowEnabled is set. The event is checked along with the score,
  // so a reset is told apart from a sum that happens to be 0.
  const HandCase cases[] = {
      {.name = "landing on 555 resets to zero",
       .rules = GameRules{},
       .before = {.scores = {300, 520, 200}},
       .hand = {.contract = 120, .handPoints = {125, 35, 12}},
       .scores = {420, 0, 210},
       .events = {none, trap, none},
       .made = true},
      {.name = "traps switched off keep 555",
       .rules = rulesWith([](GameRules& r) { r.trapsEnabled = false; }),
       .before = {.scores = {300, 520, 200}},
       .hand = {.contract = 120, .handPoints = {125, 35, 12}},
       .scores = {420, 555, 210},
       .made = true},
      {.name = "the lower trap is off by default",
       .rules = GameRules{},
       .before = {.scores = {-435, 100, 200}},
       .hand = {.contract = 120, .handPoints = {100, 35, 12}},
       .scores = {-555, 135, 210}},
      {.name = "the lower trap resets to zero when enabled",
       .rules = rulesWith([](GameRules& r) { r.trapLowEnabled = true; }),
       .before = {.scores = {-435, 100, 200}},
       .hand = {.contract = 120, .handPoints = {100, 35, 12}},
       .scores = {0, 135, 210},
       .events = {trap, none, none}},
      {.name = "a zero lower trap never fires",
       .rules = rulesWith([](GameRules& r) {
         r.trapLowEnabled = true;
         // Here 120 - 120 is 0 with or without a trap, so the score proves nothing; the expected
         // event of none is what shows that the trap stayed quiet.
         r.trapLow = 0;
       }),
       .before = {.scores = {120, 100, 200}},
       .hand = {.contract = 120, .handPoints = {100, 35, 12}},
       .scores = {0, 135, 210}},
  };
  for (const HandCase& c : cases) expectOutcome(c);
}

// Bolts need their own expectations: the two counters, the flag and the event.
struct BoltCase {
  // Cases fill this struct by position, so the order of the fields matters. boltCounts and
  // boltsInARow have the same type, and swapping them would still compile.
  std::string_view name;
  GameRules rules;
  MatchCounters before;
  ScoredHand hand;
  PerSeat<Points> scores;
  // Running total, which points do not reset; a penalty under boltsTotalPenalty does.
  PerSeat<Points> boltCounts;
  // Current run, set back to 0 when the seat scores points or when the in-a-row rule fires.
  PerSeat<Points> boltsInARow;
  PerSeat<bool> tookBolt;
  PerSeat<ScoreEvent> events{};
};

// A bolt is what a seat gets for a hand without points. The total and the run are counted side by
// side, and each has its own rule that charges a penalty at three.
TEST(ScoringScore, Bolts) {
  const GameRules standard;
  // The total rule is on by default, so it has to be switched off here to see the run rule act
  // alone.
  const auto inARowOnly = rulesWith([](GameRules& r) {
    r.boltsTotalPenalty = false;
    r.boltsInARowPenalty = true;
  });
  // Leaves boltsTotalPenalty at its default of on, so both rules are active.
  const auto bothRules = rulesWith([](GameRules& r) { r.boltsInARowPenalty = true; });
  const auto goldenWeight = rulesWith([](GameRules& r) { r.doubleBoltsInGolden = true; });
  const auto hiddenWeight = rulesWith([](GameRules& r) { r.doubleBoltsInHiddenGame = true; });
  // Seat 0 declares 100 and makes it; seat 1 takes nothing, seat 2 takes 10.
  const ScoredHand blank{.contract = 100, .handPoints = {110, 0, 10}};
  // Doubled without being hidden, which is how the cases stand for a golden deal.
  const ScoredHand blankDoubled{.contract = 100, .doubled = true, .handPoints = {110, 0, 10}};
  // Also doubled, so the hidden flag is the one difference from blankDoubled and decides which
  // weight rule applies.
  const ScoredHand blankHidden{
      .contract = 100, .doubled = true, .hiddenGame = true, .handPoints = {110, 0, 10}};

  // The third bolt costs 120: 100 - 120 = -20. With both rules firing it is still charged once, so
  // -20 and not -140. Doubling raises the penalty to 240, giving -140, but adds a single bolt
  // unless a weight rule makes it two: 1 + 2 = 3 then fires a hand earlier. A rule resets just its
  // own counter, so a total of 5 goes on to 6 while the run restarts. Traps are checked after the
  // penalty: 675 - 120 = 555 becomes 0, and the event reported is trap, not boltPenalty.
  const BoltCase cases[] = {
      {"a first bolt is counted without penalty",
       standard,
       {.scores = {300, 100, 200}},
       blank,
       {400, 100, 210},
       {0, 1, 0},
       {0, 1, 0},
       {false, true, false}},
      {"the third bolt costs the penalty and resets the total",
       standard,
       {.scores = {300, 100, 200}, .boltCounts = {0, 2, 0}, .boltsInARow = {0, 2, 0}},
       blank,
       {400, -20, 210},
       {0, 0, 0},
       {0, 3, 0},
       {false, true, false},
       {none, boltPenalty, none}},
      {"points break the run but leave the total",
       standard,
       {.scores = {300, 100, 200}, .boltCounts = {1, 0, 2}, .boltsInARow = {1, 0, 2}},
       blank,
       {400, 100, 210},
       {1, 1, 2},
       {0, 1, 0},
       {false, true, false}},
      {"the in-a-row rule fires on the run and resets only the run",
       inARowOnly,
       {.scores = {300, 100, 200}, .boltCounts = {0, 5, 0}, .boltsInARow = {0, 2, 0}},
       blank,
       {400, -20, 210},
       {0, 6, 0},
       {0, 0, 0},
       {false, true, false},
       {none, boltPenalty, none}},
      {"both rules firing reset both counters once",
       bothRules,
       {.scores = {300, 100, 200}, .boltCounts = {0, 2, 0}, .boltsInARow = {0, 2, 0}},
       blank,
       {400, -20, 210},
       {0, 0, 0},
       {0, 0, 0},
       {false, true, false},
       {none, boltPenalty, none}},
      {"a doubled hand doubles the penalty but not the bolt",
       standard,
       {.scores = {300, 100, 200}, .boltCounts = {0, 2, 0}},
       blankDoubled,
       {500, -140, 220},
       {0, 0, 0},
       {0, 1, 0},
       {false, true, false},
       {none, boltPenalty, none}},
      {"doubleBoltsInGolden weighs a doubled bolt as two",
       goldenWeight,
       {.scores = {300, 100, 200}, .boltCounts = {0, 1, 0}, .boltsInARow = {0, 1, 0}},
       blankDoubled,
       {500, -140, 220},
       {0, 0, 0},
       {0, 3, 0},
       {false, true, false},
       {none, boltPenalty, none}},
      {"doubleBoltsInHiddenGame weighs a hidden-game bolt as two",
       hiddenWeight,
       {.scores = {300, 100, 200}},
       blankHidden,
       {500, 100, 220},
       {0, 2, 0},
       {0, 2, 0},
       {false, true, false}},
      {"doubleBoltsInHiddenGame leaves a golden deal's bolt single",
       hiddenWeight,
       {.scores = {300, 100, 200}},
       blankDoubled,
       {500, 100, 220},
       {0, 1, 0},
       {0, 1, 0},
       {false, true, false}},
      {"a declarer with no points takes its own bolt",
       standard,
       {.scores = {300, 100, 200}},
       {.contract = 100, .handPoints = {0, 110, 10}},
       {200, 210, 210},
       {1, 0, 0},
       {1, 0, 0},
       {true, false, false}},
      {"declarerAvoidsBolt spares the declarer and keeps its run",
       rulesWith([](GameRules& r) { r.declarerAvoidsBolt = true; }),
       {.scores = {300, 100, 200}, .boltsInARow = {1, 1, 1}},
       {.contract = 100, .handPoints = {0, 110, 10}},
       {200, 210, 210},
       {0, 0, 0},
       {1, 0, 0},
       {false, false, false}},
      {"a seat on the barrel never takes a bolt",
       standard,
       {.scores = {300, 880, 200}, .boltCounts = {0, 2, 0}, .boltsInARow = {0, 2, 0}},
       blank,
       {400, 880, 210},
       {0, 2, 0},
       {0, 2, 0},
       {false, false, false}},
      {"a penalty landing on the trap still resets to zero",
       standard,
       {.scores = {300, 675, 200}, .boltCounts = {0, 2, 0}},
       blank,
       {400, 0, 210},
       {0, 0, 0},
       {0, 1, 0},
       {false, true, false},
       {none, trap, none}},
  };
  // Has its own loop because expectOutcome does not look at the bolt counters or tookBolt. Barrel
  // attempts, mounts and the winner are not compared here.
  for (const BoltCase& c : cases) {
    SCOPED_TRACE(c.name);
    const HandOutcome out = Scoring(c.rules).score(c.before, c.hand);
    EXPECT_EQ(out.counters.scores, c.scores);
    EXPECT_EQ(out.counters.boltCounts, c.boltCounts);
    EXPECT_EQ(out.counters.boltsInARow, c.boltsInARow);
    EXPECT_EQ(out.tookBolt, c.tookBolt);
    EXPECT_EQ(eventNames(out.events), eventNames(c.events));
  }
}

TEST(ScoringScore, PassesDistributionCountsThrough) {
  // Three different counts, so a result with seats swapped or a count dropped would show.
  const MatchCounters before{.scores = {300, 100, 200}, .distributionCounts = {1, 2, 3}};
  const HandOutcome out =
      Scoring(GameRules{}).score(before, {.contract = 120, .handPoints = {125, 33, 12}});
  // Playing a hand out must not touch these counts; distribute() is what raises them.
  EXPECT_EQ(out.counters.distributionCounts, before.distributionCounts);
}

// Checks the price alone, without any score: what each opponent gains and what the declarer pays,
// before doubling.
TEST(ScoringDistributeCost, OpponentPointsAndDeclarerCost) {
  struct Case {
    std::string_view name;
    GameRules rules;
    // `earlier` counts the distributions before this one, so 2 means that the third is being
    // priced.
    Points earlier, contract;
    // Opponent points first, then the declarer's cost.
    DistributeCost expected;
  };
  const GameRules standard;
  // Each opponent then gets half the contract, after the contract is rounded up to a multiple of
  // 10: 101 becomes 110 and gives 55.
  const auto halfContract = rulesWith([](GameRules& r) { r.flatDistribution60 = false; });
  // Replaces the contract with barrelPenalty on every third distribution, so `earlier` values of 2
  // and 5 pay 120, while 0 and 3 pay the contract of 150.
  const auto thirdCostsPenalty =
      rulesWith([](GameRules& r) { r.subtract120OnThirdDistribution = true; });
  // A penalty other than 120 shows that the price is read from the rule and not fixed. It can also
  // exceed the contract: 200 in place of 110.
  const auto thirdCostsBigPenalty = rulesWith([](GameRules& r) {
    r.subtract120OnThirdDistribution = true;
    r.barrelPenalty = 200;
  });
  // Both rules are on to show which one wins: the declarer pays 0 even on the third, and the
  // opponents still get their 60.
  const auto costsNothing = rulesWith([](GameRules& r) {
    r.distributionCostsNothing = true;
    r.subtract120OnThirdDistribution = true;
  });
  const Case cases[] = {
      {"flat 60 and the contract", standard, 0, 110, {60, 110}},
      {"a third distribution costs the contract by default", standard, 2, 150, {60, 150}},
      {"half of 105 rounded up to 110", halfContract, 0, 105, {55, 105}},
      {"half of 101 rounded up to 110", halfContract, 0, 101, {55, 101}},
      {"half of 110", halfContract, 0, 110, {55, 110}},
      {"half of 120", halfContract, 0, 120, {60, 120}},
      {"the first distribution pays the contract", thirdCostsPenalty, 0, 150, {60, 150}},
      {"the third distribution pays the barrel penalty", thirdCostsPenalty, 2, 150, {60, 120}},
      {"the fourth pays the contract again", thirdCostsPenalty, 3, 150, {60, 150}},
      {"the sixth pays the barrel penalty", thirdCostsPenalty, 5, 150, {60, 120}},
      {"the third's price follows barrelPenalty", thirdCostsBigPenalty, 2, 110, {60, 200}},
      {"distributionCostsNothing beats the third-distribution rule", costsNothing, 2, 150, {60, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Scoring(c.rules).distributeCost(c.earlier, c.contract), c.expected);
  }
}

// Applies the price to a match through the same barrel rules as a played hand: a declarer on the
// barrel spends an attempt and pays nothing, and an opponent is held at 880, as 830 + 60 would be
// 890.
TEST(ScoringDistribute, OpponentsGainAndDeclarerPays) {
  struct Case {
    std::string_view name;
    GameRules rules;
    MatchCounters before;
    Points contract;
    bool doubled;
    PerSeat<Points> scores;
    PerSeat<Points> attempts{};
    PerSeat<ScoreEvent> events{};
  };
  const GameRules standard;
  const MatchCounters mid{.scores = {300, 100, 200}};
  // Doubling acts on both sides: 300 - 220 = 80 for the declarer and 120 more for each opponent.
  // In the third-distribution case a count of 2 in `before` makes the cost 120 and not the
  // contract of 150, so 300 becomes 180.
  const Case cases[] = {
      {"flat 60 each, the declarer loses the contract", standard, mid, 110, false, {190, 160, 260}},
      {"a doubled distribution doubles both sides", standard, mid, 110, true, {80, 220, 320}},
      {"half the contract when flatDistribution60 is off",
       rulesWith([](GameRules& r) { r.flatDistribution60 = false; }),
       mid,
       110,
       false,
       {190, 155, 255}},
      {"the third distribution costs the barrel penalty",
       rulesWith([](GameRules& r) { r.subtract120OnThirdDistribution = true; }),
       {.scores = {300, 100, 200}, .distributionCounts = {2, 0, 0}},
       150,
       false,
       {180, 160, 260}},
      {"on the barrel the declarer spends an attempt instead of paying",
       standard,
       {.scores = {880, 100, 200}},
       120,
       false,
       {880, 160, 260},
       {1, 0, 0}},
      {"an opponent can mount on a distribution",
       standard,
       {.scores = {300, 830, 200}},
       110,
       false,
       {190, 880, 260},
       {},
       {none, mountedBarrel, none}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Seat 0 is the declarer in all cases, so the first entry of each expected array is the paying
    // side.
    const HandOutcome out = Scoring(c.rules).distribute(c.before, 0, c.contract, c.doubled, false);
    EXPECT_EQ(out.counters.scores, c.scores);
    EXPECT_EQ(out.counters.barrelAttempts, c.attempts);
    EXPECT_EQ(eventNames(out.events), eventNames(c.events));
    // Giving the hand up never counts as making the contract, even when the declarer pays nothing.
    EXPECT_FALSE(out.madeContract);
    PerSeat<Points> counts = c.before.distributionCounts;
    // Just the declarer's count goes up, by one, and also when it sits on the barrel; comparing
    // the whole array shows that the opponents' counts stay.
    ++counts[0];
    EXPECT_EQ(out.counters.distributionCounts, counts);
  }
}

// The declarer of a distribution holds no points but takes no bolt, keeps its run of bolts, and
// the opponents' points break theirs.
TEST(ScoringDistribute, DeclarerTakesNoBolt) {
  // Every seat is one bolt short of the penalty, so a bolt wrongly given to any of them would
  // reach three and change its score as well.
  const MatchCounters before{.scores = {300, 100, 200},
                             .distributionCounts = {0, 1, 0},
                             .boltCounts = {2, 2, 2},
                             .boltsInARow = {2, 2, 2}};
  // Seat 1 declares, so code that assumes seat 0 would be caught.
  const HandOutcome out = Scoring(GameRules{}).distribute(before, 1, 100, false, false);
  EXPECT_EQ(out.tookBolt, (PerSeat<bool>{false, false, false}));
  EXPECT_EQ(out.counters.boltCounts, (PerSeat<Points>{2, 2, 2}));
  // The opponents' 60 points end their runs, while the declarer's run of 2 neither grows nor
  // resets.
  EXPECT_EQ(out.counters.boltsInARow, (PerSeat<Points>{0, 2, 0}));
  // Seat 1 pays the contract, 100 - 100 = 0. A bolt would have cost it 120 more and left -120.
  EXPECT_EQ(out.counters.scores, (PerSeat<Points>{360, 0, 260}));
  EXPECT_EQ(out.counters.distributionCounts, (PerSeat<Points>{0, 2, 0}));
}

}  // namespace
}  // namespace ledrin
