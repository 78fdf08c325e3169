/*
 * Builds and shuffles the flat deck and cuts it into hands and a widow, with the way back.
 * `fromDeck` and `toDeck` share one layout, so a deal can be stored as a plain card list.
 */
#include "deck.h"

#include <utility>

namespace ledrin {

Cards Deck::ordered() {
  Cards deck;
  deck.reserve(kDeckSize);
  for (int index = 0; index < kDeckSize; ++index) deck.push_back(Card::fromIndex(index));
  return deck;
}

Cards Deck::shuffled(const Cards& cards, GameRandom& random) {
  Cards out = cards;
  const int n = static_cast<int>(out.size());
  // A draw of 2345 gives 345 + 960 = 1305 exchanges.
  const int exchanges = random.next() % 1000 + 960;
  for (int k = 0; k < exchanges; ++k) {
    const int i = random.nextBelow(n);
    const int j = random.nextBelow(n);
    std::swap(out[i], out[j]);
  }
  return out;
}

Deal Deal::fromDeck(const Cards& deck, int seatCount) {
  Deal deal;
  deal.hands.reserve(seatCount);
  for (int seat = 0; seat < seatCount; ++seat) {
    auto first = deck.begin() + seat * kHandSize;
    deal.hands.emplace_back(first, first + kHandSize);
  }
  // With three seats the widow begins at 3 × 7 = 21 and takes positions 21..23.
  auto widow = deck.begin() + seatCount * kHandSize;
  deal.widow.assign(widow, widow + kWidowSize);
  return deal;
}

Cards Deal::toDeck() const {
  Cards deck;
  for (const Cards& hand : hands) deck.insert(deck.end(), hand.begin(), hand.end());
  deck.insert(deck.end(), widow.begin(), widow.end());
  return deck;
}

}  // namespace ledrin
