// Faulty model files, one per refusal of the reader, made from a valid model so that exactly one
// thing is wrong with each.

#include <functional>
#include <iostream>
#include <limits>
#include <stdexcept>
#include <utility>

#include "commands.h"
#include "neural/net.h"
#include "neural/net_random.h"
#include "rng.h"

namespace ledrin::model {

namespace {

constexpr std::size_t kFileHeaderBytes = 20;
constexpr std::size_t kLayerHeaderBytes = 16;

using Layers = std::vector<DenseLayer>;
using Breaker = std::function<Bytes(const Layers&)>;

void putU32(Bytes& bytes, std::size_t offset, std::uint32_t value) {
  for (int b = 0; b < 4; ++b) bytes[offset + b] = static_cast<std::uint8_t>(value >> (8 * b));
}

std::size_t layerOffset(const Layers& layers, std::size_t index) {
  std::size_t offset = kFileHeaderBytes;
  for (std::size_t i = 0; i < index; ++i)
    offset += kLayerHeaderBytes + 4 * (layers[i].weights.size() + layers[i].biases.size());
  return offset;
}

Breaker setU32(std::size_t offset, std::uint32_t value) {
  return [=](const Layers& layers) {
    Bytes bytes = toBytes(layers);
    putU32(bytes, offset, value);
    return bytes;
  };
}

Bytes truncated(Bytes bytes, std::size_t size) {
  bytes.resize(size);
  return bytes;
}

Bytes residualMismatch(const Layers& layers) {
  for (std::size_t i = 0; i < layers.size(); ++i) {
    if (layers[i].inputs == layers[i].outputs) continue;
    Layers broken = layers;
    broken[i].residual = true;
    return toBytes(broken);
  }
  throw std::runtime_error("residual-mismatch needs a layer whose inputs and outputs differ");
}

// A layer takes one input more than the layer before gives; its record stays self-consistent, so
// only the chain check can notice. A residual layer would turn non-square and be refused first.
Bytes chainMismatch(const Layers& layers) {
  for (std::size_t i = 1; i < layers.size(); ++i) {
    if (layers[i].residual) continue;
    Layers broken = layers;
    DenseLayer& widened = broken[i];
    ++widened.inputs;
    widened.weights.resize(std::size_t(widened.inputs) * widened.outputs, 0.0f);
    return toBytes(broken);
  }
  throw std::runtime_error("chain-mismatch needs a layer after the first that is not residual");
}

// The first layer's first weight (or, with `bias`, its first bias) set to `value`.
Breaker setValue(float value, bool bias = false) {
  return [=](const Layers& layers) {
    Layers broken = layers;
    (bias ? broken.front().biases : broken.front().weights).front() = value;
    return toBytes(broken);
  };
}

const std::vector<std::pair<std::string, Breaker>>& breakers() {
  static const std::vector<std::pair<std::string, Breaker>> table = {
      {"short", [](const Layers& l) { return truncated(toBytes(l), kFileHeaderBytes - 1); }},
      {"magic",
       [](const Layers& l) {
         Bytes bytes = toBytes(l);
         const char text[] = "LNN1";
         std::copy(text, text + 4, bytes.begin());
         return bytes;
       }},
      {"version", setU32(4, kModelFormatVersion + 1)},
      {"schema", setU32(8, kFeatureSchema - 1)},
      {"layers0", setU32(16, 0)},
      {"layers65", setU32(16, kMaxModelLayers + 1)},
      {"header-truncated",
       [](const Layers& l) {
         return truncated(toBytes(l), layerOffset(l, l.size() - 1) + kLayerHeaderBytes / 2);
       }},
      {"activation", setU32(kFileHeaderBytes + 8, 2)},
      {"unknown-flags", setU32(kFileHeaderBytes + 12, 4)},
      {"body-truncated",
       [](const Layers& l) {
         Bytes bytes = toBytes(l);
         return truncated(bytes, bytes.size() - 1);
       }},
      {"residual-mismatch", residualMismatch},
      {"chain-mismatch", chainMismatch},
      {"nan-weight", setValue(std::numeric_limits<float>::quiet_NaN())},
      {"infinite-bias", setValue(std::numeric_limits<float>::infinity(), true)},
      {"huge-weight", setValue(1e9f)},
      // Valid: the reader ignores whatever follows the last layer.
      {"trailing-garbage",
       [](const Layers& l) {
         Bytes bytes = toBytes(l);
         bytes.insert(bytes.end(), {'g', 'a', 'r', 'b', 'a', 'g', 'e', 0x00, 0xFF});
         return bytes;
       }},
  };
  return table;
}

// Every kind applies to this one: a non-square first layer and a plain second one.
DenseNet defaultModel() {
  GameRandom random(1);
  return randomDenseNet(parseLayerShapes("6:4:relu:sparse,4:3:relu,3:3:residual"), random);
}

}  // namespace

std::vector<std::string> brokenKinds() {
  std::vector<std::string> kinds;
  for (const auto& [name, breaker] : breakers()) kinds.push_back(name);
  return kinds;
}

int runBroken(const std::string& kind, const std::string& fromPath, const std::string& outPath) {
  const DenseNet base = fromPath.empty() ? defaultModel() : DenseNet::fromBytes(readFile(fromPath));
  for (const auto& [name, breaker] : breakers()) {
    if (name != kind) continue;
    const Bytes bytes = breaker(base.layers());
    writeFile(outPath, bytes);
    std::cout << "wrote " << outPath << ": " << kind << ", " << bytes.size() << " bytes\n";
    return 0;
  }
  throw std::invalid_argument("unknown kind " + kind);
}

}  // namespace ledrin::model
