#pragma once

// A hand as four 6-bit suit masks, the compact form every classic-player computation works on.
//
// Suit order spades 0, clubs 1, diamonds 2, hearts 3; bit r of a suit mask is the card of rank
// index r: nine 1, jack 2, queen 4, king 8, ten 16, ace 32. The bit order is also the order of
// strength within a suit (the ten above the king). A mask of 63 is the whole suit, and
// mask ^ 63 the suit's cards outside the hand. Example: the king and queen of hearts with the
// ace of spades is {32, 0, 0, 12}; its marriage is hearts (12 & 12 == 12).

#include <array>
#include <cstdint>

#include "../card.h"
#include "../marriage.h"
#include "belief.h"

namespace ledrin {

constexpr std::uint8_t kNineBit = 1, kJackBit = 2, kQueenBit = 4, kKingBit = 8, kTenBit = 16,
                       kAceBit = 32;
constexpr std::uint8_t kMarriageBits = kQueenBit | kKingBit;

// Set bits among bits 0..5 of a suit mask.
constexpr int popcount6(unsigned mask) {
  return __builtin_popcount(mask & 63u);
}

// The top run of a suit mask: the held bits from the ace down without a gap (A, A 10, A 10 K,
// ...); empty without the ace. Example: A 10 Q 9 (53) has the top run A 10 (48).
constexpr std::uint8_t topRun(unsigned mask) {
  std::uint8_t run = 0;
  for (unsigned bit = kAceBit; bit != 0 && (mask & bit) != 0; bit >>= 1) run |= std::uint8_t(bit);
  return run;
}

// Card points of the cards of a suit mask: A 10 K (56) is 11 + 10 + 4 = 25.
constexpr int suitPoints(unsigned mask) {
  int sum = 0;
  for (int rank = 0; rank < kRankCount; ++rank)
    if ((mask >> rank) & 1u) sum += rankPoints(rankAt(rank));
  return sum;
}

// The four suit masks of a hand in one word, suit s in byte s: bit 8 × suit + rank is one card.
// Scanning the set bits upward visits suits in index order and ranks upward within a suit.
// Example: the queen and king of diamonds with the ace of hearts is 0x200C0000.
using PackedHand = std::uint32_t;

constexpr PackedHand packHand(const SuitMasks& suits) {
  return PackedHand(suits[0]) | PackedHand(suits[1]) << 8 | PackedHand(suits[2]) << 16 |
         PackedHand(suits[3]) << 24;
}
constexpr unsigned suitOf(PackedHand hand, int suit) {
  return (hand >> (8 * suit)) & 0xFFu;
}
constexpr PackedHand cardBit(int rank, int suit) {
  return PackedHand(1) << (8 * suit + rank);
}

struct HandMask {
  SuitMasks suits{};

  template <class CardRange>
  static HandMask fromCards(const CardRange& cards) {
    HandMask mask;
    for (Card card : cards)
      mask.suits[suitIndex(card.suit)] |= std::uint8_t(1u << rankOrder(card.rank));
    return mask;
  }

  std::uint8_t operator[](int suit) const { return suits[suit]; }
  bool holds(int rank, int suit) const { return (suits[suit] >> rank) & 1u; }
  int count() const {
    return popcount6(suits[0]) + popcount6(suits[1]) + popcount6(suits[2]) + popcount6(suits[3]);
  }

  // Suits holding both queen and king, in suit order.
  SuitSet marriageSuits() const {
    unsigned set = 0;
    for (int suit = 0; suit < kSuitCount; ++suit)
      if ((suits[suit] & kMarriageBits) == kMarriageBits) set |= 1u << suit;
    return SuitSet::fromMask(set);
  }
  int marriagePotential() const {
    int sum = 0;
    for (Suit suit : marriageSuits()) sum += marriageValue(suit);
    return sum;
  }
  int bestMarriageValue() const {
    int best = 0;
    for (Suit suit : marriageSuits())
      best = marriageValue(suit) > best ? marriageValue(suit) : best;
    return best;
  }
  bool holdsAllAces() const { return (suits[0] & suits[1] & suits[2] & suits[3] & kAceBit) != 0; }

  friend bool operator==(const HandMask&, const HandMask&) = default;
};

}  // namespace ledrin
