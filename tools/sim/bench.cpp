// `ledrin-sim bench`: a fixed set of matches between random seats. It prints a signature (hands
// played and a hash of every decision and score, as the observer sees them) and, on its last line,
// hands per second. A changed signature means changed behaviour; the speed is for comparison on
// one machine.

#include <chrono>
#include <cstdio>
#include <iostream>

#include "commands.h"
#include "match_engine.h"
#include "seats.h"

namespace ledrin::sim {

namespace {

constexpr std::uint32_t kFirstSeed = 1;
constexpr int kMatches = 200;

// Folds every notification's data into a 64-bit FNV-1a hash.
class HashingObserver : public GameObserver {
 public:
  std::uint64_t hash = 1469598103934665603ull;
  long hands = 0;

  Task<void> onDeal(const Deal& deal) override {
    for (const Cards& hand : deal.hands) _mixCards(hand);
    _mixCards(deal.widow);
    ++hands;
    _mix(1);
    return Task<void>::ready();
  }
  Task<void> onBid(int seat, Bid bid) override {
    _mix(seat);
    _mix(bid.isPass ? -1 : bid.amount);
    return Task<void>::ready();
  }
  Task<void> onAuctionWon(int declarer, Points contract) override {
    _mix(declarer);
    _mix(contract);
    return Task<void>::ready();
  }
  Task<void> onHiddenGame(int declarer, Points) override {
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
    _mix(seat * 4 + suitIndex(suit));
    _mix(points);
    return Task<void>::ready();
  }
  Task<void> onFourAcesBonus(int seat) override {
    _mix(500 + seat);
    return Task<void>::ready();
  }
  Task<void> onCardPlayed(int seat, Card card, const Trick&) override {
    _mix(seat * 32 + card.index());
    return Task<void>::ready();
  }
  Task<void> onHandScored(const HandRecord& record) override {
    for (Points score : record.scoresAfter) _mix(score);
    for (ScoreEvent event : record.scoreEvents) _mix(int(event));
    _mix(record.madeContract);
    return Task<void>::ready();
  }

 private:
  void _mix(std::int64_t value) {
    for (int i = 0; i < 8; ++i) {
      hash ^= std::uint64_t(value >> (8 * i)) & 0xFF;
      hash *= 1099511628211ull;
    }
  }
  void _mixCards(const Cards& cards) {
    for (Card card : cards) _mix(card.index());
  }
};

}  // namespace

int runBench() {
  auto observer = std::make_shared<HashingObserver>();
  const auto started = std::chrono::steady_clock::now();
  for (int i = 0; i < kMatches; ++i) {
    const std::uint32_t seed = kFirstSeed + std::uint32_t(i);
    MatchEngine engine(randomSeats(seed), observer, nullptr, std::nullopt, GameRandom(seed),
                       GameRules{});
    runSync(engine.run());
  }
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  char hash[17];
  std::snprintf(hash, sizeof hash, "%016llx", static_cast<unsigned long long>(observer->hash));
  std::cout << "matches " << kMatches << ", seats random/random/random, standard rules\n"
            << "signature: hands " << observer->hands << ", hash " << hash << '\n'
            << "hands per second: " << long(observer->hands / seconds) << '\n';
  return 0;
}

}  // namespace ledrin::sim
