// The limits a hostile or broken client meets: floods, oversize frames, a client that never
// reads, too many connections or failed joins from one address, and frames that do not parse.

#include <utility>  // before Boost: Asio 1.74 with g++ 12 needs it

#include <chrono>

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
        // The parser stops inside a multi-byte character and quotes the part it has read.
        {"\u20ac", "invalid JSON: "},
        {"{\"v\":1,\u00e9}", "invalid JSON: "},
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
    // A seat could pass this goal and play on.
    GameRules pastTheGoal;
    pastTheGoal.winningScore = 500;
    person.send(QuickMatch{"Past the goal", 0, pastTheGoal});
    const ErrorMsg refused = co_await person.expect<ErrorMsg>();
    EXPECT_EQ(refused.code, "invalid_rules");
    EXPECT_EQ(refused.message, "barrelThreshold must be below winningScore");
  }});
}

TEST(Limits, AMangledFrameMidMatchIsAnsweredWithValidTextAndTheMatchGoesOn) {
  TestServer server(relaxedLimits());
  TestPerson person(server.endpoint());
  const auto anyRequest = [](const ServerMessage& m) {
    return m.get<DecisionRequestMsg>() != nullptr;
  };
  runClients({[&]() -> awaitable<void> {
    co_await person.startAgainstComputers("Seated");
    const std::optional<ServerMessage> pending = co_await person.playUntil(anyRequest);
    for (const std::string frame : {"\u20ac", "{\"v\":1,\u00e9}"}) {
      person.sendText(frame);
      const ErrorMsg error = co_await person.expect<ErrorMsg>();
      EXPECT_EQ(error.code, "bad_request");
      // The byte the parser stopped at is quoted as U+FFFD, not as half a character.
      EXPECT_NE(error.message.find("\uFFFD"), std::string::npos) << error.message;
    }
    person.send(person.player.decide(pending->get<DecisionRequestMsg>()->request));
    EXPECT_NE(co_await person.playUntil(anyRequest), std::nullopt);
  }});
  EXPECT_EQ(metricValue(server.metrics(), "ledrin_errors_total{kind=\"internal\"}"), 0);
}

// Frames within the protocol's limit whose refusal quotes them: a long type, a long value of "v"
// whose escapes escape again, a long string of escaped backslashes, characters of two and four
// bytes. Every answer keeps to the limit a client enforces.
TEST(Limits, ARefusalThatQuotesALongFrameStaysWithinTheFrameLimit) {
  const auto repeat = [](std::string_view piece, std::size_t times) {
    std::string text;
    for (std::size_t i = 0; i < times; ++i) text += piece;
    return text;
  };
  const std::string typeOpen = R"({"v":1,"type":")", stringClose = R"("})";
  const std::size_t room = kMaxFrameLength - typeOpen.size() - stringClose.size();
  const std::pair<std::string, std::string> cases[] = {
      {typeOpen + std::string(room, 'a') + stringClose, "unknown client message type: aaa"},
      {typeOpen + repeat("\u00e9", room) + stringClose,
       "unknown client message type: \u00e9\u00e9"},
      {typeOpen + repeat("\U0001F600", room / 2) + stringClose,
       "unknown client message type: \U0001F600"},
      {R"({"v":")" + repeat(R"(\u0001)", 2729) + stringClose,
       R"(unsupported protocol version: "\u0001)"},
      {"[\"" + repeat(R"(\\)", 8190) + "\x01", "invalid JSON: "},
  };
  TestServer server(relaxedLimits());
  TestPerson person(server.endpoint());
  runClients({[&]() -> awaitable<void> {
    co_await person.connect();
    for (const auto& [frame, start] : cases) {
      EXPECT_LE(utf16Length(frame), kMaxFrameLength);
      person.sendText(frame);
      const std::optional<std::string> reply = co_await person.client->receive();
      if (!reply) throw std::runtime_error("the connection ended");
      EXPECT_LE(utf16Length(*reply), kMaxFrameLength) << start;
      const ServerMessage message = ServerMessage::decode(*reply);
      const ErrorMsg* error = message.get<ErrorMsg>();
      if (!error) throw std::runtime_error("not an error: " + reply->substr(0, 80));
      EXPECT_EQ(error->code, "bad_request");
      EXPECT_EQ(error->message.rfind(start, 0), 0u) << error->message.substr(0, 80);
    }
  }});
}

// The protocol carries text frames only: a binary frame is refused whatever it holds, valid
// message or bytes that are no text, and the connection stays. Text must be UTF-8.
TEST(Limits, ABinaryFrameIsRefusedAndTheConnectionStays) {
  TestServer server(relaxedLimits());
  asio::io_context io;
  websocket::stream<asio::ip::tcp::socket> ws(io);
  ws.next_layer().connect({asio::ip::make_address("127.0.0.1"),
                           static_cast<unsigned short>(std::stoi(server.endpoint().port))});
  ws.handshake("127.0.0.1", "/");
  const auto exchange = [&](const std::string& payload) {
    ws.write(asio::buffer(payload));
    beast::flat_buffer buffer;
    ws.read(buffer);
    EXPECT_TRUE(ws.got_text());
    return ServerMessage::decode(beast::buffers_to_string(buffer.data()));
  };
  const std::string createRoom = ClientMessage(CreateRoom{"Binary", 0, GameRules{}}).encode();
  ws.binary(true);
  for (const std::string& payload : {createRoom, std::string("\xff\xfe\x00\x01", 4)}) {
    const ServerMessage reply = exchange(payload);
    ASSERT_NE(reply.get<ErrorMsg>(), nullptr);
    EXPECT_EQ(*reply.get<ErrorMsg>(), (ErrorMsg{"bad_request", "binary frames are not accepted"}));
  }
  ws.text(true);
  EXPECT_NE(exchange(createRoom).get<RoomStateMsg>(), nullptr);
  // A text frame that is not UTF-8 breaks the WebSocket rules themselves: closed with 1007.
  ws.write(asio::buffer(std::string("\xff\xfe", 2)));
  beast::flat_buffer buffer;
  boost::system::error_code error;
  while (!error) ws.read(buffer, error);
  EXPECT_EQ(ws.reason().code, 1007);
}

TEST(Limits, AClientThatNeverReadsIsDroppedAndItsQueueFreed) {
  ServerLimits limits = relaxedLimits();
  limits.outgoingQueueFrames = 16;
  limits.outgoingQueueBytes = 64 * 1024;
  limits.socketSendBufferBytes = 16 * 1024;
  TestServer server(limits);

  // A plain blocking client that shrinks its receive window and then only writes: every bad
  // frame earns an error the client never takes. It writes until the connection breaks, for up
  // to half a minute rather than a count of frames: how much the sockets between (and the
  // balancer's, when there is one) take in before anything backs up depends on how the kernel
  // sized their buffers, and a busy machine's server answers a backlog after the client stops.
  asio::io_context io;
  websocket::stream<asio::ip::tcp::socket> ws(io);
  ws.next_layer().open(asio::ip::tcp::v4());
  ws.next_layer().set_option(asio::socket_base::receive_buffer_size(4096));
  ws.next_layer().connect({asio::ip::make_address("127.0.0.1"),
                           static_cast<unsigned short>(std::stoi(server.endpoint().port))});
  ws.handshake("127.0.0.1", "/");
  const std::string frame = "bad frame " + std::string(200, 'x');
  boost::system::error_code error;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (!error && std::chrono::steady_clock::now() < deadline)
    ws.write(asio::buffer(frame), error);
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
