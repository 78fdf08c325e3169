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

// The expected values below come from the Python reference code of docs/protocol.md, which shares
// nothing with this code but the description (hashlib for SHA-256); the commitment also from
//   printf 'ledrin-seed-v1|1234567890123456789|00112233445566778899aabbccddeeff' | sha256sum
const DealSeed kSeed{1234567890123456789, "00112233445566778899aabbccddeeff"};

std::vector<int> indices(const Cards& cards) {
  std::vector<int> out;
  for (Card card : cards) out.push_back(card.index());
  return out;
}

TEST(DealSeedTest, FixedSeedGivesKnownCommitmentAndDecks) {
  EXPECT_EQ(kSeed.commitment(), "158ba040e59b1069d5257bde8a173c0cb4e399a00435a1f363315c4407d8a775");

  struct Case {
    int k;
    std::vector<int> deck;
  };
  const Case cases[] = {
      {0, {21, 20, 7, 14, 11, 0, 15, 6, 23, 18, 22, 17, 12, 3, 5, 8, 2, 16, 4, 1, 10, 19, 13, 9}},
      // Three bytes of this deal fall in a biased top range and are skipped.
      {19, {23, 16, 1, 14, 21, 9, 20, 13, 17, 19, 22, 7, 12, 5, 15, 10, 2, 18, 8, 6, 3, 4, 11, 0}},
  };
  for (const Case& c : cases) EXPECT_EQ(indices(dealDeck(kSeed, c.k)), c.deck) << "deal " << c.k;
}

TEST(DealStreamTest, ReadsEachBlockFromItsFirstByteThenTheNextBlock) {
  // SHA-256 of ".|1|0" in full, then the first 8 bytes of SHA-256 of ".|1|1".
  DealStream stream(kSeed, 1);
  std::vector<unsigned char> bytes;
  for (int i = 0; i < 40; ++i) bytes.push_back(static_cast<unsigned char>(stream.nextByte()));
  EXPECT_EQ(lowerHex(bytes),
            "c1e7855815909ffe04bc3be3a0c9324bfa4d86dec2404232e24fd4b84453323c6a696a44643cebba");
  EXPECT_THROW(DealStream(kSeed, -1), std::invalid_argument);
}

TEST(DealSeedTest, AnyChangeOfSeedOrSaltChangesCommitmentAndEveryDeal) {
  const DealSeed others[] = {
      {kSeed.seed, "00112233445566778899aabbccddeef0"},
      {kSeed.seed + 1, kSeed.salt},
  };
  for (const DealSeed& other : others) {
    EXPECT_NE(other.commitment(), kSeed.commitment()) << other.seed << " " << other.salt;
    for (int k = 0; k < 20; ++k)
      EXPECT_NE(dealDeck(other, k), dealDeck(kSeed, k))
          << other.seed << " " << other.salt << " " << k;
  }
}

TEST(DealSeedTest, GeneratedSeedsUseTheirWholeRange) {
  bool highBitSeen = false;
  std::vector<std::string> salts;
  for (int i = 0; i < 64; ++i) {
    const DealSeed seed = DealSeed::generate();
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

TEST(DealDeckTest, EveryDeckHoldsEachCardOnceAndEveryPositionIsEven) {
  // 2000 expected per card and position, standard deviation about 44: the bound is 4.5 of them,
  // and the seed is fixed, so the outcome never changes from run to run. A shuffle that draws the
  // swap partner from the whole deck instead of positions 0..top fails it.
  constexpr int kDeals = 2000 * kDeckSize;
  std::array<std::array<int, kDeckSize>, kDeckSize> counts{};
  for (int k = 0; k < kDeals; ++k) {
    const Cards deck = dealDeck(kSeed, k);
    ASSERT_EQ(deck.size(), std::size_t(kDeckSize));
    std::array<bool, kDeckSize> seen{};
    for (int position = 0; position < kDeckSize; ++position) {
      const int card = deck[position].index();
      ASSERT_FALSE(seen[card]) << "deal " << k << " repeats card " << card;
      seen[card] = true;
      ++counts[card][position];
    }
  }
  for (int card = 0; card < kDeckSize; ++card)
    for (int position = 0; position < kDeckSize; ++position)
      EXPECT_NEAR(counts[card][position], 2000, 200) << "card " << card << " at " << position;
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
