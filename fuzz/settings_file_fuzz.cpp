// The preferences file as the application loads it at start-up: any bytes in preferences.ini,
// the rules for new matches as JSON text in "set_rules" included. Loading never fails (a value it
// cannot use is its default); the rules it reads must survive their writer.

#include <atomic>
#include <string>

#include "app_input.h"
#include "fuzz_input.h"
#include "game_settings.h"
#include "scratch_folder.h"
#include "storage.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace ledrin;
  using namespace ledrin::app;
  fuzz::silenceQt();
  // QSettings caches a file's content by path and rereads it only when the file's time stamp or
  // size changes: each input gets a name of its own, so none is read from another's cache.
  static std::atomic<unsigned long long> inputs = 0;
  const std::string name = "preferences-" + std::to_string(inputs++) + ".ini";
  const auto file = fuzz::freshScratchFolder().write(name, fuzz::asText(data, size));
  Storage storage(fuzz::qtPath(file));
  GameSettings settings(storage);
  settings.load();
  fuzz::require(GameRules::fromJson(settings.rules().toJson()) == settings.rules(),
                "rules round trip");
  return 0;
}
