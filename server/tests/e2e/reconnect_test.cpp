// Dropped connections coming back: the resync gives exactly the view the person had, the pending
// request comes again with its id, a repeated answer counts once, and a wrong token is refused.

#include "server_fixture.h"

namespace ledrin::server::testing {
namespace {

TEST(Reconnect, DropsAtABidAGiftAndACardResyncExactly) {
  TestServer server(relaxedLimits());
  std::vector<std::unique_ptr<TestPerson>> people;
  std::vector<std::set<std::string>> droppedAt(3);
  std::vector<std::function<awaitable<void>()>> clients;
  for (int i = 0; i < 3; ++i) {
    people.push_back(std::make_unique<TestPerson>(server.endpoint(), 20 + i));
    clients.push_back([&, i]() -> awaitable<void> {
      co_await people[i]->connect();
      people[i]->send(QuickMatch{"Drops", 0, shortMatchRules()});
      std::set<std::string> kinds{"bid", "discard", "play"};
      co_await playWithDrops(*people[i], std::move(kinds), droppedAt[i]);
    });
  }
  runClients(std::move(clients));

  std::set<std::string> kinds;
  for (int i = 0; i < 3; ++i) {
    EXPECT_TRUE(people[i]->player.finished());
    EXPECT_EQ(people[i]->player.resyncsMismatched(), 0);
    EXPECT_TRUE(people[i]->player.errors().empty());
    kinds.insert(droppedAt[i].begin(), droppedAt[i].end());
  }
  EXPECT_EQ(kinds, (std::set<std::string>{"bid", "discard", "play"}));
}

TEST(Reconnect, ARepeatedAnswerIsAppliedOnceAndOtherAnswersAreRefused) {
  TestServer server(relaxedLimits());
  TestPerson person(server.endpoint());
  runClients({[&]() -> awaitable<void> {
    co_await person.connect();
    person.send(BidAnswer{1, true, 0});
    EXPECT_EQ((co_await person.expect<ErrorMsg>()).code, "not_in_room");
    person.send(CreateRoom{"Host", 0, shortMatchRules()});
    co_await person.expect<SessionTokenMsg>();
    person.send(BidAnswer{1, true, 0});
    EXPECT_EQ((co_await person.expect<ErrorMsg>()).code, "not_your_turn");
    person.send(StartGame{});

    // A play request: a card it may not play, an answer of the wrong kind, an unknown id.
    const std::optional<ServerMessage> play =
        co_await person.playUntil([](const ServerMessage& m) { return isRequest(m, "play"); });
    const PlayRequest& request = *play->get<DecisionRequestMsg>()->request.get<PlayRequest>();
    const Cards deck = Deck::ordered();
    const auto notLegal = std::find_if(deck.begin(), deck.end(), [&](Card c) {
      return std::find(request.legalCards.begin(), request.legalCards.end(), c) ==
             request.legalCards.end();
    });
    person.send(PlayAnswer{request.id, *notLegal, std::nullopt});
    EXPECT_EQ((co_await person.expect<ErrorMsg>()).code, "illegal_move");
    person.send(BidAnswer{request.id, true, 0});
    EXPECT_EQ((co_await person.expect<ErrorMsg>()).code, "illegal_move");
    person.send(PlayAnswer{request.id + 1000, request.legalCards[0], std::nullopt});
    EXPECT_EQ((co_await person.expect<ErrorMsg>()).code, "not_your_turn");

    // The request is still pending: the legal answer, twice, plays one card.
    const PlayAnswer answer{request.id, request.legalCards[0], std::nullopt};
    person.send(answer);
    person.send(answer);
    int played = 0;
    for (;;) {
      const ServerMessage message = co_await person.next();
      EXPECT_EQ(message.get<ErrorMsg>(), nullptr);
      if (message.get<DecisionRequestMsg>()) break;
      if (const auto* event = message.get<GameEventMsg>())
        if (const auto* card = event->event.get<CardPlayedEvent>())
          played += card->seat == person.player.seat();
    }
    EXPECT_EQ(played, 1);
  }});
}

// A person who drops as the match ends comes back to the result and the seed, and can still check
// the deals.
TEST(Reconnect, ARejoinAfterTheEndReplaysTheResultAndRevealsTheSeedAgain) {
  TestServer server(relaxedLimits());
  TestPerson person(server.endpoint());
  runClients({[&]() -> awaitable<void> {
    co_await person.startAgainstComputers("Late");
    EXPECT_EQ(co_await person.playUntil(), std::nullopt);
    const SeedRevealMsg revealed = *person.seen.back().get<SeedRevealMsg>();

    person.client->drop();
    co_await person.connect();
    const std::size_t before = person.seen.size();
    person.send(person.player.rejoin());
    co_await person.expect<ResyncEndMsg>();
    const bool replayedTheEnd =
        std::any_of(person.seen.begin() + before, person.seen.end(), [](const ServerMessage& m) {
          const auto* event = m.get<GameEventMsg>();
          return event && event->event.get<MatchFinishedEvent>();
        });
    EXPECT_TRUE(replayedTheEnd);
    // A frame that earns an error marks the end of what the rejoin brought.
    person.sendText("not json");
    const ServerMessage after = co_await person.next();
    const auto* again = after.get<SeedRevealMsg>();
    EXPECT_NE(again, nullptr) << after.encode();
    if (again) {
      EXPECT_EQ(*again, revealed);
    }
  }});
  EXPECT_EQ(person.player.resyncsMismatched(), 0);
}

TEST(Reconnect, AWrongTokenOrCodeIsRefused) {
  TestServer server(relaxedLimits());
  TestPerson host(server.endpoint(), 1), stranger(server.endpoint(), 2);
  runClients({[&]() -> awaitable<void> {
    co_await host.connect();
    host.send(CreateRoom{"Host", 0, shortMatchRules()});
    const std::string code = (co_await host.expect<RoomStateMsg>()).code;
    const std::string token = (co_await host.expect<SessionTokenMsg>()).token;
    co_await stranger.connect();
    std::string wrong = token;
    wrong.back() = wrong.back() == '0' ? '1' : '0';
    stranger.send(Rejoin{code, wrong});
    EXPECT_EQ((co_await stranger.expect<ErrorMsg>()).code, "invalid_token");
    stranger.send(Rejoin{"NOSUCHROOM", token});
    EXPECT_EQ((co_await stranger.expect<ErrorMsg>()).code, "room_not_found");
    // The right pair takes the seat over, lowercase code and all.
    std::string lower = code;
    std::transform(lower.begin(), lower.end(), lower.begin(), ::tolower);
    stranger.send(Rejoin{lower, token});
    EXPECT_EQ((co_await stranger.expect<SessionTokenMsg>()).token, token);
  }});
  EXPECT_EQ(server.logText().find(std::string("\"") + "token"), std::string::npos)
      << "tokens never reach the log";
}

// A connection may name its room in the address; the message that follows must agree with it.
TEST(Reconnect, AnAddressThatNamesTheRoomMustAgreeWithTheRejoin) {
  TestServer server(relaxedLimits());
  const auto at = [&](std::string target) {
    Endpoint endpoint = server.endpoint();
    endpoint.target = std::move(target);
    return endpoint;
  };
  TestPerson host(server.endpoint(), 1), elsewhere(server.endpoint(), 2),
      malformed(at("/r/AB%ZZ"), 3);
  std::string code, token;
  runClients({[&]() -> awaitable<void> {
    co_await host.connect();
    host.send(CreateRoom{"Host", 0, shortMatchRules()});
    code = (co_await host.expect<RoomStateMsg>()).code;
    token = (co_await host.expect<SessionTokenMsg>()).token;
    co_await elsewhere.connect("OTHERROOM");
    elsewhere.send(Rejoin{code, token});
    const ErrorMsg error = co_await elsewhere.expect<ErrorMsg>();
    EXPECT_EQ(error.code, "bad_request");
    EXPECT_EQ(error.message, "the address names another room than the message");
    // The upgrade of an address with a broken escape is refused before a WebSocket opens.
    bool refused = false;
    try {
      co_await malformed.connect();
    } catch (const boost::system::system_error&) {
      refused = true;
    }
    EXPECT_TRUE(refused);
  }});
  // The address that names the room, in lower case and with a query, takes the seat over.
  std::string lower = code;
  std::transform(lower.begin(), lower.end(), lower.begin(), ::tolower);
  TestPerson back(at("/r/" + lower + "?from=test"), 4);
  runClients({[&]() -> awaitable<void> {
    co_await back.connect();
    back.send(Rejoin{code, token});
    EXPECT_EQ((co_await back.expect<SessionTokenMsg>()).token, token);
  }});
  EXPECT_EQ(metricValue(server.metrics(), "ledrin_errors_total{kind=\"bad_address\"}"), 1);
}

}  // namespace
}  // namespace ledrin::server::testing
