#pragma once

// The match at the start of a hand: everything the match engine needs to continue from there.
// Its JSON form is the "match" member of the saved game; the hand-record object is also carried
// by the online hand-scored event.

#include <optional>
#include <vector>

#include "card.h"
#include "outcome.h"
#include "rules.h"

namespace ledrin {

struct MatchSnapshot {
  std::uint32_t rngState = 0;
  Cards deck;
  std::vector<Points> scores;
  std::vector<Points> barrelAttempts;
  std::vector<Points> barrelFalls;
  std::vector<Points> distributionCounts;
  std::vector<Points> boltCounts;
  std::vector<Points> boltsInARow;
  std::vector<HandRecord> history;
  bool goldenRingArmed = false;
  Points handsSinceGoldenCheck = 0;
  bool anyMadeOrderSinceGoldenCheck = false;
  int firstBidder = 0;  // the seat that bids first in the hand about to be dealt
  int handNo = 0;       // the number of that hand, 0 for the first
  // The hand's deal when it was set rather than shuffled (the test console's strong hand), as the
  // deck `Deal::fromDeck` reads: that deal neither draws from the random source nor changes
  // `deck`. Written only when present, so files without it read as before.
  std::optional<Cards> presetDeck;

  // Keys in field order.
  Json toJson() const;
  // Strict: any violation throws FormatException naming the key (a deck entry that is no card
  // index throws the card-index ProtocolException) and nothing is repaired, except that a missing
  // or non-array "barrelFalls" becomes zeros as long as "scores". The deck must hold each card
  // once and "firstBidder" must be a seat. "rngState" keeps its low 32 bits, as the random
  // source's own state setter does.
  static MatchSnapshot fromJson(const Json& json);

  friend bool operator==(const MatchSnapshot&, const MatchSnapshot&) = default;
};

Json handRecordToJson(const HandRecord& record);
// Strict on the required keys. "scoreEvents" reads any text naming no event as none, and as an
// empty list when missing or not an array; "barrelAttemptsAfter" is empty unless it is an array of
// integers.
HandRecord handRecordFromJson(const Json& json);

}  // namespace ledrin
