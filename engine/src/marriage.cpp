/*
 * Finds the suits whose king and queen sit in one hand by intersecting two suit masks, and adds up
 * what those suits are worth.
 */
#include "marriage.h"

namespace ledrin {

SuitSet Marriage::available(const Cards& hand) {
  unsigned kings = 0, queens = 0;
  for (Card card : hand) {
    if (card.rank == Rank::king) kings |= 1u << suitIndex(card.suit);
    if (card.rank == Rank::queen) queens |= 1u << suitIndex(card.suit);
  }
  return SuitSet::fromMask(kings & queens);
}

int Marriage::potential(const Cards& hand) {
  int sum = 0;
  for (Suit suit : available(hand)) sum += marriageValue(suit);
  return sum;
}

}  // namespace ledrin
