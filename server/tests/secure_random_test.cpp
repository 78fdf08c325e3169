#include "secure_random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>

namespace ledrin::server {
namespace {

TEST(SecureRandomTest, RoomCodesAreTenReadableSymbolsSpreadEvenly) {
  // 2000 codes give 625 of each symbol on average (standard deviation about 25); a symbol that is
  // never drawn, or drawn twice as often, points at a wrong alphabet or reduction. The bounds are
  // nine deviations wide: a fault trips them, chance does not.
  std::map<char, int> symbols;
  std::set<std::string> codes;
  for (int i = 0; i < 2000; ++i) {
    const std::string code = newRoomCode();
    ASSERT_EQ(code.size(), std::size_t(kRoomCodeLength));
    for (char c : code) {
      ASSERT_NE(kRoomCodeAlphabet.find(c), std::string_view::npos) << code;
      ++symbols[c];
    }
    codes.insert(code);
  }
  EXPECT_EQ(codes.size(), 2000u);
  ASSERT_EQ(symbols.size(), kRoomCodeAlphabet.size());
  for (auto [symbol, count] : symbols) EXPECT_NEAR(count, 625, 225) << symbol;
}

TEST(SecureRandomTest, AlphabetHasNoLookAlikes) {
  EXPECT_EQ(kRoomCodeAlphabet.size(), 32u);
  for (char c : std::string_view("0O1Iabcxyz"))
    EXPECT_EQ(kRoomCodeAlphabet.find(c), std::string_view::npos) << c;
  EXPECT_EQ(std::set<char>(kRoomCodeAlphabet.begin(), kRoomCodeAlphabet.end()).size(), 32u);
}

TEST(SecureRandomTest, SessionTokensAre128BitsOfLowerCaseHex) {
  std::set<std::string> tokens;
  for (int i = 0; i < 1000; ++i) {
    const std::string token = newSessionToken();
    ASSERT_EQ(token.size(), 32u);
    EXPECT_EQ(token.find_first_not_of("0123456789abcdef"), std::string::npos) << token;
    tokens.insert(token);
  }
  EXPECT_EQ(tokens.size(), 1000u);
}

TEST(SecureRandomTest, SameSecretComparesWholeValues) {
  using namespace std::string_view_literals;
  struct Case {
    std::string_view a;
    std::string_view b;
    bool same;
  };
  const Case cases[] = {
      {"3f9a77c1", "3f9a77c1", true},
      {"", "", true},
      {"3f9a77c1", "3f9a77c2", false},  // last byte
      {"3f9a77c1", "4f9a77c1", false},  // first byte
      {"3f9a77c1", "3f9a77", false},    // a prefix is not the secret
      {"", "3f9a77c1", false},
      {"a\0b"sv, "a\0c"sv, false},  // compared by length, not up to a NUL
      {"a\0b"sv, "a\0b"sv, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(sameSecret(c.a, c.b), c.same) << c.a << " / " << c.b;
    EXPECT_EQ(sameSecret(c.b, c.a), c.same) << c.b << " / " << c.a;
  }
}

}  // namespace
}  // namespace ledrin::server
