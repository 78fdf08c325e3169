/*
 * Binds the listening socket on construction, then runs one I/O context on several threads and
 * hands each accepted socket to a session on a strand of its own. `run()` builds the state the
 * sessions share, starts the first accept and blocks; each accept starts the next. `stop()` closes
 * the acceptor, asks the open connections to close, tells the rest of the process through a hook,
 * and ends the I/O context after a short grace period.
 */
#include "server.h"

#include <stdexcept>

#include <boost/asio/strand.hpp>

namespace ledrin::server {

namespace asio = boost::asio;
namespace ssl = asio::ssl;
using tcp = asio::ip::tcp;

namespace {

// The files are loaded through error codes so that the exception can name the file that failed.
ssl::context makeTlsContext(const ServerConfig& config) {
  ssl::context context(ssl::context::tls_server);
  // TLS 1.2 and 1.3 only.
  context.set_options(ssl::context::default_workarounds | ssl::context::no_sslv2 |
                      ssl::context::no_sslv3 | ssl::context::no_tlsv1 | ssl::context::no_tlsv1_1 |
                      ssl::context::single_dh_use);
  boost::system::error_code error;
  context.use_certificate_chain_file(config.certificateFile.string(), error);
  if (error)
    throw std::runtime_error("cannot load the certificate " + config.certificateFile.string() +
                             ": " + error.message());
  context.use_private_key_file(config.privateKeyFile.string(), ssl::context::pem, error);
  if (error)
    throw std::runtime_error("cannot load the private key " + config.privateKeyFile.string() +
                             ": " + error.message());
  return context;
}

// How long connections have to send their close frames when the server stops.
constexpr std::chrono::milliseconds kCloseGrace{500};

// Runs in the initializer of `_config`, the first member, so a refused configuration throws before
// its thread count or address is used.
ServerConfig checked(ServerConfig config) {
  if (const auto problem = config.problem()) throw std::invalid_argument(*problem);
  return config;
}

}  // namespace

Server::Server(ServerConfig config, AddressTable& addresses, ServerHooks hooks)
    : _config(checked(std::move(config))),
      _io(_config.threads),
      _acceptor(_io),
      _signals(_io, SIGINT, SIGTERM),
      _addresses(addresses),
      _hooks(std::move(hooks)) {
  if (_config.usesTls()) _tls.emplace(makeTlsContext(_config));

  const tcp::endpoint endpoint(asio::ip::make_address(_config.address), _config.port);
  boost::system::error_code error;
  // Each step runs only if the ones before it succeeded, so `error` holds the first failure.
  _acceptor.open(endpoint.protocol(), error);
  if (!error) _acceptor.set_option(asio::socket_base::reuse_address(true), error);
  if (!error) _acceptor.bind(endpoint, error);
  if (!error) _acceptor.listen(asio::socket_base::max_listen_connections, error);
  if (error)
    throw std::runtime_error("cannot listen on " + _config.address + ":" +
                             std::to_string(_config.port) + ": " + error.message());
  // Asks the socket rather than the configuration, since port 0 lets the system choose.
  _port = _acceptor.local_endpoint().port();
}

Server::~Server() = default;

void Server::run(MessageHandler& handler) {
  // Built here because the handler is known only now; sessions share ownership of it.
  _shared = std::make_shared<SessionShared>(
      SessionShared{_config.limits, _config.trustedProxies, _addresses, handler, _hooks.httpGet,
                    _hooks.countError, _hooks.connectionsChanged, _connections});
  _signals.async_wait([this](const boost::system::error_code& error, int) {
    if (!error) stop();
  });
  _accept();
  std::vector<std::thread> threads;
  try {
    // Starts at 1 because the calling thread is a worker too: with 4 threads configured, 3 are
    // started.
    for (int i = 1; i < _config.threads; ++i) threads.emplace_back([this] { _io.run(); });
  } catch (...) {
    // The system refused a thread: the started ones are stopped and joined, so the caller gets
    // the error instead of std::terminate from a joinable thread's destructor.
    _io.stop();
    for (std::thread& thread : threads) thread.join();
    throw;
  }
  _io.run();
  for (std::thread& thread : threads) thread.join();
}

void Server::stop() {
  // Posting moves the work onto an I/O thread, so the caller does not touch the acceptor itself.
  asio::post(_io, [this] {
    // The timer doubles as the mark that stopping has begun; a later call does nothing.
    if (_grace) return;
    boost::system::error_code ignored;
    _acceptor.close(ignored);
    _signals.cancel(ignored);
    _connections.closeAll(CloseCode::goingAway, kShutdownReason);
    if (_hooks.stopping) _hooks.stopping();
    _grace = std::make_unique<asio::steady_timer>(_io, kCloseGrace);
    // Makes every `_io.run()` return, even if some connections have not finished closing.
    _grace->async_wait([this](const boost::system::error_code&) { _io.stop(); });
  });
}

void Server::_accept() {
  _acceptor.async_accept(asio::make_strand(_io),
                         [this](boost::system::error_code error, tcp::socket socket) {
                           // Closing the acceptor in `stop()` ends the accept chain here; after
                           // other errors it goes on.
                           if (error == asio::error::operation_aborted) return;
                           if (!error)
                             startSession(std::move(socket), _tls ? &*_tls : nullptr, _shared);
                           _accept();
                         });
}

}  // namespace ledrin::server
