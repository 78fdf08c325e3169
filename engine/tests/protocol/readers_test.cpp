/*
 * Checks the small JSON readers that protocol decoding is built from: which values each accepts,
 * and the exact text of the ProtocolException for those it refuses. The refusal table runs one
 * reader per row through failureOf, and the acceptance test reads many fields out of a single
 * object. The last test sends whole card lists out and back.
 */
#include "protocol/readers.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace ledrin {
namespace {

Json object(const char* text) {
  return Json::parse(text);
}

// Runs `read` and gives the ProtocolException's text, or "" when it succeeded.
std::string failureOf(const std::function<void()>& read) {
  // Other exception types are not caught, so a JSON text that fails to parse is never mistaken for
  // a reader's refusal.
  try {
    read();
  } catch (const ProtocolException& error) {
    return error.what();
  }
  return "";
}

TEST(ProtocolReaders, RefuseWhatTheyCannotReadWithTheirOwnText) {
  struct Case {
    const char* json;
    std::function<void(const Json&)> read;
    const char* failure;
  };
  // 3.0 is refused although its value is whole, because only JSON integers count as ints.
  // 18446744073709551615 is 2^64 - 1, too large for a signed 64-bit result, and must fail instead
  // of wrapping to -1. A bad element in an int or card list gives a text without the key, while a
  // bad element in a bool list names it. The per-seat readers want exactly 3 entries, so both 2
  // and 4 are refused.
  const std::vector<Case> cases = {
      {R"({"a": "1"})", [](const Json& j) { readInt(j, "a"); }, R"(expected int at "a")"},
      {R"({"a": 3.0})", [](const Json& j) { readInt(j, "a"); }, R"(expected int at "a")"},
      {R"({"a": null})", [](const Json& j) { readInt(j, "a"); }, R"(expected int at "a")"},
      {R"({})", [](const Json& j) { readInt(j, "a"); }, R"(expected int at "a")"},
      {R"({"a": 18446744073709551615})", [](const Json& j) { readInt(j, "a"); },
       R"(expected int at "a")"},
      {R"({"a": 1})", [](const Json& j) { readBool(j, "a"); }, R"(expected bool at "a")"},
      {R"({"a": 1})", [](const Json& j) { readString(j, "a"); }, R"(expected string at "a")"},
      {R"({"a": {}})", [](const Json& j) { readList(j, "a"); }, R"(expected list at "a")"},
      {R"({"a": 1})", [](const Json& j) { readIntList(j, "a"); }, R"(expected list at "a")"},
      {R"({"a": [1, "2"]})", [](const Json& j) { readIntList(j, "a"); }, "expected an int"},
      {R"({"a": [true, 1]})", [](const Json& j) { readBoolList(j, "a"); },
       R"(expected bools at "a")"},
      {R"({"a": true})", [](const Json& j) { readIntOrNull(j, "a"); }, R"(expected int? at "a")"},
      {R"({"a": [24]})", [](const Json& j) { readCards(j, "a"); }, "card index out of range: 24"},
      {R"({"a": [-1]})", [](const Json& j) { readCards(j, "a"); }, "card index out of range: -1"},
      {R"({"a": ["x"]})", [](const Json& j) { readCards(j, "a"); }, "expected an int"},
      {R"({"widow": 5})", [](const Json& j) { readCardsOrNull(j, "widow"); },
       R"(expected card list? at "widow")"},
      {R"({"a": []})", [](const Json& j) { readObject(j, "a"); }, "expected an object"},
      {R"({"a": 3})", [](const Json& j) { readSeat(j, "a"); }, "seat out of range: 3"},
      {R"({"a": -1})", [](const Json& j) { readSeatOrNull(j, "a"); }, "seat out of range: -1"},
      {R"({"a": [1, 2]})", [](const Json& j) { readSeatInts(j, "a"); },
       R"(expected 3 entries at "a")"},
      {R"({"a": [true, true, true, true]})", [](const Json& j) { readSeatBools(j, "a"); },
       R"(expected 3 entries at "a")"},
  };
  for (const Case& c : cases) {
    // Parsed outside the lambda, so the text compared can come only from the reader.
    const Json json = object(c.json);
    EXPECT_EQ(failureOf([&] { c.read(json); }), c.failure) << c.json;
  }
}

TEST(ProtocolReaders, ReadWhatTheyAccept) {
  // Holds one value for each reader, with null under two keys; "missing" is deliberately no key
  // here.
  const Json j = object(R"({"i": -7, "b": true, "s": "x", "l": [1, 2], "bl": [false, true],
      "n": null, "c": [0, 23], "w": null, "seats": [1, 2, 0], "flags": [true, false, true]})");
  EXPECT_EQ(readInt(j, "i"), -7);
  EXPECT_TRUE(readBool(j, "b"));
  EXPECT_EQ(readString(j, "s"), "x");
  EXPECT_EQ(readIntList(j, "l"), (std::vector<std::int64_t>{1, 2}));
  EXPECT_EQ(readBoolList(j, "bl"), (std::vector<bool>{false, true}));
  EXPECT_EQ(readIntOrNull(j, "n"), std::nullopt);
  // A missing key and an explicit null both read as no value, but a present value of the wrong
  // type is still an error.
  EXPECT_EQ(readIntOrNull(j, "missing"), std::nullopt);
  EXPECT_EQ(readIntOrNull(j, "i"), -7);
  // 0 and 23 are the two ends of the valid card range.
  EXPECT_EQ(readCards(j, "c"), (Cards{Card::fromIndex(0), Card::fromIndex(23)}));
  EXPECT_EQ(readCardsOrNull(j, "w"), std::nullopt);
  EXPECT_EQ(readCardsOrNull(j, "missing"), std::nullopt);
  EXPECT_EQ(readSeatInts(j, "seats"), (PerSeat<std::int64_t>{1, 2, 0}));
  EXPECT_EQ(readSeatBools(j, "flags"), (PerSeat<bool>{true, false, true}));
  // The lenient pair never fails.
  EXPECT_TRUE(readBoolOr(j, "b"));
  // The int -7 is not converted to true: a value of the wrong type reads as false, just as a
  // missing string reads as "".
  EXPECT_FALSE(readBoolOr(j, "i"));
  EXPECT_EQ(readStringOr(j, "s"), "x");
  EXPECT_EQ(readStringOr(j, "missing"), "");
}

TEST(ProtocolReaders, CardListsRoundTrip) {
  EXPECT_EQ(encodeCards({}), Json::array());
  EXPECT_TRUE(decodeCards(Json::array()).empty());
  Cards all;
  // Built from the highest index down, so a reader or writer that sorted the cards would fail the
  // comparison.
  for (int i = kDeckSize - 1; i >= 0; --i) all.push_back(Card::fromIndex(i));
  EXPECT_EQ(decodeCards(encodeCards(all)), all);
  EXPECT_EQ(decodeCard(22), Card::fromIndex(22));
  EXPECT_EQ(failureOf([] { decodeCard(24); }), "card index out of range: 24");
}

}  // namespace
}  // namespace ledrin
