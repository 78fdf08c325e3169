/*
 * Checks that examples survive being stored on disk, that damaged files and wrong widths are
 * refused, and that a folder of chunks loads in a fixed order. The disk tests save sets into a
 * folder from scratchDir, load them back and compare features, targets, groups and legal masks.
 * The split test needs no files and works on group numbers alone.
 */
#include "examples.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

namespace ledrin::train {
namespace {

// Empties the folder first, because files left by an earlier run would otherwise be counted by
// loadAll. Tests need different names, or one would delete the other's files.
std::filesystem::path scratchDir(const std::string& name) {
  const auto dir = std::filesystem::temp_directory_path() / ("ledrin_train_" + name);
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

TEST(ExampleSet, RoundTripKeepsBitsExactAndScalarsWithinAQuantum) {
  ExampleSet set(ExampleKind::world);
  std::vector<float> features(std::size_t(featureWidth(ExampleKind::world)), 0.0f);
  features[0] = 1;
  features[1] = -0.555f;
  features[2] = 7;  // clamped into −1..1
  const std::vector<float> targets{0.4f, 0.1f, 0.2f, 1.0f};
  set.add(features, targets, 42, 0);
  // The largest group and a full mask would show up any narrowing of either field on the way
  // through the file.
  set.add(std::vector<float>(features.size(), 0.0f), targets, 0xFFFFFFFFu, ~std::uint64_t(0));

  const auto file = scratchDir("roundtrip") / "world-000000.ltx";
  set.save(file);
  const ExampleSet read = ExampleSet::load(file);
  ASSERT_EQ(read.size(), 2u);
  EXPECT_EQ(read.kind(), ExampleKind::world);
  EXPECT_EQ(featureValue(read.features(0)[0]), 1.0f);
  // 1/254 is half of a 1/127 step, the most that rounding to the nearest step can lose: −0.555 ×
  // 127 = −70.485 becomes −70, or about −0.5512.
  EXPECT_NEAR(featureValue(read.features(0)[1]), -0.555f, 1.0 / 254);
  EXPECT_EQ(featureValue(read.features(0)[2]), 1.0f);
  EXPECT_EQ(read.targets(0)[3], 1.0f);
  // Targets are compared exactly, unlike features, so they must not be rounded to steps.
  EXPECT_EQ(read.targets(0)[0], 0.4f);
  EXPECT_EQ(read.group(1), 0xFFFFFFFFu);
  EXPECT_EQ(read.legalMask(1), ~std::uint64_t(0));
}

TEST(ExampleSet, RefusesDamagedFilesAndWrongWidths) {
  const auto dir = scratchDir("damaged");
  ExampleSet set(ExampleKind::hand);
  set.add(std::vector<float>(130, 0.5f), std::vector<float>{0.2f, 1.0f}, 1);
  set.save(dir / "hand-000000.ltx");
  // One hand example has 130 feature bytes, so 60 bytes cannot hold it whole.
  std::filesystem::resize_file(dir / "hand-000000.ltx", 60);
  EXPECT_THROW(ExampleSet::load(dir / "hand-000000.ltx"), std::runtime_error);
  std::ofstream(dir / "junk.ltx") << "LNN1 and more";
  EXPECT_THROW(ExampleSet::load(dir / "junk.ltx"), std::runtime_error);
  EXPECT_THROW(set.add(std::vector<float>(129, 0.0f), std::vector<float>{0, 0}, 1),
               std::invalid_argument);
}

TEST(ExampleSet, LoadAllTakesOneKindInNameOrder) {
  const auto dir = scratchDir("loadall");
  // Chunk 1 is saved before chunk 0, so the order of writing cannot pass for name order.
  for (int chunk : {1, 0}) {
    ExampleSet hand(ExampleKind::hand);
    hand.add(std::vector<float>(130, 0.0f), std::vector<float>{float(chunk), 0},
             std::uint32_t(chunk));
    hand.save(dir / ("hand-00000" + std::to_string(chunk) + ".ltx"));
  }
  ExampleSet world(ExampleKind::world);
  world.add(std::vector<float>(197, 0.0f), std::vector<float>{0, 0, 0, 0}, 9);
  // A file of another kind in the same folder, which the hand loader has to leave out.
  world.save(dir / "world-000000.ltx");

  const ExampleSet all = ExampleSet::loadAll(ExampleKind::hand, {dir});
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all.group(0), 0u);
  EXPECT_EQ(all.group(1), 1u);
}

TEST(ExampleSet, HeldOutSplitIsAboutOneInTen) {
  int held = 0;
  for (std::uint32_t group = 0; group < 100000; ++group)
    held += isHeldOut(group * 7919u + 13u) ? 1 : 0;
  // Accepts a held-out share from 9.5% to 10.5%.
  EXPECT_NEAR(held, 10000, 500);
}

}  // namespace
}  // namespace ledrin::train
