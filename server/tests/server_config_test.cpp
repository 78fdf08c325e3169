/*
 * Checks how server settings are read from JSON, validated and loaded from disk. Faults surface in
 * two ways: read() and fromFile() throw std::invalid_argument, while problem() returns a message,
 * or nullopt when the settings can be used. Most tests go through tables of input and exact
 * expected text, so rewording a message means changing its row here. The file tests share a
 * fixture that writes one temporary file and turns a refusal into a string.
 */
#include "server_config.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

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
  // Compared with a default-constructed ServerLimits, not a literal, so changing the default does
  // not break this test.
  EXPECT_EQ(config.limits.reconnectWindow, ServerLimits{}.reconnectWindow);
  EXPECT_EQ(config.address, "127.0.0.1");
  // Accepted because the address is loopback and both certificate and key are given, and "A2" is a
  // short prefix from the allowed alphabet.
  EXPECT_EQ(config.problem(), std::nullopt);
}

TEST(ServerConfig, RefusesWrongTypesAndUnsafeSettings) {
  struct Case {
    const char* json;
    const char* error;  // from read(), or null when problem() must refuse instead
    // Must be set whenever error is null, because the else branch below compares against it.
    const char* problem;
  };
  // Faults visible in a single value come from read(); those that depend on other settings or on
  // the meaning of a string come from problem(). An outgoingQueueBytes of 10 passes read() and is
  // refused only because a frame would not fit in it.
  const Case cases[] = {
      {R"({"port": "8443"})", "server config: wrong type at \"port\"", nullptr},
      {R"({"limits": {"idleTimeout": -1}})",
       "server config: \"idleTimeout\" must be a number from 0.001 to 604800, got -1", nullptr},
      {R"([])", "server config: expected a JSON object", nullptr},
      {R"({"address": "0.0.0.0"})", nullptr,
       "plain ws is allowed only on a loopback address; give a certificate and a key"},
      {R"({"address": "localhost"})", nullptr, "not an IP address: localhost"},
      {R"({"roomCodePrefix": "a0"})", nullptr,
       "roomCodePrefix must be up to 4 characters of 23456789ABCDEFGHJKLMNPQRSTUVWXYZ"},
      {R"({"limits": {"outgoingQueueBytes": 10}})", nullptr,
       "the outgoing queue must hold at least one frame"},
      {R"({"limits": {"messagesPerSecond": 0}})",
       "server config: \"messagesPerSecond\" must be a number from 0.001 to 1000000, got 0",
       nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    // A fresh config for each row, so settings from one case cannot affect the next.
    ServerConfig config;
    if (c.error) {
      try {
        config.read(Json::parse(c.json));
        ADD_FAILURE() << "read it";
      } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(), c.error);
      }
    } else {
      // Outside any try: read() has to accept these rows, and an exception here fails the test.
      config.read(Json::parse(c.json));
      EXPECT_EQ(config.problem(), c.problem);
    }
  }
}

// Every number is range-checked before it is converted: nothing narrows, wraps or overflows later.
TEST(ServerConfig, RefusesNumbersOutsideTheirRanges) {
  struct Case {
    const char* json;
    const char* error;
  };
  // Several values would look valid after a careless conversion: 70000 wraps to 4464 in 16 bits,
  // and 4294967296 is 2^32, which becomes 0 in 32 bits, inside the range of socketSendBufferBytes.
  // The errors leave out the common "server config: " prefix, which is added at the comparison.
  const Case cases[] = {
      {R"({"port": 70000})", R"("port" must be an integer from 0 to 65535, got 70000)"},
      {R"({"port": -1})", R"("port" must be an integer from 0 to 65535, got -1)"},
      {R"({"port": 8443.5})", R"("port" must be an integer from 0 to 65535, got 8443.5)"},
      {R"({"threads": 1000000})", R"("threads" must be an integer from 1 to 256, got 1000000)"},
      {R"({"threads": 0})", R"("threads" must be an integer from 1 to 256, got 0)"},
      {R"({"limits": {"turnTimeout": 1e300}})",
       R"("turnTimeout" must be a number from 0.001 to 604800, got 1e+300)"},
      {R"({"limits": {"reconnectWindow": 0}})",
       R"("reconnectWindow" must be a number from 0.001 to 604800, got 0)"},
      {R"({"limits": {"maxFrameBytes": 18446744073709551615}})",
       R"("maxFrameBytes" must be an integer from 1024 to 16777216, got 18446744073709551615)"},
      {R"({"limits": {"outgoingQueueFrames": -1}})",
       R"("outgoingQueueFrames" must be an integer from 1 to 1000000, got -1)"},
      {R"({"limits": {"socketSendBufferBytes": 4294967296}})",
       R"("socketSendBufferBytes" must be an integer from 0 to 1073741824, got 4294967296)"},
      {R"({"limits": {"connectionsPerAddress": 0}})",
       R"("connectionsPerAddress" must be an integer from 1 to 1000000, got 0)"},
      {R"({"limits": {"maxRooms": 2.5}})",
       R"("maxRooms" must be an integer from 1 to 10000000, got 2.5)"},
      {R"({"limits": {"outgoingQueueBytes": true}})", R"(wrong type at "outgoingQueueBytes")"},
      {R"({"limits": 5})", R"("limits" must be an object)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    ServerConfig config;
    try {
      config.read(Json::parse(c.json));
      ADD_FAILURE() << "read it";
    } catch (const std::invalid_argument& error) {
      EXPECT_EQ(error.what(), "server config: " + std::string(c.error));
    }
    EXPECT_EQ(config.port, ServerConfig{}.port) << "nothing was narrowed into the field";
  }
}

// The flags set fields directly, after the file: the same ranges refuse them before the server
// starts, and the bounds themselves are accepted.
TEST(ServerConfig, ProblemChecksEveryRangeWhateverSetTheField) {
  ServerConfig config;
  config.threads = 1000000;
  EXPECT_EQ(config.problem(), R"("threads" must be an integer from 1 to 256, got 1000000)");
  // Each fault is corrected before the next is set, so only one is present at a time and the test
  // does not depend on the order of the checks.
  config.threads = 256;
  config.limits.turnTimeout = Seconds(-5);
  EXPECT_EQ(config.problem(), R"("turnTimeout" must be a number from 0.001 to 604800, got -5)");
  config.limits.turnTimeout = Seconds(604800);
  config.port = 65535;
  config.limits.reconnectWindow = Seconds(0.001);
  EXPECT_EQ(config.problem(), std::nullopt);
}

class ServerConfigFile : public ::testing::Test {
 protected:
  // The temporary stream is destroyed at the end of its statement, which flushes and closes the
  // file before the path is returned. Opening truncates, so each call replaces the earlier text.
  std::filesystem::path write(const std::string& text) {
    std::ofstream(_path, std::ios::binary) << text;
    return _path;
  }
  static std::string refusal(const std::filesystem::path& path) {
    try {
      ServerConfig::fromFile(path);
    } catch (const std::invalid_argument& error) {
      return error.what();
    }
    // Matches no expected message, so a file that is wrongly accepted fails the caller's
    // comparison.
    return "read it";
  }
  void TearDown() override { std::filesystem::remove(_path); }

  // The process id keeps test processes running at the same time from sharing a file.
  std::filesystem::path _path = std::filesystem::temp_directory_path() /
                                ("ledrin-config-" + std::to_string(::getpid()) + ".json");
};

TEST_F(ServerConfigFile, ReadsAShippedStyleFile) {
  const ServerConfig config = ServerConfig::fromFile(
      write(R"({"address": "127.0.0.1", "port": 8443, "threads": 2, "logLevel": "info",
                "trustedProxies": ["127.0.0.1"], "limits": {"turnTimeout": 20}})"));
  EXPECT_EQ(config.port, 8443);
  EXPECT_EQ(config.threads, 2);
  EXPECT_EQ(config.limits.turnTimeout, Seconds(20));
}

// A hostile or mistaken file is refused with its name and the fault, never a crash: 100,000
// levels of nesting used to overflow the stack, /dev/zero to fill memory.
TEST_F(ServerConfigFile, RefusesFilesThatAreNotSmallFlatJson) {
  const std::string name = _path.string();
  struct Case {
    const char* name;
    std::string text;
    std::string error;
  };
  // The large text holds 2 << 20 = 2097152 characters, twice the limit. An empty error means that
  // only the start of the message is checked.
  const Case cases[] = {
      {"deep", std::string(100000, '[') + std::string(100000, ']'),
       "server config: " + name + ": JSON nested deeper than 8 levels"},
      {"large", "{\"logLevel\": \"" + std::string(2 << 20, 'x') + "\"}",
       "server config: " + name + ": JSON file larger than the limit of 1048576 bytes"},
      {"duplicate", R"({"port": 1, "port": 2})",
       "server config: " + name + ": duplicated key \"port\""},
      {"syntax", "{\"port\": ", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string error = refusal(write(c.text));
    if (c.error.empty())
      EXPECT_EQ(error.rfind("server config: " + name + ": invalid JSON", 0), 0u) << error;
    else
      EXPECT_EQ(error, c.error);
  }
  EXPECT_EQ(refusal("/dev/zero"), "server config: cannot read /dev/zero: not a regular file");
  EXPECT_EQ(refusal(std::filesystem::temp_directory_path()),
            "server config: cannot read " + std::filesystem::temp_directory_path().string() +
                ": not a regular file");
  // The fixture's own file exists by now, but nothing creates this longer name.
  EXPECT_EQ(refusal(_path.string() + ".missing"),
            "server config: cannot read " + name + ".missing: no such file");
}

TEST(ServerConfig, LoopbackIsLoopbackInBothFamilies) {
  EXPECT_TRUE(isLoopbackAddress("127.0.0.1"));
  EXPECT_TRUE(isLoopbackAddress("::1"));
  EXPECT_FALSE(isLoopbackAddress("0.0.0.0"));
  EXPECT_FALSE(isLoopbackAddress("192.0.2.7"));
  EXPECT_FALSE(isLoopbackAddress("not an address"));
}

}  // namespace
}  // namespace ledrin::server
