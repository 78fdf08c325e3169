#include "belief.h"

namespace ledrin {

void Belief::reset() {
  *this = Belief(seat);
}

void Belief::learnCard(int holder, int rank, int suit) {
  const std::uint8_t bit = std::uint8_t(1u << rank);
  if (hand[holder][suit] & bit) return;
  hand[holder][suit] |= bit;
  if (pool[suit] & bit) {
    pool[suit] &= std::uint8_t(~bit);
    --poolCount;
  }
  ++known[holder];
}

void Belief::forgetCard(int holder, int rank, int suit) {
  const std::uint8_t bit = std::uint8_t(1u << rank);
  if (!(hand[holder][suit] & bit)) return;
  hand[holder][suit] &= std::uint8_t(~bit);
  --known[holder];
}

void Belief::_transferPoolSuit(int suit, int toSeat) {
  for (int rank = 0; rank < kRankCount; ++rank)
    if ((pool[suit] >> rank) & 1) learnCard(toSeat, rank, suit);
  pool[suit] = 0;
}

void Belief::inferVoid(int ledSuit, int suitPlayed, int player, std::optional<int> trumpSuit) {
  if (player == seat || suitPlayed == ledSuit) return;
  const int third = 3 - seat - player;
  _transferPoolSuit(ledSuit, third);
  if (trumpSuit && *trumpSuit != ledSuit && *trumpSuit != suitPlayed)
    _transferPoolSuit(*trumpSuit, third);
}

void BeliefSystem::dealHand(int seat, const Cards& cards) {
  for (Belief& belief : _beliefs) belief.total[seat] += int(cards.size());
  for (Card card : cards)
    _beliefs[seat].learnCard(seat, rankOrder(card.rank), suitIndex(card.suit));
}

void BeliefSystem::takeWidow(int seat, const Cards& cards, bool revealed) {
  for (Belief& belief : _beliefs) {
    belief.total[seat] += int(cards.size());
    if (belief.seat == seat || revealed)
      for (Card card : cards) belief.learnCard(seat, rankOrder(card.rank), suitIndex(card.suit));
  }
}

void BeliefSystem::discardToOpponent(int from, int to, int rank, int suit, bool revealed) {
  for (Belief& belief : _beliefs) {
    --belief.total[from];
    ++belief.total[to];
    // A seat that saw the card in the giver's hand (a shown widow) must not keep it there once it
    // learns where the card went; forgetting is a no-op for a seat that never placed it.
    if (belief.seat == from || revealed || belief.seat == to) {
      belief.forgetCard(from, rank, suit);
      belief.learnCard(to, rank, suit);
    }
  }
}

void BeliefSystem::marriageRevealed(int seat, int suit) {
  for (Belief& belief : _beliefs) {
    belief.learnCard(seat, rankOrder(Rank::king), suit);
    belief.learnCard(seat, rankOrder(Rank::queen), suit);
  }
}

void BeliefSystem::cardPlayed(int leader, int ledSuit, int player, int rank, int suit,
                              std::optional<int> trump) {
  for (Belief& belief : _beliefs) {
    --belief.total[player];
    belief.learnCard(player, rank, suit);
    // A played card is in no hand, including one a void inference had wrongly placed it in (a
    // seat need not trump when trumping is optional).
    for (int holder = 0; holder < kSeatCount; ++holder) belief.forgetCard(holder, rank, suit);
  }
  if (player == leader) return;
  for (Belief& belief : _beliefs) belief.inferVoid(ledSuit, suit, player, trump);
}

}  // namespace ledrin
