#pragma once

// The input vectors of the three networks (feature schema 2), written value by value from the
// point of view of one seat. Other seats appear as "next" ((seat + 1) mod 3) and "previous"
// ((seat + 2) mod 3); seat numbers are written relative to the viewer as (s + 3 − seat) mod 3.
//
// Card planes are 24 values at card index suit · 6 + rank (spades 0, clubs 1, diamonds 2,
// hearts 3; nine 0 … ace 5). Example: a plane of the king of hearts and the nine of spades has 1
// at 21 and at 0 and 0 elsewhere.
//
// Every encoder clears its whole vector and then writes in a fixed order; the vector sizes are not
// written down anywhere but measured once by running each encoder over a dummy input, so a change
// of layout changes the size with it (and a model trained against another layout is refused by
// its shape).

#include <optional>

#include "../ai/belief.h"
#include "../card.h"
#include "../rules.h"

namespace ledrin {

struct PlayContext;
struct World;

// A cursor over a cleared feature buffer. Absent values leave their slots at 0.
class FeatureWriter {
 public:
  explicit FeatureWriter(float* buffer) : _buffer(buffer) {}

  void bit(bool value);
  // Clamped to −1..1.
  void scalar(double value);
  // n slots; 1 at `value` when 0 <= value < n (absent values are negative).
  void oneHot(int value, int n);
  // 24 slots: for suits 0..3 and ranks 0..5, bit rank of the suit's mask.
  void plane(const SuitMasks& suits);
  // 24 slots with 1 at the card index, nothing when the index is negative.
  void cardSlot(int cardIndex);
  void skip(int n) { _cursor += n; }

  int cursor() const { return _cursor; }

 private:
  float* _buffer;
  int _cursor = 0;
};

// The 52 values describing the house rules.
void writeRuleFeatures(FeatureWriter& out, const GameRules& rules);

// The suit of highest marriage value among those whose king and queen the hand holds.
std::optional<Suit> bestMarriageSuit(const SuitMasks& hand);

// A hand judged as if `seat` declared at `bid`.
struct HandQuery {
  SuitMasks hand{};
  std::optional<Suit> bestMarriageSuit;
  Points bid = 0;
  Points currentHigh = 0;
  int declarerSeat = 0;
  int seat = 0;
  bool goldenDeal = false;
  bool hiddenGame = false;
  PerSeat<bool> onBarrel{};
  PerSeat<Points> runningScores{};
};

struct HandFeatures {
  static int size();  // 130
  static void encode(float* buffer, const HandQuery& query, const GameRules& rules);
};

struct PlayFeatures {
  static int size();  // 304
};

// The play decision of `context.seat`; tricks played is 8 − hand size.
void encodePlayContext(float* buffer, const PlayContext& context);

struct WorldFeatures {
  static int size();  // 197
  static void encode(float* buffer, const World& world, int seat);
};

}  // namespace ledrin
