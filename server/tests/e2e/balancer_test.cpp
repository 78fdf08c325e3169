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
  TestPerson onA(deployment.endpoint(), 50), onB(deployment.endpoint(), 51);
  std::vector<std::unique_ptr<TestPerson>> later;
  std::optional<DecisionRequestMsg> pausedAt;
  runClients({[&]() -> awaitable<void> {
    // One match on each process; the one on B waits at a request of its person.
    co_await onA.startAgainstComputers("Leaving");
    const std::string codeA = onA.player.roomCode();
    co_await onB.startAgainstComputers("Staying");
    const std::string codeB = onB.player.roomCode();
    EXPECT_EQ(prefixOf(codeA), "A2");
    EXPECT_EQ(prefixOf(codeB), "B3");
    pausedAt = co_await onB.expect<DecisionRequestMsg>();

    // Drained, A takes no new room, but its match plays on to the end.
    deployment.balancer.admin("set server new_rooms/a state drain");
    for (int i = 0; i < 3; ++i) {
      later.push_back(std::make_unique<TestPerson>(deployment.endpoint(), 60 + i));
      co_await later[i]->startAgainstComputers("Later");
      EXPECT_EQ(prefixOf(later[i]->player.roomCode()), "B3");
    }
    EXPECT_EQ(co_await onA.playUntil(), std::nullopt);
    co_await onA.client->close();
  }});
  EXPECT_TRUE(onA.player.finished());
  for (auto& person : later) person->client->drop();

  // No room left on A once its finished match has lingered; then A goes.
  EXPECT_TRUE(
      within(std::chrono::seconds(20), [&] { return Deployment::rooms(deployment.a) == 0; }));
  deployment.balancer.admin("set server health/a state maint");
  EXPECT_EQ(deployment.a.stop(), 0);

  runClients({[&]() -> awaitable<void> {
               // B's person answers the request that was waiting and plays to the end on the same
               // connection.
               onB.send(onB.player.decide(pausedAt->request));
               EXPECT_EQ(co_await onB.playUntil(), std::nullopt);
               // A rejoin to A's room is answered, by B, and not left waiting.
               co_await onA.connect(onA.player.roomCode());
               onA.send(onA.player.rejoin());
               EXPECT_EQ((co_await onA.expect<ErrorMsg>()).code, "room_not_found");
             }},
             std::chrono::seconds(60));
  EXPECT_TRUE(onB.player.finished());
  EXPECT_TRUE(onB.player.revealed());
  EXPECT_TRUE(onB.player.errors().empty());
  EXPECT_EQ(metricValue(deployment.b.metrics(), "ledrin_matches_stuck_total"), 0);
}

}  // namespace
}  // namespace ledrin::server::testing
