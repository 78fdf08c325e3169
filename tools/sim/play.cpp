/*
 * Plays a single match on the calling thread and prints it as it goes: first the seed, seats and
 * rules, then a heading per hand, with the observer's trace between headings.
 */
#include <iostream>

#include "commands.h"
#include "match_engine.h"
#include "seats.h"
#include "trace_observer.h"

namespace ledrin::sim {

int runPlay(std::uint32_t seed, const PerSeat<SeatKind>& kinds, const RulesChoice& choice) {
  const GameRules rules = rulesForMatch(choice, seed);
  std::cout << "Match " << seed << ", seats " << seatKindsText(kinds) << '\n';
  std::cout << "House rules: " << rules.toJson().dump() << '\n';
  auto printHandStart = [](const MatchSnapshot& snapshot) {
    std::cout << "Hand " << snapshot.handNo + 1 << ": " << seatName(snapshot.firstBidder)
              << " bids first; scores " << snapshot.scores[0] << " / " << snapshot.scores[1]
              << " / " << snapshot.scores[2] << '\n';
  };
  // The same seed feeds the seats and the engine, so both are set by one number.
  MatchEngine engine(makeSeats(kinds, seed), std::make_shared<TraceObserver>(std::cout),
                     printHandStart, std::nullopt, GameRandom(seed), rules);
  runSync(engine.run());
  return 0;
}

}  // namespace ledrin::sim
