/*
 * Plays small runs of deals and checks properties of the resulting examples instead of fixed
 * values: the same seed repeats them byte for byte, labels fit the positions they belong to, and
 * play targets are distributions over legal actions. playDeals collects consecutive seeds into one
 * batch, and the helpers compare or inspect its example sets. The last test runs the chunked
 * generator twice on one folder to see that finished chunks are kept.
 */
#include "self_play.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstring>
#include <filesystem>

#include "generate.h"
#include "neural/features.h"
#include "neural/net_random.h"

namespace ledrin::train {
namespace {

// World feature offsets: the seats' trick and marriage points, and the two "need" bits.
constexpr int kSeatPoints = 164;
constexpr int kNeedIsZero = 172;

// Covers seeds first to first + count − 1, so runs starting at 100 and 200 with three deals each
// have no deal in common.
ExampleBatch playDeals(std::uint64_t first, int count, const SelfPlayOptions& options) {
  ExampleBatch batch;
  for (int i = 0; i < count; ++i) playDeal(first + std::uint64_t(i), options, batch);
  return batch;
}

// Both sets must be of the same kind, since the widths are taken from `a`. Sizes are compared
// first so that every index in the loop exists in both. Targets are compared as bytes, which is
// stricter than float equality.
bool sameBytes(const ExampleSet& a, const ExampleSet& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::memcmp(a.features(i), b.features(i), std::size_t(featureWidth(a.kind()))) != 0 ||
        std::memcmp(a.targets(i), b.targets(i),
                    sizeof(float) * std::size_t(targetWidth(a.kind()))) != 0 ||
        a.group(i) != b.group(i) || a.legalMask(i) != b.legalMask(i))
      return false;
  return true;
}

void expectPlayTargetsAreDistributionsOverLegalActions(const ExampleSet& play) {
  for (std::size_t i = 0; i < play.size(); ++i) {
    double sum = 0;
    for (int a = 0; a < targetWidth(ExampleKind::play); ++a) {
      const float t = play.targets(i)[a];
      // Only nonzero entries need a legal bit; an illegal action passes by having a zero target.
      if (t != 0) {
        EXPECT_TRUE(play.legalMask(i) >> a & 1) << "example " << i << " action " << a;
      }
      sum += t;
    }
    EXPECT_NEAR(sum, 1.0, 1e-5);
    // A position with a single legal action holds no decision, so it must not appear as an
    // example.
    EXPECT_GE(std::popcount(play.legalMask(i)), 2);
  }
}

TEST(SelfPlay, SameSeedGivesTheSameExamples) {
  const SelfPlayOptions options;
  const ExampleBatch a = playDeals(100, 3, options);
  const ExampleBatch b = playDeals(100, 3, options);
  // With three seats and the default two playouts, three deals give 3 × 3 × 2 = 18.
  EXPECT_EQ(a.playouts, 3 * kSeatCount * options.playouts);
  EXPECT_GT(a.hand.size(), 0u);
  EXPECT_TRUE(sameBytes(a.hand, b.hand));
  EXPECT_TRUE(sameBytes(a.play, b.play));
  EXPECT_TRUE(sameBytes(a.world, b.world));
  // Shows that the seed matters; the equalities above would also hold if every seed gave the same
  // examples.
  EXPECT_FALSE(sameBytes(a.hand, playDeals(200, 3, options).hand));
}

// The labels belong to the position they are attached to: a seat ends the hand with at least the
// points it already has, and a contract already reached is made.
TEST(SelfPlay, WorldLabelsAgreeWithTheirPositions) {
  const ExampleBatch batch = playDeals(300, 12, SelfPlayOptions{});
  ASSERT_GT(batch.world.size(), 100u);
  int decided = 0;
  for (std::size_t i = 0; i < batch.world.size(); ++i) {
    const std::int8_t* f = batch.world.features(i);
    const float* t = batch.world.targets(i);
    for (int k = 0; k < kSeatCount; ++k) {
      // Undoes the scaling of the features: trick points are stored ÷ 120 and marriage points ÷
      // 240, while the label is ÷ 300.
      const double now = featureValue(f[kSeatPoints + 2 * k]) * 120 +
                         featureValue(f[kSeatPoints + 2 * k + 1]) * 240;
      // The slack of 2 covers the rounding of features to steps of 1/127: up to 240/254 ≈ 0.94
      // points for marriages and 120/254 ≈ 0.47 for tricks, about 1.4 together.
      EXPECT_GE(t[k] * 300 + 2, now) << "example " << i << " seat " << k;
    }
    double total = 0;
    for (int k = 0; k < kSeatCount; ++k) total += t[k] * 300;
    EXPECT_GE(total, 119.9);
    if (f[kNeedIsZero]) {
      EXPECT_EQ(t[3], 1.0f) << "example " << i;
      ++decided;
    }
  }
  // Without a decided position the contract check above would never have run, and the test would
  // pass while proving nothing.
  EXPECT_GT(decided, 0);
}

TEST(SelfPlay, HandAndPlayTargetsAreInRange) {
  const ExampleBatch batch = playDeals(400, 8, SelfPlayOptions{});
  for (std::size_t i = 0; i < batch.hand.size(); ++i) {
    // The points label gets no upper limit of 1, because marriages can lift it higher: 120 + 240
    // points would be 360 ÷ 300 = 1.2.
    EXPECT_GE(batch.hand.targets(i)[0], 0.0f);
    EXPECT_GE(batch.hand.targets(i)[1], 0.0f);
    EXPECT_LE(batch.hand.targets(i)[1], 1.0f);
  }
  expectPlayTargetsAreDistributionsOverLegalActions(batch.play);
}

TEST(SelfPlay, MasterGivesSoftTargetsFromItsSearch) {
  GameRandom random(11);
  // All three networks draw from the same generator in turn, so the order of the calls below fixes
  // their weights. Random weights are enough here, since the test looks at the form of the targets
  // and not at the quality of play.
  const auto net = [&](int inputs, int outputs) {
    return randomDenseNet(headLayerShapes(inputs, {16}, outputs), random).toBytes();
  };
  const auto hand = net(HandFeatures::size(), 2);
  const auto play = net(PlayFeatures::size(), 52);
  const auto world = net(WorldFeatures::size(), 4);
  SelfPlayOptions options;
  options.player = PlayerKind::master;
  options.model = std::make_shared<const NeuralModel>(NeuralModel::fromBytes(hand, play, world));
  // Two worlds and one playout keep the search short.
  options.worlds = 2;
  options.playouts = 1;
  const ExampleBatch batch = playDeals(500, 2, options);
  ASSERT_GT(batch.play.size(), 0u);
  expectPlayTargetsAreDistributionsOverLegalActions(batch.play);
  int soft = 0;
  for (std::size_t i = 0; i < batch.play.size(); ++i) {
    float top = 0;
    for (int a = 0; a < 48; ++a) top = std::max(top, batch.play.targets(i)[a]);
    // A one-hot target has a top of exactly 1, so a lower top means that the weight is shared
    // between actions.
    soft += top < 1.0f ? 1 : 0;
  }
  EXPECT_GT(soft, 0);
}

// An interrupted job run again writes only the chunks it lacks, and writes them as before.
TEST(Generate, ResumesWithTheMissingChunks) {
  const auto dir = std::filesystem::temp_directory_path() / "ledrin_train_generate";
  // Chunks left by an earlier run would make the first runGenerate skip work that this test relies
  // on.
  std::filesystem::remove_all(dir);
  GenerateOptions options;
  options.out = dir;
  options.seed = 3;
  options.deals = 4;
  // Four deals in chunks of two give chunks 000000 and 000001.
  options.chunkDeals = 2;
  runGenerate(options);
  const ExampleSet first = ExampleSet::load(dir / "play-000001.ltx");
  const auto untouched = std::filesystem::last_write_time(dir / "hand-000000.ltx");
  // Removes one file of the second chunk, so the second run has something to write while the first
  // chunk stays complete.
  std::filesystem::remove(dir / "play-000001.ltx");
  runGenerate(options);
  EXPECT_TRUE(sameBytes(first, ExampleSet::load(dir / "play-000001.ltx")));
  EXPECT_EQ(std::filesystem::last_write_time(dir / "hand-000000.ltx"), untouched);
}

}  // namespace
}  // namespace ledrin::train
