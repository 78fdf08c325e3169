#include "minimax.h"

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

int cardCount(const SuitMasks& hand) {
  return popcount6(hand[0]) + popcount6(hand[1]) + popcount6(hand[2]) + popcount6(hand[3]);
}

std::uint8_t bit(int rank) {
  return std::uint8_t(1u << rank);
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
  _setup(belief);
  const int cardsLeft = cardCount(_workingHands[_settings.seat]);
  do {
    _currentTrick = currentTrick;
    _trickPoints = trickPoints;
    _trump = trump.value_or(-1);
    _trumpDeclarer = trumpDeclarerSeat.value_or(-1);
    Bounds bounds{kChoiceFloor, kChoiceFloor, kChoiceFloor};
    ++_layouts;
    _search(leader, _settings.seat, bounds, cardsLeft, true);
  } while (_advanceHypothesis());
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
  _workingHands = belief.hand;

  _n = 0;
  for (int suit = 0; suit < kSuitCount; ++suit)
    for (int rank = 0; rank < kRankCount; ++rank)
      if ((belief.pool[suit] >> rank) & 1u) _unseenList[_n++] = SimCard{rank, suit};
  if (_k < 0 || _k > _n)
    throw std::logic_error("the next seat's unknown cards do not fit the unseen cards");

  for (int i = 0; i < _k; ++i) _comb[i] = i;
  for (int i = 0; i < _n; ++i) {
    const SimCard card = _unseenList[i];
    _workingHands[i < _k ? _opp1 : _opp2][card.suit] |= bit(card.rank);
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
  _workingHands[fromSeat][card.suit] &= std::uint8_t(~bit(card.rank));
  _workingHands[toSeat][card.suit] |= bit(card.rank);
}

// ---- Search ----

SeatPoints DeliberateSearch::_search(int leader, int mover, Bounds& bounds, int tricksLeft,
                                     bool isRoot) {
  ++_nodes;
  SuitMasks& hand = _workingHands[mover];
  const int next = (mover + 1) % kSeatCount;
  const int prev = (mover + 2) % kSeatCount;

  // 1. Everything a move changes, restored after each one.
  const int savedBound = bounds[mover];
  const TrickSlots savedTrick = _currentTrick;
  const SeatPoints savedPoints = _trickPoints;
  const int savedTrump = _trump;
  const int savedDeclarer = _trumpDeclarer;

  // 2. The last trick has no choice left: each seat plays its one card.
  if (tricksLeft == 1) {
    for (int i = 0; i < kSeatCount; ++i) {
      const int s = (mover + i) % kSeatCount;
      _currentTrick[s] = _onlyCardIn(_workingHands[s]);
    }
    _settleTrick(leader);
    const SeatPoints result = _trickPoints;
    _currentTrick = savedTrick;
    _trickPoints = savedPoints;
    return result;
  }

  // 3. A layout that left this seat short of cards (only a wrong belief does) ends here.
  if ((hand[0] | hand[1] | hand[2] | hand[3]) == 0) return _trickPoints;

  // 4. The suits the mover may play.
  const unsigned allowed = _allowedSuits(leader, mover, tricksLeft);
  const bool leads = mover == leader;
  int bestScore = kSearchFloor;
  SeatPoints best = _trickPoints;

  // 5. Every allowed card, suits in index order and ranks upward.
  for (int suit = 0; suit < kSuitCount; ++suit) {
    if (!((allowed >> suit) & 1u)) continue;
    const unsigned held = hand[suit];
    for (int rank = 0; rank < kRankCount; ++rank) {
      if (!((held >> rank) & 1u)) continue;
      _currentTrick[mover] = SimCard{rank, suit};
      if (leads) {
        if (_settings.fourAcesLeadBonus && rank == kAceRank &&
            (hand[0] & hand[1] & hand[2] & hand[3] & kAceBit))
          _trickPoints[mover] += kFourAcesBonus;
        const bool marriageCard = rank == kQueenRank || rank == kKingRank;
        if (marriageCard && (held & kMarriageBits) == kMarriageBits &&
            (_settings.trumpsFromFirstMoveEnabled || tricksLeft < kFirstTrickCards)) {
          _trump = suit;
          _trumpDeclarer = mover;
          _trickPoints[mover] += kMarriageValues[suit];
        }
      }
      hand[suit] &= std::uint8_t(~bit(rank));

      SeatPoints result;
      if (next == leader) {
        const int winner = _settleTrick(leader);
        result = _search(winner, winner, bounds, tricksLeft - 1, false);
      } else {
        result = _search(leader, next, bounds, tricksLeft, false);
      }

      const int score = _leafScore(result, mover);
      if (isRoot) {
        const int index = _cardIndex(SimCard{rank, suit});
        _weight[index] += score;
        _legal[index] = true;
      }
      hand[suit] |= bit(rank);
      _currentTrick = savedTrick;
      _trickPoints = savedPoints;
      _trump = savedTrump;
      _trumpDeclarer = savedDeclarer;

      if (!isRoot && score > bounds[mover]) bounds[mover] = score;
      const int prevScore = _leafScore(result, prev);
      if (score > bestScore) {
        bestScore = score;
        best = result;
      }
      // The previous seat already has an alternative at least this good for itself, and this
      // seat can push it down to prevScore: the previous seat will not come here.
      if (bounds[prev] >= prevScore) {
        bounds[mover] = savedBound;
        return best;
      }
    }
  }
  bounds[mover] = savedBound;
  return best;
}

// Bit i set when the mover may play suit i: a leader anything but a borrowed trump it need not
// lead, a follower the led suit, else a compulsory trump, else anything.
unsigned DeliberateSearch::_allowedSuits(int leader, int mover, int tricksLeft) const {
  const SuitMasks& hand = _workingHands[mover];
  unsigned held = 0;
  for (int suit = 0; suit < kSuitCount; ++suit)
    if (hand[suit]) held |= 1u << suit;

  if (mover == leader) {
    const bool forbidden = _settings.forbidLeadingBorrowedTrump && _trump >= 0 &&
                           mover != _trumpDeclarer && popcount6(hand[_trump]) < tricksLeft;
    return forbidden ? held & ~(1u << _trump) : held;
  }
  const int led = _currentTrick[leader]->suit;
  if (hand[led]) return 1u << led;
  if (_settings.mustTrumpWhenVoid && _trump >= 0 && hand[_trump]) return 1u << _trump;
  return held;
}

int DeliberateSearch::_settleTrick(int leader) {
  int winner = leader;
  SimCard best = *_currentTrick[leader];
  int points = kRankPoints[best.rank];
  for (int i = 1; i < kSeatCount; ++i) {
    const int s = (leader + i) % kSeatCount;
    const SimCard card = *_currentTrick[s];
    points += kRankPoints[card.rank];
    const bool trumps = card.suit != best.suit && card.suit == _trump;
    const bool higher = card.suit == best.suit && card.rank > best.rank;
    if (trumps || higher) {
      winner = s;
      best = card;
    }
  }
  _trickPoints[winner] += points;
  return winner;
}

// ---- Valuation ----

bool DeliberateSearch::_made(const SeatPoints& points) const {
  int declarerPoints = points[_settings.declarerSeat];
  if (_settings.roundDeclarerOwnGame) {
    const int remainder = declarerPoints % 5;
    declarerPoints += remainder >= 3 ? 5 - remainder : -remainder;
  }
  return declarerPoints >= _settings.contract;
}

int DeliberateSearch::_leafScore(const SeatPoints& points, int s) const {
  const bool made = _made(points);
  const int declarer = _settings.declarerSeat;
  const int style = _settings.style;
  const int defeat = made ? 0 : kMadeBonus;

  if (s == _settings.seat) {
    if (s == declarer) {
      if (style == 0 || style == 1) return made ? kMadeBonus : 0;
    } else {
      const int own = points[s];
      const int partner = points[kSeatCount - s - declarer];
      switch (style) {
        case 0:
          return own;
        case 1:
          return defeat;
        case 2:
          return defeat - partner;
        case 3:
          return own + defeat;
        case 4:
          return defeat + own - partner;
        default:
          break;
      }
    }
  }
  if (s == declarer) {
    const int d1 = (s + 1) % kSeatCount;
    const int d2 = (s + 2) % kSeatCount;
    return (made ? kMadeBonus : 0) - points[d1] - points[d2];
  }
  return points[s] + defeat;
}

SimCard DeliberateSearch::_pickCard() const {
  const SuitMasks& hand = _workingHands[_settings.seat];
  std::optional<SimCard> choice;
  int best = kChoiceFloor;
  for (int suit = 0; suit < kSuitCount; ++suit)
    for (int rank = 0; rank < kRankCount; ++rank) {
      const SimCard card{rank, suit};
      if (!((hand[suit] >> rank) & 1u) || !_legal[_cardIndex(card)]) continue;
      if (_weight[_cardIndex(card)] > best) {
        best = _weight[_cardIndex(card)];
        choice = card;
      }
    }
  if (!choice) throw std::logic_error("no legal card found by the deliberate search");
  return *choice;
}

SimCard DeliberateSearch::_onlyCardIn(const SuitMasks& hand) {
  for (int suit = 0; suit < kSuitCount; ++suit)
    if (hand[suit]) return SimCard{_highestBitIndex(hand[suit]), suit};
  throw std::logic_error("expected exactly one card remaining");
}

int DeliberateSearch::_highestBitIndex(unsigned mask) {
  for (int b = kRankCount - 1; b >= 0; --b)
    if ((mask >> b) & 1u) return b;
  throw std::logic_error("mask has no set bits");
}

// ---- The seat's use ----

std::optional<SimCard> deliberateCard(const PlayContext& context, int style, std::uint64_t* nodes) {
  if (!shouldDeliberate(context.belief, int(context.hand.size()))) return std::nullopt;
  DeliberateSearch search(DeliberateSettings::fromContext(context, style));
  const SimCard card = search.runOn(context);
  if (nodes) *nodes += search.nodes();
  return card;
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

std::optional<Play> tryDeliberate(const PlayContext& context, int style, std::uint64_t* nodes) {
  const std::optional<SimCard> card = deliberateCard(context, style, nodes);
  if (!card) return std::nullopt;
  return deliberatePlay(context, *card);
}

}  // namespace ledrin
