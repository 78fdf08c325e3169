#include "lobby.h"

#include <gtest/gtest.h>

namespace ledrin::server {
namespace {

TEST(Lobby, DisplayNamesAreTrimmedCappedAndNeverEmpty) {
  const std::pair<std::string, std::string> cases[] = {
      {"  Anna \t", "Anna"},
      {"", "Player"},
      {" \n ", "Player"},
      {"Bell\x07"
       "a",
       "Bella"},  // no control characters in a name others see
      {std::string(40, 'x'), std::string(32, 'x')},
      // Capped by characters, not bytes: 40 Cyrillic letters keep 32 whole ones.
      {[] {
         std::string s;
         for (int i = 0; i < 40; ++i) s += "Ж";
         return s;
       }(),
       [] {
         std::string s;
         for (int i = 0; i < 32; ++i) s += "Ж";
         return s;
       }()},
  };
  for (const auto& [typed, kept] : cases) EXPECT_EQ(displayName(typed), kept) << typed;
}

// A connection whose address named a room may only join or rejoin that room: a balancer routed
// it by the address, so a message for another room would land on a process that may not own it.
TEST(Lobby, ARoomMessageMustAgreeWithTheRoomTheAddressNamed) {
  const struct {
    std::string named;
    ClientMessage message;
    bool refused;
  } cases[] = {
      {"", CreateRoom{"Anna", 0, {}}, false},      {"", JoinRoom{"AB23", "Anna"}, false},
      {"AB23", JoinRoom{" ab23 ", "Anna"}, false},  // compared as the lobby looks codes up
      {"AB23", Rejoin{"AB23", "token"}, false},    {"AB23", StartGame{}, false},
      {"AB23", JoinRoom{"AB24", "Anna"}, true},    {"AB23", Rejoin{"XY23", "token"}, true},
      {"AB23", CreateRoom{"Anna", 0, {}}, true},   {"AB23", QuickMatch{"Anna", 0, {}}, true},
  };
  for (const auto& c : cases)
    EXPECT_EQ(addressDisagreement(c.named, c.message).has_value(), c.refused)
        << c.named << " " << c.message.encode();
}

}  // namespace
}  // namespace ledrin::server
