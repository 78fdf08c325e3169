#pragma once

// A saved match at the start of its first hand, as the game page stores it: for tests of the
// screens that must notice one, end one or resume one.

#include <QtGlobal>

#include "match_engine.h"
#include "random_seat.h"
#include "saved_game.h"
#include "task.h"

namespace ledrin::app::testing {

inline SavedGame savedMatchAtFirstHand(std::int64_t seed = 77) {
  struct Stop {};
  SavedGame game;
  game.matchSeed = seed;
  auto onHandStart = [&game](const MatchSnapshot& snapshot) {
    game.match = snapshot;
    throw Stop();
  };
  Seats seats;
  for (int seat = 0; seat < 3; ++seat)
    seats[seat] = std::make_shared<RandomSeat>(GameRandom(seed + seat));
  MatchEngine engine(seats, std::make_shared<GameObserver>(), onHandStart, std::nullopt,
                     GameRandom(seed), game.rules);
  try {
    runSync(engine.run());
  } catch (const Stop&) {
    return game;
  }
  qFatal("the match never reached its first hand");
}

}  // namespace ledrin::app::testing
