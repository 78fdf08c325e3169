/*
 * Keeps counters per address, shared by all connections under one mutex, and reduces a proxy's
 * header value to a single IP address. A connection is counted by tryOpen, leaves its handshake
 * through handshakeDone and gives its counts back in closed. Failed joins are tallied in a time
 * window with no timer behind it: noteFailedJoin and joinsBlocked restart it when they find it has
 * run out. When a connection is refused or closes, an entry left with neither connections nor
 * failed joins is erased.
 */
#include "address_table.h"

#include <boost/asio/ip/address.hpp>

namespace ledrin::server {

std::optional<std::string> forwardedClientAddress(std::string_view headerValue) {
  if (const auto comma = headerValue.rfind(','); comma != std::string_view::npos)
    headerValue.remove_prefix(comma + 1);
  const auto first = headerValue.find_first_not_of(" \t");
  if (first == std::string_view::npos) return std::nullopt;
  headerValue.remove_prefix(first);
  // The search from the end cannot fail, since a non-blank character was found above. For "a, b "
  // the steps leave " b ", then "b ", then "b".
  headerValue = headerValue.substr(0, headerValue.find_last_not_of(" \t") + 1);
  // A zone ("fe80::1%eth0") names an interface of the host that wrote it and never crosses a
  // network hop, so no client's address carries one; read, it would not print back as written.
  if (headerValue.find('%') != std::string_view::npos) return std::nullopt;
  boost::system::error_code error;
  const auto address = boost::asio::ip::make_address(std::string(headerValue), error);
  if (error) return std::nullopt;
  return address.to_string();
}

bool AddressTable::tryOpen(const std::string& address) {
  std::lock_guard lock(_mutex);
  Entry& entry = _entries[address];
  if (entry.connections >= _limits.connectionsPerAddress ||
      entry.handshakes >= _limits.handshakesPerAddress) {
    // The lookup above creates a missing entry, so with a limit of 0 a refused address would leave
    // an empty one behind. This may erase what `entry` refers to, so `entry` must not be used
    // afterwards.
    _forgetIfIdle(_entries.find(address));
    return false;
  }
  ++entry.connections;
  ++entry.handshakes;
  return true;
}

void AddressTable::handshakeDone(const std::string& address) {
  std::lock_guard lock(_mutex);
  if (auto found = _entries.find(address); found != _entries.end() && found->second.handshakes > 0)
    --found->second.handshakes;
}

void AddressTable::closed(const std::string& address, bool inHandshake) {
  std::lock_guard lock(_mutex);
  const auto found = _entries.find(address);
  if (found == _entries.end()) return;
  if (found->second.connections > 0) --found->second.connections;
  if (inHandshake && found->second.handshakes > 0) --found->second.handshakes;
  _forgetIfIdle(found);
}

// The window is fixed, not sliding: with one of 60 seconds begun at second 0, failures at 10 and
// 59 count together, and one at 60 starts again at 1. The caller holds the mutex.
void AddressTable::_rollWindow(Entry& entry, Clock::time_point now, Clock::duration window) {
  if (now - entry.failedWindowStart < window) return;
  entry.failedWindowStart = now;
  entry.failedJoins = 0;
}

void AddressTable::noteFailedJoin(const std::string& address, Clock::time_point now) {
  std::lock_guard lock(_mutex);
  Entry& entry = _entries[address];
  _rollWindow(entry, now, std::chrono::duration_cast<Clock::duration>(_limits.failedJoinWindow));
  ++entry.failedJoins;
}

bool AddressTable::joinsBlocked(const std::string& address, Clock::time_point now) {
  std::lock_guard lock(_mutex);
  const auto found = _entries.find(address);
  if (found == _entries.end()) return false;
  _rollWindow(found->second, now,
              std::chrono::duration_cast<Clock::duration>(_limits.failedJoinWindow));
  return found->second.failedJoins >= _limits.failedJoinsPerAddress;
}

int AddressTable::connections(const std::string& address) {
  std::lock_guard lock(_mutex);
  const auto found = _entries.find(address);
  return found == _entries.end() ? 0 : found->second.connections;
}

void AddressTable::_forgetIfIdle(std::unordered_map<std::string, Entry>::iterator entry) {
  // An address with a recent failed join stays, or closing and reconnecting would wipe it.
  if (entry->second.connections == 0 && entry->second.failedJoins == 0) _entries.erase(entry);
}

}  // namespace ledrin::server
