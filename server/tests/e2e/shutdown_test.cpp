// Stopping the server: every open connection hears the close code 1001 before it goes, whether
// it holds a seat, was refused one or never asked.

#include <csignal>

#include "server_fixture.h"

namespace ledrin::server::testing {
namespace {

TEST(Shutdown, SigtermClosesEveryConnectionWithGoingAway) {
  TestServer server(relaxedLimits());
  TestPerson idle(server.endpoint(), 1), refused(server.endpoint(), 2),
      seated(server.endpoint(), 3);
  const auto everyoneHearsGoingAway = [&]() -> awaitable<void> {
    co_await idle.connect();
    co_await refused.connect();
    refused.send(JoinRoom{"NOSUCHROOM", "Lost"});
    EXPECT_EQ((co_await refused.expect<ErrorMsg>()).code, "room_not_found");
    co_await seated.connect();
    seated.send(CreateRoom{"Seated", 0, shortMatchRules()});
    co_await seated.expect<SessionTokenMsg>();
    std::raise(SIGTERM);
    EXPECT_EQ(co_await readUntilClosed(idle), 1001);
    EXPECT_EQ(co_await readUntilClosed(refused), 1001);
    EXPECT_EQ(co_await readUntilClosed(seated), 1001);
  };
  // Without a close frame a connection would wait in vain: fail soon rather than at the default.
  runClients({everyoneHearsGoingAway}, std::chrono::seconds(20));
}

}  // namespace
}  // namespace ledrin::server::testing
