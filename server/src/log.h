#pragma once

// The server's structured log: one JSON object per line, {"ts", "level", "event", then the
// caller's fields in order}, for example
//   {"ts":"2024-03-01T12:00:00.250Z","level":"info","event":"room_created","room":"Q7K2MXW9RT"}
// Lines go to one sink (stderr unless a test sets another) under a lock, so lines from different
// threads never interleave.
//
// Fields are strings, integers and booleans only. There is deliberately no field type for tokens,
// keys or seeds: a line that must tell secrets apart carries `fingerprint(secret)`.

#include <atomic>
#include <chrono>
#include <concepts>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace ledrin::server {

enum class LogLevel { debug, info, warn, error };

std::string_view levelName(LogLevel level);
// "debug", "info", "warn" or "error"; none for anything else.
std::optional<LogLevel> parseLogLevel(std::string_view name);

// The first 8 hex digits of the secret's SHA-256: enough to tell a client's token from another
// in the log, far too little to find the token again.
std::string fingerprint(std::string_view secret);

// Integers of every width, but neither bool (a field of its own) nor char (text, not a number).
template <class T>
concept LogInteger = std::integral<T> && !std::same_as<T, bool> && !std::same_as<T, char>;

// One extra field of a line. It refers to the caller's text, so it lives only for the call.
class LogField {
 public:
  LogField(std::string_view key, std::string_view text) : _key(key), _value(text) {}
  LogField(std::string_view key, const char* text) : _key(key), _value(std::string_view(text)) {}
  LogField(std::string_view key, const std::string& text)
      : _key(key), _value(std::string_view(text)) {}
  LogField(std::string_view key, bool flag) : _key(key), _value(flag) {}
  template <LogInteger T>
  LogField(std::string_view key, T number) : _key(key) {
    if constexpr (std::is_signed_v<T>)
      _value = static_cast<std::int64_t>(number);
    else
      _value = static_cast<std::uint64_t>(number);
  }

  std::string_view key() const { return _key; }
  const auto& value() const { return _value; }

 private:
  std::string_view _key;
  std::variant<std::string_view, std::int64_t, std::uint64_t, bool> _value;
};

class Log {
 public:
  // Receives one complete line, its line feed included.
  using Sink = std::function<void(std::string_view line)>;
  using Clock = std::function<std::chrono::system_clock::time_point()>;

  // Without a sink, lines go to stderr; without a clock, the system clock stamps them.
  explicit Log(LogLevel minLevel = LogLevel::info, Sink sink = {}, Clock clock = {});

  void setMinLevel(LogLevel level);
  bool enabled(LogLevel level) const;

  // Writes the line when `level` is enabled. Never throws: a failing sink loses the line rather
  // than failing the room or connection that logged it. Text that is not valid UTF-8 is written
  // with U+FFFD in place of the bad bytes. A field named "ts", "level", "event" or like an earlier
  // field is left out: one key, one value, and the line's own keys cannot be forged.
  void write(LogLevel level, std::string_view event, std::initializer_list<LogField> fields = {});
  void debug(std::string_view event, std::initializer_list<LogField> fields = {}) {
    write(LogLevel::debug, event, fields);
  }
  void info(std::string_view event, std::initializer_list<LogField> fields = {}) {
    write(LogLevel::info, event, fields);
  }
  void warn(std::string_view event, std::initializer_list<LogField> fields = {}) {
    write(LogLevel::warn, event, fields);
  }
  void error(std::string_view event, std::initializer_list<LogField> fields = {}) {
    write(LogLevel::error, event, fields);
  }

  // UTC with milliseconds (truncated), "2024-03-01T12:00:00.250Z".
  static std::string timestamp(std::chrono::system_clock::time_point at);

 private:
  std::string _line(LogLevel level, std::string_view event,
                    std::initializer_list<LogField> fields) const;

  std::atomic<LogLevel> _minLevel;
  Sink _sink;
  Clock _clock;
  std::mutex _mutex;
};

}  // namespace ledrin::server
