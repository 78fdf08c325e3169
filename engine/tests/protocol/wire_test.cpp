#include "protocol/wire.h"

#include <gtest/gtest.h>

#include <string>

#include "errors.h"

namespace ledrin {
namespace {

std::string failureOf(const std::string& text) {
  try {
    decodeEnvelope(text);
  } catch (const ProtocolException& error) {
    return error.what();
  }
  return "";
}

// A valid frame of exactly `length` UTF-16 code units, padded with `unit` (one code point).
std::string frameOfLength(std::size_t length, const std::string& unit, std::size_t unitLength) {
  const std::string head = R"({"v":1,"type":"pong","pad":")";
  const std::string tail = R"("})";
  std::string text = head;
  std::size_t units = head.size() + tail.size();
  while (units + unitLength <= length) {
    text += unit;
    units += unitLength;
  }
  text += std::string(length - units, 'x');
  return text + tail;
}

TEST(WireEnvelope, RefusesBadFramesInOrder) {
  struct Case {
    std::string text;
    std::string failure;
  };
  const Case cases[] = {
      {frameOfLength(16385, "x", 1), "frame too large"},
      // Four-byte characters count two code units each.
      {frameOfLength(16385, "\xF0\x9F\x82\xA1", 2), "frame too large"},
      {R"({"v":1,)", ""},  // the parser's own words follow the prefix
      {R"({"v":1,"type":"pong","n":1e999})", ""},  // beyond a double: no frame either
      {R"([1,2])", "frame is not a JSON object"},
      {R"("text")", "frame is not a JSON object"},
      {R"({"type":"pong"})", "unsupported protocol version: null"},
      {R"({"v":2,"type":"pong"})", "unsupported protocol version: 2"},
      {R"({"v":1.0,"type":"pong"})", "unsupported protocol version: 1.0"},
      {R"({"v":"1","type":"pong"})", R"(unsupported protocol version: "1")"},
  };
  for (const Case& c : cases) {
    const std::string failure = failureOf(c.text);
    if (c.failure.empty())
      EXPECT_EQ(failure.rfind("invalid JSON: ", 0), 0u) << failure;
    else
      EXPECT_EQ(failure, c.failure) << c.text.substr(0, 60);
  }
}

TEST(WireEnvelope, TheLimitIsCountedInUtf16CodeUnits) {
  EXPECT_EQ(utf16Length("abc"), 3u);
  EXPECT_EQ(utf16Length("\xD0\x96"), 1u);          // Ж: two bytes, one unit
  EXPECT_EQ(utf16Length("\xE2\x99\xA5"), 1u);      // ♥: three bytes, one unit
  EXPECT_EQ(utf16Length("\xF0\x9F\x82\xA1"), 2u);  // a playing card beyond U+FFFF: two units
  EXPECT_NO_THROW(decodeEnvelope(frameOfLength(16384, "x", 1)));
  // 16384 units written as Cyrillic letters take about twice as many bytes and still pass.
  const std::string cyrillic = frameOfLength(16384, "\xD0\x96", 1);
  EXPECT_GT(cyrillic.size(), 16384u);
  EXPECT_NO_THROW(decodeEnvelope(cyrillic));
}

TEST(WireEnvelope, FramesPutVersionAndTypeFirst) {
  const std::string frame = encodeFrame("bidAnswer", Json{{"id", 3}, {"pass", true}, {"value", 0}});
  EXPECT_EQ(frame, R"({"v":1,"type":"bidAnswer","id":3,"pass":true,"value":0})");
  EXPECT_EQ(encodeFrame("startGame", Json::object()), R"({"v":1,"type":"startGame"})");
  EXPECT_EQ(decodeEnvelope(frame)["id"], 3);
}

}  // namespace
}  // namespace ledrin
