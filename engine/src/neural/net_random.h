#pragma once

// Networks of a chosen shape with seeded random weights: the starting point of training, and
// stand-ins for trained models in tests, tools and benchmarks.

#include <string_view>
#include <vector>

#include "neural/net.h"
#include "rng.h"

namespace ledrin {

struct LayerShape {
  int inputs = 0;
  int outputs = 0;
  Activation activation = Activation::linear;
  bool residual = false;
  bool sparse = false;

  bool operator==(const LayerShape&) const = default;
};

// Reads comma-separated layers "inputs:outputs[:tag...]" with the tags relu, linear, residual and
// sparse, e.g. "130:128:relu:sparse,128:64:relu,64:2". Throws std::invalid_argument naming the
// faulty layer. Whether the layers chain is left to DenseNet.
std::vector<LayerShape> parseLayerShapes(std::string_view text);

// A head's layers: the first hidden layer sparse (the feature vectors are mostly zeros and
// ones), every hidden layer ReLU, the output layer linear. {130, {128, 64}, 2} is
// 130:128:relu:sparse,128:64:relu,64:2.
std::vector<LayerShape> headLayerShapes(int inputs, const std::vector<int>& hidden, int outputs);

// Weights uniform in ±sqrt(6 / (inputs + outputs)), which keeps the activations of a fresh ReLU
// net in a useful range; biases uniform in ±0.05. The same shapes and random state give the same
// net. Throws ModelFormatException when the shapes do not make a net.
DenseNet randomDenseNet(const std::vector<LayerShape>& shapes, GameRandom& random);

}  // namespace ledrin
