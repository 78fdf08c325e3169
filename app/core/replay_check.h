#pragma once

// Whether an archived match is the match the engine plays from its stored seeds and decisions.
// Every hand is played again from its stored start with its stored decisions: the first deal must
// be the one the match seed gives, each hand's questions must be the logged ones, the hand must be
// scored as recorded, and the next deal must be the next stored start. A match that passes shows
// the same on the table in a replay as it did when it was played.

#include <QString>
#include <cstddef>
#include <optional>

namespace ledrin::app {

struct ArchivedMatch;

// Where a stored match and the engine part ways.
struct ReplayFault {
  int hand = 0;              // index into `ArchivedMatch::hands`
  std::size_t decision = 0;  // decisions of that hand replayed before the fault
  QString reason;            // in English, for the log and the import message's detail
};

// The first fault of the match, none when every hand replays as stored.
std::optional<ReplayFault> findReplayFault(const ArchivedMatch& match);

}  // namespace ledrin::app
