#pragma once

// Deals that the players can check after the match. Before the first deal the server sends a
// commitment (a SHA-256 of the seed and a salt); every deal of the match is then a fixed function
// of the seed, the salt and the deal's number; after the match the server reveals the seed and
// the salt, and each client re-derives the deals it was dealt and the commitment. The server
// draws the seed; both sides derive decks with this code.
//
// In short (docs/protocol.md, "Seed commitment and reveal", has it byte by byte):
//   commitment = lower-case hex of SHA-256("ledrin-seed-v1|<seed>|<salt>")
//   deal k     = the ordered deck, Fisher–Yates from position 23 down to 1, each swap partner
//                drawn by DealStream(seed, k).below(position + 1)

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "../card.h"
#include "../rules.h"
#include "../sha256.h"

namespace ledrin {

struct DealSeed {
  // Non-negative: the reveal carries it as a JSON integer, and a signed 64-bit reader must take it.
  std::int64_t seed = 0;
  // 32 lower-case hex digits; 128 bits that no one can try out from the commitment.
  std::string salt;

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

// What a seat's check of the revealed seed found.
struct DealCheck {
  // `incomplete`: a frame of the match never reached the client, so some deals were not seen and
  // nothing is claimed about any of them (`checkDeals` itself never gives it).
  enum class Outcome { verified, commitmentMismatch, handMismatch, incomplete };
  Outcome outcome = Outcome::verified;
  int firstBadHand = 0;  // with handMismatch: the number (1, 2, …) of the first hand that differs

  friend bool operator==(const DealCheck&, const DealCheck&) = default;
};

// Checks the revealed seed against the commitment sent before the first deal, then re-derives the
// hands dealt to `seat` (server seat), in order, one per deal of the match, redeals included. Each
// hand comes from the first deck after the previous hand's that the house rules do not throw
// back (after 100 thrown back, the next deck whatever it holds), as the match engine deals.
DealCheck checkDeals(const DealSeed& revealed, std::string_view commitment, const GameRules& rules,
                     int seat, const std::vector<Cards>& handsDealt);

}  // namespace ledrin
