#pragma once

#include <cstdint>

namespace ledrin {

// The seeded random source of the game: a 32-bit linear congruential generator whose whole future
// is its state, so a match is replayed or resumed by saving and restoring one number. Every owner
// of randomness (the match engine, each computer seat) holds its own instance.
//
// Step, modulo 2^32: state = state × 214013 + 2531011; the draw is bits 16..30 of the new state,
// 0..32767. From state 0 the first three draws are 38, 7719, 21238.
class GameRandom {
 public:
  // Keeps the low 32 bits of the seed: 2^32 + 5 seeds like 5, -1 like 0xFFFFFFFF.
  explicit GameRandom(std::int64_t seed = 0) : _state(static_cast<std::uint32_t>(seed)) {}

  int next() {
    _state = _state * 214013u + 2531011u;
    return static_cast<int>((_state >> 16) & 0x7FFFu);
  }
  // A draw reduced to 0..n-1 as the game's own algorithms reduce it (next() modulo n); n >= 1.
  int nextBelow(int n) { return next() % n; }

  std::uint32_t state() const { return _state; }
  void setState(std::int64_t state) { _state = static_cast<std::uint32_t>(state); }

 private:
  std::uint32_t _state;
};

}  // namespace ledrin
