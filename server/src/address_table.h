#pragma once

// Per-address limits shared by every connection: how many connections an address holds, how
// many of them are still in their handshakes, and how many room joins it got wrong lately (room
// codes cannot be guessed by trying many from one place). Thread-safe; one short lock per call.

#include <chrono>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "server_config.h"

namespace ledrin::server {

// The client's address in the value of the last "X-Forwarded-For" header a trusted proxy sent: its
// last entry, which the proxy appended (earlier entries come from the client and prove nothing).
// None when that entry is no IP address. The address comes back in canonical form.
std::optional<std::string> forwardedClientAddress(std::string_view headerValue);

class AddressTable {
 public:
  using Clock = std::chrono::steady_clock;

  explicit AddressTable(const ServerLimits& limits) : _limits(limits) {}

  // Counts a new connection (which starts in its handshake); false when the address holds its
  // full share of either, and then nothing is counted.
  bool tryOpen(const std::string& address);
  void handshakeDone(const std::string& address);
  // `inHandshake` tells whether the connection ended before `handshakeDone`.
  void closed(const std::string& address, bool inHandshake);

  void noteFailedJoin(const std::string& address, Clock::time_point now);
  bool joinsBlocked(const std::string& address, Clock::time_point now);

  int connections(const std::string& address);

 private:
  struct Entry {
    int connections = 0;
    int handshakes = 0;
    int failedJoins = 0;
    Clock::time_point failedWindowStart{};
  };
  void _forgetIfIdle(std::unordered_map<std::string, Entry>::iterator entry);
  static void _rollWindow(Entry& entry, Clock::time_point now, Clock::duration window);

  ServerLimits _limits;
  std::mutex _mutex;
  std::unordered_map<std::string, Entry> _entries;
};

}  // namespace ledrin::server
