// The saved match as the application finds it at start-up: the file is read through the store,
// and a match that reads is resumed as the game page resumes it: the engine restored from the
// snapshot, every seat replaying the logged decisions and then playing on (here at random) to the
// end of that hand. The application catches what the engine throws (a divergence, a refused
// decision) and offers a new match, so exceptions are expected; a crash, a hang or a sanitizer's
// report is a finding. What reads must also survive the saved match's writer.

#include <exception>
#include <memory>

#include "app_input.h"
#include "fuzz_input.h"
#include "match_engine.h"
#include "random_seat.h"
#include "replay.h"
#include "saved_game.h"
#include "scratch_folder.h"
#include "storage.h"

namespace {

using namespace ledrin;

struct HandOver {};

void resume(const app::SavedGame& saved) {
  auto cursor = std::make_shared<ReplayCursor>(saved.decisions);
  auto log = std::make_shared<DecisionLog>();
  Seats seats;
  for (int seat = 0; seat < kSeatCount; ++seat)
    seats[seat] = std::make_shared<ReplayingSeat>(std::make_shared<RandomSeat>(GameRandom(seat)),
                                                  cursor, log);
  // The first report is the resumed hand itself; the next one starts a hand the input never held.
  int handsStarted = 0;
  auto onHandStart = [&handsStarted](const MatchSnapshot&) {
    if (++handsStarted > 1) throw HandOver{};
  };
  MatchEngine engine(seats, std::make_shared<GameObserver>(), onHandStart, saved.match,
                     GameRandom(saved.matchSeed), saved.rules);
  try {
    runSync(engine.run());
  } catch (const HandOver&) {
  } catch (const std::exception&) {
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace ledrin::app;
  fuzz::silenceQt();
  const fuzz::ScratchFolder& folder = fuzz::freshScratchFolder();
  folder.write(Storage::kGameStateFile, fuzz::asText(data, size));
  Storage storage(fuzz::qtPath(folder.path() / "preferences.ini"));
  const std::optional<SavedGame> saved = SavedGame::load(storage);
  if (!saved) return 0;
  fuzz::require(SavedGame::tryFromJson(saved->toJson()) == saved, "saved match round trip");
  resume(*saved);
  return 0;
}
