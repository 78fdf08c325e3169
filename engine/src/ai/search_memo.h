#pragma once

// A memory of end-game search results that keeps the search exact.
//
// The deliberate search prunes against bounds that depend on the path to a position, so a
// position's result depends on the bounds it was entered with as well as on the position. Each
// search therefore also works out a box of entry bounds (`BoundBox`) for which every comparison
// it made would have come out the same; any later visit whose bounds fall inside the box gets
// the same result without searching. Only positions at the start of a trick are remembered:
// that is where the same cards meet again, both within one layout (the same tricks in another
// order) and across layouts (once the cards that differ have been played), and across the
// seat's successive decisions of a hand.
//
// Key layout (two 64-bit words; a hand is its four 6-bit suit masks, suit 0 lowest, 24 bits):
//   word 0: bits 0..23 hand of seat 0, 24..47 hand of seat 1, 48..49 leader, 50..52 trump + 1,
//           53..54 trump declarer + 1, 55..58 tricks left;
//   word 1: bits 0..23 hand of seat 2, then 13 bits per seat of trick points (24, 37, 50).
// Positions whose points do not fit 13 bits are not remembered.

#include <climits>
#include <cstdint>
#include <optional>
#include <vector>

#include "../card.h"
#include "hand_mask.h"

namespace ledrin {

// The trick points of the three seats in one word, seat s in bits 21·s .. 21·s + 20. Adding a
// trick's points to its winner is one addition, and a result is one register to copy or return.
using PackedPoints = std::uint64_t;
constexpr int kPackedPointsBits = 21;
constexpr int kMaxPackedPoints = (1 << kPackedPointsBits) - 1;

constexpr PackedPoints pointsFor(int seat, int points) {
  return PackedPoints(points) << (kPackedPointsBits * seat);
}
constexpr int pointsOf(PackedPoints points, int seat) {
  return int((points >> (kPackedPointsBits * seat)) & PackedPoints(kMaxPackedPoints));
}

// Entry bounds for which a search result holds: lo[s] ≤ bounds[s] ≤ hi[s] for every seat.
struct BoundBox {
  PerSeat<int> lo{INT_MIN, INT_MIN, INT_MIN};
  PerSeat<int> hi{INT_MAX, INT_MAX, INT_MAX};

  bool holds(const PerSeat<int>& bounds) const {
    for (int s = 0; s < kSeatCount; ++s)
      if (bounds[s] < lo[s] || bounds[s] > hi[s]) return false;
    return true;
  }
  void requireAtLeast(int seat, int value) { lo[seat] = std::max(lo[seat], value); }
  void requireBelow(int seat, int value) { hi[seat] = std::min(hi[seat], value - 1); }
  // Adds the condition of a child searched with this node's entry bounds except the mover's,
  // which the node had raised to max(entry, `raised`) (`raised` is INT_MIN before any raise).
  void requireForChild(const BoundBox& child, int mover, int raised) {
    for (int s = 0; s < kSeatCount; ++s) {
      if (s != mover || raised < child.lo[s]) requireAtLeast(s, child.lo[s]);
      hi[s] = std::min(hi[s], child.hi[s]);
    }
  }
};

struct SearchKey {
  std::uint64_t word0 = 0;
  std::uint64_t word1 = 0;

  friend constexpr bool operator==(SearchKey, SearchKey) = default;
};

// The key of a position at the start of a trick, when its points fit the layout above.
std::optional<SearchKey> trickStartKey(const PerSeat<PackedHand>& hands, PackedPoints points,
                                       int leader, int trump, int trumpDeclarer, int tricksLeft);

// A fixed-size table, one entry per slot, a newer result replacing an older one. Allocated on
// first use and never during a search. The owner clears it whenever the valuation changes
// (another seat, contract, style or rule set); results stay valid across layouts and decisions
// as long as it does not. The default 2048 slots (about 110 KB) stay in the processor's cache;
// larger tables remember more but lose more time to memory than they save.
class SearchMemo {
 public:
  explicit SearchMemo(int slotBits = 11) : _slotBits(slotBits) {}

  struct Result {
    PackedPoints points;
    BoundBox box;
  };

  // The remembered result of `key` when `bounds` fall inside its box.
  const Result* find(const SearchKey& key, const PerSeat<int>& bounds) const;
  void store(const SearchKey& key, PackedPoints points, const BoundBox& box);
  // Forgets every entry, in constant time.
  void clear();

 private:
  struct Entry {
    SearchKey key;
    Result result;
    std::uint32_t generation = 0;
  };

  std::size_t _slot(const SearchKey& key) const;

  int _slotBits;
  std::uint32_t _generation = 1;
  std::vector<Entry> _entries;
};

}  // namespace ledrin
