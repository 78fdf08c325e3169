#pragma once

// A WebSocket client connection for the load generator and the server's end-to-end tests:
// plain ws or wss, one coroutine reading, writes awaited one at a time by the caller.

#include <utility>  // before Boost: Asio 1.74 with g++ 12 needs it

#include <memory>
#include <optional>
#include <string>

#include <boost/asio/any_io_executor.hpp>
#include <boost/asio/awaitable.hpp>
#include <boost/asio/ssl/context.hpp>

namespace ledrin {

struct Endpoint {
  std::string host = "127.0.0.1";
  std::string port = "8443";
  std::string target = "/";
};

class WsClient {
 public:
  // Connects and completes the handshakes; throws boost::system::system_error on failure.
  // `tls` is null for plain ws.
  static boost::asio::awaitable<std::unique_ptr<WsClient>> open(
      boost::asio::any_io_executor executor, Endpoint endpoint, boost::asio::ssl::context* tls);
  ~WsClient();

  boost::asio::awaitable<void> send(std::string text);
  // The next text frame, or none once the connection has ended (the close code is then kept).
  boost::asio::awaitable<std::optional<std::string>> receive();
  // Sends a close frame and waits for the server's.
  boost::asio::awaitable<void> close();
  // Ends the connection at once, as a lost network would.
  void drop();

  // The close code the server sent, 0 when none came.
  int closeCode() const;

 private:
  struct Impl;
  explicit WsClient(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> _impl;
};

}  // namespace ledrin
