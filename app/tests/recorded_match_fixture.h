#pragma once

// A real match for the archive's tests: the engine plays it between classic players of the first
// level while a recorder keeps its archive record, as the game page does.

#include <functional>
#include <optional>

#include "ai/classic_ai.h"
#include "match_engine.h"
#include "match_recorder.h"

namespace ledrin::app::fixture {

constexpr std::int64_t kSeed = 4242;

inline MatchHeader header(const GameRules& rules = GameRules()) {
  return MatchHeader{rules,
                     AiDifficulty::easy,
                     kSeed,
                     {{"You", "person"}, {"Anna", "classic-0"}, {"Boris", "classic-0"}}};
}

// Leaves the match from the hand-start callback.
struct Stop {};

// What the saved match held when a run stopped: the running hand's snapshot and decisions.
struct SavedAt {
  MatchSnapshot snapshot;
  std::vector<Decision> decisions;
};

// Plays the match of `kSeed` between three classic players of the first level from `from` (or the
// start), telling the recorder every hand start and decision; `stopAt` ends the run when that hand
// starts, after the record was kept and before the saved match moved on. The match's result, or
// none when stopped.
inline std::optional<MatchResult> play(MatchRecorder& recorder,
                                       std::optional<MatchSnapshot> from = std::nullopt,
                                       std::optional<int> stopAt = std::nullopt,
                                       SavedAt* stopped = nullptr,
                                       const GameRules& rules = GameRules()) {
  auto log = std::make_shared<DecisionLog>();
  log->onChanged = [&](const DecisionLog& changed) { recorder.decisionsChanged(changed.entries()); };
  Seats seats;
  for (int seat = 0; seat < kSeatCount; ++seat)
    seats[seat] = std::make_shared<RecordingSeat>(
        std::make_shared<ClassicAi>(0, GameRandom(kSeed * 3 + seat), seat), log);
  MatchSnapshot running;
  auto onHandStart = [&](const MatchSnapshot& snapshot) {
    // As the game page does it: the record is kept first, then the saved match moves on.
    recorder.handStarted(snapshot, false);
    if (stopAt && snapshot.handNo == *stopAt) {
      if (stopped) *stopped = SavedAt{running, log->entries()};
      throw Stop{};
    }
    running = snapshot;
    log->clear();
  };
  MatchEngine engine(seats, std::make_shared<GameObserver>(), onHandStart, from, GameRandom(kSeed),
                     rules);
  try {
    return runSync(engine.run());
  } catch (const Stop&) {
    return std::nullopt;
  }
}

// The whole match of `kSeed` under `rules`, finished and archived, as the archive reads it back.
inline ArchivedMatch recordedMatch(MatchArchive& archive, const GameRules& rules = GameRules()) {
  MatchRecorder recorder(archive, header(rules));
  const std::optional<MatchResult> result =
      play(recorder, std::nullopt, std::nullopt, nullptr, rules);
  recorder.finish(result->winner, result->history, false);
  return archive.matches().front();
}

}  // namespace ledrin::app::fixture
