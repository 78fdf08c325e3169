/*
 * Takes typed values out of parsed JSON and throws ProtocolException when they do not fit. Keyed
 * readers look the value up through one function that turns an absent key into null; strict
 * readers then refuse it, the "OrNull" ones return none and the "Or" ones fall back. Seats, suits
 * and card indexes get a range check on top, made on the 64-bit value before it is narrowed.
 */
#include "readers.h"

#include <limits>

#include "../card_codec.h"

namespace ledrin {

namespace {

// Gives `valueAt` something lasting to refer to when there is no value.
const Json kNull;

// Absent keys, explicit nulls and lookups in a non-object all look the same to the caller. The
// reference points into `object`, or at the shared null, and nothing is copied.
const Json& valueAt(const Json& object, std::string_view key) {
  if (!object.is_object()) return kNull;
  const auto found = object.find(key);
  return found == object.end() ? kNull : *found;
}

std::string quoted(std::string_view key) {
  return "\"" + std::string(key) + "\"";
}

// Returns the exception instead of throwing it, so the `throw` stays visible in each reader. For
// "int" and "seat" the text is: expected int at "seat".
ProtocolException expected(std::string_view what, std::string_view key) {
  return ProtocolException("expected " + std::string(what) + " at " + quoted(key));
}

// A JSON integer within 64 signed bits; a large unsigned one is not.
bool isInt(const Json& value) {
  // Must come first, since `is_number_integer` is also true for unsigned values.
  // 9223372036854775808 is one above the signed maximum and would turn negative when read as
  // signed.
  if (value.is_number_unsigned())
    return value.get<std::uint64_t>() <= std::uint64_t(std::numeric_limits<std::int64_t>::max());
  return value.is_number_integer();
}

// `read` does the type checks and throws its own text first; the count is then tested before the
// three entries are indexed.
template <class T, class Read>
PerSeat<T> readThree(const Json& object, std::string_view key, Read read) {
  const auto values = read(object, key);
  if (values.size() != std::size_t(kSeatCount)) throw expected("3 entries", key);
  return PerSeat<T>{values[0], values[1], values[2]};
}

}  // namespace

std::int64_t readInt(const Json& object, std::string_view key) {
  const Json& value = valueAt(object, key);
  if (!isInt(value)) throw expected("int", key);
  return value.get<std::int64_t>();
}

bool readBool(const Json& object, std::string_view key) {
  const Json& value = valueAt(object, key);
  if (!value.is_boolean()) throw expected("bool", key);
  return value.get<bool>();
}

std::string readString(const Json& object, std::string_view key) {
  const Json& value = valueAt(object, key);
  if (!value.is_string()) throw expected("string", key);
  return value.get<std::string>();
}

// Returns the array inside `object` itself, so the result must not outlive it.
const Json& readList(const Json& object, std::string_view key) {
  const Json& value = valueAt(object, key);
  if (!value.is_array()) throw expected("list", key);
  return value;
}

std::vector<std::int64_t> readIntList(const Json& object, std::string_view key) {
  std::vector<std::int64_t> ints;
  for (const Json& element : readList(object, key)) {
    // This text has no key, unlike the one for a value that is not a list.
    if (!isInt(element)) throw ProtocolException("expected an int");
    ints.push_back(element.get<std::int64_t>());
  }
  return ints;
}

// Does not go through `readList`, so a non-list and a wrong element give the same "expected bools"
// text.
std::vector<bool> readBoolList(const Json& object, std::string_view key) {
  const Json& value = valueAt(object, key);
  if (!value.is_array()) throw expected("bools", key);
  std::vector<bool> bools;
  for (const Json& element : value) {
    if (!element.is_boolean()) throw expected("bools", key);
    bools.push_back(element.get<bool>());
  }
  return bools;
}

// None stands for null or a missing key only; a value of another type, such as "7" in quotes,
// still throws.
std::optional<std::int64_t> readIntOrNull(const Json& object, std::string_view key) {
  const Json& value = valueAt(object, key);
  if (value.is_null()) return std::nullopt;
  if (!isInt(value)) throw expected("int?", key);
  return value.get<std::int64_t>();
}

Cards readCards(const Json& object, std::string_view key) {
  return decodeCards(readList(object, key));
}

// An empty array gives an empty card list, which differs from none.
std::optional<Cards> readCardsOrNull(const Json& object, std::string_view key) {
  const Json& value = valueAt(object, key);
  if (value.is_null()) return std::nullopt;
  if (!value.is_array()) throw expected("card list?", key);
  return decodeCards(value);
}

bool readBoolOr(const Json& object, std::string_view key) {
  const Json& value = valueAt(object, key);
  // The type test guards the read, so 1 or "true" gives false and does not throw.
  return value.is_boolean() && value.get<bool>();
}

std::string readStringOr(const Json& object, std::string_view key) {
  const Json& value = valueAt(object, key);
  return value.is_string() ? value.get<std::string>() : std::string();
}

// A missing key arrives as null and fails here too, with a text that does not name the key.
const Json& readObject(const Json& object, std::string_view key) {
  return requireObject(valueAt(object, key));
}

const Json& requireObject(const Json& value) {
  if (!value.is_object()) throw ProtocolException("expected an object");
  return value;
}

// Compared before narrowing: 4294967297 cast to a 32-bit int would be 1 and pass as a real seat.
int checkedSeat(std::int64_t value) {
  if (value < 0 || value >= kSeatCount)
    throw ProtocolException("seat out of range: " + std::to_string(value));
  return int(value);
}

int readSeat(const Json& object, std::string_view key) {
  return checkedSeat(readInt(object, key));
}

// Only an absent or null seat gives none; one out of range throws.
std::optional<int> readSeatOrNull(const Json& object, std::string_view key) {
  const std::optional<std::int64_t> value = readIntOrNull(object, key);
  if (!value) return std::nullopt;
  return checkedSeat(*value);
}

PerSeat<std::int64_t> readSeatInts(const Json& object, std::string_view key) {
  return readThree<std::int64_t>(object, key, readIntList);
}

PerSeat<bool> readSeatBools(const Json& object, std::string_view key) {
  return readThree<bool>(object, key, readBoolList);
}

// The check comes before `suitAt`, so that function only gets an index below `kSuitCount`.
Suit checkedSuit(std::int64_t value) {
  if (value < 0 || value >= kSuitCount)
    throw ProtocolException("suit index out of range: " + std::to_string(value));
  return suitAt(int(value));
}

Json encodeCards(const Cards& cards) {
  Json list = Json::array();
  for (Card card : cards) list.push_back(card.index());
  return list;
}

// Callers check for an array first: looping over a JSON null runs zero times and would pass as an
// empty list.
Cards decodeCards(const Json& array) {
  Cards cards;
  for (const Json& element : array) cards.push_back(cardFromIndexChecked(element));
  return cards;
}

// Valid indexes run from 0 to `kDeckSize` - 1, tested while still in 64 bits.
Card decodeCard(std::int64_t index) {
  if (index < 0 || index >= kDeckSize)
    throw ProtocolException("card index out of range: " + std::to_string(index));
  return Card::fromIndex(int(index));
}

}  // namespace ledrin
