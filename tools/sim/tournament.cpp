// `ledrin-sim tournament`: many matches between seat kinds, with per-kind results.
//
// With --duplicate every seeded deal sequence is played three times, the seat kinds rotated one
// place each time, so that every kind sits behind every seat's cards and the luck of the deal
// evens out. Matches are independent: --jobs runs them on worker threads that share nothing but
// the index of the next match to play.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>

#include "commands.h"
#include "match_engine.h"
#include "parallel.h"
#include "seats.h"
#include "timing_seat.h"

namespace ledrin::sim {

namespace {

// One match to play, fixed before any thread starts. The kinds are already rotated, so kinds[seat]
// is who really sits there and later code never needs the rotation to attribute a result.
struct MatchPlan {
  int index = 0;
  std::uint32_t seed = 0;
  int rotation = 0;
  PerSeat<SeatKind> kinds{};
};

// Everything the reports need from one match. The plan travels with the result because the totals
// and the CSV look up each seat's kind in it.
struct MatchRecord {
  MatchPlan plan;
  MatchResult result;
  PerSeat<std::vector<double>> decisionMicros;  // filled when decisions are timed
  PerSeat<std::vector<TimingSeat::PlayTime>> playTimes;
};

// Sums over seats, not matches: a kind that holds two seats of a match adds that match's hands
// twice. A distributed hand counts as declared for its declarer and as defended for nobody, so
// declared and defended need not add up to hands.
struct KindTotals {
  long slots = 0;  // seats of this kind over all matches
  long wins = 0;
  long hands = 0;  // scored hands played by those seats
  long declared = 0;
  long made = 0;
  double scoreSum = 0;
  // Score changes of the hands the kind declared (played out or distributed) and of the hands
  // another seat declared and played out, with how many of those contracts failed.
  double declarerPoints = 0;
  long distributed = 0;
  long defended = 0;
  long defeated = 0;
  double defenderPoints = 0;
};

// The 95% Wilson score interval of `wins` successes in `trials`.
std::pair<double, double> wilson(long wins, long trials) {
  // Without trials p would be 0/0. Otherwise the interval stays useful at the extremes: 0 wins in
  // 10 gives centre and half both near 0.139, so about 0 to 0.28 rather than a zero-width
  // interval.
  if (trials == 0) return {0, 0};
  const double z = 1.959964, n = double(trials), p = double(wins) / n;
  const double centre = (p + z * z / (2 * n)) / (1 + z * z / n);
  const double half = z * std::sqrt(p * (1 - p) / n + z * z / (4 * n * n)) / (1 + z * z / n);
  return {centre - half, centre + half};
}

std::vector<MatchPlan> planMatches(const PerSeat<SeatKind>& kinds, int deals, std::uint32_t seed,
                                   bool duplicate) {
  std::vector<MatchPlan> plans;
  const int rotations = duplicate ? kSeatCount : 1;
  for (int deal = 0; deal < deals; ++deal)
    for (int rotation = 0; rotation < rotations; ++rotation) {
      // The seed depends on the deal alone, so the rotations of one deal share it, while the index
      // runs on over all plans. With seed 5 and two duplicated deals, indices 0 to 2 get seed 5
      // and 3 to 5 get seed 6.
      MatchPlan plan{int(plans.size()), seed + std::uint32_t(deal), rotation, {}};
      // Moves each kind `rotation` seats up. For A,B,C and rotation 1, seat 0 takes kinds[(0 + 3 -
      // 1) % 3], which is C, giving C,A,B. Adding kSeatCount first keeps the index from going
      // negative.
      for (int seat = 0; seat < kSeatCount; ++seat)
        plan.kinds[seat] = kinds[(seat + kSeatCount - rotation) % kSeatCount];
      plans.push_back(plan);
    }
  return plans;
}

MatchRecord playMatch(const MatchPlan& plan, const RulesChoice& rules, bool timeDecisions) {
  Seats seats = makeSeats(plan.kinds, plan.seed);
  // Second handles to the wrapped seats: the engine sees plain controllers, while these give
  // access to the measurements after the run. They stay null when nothing is timed, hence the same
  // condition around both loops.
  PerSeat<std::shared_ptr<TimingSeat>> timers;
  if (timeDecisions)
    for (int seat = 0; seat < kSeatCount; ++seat)
      seats[seat] = timers[seat] = std::make_shared<TimingSeat>(seats[seat]);
  // Seats, cards and any randomly drawn rules come from the one plan seed, so the rotations of a
  // deal also play under the same house rules.
  MatchEngine engine(seats, std::make_shared<GameObserver>(), nullptr, std::nullopt,
                     GameRandom(plan.seed), rulesForMatch(rules, plan.seed));
  MatchRecord record{plan, runSync(engine.run()), {}, {}};
  if (timeDecisions)
    for (int seat = 0; seat < kSeatCount; ++seat) {
      record.decisionMicros[seat] = timers[seat]->micros();
      record.playTimes[seat] = timers[seat]->playTimes();
    }
  return record;
}

std::vector<MatchRecord> playAll(const std::vector<MatchPlan>& plans, const RulesChoice& rules,
                                 int jobs, bool timeDecisions) {
  // Sized up front so that each task assigns only its own element and the vector never reallocates
  // under the threads. Records therefore come out in plan order, whichever match ends first.
  std::vector<MatchRecord> records(plans.size());
  Progress progress(int(plans.size()));
  forEachInParallel(int(plans.size()), jobs, progress,
                    [&](int i) { records[i] = playMatch(plans[i], rules, timeDecisions); });
  return records;
}

// Walks every match once per seat and credits the result to the kind sitting there. A kind gets
// its entry together with its first slot, so no entry has zero slots and printTotals can divide by
// them.
std::map<SeatKind, KindTotals> totalsByKind(const std::vector<MatchRecord>& records) {
  std::map<SeatKind, KindTotals> totals;
  for (const MatchRecord& record : records) {
    const auto& history = record.result.history;
    for (int seat = 0; seat < kSeatCount; ++seat) {
      KindTotals& t = totals[record.plan.kinds[seat]];
      ++t.slots;
      // The winner is optional, and an empty one equals no seat, so a match without a winner
      // counts as a slot but not as a win.
      t.wins += record.result.winner == seat;
      t.hands += long(history.size());
      t.scoreSum += double(record.result.scores[seat]);
      Points before = 0;
      for (const HandRecord& hand : history) {
        // Records hold running scores, so a hand's change is the difference from the previous
        // record: 40 then 100 gives +60. A record with no score for this seat repeats the last one
        // and counts as no change.
        const Points after = seat < int(hand.scoresAfter.size()) ? hand.scoresAfter[seat] : before;
        const double change = double(after - before);
        before = after;
        if (hand.declarerSeat == seat) {
          ++t.declared;
          t.made += hand.madeContract;
          t.distributed += hand.distributed;
          t.declarerPoints += change;
        } else if (!hand.distributed) {
          ++t.defended;
          t.defeated += !hand.madeContract;
          t.defenderPoints += change;
        }
      }
    }
  }
  return totals;
}

// Prints two tables, overall results and then declaring against defending, with kinds in the order
// of the enum. Ratios whose count can be zero, such as contracts of a kind that never declared,
// print as 0.
void printTotals(const std::map<SeatKind, KindTotals>& totals) {
  std::printf("%-8s %6s %7s %17s %11s %9s %6s %9s\n", "kind", "seats", "wins", "win rate (95%)",
              "mean score", "declared", "made", "pts/hand");
  for (const auto& [kind, t] : totals) {
    const auto [low, high] = wilson(t.wins, t.slots);
    std::printf("%-8s %6ld %7ld %5.1f%% [%4.1f, %4.1f] %11.1f %8.1f%% %5.1f%% %9.2f\n",
                std::string(seatKindName(kind)).c_str(), t.slots, t.wins,
                100.0 * double(t.wins) / double(t.slots), 100 * low, 100 * high,
                t.scoreSum / double(t.slots),
                t.hands ? 100.0 * double(t.declared) / double(t.hands) : 0.0,
                t.declared ? 100.0 * double(t.made) / double(t.declared) : 0.0,
                t.hands ? t.scoreSum / double(t.hands) : 0.0);
  }
  std::printf("%-8s %9s %8s %12s %11s | %9s %9s %12s\n", "kind", "declared", "made", "distributed",
              "pts/decl", "defended", "defeated", "pts/defence");
  for (const auto& [kind, t] : totals) {
    const auto share = [](long part, long whole) {
      return whole ? 100.0 * double(part) / double(whole) : 0.0;
    };
    std::printf("%-8s %9ld %7.1f%% %11.1f%% %11.2f | %9ld %8.1f%% %12.2f\n",
                std::string(seatKindName(kind)).c_str(), t.declared, share(t.made, t.declared),
                share(t.distributed, t.declared),
                t.declared ? t.declarerPoints / double(t.declared) : 0.0, t.defended,
                share(t.defeated, t.defended),
                t.defended ? t.defenderPoints / double(t.defended) : 0.0);
  }
}

// The value at fraction `q` of a sorted, non-empty list (0.5: the median).
double quantile(const std::vector<double>& sorted, double q) {
  // The cast rounds the index down, without interpolation: of 10 values, 0.99 picks index 8, the
  // second largest, and of 4 values the median is the lower middle one. An empty list would wrap
  // size() - 1 around.
  return sorted[std::size_t(q * double(sorted.size() - 1))];
}

// Decision times per seat kind: median, 99th percentile and the slowest single decision.
void printDecisionTimes(const std::vector<MatchRecord>& records) {
  std::map<SeatKind, std::vector<double>> byKind;
  for (const MatchRecord& record : records)
    for (int seat = 0; seat < kSeatCount; ++seat) {
      auto& all = byKind[record.plan.kinds[seat]];
      all.insert(all.end(), record.decisionMicros[seat].begin(), record.decisionMicros[seat].end());
    }
  std::printf("%-8s %10s %10s %10s %12s\n", "kind", "decisions", "median us", "p99 us",
              "slowest us");
  for (auto& [kind, micros] : byKind) {
    // The lookup above creates an entry even for seats that recorded no decision, and neither
    // quantile nor back() may be given an empty list.
    if (micros.empty()) continue;
    std::sort(micros.begin(), micros.end());
    std::printf("%-8s %10zu %10.1f %10.1f %12.1f\n", std::string(seatKindName(kind)).c_str(),
                micros.size(), quantile(micros, 0.5), quantile(micros, 0.99), micros.back());
  }
}

// Card plays per seat kind and cards in hand: median, 95th percentile and the slowest.
void printPlayTimes(const std::vector<MatchRecord>& records) {
  // An entry appears only when a play is pushed into it, so no list here is empty. The pair key
  // keeps a kind's rows together, from the fewest cards to the most.
  std::map<std::pair<SeatKind, int>, std::vector<double>> byHand;
  for (const MatchRecord& record : records)
    for (int seat = 0; seat < kSeatCount; ++seat)
      for (const TimingSeat::PlayTime& play : record.playTimes[seat])
        byHand[{record.plan.kinds[seat], play.cardsInHand}].push_back(play.micros);
  std::printf("%-8s %6s %10s %10s %10s %12s\n", "kind", "cards", "plays", "median us", "p95 us",
              "slowest us");
  for (auto& [key, micros] : byHand) {
    std::sort(micros.begin(), micros.end());
    std::printf("%-8s %6d %10zu %10.1f %10.1f %12.1f\n",
                std::string(seatKindName(key.first)).c_str(), key.second, micros.size(),
                quantile(micros, 0.5), quantile(micros, 0.95), micros.back());
  }
}

void writeCsv(const std::string& path, const std::vector<MatchRecord>& records) {
  std::ofstream out(path);
  if (!out) throw std::runtime_error("cannot write " + path);
  out << "match,seed,rotation,seat0,seat1,seat2,winner,winner_kind,score0,score1,score2,hands\n";
  for (const MatchRecord& r : records) {
    const auto& kinds = r.plan.kinds;
    out << r.plan.index << ',' << r.plan.seed << ',' << r.plan.rotation << ','
        << seatKindName(kinds[0]) << ',' << seatKindName(kinds[1]) << ',' << seatKindName(kinds[2])
        << ',';
    // Both branches write exactly one comma, so a match without a winner leaves winner and
    // winner_kind empty and the scores stay in their columns.
    if (r.result.winner)
      out << *r.result.winner << ',' << seatKindName(kinds[*r.result.winner]);
    else
      out << ',';
    for (Points score : r.result.scores) out << ',' << score;
    out << ',' << r.result.history.size() << '\n';
  }
  // Flushing before the check brings out errors that buffered writes have hidden so far, such as a
  // full disk.
  if (!out.flush()) throw std::runtime_error("cannot write " + path);
}

}  // namespace

// Plans all matches, plays them, then reports on the one thread left. The tables are printed
// before the CSV is written, so they are already out if its path turns out to be unwritable and
// writeCsv throws.
int runTournament(const TournamentOptions& options) {
  const auto plans = planMatches(options.kinds, options.deals, options.seed, options.duplicate);
  std::printf("%zu matches: seats %s, %d deal sequence%s from seed %u%s\n", plans.size(),
              seatKindsText(options.kinds).c_str(), options.deals, options.deals == 1 ? "" : "s",
              options.seed, options.duplicate ? ", each played in three rotations" : "");
  const auto records =
      playAll(plans, options.rules, std::max(1, options.jobs), options.timeDecisions);
  printTotals(totalsByKind(records));
  if (options.timeDecisions) {
    printDecisionTimes(records);
    printPlayTimes(records);
  }
  writeCsv(options.csvPath, records);
  std::printf("one row per match in %s\n", options.csvPath.c_str());
  return 0;
}

}  // namespace ledrin::sim
