#pragma once

#include <cstddef>
#include <iterator>

#include "card.h"

namespace ledrin {

// A set of suits as a 4-bit mask, bit i = suit index i; iterates in suit order.
class SuitSet {
 public:
  constexpr SuitSet() = default;
  static constexpr SuitSet fromMask(unsigned mask) { return SuitSet(mask & 15u); }

  constexpr bool contains(Suit suit) const { return (_mask >> suitIndex(suit)) & 1u; }
  constexpr void insert(Suit suit) { _mask |= 1u << suitIndex(suit); }
  constexpr bool empty() const { return _mask == 0; }
  constexpr int size() const { return __builtin_popcount(_mask); }
  constexpr unsigned mask() const { return _mask; }

  class Iterator {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = Suit;
    using difference_type = std::ptrdiff_t;
    using pointer = const Suit*;
    using reference = Suit;

    constexpr Iterator() = default;
    constexpr explicit Iterator(unsigned rest) : _rest(rest) {}
    constexpr Suit operator*() const { return suitAt(__builtin_ctz(_rest)); }
    constexpr Iterator& operator++() {
      _rest &= _rest - 1;
      return *this;
    }
    constexpr Iterator operator++(int) {
      Iterator before = *this;
      ++*this;
      return before;
    }
    friend constexpr bool operator==(Iterator, Iterator) = default;

   private:
    unsigned _rest = 0;
  };
  constexpr Iterator begin() const { return Iterator(_mask); }
  constexpr Iterator end() const { return Iterator(0); }

  friend constexpr bool operator==(SuitSet, SuitSet) = default;

 private:
  constexpr explicit SuitSet(unsigned mask) : _mask(mask) {}
  unsigned _mask = 0;
};

namespace Marriage {
// The suits in which the hand holds both the king and the queen, in suit order.
SuitSet available(const Cards& hand);
// Sum of the marriage values of the available suits: 0 to 280.
int potential(const Cards& hand);
}  // namespace Marriage

}  // namespace ledrin
