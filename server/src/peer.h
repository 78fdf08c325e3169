#pragma once

// What the rooms see of one client connection. A connection lives on its own strand; a room on
// another. Everything here may be called from any thread: the connection hops onto its strand.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "protocol/messages.h"

namespace ledrin::server {

// WebSocket close codes the server uses.
enum class CloseCode : std::uint16_t {
  normal = 1000,
  goingAway = 1001,        // the server shuts down
  policyViolation = 1008,  // too many messages, or too many failed joins
  tooBig = 1009,
};

// The reason every connection's close frame gives when the server stops.
inline constexpr std::string_view kShutdownReason = "the server is shutting down";

class Peer {
 public:
  virtual ~Peer() = default;

  // Unique in the process, never reused.
  virtual std::uint64_t id() const = 0;
  // The remote address, as text; the key of the per-address limits.
  virtual const std::string& address() const = 0;
  // The room code the connection's address named ("/r/<code>", normalized), or empty.
  virtual const std::string& namedRoom() const {
    static const std::string none;
    return none;
  }

  // Queues one text frame. A peer whose queue is full is dropped: a client that does not read
  // must not make the server hold its frames without bound.
  virtual void send(std::string frame) = 0;
  // Sends a close frame after what is queued and ends the connection.
  virtual void close(CloseCode code, std::string reason) = 0;
};

using PeerPtr = std::shared_ptr<Peer>;

// The game side of the server: where connections deliver what they receive.
class MessageHandler {
 public:
  virtual ~MessageHandler() = default;
  virtual void received(const PeerPtr& peer, ClientMessage message) = 0;
  // The connection has ended, for whatever reason; called once, after the last `received`.
  virtual void closed(const PeerPtr& peer) = 0;
};

}  // namespace ledrin::server
