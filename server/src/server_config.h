#pragma once

// Everything an operator can set: where the server listens, its certificate, and every limit.
// Read from a JSON file (keys as the field names below, durations in seconds) and then from the
// command line, which wins.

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
  // naming the key of a value of the wrong type.
  void read(const Json& object);
  static ServerConfig fromFile(const std::filesystem::path& file);
};

bool isLoopbackAddress(const std::string& address);

}  // namespace ledrin::server
