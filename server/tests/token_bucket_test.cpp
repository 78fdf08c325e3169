#include "token_bucket.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <string>
#include <vector>

namespace ledrin::server {
namespace {

using std::chrono::milliseconds;

struct Step {
  int atMs;
  bool taken;
};

struct Case {
  std::string name;
  double rate;
  double burst;
  std::vector<Step> steps;
};

TEST(TokenBucketTest, TakesFollowRateAndBurst) {
  const Case cases[] = {
      {"burst then one per interval",
       2,
       3,
       {{0, true},
        {0, true},
        {0, true},
        {0, false},
        {499, false},
        {500, true},
        {500, false},
        {1000, true}}},
      // A long pause refills to the burst and no further.
      {"refill stops at the burst",
       2,
       3,
       {{0, true},
        {0, true},
        {0, true},
        {60000, true},
        {60000, true},
        {60000, true},
        {60000, false}}},
      {"slower than one per second", 0.5, 1, {{0, true}, {1999, false}, {2000, true}}},
      // Half a token is kept over from the burst and half refills in 500 ms.
      {"fractional burst",
       1,
       1.5,
       {{0, true}, {0, false}, {499, false}, {500, true}, {1000, false}, {1500, true}}},
      // A time before the previous call must not look like a refill.
      {"time going back", 1, 1, {{1000, true}, {500, false}, {1999, false}, {2000, true}}},
  };
  for (const Case& c : cases) {
    TokenBucket bucket(c.rate, c.burst);
    const TokenBucket::Clock::time_point start{std::chrono::hours(1)};
    for (std::size_t i = 0; i < c.steps.size(); ++i)
      EXPECT_EQ(bucket.take(start + milliseconds(c.steps[i].atMs)), c.steps[i].taken)
          << c.name << ", step " << i << " at " << c.steps[i].atMs << " ms";
  }
}

TEST(TokenBucketTest, ExactRateNeverDrifts) {
  // Ten a second, one every 100 ms for a long time: a bucket that adds 0.1-second refills in
  // floating point comes up short of a whole token now and then and refuses one.
  TokenBucket bucket(10, 1);
  const TokenBucket::Clock::time_point start{};
  for (int i = 0; i < 100000; ++i)
    ASSERT_TRUE(bucket.take(start + milliseconds(100) * i)) << "take " << i;
  EXPECT_FALSE(bucket.take(start + milliseconds(100) * 99999));
}

TEST(TokenBucketTest, RefusesMeaninglessLimits) {
  const std::pair<double, double> bad[] = {{0, 1}, {-1, 5}, {NAN, 1}, {1, 0.5}, {1, NAN}};
  for (auto [rate, burst] : bad)
    EXPECT_THROW(TokenBucket(rate, burst), std::invalid_argument) << rate << " " << burst;
}

}  // namespace
}  // namespace ledrin::server
