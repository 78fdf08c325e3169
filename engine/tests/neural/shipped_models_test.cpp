// The trained networks that ship in assets/models: they load, fit the heads, stay small, and
// judge hands the way any player would.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "neural/neural_ai.h"
#include "neural/neural_service.h"
#include "test_cards.h"

namespace ledrin {
namespace {

const std::filesystem::path kModels = LEDRIN_MODELS_DIR;

std::shared_ptr<NeuralModel> shippedModel() {
  const ModelFiles files = readModelFiles(kModels);
  if (!files.hand || !files.play || !files.world) return nullptr;
  return std::make_shared<NeuralModel>(
      NeuralModel::fromBytes(*files.hand, *files.play, ModelBytes(*files.world)));
}

TEST(ShippedModels, AllThreeLoadWithTheHeadsShapesAndStayUnderFourMegabytes) {
  std::uintmax_t total = 0;
  for (const char* name : {"hand.bin", "play.bin", "world.bin"}) {
    ASSERT_TRUE(std::filesystem::exists(kModels / name)) << name;
    total += std::filesystem::file_size(kModels / name);
    std::ifstream in(kModels / name, std::ios::binary);
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                          std::istreambuf_iterator<char>());
    const DenseNet net = DenseNet::fromBytes(bytes);
    const std::string file = name;
    const int inputs = file == "hand.bin"   ? HandFeatures::size()
                       : file == "play.bin" ? PlayFeatures::size()
                                            : WorldFeatures::size();
    const int outputs = file == "hand.bin"   ? HandHead::kOutputs
                        : file == "play.bin" ? PlayHead::kOutputs
                                             : WorldHead::kOutputs;
    EXPECT_EQ(net.inputs(), inputs) << name;
    EXPECT_EQ(net.outputs(), outputs) << name;
  }
  EXPECT_LT(total, 4u << 20);
  ASSERT_NE(shippedModel(), nullptr);
}

// Aces, tens and a marriage make a contract that nines and jacks cannot; the higher the bid, the
// lower the chance; and the classic opening bid with a strong hand is a favourite.
TEST(ShippedModels, HandNetworkRanksHandsAndBidsSensibly) {
  NeuralAi player(shippedModel(), GameRandom(1));
  const GameRules rules;
  const auto chance = [&](const char* cards, Points bid) {
    HandQuery query;
    query.hand = masksOf(cards);
    query.bid = query.currentHigh = bid;
    return player.valueHand(query, rules).probability;
  };
  const char* strong = "AH 10H KH QH AS 10S AC 10C";
  const char* weak = "9H JH 9S JS 9C JC 9D JD";
  EXPECT_GT(chance(strong, 100), 0.8);
  EXPECT_LT(chance(weak, 100), 0.2);
  EXPECT_GT(chance(strong, 120), chance(strong, 200));
  EXPECT_GT(chance(strong, 200), chance(strong, 260));
}

}  // namespace
}  // namespace ledrin
