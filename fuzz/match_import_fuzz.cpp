// A match file shared from outside, as the person imports it: the strict reader, which also
// replays every hand, either refuses it with a reason or gives a match; a match it accepts must
// come back unchanged when exported and imported again.

#include "app_input.h"
#include "fuzz_input.h"
#include "match_exchange.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace ledrin::app;
  ledrin::fuzz::silenceQt();
  const auto imported =
      importMatch(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
  const auto* match = std::get_if<ArchivedMatch>(&imported);
  if (!match) return 0;
  const auto again = importMatch(exportMatch(*match));
  const auto* reread = std::get_if<ArchivedMatch>(&again);
  ledrin::fuzz::require(reread && *reread == *match, "imported match round trip");
  return 0;
}
