/*
 * Turns a description of a dense network into a list of layer shapes, and fills such shapes with
 * random numbers. Text is cut at commas into layers and at colons into fields, and a bad field
 * throws with the index and text of its layer. A head's widths can be turned into the same kind of
 * list without any text. The builder then walks the shapes in order and draws from the caller's
 * generator, which it leaves advanced.
 */
#include "neural/net_random.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <utility>

namespace ledrin {

namespace {

constexpr double kBiasRange = 0.05;

// Keeps empty parts: "a,,b" gives three parts and empty text gives one empty part, so a missing
// field reaches the callers and is refused there. The parts are views into `text` and must not
// outlive it.
std::vector<std::string_view> split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  while (true) {
    const std::size_t end = text.find(separator, start);
    parts.push_back(text.substr(start, end == std::string_view::npos ? end : end - start));
    if (end == std::string_view::npos) return parts;
    start = end + 1;
  }
}

std::invalid_argument badLayer(std::size_t index, std::string_view item, const std::string& why) {
  return std::invalid_argument("layer " + std::to_string(index) + " \"" + std::string(item) +
                               "\": " + why);
}

int parseDim(std::size_t index, std::string_view item, std::string_view text, const char* name) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars stops at the first character it cannot use, so "12x" yields 12 and only the end
  // check refuses it. A number too large for int comes back as an error code.
  if (error != std::errc() || end != text.data() + text.size() || value <= 0)
    throw badLayer(index, item, std::string(name) + " must be a positive integer");
  return value;
}

LayerShape parseLayer(std::size_t index, std::string_view item) {
  const std::vector<std::string_view> fields = split(item, ':');
  if (fields.size() < 2) throw badLayer(index, item, "expected inputs:outputs[:tag...]");
  LayerShape shape;
  shape.inputs = parseDim(index, item, fields[0], "inputs");
  shape.outputs = parseDim(index, item, fields[1], "outputs");
  // Tags may come in any order, and a later activation replaces an earlier one: relu:linear is
  // linear.
  for (std::size_t f = 2; f < fields.size(); ++f) {
    const std::string_view tag = fields[f];
    if (tag == "relu")
      shape.activation = Activation::relu;
    else if (tag == "linear")
      shape.activation = Activation::linear;
    else if (tag == "residual")
      shape.residual = true;
    else if (tag == "sparse")
      shape.sparse = true;
    else
      throw badLayer(
          index, item,
          "unknown tag \"" + std::string(tag) + "\" (expected relu, linear, residual or sparse)");
  }
  return shape;
}

// Uniform in ±range from one 15-bit draw.
float uniform(GameRandom& random, double range) {
  return static_cast<float>(range * (2.0 * random.next() / 32767.0 - 1.0));
}

}  // namespace

std::vector<LayerShape> parseLayerShapes(std::string_view text) {
  if (text.empty()) throw std::invalid_argument("no layers given");
  std::vector<LayerShape> shapes;
  const std::vector<std::string_view> items = split(text, ',');
  for (std::size_t i = 0; i < items.size(); ++i) shapes.push_back(parseLayer(i, items[i]));
  return shapes;
}

std::vector<LayerShape> headLayerShapes(int inputs, const std::vector<int>& hidden, int outputs) {
  std::vector<LayerShape> shapes;
  int width = inputs;
  for (int next : hidden) {
    // `shapes` is empty only on the first pass, so just that layer is marked sparse. Without
    // hidden widths the result is the single linear layer.
    shapes.push_back(LayerShape{width, next, Activation::relu, false, shapes.empty()});
    width = next;
  }
  shapes.push_back(LayerShape{width, outputs, Activation::linear, false, false});
  return shapes;
}

DenseNet randomDenseNet(const std::vector<LayerShape>& shapes, GameRandom& random) {
  std::vector<DenseLayer> layers;
  for (const LayerShape& shape : shapes) {
    DenseLayer layer;
    layer.inputs = shape.inputs;
    layer.outputs = shape.outputs;
    layer.activation = shape.activation;
    layer.residual = shape.residual;
    layer.sparse = shape.sparse;
    // Impossible dimensions get no arrays; DenseNet refuses the layer with its own message.
    if (shape.inputs > 0 && shape.outputs > 0) {
      // For 130 inputs and 128 outputs this is sqrt(6 / 258), about 0.152. Weights are drawn
      // before biases, layer by layer; another order would give another net for the same seed.
      const double range = std::sqrt(6.0 / (shape.inputs + shape.outputs));
      layer.weights.resize(std::size_t(shape.inputs) * std::size_t(shape.outputs));
      for (float& weight : layer.weights) weight = uniform(random, range);
      layer.biases.resize(shape.outputs);
      for (float& bias : layer.biases) bias = uniform(random, kBiasRange);
    }
    layers.push_back(std::move(layer));
  }
  return DenseNet(std::move(layers));
}

}  // namespace ledrin
