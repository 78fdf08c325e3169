/*
 * Checks how the server configuration is read from JSON and then judged. read() overlays the given
 * keys on the defaults and throws on a wrong shape, a wrong type or a negative time, while
 * problem() looks at the resulting values and returns a message, or nothing when they are usable.
 * The last test covers the loopback check on its own.
 */
#include "server_config.h"

#include <gtest/gtest.h>

namespace ledrin::server {
namespace {

TEST(ServerConfig, ReadsTheKeysGivenAndKeepsTheOthers) {
  ServerConfig config;
  config.read(Json::parse(R"({"port": 9000, "certificateFile": "c.pem", "privateKeyFile": "k.pem",
                              "roomCodePrefix": "A2",
                              "limits": {"turnTimeout": 2.5, "outgoingQueueFrames": 64}})"));
  EXPECT_EQ(config.port, 9000);
  EXPECT_EQ(config.certificateFile, "c.pem");
  EXPECT_EQ(config.limits.turnTimeout, Seconds(2.5));
  EXPECT_EQ(config.limits.outgoingQueueFrames, 64u);
  // A key left out of a given "limits" object keeps its default; the object is not replaced as a
  // whole.
  EXPECT_EQ(config.limits.reconnectWindow, ServerLimits{}.reconnectWindow);
  EXPECT_EQ(config.address, "127.0.0.1");
  EXPECT_EQ(config.problem(), std::nullopt);
}

TEST(ServerConfig, RefusesWrongTypesAndUnsafeSettings) {
  struct Case {
    const char* json;
    const char* error;  // from read(), or null when problem() must refuse instead
    const char* problem;
  };
  const Case cases[] = {
      {R"({"port": "8443"})", "server config: wrong type at \"port\"", nullptr},
      {R"({"limits": {"idleTimeout": -1}})", "server config: negative time at \"idleTimeout\"",
       nullptr},
      {R"([])", "server config: expected a JSON object", nullptr},
      {R"({"address": "0.0.0.0"})", nullptr,
       "plain ws is allowed only on a loopback address; give a certificate and a key"},
      {R"({"address": "localhost"})", nullptr, "not an IP address: localhost"},
      {R"({"roomCodePrefix": "a0"})", nullptr,
       "roomCodePrefix must be up to 4 characters of 23456789ABCDEFGHJKLMNPQRSTUVWXYZ"},
      {R"({"limits": {"outgoingQueueBytes": 10}})", nullptr,
       "the outgoing queue must hold at least one frame"},
      {R"({"limits": {"messagesPerSecond": 0}})", nullptr, "message rate must be positive"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    ServerConfig config;
    if (c.error) {
      // The try block is spelled out because the message is compared too, not just the exception
      // type.
      try {
        config.read(Json::parse(c.json));
        ADD_FAILURE() << "read it";
      } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(), c.error);
      }
    } else {
      // These values have the right types, so read() must accept them; an exception here would
      // fail the test.
      config.read(Json::parse(c.json));
      EXPECT_EQ(config.problem(), c.problem);
    }
  }
}

TEST(ServerConfig, LoopbackIsLoopbackInBothFamilies) {
  EXPECT_TRUE(isLoopbackAddress("127.0.0.1"));
  EXPECT_TRUE(isLoopbackAddress("::1"));
  EXPECT_FALSE(isLoopbackAddress("0.0.0.0"));
  EXPECT_FALSE(isLoopbackAddress("192.0.2.7"));
  // Text that does not parse as an address gives false, not an exception.
  EXPECT_FALSE(isLoopbackAddress("not an address"));
}

}  // namespace
}  // namespace ledrin::server
