#include "error_frame.h"

#include <gtest/gtest.h>

#include "protocol/messages.h"
#include "protocol/wire.h"
#include "utf8.h"

namespace ledrin::server {
namespace {

std::string repeat(std::string_view piece, std::size_t times) {
  std::string text;
  for (std::size_t i = 0; i < times; ++i) text += piece;
  return text;
}

TEST(ErrorFrame, MessagesAreValidUtf8AndCutOnlyBetweenCharacters) {
  const std::size_t keep = kMaxErrorMessageCharacters - 1;
  const std::pair<std::string, std::string> cases[] = {
      {"no seat of this room holds that token", "no seat of this room holds that token"},
      {"unknown client message type: \u00e9\U0001F600",
       "unknown client message type: \u00e9\U0001F600"},
      // Where the parser stopped inside a character, and bytes that begin none.
      {"last read: '\xE2'", "last read: '\uFFFD'"},
      {"last read: '\xC3'}", "last read: '\uFFFD'}"},
      {"\xFF\xFE", "\uFFFD\uFFFD"},
      {"\xED\xA0\x80", "\uFFFD\uFFFD\uFFFD"},  // an encoded surrogate is no character
      // Exactly at the limit nothing is cut; one more and the end gives way to "…".
      {std::string(kMaxErrorMessageCharacters, 'a'), std::string(kMaxErrorMessageCharacters, 'a')},
      {std::string(kMaxErrorMessageCharacters + 1, 'a'), std::string(keep, 'a') + "\u2026"},
      {repeat("\u20ac", 600), repeat("\u20ac", keep) + "\u2026"},
      {"x" + repeat("\U0001F600", 600), "x" + repeat("\U0001F600", keep - 1) + "\u2026"},
      {repeat("\xE2", 600), repeat("\uFFFD", keep) + "\u2026"},
  };
  for (const auto& [message, sent] : cases) EXPECT_EQ(errorMessageText(message), sent) << message;
}

// Whatever the message, the frame decodes and keeps to the protocol's limit, even when every
// character is escaped on the way out.
TEST(ErrorFrame, EveryFrameDecodesWithinTheFrameLimit) {
  const std::string messages[] = {
      std::string(kMaxFrameLength, '\x01'),  // six units each, as \u0001
      std::string(kMaxFrameLength, '\\'),    std::string(kMaxFrameLength, '"'),
      repeat("\U0001F600", kMaxFrameLength),  // two units each
      repeat("\xF0\x9F", kMaxFrameLength),    // half characters
  };
  for (const std::string& message : messages) {
    const std::string frame = errorFrame("bad_request", message);
    EXPECT_LE(utf16Length(frame), kMaxFrameLength);
    const ServerMessage decoded = ServerMessage::decode(frame);
    ASSERT_NE(decoded.get<ErrorMsg>(), nullptr);
    EXPECT_EQ(decoded.get<ErrorMsg>()->message, errorMessageText(message));
  }
}

TEST(Utf8, FirstCharactersCountCodePointsNotBytes) {
  const std::string text = "a\u00e9\u20ac\U0001F600";  // one, two, three and four bytes
  const std::pair<std::size_t, std::string> cases[] = {
      {0, ""}, {1, "a"}, {2, "a\u00e9"}, {3, "a\u00e9\u20ac"}, {4, text}, {9, text},
  };
  for (const auto& [count, first] : cases) EXPECT_EQ(firstCharacters(text, count), first) << count;
}

}  // namespace
}  // namespace ledrin::server
