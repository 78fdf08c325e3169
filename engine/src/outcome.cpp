/*
 * Maps score events to text names and back, and looks up a record's per-seat values behind a
 * bounds check.
 */
#include "outcome.h"

namespace ledrin {

namespace {
// Indexed by the enum's value, so the order must match ScoreEvent: trap is 5 and finds the sixth
// name.
constexpr std::string_view kEventNames[] = {"none",         "mountedBarrel", "fellOffBarrel",
                                            "barrelZeroed", "boltPenalty",   "trap"};
}

std::string_view scoreEventName(ScoreEvent event) {
  return kEventNames[int(event)];
}

std::optional<ScoreEvent> scoreEventFromName(std::string_view name) {
  for (int i = 0; i < int(std::size(kEventNames)); ++i)
    if (kEventNames[i] == name) return ScoreEvent(i);
  return std::nullopt;
}

ScoreEvent HandRecord::eventFor(int seat) const {
  return seat >= 0 && seat < int(scoreEvents.size()) ? scoreEvents[seat] : ScoreEvent::none;
}

Points HandRecord::barrelTriesFor(int seat) const {
  return seat >= 0 && seat < int(barrelAttemptsAfter.size()) ? barrelAttemptsAfter[seat] : 0;
}

}  // namespace ledrin
