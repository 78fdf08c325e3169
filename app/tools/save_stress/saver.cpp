#include "saver.h"

#include <cstdio>
#include <exception>
#include <memory>
#include <optional>

#include "match_engine.h"
#include "random_seat.h"
#include "saved_game.h"
#include "storage.h"

namespace ledrin::app {

namespace {

// Leaves the match from inside a save.
struct Done {
  int exitCode;
};

}  // namespace

int runSaver(const SaverOptions& options) {
  Storage storage(options.file);
  std::int64_t next = options.firstSave;
  // Resume the match a killed saver left, as the application resumes after a crash: restore the
  // snapshot and replay the hand's decisions before the seats decide again.
  std::optional<SavedGame> resumed = SavedGame::load(storage);
  SavedGame game = resumed.value_or(SavedGame());
  std::optional<MatchSnapshot> resumeFrom;
  std::shared_ptr<ReplayCursor> cursor;
  if (resumed) {
    resumeFrom = resumed->match;
    cursor = std::make_shared<ReplayCursor>(resumed->decisions);
  }

  auto log = std::make_shared<DecisionLog>();
  log->onChanged = [&](const DecisionLog& changed) {
    // While a resumed hand is replayed, the store already holds its decisions: a save now would
    // replace them with the shorter log rebuilt so far.
    if (cursor && !cursor->exhausted()) return;
    game.matchSeed = next;
    game.decisions = changed.entries();
    if (!game.save(storage)) throw Done{kSaveFailed};
    std::printf("%lld\n", static_cast<long long>(next));
    std::fflush(stdout);
    ++next;
    if (options.saves > 0 && next - options.firstSave >= options.saves) throw Done{0};
  };
  // The game page clears the log at every hand start, which saves the new snapshot.
  auto onHandStart = [&](const MatchSnapshot& snapshot) {
    game.match = snapshot;
    log->clear();
  };

  std::printf("ready\n");
  std::fflush(stdout);
  for (std::int64_t seed = options.seed;; ++seed) {
    Seats seats;
    for (int seat = 0; seat < kSeatCount; ++seat) {
      auto inner = std::make_shared<RandomSeat>(GameRandom(seed * 3 + seat));
      if (cursor)
        seats[seat] = std::make_shared<ReplayingSeat>(inner, cursor, log);
      else
        seats[seat] = std::make_shared<RecordingSeat>(inner, log);
    }
    MatchEngine engine(seats, std::make_shared<GameObserver>(), onHandStart, resumeFrom,
                       GameRandom(seed), game.rules);
    try {
      runSync(engine.run());
    } catch (const Done& done) {
      return done.exitCode;
    } catch (const std::exception& error) {
      std::fprintf(stderr, "the saved match does not resume: %s\n", error.what());
      return kNotResumable;
    }
    resumeFrom.reset();
    cursor.reset();
  }
}

}  // namespace ledrin::app
