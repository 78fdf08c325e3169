#include "protocol/deal_proof.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "deck.h"
#include "match_engine.h"
#include "random_seat.h"
#include "task.h"

namespace ledrin {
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

TEST(Sha256, MatchesTheStandardsTestVectors) {
  struct Case {
    std::string input;
    const char* digest;
  };
  const Case cases[] = {
      {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
      {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
      // 56 bytes: the length no longer fits the first padding block.
      {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
       "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
      {std::string(1000000, 'a'),
       "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
  };
  for (const Case& c : cases) EXPECT_EQ(lowerHex(sha256(c.input)), c.digest) << c.input.size();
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

// Plays a match whose decks are the fair deals of `seed`, under house rules that throw decks
// back, and keeps the hands dealt to `seat`, as that seat's client sees them.
std::vector<Cards> handsDealtTo(int seat, const DealSeed& seed, const GameRules& rules) {
  struct Recorder : GameObserver {
    int seat = 0;
    std::vector<Cards> hands;
    Task<void> onDeal(const Deal& deal) override {
      hands.push_back(deal.hands[seat]);
      return Task<void>::ready();
    }
  };
  auto recorder = std::make_shared<Recorder>();
  recorder->seat = seat;
  const Seats seats{std::make_shared<RandomSeat>(GameRandom(21)),
                    std::make_shared<RandomSeat>(GameRandom(22)),
                    std::make_shared<RandomSeat>(GameRandom(23))};
  MatchEngine engine(seats, recorder, nullptr, std::nullopt, GameRandom(5), rules);
  int dealsMade = 0;
  engine.shuffle = [&](const Cards&) { return dealDeck(seed, dealsMade++); };
  runSync(engine.run());
  EXPECT_GT(dealsMade, int(recorder->hands.size())) << "no deck was thrown back";
  return recorder->hands;
}

TEST(CheckDeals, VerifiesAFairMatchAndNamesWhatDoesNotMatch) {
  const DealSeed seed = kSeed;
  GameRules rules;
  rules.minHandPointsBeforeReshuffle = 12;  // throws back about one deck in four
  const std::vector<Cards> hands = handsDealtTo(1, seed, rules);
  ASSERT_GE(hands.size(), 5u);
  const std::string commitment = seed.commitment();
  using Outcome = DealCheck::Outcome;

  EXPECT_EQ(checkDeals(seed, commitment, rules, 1, hands), DealCheck{});

  // Another seed, or the same seed with another salt, does not answer the commitment.
  EXPECT_EQ(checkDeals({seed.seed + 1, seed.salt}, commitment, rules, 1, hands).outcome,
            Outcome::commitmentMismatch);
  EXPECT_EQ(checkDeals({seed.seed, "00112233445566778899aabbccddeef0"}, commitment, rules, 1,
                       hands).outcome,
            Outcome::commitmentMismatch);

  // A hand the decks do not give, another seat's view, or rules that throw back other decks.
  std::vector<Cards> steered = hands;
  std::swap(steered[3], steered[4]);
  EXPECT_EQ(checkDeals(seed, commitment, rules, 1, steered), (DealCheck{Outcome::handMismatch, 4}));
  EXPECT_EQ(checkDeals(seed, commitment, rules, 2, hands).outcome, Outcome::handMismatch);
  EXPECT_EQ(checkDeals(seed, commitment, GameRules{}, 1, hands).outcome, Outcome::handMismatch);
}

}  // namespace
}  // namespace ledrin
