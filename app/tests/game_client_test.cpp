// The game client against a scripted WebSocket server on loopback: connecting, the broadcast of
// decoded frames, the reconnect with its back-off (on a timer fired by hand) and `Rejoin`, and
// every way of ending.

#include <QElapsedTimer>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <QWebSocket>
#include <QWebSocketServer>
#include <memory>
#include <vector>

#include "game_client.h"
#include "scripted_server.h"

using namespace ledrin;
using namespace ledrin::app;
using namespace ledrin::app::testing;

namespace {

// Runs `task` on the event loop until it finishes; false when it has not within the timeout.
template <class T>
bool finishes(Task<T> task, int timeoutMs = 5000) {
  bool done = false;
  Task<void> root = start(std::move(task), [&done](auto&&) { done = true; });
  QElapsedTimer clock;
  clock.start();
  while (!done && clock.elapsed() < timeoutMs)
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  return done;
}

// Every message the client broadcasts, in order.
struct Received {
  explicit Received(GameClient& client) {
    QObject::connect(&client, &GameClient::messageReceived,
                     [this](const ServerMessage& message) { messages.push_back(message); });
  }
  int size() const { return int(messages.size()); }
  std::vector<ServerMessage> messages;
};

RoomStateMsg room(const std::string& code) {
  return RoomStateMsg{code, {SeatDto{0, "Ann", false, true}}, 0, 0, false};
}

}  // namespace

class GameClientTest : public QObject {
  Q_OBJECT

 private:
  std::vector<int> _delays;
  ManualTimer* _timer = nullptr;

  std::unique_ptr<GameClient> makeClient() {
    _delays.clear();
    auto timer = std::make_unique<ManualTimer>(&_delays);
    _timer = timer.get();
    return std::make_unique<GameClient>(std::move(timer));
  }

  // A client seated in room "ABCD" with token "t1" on `server`'s latest connection.
  void seat(GameClient& client, ScriptedServer& server) {
    QVERIFY(finishes(client.connect(server.url())));
    QCOMPARE(client.status(), ConnStatus::connected);
    QTRY_VERIFY(server.last() != nullptr);
    server.sendToLast(room("ABCD"));
    server.sendToLast(SessionTokenMsg{"t1", 0});
    QTRY_VERIFY(client.hasSession());
  }

 private slots:
  void backOffDoublesFrom500UpToTenSeconds() {
    const int expected[] = {500, 1000, 2000, 4000, 8000, 10000, 10000, 10000};
    for (int attempt = 0; attempt < 8; ++attempt)
      QCOMPARE(reconnectDelayMs(attempt), expected[attempt]);
  }

  void unreachableServerEndsDisconnectedWithoutRetrying() {
    ScriptedServer server;
    QVERIFY(server.listen());
    server.rememberPort();
    server.stopListening();
    auto client = makeClient();
    QSignalSpy statuses(client.get(), &GameClient::statusChanged);
    QVERIFY(finishes(client->connect(server.url())));
    QCOMPARE(client->status(), ConnStatus::disconnected);
    QCOMPARE(statuses.first().first().value<ConnStatus>(), ConnStatus::connecting);
    QVERIFY(_delays.empty());
    client->send(StartGame{});  // no connection: nothing happens
  }

  void framesAreDecodedAndBadOnesDropped() {
    ScriptedServer server;
    QVERIFY(server.listen());
    server.rememberPort();
    auto client = makeClient();
    client->send(LeaveRoom{});  // before connect: nothing happens
    Received messages(*client);
    QSignalSpy dropped(client.get(), &GameClient::frameDropped);
    QVERIFY(finishes(client->connect(server.url())));
    QTRY_VERIFY(server.last() != nullptr);
    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression("^GameClient: dropping bad frame: .+"));
    // A binary frame is ignored even when it holds a well-formed message.
    server.last()->sendBinaryMessage(QByteArray::fromStdString(ServerMessage(PongMsg{}).encode()));
    server.last()->sendTextMessage("{not json");
    server.sendToLast(PongMsg{});
    QTRY_COMPARE(messages.size(), 1);
    QVERIFY(messages.messages.front().get<PongMsg>());
    QCOMPARE(client->status(), ConnStatus::connected);
    // The text frame that could not be read is reported lost; the binary one meant nothing.
    QCOMPARE(dropped.count(), 1);

    client->send(StartGame{});
    QTRY_COMPARE(server.received.back()->size(), 1);
    QCOMPARE(server.received.back()->first(),
             QString::fromStdString(ClientMessage(StartGame{}).encode()));
  }

  void aDropWithASessionReconnectsWithBackOffAndRejoinsFirst() {
    ScriptedServer server;
    QVERIFY(server.listen());
    server.rememberPort();
    const quint16 port = server.port();
    auto client = makeClient();
    seat(*client, server);
    QSignalSpy statuses(client.get(), &GameClient::statusChanged);

    // The server goes away: every failed attempt waits twice as long, up to ten seconds.
    server.stopListening();
    server.last()->close();
    QTRY_COMPARE(client->status(), ConnStatus::reconnecting);
    QCOMPARE(statuses.at(0).first().value<ConnStatus>(), ConnStatus::disconnected);
    QCOMPARE(statuses.at(1).first().value<ConnStatus>(), ConnStatus::reconnecting);
    for (int failures = 0; failures < 6; ++failures) {
      QVERIFY(_timer->fire());
      QTRY_COMPARE(int(_delays.size()), failures + 2);
    }
    QCOMPARE(_delays, (std::vector<int>{500, 1000, 2000, 4000, 8000, 10000, 10000}));

    // Back on the same port: the next attempt opens, and its first frame is the rejoin.
    QVERIFY(server.listen(port));
    const std::size_t before = server.received.size();
    QVERIFY(_timer->fire());
    QTRY_COMPARE(client->status(), ConnStatus::connected);
    QTRY_COMPARE(server.received.size(), before + 1);
    QTRY_COMPARE(server.received.back()->size(), 1);
    QCOMPARE(server.received.back()->first(),
             QString::fromStdString(ClientMessage(Rejoin{"ABCD", "t1"}).encode()));
    QCOMPARE(client->attempts(), 0);
    // The first connection asked for no room; the reconnect names its room in the address.
    QCOMPARE(server.urls.front().path(), QString("/"));
    QCOMPARE(server.urls.back().path(), QString("/r/ABCD"));

    // A successful open starts the sequence again.
    server.last()->close();
    QTRY_COMPARE(int(_delays.size()), 8);
    QCOMPARE(_delays.back(), 500);
  }

  // A join names the room it goes to after the server's own path, encoded for a URL; the next
  // request without a room goes to the plain address again.
  void aJoinNamesItsRoomInTheAddress() {
    ScriptedServer server;
    QVERIFY(server.listen());
    server.rememberPort();
    auto client = makeClient();
    QUrl base = server.url();
    base.setPath("/play");
    QVERIFY(finishes(client->connect(base, " ab/2 ")));
    QTRY_VERIFY(server.last() != nullptr);
    QCOMPARE(server.urls.back().path(QUrl::FullyEncoded), QString("/play/r/AB%2F2"));
    QVERIFY(finishes(client->connect(base)));
    QTRY_COMPARE(int(server.sockets.size()), 2);
    QCOMPARE(server.urls.back().path(), QString("/play"));
  }

  void withoutASessionADropOnlyDisconnects() {
    ScriptedServer server;
    QVERIFY(server.listen());
    server.rememberPort();
    auto client = makeClient();
    seat(*client, server);
    client->clearSession();
    server.last()->close();
    QTRY_COMPARE(client->status(), ConnStatus::disconnected);
    QTest::qWait(50);
    QVERIFY(_delays.empty());
    QCOMPARE(client->status(), ConnStatus::disconnected);
  }

  void abortDuringTheHandshakeLeavesNoConnection() {
    ScriptedServer server;
    QVERIFY(server.listen());
    server.rememberPort();
    auto client = makeClient();
    bool done = false;
    Task<void> root = start(client->connect(server.url()), [&done](auto&&) { done = true; });
    client->abort();
    QVERIFY(done);
    QCOMPARE(client->status(), ConnStatus::idle);
    QTest::qWait(100);
    QCOMPARE(server.liveConnections(), 0);
    QCOMPARE(client->status(), ConnStatus::idle);
  }

  void connectingAgainKeepsExactlyOneLiveConnection() {
    ScriptedServer server;
    QVERIFY(server.listen());
    server.rememberPort();
    auto client = makeClient();
    Received messages(*client);
    QVERIFY(finishes(client->connect(server.url())));
    QTRY_COMPARE(server.liveConnections(), 1);
    QPointer<QWebSocket> first = server.last();
    server.sendToLast(ErrorMsg{"room_full", "That room is already full"});
    QTRY_COMPARE(messages.size(), 1);

    QVERIFY(finishes(client->connect(server.url())));
    QTRY_COMPARE(int(server.sockets.size()), 2);
    QTRY_COMPARE(server.liveConnections(), 1);
    QVERIFY(first.isNull() || first->state() != QAbstractSocket::ConnectedState);
    server.sendToLast(PongMsg{});
    QTRY_COMPARE(messages.size(), 2);
  }

  void waitForGivesTheNextMessageOfItsClassOrTimesOut() {
    ScriptedServer server;
    QVERIFY(server.listen());
    server.rememberPort();
    auto client = makeClient();
    QVERIFY(finishes(client->connect(server.url())));
    QTRY_VERIFY(server.last() != nullptr);

    std::optional<RoomStateMsg> got;
    Task<void> waiting = start(client->waitFor<RoomStateMsg>(),
                               [&got](auto&& outcome) { got = outcome.take(); });
    server.sendToLast(PongMsg{});
    server.sendToLast(room("WXYZ"));
    QTRY_VERIFY(got.has_value());
    QCOMPARE(got->code, std::string("WXYZ"));

    std::string failure;
    Task<void> timing = start(client->waitFor<SeedRevealMsg>(50), [&failure](auto&& outcome) {
      try {
        outcome.take();
      } catch (const std::exception& error) {
        failure = error.what();
      }
    });
    QTRY_COMPARE(failure, std::string("waited for SeedRevealMsg"));
  }

  void disposeClosesCleanlyAndPublishesNothingAfter() {
    ScriptedServer server;
    QVERIFY(server.listen());
    server.rememberPort();
    auto client = makeClient();
    seat(*client, server);
    QSignalSpy statuses(client.get(), &GameClient::statusChanged);
    QVERIFY(finishes(client->dispose()));
    QTRY_COMPARE(server.liveConnections(), 0);
    QTest::qWait(50);
    QVERIFY(_delays.empty());
    QCOMPARE(statuses.size(), 0);
  }
};

QTEST_GUILESS_MAIN(GameClientTest)
#include "game_client_test.moc"
