#pragma once

// Suits, ranks and cards, and the card index that is the one card encoding outside the process.
//
// Card index = suit index × 6 + rank order, 0..23:
//   spades 0..5, clubs 6..11, diamonds 12..17, hearts 18..23; within a suit nine, jack, queen,
//   king, ten, ace. Example: the king of hearts is 3 × 6 + 3 = 21.

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace ledrin {

using Points = std::int64_t;

constexpr int kSeatCount = 3;
constexpr int kSuitCount = 4;
constexpr int kRankCount = 6;
constexpr int kDeckSize = kSuitCount * kRankCount;
constexpr int kDeckPoints = 120;

// One value per seat, in seat order.
template <class T>
using PerSeat = std::array<T, kSeatCount>;

enum class Suit : std::uint8_t { spades, clubs, diamonds, hearts };
enum class Rank : std::uint8_t { nine, jack, queen, king, ten, ace };

constexpr std::array<Suit, kSuitCount> kSuits{Suit::spades, Suit::clubs, Suit::diamonds,
                                              Suit::hearts};
constexpr std::array<Rank, kRankCount> kRanks{Rank::nine, Rank::jack, Rank::queen,
                                              Rank::king, Rank::ten,  Rank::ace};

constexpr int suitIndex(Suit suit) {
  return static_cast<int>(suit);
}
constexpr Suit suitAt(int index) {
  return static_cast<Suit>(index);
}
// Points of a king-and-queen marriage in the suit.
constexpr int marriageValue(Suit suit) {
  constexpr int values[kSuitCount] = {40, 60, 80, 100};
  return values[suitIndex(suit)];
}
std::string_view suitName(Suit suit);
std::string_view suitSymbol(Suit suit);
// Diagnostic form, "Suit.hearts".
std::string toString(Suit suit);

// The rank's order is its index: the ten ranks above the king and below the ace.
constexpr int rankOrder(Rank rank) {
  return static_cast<int>(rank);
}
constexpr Rank rankAt(int order) {
  return static_cast<Rank>(order);
}
constexpr int rankPoints(Rank rank) {
  constexpr int points[kRankCount] = {0, 2, 3, 4, 10, 11};
  return points[rankOrder(rank)];
}
std::string_view rankName(Rank rank);
std::string_view rankSymbol(Rank rank);
// Diagnostic form, "Rank.ten".
std::string toString(Rank rank);

struct Card {
  Suit suit = Suit::spades;
  Rank rank = Rank::nine;

  constexpr int index() const { return suitIndex(suit) * kRankCount + rankOrder(rank); }
  // Precondition: 0 <= index < 24. Decoders of outside data check the range first.
  static constexpr Card fromIndex(int index) {
    return Card{suitAt(index / kRankCount), rankAt(index % kRankCount)};
  }
  constexpr int points() const { return rankPoints(rank); }
  // Rank symbol then suit symbol, "10♥"; for diagnostics.
  std::string text() const;

  friend constexpr bool operator==(Card, Card) = default;
};

using Cards = std::vector<Card>;

int cardPoints(const Cards& cards);
bool contains(const Cards& cards, Card card);
// Removes the first card equal to `card`; false when there is none.
bool removeFirst(Cards& cards, Card card);
// Diagnostic form of a list, "[9♠, A♥]".
std::string toString(const Cards& cards);

}  // namespace ledrin

template <>
struct std::hash<ledrin::Card> {
  std::size_t operator()(ledrin::Card card) const noexcept {
    return static_cast<std::size_t>(card.index());
  }
};
