/*
 * Turns suits, ranks and cards into display text by table lookup, and gives linear searches over
 * card lists for summing points, testing membership and removing a card.
 */
#include "card.h"

#include <algorithm>

namespace ledrin {

namespace {
// These tables are indexed by suitIndex and rankOrder, so their entries must keep the order of the
// enums; a swapped pair would mislabel cards without any error.
constexpr std::string_view kSuitNames[kSuitCount] = {"spades", "clubs", "diamonds", "hearts"};
constexpr std::string_view kSuitSymbols[kSuitCount] = {"♠", "♣", "♦", "♥"};
constexpr std::string_view kRankNames[kRankCount] = {"nine", "jack", "queen", "king", "ten", "ace"};
constexpr std::string_view kRankSymbols[kRankCount] = {"9", "J", "Q", "K", "10", "A"};
}  // namespace

std::string_view suitName(Suit suit) {
  return kSuitNames[suitIndex(suit)];
}
std::string_view suitSymbol(Suit suit) {
  return kSuitSymbols[suitIndex(suit)];
}
std::string toString(Suit suit) {
  return "Suit." + std::string(suitName(suit));
}

std::string_view rankName(Rank rank) {
  return kRankNames[rankOrder(rank)];
}
std::string_view rankSymbol(Rank rank) {
  return kRankSymbols[rankOrder(rank)];
}
std::string toString(Rank rank) {
  return "Rank." + std::string(rankName(rank));
}

// The card with index 22 is suit 3, rank 4, and reads "10♥".
std::string Card::text() const {
  return std::string(rankSymbol(rank)) + std::string(suitSymbol(suit));
}

int cardPoints(const Cards& cards) {
  int sum = 0;
  for (Card card : cards) sum += card.points();
  return sum;
}

bool contains(const Cards& cards, Card card) {
  return std::find(cards.begin(), cards.end(), card) != cards.end();
}

// Erasing shifts the later cards down, so the rest keep their order but iterators from the match
// onwards become invalid.
bool removeFirst(Cards& cards, Card card) {
  auto it = std::find(cards.begin(), cards.end(), card);
  if (it == cards.end()) return false;
  cards.erase(it);
  return true;
}

std::string toString(const Cards& cards) {
  std::string out = "[";
  for (std::size_t i = 0; i < cards.size(); ++i) {
    if (i > 0) out += ", ";
    out += cards[i].text();
  }
  return out + "]";
}

}  // namespace ledrin
