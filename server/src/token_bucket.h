#pragma once

// A rate limit: on average `ratePerSecond` takes succeed, and up to `burst` in a row after a quiet
// spell. Not thread-safe; each connection owns one.
//
// Kept in the equivalent "theoretical arrival time" form: instead of a fractional token count
// that is topped up on every call, it keeps the time at which the bucket would be full again. All
// arithmetic is then on integer clock ticks, so long runs do not drift and a refill that lands
// exactly on a whole token counts it. Worked example, rate 2/s (one token per 500 ms), burst 3:
// three takes at t = 0 succeed and move `_full` to 1500 ms; a fourth at 0 would need `_full` to
// be within 1000 ms (burst − 1 tokens) of now and fails; at 500 ms one take succeeds again.

#include <algorithm>
#include <chrono>
#include <stdexcept>

namespace ledrin::server {

class TokenBucket {
 public:
  using Clock = std::chrono::steady_clock;

  // Throws std::invalid_argument unless ratePerSecond > 0 and burst >= 1.
  TokenBucket(double ratePerSecond, double burst) {
    if (!(ratePerSecond > 0)) throw std::invalid_argument("token bucket rate must be positive");
    if (!(burst >= 1)) throw std::invalid_argument("token bucket burst must be at least 1");
    _interval = std::chrono::duration_cast<Clock::duration>(
        std::chrono::duration<double>(1.0 / ratePerSecond));
    _tolerance = std::chrono::duration_cast<Clock::duration>(_interval * (burst - 1));
  }

  // Takes one token at `now` if there is one. A `now` earlier than a previous call's finds fewer
  // tokens, never more.
  bool take(Clock::time_point now) {
    const Clock::time_point full = std::max(_full, now);
    if (full - now > _tolerance) return false;
    _full = full + _interval;
    return true;
  }

 private:
  Clock::duration _interval{};
  Clock::duration _tolerance{};
  // When the bucket is full again; everything before the first take counts as full.
  Clock::time_point _full = Clock::time_point::min();
};

}  // namespace ledrin::server
