#pragma once

// The room's side of deals that the players can check after the match: the secret seed, drawn
// from the cryptographic source, and the shuffle the match engine deals from. The scheme itself
// (the commitment, the deal stream, the decks and the client's check) is the engine's, in
// protocol/deal_proof.h, so that the server and every client derive the same decks.

#include "protocol/deal_proof.h"

namespace ledrin::server {

using ledrin::DealSeed;

// 63 bits of seed and 128 bits of salt from the cryptographic source.
DealSeed generateDealSeed();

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
