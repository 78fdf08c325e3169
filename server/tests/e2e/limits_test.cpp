// The limits a hostile or broken client meets: floods, oversize frames, a client that never
// reads, too many connections or failed joins from one address, and frames that do not parse.

#include <utility>  // before Boost: Asio 1.74 with g++ 12 needs it

#include <boost/asio/connect.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>

#include "protocol/wire.h"
#include "server_fixture.h"

namespace ledrin::server::testing {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;

// Reads until the server ends the connection; answers the close code it sent.
awaitable<int> readUntilClosed(TestPerson& person) {
  for (;;) {
    std::optional<std::string> frame = co_await person.client->receive();
    if (!frame) break;
  }
  co_return person.client->closeCode();
}

TEST(Limits, AFloodIsClosedWithPolicyViolation) {
  ServerLimits limits;  // the shipped rate: 10 a second, bursts of 30
  TestServer server(limits);
  TestPerson person(server.endpoint());
  runClients({[&]() -> awaitable<void> {
    co_await person.connect();
    for (int i = 0; i < 100; ++i) person.send(LeaveRoom{});
    EXPECT_EQ(co_await readUntilClosed(person), 1008);
  }});
  EXPECT_TRUE(eventually([&] {
    return metricValue(server.metrics(), "ledrin_errors_total{kind=\"rate_limited\"}") == 1;
  }));
}

TEST(Limits, AnOversizeFrameIsRefusedBeforeAnythingParsesIt) {
  const ServerLimits limits = relaxedLimits();
  TestServer server(limits);
  TestPerson person(server.endpoint());
  runClients({[&]() -> awaitable<void> {
    co_await person.connect();
    // Past the protocol's 16384 UTF-16 units but within the transport's byte cap: refused by the
    // envelope's length check, which comes before the JSON parser.
    person.sendText(std::string(kMaxFrameLength + 1, '{'));
    const ErrorMsg error = co_await person.expect<ErrorMsg>();
    EXPECT_EQ(error.code, "bad_request");
    EXPECT_EQ(error.message, "frame too large");
    // Past the byte cap: the transport closes with "message too big" without keeping the frame.
    person.sendText(std::string(limits.maxFrameBytes + 1, '{'));
    EXPECT_EQ(co_await readUntilClosed(person), 1009);
  }});
  EXPECT_TRUE(eventually(
      [&] { return metricValue(server.metrics(), "ledrin_errors_total{kind=\"too_big\"}") == 1; }));
}

TEST(Limits, AFrameThatDoesNotDecodeIsAnsweredAndTheConnectionStays) {
  TestServer server(relaxedLimits());
  TestPerson person(server.endpoint());
  runClients({[&]() -> awaitable<void> {
    co_await person.connect();
    const std::pair<std::string, std::string> cases[] = {
        {"not json", "invalid JSON: "},
        {"[1]", "frame is not a JSON object"},
        {R"({"v":2,"type":"startGame"})", "unsupported protocol version: 2"},
        {R"({"v":1,"type":"createRoom","name":"x","aiSkill":9,"rules":{}})",
         "aiSkill out of range: 9"},
        {R"({"v":1,"type":"teleport"})", "unknown client message type: teleport"},
    };
    for (const auto& [frame, text] : cases) {
      person.sendText(frame);
      const ErrorMsg error = co_await person.expect<ErrorMsg>();
      EXPECT_EQ(error.code, "bad_request");
      EXPECT_EQ(error.message.rfind(text, 0), 0u) << error.message;
    }
    person.send(CreateRoom{"Still here", 0, GameRules{}});
    co_await person.expect<SessionTokenMsg>();
    GameRules broken;
    broken.bidIncrement = 0;
    person.send(QuickMatch{"Broken", 0, broken});
    EXPECT_EQ((co_await person.expect<ErrorMsg>()).code, "invalid_rules");
  }});
}

TEST(Limits, AClientThatNeverReadsIsDroppedAndItsQueueFreed) {
  ServerLimits limits = relaxedLimits();
  limits.outgoingQueueFrames = 16;
  limits.outgoingQueueBytes = 64 * 1024;
  limits.socketSendBufferBytes = 16 * 1024;
  TestServer server(limits);

  // A plain blocking client that shrinks its receive window and then only writes: every bad
  // frame earns an error the client never takes.
  asio::io_context io;
  websocket::stream<asio::ip::tcp::socket> ws(io);
  ws.next_layer().open(asio::ip::tcp::v4());
  ws.next_layer().set_option(asio::socket_base::receive_buffer_size(4096));
  ws.next_layer().connect({asio::ip::make_address("127.0.0.1"),
                           static_cast<unsigned short>(std::stoi(server.endpoint().port))});
  ws.handshake("127.0.0.1", "/");
  const std::string frame = "bad frame " + std::string(200, 'x');
  boost::system::error_code error;
  for (int i = 0; i < 20000 && !error; ++i) ws.write(asio::buffer(frame), error);
  EXPECT_TRUE(error) << "the server never dropped a client that does not read";
  EXPECT_TRUE(eventually([&] {
    return metricValue(server.metrics(), "ledrin_errors_total{kind=\"slow_consumer\"}") == 1;
  }));
}

TEST(Limits, ConnectionsAndFailedJoinsPerAddressAreCapped) {
  ServerLimits limits = relaxedLimits();
  limits.connectionsPerAddress = 2;
  limits.failedJoinsPerAddress = 3;
  TestServer server(limits);
  TestPerson a(server.endpoint(), 1), b(server.endpoint(), 2), c(server.endpoint(), 3);
  runClients({[&]() -> awaitable<void> {
    co_await a.connect();
    co_await b.connect();
    bool refused = false;
    try {
      co_await c.connect();
    } catch (const boost::system::system_error&) {
      refused = true;
    }
    EXPECT_TRUE(refused) << "a third connection from one address";
    for (int i = 0; i < 3; ++i) {
      a.send(JoinRoom{"WRONGCODE" + std::to_string(i), "Guesser"});
      EXPECT_EQ((co_await a.expect<ErrorMsg>()).code, "room_not_found");
    }
    b.send(JoinRoom{"WRONGCODE", "Guesser"});
    EXPECT_EQ((co_await b.expect<ErrorMsg>()).code, "too_many_attempts");
    EXPECT_EQ(co_await readUntilClosed(b), 1008);
  }});
}

}  // namespace
}  // namespace ledrin::server::testing
