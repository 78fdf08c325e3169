#pragma once

// Deals that the players can check after the match. Before the first deal the room sends a
// commitment (a SHA-256 of the seed and a salt); every deal of the match is then a fixed function
// of the seed, the salt and the deal's number; after the match the room reveals the seed and the
// salt, and a client re-derives each deal and the commitment. The engine's own random source
// could not do this: its 32-bit state can be recovered from a player's own hand.
//
// In short (docs/protocol.md, "Seed commitment and reveal", has it byte by byte for clients):
//   commitment = lower-case hex of SHA-256("ledrin-seed-v1|<seed>|<salt>")
//   deal k     = the ordered deck, Fisher–Yates from position 23 down to 1, each swap partner
//                drawn by DealStream(seed, k).below(position + 1)

#include <cstdint>
#include <string>
#include <utility>

#include "card.h"
#include "digest.h"

namespace ledrin::server {

struct DealSeed {
  // Non-negative: the reveal carries it as a JSON integer, and a signed 64-bit reader must take it.
  std::int64_t seed = 0;
  // 32 lower-case hex digits; 128 bits that no one can try out from the commitment.
  std::string salt;

  // 63 bits of seed and 128 bits of salt from the cryptographic source.
  static DealSeed generate();
  // 64 lower-case hex digits.
  std::string commitment() const;
};

// The bytes that drive deal `k`: the SHA-256 blocks of "ledrin-deck-v1|<seed>|<salt>|<k>|<b>"
// for b = 0, 1, 2…, each read from its first byte to its last. A deal rarely needs a second block.
class DealStream {
 public:
  // Throws std::invalid_argument for a negative k.
  DealStream(const DealSeed& seed, int k);

  int nextByte();
  // Uniform in 0..n-1 for 1 <= n <= 256: a byte among the top 256 mod n values would favour the
  // small results, so it is skipped and the next byte is read.
  int below(int n);

 private:
  std::string _prefix;
  Sha256Digest _block{};
  std::size_t _used = _block.size();
  int _blocks = 0;
};

// Deal number `k` (0, 1, 2…): positions 0..23 of the deck, as `Deal::fromDeck` reads them.
Cards dealDeck(const DealSeed& seed, int k);

// The shuffle a room installs as `MatchEngine::shuffle`: the n-th deck the engine asks for is
// dealDeck(seed, n - 1), whatever the previous deck was. Every request counts, also a deal the
// house rules throw back and a hand that is dealt again, so a client re-derives the same numbers.
class FairShuffle {
 public:
  explicit FairShuffle(DealSeed seed) : _seed(std::move(seed)) {}

  Cards operator()(const Cards& previousDeck);
  // How many decks this copy has handed out (std::function copies its callable).
  int dealsMade() const { return _dealsMade; }

 private:
  DealSeed _seed;
  int _dealsMade = 0;
};

}  // namespace ledrin::server
