// Two server processes with their own room-code prefixes behind HAProxy with the reference
// configuration: new rooms spread over both, a connection that names a room reaches the process
// that holds it, a dropped person comes back through the balancer, and a drained process stops
// without touching the other's matches.

#include "deployment_fixture.h"
#include "server_fixture.h"

namespace ledrin::server::testing {
namespace {

// Two processes, "A2" and "B3", and the balancer in front of them.
class Deployment {
 public:
  Deployment()
      : a(scratch.path, "a", config("A2")),
        b(scratch.path, "b", config("B3")),
        balancer(scratch.path, {a.address(), b.address(), "A2", "B3"}) {}

  static Json config(const std::string& prefix) {
    Json limits = {{"messagesPerSecond", 100000},   {"messageBurst", 100000},
                   {"connectionsPerAddress", 1000}, {"handshakesPerAddress", 1000},
                   {"quickStartWait", 0.5},         {"finishedRoomLinger", 0.5}};
    return {{"address", "127.0.0.1"},
            {"roomCodePrefix", prefix},
            {"trustedProxies", {"127.0.0.1"}},
            {"logLevel", "info"},
            {"limits", limits}};
  }

  Endpoint endpoint() const { return balancer.endpoint(); }
  static double rooms(const ServerProcess& process) {
    return metricValue(process.metrics(), "ledrin_rooms");
  }

  ScratchDirectory scratch;
  ServerProcess a, b;
  Balancer balancer;
};

std::string prefixOf(const std::string& code) {
  return code.substr(0, 2);
}

TEST(Balancer, NewRoomsSpreadOverBothProcessesAndAJoinFindsItsRoom) {
  Deployment deployment;
  std::vector<std::unique_ptr<TestPerson>> hosts, guests, quick;
  std::vector<std::string> privateCodes, quickCodes;
  runClients({[&]() -> awaitable<void> {
    // Hosts open private rooms one after another, each keeping its connection.
    for (int i = 0; i < 4; ++i) {
      hosts.push_back(std::make_unique<TestPerson>(deployment.endpoint(), 10 + i));
      co_await hosts[i]->connect();
      hosts[i]->send(CreateRoom{"Host", 0, shortMatchRules()});
      privateCodes.push_back((co_await hosts[i]->expect<RoomStateMsg>()).code);
    }
    // A guest with the code reaches the room through the address that names it.
    for (int i = 0; i < 4; ++i) {
      guests.push_back(std::make_unique<TestPerson>(deployment.endpoint(), 20 + i));
      co_await guests[i]->connect(privateCodes[i]);
      guests[i]->send(JoinRoom{privateCodes[i], "Guest"});
      const RoomStateMsg room = co_await guests[i]->expect<RoomStateMsg>();
      EXPECT_EQ(room.code, privateCodes[i]);
      EXPECT_EQ(room.yourSeat, 1);
    }
    // Quick matches: tables that do not fill start with computers in the empty seats.
    for (int i = 0; i < 4; ++i) {
      quick.push_back(std::make_unique<TestPerson>(deployment.endpoint(), 30 + i));
      co_await quick[i]->connect();
      quick[i]->send(QuickMatch{"Quick", 0, shortMatchRules()});
      quickCodes.push_back((co_await quick[i]->expect<RoomStateMsg>()).code);
    }
    for (auto& person : quick) co_await person->expect<GameStartedMsg>();
  }});

  for (const auto* codes : {&privateCodes, &quickCodes}) {
    const auto onA = std::count_if(codes->begin(), codes->end(),
                                   [](const std::string& code) { return prefixOf(code) == "A2"; });
    const auto onB = std::count_if(codes->begin(), codes->end(),
                                   [](const std::string& code) { return prefixOf(code) == "B3"; });
    EXPECT_EQ(onA + onB, 4);
    EXPECT_GE(onA, 1);
    EXPECT_GE(onB, 1);
  }
  EXPECT_GE(Deployment::rooms(deployment.a), 2);
  EXPECT_GE(Deployment::rooms(deployment.b), 2);
  // The balancer keeps the metrics to the operator, who reads each process.
  EXPECT_EQ(httpGet(deployment.balancer.port(), "/metrics").find("ledrin_rooms"),
            std::string::npos);
}

TEST(Balancer, APersonWhoDropsRejoinsThroughTheBalancerAndResyncsExactly) {
  Deployment deployment;
  std::vector<std::unique_ptr<TestPerson>> people;
  std::vector<std::set<std::string>> droppedAt(2);
  std::vector<std::string> codes;
  runClients({[&]() -> awaitable<void> {
    // One after the other, so that the second goes to the process with fewer connections.
    for (int i = 0; i < 2; ++i) {
      people.push_back(std::make_unique<TestPerson>(deployment.endpoint(), 40 + i));
      co_await people[i]->startAgainstComputers("Roamer");
      codes.push_back(people[i]->player.roomCode());
    }
  }});
  ASSERT_EQ(codes.size(), 2u);
  EXPECT_NE(prefixOf(codes[0]), prefixOf(codes[1]));

  std::vector<std::function<awaitable<void>()>> clients;
  for (int i = 0; i < 2; ++i)
    clients.push_back([&, i]() -> awaitable<void> {
      std::set<std::string> kinds{"bid", "play"};
      co_await playWithDrops(*people[i], std::move(kinds), droppedAt[i], true);
    });
  runClients(std::move(clients));
  for (int i = 0; i < 2; ++i) {
    EXPECT_TRUE(people[i]->player.finished());
    EXPECT_EQ(droppedAt[i], (std::set<std::string>{"bid", "play"}));
    EXPECT_EQ(people[i]->player.resyncsMatched(), 2);
    EXPECT_EQ(people[i]->player.resyncsMismatched(), 0);
    EXPECT_TRUE(people[i]->player.errors().empty());
  }
}

// The operator's way to take a process out: drain it at the balancer, wait until it holds no
// room, put it in maintenance there, stop it.
TEST(Balancer, ADrainedProcessStopsWithoutTouchingTheOthersMatches) {
  Deployment deployment;
  TestPerson leaving(deployment.endpoint(), 50), staying(deployment.endpoint(), 51);
  std::vector<std::unique_ptr<TestPerson>> later;
  std::optional<DecisionRequestMsg> pausedAt;
  std::string goingPrefix, stayingPrefix, goingServer;
  runClients({[&]() -> awaitable<void> {
    // One match on each process; the staying one waits at a request of its person.
    co_await leaving.startAgainstComputers("Leaving");
    co_await staying.startAgainstComputers("Staying");
    goingPrefix = prefixOf(leaving.player.roomCode());
    stayingPrefix = prefixOf(staying.player.roomCode());
    EXPECT_NE(goingPrefix, stayingPrefix);
    pausedAt = co_await staying.expect<DecisionRequestMsg>();

    // Drained, the process takes no new room, but its match plays on to the end.
    goingServer = goingPrefix == "A2" ? "a" : "b";
    deployment.balancer.admin("set server new_rooms/" + goingServer + " state drain");
    for (int i = 0; i < 3; ++i) {
      later.push_back(std::make_unique<TestPerson>(deployment.endpoint(), 60 + i));
      co_await later[i]->startAgainstComputers("Later");
      EXPECT_EQ(prefixOf(later[i]->player.roomCode()), stayingPrefix);
    }
    EXPECT_EQ(co_await leaving.playUntil(), std::nullopt);
    co_await leaving.client->close();
  }});
  ASSERT_TRUE(pausedAt.has_value());
  EXPECT_TRUE(leaving.player.finished());
  for (auto& person : later) person->client->drop();

  // No room left once its finished match has lingered; then the process goes.
  ServerProcess& going = goingServer == "a" ? deployment.a : deployment.b;
  ServerProcess& other = goingServer == "a" ? deployment.b : deployment.a;
  EXPECT_TRUE(within(std::chrono::seconds(20), [&] { return Deployment::rooms(going) == 0; }));
  deployment.balancer.admin("set server health/" + goingServer + " state maint");
  EXPECT_EQ(going.stop(), 0);

  runClients({[&]() -> awaitable<void> {
               // The other process's person answers the waiting request and plays to the end on the
               // same connection.
               staying.send(staying.player.decide(pausedAt->request));
               EXPECT_EQ(co_await staying.playUntil(), std::nullopt);
               // A rejoin to the stopped process's room is answered, by the other, and not left
               // waiting.
               co_await leaving.connect(leaving.player.roomCode());
               leaving.send(leaving.player.rejoin());
               EXPECT_EQ((co_await leaving.expect<ErrorMsg>()).code, "room_not_found");
             }},
             std::chrono::seconds(60));
  EXPECT_TRUE(staying.player.finished());
  EXPECT_TRUE(staying.player.revealed());
  EXPECT_TRUE(staying.player.errors().empty());
  EXPECT_EQ(metricValue(other.metrics(), "ledrin_matches_stuck_total"), 0);
}

}  // namespace
}  // namespace ledrin::server::testing
