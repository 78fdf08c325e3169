#pragma once

// The rule-based player's exact end-game search. Near the end of a hand few cards are unlocated,
// so every way of splitting them between the two other seats can be played out with all hands
// open. The card whose results add up best over all those layouts is played.
//
// Representation (shared by every function below):
// - A hand is its four suit masks packed in one word (`PackedHand`): suit s in byte s, bit r of
//   the byte the card of rank index r (nine 0, jack 1, queen 2, king 3, ten 4, ace 5). Example:
//   0x210C0000 is the queen and king of diamonds with the nine and ace of hearts. A card in the
//   search is its bit index 8 × suit + rank, so trying the set bits upward tries suits in index
//   order and ranks upward, the order the choice rules depend on.
// - A per-card table (`_weight`, `_legal`) is indexed suit + 4 × rank, so the four cards of one
//   rank sit together. Example: the ten of hearts (rank 4, suit 3) is entry 3 + 4 × 4 = 19; the
//   nine of spades is entry 0 and the ace of hearts entry 23.
// - The trick in progress is one card (or none) per seat, indexed by seat, not by play order;
//   the leader's slot gives the led suit.
// - The trick points of the three seats are one word (`PackedPoints`, 21 bits per seat).
//
// The search is a three-player maximising search (each seat picks the result best for itself by
// its own valuation) with shallow pruning against the previous player's guaranteed value. Both
// the valuation and the pruning are heuristic by design: the aim is a strong, reproducible card
// choice within a bounded number of layouts, not a proven game value.
//
// Speed: most positions lie in the last two tricks, so the second-last trick is searched by a
// template unrolled at compile time, and the last trick is settled directly. With a seat's
// `DeliberateMemory`, results at trick starts are remembered together with the bounds under which
// they hold (see search_memo.h): a reused result is always the one the search would have found.

#include <array>
#include <cstdint>
#include <optional>

#include "../card.h"
#include "../controller.h"
#include "../trick.h"
#include "belief.h"
#include "search_memo.h"

namespace ledrin {

// n! / (k! × (n − k)!) computed with real factorials.
double combinations(int n, int k);

// Whether the end-game search should decide the next card of a seat holding `handSize` cards:
// never with 7 or 8 cards or fewer than 2; with 6 cards when at most 14 layouts of the unlocated
// cards remain, with 2 to 5 cards when at most 40 do.
bool shouldDeliberate(const Belief& belief, int handSize);

// A card in the search: rank index 0..5 and suit index 0..3.
struct SimCard {
  int rank = 0;
  int suit = 0;

  friend constexpr bool operator==(SimCard, SimCard) = default;
};

// One optional card per seat, indexed by seat.
using TrickSlots = PerSeat<std::optional<SimCard>>;
// Points per seat.
using SeatPoints = PerSeat<int>;

// Fixed for one search: whose decision it is, the contract it is judged by, the seat's play style
// (0..4, which changes only how results are valued) and the house rules that change trick play.
struct DeliberateSettings {
  int seat = 0;
  int declarerSeat = 0;
  int contract = 0;
  int style = 0;
  bool forbidLeadingBorrowedTrump = false;
  bool fourAcesLeadBonus = false;
  bool mustTrumpWhenVoid = true;
  bool trumpsFromFirstMoveEnabled = false;
  bool roundDeclarerOwnGame = false;

  static DeliberateSettings fromContext(const PlayContext& context, int style);

  friend bool operator==(const DeliberateSettings&, const DeliberateSettings&) = default;
};

// What a seat keeps between its end-game searches: remembered results, valid while the
// settings they were valued by stay the same, and a count of positions visited.
struct DeliberateMemory {
  SearchMemo memo;
  std::optional<DeliberateSettings> settings;
  std::uint64_t nodes = 0;
};

class DeliberateSearch {
 public:
  // Without `memory` every position is searched afresh; with it, results are remembered and
  // reused (the choice is the same either way).
  explicit DeliberateSearch(const DeliberateSettings& settings, DeliberateMemory* memory = nullptr)
      : _settings(settings), _memory(memory) {}

  const DeliberateSettings& settings() const { return _settings; }

  // The card to play for `settings().seat`, given what its `belief` knows, the trick in
  // progress (`leader` and the cards already in it), the trick points so far, and the trump with
  // the seat that declared it. Throws std::logic_error when the position is inconsistent: a seat
  // between the leader and the searching seat has no card in the trick, the next seat's unknown
  // cards do not fit the pool, a hand runs out early, or no card can be chosen.
  SimCard run(const Belief& belief, int leader, const TrickSlots& currentTrick,
              const SeatPoints& trickPoints, std::optional<int> trumpDeclarerSeat,
              std::optional<int> trump);
  // `run` on the position of a play context.
  SimCard runOn(const PlayContext& context);

  // Calls of the search made by the last `run`, for speed measurements.
  std::uint64_t nodes() const { return _nodes; }
  // Layouts of the unlocated cards searched by the last `run`.
  int layouts() const { return _layouts; }
  // The last run's value of each root card, summed over the layouts (index suit + 4 × rank), and
  // whether the card was tried at the root at all.
  int weight(SimCard card) const { return _weight[_cardIndex(card)]; }
  bool tried(SimCard card) const { return _legal[_cardIndex(card)]; }

 private:
  using Bounds = PerSeat<int>;
  // A card of the search as its bit index in a `PackedHand` (8 × suit + rank); −1 for none.
  using SearchCard = std::int8_t;
  static constexpr SearchCard kNoCard = -1;
  // How one seat values a result: base + madeBonus when the contract is made + the points of
  // each seat times its coefficient. Every valuation of the styles has this form.
  struct Valuation {
    int base = 0;
    int madeBonus = 0;
    PerSeat<int> coefficient{};
  };

  static constexpr int _cardIndex(SimCard card) { return card.suit + kSuitCount * card.rank; }

  void _prepareValuations();
  void _setup(const Belief& belief);
  bool _advanceHypothesis();
  void _moveUnseen(int position, int fromSeat, int toSeat);
  PackedPoints _search(int leader, int mover, Bounds& bounds, int tricksLeft, bool isRoot,
                       BoundBox& box);
  template <int Stage>
  PackedPoints _searchMoves(int leader, int mover, Bounds& bounds, int tricksLeft, bool isRoot,
                            BoundBox& box);
  template <int Stage>
  PackedPoints _searchEndgame(int leader, int mover, Bounds& bounds, BoundBox& box);
  PackedPoints _lastTrick(int leader) const;
  PackedHand _allowedCards(int leader, int mover, int tricksLeft) const;
  int _settleTrick(int leader);
  int _trickWinner(const PerSeat<SearchCard>& cards, int leader) const;
  static int _trickCardPoints(const PerSeat<SearchCard>& cards);
  int _leafScore(PackedPoints points, int s) const;
  int _value(PackedPoints points, bool made, int s) const;
  bool _made(PackedPoints points) const {
    return pointsOf(points, _settings.declarerSeat) >= _madeAt;
  }
  SimCard _pickCard() const;
  static SearchCard _onlyCardIn(PackedHand hand);
  static int _highestBitIndex(unsigned mask);

  DeliberateSettings _settings;
  DeliberateMemory* _memory;
  PerSeat<Valuation> _valuations{};
  int _madeAt = 0;  // the fewest declarer points that make the contract, rounding included

  PerSeat<PackedHand> _workingHands{};
  std::array<SimCard, kDeckSize> _unseenList{};
  int _n = 0;
  int _k = 0;
  int _opp1 = 0;
  int _opp2 = 0;
  std::array<int, kDeckSize> _comb{};  // the first _k entries are used
  std::array<int, kDeckSize> _weight{};
  std::array<bool, kDeckSize> _legal{};

  PerSeat<SearchCard> _currentTrick{kNoCard, kNoCard, kNoCard};
  PackedPoints _trickPoints = 0;
  int _trump = -1;          // suit index, −1 while no trump is set
  int _trumpDeclarer = -1;  // seat, −1 when nobody declared the trump

  std::uint64_t _nodes = 0;
  int _layouts = 0;
};

// The raw card of the seat's end-game search for this decision, when `shouldDeliberate` holds;
// the seat still checks it against its legal cards. `memory`, when given, is the seat's own
// and counts the positions visited.
std::optional<SimCard> deliberateCard(const PlayContext& context, int style,
                                      DeliberateMemory* memory = nullptr);
// The searched card as the seat's play when it is legal; a king or queen led in a declarable
// marriage suit declares that marriage.
std::optional<Play> deliberatePlay(const PlayContext& context, SimCard card);
// The first step of a computer seat's play decision: the searched card when the search runs and
// answers a legal card, otherwise nothing (the seat then uses its heuristics).
std::optional<Play> tryDeliberate(const PlayContext& context, int style,
                                  DeliberateMemory* memory = nullptr);

}  // namespace ledrin
