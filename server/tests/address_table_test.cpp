// The client address a trusted proxy forwards, which the failed-join limit counts under.

#include <gtest/gtest.h>

#include "address_table.h"

namespace ledrin::server {
namespace {

TEST(ForwardedClientAddress, TakesTheEntryTheProxyAppended) {
  const std::pair<std::string_view, std::optional<std::string>> cases[] = {
      {"203.0.113.7", "203.0.113.7"},
      {" 203.0.113.7 ", "203.0.113.7"},
      // Whatever the client wrote before the proxy's entry is ignored.
      {"10.0.0.1, 198.51.100.2", "198.51.100.2"},
      {"2001:db8::1", "2001:db8::1"},
      {"2001:DB8:0::1", "2001:db8::1"},
      {"", std::nullopt},
      {"198.51.100.2, ", std::nullopt},
      {"unknown", std::nullopt},
      {"203.0.113.7:4711", std::nullopt},
      // A zone names an interface of the writer's host; "%-8" read back as something else.
      {"2001:db8:b8::%-8", std::nullopt},
      {"fe80::1%eth0", std::nullopt},
  };
  for (const auto& [header, expected] : cases)
    EXPECT_EQ(forwardedClientAddress(header), expected) << header;
}

}  // namespace
}  // namespace ledrin::server
