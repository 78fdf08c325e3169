#pragma once

// Everything an operator can set: where the server listens, its certificate, and every limit.
// Read from a JSON file (keys as the field names below, durations in seconds) and then from the
// command line, which wins. Every number has a range (below); a value outside it is refused with
// the key and the range named, never narrowed or wrapped.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "rules.h"

namespace ledrin::server {

using Seconds = std::chrono::duration<double>;

// The closed range a number of the configuration must lie in. Each bound is far beyond any
// sensible setting and small enough that no later conversion overflows.
struct NumberRange {
  double min;
  double max;
  bool holds(double value) const { return value >= min && value <= max; }
  // "from 0 to 65535", "from 0.001 to 604800".
  std::string text() const;
};

inline constexpr NumberRange kPortRange{0, 65535};  // 0: the system chooses a free port
// More I/O threads than cores only contend for the rooms' strands; 256 covers any host we run on,
// and a million made the thread start fail half-way.
inline constexpr NumberRange kThreadsRange{1, 256};
// From a millisecond (tests run rooms on tenths of a second) to a week: a week is 6e14 ns, far
// below the 9.2e18 ns a steady-clock duration holds.
inline constexpr NumberRange kSecondsRange{0.001, 7 * 24 * 3600};
// Connections, handshakes and failed joins of one address; a balancer in front needs the totals.
inline constexpr NumberRange kPerAddressRange{1, 1'000'000};

struct ServerLimits {
  // The protocol allows 16384 UTF-16 code units per frame; in UTF-8 that is at most three bytes
  // each. Longer frames are refused by the transport before anything parses them.
  std::size_t maxFrameBytes = 16384 * 3;
  double messagesPerSecond = 10;  // per connection, sustained
  double messageBurst = 30;
  int connectionsPerAddress = 32;
  int handshakesPerAddress = 8;    // connections of one address still in their handshakes
  int failedJoinsPerAddress = 20;  // per failedJoinWindow; then joins from there are refused
  Seconds failedJoinWindow{60};
  // Per connection: a client that lets this much pile up is dropped.
  std::size_t outgoingQueueFrames = 512;
  std::size_t outgoingQueueBytes = 1 << 20;
  // The kernel's send buffer per connection; 0 leaves it to the system, which may grow it to
  // megabytes for a client that does not read.
  int socketSendBufferBytes = 0;
  Seconds handshakeTimeout{10};
  Seconds idleTimeout{60};         // pinged at half of it, dropped when nothing came back
  Seconds reconnectWindow{60};     // a seat is held this long for its person
  Seconds turnTimeout{90};         // then the computer answers for a person who stays silent
  Seconds quickStartWait{15};      // a quick table that does not fill starts by itself
  Seconds finishedRoomLinger{60};  // a finished match can still be rejoined this long
  int maxRooms = 20000;
};

struct ServerConfig {
  std::string address = "127.0.0.1";
  std::uint16_t port = 8443;
  // TLS is the default; without both files the server refuses to listen anywhere but loopback.
  std::filesystem::path certificateFile;
  std::filesystem::path privateKeyFile;
  int threads = 2;
  std::filesystem::path modelsDirectory = "assets/models";
  std::string logLevel = "info";
  // Put before every room code of this process, so that a load balancer in front of several
  // processes can route a join to the process that owns the room. Up to four characters of the
  // room-code alphabet; empty for a single process.
  std::string roomCodePrefix;
  // Proxies in front of the server (a load balancer, say), by IP address. Behind one, failed joins
  // are counted under the client address that the proxy's "X-Forwarded-For" header gives;
  // connections and handshakes stay counted under the proxy's own address, so the proxy limits
  // those per client.
  std::vector<std::string> trustedProxies;
  ServerLimits limits;

  bool usesTls() const { return !certificateFile.empty() || !privateKeyFile.empty(); }
  // Why the server cannot start with this configuration, or none.
  std::optional<std::string> problem() const;

  // Reads the keys present in `object` over this configuration; throws std::invalid_argument
  // naming the key of a value of the wrong type or out of its range.
  void read(const Json& object);
  // The same from a regular file of at most 1 MiB and a few levels of nesting; throws
  // std::invalid_argument naming the file and what is wrong with it.
  static ServerConfig fromFile(const std::filesystem::path& file);
};

bool isLoopbackAddress(const std::string& address);

}  // namespace ledrin::server
