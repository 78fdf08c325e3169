#include "match_engine.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine_fixtures.h"
#include "random_seat.h"

namespace ledrin {
namespace {

// Thrown by a test's hook to leave a match that would otherwise run on.
struct StopMatch {};

// One match on queued seats (or on seats of the test's choice). Every hand-start snapshot is
// kept; `atHandStart` runs after it is kept, and the match stops before hand `stopAtHand`.
struct MatchRun {
  PerSeat<std::shared_ptr<QueuedSeat>> seats = queuedSeats();
  std::optional<Seats> otherSeats;
  std::shared_ptr<RecordingObserver> observer = std::make_shared<RecordingObserver>();
  GameRules rules;
  std::int64_t seed = 1;
  std::optional<Deal> presetDeal;
  std::optional<MatchSnapshot> resumeFrom;
  std::function<void(const MatchSnapshot&)> atHandStart;
  int stopAtHand = -1;
  std::vector<MatchSnapshot> snapshots;
  std::unique_ptr<MatchEngine> engine;

  MatchEngine& build() {
    auto onHandStart = [this](const MatchSnapshot& snapshot) {
      snapshots.push_back(snapshot);
      if (atHandStart) atHandStart(snapshot);
      if (snapshot.handNo == stopAtHand) throw StopMatch();
    };
    engine =
        std::make_unique<MatchEngine>(otherSeats ? *otherSeats : asSeats(seats), observer,
                                      onHandStart, resumeFrom, GameRandom(seed), rules, presetDeal);
    return *engine;
  }
  // The result, or none when a hook stopped the match.
  std::optional<MatchResult> run() {
    if (!engine) build();
    try {
      return runSync(engine->run());
    } catch (const StopMatch&) {
      return std::nullopt;
    }
  }
};

Seats randomSeats(std::int64_t seed) {
  return {std::make_shared<RandomSeat>(GameRandom(seed)),
          std::make_shared<RandomSeat>(GameRandom(seed + 1)),
          std::make_shared<RandomSeat>(GameRandom(seed + 2))};
}

// Seat 0 is dealt two nines and finds the other two in the widow.
Deal ninesInTheWidowDeal() {
  return dealOf("9S 9C AS AC AD 10S 10C", "JS QS KS JC QC KC 10H", "AH KH QH JH JD QD KD",
                "9D 9H 10D");
}

std::vector<std::pair<int, int>> handNumbersAndFirstBidders(const std::vector<MatchSnapshot>& all) {
  std::vector<std::pair<int, int>> out;
  for (const MatchSnapshot& snapshot : all) out.emplace_back(snapshot.handNo, snapshot.firstBidder);
  return out;
}

// Per dealt hand: whether the golden deal was announced right after the deal.
std::vector<bool> goldenDeals(const RecordingObserver& observer) {
  std::vector<bool> out;
  const auto& events = observer.events;
  for (std::size_t i = 0; i < events.size(); ++i)
    if (events[i] == "deal") out.push_back(i + 1 < events.size() && events[i + 1] == "goldenDeal");
  return out;
}

TEST(MatchEngine, FirstBidderRotatesFromSeatZero) {
  MatchRun run;
  run.stopAtHand = 4;
  run.run();
  EXPECT_EQ(handNumbersAndFirstBidders(run.snapshots),
            (std::vector<std::pair<int, int>>{{0, 0}, {1, 1}, {2, 2}, {3, 0}, {4, 1}}));
  // The first bid of each hand comes from that hand's first bidder.
  std::vector<std::string> firstBids;
  const auto& events = run.observer->events;
  for (std::size_t i = 0; i + 1 < events.size(); ++i)
    if (events[i] == "deal") firstBids.push_back(events[i + 1].substr(0, 5));
  EXPECT_EQ(firstBids, (std::vector<std::string>{"bid 0", "bid 1", "bid 2", "bid 0"}));
  EXPECT_EQ(run.engine->history().size(), 4u);
}

TEST(MatchEngine, RedealKeepsTheFirstBidderAndRecordsNothing) {
  MatchRun run;
  run.rules.reshuffleOnFourNinesAfterWidow = true;
  run.presetDeal = ninesInTheWidowDeal();
  run.stopAtHand = 2;
  run.run();

  EXPECT_EQ(run.observer->count("redeal"), 1);
  EXPECT_EQ(handNumbersAndFirstBidders(run.snapshots),
            (std::vector<std::pair<int, int>>{{0, 0}, {1, 0}, {2, 1}}));
  ASSERT_EQ(run.snapshots.size(), 3u);
  EXPECT_TRUE(run.snapshots[1].history.empty());
  EXPECT_EQ(run.snapshots[1].scores, run.snapshots[0].scores);
  EXPECT_EQ(run.snapshots[2].history.size(), 1u);
  EXPECT_EQ(run.observer->records.size(), 1u);
}

TEST(MatchEngine, PresetDealIsUsedForTheFirstHandOnly) {
  const Deal preset = ninesInTheWidowDeal();
  MatchRun run;
  run.presetDeal = preset;
  run.stopAtHand = 2;
  run.run();

  MatchRun unset;
  unset.stopAtHand = 1;
  unset.run();

  ASSERT_EQ(run.observer->deals.size(), 2u);
  ASSERT_EQ(unset.observer->deals.size(), 1u);
  EXPECT_EQ(run.observer->deals[0], preset);
  // The preset draws nothing: the next hand is the one a match without it deals first.
  EXPECT_EQ(run.observer->deals[1], unset.observer->deals[0]);
  EXPECT_NE(run.observer->deals[1], preset);
}

// The hand's start carries the preset deal, so a match resumed there deals it again, and the hand
// after it is the same as in the match that never stopped.
TEST(MatchEngine, ResumingAtAPresetDealDealsItAgain) {
  const Deal preset = ninesInTheWidowDeal();
  MatchRun first;
  first.presetDeal = preset;
  first.stopAtHand = 2;
  first.run();
  ASSERT_EQ(first.snapshots.size(), 3u);
  ASSERT_TRUE(first.snapshots[0].presetDeck);
  EXPECT_EQ(Deal::fromDeck(*first.snapshots[0].presetDeck), preset);
  EXPECT_FALSE(first.snapshots[1].presetDeck);

  MatchRun resumed;
  resumed.resumeFrom = first.snapshots[0];
  resumed.stopAtHand = 2;
  resumed.run();
  ASSERT_EQ(resumed.observer->deals.size(), 2u);
  EXPECT_EQ(resumed.observer->deals[0], preset);
  EXPECT_EQ(resumed.observer->deals[1], first.observer->deals[1]);
  EXPECT_EQ(resumed.snapshots, first.snapshots);
}

// The first seed whose first shuffle gives some seat four nines, and that seat.
std::pair<std::int64_t, int> seedDealingFourNines() {
  for (std::int64_t seed = 1; seed < 100000; ++seed) {
    GameRandom random(seed);
    const Deal deal = shuffledDeal(random);
    for (int seat = 0; seat < kSeatCount; ++seat)
      if (countRank(deal.hands[seat], Rank::nine) == 4) return {seed, seat};
  }
  throw std::logic_error("no seed deals four nines");
}

TEST(MatchEngine, FourNinesAreDealtForTheBonusAndPaid120) {
  const auto [seed, holder] = seedDealingFourNines();
  GameRandom random(seed);
  const Deal fourNines = shuffledDeal(random);

  struct Case {
    const char* name;
    bool reshuffle;
    bool bonus;
    bool dealt;
  };
  const Case cases[] = {
      {"bonus", true, true, true},
      {"reshuffled", true, false, false},
      {"kept without bonus", false, false, true},
  };
  std::map<std::string, std::vector<Points>> scoresAfter;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MatchRun run;
    run.seed = seed;
    run.rules.reshuffleOnFourNines = c.reshuffle;
    run.rules.fourNinesBonus = c.bonus;
    run.stopAtHand = 1;
    // No tricks: every seat's hand points are 0, so only the contract and the bonus count.
    run.build().forceEnding(ForcedHandEnding::failedContract);
    run.run();
    ASSERT_EQ(run.observer->deals.size(), 1u);
    EXPECT_EQ(run.observer->deals[0] == fourNines, c.dealt);
    ASSERT_EQ(run.observer->records.size(), 1u);
    scoresAfter[c.name] = run.observer->records[0].scoresAfter;
  }
  std::vector<Points> expected = scoresAfter["kept without bonus"];
  expected[std::size_t(holder)] += 120;
  EXPECT_EQ(scoresAfter["bonus"], expected);
}

TEST(MatchEngine, GoldenRingArmsAfterThreeUnmadeHandsAndDisarmsAfterAMadeOne) {
  for (bool reset : {false, true}) {
    SCOPED_TRACE(reset ? "scores reset on arming" : "scores kept");
    MatchRun run;
    run.rules.goldenRingEnabled = true;
    run.rules.goldenRingResetScoresOnArm = reset;
    // Three conceded hands arm the ring; one made contract among the three golden hands disarms
    // it for hand 6.
    const std::map<int, ForcedHandEnding> endings = {
        {0, ForcedHandEnding::distributed},  {1, ForcedHandEnding::distributed},
        {2, ForcedHandEnding::distributed},  {3, ForcedHandEnding::failedContract},
        {4, ForcedHandEnding::madeContract}, {5, ForcedHandEnding::failedContract},
        {6, ForcedHandEnding::madeContract}};
    run.atHandStart = [&](const MatchSnapshot& snapshot) {
      if (auto ending = endings.find(snapshot.handNo); ending != endings.end())
        run.engine->forceEnding(ending->second);
    };
    run.stopAtHand = 7;
    run.run();

    EXPECT_EQ(goldenDeals(*run.observer),
              (std::vector<bool>{false, false, false, true, true, true, false}));
    const auto& records = run.observer->records;
    ASSERT_EQ(records.size(), 7u);
    std::vector<bool> doubled;
    for (const HandRecord& record : records) doubled.push_back(record.goldenDouble);
    EXPECT_EQ(doubled, (std::vector<bool>{false, false, false, true, true, true, false}));

    // Conceded hands: the declarer pays 100, each opponent receives 60.
    EXPECT_EQ(records[1].scoresAfter, (std::vector<Points>{-40, -40, 120}));
    const std::vector<Points> armed =
        reset ? std::vector<Points>{0, 0, 0} : std::vector<Points>{20, 20, 20};
    EXPECT_EQ(records[2].scoresAfter, armed);
    EXPECT_TRUE(run.snapshots.at(3).goldenRingArmed);
    // The declarer's contract of 100 counts double in a golden hand, single again in hand 6.
    auto declarerGain = [&](std::size_t hand) {
      const std::size_t seat = std::size_t(records[hand].declarerSeat);
      return records[hand].scoresAfter[seat] - records[hand - 1].scoresAfter[seat];
    };
    EXPECT_EQ(declarerGain(3), -200);
    EXPECT_EQ(declarerGain(4), 200);
    EXPECT_EQ(declarerGain(6), 100);
  }
}

TEST(MatchEngine, ResumedMatchDealsWhatTheUninterruptedOneDealt) {
  MatchRun whole;
  whole.otherSeats = randomSeats(11);
  whole.stopAtHand = 12;
  whole.run();
  ASSERT_EQ(whole.snapshots.size(), 13u) << "the match ended early";
  const MatchSnapshot atSeven = whole.snapshots[7];
  ASSERT_EQ(atSeven.handNo, 7);
  EXPECT_EQ(atSeven.firstBidder, 1);

  MatchRun resumed;
  resumed.otherSeats = randomSeats(11);
  resumed.seed = 999;  // the snapshot's random state wins over the engine's own seed
  resumed.resumeFrom = MatchSnapshot::fromJson(atSeven.toJson());
  resumed.stopAtHand = 12;
  resumed.run();

  ASSERT_FALSE(resumed.snapshots.empty());
  EXPECT_EQ(resumed.snapshots[0], atSeven);
  // Deals depend on the match's own random source only, whatever the seats decide.
  ASSERT_EQ(resumed.observer->deals.size(), 5u);
  for (std::size_t i = 0; i < 5; ++i)
    EXPECT_EQ(resumed.observer->deals[i], whole.observer->deals[7 + i]) << "hand " << 7 + i;
  EXPECT_EQ(resumed.snapshots[0].history.size(), 7u);
}

TEST(MatchEngine, FiveHundredHandsWithoutAWinnerEndTheMatch) {
  // Every declarer concedes at 100: it pays 100 and each opponent receives 50, so the scores
  // return to zero every three hands and nobody ever wins.
  MatchRun run;
  run.rules.flatDistribution60 = false;
  for (auto& seat : run.seats) seat->distributeByDefault = true;
  const std::optional<MatchResult> result = run.run();

  ASSERT_TRUE(result.has_value());
  EXPECT_FALSE(result->winner.has_value());
  EXPECT_EQ(result->history.size(), 500u);
  EXPECT_EQ(result->scores, (PerSeat<Points>{-50, -50, 100}));
  EXPECT_EQ(run.snapshots.back().handNo, 499);
  ASSERT_EQ(run.observer->results.size(), 1u);
  EXPECT_EQ(run.observer->results[0], *result);
}

TEST(MatchEngine, ErrorInAHandPassesThroughAndClearsTheCurrentHand) {
  MatchRun run;
  run.seats[0]->bids = {Bid::of(103)};
  bool handWasCurrent = false;
  run.observer->after = [&](const std::string& event) {
    if (event == "deal") handWasCurrent = run.engine->currentHand() != nullptr;
  };
  run.build();
  EXPECT_THROW(runSync(run.engine->run()), IllegalBidException);
  EXPECT_TRUE(handWasCurrent);
  EXPECT_EQ(run.engine->currentHand(), nullptr);
  EXPECT_EQ(run.observer->count("handScored"), 0);
  EXPECT_EQ(run.observer->count("matchFinished"), 0);
}

TEST(MatchEngine, ForcedEndingGoesToTheRunningHandOrTheNextOne) {
  MatchRun run;
  run.stopAtHand = 2;
  std::vector<std::optional<ForcedHandEnding>> pendingAtStart;
  run.atHandStart = [&](const MatchSnapshot&) {
    pendingAtStart.push_back(run.engine->pendingForcedEnding);
  };
  // During hand 1, after its first trick.
  run.observer->after = [&](const std::string& event) {
    if (event.starts_with("trickWon ") && run.observer->records.size() == 1)
      run.engine->forceEnding(ForcedHandEnding::madeContract);
  };
  run.build().forceEnding(ForcedHandEnding::distributed);
  EXPECT_EQ(run.engine->pendingForcedEnding, ForcedHandEnding::distributed);
  run.run();

  EXPECT_EQ(pendingAtStart, (std::vector<std::optional<ForcedHandEnding>>{
                                ForcedHandEnding::distributed, std::nullopt, std::nullopt}));
  const auto& records = run.observer->records;
  ASSERT_EQ(records.size(), 2u);
  // Hand 0 was conceded without the question; hand 1 was asked and played one trick only.
  EXPECT_TRUE(records[0].distributed);
  EXPECT_TRUE(run.seats[0]->distributeContexts.empty());
  EXPECT_EQ(run.seats[1]->distributeContexts.size(), 1u);
  EXPECT_FALSE(records[1].distributed);
  EXPECT_TRUE(records[1].madeContract);
  EXPECT_EQ(run.observer->count("trickStart "), 1);
}

}  // namespace
}  // namespace ledrin
