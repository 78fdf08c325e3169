#include "world.h"

namespace ledrin {

namespace {

constexpr int kQueen = rankOrder(Rank::queen);
constexpr int kKing = rankOrder(Rank::king);
constexpr int kAce = rankOrder(Rank::ace);
constexpr unsigned kMarriageMask = (1u << kQueen) | (1u << kKing);
constexpr int kFourAcesBonus = 200;
// Every seat holds eight cards at the first lead of trick play.
constexpr int kCardsAtFirstLead = 8;

constexpr std::array<int, kDeckSize> kCardPoints = [] {
  std::array<int, kDeckSize> points{};
  for (int card = 0; card < kDeckSize; ++card) points[card] = rankPoints(rankAt(card % kRankCount));
  return points;
}();

constexpr int nextSeat(int seat) {
  return seat == kSeatCount - 1 ? 0 : seat + 1;
}

// The seat whose card takes a full trick. A trump beats any other suit; within one suit the
// higher rank index wins; an off-suit card never beats a card of the led suit.
int trickWinner(const PerSeat<int>& trick, int leader, int trump) {
  const int led = trick[leader] / kRankCount;
  int best = leader;
  for (int seat = nextSeat(leader); seat != leader; seat = nextSeat(seat)) {
    const int card = trick[seat], cardSuit = card / kRankCount;
    const int bestCard = trick[best], bestSuit = bestCard / kRankCount;
    const bool cardTrumps = cardSuit == trump, bestTrumps = bestSuit == trump;
    // Within one suit the card index orders the ranks.
    const bool beats = (cardTrumps && !bestTrumps) || (cardSuit == bestSuit && card > bestCard) ||
                       (!cardTrumps && !bestTrumps && cardSuit == led && bestSuit != led);
    if (beats) best = seat;
  }
  return best;
}

}  // namespace

WorldRules WorldRules::of(const GameRules& rules) {
  return WorldRules{rules.trumpsFromFirstMoveEnabled, rules.forbidLeadingBorrowedTrump,
                    rules.mustTrumpWhenVoid, rules.fourAcesLeadBonus};
}

World World::fromContext(const PerSeat<SuitMasks>& hands, const PlayContext& ctx) {
  World world;
  world.hands = hands;
  world.rules = WorldRules::of(ctx.rules);
  world.contract = int(ctx.contract);
  world.declarer = ctx.declarerSeat;
  for (int seat = 0; seat < kSeatCount; ++seat) {
    world.trickPoints[seat] = int(ctx.trickPoints[seat]);
    world.marriagePoints[seat] = int(ctx.marriagePoints[seat]);
  }
  for (const PlayedCard& played : ctx.trick.plays()) world.trick[played.seat] = played.card.index();
  world.leader = ctx.trick.leader;
  world.tricksPlayed = kCardsAtFirstLead - int(ctx.hand.size());
  world.trump = ctx.trick.trump ? suitIndex(*ctx.trick.trump) : kNoSuit;
  world.trumpDeclarer = ctx.trumpDeclarerSeat.value_or(kNoSeat);
  return world;
}

int World::seatToMove() const {
  if (trick[leader] == kNoCard) return leader;
  const int second = nextSeat(leader);
  if (trick[second] == kNoCard) return second;
  const int third = nextSeat(second);
  return trick[third] == kNoCard ? third : leader;
}

int World::ledSuit() const {
  return trick[leader] == kNoCard ? kNoSuit : trick[leader] / kRankCount;
}

bool World::isTerminal() const {
  unsigned any = 0;
  for (const SuitMasks& hand : hands) any |= hand[0] | hand[1] | hand[2] | hand[3];
  return any == 0;
}

int World::cardsRemaining() const {
  int count = 0;
  for (const SuitMasks& hand : hands)
    for (std::uint8_t suit : hand) count += __builtin_popcount(suit);
  return count;
}

ActionList World::legalActions() const {
  const int mover = seatToMove();
  const SuitMasks& hand = hands[mover];
  const bool leads = trick[leader] == kNoCard;

  // 1. The suits the mover may play, as a 4-bit mask.
  unsigned held = 0;
  for (int suit = 0; suit < kSuitCount; ++suit) held |= unsigned(hand[suit] != 0) << suit;
  unsigned allowed = held;
  if (leads) {
    if (rules.forbidLeadingBorrowedTrump && trump != kNoSuit && trumpDeclarer != mover &&
        (held & ~(1u << trump)) != 0)
      allowed = held & ~(1u << trump);
  } else {
    const int led = trick[leader] / kRankCount;
    if (hand[led] != 0)
      allowed = 1u << led;
    else if (rules.mustTrumpWhenVoid && trump != kNoSuit && hand[trump] != 0)
      allowed = 1u << trump;
  }

  // 2. Their cards, each king or queen of a declarable marriage followed by its declaration. No
  // marriage on the hand's first lead unless the rules allow trumps from the first move.
  const bool mayDeclare = leads && (rules.trumpsFromFirstMoveEnabled || tricksPlayed > 0);
  ActionList actions;
  for (; allowed != 0; allowed &= allowed - 1) {
    const int suit = __builtin_ctz(allowed);
    const unsigned mask = hand[suit];
    const unsigned declarable =
        mayDeclare && (mask & kMarriageMask) == kMarriageMask ? kMarriageMask : 0u;
    for (unsigned rest = mask; rest != 0; rest &= rest - 1) {
      const int rank = __builtin_ctz(rest);
      const int card = suit * kRankCount + rank;
      actions.push(card);
      if ((declarable >> rank) & 1u) actions.push(card + kDeclareOffset);
    }
  }
  return actions;
}

WorldUndo World::apply(int action) {
  // 1. Decode the action and remember what may change.
  const bool declares = action >= kDeclareOffset;
  const int card = declares ? action - kDeclareOffset : action;
  const int suit = card / kRankCount;
  const int rank = card % kRankCount;
  const int mover = seatToMove();
  WorldUndo undo;
  undo.seat = mover;
  undo.rank = rank;
  undo.suit = suit;
  undo.previousTrump = trump;
  undo.previousTrumpDeclarer = trumpDeclarer;
  undo.previousLeader = leader;
  undo.previousTrick = trick;

  // 2. Lead bonuses: a declared marriage sets the trump for this very trick; the four-aces
  // bonus counts the hand before the ace leaves it.
  SuitMasks& hand = hands[mover];
  if (trick[leader] == kNoCard) {
    if (declares) {
      trump = suit;
      trumpDeclarer = mover;
      undo.marriagePoints = marriageValue(suitAt(suit));
    }
    if (rules.fourAcesLeadBonus && rank == kAce &&
        ((hand[0] & hand[1] & hand[2] & hand[3]) >> kAce))
      undo.fourAcesPoints = kFourAcesBonus;
    marriagePoints[mover] += undo.marriagePoints + undo.fourAcesPoints;
  }

  // 3. The card moves from the hand to the seat's slot.
  hand[suit] &= std::uint8_t(~(1u << rank));
  trick[mover] = card;

  // 4. The third card settles the trick.
  if (trick[0] != kNoCard && trick[1] != kNoCard && trick[2] != kNoCard) {
    undo.completedTrick = true;
    undo.winner = trickWinner(trick, leader, trump);
    undo.trickPoints = kCardPoints[trick[0]] + kCardPoints[trick[1]] + kCardPoints[trick[2]];
    trickPoints[undo.winner] += undo.trickPoints;
    trick = {kNoCard, kNoCard, kNoCard};
    leader = undo.winner;
    ++tricksPlayed;
  }
  return undo;
}

void World::undo(const WorldUndo& undo) {
  if (undo.completedTrick) {
    trickPoints[undo.winner] -= undo.trickPoints;
    --tricksPlayed;
  }
  leader = undo.previousLeader;
  trick = undo.previousTrick;
  hands[undo.seat][undo.suit] |= std::uint8_t(1u << undo.rank);
  marriagePoints[undo.seat] -= undo.marriagePoints + undo.fourAcesPoints;
  trump = undo.previousTrump;
  trumpDeclarer = undo.previousTrumpDeclarer;
}

}  // namespace ledrin
