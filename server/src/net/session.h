#pragma once

// One client connection: the TLS handshake (when the listener has a certificate), one HTTP
// request, and then either a WebSocket for the game or a single answer from the health and
// metrics endpoint. Each session runs on its own strand, reads with one coroutine and writes one
// frame at a time from a bounded queue; rooms reach it only through `Peer`, from any thread.

#include <utility>  // before Boost: Asio 1.74 with g++ 12 needs it

#include <atomic>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl/context.hpp>

#include "address_table.h"
#include "peer.h"
#include "server_config.h"

namespace ledrin::server {

// The open connections of a server, so that a stopping server can close each one with a close
// frame, whether or not it holds a seat. Any thread.
class OpenConnections {
 public:
  // A connection that opens once `closeAll` has run is closed at once.
  void opened(const PeerPtr& peer);
  void ended(const Peer& peer);
  // Closes every open connection with `code`, and from now on every one that opens.
  void closeAll(CloseCode code, std::string_view reason);

 private:
  struct Closing {
    CloseCode code;
    std::string reason;
  };

  std::mutex _mutex;
  std::unordered_map<std::uint64_t, std::weak_ptr<Peer>> _peers;
  std::optional<Closing> _closing;  // set by closeAll
};

// What every session shares with the server that accepted it.
struct SessionShared {
  const ServerLimits& limits;
  const std::vector<std::string>& trustedProxies;
  AddressTable& addresses;
  MessageHandler& handler;
  // The body of a plain-text HTTP answer for a GET of `target`, or none for "404".
  std::function<std::optional<std::string>(std::string_view target)> httpGet;
  // Counts one failure of a kind ("bad_frame", "rate_limited", "slow_consumer", "too_big"…).
  std::function<void(std::string_view kind)> countError;
  std::function<void(int delta)> connectionsChanged;
  OpenConnections& connections;
};

// Starts a session on an accepted socket; `tls` is null for plain ws on loopback. The session keeps
// itself alive until its connection ends.
void startSession(boost::asio::ip::tcp::socket socket, boost::asio::ssl::context* tls,
                  std::shared_ptr<SessionShared> shared);

}  // namespace ledrin::server
