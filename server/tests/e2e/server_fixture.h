#pragma once

// A whole server in the test process, listening on a loopback port the system picks, with test
// clients on an I/O context of their own. Everything between them is real: sockets, WebSocket
// frames, TLS when asked for, the lobby, the rooms and their engines.
//
// With LEDRIN_E2E_THROUGH_BALANCER set in the environment, the clients reach the server through
// HAProxy with the reference configuration, both of whose processes are this server: TLS, when
// asked for, ends at the balancer, which also limits connections per client, and the server counts
// failed joins per client from the address the balancer forwards.

#include <utility>  // before Boost: Asio 1.74 with g++ 12 needs it

#include <deque>
#include <functional>
#include <future>
#include <memory>
#include <set>
#include <sstream>
#include <thread>

#include <gtest/gtest.h>
#include <boost/asio/co_spawn.hpp>
#include <boost/asio/detached.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <boost/asio/use_future.hpp>

#include "deployment_fixture.h"
#include "lobby.h"
#include "log.h"
#include "online_player.h"
#include "protocol/room_address.h"
#include "server.h"
#include "server_stats.h"
#include "ws_client.h"

namespace ledrin::server::testing {

using boost::asio::awaitable;

// Matches short enough for a test: about nine hands.
inline GameRules shortMatchRules() {
  GameRules rules;
  rules.winningScore = 200;
  rules.barrelThreshold = 150;
  return rules;
}

// Limits for tests that are not about limits: no rate limit in the way of instant answers.
inline ServerLimits relaxedLimits() {
  ServerLimits limits;
  limits.messagesPerSecond = 100000;
  limits.messageBurst = 100000;
  limits.connectionsPerAddress = 1000;
  limits.handshakesPerAddress = 1000;
  return limits;
}

inline bool throughBalancer() {
  return std::getenv("LEDRIN_E2E_THROUGH_BALANCER") != nullptr;
}

class TestServer {
 public:
  explicit TestServer(ServerLimits limits, std::filesystem::path certificate = {},
                      std::filesystem::path key = {})
      : _log(LogLevel::info, [this](std::string_view line) { _logLine(line); }),
        _config(throughBalancer() ? behindBalancer(makeConfig(limits, {}, {}))
                                  : makeConfig(limits, certificate, key)),
        _addresses(_config.limits),
        _server(_config, _addresses,
                ServerHooks{[this](std::string_view target) { return _stats.answerGet(target); },
                            [this](std::string_view kind) { _stats.error(kind); },
                            [this](int delta) { _stats.connectionsChanged(delta); },
                            [this] { _lobby->shutdown(CloseCode::goingAway); }}),
        _lobby(std::make_unique<Lobby>(_server.io().get_executor(), _config, _addresses, _stats,
                                       _log, std::make_shared<const ModelFiles>())) {
    _thread = std::thread([this] { _server.run(*_lobby); });
    try {
      if (throughBalancer()) _startBalancer(limits, certificate, key);
    } catch (...) {
      _server.stop();
      _thread.join();
      throw;
    }
  }

  ~TestServer() {
    _server.stop();
    _thread.join();
    _lobby.reset();
  }

  Endpoint endpoint() const {
    if (_balancer) return _balancer->endpoint();
    return {"127.0.0.1", std::to_string(_server.port()), "/"};
  }
  // The metrics text, as the health endpoint serves it.
  std::string metrics() { return _stats.render(); }
  std::size_t rooms() { return _lobby->roomCount(); }
  std::string logText() {
    std::lock_guard lock(_logMutex);
    return _logLines.str();
  }

 private:
  static ServerConfig makeConfig(ServerLimits limits, std::filesystem::path certificate,
                                 std::filesystem::path key) {
    ServerConfig config;
    config.address = "127.0.0.1";
    config.port = 0;
    config.threads = 2;
    config.certificateFile = std::move(certificate);
    config.privateKeyFile = std::move(key);
    config.limits = limits;
    return config;
  }
  // The balancer limits connections per client; the server trusts it for the client's address.
  static ServerConfig behindBalancer(ServerConfig config) {
    config.limits.connectionsPerAddress = 100000;
    config.limits.handshakesPerAddress = 100000;
    config.trustedProxies = {"127.0.0.1"};
    return config;
  }
  void _startBalancer(const ServerLimits& limits, const std::filesystem::path& certificate,
                      const std::filesystem::path& key) {
    _scratch.emplace();
    std::filesystem::path chain;
    if (!certificate.empty()) {
      chain = _scratch->path / "chain.pem";
      std::ofstream out(chain);
      out << std::ifstream(certificate).rdbuf() << std::ifstream(key).rdbuf();
    }
    const std::string address = "127.0.0.1:" + std::to_string(_server.port());
    _balancer = std::make_unique<Balancer>(
        _scratch->path, Balancer::Backends{address, address, "A", "B"},
        Environment{{"LEDRIN_CONNECTIONS_PER_CLIENT", std::to_string(limits.connectionsPerAddress)},
                    {"LEDRIN_CONNECTS_PER_CLIENT", "100000"}},
        chain);
  }
  void _logLine(std::string_view line) {
    std::lock_guard lock(_logMutex);
    _logLines << line;
  }

  ServerStats _stats;
  std::mutex _logMutex;
  std::ostringstream _logLines;
  Log _log;
  ServerConfig _config;
  AddressTable _addresses;
  Server _server;
  std::unique_ptr<Lobby> _lobby;
  std::thread _thread;
  std::optional<ScratchDirectory> _scratch;
  std::unique_ptr<Balancer> _balancer;
};

// Runs client coroutines side by side until all have finished; a failure in one is rethrown.
// Gives up after `limit`, which fails the test rather than hanging it.
// The clients' I/O context outlives every test's connections, whose streams need it to the end.
inline boost::asio::io_context& clientIo() {
  static boost::asio::io_context io;
  return io;
}

inline void runClients(std::vector<std::function<awaitable<void>()>> clients,
                       std::chrono::seconds limit = std::chrono::seconds(120)) {
  boost::asio::io_context& io = clientIo();
  io.restart();
  std::vector<std::future<void>> done;
  for (auto& client : clients)
    done.push_back(boost::asio::co_spawn(io, client(), boost::asio::use_future));
  io.run_for(limit);
  for (auto& future : done) {
    ASSERT_EQ(future.wait_for(std::chrono::seconds(0)), std::future_status::ready)
        << "a client did not finish in time";
    future.get();
  }
}

// One person on one connection: the simulated player answers, the test watches every message.
class TestPerson {
 public:
  explicit TestPerson(Endpoint endpoint, std::uint32_t seed = 1,
                      boost::asio::ssl::context* tls = nullptr)
      : _endpoint(std::move(endpoint)), _tls(tls), player(0, seed) {}

  // Opens the server's address, or with `room` the address that names the room.
  awaitable<void> connect(std::string_view room = {}) {
    ++_generation;
    _outbox.clear();
    _writing = false;
    Endpoint endpoint = _endpoint;
    if (!room.empty()) endpoint.target = roomPath(endpoint.target, room);
    client = co_await WsClient::open(co_await boost::asio::this_coro::executor, endpoint, _tls);
  }

  // Connects, opens a private room and starts its match at once, computers in the other seats.
  // `name` is a view, so that no string temporary lives in the caller's awaited expression.
  awaitable<void> startAgainstComputers(std::string_view name) {
    co_await connect();
    send(CreateRoom{std::string(name), 0, shortMatchRules()});
    co_await expect<SessionTokenMsg>();
    send(StartGame{});
  }

  // Queues a frame; a writer coroutine sends the queue in order. Sending without co_await keeps
  // message temporaries out of awaited expressions, where g++ 12 destroys some of them twice.
  void send(const ClientMessage& message) { sendText(message.encode()); }
  void sendText(std::string text) {
    _outbox.push_back(std::move(text));
    if (_writing) return;
    _writing = true;
    boost::asio::co_spawn(clientIo(), _drain(_generation), boost::asio::detached);
  }

  // The next message; throws when the connection has ended.
  awaitable<ServerMessage> next() {
    std::optional<std::string> text = co_await client->receive();
    if (!text) throw std::runtime_error("the connection ended");
    ServerMessage message = ServerMessage::decode(*text);
    seen.push_back(message);
    co_return message;
  }

  // Reads until a message of type M arrives (handing every message to the player, whose answers
  // are dropped: the caller decides what to send).
  template <class M>
  awaitable<M> expect() {
    for (;;) {
      ServerMessage message = co_await next();
      player.handle(message);
      if (const auto* wanted = message.get<M>()) co_return *wanted;
    }
  }

  // Plays on, answering every request, until `stop` holds for a message (returned) or the match
  // has finished and its seed was revealed (none).
  awaitable<std::optional<ServerMessage>> playUntil(
      std::function<bool(const ServerMessage&)> stop = {}) {
    for (;;) {
      ServerMessage message = co_await next();
      if (stop && stop(message)) co_return message;
      if (std::optional<ClientMessage> answer = player.handle(message)) send(*answer);
      if (player.finished() && player.revealed()) co_return std::nullopt;
    }
  }

  std::unique_ptr<WsClient> client;
  std::vector<ServerMessage> seen;

 private:
  awaitable<void> _drain(int generation) {
    while (generation == _generation && !_outbox.empty()) {
      std::string frame = std::move(_outbox.front());
      _outbox.pop_front();
      bool failed = false;
      try {
        co_await client->send(std::move(frame));
      } catch (const boost::system::system_error&) {
        failed = true;  // the connection is gone; the reader finds out
      }
      if (failed) break;
    }
    if (generation == _generation) _writing = false;
  }

  Endpoint _endpoint;
  boost::asio::ssl::context* _tls;
  std::deque<std::string> _outbox;
  bool _writing = false;
  int _generation = 0;

 public:
  OnlinePlayer player;
};

// Drops the connection at the first request of each of `kinds`, comes back with "rejoin", and
// checks the resync and the request that follows it. With `nameTheRoom` the new connection names
// the room in its address, as the application's does.
inline awaitable<void> playWithDrops(TestPerson& person, std::set<std::string> kinds,
                                     std::set<std::string>& droppedAt, bool nameTheRoom = false) {
  for (;;) {
    std::optional<ServerMessage> stopped = co_await person.playUntil([&](const ServerMessage& m) {
      const auto* request = m.get<DecisionRequestMsg>();
      return request && kinds.contains(std::string(request->request.kind()));
    });
    if (!stopped) co_return;
    const DecisionRequest pending = stopped->get<DecisionRequestMsg>()->request;
    kinds.erase(std::string(pending.kind()));
    droppedAt.insert(std::string(pending.kind()));

    person.client->drop();
    const int matchedBefore = person.player.resyncsMatched();
    const std::string room = nameTheRoom ? person.player.roomCode() : std::string();
    co_await person.connect(room);
    person.send(person.player.rejoin());
    co_await person.expect<ResyncEndMsg>();
    EXPECT_EQ(person.player.resyncsMatched(), matchedBefore + 1)
        << "after a drop at " << pending.kind();
    EXPECT_EQ(person.player.resyncsMismatched(), 0);
    const DecisionRequestMsg again = co_await person.expect<DecisionRequestMsg>();
    EXPECT_EQ(again.request, pending);
    person.send(person.player.decide(again.request));
  }
}

// Reads until the server ends the connection; answers the close code it sent.
inline awaitable<int> readUntilClosed(TestPerson& person) {
  for (;;) {
    std::optional<std::string> frame = co_await person.client->receive();
    if (!frame) break;
  }
  co_return person.client->closeCode();
}

inline bool isRequest(const ServerMessage& message, std::string_view kind) {
  const auto* request = message.get<DecisionRequestMsg>();
  return request && request->request.kind() == kind;
}

// Waits for `condition`, which another thread makes true soon (the server counts a closed
// connection only once its close handshake is over); false after a few seconds.
inline bool eventually(const std::function<bool()>& condition) {
  return within(std::chrono::seconds(5), condition);
}

// The value of a metric line "name{labels} value", or 0 when the series is absent.
inline double metricValue(const std::string& text, const std::string& series) {
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line))
    if (line.rfind(series + " ", 0) == 0) return std::stod(line.substr(series.size() + 1));
  return 0;
}

}  // namespace ledrin::server::testing
