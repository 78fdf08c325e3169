/*
 * Carries one client connection from the accepted socket to its end. A coroutine performs the TLS
 * handshake if there is one, reads one HTTP request, and either answers it and ends or upgrades to
 * a WebSocket and reads messages for the handler. Outgoing frames go through a bounded queue with
 * one write at a time. The session's state has no lock: `send` and `close` post to the stream's
 * strand, where the coroutine and the completion handlers run too. `OpenConnections` lets a server
 * shutdown reach the sessions.
 */
#include "session.h"

#include <algorithm>
#include <vector>

#include <boost/asio/co_spawn.hpp>
#include <boost/asio/detached.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/redirect_error.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>

#include "error_frame.h"
#include "errors.h"
#include "http_answer.h"
#include "protocol/room_address.h"
#include "token_bucket.h"

namespace ledrin::server {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;

namespace {

// Atomic because sessions are created on several I/O threads; the id is the key in
// `OpenConnections`, so it must not repeat.
std::atomic<std::uint64_t> nextPeerId{1};

// Converts explicitly because a floating-point duration does not turn into the clock's integer
// ticks by itself; a fraction of a tick is cut off.
template <class Duration>
auto steady(Duration duration) {
  return std::chrono::duration_cast<std::chrono::steady_clock::duration>(duration);
}

// The lowest layer's handshake: TLS when the stream has it, nothing for plain TCP.
asio::awaitable<void> secureHandshake(beast::tcp_stream&) {
  co_return;
}
asio::awaitable<void> secureHandshake(beast::ssl_stream<beast::tcp_stream>& stream) {
  co_await stream.async_handshake(asio::ssl::stream_base::server, asio::use_awaitable);
}

// The constraints choose between the two overloads by stream type. This one ignores the TLS
// pointer; the other dereferences it and must not be given null.
template <class Next>
Next makeStream(tcp::socket socket,
                asio::ssl::context*) requires std::same_as<Next, beast::tcp_stream> {
  return Next(std::move(socket));
}
template <class Next>
Next makeStream(tcp::socket socket, asio::ssl::context* tls) requires
    std::same_as<Next, beast::ssl_stream<beast::tcp_stream>> {
  return Next(std::move(socket), *tls);
}

template <class Next>
class Session final : public Peer, public std::enable_shared_from_this<Session<Next>> {
 public:
  // `_limits` is a reference reached through `_shared`, and `_clientAddress` starts as a copy of
  // `_address`, so the order in which these members are declared matters.
  Session(tcp::socket socket, asio::ssl::context* tls, std::shared_ptr<SessionShared> shared,
          std::string address)
      : _shared(std::move(shared)),
        _limits(_shared->limits),
        _address(std::move(address)),
        _clientAddress(_address),
        _ws(makeStream<Next>(std::move(socket), tls)),
        _bucket(_limits.messagesPerSecond, _limits.messageBurst) {}

  std::uint64_t id() const override { return _id; }
  // Gives the forwarded client when a listed proxy named one, otherwise the TCP peer.
  const std::string& address() const override { return _clientAddress; }
  const std::string& namedRoom() const override { return _namedRoom; }

  // Callable from any thread. The frame is only posted here, so a full queue shows up later, as a
  // dropped connection, and not to the caller. The captured pointer keeps the session alive until
  // then.
  void send(std::string frame) override {
    asio::post(_ws.get_executor(),
               [self = this->shared_from_this(), frame = std::move(frame)]() mutable {
                 self->_enqueue(std::move(frame));
               });
  }

  // Takes the same path as `send`, so frames the same caller sent earlier are queued before the
  // close is handled.
  void close(CloseCode code, std::string reason) override {
    asio::post(_ws.get_executor(),
               [self = this->shared_from_this(), code, reason = std::move(reason)] {
                 self->_closeAfterQueue(code, reason);
               });
  }

  // Needs the session to be owned by a shared_ptr already, so it cannot be called from the
  // constructor.
  void start() {
    asio::co_spawn(_ws.get_executor(), _run(this->shared_from_this()), asio::detached);
  }

 private:
  // In `handshake` frames are queued but not written; in `open` they flow. In `closing` the close
  // frame is under way or the socket is shut, and new frames are discarded. `_finish` sets
  // `closed`.
  enum class Phase { handshake, open, closing, closed };

  // `self` keeps the session alive for as long as its coroutine runs.
  asio::awaitable<void> _run(std::shared_ptr<Session> self) {
    _shared->connectionsChanged(+1);
    // If the server is already stopping, this posts a close to the new session at once.
    _shared->connections.opened(self);
    try {
      co_await _handshakeAndServe();
    } catch (const boost::system::system_error&) {
      // A dropped or timed-out connection: nothing to answer.
    } catch (const std::exception&) {
      _shared->countError("internal");
    }
    // Reached after a normal end and after either catch, so the counts raised for this connection
    // are lowered again.
    _finish();
  }

  asio::awaitable<void> _handshakeAndServe() {
    auto& tcpStream = beast::get_lowest_layer(_ws);
    // One deadline covers both the TLS handshake and the reading of the request, so a silent
    // client cannot hold the connection open.
    tcpStream.expires_after(steady(_limits.handshakeTimeout));
    co_await secureHandshake(_ws.next_layer());

    beast::flat_buffer buffer;
    http::request_parser<http::string_body> parser;
    parser.header_limit(8 * 1024);
    // A request that brings a body fails to parse, and the connection ends without an answer.
    parser.body_limit(0);
    co_await http::async_read(_ws.next_layer(), buffer, parser, asio::use_awaitable);
    http::request<http::string_body> request = parser.release();
    // A plain request gets one answer, and then the connection ends; there is no keep-alive.
    if (!websocket::is_upgrade(request)) {
      co_await _answerGet(request);
      co_return;
    }
    const AddressedRoom room = addressedRoom(request.target());
    if (room.kind == AddressedRoom::Kind::malformed) {
      _shared->countError("bad_address");
      co_await _answerHttp(request, http::status::bad_request,
                           "malformed room code in the address\n");
      co_return;
    }
    _namedRoom = room.code;
    if (const auto forwarded = _forwardedClient(request)) _clientAddress = *forwarded;

    // From here the WebSocket stream keeps its own timeouts, and the TCP stream's timer would
    // otherwise still fire on an established connection.
    tcpStream.expires_never();
    websocket::stream_base::timeout timeouts{};
    timeouts.handshake_timeout = steady(_limits.handshakeTimeout);
    timeouts.idle_timeout = steady(_limits.idleTimeout);
    // Pings go out when a connection falls quiet, so a live client that has nothing to say is not
    // cut off by the idle timeout.
    timeouts.keep_alive_pings = true;
    _ws.set_option(timeouts);
    _ws.read_message_max(_limits.maxFrameBytes);
    _ws.text(true);
    // The upgrade request has already been read above, so it is passed in rather than read again.
    co_await _ws.async_accept(request, asio::use_awaitable);
    auto& socket = beast::get_lowest_layer(_ws).socket();
    socket.set_option(tcp::no_delay(true));
    // Zero leaves the system's buffer size in place.
    if (_limits.socketSendBufferBytes > 0)
      socket.set_option(asio::socket_base::send_buffer_size(_limits.socketSendBufferBytes));
    // Uses the TCP address, the key under which `startSession` took the slot, and not the
    // forwarded one.
    _shared->addresses.handshakeDone(_address);
    _phase = Phase::open;
    // Frames queued during the handshake have waited for this; `_enqueue` starts no write before
    // the phase is `open`.
    if (!_queue.empty()) _writeNext();
    co_await _readLoop();
  }

  // The client behind a trusted proxy, as the proxy's last "X-Forwarded-For" header names it.
  std::optional<std::string> _forwardedClient(const http::request<http::string_body>& request) {
    const auto& proxies = _shared->trustedProxies;
    // Each configured proxy is parsed and printed again, so that different spellings compare
    // equal: "0:0:0:0:0:0:0:1" becomes "::1", the form `startSession` stores.
    const bool trusted = std::any_of(proxies.begin(), proxies.end(), [&](const std::string& proxy) {
      boost::system::error_code error;
      return asio::ip::make_address(proxy, error).to_string() == _address && !error;
    });
    // Anyone can send this header, so from an address not on the list it is ignored.
    if (!trusted) return std::nullopt;
    std::optional<std::string> client;
    const auto [begin, end] = request.equal_range("X-Forwarded-For");
    // Each header overwrites the result of the one before it, so the last one decides.
    for (auto field = begin; field != end; ++field) client = forwardedClientAddress(field->value());
    return client;
  }

  // The health and metrics endpoint.
  asio::awaitable<void> _answerGet(const http::request<http::string_body>& request) {
    std::optional<std::string> body;
    // Only GET asks the hook; any other method gets the same 404 as an unknown target.
    if (request.method() == http::verb::get) body = _shared->httpGet(request.target());
    if (body)
      co_await _answerHttp(request, http::status::ok, std::move(*body));
    else
      co_await _answerHttp(request, http::status::not_found, "not found\n");
  }

  asio::awaitable<void> _answerHttp(const http::request<http::string_body>& request,
                                    http::status status, std::string body) {
    // Must stay alive until the write completes; as a local of the coroutine it does.
    http::response<http::string_body> response =
        plainTextAnswer(request.version(), status, std::move(body));
    co_await http::async_write(_ws.next_layer(), response, asio::use_awaitable);
  }

  asio::awaitable<void> _readLoop() {
    beast::flat_buffer buffer;
    for (;;) {
      boost::system::error_code error;
      // Errors arrive as a code instead of an exception, so an oversized message can be told from
      // an ordinary end.
      co_await _ws.async_read(buffer, asio::redirect_error(asio::use_awaitable, error));
      if (error == websocket::error::message_too_big) {
        _shared->countError("too_big");
        co_return;  // Beast has already closed with 1009
      }
      if (error) co_return;
      const std::string text = beast::buffers_to_string(buffer.data());
      // Without this the next message would be appended to the one just read.
      buffer.consume(buffer.size());
      if (_phase != Phase::open) continue;  // draining towards a close
      // Taken before decoding, so a malformed frame uses up the allowance as well.
      if (!_bucket.take(std::chrono::steady_clock::now())) {
        _shared->countError("rate_limited");
        _closeAfterQueue(CloseCode::policyViolation, "too many messages");
        continue;
      }
      _deliver(text);
    }
  }

  // Calls the handler on this session's strand. A `ProtocolException` from decoding or from the
  // handler becomes an error frame; any other exception leaves the read loop and ends the session
  // in `_run`.
  void _deliver(const std::string& text) {
    // The protocol is text frames only; a binary frame has not even had its UTF-8 checked.
    if (!_ws.got_text()) return _refuse("binary frames are not accepted");
    try {
      ClientMessage message = ClientMessage::decode(text);
      _shared->handler.received(this->shared_from_this(), std::move(message));
    } catch (const ProtocolException& error) {
      _refuse(error.what());
    }
  }

  // Answers a frame that is no message; the connection stays.
  void _refuse(std::string_view reason) {
    _shared->countError("bad_frame");
    _enqueue(errorFrame("bad_request", reason));
  }

  // Must run on the strand. A client that reads too slowly is disconnected rather than allowed to
  // grow the queue without bound.
  void _enqueue(std::string frame) {
    if (_phase == Phase::closing || _phase == Phase::closed) return;
    // The frame being written still counts, as it leaves the queue only on completion. With a
    // limit of 1000 bytes and 900 queued, a frame of 100 fits and one of 101 drops the connection.
    if (_queue.size() >= _limits.outgoingQueueFrames ||
        _queuedBytes + frame.size() > _limits.outgoingQueueBytes) {
      _shared->countError("slow_consumer");
      _drop();
      return;
    }
    _queuedBytes += frame.size();
    _queue.push_back(std::move(frame));
    // If a write is under way, its completion handler picks the new frame up.
    if (_phase == Phase::open && !_writing) _writeNext();
  }

  // Starts the next write or, with nothing left, the close that was waiting. A WebSocket stream
  // allows one write at a time, so this is called only when none is in progress.
  void _writeNext() {
    if (_queue.empty()) {
      _writing = false;
      if (_closeWhenDrained) _sendClose();
      return;
    }
    _writing = true;
    // The buffer only points at the front string, which must stay in place until the handler runs;
    // appending to a deque does not move it.
    _ws.async_write(asio::buffer(_queue.front()),
                    [self = this->shared_from_this()](beast::error_code error, std::size_t) {
                      // The size has to be read before the pop destroys the string.
                      self->_queuedBytes -= self->_queue.front().size();
                      self->_queue.pop_front();
                      if (error) {
                        self->_writing = false;
                        return;
                      }
                      self->_writeNext();
                    });
  }

  // Lets the queued frames go out before the close frame. A repeated call before the close is sent
  // replaces its code and reason.
  void _closeAfterQueue(CloseCode code, std::string reason) {
    if (_phase == Phase::closing || _phase == Phase::closed) return;
    // No close frame can be sent before the WebSocket is open, so the socket is simply shut.
    if (_phase == Phase::handshake) {
      _drop();
      return;
    }
    // The reason must fit the 123 bytes a close frame has for it.
    _closeReason = websocket::close_reason(static_cast<websocket::close_code>(code), reason);
    _closeWhenDrained = true;
    // Otherwise `_writeNext` sends the close once the queue is empty.
    if (!_writing) _sendClose();
  }

  void _sendClose() {
    _phase = Phase::closing;
    // The close handshake waits on a peer that may never answer; the lowest layer's timer
    // bounds it.
    beast::get_lowest_layer(_ws).expires_after(steady(_limits.handshakeTimeout));
    // Whatever the outcome of the handshake, the socket is closed afterwards.
    _ws.async_close(_closeReason, [self = this->shared_from_this()](beast::error_code) {
      beast::get_lowest_layer(self->_ws).close();
    });
  }

  // Ends the connection at once: its pending read and write fail, and the session ends.
  void _drop() {
    // Set first, so that frames posted earlier but not yet queued are discarded.
    _phase = Phase::closing;
    beast::get_lowest_layer(_ws).close();
  }

  void _finish() {
    // Read before the phase is overwritten, since the address table needs to know where the
    // connection ended.
    const bool inHandshake = _phase == Phase::handshake;
    const bool wasOpen = !inHandshake;
    // Set before the others are told, so that a `send` or `close` they still make is ignored.
    _phase = Phase::closed;
    _shared->addresses.closed(_address, inHandshake);
    _shared->connectionsChanged(-1);
    _shared->connections.ended(*this);
    if (wasOpen) _shared->handler.closed(this->shared_from_this());
  }

  std::shared_ptr<SessionShared> _shared;
  const ServerLimits& _limits;
  const std::uint64_t _id = nextPeerId.fetch_add(1);
  std::string _address;        // the TCP peer: the key of the connection and handshake limits
  std::string _clientAddress;  // the key of the failed-join limit: the peer, or whom it forwards
  std::string _namedRoom;      // set before the connection opens, read-only afterwards
  websocket::stream<Next> _ws;
  TokenBucket _bucket;
  Phase _phase = Phase::handshake;
  std::deque<std::string> _queue;
  // The sum of the sizes in `_queue`, including the frame being written.
  std::size_t _queuedBytes = 0;
  bool _writing = false;
  bool _closeWhenDrained = false;
  websocket::close_reason _closeReason;
};

}  // namespace

// The insertion and the look at `_closing` share one lock, so a peer is either in the map when
// `closeAll` scans it or sees the close request here. None slips between the two.
void OpenConnections::opened(const PeerPtr& peer) {
  std::optional<Closing> closing;
  {
    std::lock_guard lock(_mutex);
    _peers.emplace(peer->id(), peer);
    closing = _closing;
  }
  // Called after the lock is released, so the peer's code never runs under it.
  if (closing) peer->close(closing->code, closing->reason);
}

void OpenConnections::ended(const Peer& peer) {
  std::lock_guard lock(_mutex);
  _peers.erase(peer.id());
}

// Also leaves the request in `_closing` for connections that open later.
void OpenConnections::closeAll(CloseCode code, std::string_view reason) {
  std::vector<PeerPtr> open;
  {
    std::lock_guard lock(_mutex);
    _closing = Closing{code, std::string(reason)};
    // The map does not own its peers; one that is already gone is skipped, and the rest are held
    // until their `close` has been called.
    for (const auto& [id, peer] : _peers)
      if (PeerPtr alive = peer.lock()) open.push_back(std::move(alive));
  }
  for (const PeerPtr& peer : open) peer->close(code, std::string(reason));
}

void startSession(tcp::socket socket, asio::ssl::context* tls,
                  std::shared_ptr<SessionShared> shared) {
  boost::system::error_code error;
  const auto endpoint = socket.remote_endpoint(error);
  // The client has already gone; returning before `tryOpen` means no slot has to be given back.
  if (error) return;
  std::string address = endpoint.address().to_string();
  // A slot taken here is returned by the session's `_finish`, under the same address.
  if (!shared->addresses.tryOpen(address)) {
    shared->countError("address_limit");
    return;  // the socket closes as it goes out of scope
  }
  // The stream type is fixed at compile time, so the choice between TLS and plain TCP is made
  // once, here. The running coroutine then owns the session.
  if (tls) {
    std::make_shared<Session<beast::ssl_stream<beast::tcp_stream>>>(
        std::move(socket), tls, std::move(shared), std::move(address))
        ->start();
  } else {
    std::make_shared<Session<beast::tcp_stream>>(std::move(socket), nullptr, std::move(shared),
                                                 std::move(address))
        ->start();
  }
}

}  // namespace ledrin::server
