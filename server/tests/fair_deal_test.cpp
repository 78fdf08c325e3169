#include "fair_deal.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "deck.h"
#include "match_engine.h"
#include "random_seat.h"
#include "task.h"

namespace ledrin::server {
namespace {

const DealSeed kSeed{1234567890123456789, "00112233445566778899aabbccddeeff"};

TEST(GenerateDealSeed, SeedsUseTheirWholeRange) {
  bool highBitSeen = false;
  std::vector<std::string> salts;
  for (int i = 0; i < 64; ++i) {
    const DealSeed seed = generateDealSeed();
    EXPECT_GE(seed.seed, 0);
    highBitSeen |= seed.seed >= (std::int64_t(1) << 62);
    ASSERT_EQ(seed.salt.size(), 32u);
    EXPECT_EQ(seed.salt.find_first_not_of("0123456789abcdef"), std::string::npos) << seed.salt;
    EXPECT_EQ(seed.commitment().size(), 64u);
    salts.push_back(seed.salt);
  }
  // Each seed has its top bit with probability 1/2: missing it 64 times means a narrow source.
  EXPECT_TRUE(highBitSeen);
  std::sort(salts.begin(), salts.end());
  EXPECT_EQ(std::adjacent_find(salts.begin(), salts.end()), salts.end());
}

// Keeps every deal with the number of decks the shuffle had handed out by then.
class DealRecorder : public GameObserver {
 public:
  explicit DealRecorder(const std::vector<Cards>& decks) : _decks(decks) {}

  struct Dealt {
    Deal deal;
    std::size_t decksSoFar;
  };
  std::vector<Dealt> dealt;

  Task<void> onDeal(const Deal& deal) override {
    dealt.push_back({deal, _decks.size()});
    return Task<void>::ready();
  }

 private:
  const std::vector<Cards>& _decks;
};

TEST(FairShuffleTest, AMatchDealsTheDecksOfConsecutiveDealNumbers) {
  std::vector<Cards> decks;
  auto observer = std::make_shared<DealRecorder>(decks);
  std::vector<std::uint32_t> rngStates;
  constexpr std::int64_t kEngineSeed = 7;
  const Seats seats{std::make_shared<RandomSeat>(GameRandom(11)),
                    std::make_shared<RandomSeat>(GameRandom(12)),
                    std::make_shared<RandomSeat>(GameRandom(13))};
  MatchEngine engine(
      seats, observer,
      [&](const MatchSnapshot& snapshot) { rngStates.push_back(snapshot.rngState); }, std::nullopt,
      GameRandom(kEngineSeed), GameRules{});
  FairShuffle fair(kSeed);
  engine.shuffle = [&](const Cards& previous) {
    decks.push_back(fair(previous));
    return decks.back();
  };

  runSync(engine.run());
  EXPECT_EQ(fair.dealsMade(), int(decks.size()));
  for (std::size_t k = 0; k < decks.size(); ++k) EXPECT_EQ(decks[k], dealDeck(kSeed, int(k))) << k;

  // Each hand gets the last deck drawn before it; a deck the house rules threw back (four nines in
  // a hand, two in the widow) is skipped, so this match must have had some.
  ASSERT_FALSE(observer->dealt.empty());
  EXPECT_GT(decks.size(), observer->dealt.size());
  for (const DealRecorder::Dealt& d : observer->dealt)
    EXPECT_EQ(d.deal, Deal::fromDeck(dealDeck(kSeed, int(d.decksSoFar) - 1))) << d.decksSoFar;

  // The engine's own random source took no part in any deal.
  for (std::uint32_t state : rngStates) EXPECT_EQ(state, GameRandom(kEngineSeed).state());
}

}  // namespace
}  // namespace ledrin::server
