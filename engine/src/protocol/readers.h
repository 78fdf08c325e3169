#pragma once

// The strict field readers every protocol decoder reads through, and the card-list coding shared
// by all protocol messages. A bad value fails in one way: a ProtocolException with a fixed text
// naming the key, and nothing partly built.
//
// A missing key reads as null, so it fails every reader that does not accept null. Integers must
// be JSON integers that fit 64 bits: 3.0 written as a real is not an int.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "../card.h"
#include "../errors.h"
#include "../rules.h"

namespace ledrin {

std::int64_t readInt(const Json& object, std::string_view key);
bool readBool(const Json& object, std::string_view key);
std::string readString(const Json& object, std::string_view key);
const Json& readList(const Json& object, std::string_view key);
std::vector<std::int64_t> readIntList(const Json& object, std::string_view key);
std::vector<bool> readBoolList(const Json& object, std::string_view key);
std::optional<std::int64_t> readIntOrNull(const Json& object, std::string_view key);
Cards readCards(const Json& object, std::string_view key);
std::optional<Cards> readCardsOrNull(const Json& object, std::string_view key);
// Never fail: the value when it has the type, else false or "".
bool readBoolOr(const Json& object, std::string_view key);
std::string readStringOr(const Json& object, std::string_view key);

// Nested objects (a request inside a message, a trick play, a seat): "expected an object".
const Json& readObject(const Json& object, std::string_view key);
const Json& requireObject(const Json& value);

// Seats and per-seat lists. Outside data is checked before it can index a table: a seat must be
// 0..2 ("seat out of range: " and the value) and a per-seat list must hold exactly three entries
// ("expected 3 entries at " and the key in double quotes).
int readSeat(const Json& object, std::string_view key);
std::optional<int> readSeatOrNull(const Json& object, std::string_view key);
int checkedSeat(std::int64_t value);
PerSeat<std::int64_t> readSeatInts(const Json& object, std::string_view key);
PerSeat<bool> readSeatBools(const Json& object, std::string_view key);
// A suit index 0..3 ("suit index out of range: " and the value).
Suit checkedSuit(std::int64_t value);

Json encodeCards(const Cards& cards);
Cards decodeCards(const Json& array);
Card decodeCard(std::int64_t index);

}  // namespace ledrin
