#pragma once

// The whole server process: the I/O threads, the listener, the TLS context and the health and
// metrics endpoint. The game itself lives behind `MessageHandler` (the lobby and its rooms).

#include <utility>  // before Boost: Asio 1.74 with g++ 12 needs it

#include <atomic>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/signal_set.hpp>
#include <boost/asio/ssl/context.hpp>
#include <boost/asio/steady_timer.hpp>

#include "address_table.h"
#include "peer.h"
#include "server_config.h"
#include "session.h"

namespace ledrin::server {

// How the server reaches the rest of the process.
struct ServerHooks {
  // The body of a GET of the health and metrics endpoint, or none for "404".
  std::function<std::optional<std::string>(std::string_view target)> httpGet;
  std::function<void(std::string_view kind)> countError;
  std::function<void(int delta)> connectionsChanged;
  // Shutdown has begun: tell the rooms. Connections get a moment to flush their close frames.
  std::function<void()> stopping;
};

class Server {
 public:
  // Binds the address at once. Throws std::invalid_argument for a configuration that
  // `problem()` refuses, and std::runtime_error when the certificate cannot be loaded or the
  // address cannot be bound.
  Server(ServerConfig config, AddressTable& addresses, ServerHooks hooks);
  ~Server();

  // The port actually bound (the configured one, or the system's choice for port 0).
  std::uint16_t port() const { return _port; }
  boost::asio::io_context& io() { return _io; }

  // Accepts connections for `handler` and runs the I/O threads until `stop()` or SIGINT/SIGTERM;
  // the calling thread is one of them.
  void run(MessageHandler& handler);
  // Stops accepting and ends every connection; safe from any thread and from a signal handler's
  // completion.
  void stop();

 private:
  void _accept();

  ServerConfig _config;
  boost::asio::io_context _io;
  std::optional<boost::asio::ssl::context> _tls;
  boost::asio::ip::tcp::acceptor _acceptor;
  boost::asio::signal_set _signals;
  AddressTable& _addresses;
  ServerHooks _hooks;
  OpenConnections _connections;
  std::shared_ptr<SessionShared> _shared;
  std::unique_ptr<boost::asio::steady_timer> _grace;
  std::uint16_t _port = 0;
};

}  // namespace ledrin::server
