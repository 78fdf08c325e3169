#include "snapshot.h"

#include <bitset>
#include <climits>
#include <cstdint>
#include <string>
#include <string_view>

#include "card_codec.h"
#include "errors.h"
#include "match_engine.h"

namespace ledrin {

namespace {

// Because this never returns, callers may dereference the looked-up pointer right after their
// check. The key is quoted in the message: "deck" with "must be an array" reads as `"deck" must be
// an array`.
[[noreturn]] void violated(std::string_view key, std::string_view rule) {
  throw FormatException("\"" + std::string(key) + "\" " + std::string(rule));
}

// The member, or null when it is missing: every "must" below fails on a missing key too.
const Json* member(const Json& object, std::string_view key) {
  // The returned pointer refers into `object`, so it is good only while that object lives
  // unchanged.
  auto it = object.find(std::string(key));
  return it == object.end() ? nullptr : &*it;
}

// A JSON integer that fits `Points`; unsigned numbers above the signed range do not.
bool isPoints(const Json* value) {
  // The integer test is true for unsigned numbers too, so the second test has to catch 2^63 and
  // above, which would otherwise turn negative in the conversion. A number written as 5.0 is a
  // float and fails.
  return value && value->is_number_integer() &&
         !(value->is_number_unsigned() && value->get<std::uint64_t>() > std::uint64_t(INT64_MAX));
}

// What a stored number may be. A saved or archived match comes from a file that may have been
// damaged or edited: no rule lets a score come near a million (a match ends by 10,000 at most), and
// no count outgrows the hands a match may last, so anything beyond is refused here instead of
// overflowing where the table adds and doubles scores, or indexing by a negative hand.
struct Bounds {
  Points low;
  Points high;
};
constexpr Points kScoreBound = 1'000'000;
constexpr Bounds kScore{-kScoreBound, kScoreBound};
constexpr Bounds kContract{0, kScoreBound};
constexpr Bounds kCount{0, MatchEngine::kMaxHands};
constexpr Bounds kSeat{0, kSeatCount - 1};

void checkBounds(Points value, std::string_view key, Bounds bounds) {
  if (value < bounds.low || value > bounds.high)
    violated(key, "must lie between " + std::to_string(bounds.low) + " and " +
                      std::to_string(bounds.high) + ", not " + std::to_string(value));
}

Points readPoints(const Json& object, std::string_view key, Bounds bounds) {
  const Json* value = member(object, key);
  if (!isPoints(value)) violated(key, "must be an integer");
  checkBounds(value->get<Points>(), key, bounds);
  return value->get<Points>();
}

int readInt(const Json& object, std::string_view key, Bounds bounds) {
  return int(readPoints(object, key, bounds));  // every Bounds above fits an int
}

bool readBool(const Json& object, std::string_view key) {
  const Json* value = member(object, key);
  if (!value || !value->is_boolean()) violated(key, "must be a boolean");
  return value->get<bool>();
}

// Accepts a null pointer, so callers can pass the lookup result straight in. An empty array counts
// as a list of integers.
bool isPointsList(const Json* value) {
  if (!value || !value->is_array()) return false;
  for (const Json& entry : *value)
    if (!isPoints(&entry)) return false;
  return true;
}

// Does no checking of its own: the list must already have passed `isPointsList`.
std::vector<Points> toPoints(const Json& list) {
  std::vector<Points> out;
  out.reserve(list.size());
  for (const Json& entry : list) out.push_back(entry.get<Points>());
  return out;
}

// A per-seat list holds at most one entry per seat. Shorter lists are tolerated as they always
// were: the engine leaves the missing seats at zero, and every reader of a record checks a seat
// against its list's length.
void checkSeatList(std::size_t size, std::string_view key) {
  if (size > std::size_t(kSeatCount)) violated(key, "must hold at most one entry per seat");
}

std::vector<Points> readPointsList(const Json& object, std::string_view key, Bounds bounds) {
  const Json* value = member(object, key);
  if (!isPointsList(value)) violated(key, "must be an array of integers");
  checkSeatList(value->size(), key);
  std::vector<Points> points = toPoints(*value);
  for (Points entry : points) checkBounds(entry, key, bounds);
  return points;
}

std::vector<bool> readBoolList(const Json& object, std::string_view key) {
  const Json* value = member(object, key);
  if (!value || !value->is_array()) violated(key, "must be an array of booleans");
  checkSeatList(value->size(), key);
  std::vector<bool> out;
  out.reserve(value->size());
  for (const Json& entry : *value) {
    if (!entry.is_boolean()) violated(key, "must be an array of booleans");
    out.push_back(entry.get<bool>());
  }
  return out;
}

// Each of the 24 cards exactly once. The deal reads all 24 positions, so a short deck would run
// off its end, and a repeated card would put one card in two hands.
Cards readDeck(const Json& object, const char* key = "deck") {
  const Json* value = member(object, key);
  if (!value || !value->is_array()) violated(key, "must be an array");
  Cards deck;
  deck.reserve(value->size());
  std::bitset<kDeckSize> seen;
  for (const Json& entry : *value) {
    const Card card = cardFromIndexChecked(entry);
    if (seen.test(card.index())) violated(key, "must hold each of the 24 cards once");
    seen.set(card.index());
    deck.push_back(card);
  }
  if (deck.size() != kDeckSize) violated(key, "must hold each of the 24 cards once");
  return deck;
}

// Snapshots from before barrel falls were counted have none: every seat has fallen 0 times.
std::vector<Points> readBarrelFalls(const Json& object, std::size_t seatCount) {
  const Json* value = member(object, "barrelFalls");
  if (!value || !value->is_array()) return std::vector<Points>(seatCount, 0);
  return readPointsList(object, "barrelFalls", kCount);
}

// Any text that names no event, and any entry that is no text, reads as none.
std::vector<ScoreEvent> readScoreEvents(const Json& object) {
  const Json* value = member(object, "scoreEvents");
  std::vector<ScoreEvent> events;
  if (!value || !value->is_array()) return events;
  events.reserve(value->size());
  for (const Json& entry : *value) {
    std::optional<ScoreEvent> event;
    if (entry.is_string()) event = scoreEventFromName(entry.get_ref<const std::string&>());
    // An unreadable entry becomes none rather than being skipped, so the entries after it keep
    // their positions.
    events.push_back(event.value_or(ScoreEvent::none));
  }
  return events;
}

std::vector<Points> readBarrelAttemptsAfter(const Json& object) {
  const Json* value = member(object, "barrelAttemptsAfter");
  return isPointsList(value) ? readPointsList(object, "barrelAttemptsAfter", kCount)
                             : std::vector<Points>{};
}

// Keeps the low 32 bits, as `GameRandom::setState` does: 2^32 + 5 reads as 5, -1 as 2^32 - 1.
std::uint32_t readRngState(const Json& object) {
  const Json* value = member(object, "rngState");
  if (!value || !value->is_number_integer()) violated("rngState", "must be an integer");
  // Each number is fetched in the signedness it was parsed with, since an unsigned one may lie
  // above the signed 64-bit range and a negative one has no unsigned form. The cast to 32 bits
  // then wraps modulo 2^32.
  return value->is_number_unsigned() ? std::uint32_t(value->get<std::uint64_t>())
                                     : std::uint32_t(value->get<std::int64_t>());
}

std::vector<HandRecord> readHistory(const Json& object) {
  const Json* value = member(object, "history");
  if (!value || !value->is_array()) violated("history", "must be an array of objects");
  std::vector<HandRecord> history;
  history.reserve(value->size());
  for (const Json& entry : *value) {
    // Checked here as well as in `handRecordFromJson`, so that the error names "history". A fault
    // inside an entry names the inner key instead, such as "contract".
    if (!entry.is_object()) violated("history", "must be an array of objects");
    history.push_back(handRecordFromJson(entry));
  }
  return history;
}

Json cardIndices(const Cards& cards) {
  // Starts as an explicit array so that an empty list is written as [] and not as null. Deck order
  // is kept, and `readDeck` restores it.
  Json list = Json::array();
  for (Card card : cards) list.push_back(card.index());
  return list;
}

}  // namespace

// The keys written here must match those read by `handRecordFromJson`; renaming one on one side
// makes a required key fail on load or an optional one silently fall back.
Json handRecordToJson(const HandRecord& record) {
  Json events = Json::array();
  for (ScoreEvent event : record.scoreEvents) events.push_back(scoreEventName(event));
  Json json = Json::object();
  json["declarerSeat"] = record.declarerSeat;
  json["contract"] = record.contract;
  json["madeContract"] = record.madeContract;
  json["distributed"] = record.distributed;
  json["goldenDouble"] = record.goldenDouble;
  json["scoresAfter"] = record.scoresAfter;
  json["tookBolt"] = record.tookBolt;
  json["scoreEvents"] = std::move(events);
  json["barrelAttemptsAfter"] = record.barrelAttemptsAfter;
  return json;
}

HandRecord handRecordFromJson(const Json& json) {
  if (!json.is_object()) throw FormatException("a hand record must be an object");
  HandRecord record;
  record.declarerSeat = readInt(json, "declarerSeat", kSeat);
  record.contract = readPoints(json, "contract", kContract);
  record.madeContract = readBool(json, "madeContract");
  record.distributed = readBool(json, "distributed");
  record.goldenDouble = readBool(json, "goldenDouble");
  record.scoresAfter = readPointsList(json, "scoresAfter", kScore);
  record.tookBolt = readBoolList(json, "tookBolt");
  record.scoreEvents = readScoreEvents(json);
  record.barrelAttemptsAfter = readBarrelAttemptsAfter(json);
  return record;
}

Json MatchSnapshot::toJson() const {
  Json history = Json::array();
  for (const HandRecord& record : this->history) history.push_back(handRecordToJson(record));
  Json json = Json::object();
  json["rngState"] = rngState;
  json["deck"] = cardIndices(deck);
  json["scores"] = scores;
  json["barrelAttempts"] = barrelAttempts;
  json["barrelFalls"] = barrelFalls;
  json["distributionCounts"] = distributionCounts;
  json["boltCounts"] = boltCounts;
  json["boltsInARow"] = boltsInARow;
  json["history"] = std::move(history);
  json["goldenRingArmed"] = goldenRingArmed;
  json["handsSinceGoldenCheck"] = handsSinceGoldenCheck;
  json["anyMadeOrderSinceGoldenCheck"] = anyMadeOrderSinceGoldenCheck;
  json["firstBidder"] = firstBidder;
  json["handNo"] = handNo;
  if (presetDeck) json["presetDeck"] = cardIndices(*presetDeck);
  return json;
}

MatchSnapshot MatchSnapshot::fromJson(const Json& json) {
  if (!json.is_object()) throw FormatException("a match snapshot must be an object");
  MatchSnapshot snapshot;
  snapshot.rngState = readRngState(json);
  snapshot.deck = readDeck(json);
  snapshot.scores = readPointsList(json, "scores", kScore);
  snapshot.barrelAttempts = readPointsList(json, "barrelAttempts", kCount);
  snapshot.barrelFalls = readBarrelFalls(json, snapshot.scores.size());
  snapshot.distributionCounts = readPointsList(json, "distributionCounts", kCount);
  snapshot.boltCounts = readPointsList(json, "boltCounts", kCount);
  snapshot.boltsInARow = readPointsList(json, "boltsInARow", kCount);
  snapshot.history = readHistory(json);
  snapshot.goldenRingArmed = readBool(json, "goldenRingArmed");
  snapshot.handsSinceGoldenCheck = readPoints(json, "handsSinceGoldenCheck", kCount);
  snapshot.anyMadeOrderSinceGoldenCheck = readBool(json, "anyMadeOrderSinceGoldenCheck");
  // The engine indexes its per-seat arrays by the first bidder at once.
  snapshot.firstBidder = readInt(json, "firstBidder", kSeat);
  snapshot.handNo = readInt(json, "handNo", {0, MatchEngine::kMaxHands - 1});
  if (member(json, "presetDeck")) snapshot.presetDeck = readDeck(json, "presetDeck");
  return snapshot;
}

}  // namespace ledrin
