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

}  // namespace
}  // namespace ledrin::server
