/*
 * Checks parsing of JSON text and files under limits on size, nesting depth and repeated keys, and
 * the short descriptions given of parsed values. Most refusal cases build a text, pass it through
 * a helper that turns the outcome into a string, and compare that with the exact message or its
 * prefix. File cases expect exceptions directly, since some of them are not format errors.
 */
#include "json_text.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "errors.h"

namespace ledrin {
namespace {

// With `open` as `{"b":` and two levels this gives `{"b":{"b":}}`: the innermost value is missing,
// so such a text is nested but not valid JSON.
std::string nested(int levels, std::string_view open = "[", std::string_view close = "]") {
  std::string text;
  for (int i = 0; i < levels; ++i) text += open;
  for (int i = 0; i < levels; ++i) text += close;
  return text;
}

// Only FormatException becomes text; another exception type escapes and fails the calling test.
std::string failure(std::string_view text, const JsonLimits& limits = {}) {
  try {
    parseJson(text, limits);
  } catch (const FormatException& error) {
    return error.what();
  }
  return "parsed";
}

TEST(JsonText, RefusesDeepNestingBeforeParsing) {
  // 100,000 levels overflowed the stack wherever a copy or a dump of the value recursed.
  EXPECT_EQ(failure(nested(100'000)), "JSON nested deeper than 64 levels");
  // The innermost object has no value, so getting the depth message rather than a syntax error
  // shows that depth is checked first.
  EXPECT_EQ(failure(R"({"a":)" + nested(100'000, "{\"b\":", "}") + "}"),
            "JSON nested deeper than 64 levels");
  EXPECT_EQ(failure(nested(64)), "parsed");
  EXPECT_EQ(failure(nested(65)), "JSON nested deeper than 64 levels");
  EXPECT_EQ(failure(nested(3), {.maxDepth = 2}), "JSON nested deeper than 2 levels");
}

TEST(JsonText, BracketsInsideTextsDoNotCount) {
  // In `"k\\"` the backslash escapes a backslash, so the next quote does close the key. Only the
  // outer list and the object count, giving 2.
  const std::string text = R"(["[[[[", "\"[[[", {"k\\": "{{{{"}])";
  EXPECT_EQ(jsonNestingDepth(text, 64), 2);
  EXPECT_EQ(parseJson(text, {.maxDepth = 2})[2]["k\\"], "{{{{");
}

TEST(JsonText, RefusesOversizedAndMalformedTexts) {
  EXPECT_EQ(failure("[1, 2, 3]", {.maxBytes = 8}),
            "JSON text of 9 bytes is larger than the limit of 8");
  // The text is exactly 6 bytes: the limit itself is allowed.
  EXPECT_EQ(failure("[1, 2]", {.maxBytes = 6}), "parsed");
  // `]]][[[` closes before it opens, and must still end as a syntax error.
  for (const char* bad : {"", "{", "[1,]", "1e999", "\"\xff\"", "]]][[["})
    EXPECT_TRUE(failure(bad).starts_with("invalid JSON: ")) << bad;
}

TEST(JsonText, DuplicatedKeysAreRefusedOnlyWhenAsked) {
  const char* text = R"({"winner": 0, "hands": [{"a": 1, "b": 2}, {"a": 3}], "winner": 1})";
  // By default the last value of a repeated key wins.
  EXPECT_EQ(parseJson(text)["winner"], 1);
  EXPECT_EQ(failure(text, {.rejectDuplicateKeys = true}), R"(duplicated key "winner")");
  // The same key in sibling objects, or in an object and the one nested in it, is no duplicate.
  EXPECT_EQ(failure(R"([{"a": 1}, {"a": {"a": 2}}])", {.rejectDuplicateKeys = true}), "parsed");
  EXPECT_EQ(failure(R"({"a": [{"x": 1, "x": 2}]})", {.rejectDuplicateKeys = true}),
            R"(duplicated key "x")");
}

TEST(JsonText, FilesAreReadOnlyWhenRegularAndWithinTheLimit) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "ledrin_json_text";
  std::filesystem::create_directories(dir);
  const std::filesystem::path file = dir / "small.json";
  // The temporary stream closes at the end of this statement, so the text is on disk before it is
  // read.
  std::ofstream(file) << R"({"a": [1, 2]})";
  EXPECT_EQ(parseJsonFile(file)["a"][1], 2);
  // The file holds 13 bytes, one over this limit.
  EXPECT_THROW(parseJsonFile(file, {.maxBytes = 12}), FormatException);
  // A device reports no size and never ends; a missing file is no document either.
  EXPECT_THROW(parseJsonFile("/dev/zero"), std::runtime_error);
  EXPECT_THROW(parseJsonFile(dir / "missing.json"), std::runtime_error);
  std::filesystem::remove_all(dir);
}

TEST(JsonText, DescriptionsStayShort) {
  EXPECT_EQ(describeJson(Json(24)), "24");
  EXPECT_EQ(describeJson(Json(nullptr)), "null");
  EXPECT_EQ(describeJson(Json("hearts")), R"("hearts")");
  EXPECT_EQ(describeJson(Json(std::string(10'000, 'x'))), "\"" + std::string(32, 'x') + "\"…");
  // A cut never splits a character: 17 two-byte letters are 34 bytes, cut after 16 of them.
  std::string cyrillic;
  for (int i = 0; i < 17; ++i) cyrillic += "ж";
  EXPECT_EQ(describeJson(Json(cyrillic)), "\"" + cyrillic.substr(0, 32) + "\"…");
  EXPECT_EQ(describeJson(parseJson(nested(60))), "a list of 1");
  EXPECT_EQ(describeJson(Json::parse(R"({"a": 1, "b": [2]})")), "an object of 2 keys");
}

}  // namespace
}  // namespace ledrin
