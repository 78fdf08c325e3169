/*
 * Checks the structured log from the text its sink receives: the exact JSON, escaping, filtering
 * by level, timestamps, and behaviour with two threads or a sink that throws. A log is built from
 * a minimum level, a sink and, where the time matters, a clock. Several tests share a capturing
 * log with a fixed clock, so whole lines can be compared as strings. Others parse the lines back,
 * to show that a reader recovers what was logged.
 */
#include "log.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

namespace ledrin::server {
namespace {

using std::chrono::milliseconds;
using std::chrono::system_clock;

// 2024-02-29T23:59:59.999Z, a leap day one millisecond before midnight (from Python's datetime).
const system_clock::time_point kLeapDayEnd{milliseconds(1709251199999)};

// A log that keeps its lines and stamps every line with the same time.
struct CapturedLog {
  std::vector<std::string> lines;
  // The sink writes into `lines` through `this`, so `lines` is declared first and outlives the
  // log, and a copy of this struct would still write to the original.
  Log log{LogLevel::debug, [this](std::string_view line) { lines.emplace_back(line); },
          [] { return kLeapDayEnd; }};
};

TEST(LogTest, WritesOneJsonObjectPerLineWithFieldsInOrder) {
  CapturedLog captured;
  // The values cover the field types: 18446744073709551615 is the largest unsigned 64-bit number,
  // which a signed conversion would turn into -1 and a double would round.
  captured.log.info("room_created", {{"room", "Q7K2MXW9RT"},
                                     {"seats", 3},
                                     {"quick", true},
                                     {"bytes", std::uint64_t(18446744073709551615u)},
                                     {"delta", std::int64_t(-5)}});
  ASSERT_EQ(captured.lines.size(), 1u);
  // Compared as raw text because parsing would hide the order of the keys and the closing newline.
  EXPECT_EQ(captured.lines[0],
            "{\"ts\":\"2024-02-29T23:59:59.999Z\",\"level\":\"info\",\"event\":\"room_created\","
            "\"room\":\"Q7K2MXW9RT\",\"seats\":3,\"quick\":true,\"bytes\":18446744073709551615,"
            "\"delta\":-5}\n");
}

TEST(LogTest, EscapesTextSoEveryLineStaysOneObject) {
  CapturedLog captured;
  const std::string name = "Anna \"the ace\"\n{\"level\":\"error\"}\\\x01";
  // The literal is split after \xff because the b of "byte" is a hex digit and would be read as
  // part of the escape.
  captured.log.warn("odd\nevent", {{"name", name},
                                   {"bad",
                                    "bad\xff"
                                    "byte"}});
  ASSERT_EQ(captured.lines.size(), 1u);
  const std::string& line = captured.lines[0];
  // The first newline must be the last character, so the one inside the name went out escaped.
  EXPECT_EQ(line.find('\n'), line.size() - 1);
  EXPECT_NE(line.find(R"("event":"odd\nevent")"), std::string::npos) << line;
  EXPECT_NE(line.find(R"("name":"Anna \"the ace\"\n{\"level\":\"error\"}\\\u0001")"),
            std::string::npos)
      << line;
  // A byte that is no UTF-8 becomes U+FFFD instead of losing the line.
  EXPECT_NE(line.find("\"bad\":\"bad\xEF\xBF\xBD"
                      "byte\""),
            std::string::npos)
      << line;
  // The round trip shows that the level stays "warn" although the name contains text that looks
  // like another level field.
  const auto parsed = nlohmann::json::parse(line);
  EXPECT_EQ(parsed["level"], "warn");
  EXPECT_EQ(parsed["name"], name);
}

TEST(LogTest, FieldsCannotForgeOrRepeatKeys) {
  CapturedLog captured;
  // Fields named like the log's own keys are dropped, and of two fields with the same name the
  // first is kept.
  captured.log.info("joined", {{"event", "forged"},
                               {"level", "error"},
                               {"ts", "never"},
                               {"room", "first"},
                               {"room", "second"}});
  ASSERT_EQ(captured.lines.size(), 1u);
  EXPECT_EQ(captured.lines[0],
            "{\"ts\":\"2024-02-29T23:59:59.999Z\",\"level\":\"info\",\"event\":\"joined\","
            "\"room\":\"first\"}\n");
}

TEST(LogTest, WritesOnlyFromTheMinimumLevel) {
  CapturedLog captured;
  captured.log.setMinLevel(LogLevel::warn);
  EXPECT_FALSE(captured.log.enabled(LogLevel::info));
  EXPECT_TRUE(captured.log.enabled(LogLevel::error));
  captured.log.debug("d");
  captured.log.info("i");
  captured.log.warn("w");
  captured.log.error("e");
  // Lowering the level again lets "d2" through, but "d" and "i" stay lost: filtered events are not
  // held back for later.
  captured.log.setMinLevel(LogLevel::debug);
  captured.log.debug("d2");
  std::vector<std::string> events;
  for (const std::string& line : captured.lines)
    events.push_back(nlohmann::json::parse(line)["event"]);
  EXPECT_EQ(events, (std::vector<std::string>{"w", "e", "d2"}));
}

TEST(LogTest, LevelNamesReadBack) {
  for (LogLevel level : {LogLevel::debug, LogLevel::info, LogLevel::warn, LogLevel::error})
    EXPECT_EQ(parseLogLevel(levelName(level)), level);
  // Names must match exactly, in lower case; anything else gives none rather than a default level.
  EXPECT_EQ(parseLogLevel("warning"), std::nullopt);
  EXPECT_EQ(parseLogLevel("INFO"), std::nullopt);
  EXPECT_EQ(parseLogLevel(""), std::nullopt);
}

TEST(LogTest, TimestampsAreUtcWithTruncatedMilliseconds) {
  using std::chrono::microseconds;
  struct Case {
    system_clock::time_point at;
    std::string text;
  };
  // Fractions round down, not toward zero. 999 microseconds past .999 still print .999, and one
  // microsecond before the epoch belongs to the last millisecond of 1969, where cutting toward
  // zero would print 1970.
  const Case cases[] = {
      {system_clock::time_point{}, "1970-01-01T00:00:00.000Z"},
      {kLeapDayEnd, "2024-02-29T23:59:59.999Z"},
      {kLeapDayEnd + microseconds(999), "2024-02-29T23:59:59.999Z"},
      {kLeapDayEnd + milliseconds(1), "2024-03-01T00:00:00.000Z"},
      {system_clock::time_point{} - microseconds(1), "1969-12-31T23:59:59.999Z"},
  };
  for (const Case& c : cases) EXPECT_EQ(Log::timestamp(c.at), c.text);
}

TEST(LogTest, LinesFromTwoThreadsNeverInterleave) {
  // The sink writes character by character with no lock of its own: only the log's lock keeps
  // the lines whole.
  std::string out;
  Log log(LogLevel::info, [&out](std::string_view line) {
    for (char c : line) out.push_back(c);
  });
  constexpr int kEach = 2000;
  auto work = [&log](std::string thread) {
    for (int i = 0; i < kEach; ++i) log.info("tick", {{"thread", thread}, {"n", i}});
  };
  std::thread other(work, "b");
  // This thread does the same work as the other, so both log at once; the join has to come before
  // `out` is read.
  work("a");
  other.join();

  std::istringstream lines(out);
  std::string line;
  // The next number expected from each thread. The threads may alternate freely, but each one's
  // own lines must stay in order: after a0, b0, a1 this holds {2, 1}. A garbled line would already
  // fail to parse.
  int next[2] = {0, 0};
  while (std::getline(lines, line)) {
    const auto parsed = nlohmann::json::parse(line);
    const int thread = parsed["thread"] == "a" ? 0 : 1;
    EXPECT_EQ(parsed["n"], next[thread]++);
  }
  // The final counts show that no line was lost.
  EXPECT_EQ(next[0], kEach);
  EXPECT_EQ(next[1], kEach);
}

TEST(LogTest, AFailingSinkDoesNotFailTheCaller) {
  // The sink throws on every line, and the log must swallow that, so a logging failure never
  // interrupts the code that logs.
  Log log(LogLevel::info, [](std::string_view) { throw std::runtime_error("disk full"); });
  EXPECT_NO_THROW(log.error("room_failed", {{"room", "Q7K2MXW9RT"}}));
}

// Eight hex digits are the first four bytes of the SHA-256 digest; empty text is hashed like any
// other.
TEST(LogTest, FingerprintIsAShortPrefixOfTheDigest) {
  // printf 'abc' | sha256sum, printf '' | sha256sum
  EXPECT_EQ(fingerprint("abc"), "ba7816bf");
  EXPECT_EQ(fingerprint(""), "e3b0c442");
}

}  // namespace
}  // namespace ledrin::server
