// Whole matches through the server: quick tables, private rooms with computer seats, the deals
// checked against the revealed seed, and seats played on by the computer when their person is
// gone or silent.

#include <algorithm>

#include "fair_deal.h"
#include "server_fixture.h"

namespace ledrin::server::testing {
namespace {

// The three clients play concurrently inside runClients, and everything after it compares what
// they recorded: first their final views with one another, then each person's dealt hands with the
// deals recomputed from the revealed seed.
TEST(MatchFlow, AQuickTableOfThreePeoplePlaysToTheEndAndItsDealsMatchTheRevealedSeed) {
  TestServer server(relaxedLimits());
  std::vector<std::unique_ptr<TestPerson>> people;
  for (std::uint32_t i = 0; i < 3; ++i)
    people.push_back(std::make_unique<TestPerson>(server.endpoint(), 10 + i));
  std::vector<std::function<awaitable<void>()>> clients;
  for (auto& person : people) {
    // The init-capture binds to the TestPerson itself, not to the loop's pointer variable, because
    // the coroutine body runs later, inside runClients.
    clients.push_back([&person = *person]() -> awaitable<void> {
      co_await person.connect();
      person.send(QuickMatch{"Quick", 0, shortMatchRules()});
      // Without a condition playUntil answers requests until the match is over and returns
      // nullopt; a message would mean it stopped early.
      EXPECT_EQ(co_await person.playUntil(), std::nullopt);
    });
  }
  runClients(std::move(clients));

  const OnlineView& first = people[0]->player.view();
  // Without this check, three empty histories would also compare equal below.
  EXPECT_FALSE(first.history.empty());
  // A set drops duplicates, so equality with {0, 1, 2} proves that each person got a different
  // seat and none went to a computer.
  std::set<int> seats;
  for (const auto& person : people) {
    EXPECT_EQ(person->player.roomCode(), people[0]->player.roomCode());
    EXPECT_EQ(person->player.view().history, first.history);
    EXPECT_TRUE(person->player.errors().empty());
    seats.insert(person->player.seat());
  }
  EXPECT_EQ(seats, (std::set<int>{0, 1, 2}));

  // Every person checks the commitment and finds each of its dealt hands among the deals the
  // seed gives, in order.
  for (const auto& person : people) {
    std::string commitment;
    std::optional<DealSeed> revealed;
    std::vector<Cards> hands;
    for (const ServerMessage& message : person->seen) {
      if (const auto* started = message.get<GameStartedMsg>()) commitment = started->seedCommitment;
      if (const auto* reveal = message.get<SeedRevealMsg>())
        revealed = DealSeed{reveal->seed, reveal->salt};
      if (const auto* event = message.get<GameEventMsg>())
        if (const auto* deal = event->event.get<DealEvent>()) hands.push_back(deal->hand);
    }
    // Stops the test here, since the lines below dereference `revealed`.
    ASSERT_TRUE(revealed);
    EXPECT_EQ(revealed->commitment(), commitment);
    // Lives outside the loop over the hands, so each search resumes where the last one ended and
    // the hands must appear in deal order. A hand found at deal 0 leaves k at 1, because ++k runs
    // before `found` is tested, so one deal cannot match two hands. Deals without a match are
    // passed over. The bound of 10000 is shared: after one hand is missed, this person's later
    // hands fail too.
    int k = 0;
    for (const Cards& hand : hands) {
      bool found = false;
      for (; k < 10000 && !found; ++k)
        found = Deal::fromDeck(dealDeck(*revealed, k)).hands[person->player.seat()] == hand;
      EXPECT_TRUE(found) << "a dealt hand that the revealed seed does not give";
    }
  }
}

TEST(MatchFlow, APrivateRoomWithOnePersonAndTwoComputersPlaysToTheEnd) {
  ServerLimits limits = relaxedLimits();
  // Short enough for the room's removal to be seen by the polling at the end.
  limits.finishedRoomLinger = Seconds(0.2);
  TestServer server(limits);
  TestPerson person(server.endpoint());
  runClients({[&]() -> awaitable<void> {
    co_await person.connect();
    // The padding is deliberate: the lobby must show the name without its spaces.
    person.send(CreateRoom{"  Host  ", 1, shortMatchRules()});
    const RoomStateMsg lobby = co_await person.expect<RoomStateMsg>();
    EXPECT_FALSE(lobby.started);
    EXPECT_EQ(lobby.hostSeat, lobby.yourSeat);
    EXPECT_EQ(lobby.seats.at(lobby.yourSeat).name, "Host");
    co_await person.expect<SessionTokenMsg>();
    person.send(StartGame{});
    const RoomStateMsg started = co_await person.expect<RoomStateMsg>();
    EXPECT_TRUE(started.started);
    // One person and two computers fill the three seats.
    EXPECT_EQ(std::count_if(started.seats.begin(), started.seats.end(),
                            [](const SeatDto& seat) { return seat.isAi; }),
              2);
    EXPECT_EQ(co_await person.playUntil(), std::nullopt);
  }});
  EXPECT_TRUE(person.player.errors().empty());
  EXPECT_FALSE(person.player.view().history.empty());
  // The room stays a while for late rejoins, then goes; the match itself counted as finished.
  EXPECT_EQ(metricValue(server.metrics(), "ledrin_matches_finished_total"), 1);
  EXPECT_TRUE(eventually([&] { return server.rooms() == 0; }));
}

TEST(MatchFlow, ALobbyEverybodyLeavesIsRemovedAndTheHostPassesOn) {
  TestServer server(relaxedLimits());
  TestPerson host(server.endpoint(), 1), guest(server.endpoint(), 2);
  runClients({[&]() -> awaitable<void> {
    co_await host.connect();
    host.send(CreateRoom{"Host", 0, shortMatchRules()});
    // The room code is read from the player's state, so the replies to CreateRoom have to be taken
    // in first.
    co_await host.expect<SessionTokenMsg>();
    const std::string code = host.player.roomCode();
    co_await guest.connect();
    guest.send(JoinRoom{code, "Guest"});
    const int guestSeat = (co_await guest.expect<SessionTokenMsg>()).seat;
    host.send(LeaveRoom{});
    // Room states sent before the host left may still be waiting to be read and name the old host,
    // so the guest reads on until one names its own seat.
    for (;;) {
      const RoomStateMsg state = co_await guest.expect<RoomStateMsg>();
      if (state.hostSeat == guestSeat) break;
    }
    guest.send(LeaveRoom{});
  }});
  // Nothing awaits a reply to the last LeaveRoom, so the room count is polled.
  EXPECT_TRUE(eventually([&] { return server.rooms() == 0; }));
}

TEST(MatchFlow, OnlyTheHostStartsAndAFourthPersonFindsTheRoomFull) {
  TestServer server(relaxedLimits());
  TestPerson host(server.endpoint(), 1), guest(server.endpoint(), 2);
  std::vector<std::unique_ptr<TestPerson>> others;
  runClients({[&]() -> awaitable<void> {
    co_await host.connect();
    host.send(CreateRoom{"Host", 0, shortMatchRules()});
    const std::string code = (co_await host.expect<RoomStateMsg>()).code;
    co_await guest.connect();
    // Spaces around the code must not keep the guest from finding the room.
    guest.send(JoinRoom{" " + code + " ", "Guest"});
    co_await guest.expect<SessionTokenMsg>();
    guest.send(StartGame{});
    // Being refused leaves the room in its lobby, so the third person can still join.
    EXPECT_EQ((co_await guest.expect<ErrorMsg>()).code, "not_host");
    TestPerson third(server.endpoint(), 3), fourth(server.endpoint(), 4);
    co_await third.connect();
    third.send(JoinRoom{code, "Third"});
    co_await third.expect<SessionTokenMsg>();
    co_await fourth.connect();
    fourth.send(JoinRoom{code, "Fourth"});
    // Host, guest and third hold all three seats. The refusal leaves the connection usable, and
    // the next join on it shows that an unknown code gets a different error.
    EXPECT_EQ((co_await fourth.expect<ErrorMsg>()).code, "room_full");
    fourth.send(JoinRoom{"NOSUCHROOM", "Fourth"});
    EXPECT_EQ((co_await fourth.expect<ErrorMsg>()).code, "room_not_found");
  }});
}

TEST(MatchFlow, ASeatWhosePersonIsGoneOrSilentIsPlayedByTheComputer) {
  ServerLimits limits = relaxedLimits();
  // Both limits are fractions of a second, so an absent or silent person holds up each turn only
  // briefly and the match can still reach its end.
  limits.reconnectWindow = Seconds(0.2);
  limits.turnTimeout = Seconds(0.05);
  TestServer server(limits);
  TestPerson stays(server.endpoint(), 1), leaves(server.endpoint(), 2),
      silent(server.endpoint(), 3);
  runClients({
      [&]() -> awaitable<void> {
        co_await stays.connect();
        stays.send(QuickMatch{"Stays", 0, shortMatchRules()});
        EXPECT_EQ(co_await stays.playUntil(), std::nullopt);
      },
      [&]() -> awaitable<void> {
        co_await leaves.connect();
        leaves.send(QuickMatch{"Leaves", 0, shortMatchRules()});
        // playUntil returns on the matching request without answering it, so the connection drops
        // while a bid is pending, and this person never rejoins.
        co_await leaves.playUntil([](const ServerMessage& m) { return isRequest(m, "bid"); });
        leaves.client->drop();
      },
      [&]() -> awaitable<void> {
        co_await silent.connect();
        silent.send(QuickMatch{"Silent", 0, shortMatchRules()});
        // Never answers: reads on until the match is over.
        for (;;) {
          const ServerMessage message = co_await silent.next();
          // Keeps the player's view and its finished() state current; no decision is ever sent
          // back.
          silent.player.handle(message);
          // The seed is revealed once the match has ended, which makes it the signal to stop
          // reading.
          if (message.get<SeedRevealMsg>()) break;
        }
      },
  });
  EXPECT_TRUE(stays.player.finished());
  EXPECT_TRUE(silent.player.finished());
  // Reaching the end is not enough: the log must also show that at least one turn ran out of time.
  EXPECT_NE(server.logText().find("\"turn_timeout\""), std::string::npos);
}

}  // namespace
}  // namespace ledrin::server::testing
