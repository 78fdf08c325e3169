#include "minimax.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <stdexcept>

#include "hand_mask.h"

namespace ledrin {

namespace {

// Below every real value: the start of the final card choice and of the root bounds, and, one
// lower, the start of each maximisation inside the search.
constexpr int kChoiceFloor = -2147478647;
constexpr int kSearchFloor = -2147478648;

constexpr int kQueenRank = rankOrder(Rank::queen);
constexpr int kKingRank = rankOrder(Rank::king);
constexpr int kAceRank = rankOrder(Rank::ace);
constexpr int kMadeBonus = 1000;
constexpr int kFourAcesBonus = 200;
constexpr int kFirstTrickCards = 8;
constexpr std::array<int, kRankCount> kRankPoints{0, 2, 3, 4, 10, 11};
constexpr std::array<int, kSuitCount> kMarriageValues{40, 60, 80, 100};

// Layout limits by cards in hand: enough to keep one decision to a few hundred thousand nodes.
constexpr double kMaxLayouts = 40;
constexpr double kMaxLayoutsWithSixCards = 14;

double factorial(int n) {
  double f = 1;
  for (int i = 2; i <= n; ++i) f *= i;
  return f;
}

constexpr PackedHand kAllAces = 0x20202020u;
constexpr PackedHand kWholeSuit = 0xFFu;
constexpr PerSeat<int> kNextSeat{1, 2, 0};
constexpr PerSeat<int> kPrevSeat{2, 0, 1};

// Positions at the start of a trick with at least this many tricks left are remembered; below,
// searching again is cheaper than a look-up.
constexpr int kMemoMinTricks = 3;

constexpr int suitOfCard(int card) {
  return card >> 3;
}
constexpr int rankOfCard(int card) {
  return card & 7;
}

}  // namespace

double combinations(int n, int k) {
  return factorial(n) / (factorial(k) * factorial(n - k));
}

bool shouldDeliberate(const Belief& belief, int handSize) {
  if (handSize == 7 || handSize < 2) return false;
  const int next = (belief.seat + 1) % kSeatCount;
  const int unknown = belief.total[next] - belief.known[next];
  if (unknown < 0 || unknown > belief.poolCount) return false;
  const double layouts = combinations(belief.poolCount, unknown);
  return (layouts <= kMaxLayouts && handSize < 6) ||
         (layouts <= kMaxLayoutsWithSixCards && handSize == 6);
}

DeliberateSettings DeliberateSettings::fromContext(const PlayContext& context, int style) {
  const GameRules& rules = context.rules;
  return DeliberateSettings{
      .seat = context.seat,
      .declarerSeat = context.declarerSeat,
      .contract = int(context.contract),
      .style = style,
      .forbidLeadingBorrowedTrump = rules.forbidLeadingBorrowedTrump,
      .fourAcesLeadBonus = rules.fourAcesLeadBonus,
      .mustTrumpWhenVoid = rules.mustTrumpWhenVoid,
      .trumpsFromFirstMoveEnabled = rules.trumpsFromFirstMoveEnabled,
      .roundDeclarerOwnGame = rules.roundDeclarerOwnGame,
  };
}

// ---- Layouts ----

SimCard DeliberateSearch::run(const Belief& belief, int leader, const TrickSlots& currentTrick,
                              const SeatPoints& trickPoints, std::optional<int> trumpDeclarerSeat,
                              std::optional<int> trump) {
  for (int seat = leader; seat != _settings.seat; seat = (seat + 1) % kSeatCount)
    if (!currentTrick[seat])
      throw std::logic_error("the trick lacks a card played before the seat");
  _nodes = 0;
  _layouts = 0;
  if (_memory && _memory->settings != _settings) {
    _memory->memo.clear();
    _memory->settings = _settings;
  }
  _prepareValuations();
  _setup(belief);

  PerSeat<SearchCard> trickCards{kNoCard, kNoCard, kNoCard};
  for (int seat = 0; seat < kSeatCount; ++seat)
    if (const auto& card = currentTrick[seat])
      trickCards[seat] = SearchCard(8 * card->suit + card->rank);
  PackedPoints packedStart = 0;
  for (int seat = 0; seat < kSeatCount; ++seat) {
    if (trickPoints[seat] < 0 || trickPoints[seat] > kMaxPackedPoints)
      throw std::logic_error("trick points out of range");
    packedStart += pointsFor(seat, trickPoints[seat]);
  }
  const int cardsLeft = std::popcount(_workingHands[_settings.seat]);
  do {
    _currentTrick = trickCards;
    _trickPoints = packedStart;
    _trump = trump.value_or(-1);
    _trumpDeclarer = trumpDeclarerSeat.value_or(-1);
    Bounds bounds{kChoiceFloor, kChoiceFloor, kChoiceFloor};
    BoundBox box;
    ++_layouts;
    _search(leader, _settings.seat, bounds, cardsLeft, true, box);
  } while (_advanceHypothesis());
  if (_memory) _memory->nodes += _nodes;
  return _pickCard();
}

SimCard DeliberateSearch::runOn(const PlayContext& context) {
  TrickSlots slots{};
  for (const PlayedCard& played : context.trick.plays())
    slots[played.seat] = SimCard{rankOrder(played.card.rank), suitIndex(played.card.suit)};
  SeatPoints points{};
  for (int seat = 0; seat < kSeatCount; ++seat) points[seat] = int(context.trickPoints[seat]);
  std::optional<int> trump;
  if (context.trick.trump) trump = suitIndex(*context.trick.trump);
  return run(context.belief, context.trick.leader, slots, points, context.trumpDeclarerSeat, trump);
}

void DeliberateSearch::_setup(const Belief& belief) {
  const int seat = _settings.seat;
  _opp1 = (seat + 1) % kSeatCount;
  _opp2 = (seat + 2) % kSeatCount;
  _k = belief.total[_opp1] - belief.known[_opp1];
  for (int s = 0; s < kSeatCount; ++s) _workingHands[s] = packHand(belief.hand[s]);

  _n = 0;
  for (int suit = 0; suit < kSuitCount; ++suit)
    for (int rank = 0; rank < kRankCount; ++rank)
      if ((belief.pool[suit] >> rank) & 1u) _unseenList[_n++] = SimCard{rank, suit};
  if (_k < 0 || _k > _n)
    throw std::logic_error("the next seat's unknown cards do not fit the unseen cards");

  for (int i = 0; i < _k; ++i) _comb[i] = i;
  for (int i = 0; i < _n; ++i) {
    const SimCard card = _unseenList[i];
    _workingHands[i < _k ? _opp1 : _opp2] |= cardBit(card.rank, card.suit);
  }
  _weight.fill(0);
  _legal.fill(false);
}

// Lexicographic successor of `_comb`; only the cards whose membership changes move, so stepping
// through all layouts costs O(k) mask updates per layout rather than a rebuild of both hands.
bool DeliberateSearch::_advanceHypothesis() {
  if (_k == 0) return false;
  int a = _k - 1;
  while (a >= 0 && _comb[a] >= _n - _k + a) --a;
  if (a < 0) return false;
  for (int j = a; j < _k; ++j) {
    const int old = _comb[j];
    _comb[j] = j == a ? old + 1 : _comb[j - 1] + 1;
    if (old == _comb[j]) continue;
    // Set semantics, in this order: a card that leaves at one position may come back at a later
    // one within the same step.
    _moveUnseen(old, _opp1, _opp2);
    _moveUnseen(_comb[j], _opp2, _opp1);
  }
  return true;
}

void DeliberateSearch::_moveUnseen(int position, int fromSeat, int toSeat) {
  const SimCard card = _unseenList[position];
  _workingHands[fromSeat] &= ~cardBit(card.rank, card.suit);
  _workingHands[toSeat] |= cardBit(card.rank, card.suit);
}

// ---- Search ----

// The cards the mover may play, as whole suits: a leader anything but a borrowed trump it need
// not lead, a follower the led suit, else a compulsory trump, else anything.
inline PackedHand DeliberateSearch::_allowedCards(int leader, int mover, int tricksLeft) const {
  const PackedHand hand = _workingHands[mover];
  if (mover == leader) {
    const bool forbidden = _settings.forbidLeadingBorrowedTrump && _trump >= 0 &&
                           mover != _trumpDeclarer && popcount6(suitOf(hand, _trump)) < tricksLeft;
    return forbidden ? ~(kWholeSuit << (8 * _trump)) : ~PackedHand(0);
  }
  const int led = suitOfCard(_currentTrick[leader]);
  if (suitOf(hand, led)) return kWholeSuit << (8 * led);
  if (_settings.mustTrumpWhenVoid && _trump >= 0 && suitOf(hand, _trump))
    return kWholeSuit << (8 * _trump);
  return ~PackedHand(0);
}

inline int DeliberateSearch::_trickWinner(const PerSeat<SearchCard>& cards, int leader) const {
  int winner = leader;
  int best = cards[leader];
  for (int i = 1, s = kNextSeat[leader]; i < kSeatCount; ++i, s = kNextSeat[s]) {
    const int card = cards[s];
    const bool sameSuit = suitOfCard(card) == suitOfCard(best);
    const bool trumps = !sameSuit && suitOfCard(card) == _trump;
    if (trumps || (sameSuit && rankOfCard(card) > rankOfCard(best))) {
      winner = s;
      best = card;
    }
  }
  return winner;
}

inline int DeliberateSearch::_trickCardPoints(const PerSeat<SearchCard>& cards) {
  return kRankPoints[rankOfCard(cards[0])] + kRankPoints[rankOfCard(cards[1])] +
         kRankPoints[rankOfCard(cards[2])];
}

inline int DeliberateSearch::_settleTrick(int leader) {
  const int winner = _trickWinner(_currentTrick, leader);
  _trickPoints += pointsFor(winner, _trickCardPoints(_currentTrick));
  return winner;
}

inline DeliberateSearch::SearchCard DeliberateSearch::_onlyCardIn(PackedHand hand) {
  if (hand == 0) [[unlikely]]
    throw std::logic_error("expected exactly one card remaining");
  const int suit = suitOfCard(std::countr_zero(hand));
  return SearchCard(8 * suit + _highestBitIndex(suitOf(hand, suit)));
}

inline int DeliberateSearch::_highestBitIndex(unsigned mask) {
  mask &= 63u;
  if (mask == 0) [[unlikely]]
    throw std::logic_error("mask has no set bits");
  return std::bit_width(mask) - 1;
}

PackedPoints DeliberateSearch::_search(int leader, int mover, Bounds& bounds, int tricksLeft,
                                       bool isRoot, BoundBox& box) {
  if (tricksLeft == 2 && !isRoot) {
    switch ((mover - leader + kSeatCount) % kSeatCount) {
      case 0:
        return _searchEndgame<3>(leader, mover, bounds, box);
      case 1:
        return _searchEndgame<2>(leader, mover, bounds, box);
      default:
        return _searchEndgame<1>(leader, mover, bounds, box);
    }
  }
  ++_nodes;

  box = BoundBox{};
  if (tricksLeft == 1) return _lastTrick(leader);
  // A layout that left this seat short of cards (only a wrong belief does) ends here.
  if (_workingHands[mover] == 0) return _trickPoints;

  std::optional<SearchKey> key;
  if (_memory && !isRoot && mover == leader && tricksLeft >= kMemoMinTricks) {
    key = trickStartKey(_workingHands, _trickPoints, leader, _trump, _trumpDeclarer, tricksLeft);
    if (key) {
      if (const SearchMemo::Result* known = _memory->memo.find(*key, bounds)) {
        box = known->box;
        return known->points;
      }
    }
  }
  const PackedPoints result = _searchMoves<0>(leader, mover, bounds, tricksLeft, isRoot, box);
  if (key) _memory->memo.store(*key, result, box);
  return result;
}

// `_search` for a position of the second-last trick with `Stage` cards still to come to it: the
// same search, with the depth known at compile time so that the last plies unroll.
template <int Stage>
PackedPoints DeliberateSearch::_searchEndgame(int leader, int mover, Bounds& bounds,
                                              BoundBox& box) {
  ++_nodes;
  box = BoundBox{};
  if (_workingHands[mover] == 0) return _trickPoints;
  return _searchMoves<Stage>(leader, mover, bounds, 2, false, box);
}

// The last trick has no choice left: each seat plays its one card.
PackedPoints DeliberateSearch::_lastTrick(int leader) const {
  const PerSeat<SearchCard> cards{_onlyCardIn(_workingHands[0]), _onlyCardIn(_workingHands[1]),
                                  _onlyCardIn(_workingHands[2])};
  return _trickPoints + pointsFor(_trickWinner(cards, leader), _trickCardPoints(cards));
}

// Tries every card the mover may play. Besides the result, `box` collects the entry bounds for
// which every pruning comparison below and in the subtrees would have come out the same.
// `Stage` 0 serves every position; 1 to 3 a position of the second-last trick below the root.
template <int Stage>
PackedPoints DeliberateSearch::_searchMoves(int leader, int mover, Bounds& bounds, int tricksLeft,
                                            bool isRoot, BoundBox& box) {
  if constexpr (Stage > 0) {
    tricksLeft = 2;
    isRoot = false;
  }
  PackedHand& hand = _workingHands[mover];
  const int next = kNextSeat[mover];
  const int prev = kPrevSeat[mover];

  // Everything a move changes, restored after each one.
  const int savedBound = bounds[mover];
  const PerSeat<SearchCard> savedTrick = _currentTrick;
  const PackedPoints savedPoints = _trickPoints;
  const int savedTrump = _trump;
  const int savedDeclarer = _trumpDeclarer;

  const bool leads = mover == leader;
  const bool marriagesCount = _settings.trumpsFromFirstMoveEnabled || tricksLeft < kFirstTrickCards;
  int bestScore = kSearchFloor;
  PackedPoints best = _trickPoints;
  int raised = INT_MIN;  // the best score so far below the root, which raises bounds[mover]

  // Every allowed card, suits in index order and ranks upward: the bit order of the hand.
  for (PackedHand moves = hand & _allowedCards(leader, mover, tricksLeft); moves != 0;
       moves &= moves - 1) {
    const int card = std::countr_zero(moves);
    const int suit = suitOfCard(card);
    const int rank = rankOfCard(card);
    _currentTrick[mover] = SearchCard(card);
    if (leads) {
      if (_settings.fourAcesLeadBonus && rank == kAceRank && (hand & kAllAces) == kAllAces)
        _trickPoints += pointsFor(mover, kFourAcesBonus);
      const bool marriageCard = rank == kQueenRank || rank == kKingRank;
      if (marriageCard && marriagesCount && (suitOf(hand, suit) & kMarriageBits) == kMarriageBits) {
        _trump = suit;
        _trumpDeclarer = mover;
        _trickPoints += pointsFor(mover, kMarriageValues[suit]);
      }
    }
    hand &= ~cardBit(rank, suit);

    PackedPoints result;
    BoundBox childBox;
    if constexpr (Stage == 1) {
      const int winner = _settleTrick(leader);
      ++_nodes;
      result = _lastTrick(winner);
    } else if constexpr (Stage > 1) {
      result = _searchEndgame<Stage - 1>(leader, next, bounds, childBox);
    } else if (next == leader) {
      const int winner = _settleTrick(leader);
      result = _search(winner, winner, bounds, tricksLeft - 1, false, childBox);
    } else {
      result = _search(leader, next, bounds, tricksLeft, false, childBox);
    }
    box.requireForChild(childBox, mover, raised);

    const bool made = _made(result);
    const int score = _value(result, made, mover);
    if (isRoot) {
      const int index = _cardIndex(SimCard{rank, suit});
      _weight[index] += score;
      _legal[index] = true;
    }
    hand |= cardBit(rank, suit);
    _currentTrick = savedTrick;
    _trickPoints = savedPoints;
    _trump = savedTrump;
    _trumpDeclarer = savedDeclarer;

    if (!isRoot && score > raised) {
      raised = score;
      bounds[mover] = std::max(bounds[mover], score);
    }
    const int prevScore = _value(result, made, prev);
    if (score > bestScore) {
      bestScore = score;
      best = result;
    }
    // The previous seat already has an alternative at least this good for itself, and this
    // seat can push it down to prevScore: the previous seat will not come here.
    if (bounds[prev] >= prevScore) {
      box.requireAtLeast(prev, prevScore);
      bounds[mover] = savedBound;
      return best;
    }
    box.requireBelow(prev, prevScore);
  }
  bounds[mover] = savedBound;
  return best;
}

// ---- Valuation ----

// Every valuation, written as base + madeBonus × made + Σ coefficient × points, and the point
// count from which the contract counts as made.
void DeliberateSearch::_prepareValuations() {
  const int declarer = _settings.declarerSeat;
  const int style = _settings.style;
  for (int s = 0; s < kSeatCount; ++s) {
    Valuation v;
    const int partner = kSeatCount - s - declarer;  // the other defender, for a defender
    const bool ownStyle = s == _settings.seat;
    if (s == declarer) {
      v.madeBonus = kMadeBonus;
      if (!(ownStyle && (style == 0 || style == 1))) {
        v.coefficient[kNextSeat[s]] = -1;
        v.coefficient[kPrevSeat[s]] = -1;
      }
    } else {
      const bool countsDefeat = !ownStyle || style != 0;
      const bool countsOwn = !ownStyle || style == 0 || style == 3 || style == 4;
      const bool countsPartner = ownStyle && (style == 2 || style == 4);
      if (countsDefeat) {
        v.base = kMadeBonus;
        v.madeBonus = -kMadeBonus;
      }
      if (countsOwn) v.coefficient[s] = 1;
      if (countsPartner) v.coefficient[partner] = -1;
    }
    _valuations[s] = v;
  }

  // Rounding to the nearest multiple of 5 never lowers the count by more than 2 or raises it by
  // more than 2, so the threshold lies within 2 of the contract.
  _madeAt = _settings.contract;
  if (_settings.roundDeclarerOwnGame) {
    auto rounded = [](int p) {
      const int remainder = p % 5;
      return p + (remainder >= 3 ? 5 - remainder : -remainder);
    };
    _madeAt = std::max(0, _settings.contract - 2);
    while (rounded(_madeAt) < _settings.contract) ++_madeAt;
  }
}

int DeliberateSearch::_value(PackedPoints points, bool made, int s) const {
  const Valuation& v = _valuations[s];
  return v.base + (made ? v.madeBonus : 0) + v.coefficient[0] * pointsOf(points, 0) +
         v.coefficient[1] * pointsOf(points, 1) + v.coefficient[2] * pointsOf(points, 2);
}

int DeliberateSearch::_leafScore(PackedPoints points, int s) const {
  return _value(points, _made(points), s);
}

SimCard DeliberateSearch::_pickCard() const {
  std::optional<SimCard> choice;
  int best = kChoiceFloor;
  for (PackedHand cards = _workingHands[_settings.seat]; cards != 0; cards &= cards - 1) {
    const int card = std::countr_zero(cards);
    const SimCard candidate{rankOfCard(card), suitOfCard(card)};
    const int index = _cardIndex(candidate);
    if (_legal[index] && _weight[index] > best) {
      best = _weight[index];
      choice = candidate;
    }
  }
  if (!choice) throw std::logic_error("no legal card found by the deliberate search");
  return *choice;
}

// ---- The seat's use ----

std::optional<SimCard> deliberateCard(const PlayContext& context, int style,
                                      DeliberateMemory* memory) {
  if (!shouldDeliberate(context.belief, int(context.hand.size()))) return std::nullopt;
  DeliberateSearch search(DeliberateSettings::fromContext(context, style), memory);
  return search.runOn(context);
}

std::optional<Play> deliberatePlay(const PlayContext& context, SimCard card) {
  const Card chosen{suitAt(card.suit), rankAt(card.rank)};
  if (!contains(context.legalCards, chosen)) return std::nullopt;
  Play play{chosen, std::nullopt};
  const bool marriageCard = chosen.rank == Rank::king || chosen.rank == Rank::queen;
  if (context.trick.empty() && marriageCard && context.declarableMarriages.contains(chosen.suit))
    play.marriage = chosen.suit;
  return play;
}

std::optional<Play> tryDeliberate(const PlayContext& context, int style, DeliberateMemory* memory) {
  const std::optional<SimCard> card = deliberateCard(context, style, memory);
  if (!card) return std::nullopt;
  return deliberatePlay(context, *card);
}

}  // namespace ledrin
