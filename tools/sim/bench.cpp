// `ledrin-sim bench`: a fixed set of matches between random seats. It prints a signature (hands
// played and a hash of every decision and score, as the observer sees them) and, on its last line,
// hands per second. A changed signature means changed behaviour; the speed is for comparison on
// one machine.

#include <chrono>
#include <cstdio>
#include <iostream>

#include "ai/classic_ai.h"
#include "commands.h"
#include "match_engine.h"
#include "seats.h"

namespace ledrin::sim {

namespace {

// Match i plays with seed kFirstSeed + i, so a set of 200 uses 1 to 200. Another start means other
// matches and so another signature.
constexpr std::uint32_t kFirstSeed = 1;

// Folds every notification's data into a 64-bit FNV-1a hash.
class HashingObserver : public GameObserver {
 public:
  std::uint64_t hash = 1469598103934665603ull;
  long hands = 0;

  // Cards are folded in the order they are stored, hand by hand and then the widow, so a change of
  // order within a hand also changes the hash.
  Task<void> onDeal(const Deal& deal) override {
    for (const Cards& hand : deal.hands) _mixCards(hand);
    _mixCards(deal.widow);
    ++hands;
    _mix(1);
    return Task<void>::ready();
  }
  Task<void> onBid(int seat, Bid bid) override {
    _mix(seat);
    // A pass goes in as -1, which is eight 0xFF bytes and cannot be confused with a bid of zero or
    // more.
    _mix(bid.isPass ? -1 : bid.amount);
    return Task<void>::ready();
  }
  Task<void> onAuctionWon(int declarer, Points contract) override {
    _mix(declarer);
    _mix(contract);
    return Task<void>::ready();
  }
  Task<void> onHiddenGame(int declarer, Points) override {
    // The hundreds keep apart events that carry nothing but a seat. For seat 2 a hidden game gives
    // 102, an unhide 202 and a distribution 402; a bare 2 would hash the same for all three.
    _mix(100 + declarer);
    return Task<void>::ready();
  }
  Task<void> onUnhide(int declarer, Points) override {
    _mix(200 + declarer);
    return Task<void>::ready();
  }
  Task<void> onRedeal() override {
    _mix(300);
    return Task<void>::ready();
  }
  Task<void> onDistribute(int declarer) override {
    _mix(400 + declarer);
    return Task<void>::ready();
  }
  Task<void> onGift(int toSeat, Card card, bool) override {
    _mix(toSeat);
    _mix(card.index());
    return Task<void>::ready();
  }
  Task<void> onContractRaised(Points contract) override {
    _mix(contract);
    return Task<void>::ready();
  }
  Task<void> onMarriage(int seat, Suit suit, Points points) override {
    // Seat and suit share one number: seat 2 with suit index 3 gives 2 * 4 + 3 = 11. Pairs stay
    // distinct while suit indexes are below 4.
    _mix(seat * 4 + suitIndex(suit));
    _mix(points);
    return Task<void>::ready();
  }
  Task<void> onFourAcesBonus(int seat) override {
    _mix(500 + seat);
    return Task<void>::ready();
  }
  Task<void> onCardPlayed(int seat, Card card, const Trick&) override {
    // Seat 2 playing the card with index 5 gives 2 * 32 + 5 = 69. Pairs stay distinct while card
    // indexes are below 32.
    _mix(seat * 32 + card.index());
    return Task<void>::ready();
  }
  Task<void> onHandScored(const HandRecord& record) override {
    // The order of these three steps is part of the signature; swapping them changes the hash
    // though the play is the same.
    for (Points score : record.scoresAfter) _mix(score);
    for (ScoreEvent event : record.scoreEvents) _mix(int(event));
    _mix(record.madeContract);
    return Task<void>::ready();
  }

 private:
  void _mix(std::int64_t value) {
    // Takes all eight bytes, lowest first, whatever the byte order of the machine: 258 goes in as
    // 2, 1 and six zeros. The zeros count too, since each one still multiplies the hash. FNV-1a
    // requires the XOR before the multiplication.
    for (int i = 0; i < 8; ++i) {
      hash ^= std::uint64_t(value >> (8 * i)) & 0xFF;
      hash *= 1099511628211ull;
    }
  }
  void _mixCards(const Cards& cards) {
    for (Card card : cards) _mix(card.index());
  }
};

// Times the play decisions of a classic seat that ran the deliberate search, and counts the
// positions it visited there.
class SearchClock : public PlayerController {
 public:
  explicit SearchClock(std::shared_ptr<ClassicAi> inner) : _inner(std::move(inner)) {}

  std::uint64_t nodes = 0;
  double seconds = 0;

  // Decisions other than play() pass straight through and are not timed.
  Task<Bid> bid(BidContext c) override { return _inner->bid(std::move(c)); }
  Task<bool> wantsHiddenGame(HiddenGameContext c) override {
    return _inner->wantsHiddenGame(std::move(c));
  }
  Task<bool> wantsToUnhide(UnhideContext c) override { return _inner->wantsToUnhide(std::move(c)); }
  Task<bool> wantsToDistribute(DiscardContext c) override {
    return _inner->wantsToDistribute(std::move(c));
  }
  Task<CardGifts> discard(DiscardContext c) override { return _inner->discard(std::move(c)); }
  Task<std::optional<Points>> raiseContract(RaiseContext c) override {
    return _inner->raiseContract(std::move(c));
  }
  Task<Play> play(PlayContext c) override {
    // An unchanged node count means the card was chosen without the search, and that call is left
    // out of both totals. If the count goes from 1000 to 1600, 600 nodes and the time of the whole
    // call are added. Only work done before play() returns its Task is measured.
    const std::uint64_t before = _inner->searchNodes();
    const auto start = std::chrono::steady_clock::now();
    Task<Play> answer = _inner->play(std::move(c));
    if (_inner->searchNodes() != before) {
      seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
      nodes += _inner->searchNodes() - before;
    }
    return answer;
  }

 private:
  std::shared_ptr<ClassicAi> _inner;
};

struct BenchSet {
  const char* name;
  SeatKind kind;
  int matches;
};

struct BenchFigures {
  long hands = 0;
  std::uint64_t hash = 0;
  double seconds = 0;
  std::uint64_t searchNodes = 0;
  double searchSeconds = 0;
};

// Plays the set's matches, seeds 1, 2, ..., with three seats of its kind and standard rules.
BenchFigures playSet(const BenchSet& set) {
  // One observer serves the whole set, so the hash runs on from match to match and depends on
  // their order.
  auto observer = std::make_shared<HashingObserver>();
  std::vector<std::shared_ptr<SearchClock>> clocks;
  // The measured time includes building the seats and engines and hashing the notifications, not
  // just the play.
  const auto started = std::chrono::steady_clock::now();
  for (int i = 0; i < set.matches; ++i) {
    const std::uint32_t seed = kFirstSeed + std::uint32_t(i);
    Seats seats = makeSeats({set.kind, set.kind, set.kind}, seed);
    if (set.kind != SeatKind::random)
      for (auto& seat : seats) {
        // The cast is unchecked and relies on makeSeats giving a ClassicAi for every kind but
        // random. The wrapper then takes the seat's place, so the engine's calls go through it,
        // and `clocks` keeps it alive after the match for the sums below.
        clocks.push_back(std::make_shared<SearchClock>(std::static_pointer_cast<ClassicAi>(seat)));
        seat = clocks.back();
      }
    MatchEngine engine(seats, observer, nullptr, std::nullopt, GameRandom(seed), GameRules{});
    runSync(engine.run());
  }
  BenchFigures figures;
  figures.seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  figures.hands = observer->hands;
  figures.hash = observer->hash;
  for (const auto& clock : clocks) {
    figures.searchNodes += clock->nodes;
    figures.searchSeconds += clock->seconds;
  }
  return figures;
}

std::string hex(std::uint64_t value) {
  // Room for sixteen digits and the terminating null. Leading zeros are kept, so 255 becomes
  // fourteen zeros and "ff", and signatures all have the same width.
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
  return text;
}

}  // namespace

int runBench() {
  // The match counts are part of the signature, as more matches add to both hands and hash. The
  // order matters as well: the summary below takes random from index 0 and hard from index 1.
  const BenchSet sets[] = {{"random", SeatKind::random, 200}, {"hard", SeatKind::hard, 10}};
  std::vector<BenchFigures> figures;
  for (const BenchSet& set : sets) {
    figures.push_back(playSet(set));
    const BenchFigures& f = figures.back();
    std::cout << set.name << ": " << set.matches << " matches, three " << set.name
              << " seats, standard rules; signature: hands " << f.hands << ", hash " << hex(f.hash)
              << '\n';
  }
  const BenchFigures& hard = figures[1];
  std::cout << "deliberate search: " << hard.searchNodes << " nodes, "
            << long(double(hard.searchNodes) / hard.searchSeconds) << " nodes per second\n";
  // The conversion to long drops the fraction: 500 hands in 0.3 seconds print as 1666.
  std::cout << "hands per second: random " << long(double(figures[0].hands) / figures[0].seconds)
            << ", hard " << long(double(hard.hands) / hard.seconds) << '\n';
  return 0;
}

}  // namespace ledrin::sim
