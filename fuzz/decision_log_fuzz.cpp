// Stored decision logs: decoding either fails with the log's own errors or gives decisions that
// survive the log's writer; every stored answer is then decoded as its kind would be on replay.

#include "errors.h"
#include "fuzz_input.h"
#include "replay.h"

namespace {

void decodeAnswer(const ledrin::Decision& decision) {
  using namespace ledrin;
  try {
    switch (decision.kind) {
      case DecisionKind::bid:
        encodeBid(decodeBid(decision.value));
        break;
      case DecisionKind::distribute:
      case DecisionKind::hiddenGame:
      case DecisionKind::unhide:
        decodeFlag(decision.value, decision.kind);
        break;
      case DecisionKind::discard:
        encodeGifts(decodeGifts(decision.value));
        break;
      case DecisionKind::raise:
        decodeRaise(decision.value);
        break;
      case DecisionKind::play:
        decodePlay(decision.value);
        break;
    }
  } catch (const TypeError&) {
  } catch (const ProtocolException&) {
  } catch (const FormatException&) {
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace ledrin;
  const std::optional<Json> json = fuzz::asJson(data, size);
  if (!json) return 0;
  try {
    const std::vector<Decision> decisions = DecisionLog::decode(*json);
    DecisionLog log;
    for (const Decision& decision : decisions) log.add(decision);
    fuzz::require(DecisionLog::decode(log.toJson()) == decisions, "decision log round trip");
    for (const Decision& decision : decisions) decodeAnswer(decision);
  } catch (const FormatException&) {
  }
  return 0;
}
