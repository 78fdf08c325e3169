/*
 * Follows a net description from text to weights: the text is parsed into layer shapes, and the
 * shapes together with a seeded generator give a net whose bytes and weights are examined.
 * Malformed text is refused while parsing, with std::invalid_argument; shapes that parse but do
 * not fit together are refused later, when the net is built, with ModelFormatException.
 */
#include "neural/net_random.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

namespace ledrin {
namespace {

TEST(ParseLayerShapes, ReadsLayersAndTags) {
  const std::vector<LayerShape> expected = {
      {130, 128, Activation::relu, false, true},
      {128, 128, Activation::relu, true, false},
      {128, 2, Activation::linear, false, false},
  };
  EXPECT_EQ(parseLayerShapes("130:128:relu:sparse,128:128:residual:relu,128:2:linear"), expected);
}

TEST(ParseLayerShapes, RefusesMalformedText) {
  struct Case {
    const char* text;
    std::string message;
  };
  // Layers are counted from 0 in the messages. A trailing comma opens one more, empty layer, so
  // "3:2," fails at layer 1 rather than being tolerated.
  const Case cases[] = {
      {"", "no layers given"},
      {"130", "layer 0 \"130\": expected inputs:outputs[:tag...]"},
      {"130:128,128", "layer 1 \"128\": expected inputs:outputs[:tag...]"},
      {"130:0", "layer 0 \"130:0\": outputs must be a positive integer"},
      {"-3:2", "layer 0 \"-3:2\": inputs must be a positive integer"},
      {"3x:2", "layer 0 \"3x:2\": inputs must be a positive integer"},
      {"3:2,", "layer 1 \"\": expected inputs:outputs[:tag...]"},
      {"3:2:tanh",
       "layer 0 \"3:2:tanh\": unknown tag \"tanh\" (expected relu, linear, residual or sparse)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    try {
      parseLayerShapes(c.text);
      ADD_FAILURE() << "accepted";
    } catch (const std::invalid_argument& e) {
      EXPECT_EQ(std::string(e.what()), c.message);
    }
  }
}

TEST(RandomDenseNet, IsDeterminedByTheSeedAndKeepsItsRange) {
  const std::vector<LayerShape> shapes = parseLayerShapes("30:10:relu:sparse,10:2");
  // Equal seeds must give equal bytes, so each net gets a generator of its own.
  GameRandom a(42), b(42), c(43);
  const DenseNet first = randomDenseNet(shapes, a);
  EXPECT_EQ(randomDenseNet(shapes, b).toBytes(), first.toBytes());
  EXPECT_NE(randomDenseNet(shapes, c).toBytes(), first.toBytes());

  // The bound is sqrt(6 / (inputs + outputs)); for layer 0, 30 -> 10, that is sqrt(6 / 40), about
  // 0.387.
  const float range = std::sqrt(6.0f / 40);
  float low = 0, high = 0;
  for (float w : first.layers()[0].weights) {
    low = std::min(low, w);
    high = std::max(high, w);
  }
  EXPECT_LE(high, range);
  EXPECT_GE(low, -range);
  EXPECT_GT(high, 0.9f * range);  // spread over the range, not stuck near 0
  EXPECT_LT(low, -0.9f * range);
}

TEST(RandomDenseNet, RefusesShapesThatDoNotChain) {
  GameRandom random(1);
  // Both texts parse; it is the 3 outputs meeting 4 inputs that is refused.
  EXPECT_THROW(randomDenseNet(parseLayerShapes("4:3,4:2"), random), ModelFormatException);
  EXPECT_THROW(randomDenseNet(parseLayerShapes("4:3:residual"), random), ModelFormatException);
}

}  // namespace
}  // namespace ledrin
