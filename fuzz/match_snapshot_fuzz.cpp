// Saved match snapshots: reading either fails with the reader's own errors or gives a snapshot
// that survives its writer.

#include "errors.h"
#include "fuzz_input.h"
#include "snapshot.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace ledrin;
  const std::optional<Json> json = fuzz::asJson(data, size);
  if (!json) return 0;
  try {
    const MatchSnapshot snapshot = MatchSnapshot::fromJson(*json);
    fuzz::require(MatchSnapshot::fromJson(snapshot.toJson()) == snapshot, "snapshot round trip");
  } catch (const FormatException&) {
  } catch (const ProtocolException&) {
  }
  return 0;
}
