/*
 * Writes each event as one line of JSON to a sink, by default standard error. write drops events
 * below the minimum level, then stamps, builds and hands over the line under one mutex, so lines
 * from several threads do not mix. The level is atomic and may change while others log.
 */
#include "log.h"

#include <cstdio>
#include <exception>

#include <nlohmann/json.hpp>

#include "sha256.h"

namespace ledrin::server {

namespace {

// The order must match LogLevel's values: levelName indexes with them and parseLogLevel casts the
// index back.
constexpr std::string_view kLevelNames[] = {"debug", "info", "warn", "error"};

void writeToStderr(std::string_view line) {
  std::fwrite(line.data(), 1, line.size(), stderr);
  std::fflush(stderr);
}

}  // namespace

std::string_view levelName(LogLevel level) {
  return kLevelNames[static_cast<int>(level)];
}

std::optional<LogLevel> parseLogLevel(std::string_view name) {
  for (int level = 0; level < int(std::size(kLevelNames)); ++level)
    if (kLevelNames[level] == name) return static_cast<LogLevel>(level);
  return std::nullopt;
}

std::string fingerprint(std::string_view secret) {
  const Sha256Digest digest = sha256(secret);
  // Four bytes give eight hex digits, enough to match up lines about one secret without writing it
  // out.
  return lowerHex(std::span(digest).first(4));
}

Log::Log(LogLevel minLevel, Sink sink, Clock clock)
    : _minLevel(minLevel),
      _sink(sink ? std::move(sink) : Sink(writeToStderr)),
      _clock(clock ? std::move(clock) : Clock([] { return std::chrono::system_clock::now(); })) {}

void Log::setMinLevel(LogLevel level) {
  _minLevel.store(level, std::memory_order_relaxed);
}

bool Log::enabled(LogLevel level) const {
  return level >= _minLevel.load(std::memory_order_relaxed);
}

void Log::write(LogLevel level, std::string_view event, std::initializer_list<LogField> fields) {
  if (!enabled(level)) return;
  // A failure in the clock, the formatting or the sink loses the line but does not reach the
  // caller.
  try {
    // The stamp is taken under the lock, so the lines of the log are in the order of their stamps.
    std::lock_guard lock(_mutex);
    // The sink runs under the lock, so it must not write to this same log.
    _sink(_line(level, event, fields));
  } catch (...) {
  }
}

std::string Log::_line(LogLevel level, std::string_view event,
                       std::initializer_list<LogField> fields) const {
  nlohmann::ordered_json line;
  line["ts"] = timestamp(_clock());
  line["level"] = levelName(level);
  line["event"] = event;
  for (const LogField& field : fields) {
    // The first value of a key stays, so a field cannot replace ts, level or event.
    if (line.contains(std::string(field.key()))) continue;
    std::visit([&](const auto& value) { line[std::string(field.key())] = value; }, field.value());
  }
  // Invalid UTF-8 is replaced instead of throwing, and line breaks inside values are escaped, so
  // an event stays on one line.
  return line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + '\n';
}

std::string Log::timestamp(std::chrono::system_clock::time_point at) {
  using namespace std::chrono;
  // floor also holds before 1970: -1 ms falls on the day before, at 23:59:59.999.
  const auto millis = floor<milliseconds>(at);
  const auto day = floor<days>(millis);
  const year_month_day date(day);
  const hh_mm_ss time(millis - day);
  char text[40];
  std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02d:%02d:%02d.%03dZ", int(date.year()),
                unsigned(date.month()), unsigned(date.day()), int(time.hours().count()),
                int(time.minutes().count()), int(time.seconds().count()),
                int(time.subseconds().count()));
  return text;
}

}  // namespace ledrin::server
