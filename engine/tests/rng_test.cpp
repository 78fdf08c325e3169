/*
 * Pins the generator's exact sequence and its 32-bit state, so that saved games and seeds keep
 * giving the same draws.
 */
#include "rng.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace ledrin {
namespace {

// The first draw moves the state to 2531011, and 2531011 / 65536 rounds down to 38.
TEST(GameRandom, FirstDrawsFromStateZero) {
  GameRandom random(0);
  EXPECT_EQ(random.next(), 38);
  EXPECT_EQ(random.state(), 2531011u);
  EXPECT_EQ(random.next(), 7719);
  EXPECT_EQ(random.next(), 21238);
}

TEST(GameRandom, SeedKeepsItsLowThirtyTwoBits) {
  GameRandom wide((std::int64_t{1} << 32) + 5);
  GameRandom narrow(5);
  EXPECT_EQ(wide.state(), 5u);
  for (int draw = 0; draw < 5; ++draw) EXPECT_EQ(wide.next(), narrow.next());

  EXPECT_EQ(GameRandom(-1).state(), 0xFFFFFFFFu);
}

// Negative values wrap modulo 2^32: -7 becomes 4294967296 - 7 = 4294967289.
TEST(GameRandom, WrittenStateKeepsItsLowThirtyTwoBits) {
  struct Case {
    std::int64_t written;
    std::uint32_t kept;
  };
  const Case cases[] = {
      {-1, 0xFFFFFFFFu},
      {-7, 4294967289u},
      {-(std::int64_t{1} << 40) + 9, 9u},
      {(std::int64_t{3} << 32) + 2531011, 2531011u},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.written);
    GameRandom random(123);
    random.setState(c.written);
    EXPECT_EQ(random.state(), c.kept);
    GameRandom fresh(c.kept);
    // Equal draws show that nothing of seed 123 remains.
    EXPECT_EQ(random.next(), fresh.next());
  }
}

TEST(GameRandom, RestoredStateContinuesTheSequence) {
  GameRandom original(987654321);
  for (int draw = 0; draw < 10; ++draw) original.next();
  GameRandom resumed(0);
  resumed.setState(original.state());
  // Stops at the first mismatch, since later draws would tell nothing new.
  for (int draw = 0; draw < 100; ++draw) ASSERT_EQ(resumed.next(), original.next());
}

}  // namespace
}  // namespace ledrin
