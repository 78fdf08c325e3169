#pragma once

// The open-card position the neural search walks: every hand known, moves applied and undone in
// place.
//
// Cards are card indexes 0..23 (suit × 6 + rank index, see card.h); a hand is four 6-bit suit
// masks, bit r of suit s the card s × 6 + r. Example: {0, 0, 0, 0b001100} is the queen and king
// of hearts, cards 20 and 21.
//
// Actions: 0..23 play that card; 24..47 play card (action − 24) and declare the marriage of its
// suit with it. Example: 44 leads the queen of hearts and makes hearts the trump.
//
// The trick in progress holds one slot per seat, indexed by seat rather than by play order; the
// leader's slot gives the led suit.

#include <array>
#include <cstdint>

#include "../ai/belief.h"
#include "../card.h"
#include "../controller.h"
#include "../rules.h"

namespace ledrin {

constexpr int kNoCard = -1;  // empty trick slot
constexpr int kNoSeat = -1;  // no trump declarer
constexpr int kNoSuit = -1;  // no trump / no led suit
constexpr int kActionCount = 48;
constexpr int kDeclareOffset = 24;

// The house rules that change trick play; the rest of `GameRules` never matters to a world.
struct WorldRules {
  bool trumpsFromFirstMoveEnabled = false;
  bool forbidLeadingBorrowedTrump = false;
  bool mustTrumpWhenVoid = true;
  bool fourAcesLeadBonus = false;

  static WorldRules of(const GameRules& rules);

  friend bool operator==(const WorldRules&, const WorldRules&) = default;
};

// The legal actions of one position, kept inline so that generating them allocates nothing.
// A trick-play hand of eight cards yields at most 16 (every card a king or queen of a held
// marriage); the capacity covers any hand at all, so a malformed world cannot overflow it.
class ActionList {
 public:
  static constexpr int kCapacity = kDeckSize + 2 * kSuitCount;

  void push(int action) { _actions[_size++] = std::uint8_t(action); }
  int size() const { return _size; }
  bool empty() const { return _size == 0; }
  int operator[](int i) const { return _actions[i]; }
  const std::uint8_t* begin() const { return _actions.data(); }
  const std::uint8_t* end() const { return _actions.data() + _size; }

 private:
  std::array<std::uint8_t, kCapacity> _actions{};
  int _size = 0;
};

// Everything one `apply` changed, so that `undo` restores the world exactly.
struct WorldUndo {
  int seat = 0;  // the seat that played
  int rank = 0;
  int suit = 0;
  int previousTrump = kNoSuit;
  int previousTrumpDeclarer = kNoSeat;
  int marriagePoints = 0;  // added to the seat by a declaration
  int fourAcesPoints = 0;  // added to the seat by the four-aces lead bonus
  bool completedTrick = false;
  int winner = kNoSeat;  // only when the move completed the trick
  int trickPoints = 0;   // the completed trick's card points, credited to the winner
  int previousLeader = 0;
  PerSeat<int> previousTrick{kNoCard, kNoCard, kNoCard};

  friend bool operator==(const WorldUndo&, const WorldUndo&) = default;
};

struct World {
  PerSeat<SuitMasks> hands{};
  WorldRules rules;
  int contract = 0;
  int declarer = 0;
  PerSeat<int> trickPoints{};
  PerSeat<int> marriagePoints{};
  PerSeat<int> trick{kNoCard, kNoCard, kNoCard};  // card index per seat's slot
  int leader = 0;
  int tricksPlayed = 0;
  int trump = kNoSuit;
  int trumpDeclarer = kNoSeat;

  // The position of `ctx` with the hands of a sampled layout. The searching seat has not played
  // to the trick yet and held eight cards at the first lead, so the tricks played are
  // 8 − its cards.
  static World fromContext(const PerSeat<SuitMasks>& hands, const PlayContext& ctx);

  // The first seat from the leader round whose slot is empty (the leader when all are full).
  int seatToMove() const;
  int ledSuit() const;  // kNoSuit when the leader's slot is empty
  bool isTerminal() const;
  int cardsRemaining() const;
  int total(int seat) const { return trickPoints[seat] + marriagePoints[seat]; }

  // Suits in index order, ranks upward; a declaring action right after its king or queen.
  ActionList legalActions() const;
  // Plays `action` for the seat to move and settles the trick when it is the third card. The
  // action must be legal: nothing is checked here.
  WorldUndo apply(int action);
  void undo(const WorldUndo& undo);

  friend bool operator==(const World&, const World&) = default;
};

}  // namespace ledrin
