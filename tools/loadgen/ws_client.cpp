/*
 * Opens a WebSocket connection over plain TCP or TLS and moves whole messages across it as
 * strings. open() resolves, connects, does the TLS handshake if a context is given, then the
 * WebSocket handshake, and only then hands out a client. From there on the variant in Impl decides
 * which stream type send(), receive() and close() await on. Failures surface as exceptions from
 * open() and send(), while receive() and close() absorb them.
 */
#include "ws_client.h"

#include <variant>

#include <boost/asio/connect.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/redirect_error.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>

namespace ledrin {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;

using PlainSocket = websocket::stream<beast::tcp_stream>;
using TlsSocket = websocket::stream<beast::ssl_stream<beast::tcp_stream>>;

// The order of the alternatives matters: index 0 is plain and index 1 is TLS in the get_if and get
// calls below. A new Impl holds a null plain pointer until open() stores a connected stream.
struct WsClient::Impl {
  std::variant<std::unique_ptr<PlainSocket>, std::unique_ptr<TlsSocket>> socket;
  beast::flat_buffer buffer;

  // Serves the calls that finish at once. An operation that is awaited needs its co_await in the
  // coroutine's own body, since one inside a visiting lambda would turn that lambda into a
  // coroutine.
  template <class F>
  decltype(auto) visit(F&& f) {
    return std::visit([&](auto& ws) -> decltype(auto) { return f(*ws); }, socket);
  }
};

namespace {

template <class Ws>
asio::awaitable<void> handshake(Ws& ws, const Endpoint& endpoint) {
  ws.set_option(websocket::stream_base::timeout::suggested(beast::role_type::client));
  // Caps a message at 1 << 20 = 1048576 bytes; a longer one fails the read, which receive()
  // reports as the end of the connection.
  ws.read_message_max(1 << 20);
  // Built before the co_await: g++ 12 destroys some temporaries of an awaited expression twice.
  const std::string host = endpoint.host + ":" + endpoint.port;
  co_await ws.async_handshake(host, endpoint.target, asio::use_awaitable);
}

}  // namespace

WsClient::WsClient(std::unique_ptr<Impl> impl) : _impl(std::move(impl)) {}
// Defined here because unique_ptr needs the complete Impl to destroy it, and the header only
// declares that type.
WsClient::~WsClient() = default;

// The endpoint is taken by value so that it lives in the coroutine frame across every suspension.
// `tls` is only a pointer, so the context must stay alive at least until this completes.
asio::awaitable<std::unique_ptr<WsClient>> WsClient::open(asio::any_io_executor executor,
                                                          Endpoint endpoint,
                                                          asio::ssl::context* tls) {
  tcp::resolver resolver(executor);
  const auto addresses =
      co_await resolver.async_resolve(endpoint.host, endpoint.port, asio::use_awaitable);
  auto impl = std::make_unique<Impl>();
  if (tls) {
    auto ws = std::make_unique<TlsSocket>(executor, *tls);
    // One deadline of 30 seconds covers both the TCP connect and the TLS handshake.
    beast::get_lowest_layer(*ws).expires_after(std::chrono::seconds(30));
    co_await beast::get_lowest_layer(*ws).async_connect(addresses, asio::use_awaitable);
    beast::get_lowest_layer(*ws).socket().set_option(tcp::no_delay(true));
    // The server name has to be set before the TLS handshake, because it travels in the client's
    // first message.
    if (!SSL_set_tlsext_host_name(ws->next_layer().native_handle(), endpoint.host.c_str()))
      throw boost::system::system_error(
          beast::error_code(static_cast<int>(::ERR_get_error()), asio::error::get_ssl_category()));
    co_await ws->next_layer().async_handshake(asio::ssl::stream_base::client, asio::use_awaitable);
    // The WebSocket stream has its own timeouts, set in handshake(). Left in force, the TCP
    // deadline would cut off a working connection when the 30 seconds ran out.
    beast::get_lowest_layer(*ws).expires_never();
    co_await handshake(*ws, endpoint);
    impl->socket = std::move(ws);
  } else {
    auto ws = std::make_unique<PlainSocket>(executor);
    beast::get_lowest_layer(*ws).expires_after(std::chrono::seconds(30));
    co_await beast::get_lowest_layer(*ws).async_connect(addresses, asio::use_awaitable);
    beast::get_lowest_layer(*ws).socket().set_option(tcp::no_delay(true));
    beast::get_lowest_layer(*ws).expires_never();
    co_await handshake(*ws, endpoint);
    impl->socket = std::move(ws);
  }
  // The constructor is private, so make_unique cannot reach it.
  co_return std::unique_ptr<WsClient>(new WsClient(std::move(impl)));
}

// `text` is owned by the coroutine frame because asio::buffer only points into it, and it must
// last until the write completes. The stream allows one write at a time, so await each send before
// the next.
asio::awaitable<void> WsClient::send(std::string text) {
  auto& socket = _impl->socket;
  if (auto* plain = std::get_if<0>(&socket))
    co_await (*plain)->async_write(asio::buffer(text), asio::use_awaitable);
  else
    co_await std::get<1>(socket)->async_write(asio::buffer(text), asio::use_awaitable);
}

asio::awaitable<std::optional<std::string>> WsClient::receive() {
  boost::system::error_code error;
  auto& socket = _impl->socket;
  auto& buffer = _impl->buffer;
  // async_read appends to the buffer, so the previous message has to go first or it would be
  // returned again in front of the new one.
  buffer.consume(buffer.size());
  if (auto* plain = std::get_if<0>(&socket))
    co_await (*plain)->async_read(buffer, asio::redirect_error(asio::use_awaitable, error));
  else
    co_await std::get<1>(socket)->async_read(buffer,
                                             asio::redirect_error(asio::use_awaitable, error));
  if (error) co_return std::nullopt;
  co_return beast::buffers_to_string(buffer.data());
}

// The error is dropped, so closing a connection that has already ended does not throw.
asio::awaitable<void> WsClient::close() {
  boost::system::error_code error;
  auto& socket = _impl->socket;
  if (auto* plain = std::get_if<0>(&socket))
    co_await (*plain)->async_close(websocket::close_code::normal,
                                   asio::redirect_error(asio::use_awaitable, error));
  else
    co_await std::get<1>(socket)->async_close(websocket::close_code::normal,
                                              asio::redirect_error(asio::use_awaitable, error));
}

// Skips the close frame and the TLS shutdown. Closing the TCP stream cancels outstanding
// operations, so a receive() in progress finishes with none.
void WsClient::drop() {
  _impl->visit([](auto& ws) {
    boost::system::error_code ignored;
    beast::get_lowest_layer(ws).socket().shutdown(tcp::socket::shutdown_both, ignored);
    beast::get_lowest_layer(ws).close();
  });
}

int WsClient::closeCode() const {
  return _impl->visit([](auto& ws) { return int(ws.reason().code); });
}

}  // namespace ledrin
