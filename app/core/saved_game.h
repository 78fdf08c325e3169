#pragma once

// The unfinished local match: the snapshot taken at the start of the current hand and the
// decisions taken since, with the match's seed, rules and difficulty. Restoring the snapshot and
// replaying the decisions rebuilds the exact position, in the middle of a hand.
//
// Stored under "game_state" as compact JSON:
//   {"version": 2, "matchSeed": int, "rules": {...}, "difficulty": "normal",
//    "match": {snapshot}, "decisions": [{"kind": "bid", "value": 100}, ...]}

#include <cstdint>
#include <optional>
#include <vector>

#include "ai/ai_difficulty.h"
#include "replay.h"
#include "rules.h"
#include "snapshot.h"
#include "storage.h"

namespace ledrin::app {

// Decodes the decision's value as a replay would, so that a stored log that cannot be replayed is
// refused when it is read; throws what the decoder throws.
void checkReplayable(const Decision& decision);

struct SavedGame {
  static constexpr int kVersion = 2;

  std::int64_t matchSeed = 0;  // also seeds the opponents' names
  GameRules rules;
  AiDifficulty difficulty = AiDifficulty::normal;
  MatchSnapshot match;
  std::vector<Decision> decisions;

  Json toJson() const;
  // Replaces the stored match; false (and logged) when the write did not reach the disk, in
  // which case the previous saved match is still there.
  bool save(Storage& storage = Storage::instance()) const;

  // The stored match, or none when there is none or it cannot be read. An unreadable one, of
  // another version or refused for its content, is set aside (`SetAsideFiles`) so that the next
  // save cannot overwrite it.
  static std::optional<SavedGame> load(Storage& storage = Storage::instance());
  // Throws FormatException (or the decoders' errors) naming what is wrong, unless "version" is 2
  // and "difficulty" names a difficulty, and "matchSeed" (integer), "rules" (object), "match" (a
  // snapshot) and "decisions" (decision objects whose values have the shape of their kind) are
  // all present and well formed.
  static SavedGame fromJson(const Json& json);
  // `fromJson`, or none where it throws.
  static std::optional<SavedGame> tryFromJson(const Json& json);

  friend bool operator==(const SavedGame&, const SavedGame&) = default;
};

}  // namespace ledrin::app
