/*
 * Packs a trick-start position into an exact two-word key, and keeps results in a table where the
 * key's hash picks the one slot a result can occupy.
 */
#include "search_memo.h"

namespace ledrin {

namespace {

constexpr int kPointBits = 13;
constexpr int kMaxPoints = (1 << kPointBits) - 1;

// Drops the two unused bits of each suit byte.
std::uint64_t squeeze(PackedHand hand) {
  // Byte s moves down by 2 × s bits, so the ten of hearts goes from bit 28 to 22 and a hand fits
  // 24 bits.
  return std::uint64_t((hand & 0x3Fu) | ((hand >> 2) & 0xFC0u) | ((hand >> 4) & 0x3F000u) |
                       ((hand >> 6) & 0xFC0000u));
}

}  // namespace

std::optional<SearchKey> trickStartKey(const PerSeat<PackedHand>& hands, PackedPoints points,
                                       int leader, int trump, int trumpDeclarer, int tricksLeft) {
  SearchKey key;
  key.word0 = squeeze(hands[0]) | squeeze(hands[1]) << 24 | std::uint64_t(leader) << 48 |
              std::uint64_t(trump + 1) << 50 | std::uint64_t(trumpDeclarer + 1) << 53 |
              std::uint64_t(tricksLeft) << 55;
  key.word1 = squeeze(hands[2]);
  for (int s = 0; s < kSeatCount; ++s) {
    const int seatPoints = pointsOf(points, s);
    // A larger total would spill into the next seat's field and alias another position, so no key
    // is made.
    if (seatPoints > kMaxPoints) return std::nullopt;
    key.word1 |= std::uint64_t(seatPoints) << (24 + kPointBits * s);
  }
  return key;
}

const SearchMemo::Result* SearchMemo::find(const SearchKey& key, const PerSeat<int>& bounds) const {
  if (_entries.empty()) return nullptr;
  const Entry& entry = _entries[_slot(key)];
  // Different keys can share a slot, so the whole key is compared; the bounds must also lie where
  // the result holds.
  if (entry.generation != _generation || !(entry.key == key) || !entry.result.box.holds(bounds))
    return nullptr;
  return &entry.result;
}

void SearchMemo::store(const SearchKey& key, PackedPoints points, const BoundBox& box) {
  if (_entries.empty()) _entries.resize(std::size_t(1) << _slotBits);
  // Overwrites whatever held the slot, including a result that an earlier `find` pointer refers
  // to.
  _entries[_slot(key)] = Entry{key, Result{points, box}, _generation};
}

void SearchMemo::clear() {
  // Entries stamped with an older generation stop matching, without touching the table.
  ++_generation;
  if (_generation == 0) {  // wrapped: old generations could look current again
    for (Entry& entry : _entries) entry.generation = 0;
    _generation = 1;
  }
}

std::size_t SearchMemo::_slot(const SearchKey& key) const {
  const std::uint64_t mixed =
      (key.word0 * 0x9E3779B97F4A7C15ull) ^ (key.word1 * 0xC2B2AE3D27D4EB4Full);
  return std::size_t((mixed ^ (mixed >> 29)) >> (64 - _slotBits));
}

}  // namespace ledrin
