#pragma once

// What each seat knows about where the 24 cards are.
//
// Suit masks: one byte per suit, bit r set when the card of rank index r (nine 0, jack 1, queen 2,
// king 3, ten 4, ace 5) is in the set. Example: {spades 0b100001, clubs 0, diamonds 0b001100,
// hearts 0} holds the nine and ace of spades and the queen and king of diamonds. A full suit is 63.

#include <array>
#include <cstdint>
#include <optional>

#include "../card.h"

namespace ledrin {

using SuitMasks = std::array<std::uint8_t, kSuitCount>;

constexpr std::uint8_t kFullSuit = 63;

class Belief {
 public:
  explicit Belief(int seat = 0) : seat(seat) {}

  int seat;                   // the observing seat
  PerSeat<SuitMasks> hand{};  // cards the observer knows each seat to hold, its own included
  SuitMasks pool{kFullSuit, kFullSuit, kFullSuit, kFullSuit};  // cards of unknown place
  PerSeat<int> known{};  // per seat: how many of its cards the observer knows
  PerSeat<int> total{};  // per seat: how many cards it holds
  int poolCount = kDeckSize;

  // Back to the state before a deal.
  void reset();
  // The observer now knows the card is in `holder`'s hand; it leaves the pool if it was there.
  void learnCard(int holder, int rank, int suit);
  // The card is no longer in `holder`'s hand (it was played or passed on).
  void forgetCard(int holder, int rank, int suit);
  // `player` did not follow `ledSuit`: the third seat holds every unseen card of the led suit,
  // and of the trump too when the player did not trump either.
  void inferVoid(int ledSuit, int suitPlayed, int player, std::optional<int> trumpSuit);

  bool holds(int holder, int rank, int suit) const { return (hand[holder][suit] >> rank) & 1; }
  bool inPool(int rank, int suit) const { return (pool[suit] >> rank) & 1; }

  friend bool operator==(const Belief&, const Belief&) = default;

 private:
  void _transferPoolSuit(int suit, int toSeat);
};

// The three beliefs of a hand, indexed by seat, kept up to date by the hand engine.
class BeliefSystem {
 public:
  BeliefSystem() : _beliefs{Belief(0), Belief(1), Belief(2)} {}

  const Belief& operator[](int seat) const { return _beliefs[seat]; }

  void dealHand(int seat, const Cards& cards);
  void takeWidow(int seat, const Cards& cards, bool revealed);
  void discardToOpponent(int from, int to, int rank, int suit, bool revealed);
  void marriageRevealed(int seat, int suit);
  void cardPlayed(int leader, int ledSuit, int player, int rank, int suit,
                  std::optional<int> trump);

 private:
  PerSeat<Belief> _beliefs;
};

}  // namespace ledrin
