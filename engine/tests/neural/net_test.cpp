/*
 * Tests the binary model format and the forward pass of the dense net, together with the softmax
 * and sigmoid helpers. The loading tests build a small valid file, damage it at fixed byte offsets
 * and compare the exact refusal text, so they depend on both the layout and the order in which the
 * loader checks things. The forward tests compare a net with a pass worked out by hand, and a
 * sparse layer with its transposed twin. The byte tests pin the written layout literally, then
 * check that reading and writing again changes no bit.
 */
#include "neural/net.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "neural/net_random.h"
#include "rng.h"

namespace ledrin {
namespace {

using Bytes = std::vector<std::uint8_t>;

// The fill values 0.5 and 0.25 are finite and well within the weight bound, so a layer from here
// is refused only for its shape, its flags or what a test changes afterwards.
DenseLayer layer(int inputs, int outputs, Activation activation = Activation::linear,
                 bool residual = false, bool sparse = false) {
  DenseLayer result;
  result.inputs = inputs;
  result.outputs = outputs;
  result.weights.assign(std::size_t(inputs) * outputs, 0.5f);
  result.biases.assign(outputs, 0.25f);
  result.activation = activation;
  result.residual = residual;
  result.sparse = sparse;
  return result;
}

// 20-byte header, then layer 0 (3 -> 2, 16 + 4 · 8 bytes) at 20 and layer 1 (2 -> 1, 16 + 4 · 3
// bytes) at 68; 96 bytes in all.
constexpr std::size_t kLayer1 = 68;
// Layer 0 is sparse without residual, so its flag word at offset 32 holds 2 until a case
// overwrites it. The free toBytes takes bare layers rather than a DenseNet, which also lets the
// chain case below write layers that do not fit together.
Bytes twoLayerFile() {
  return toBytes(std::vector{layer(3, 2, Activation::relu, false, true), layer(2, 1)});
}

// Writes the value low byte first, the byte order of the format. The bytes come in by value, so
// calls can be nested to plant two faults while the caller's valid file stays intact.
Bytes withU32(Bytes bytes, std::size_t offset, std::uint32_t value) {
  for (int b = 0; b < 4; ++b) bytes[offset + b] = static_cast<std::uint8_t>(value >> (8 * b));
  return bytes;
}

Bytes cut(Bytes bytes, std::size_t size) {
  bytes.resize(size);
  return bytes;
}

// Turns both outcomes into a string so that one table can hold refusals and acceptances. Only
// ModelFormatException counts as a refusal; another exception type escapes and fails the test.
std::string refusal(const Bytes& bytes) {
  try {
    DenseNet::fromBytes(bytes);
  } catch (const ModelFormatException& e) {
    return e.what();
  }
  return "accepted";
}

TEST(DenseNetFromBytes, RefusesEachFaultWithItsMessage) {
  const Bytes valid = twoLayerFile();
  // The offsets in the cases are absolute, so a change of layout must stop the test here instead
  // of patching the wrong fields.
  ASSERT_EQ(valid.size(), 96u);
  // Used as both dimensions, this makes a body of huge · huge weights plus huge biases, that is
  // (2^32 - 1) · 2^32 floats. Modulo 2^32 that is 0, so a size computed in 32 bits would seem to
  // fit the file; the loader must count wider.
  const std::uint32_t huge = std::numeric_limits<std::uint32_t>::max();
  struct Case {
    const char* name;
    Bytes bytes;
    std::string message;
  };
  // Several cases hold two faults to fix which one is reported. With version 0 and schema 3, the
  // version wins. A cut at kLayer1 + 17 leaves one byte of layer 1's body, yet the activation code
  // is named, so header fields are checked before the body's length. A cut at kLayer1 + 4 breaks
  // layer 1's header, yet layer 0's residual shape is reported, so a layer is checked before the
  // next one is read.
  const Case cases[] = {
      {"empty", {}, "model file is too short to be a net"},
      {"19 bytes", cut(valid, 19), "model file is too short to be a net"},
      {"magic in text order", withU32(valid, 0, 0x314E4E4C), "not a LNN1 model file"},
      {"version", withU32(valid, 4, 2), "model format 2, expected 1"},
      {"version before schema", withU32(withU32(valid, 4, 0), 8, 3), "model format 0, expected 1"},
      {"schema", withU32(valid, 8, 1),
       "model was trained against feature schema 1, but this build encodes schema 2"},
      {"no layers", withU32(valid, 16, 0), "implausible layer count 0"},
      {"65 layers", withU32(valid, 16, 65), "implausible layer count 65"},
      {"header only", cut(valid, 20), "model truncated in the header of layer 0"},
      {"more layers than records", withU32(valid, 16, 3),
       "model truncated in the header of layer 2"},
      {"header cut short", cut(valid, kLayer1 + 15), "model truncated in the header of layer 1"},
      {"activation", withU32(valid, kLayer1 + 8, 2), "unknown activation code 2"},
      {"activation before body", cut(withU32(valid, kLayer1 + 8, 7), kLayer1 + 17),
       "unknown activation code 7"},
      {"body cut by one byte", cut(valid, 95), "model truncated in the body of layer 1"},
      {"weights overflowing 32 bits", withU32(withU32(valid, 20, huge), 24, huge),
       "model truncated in the body of layer 0"},
      // No outputs means no body: the file would not bound the inputs and their scratch space.
      {"no outputs", cut(withU32(withU32(valid, 20, huge), 24, 0), 36),
       "layer needs positive dims, got 4294967295 -> 0"},
      {"residual not square", withU32(valid, 32, 1),
       "residual layer needs matching dims, got 3 -> 2"},
      {"residual before the next layer", cut(withU32(valid, 32, 1), kLayer1 + 4),
       "residual layer needs matching dims, got 3 -> 2"},
      {"chain", toBytes(std::vector{layer(3, 2), layer(4, 1)}),
       "layer 1 input 4 does not match layer 0 output 2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(refusal(c.bytes), c.message);
  }
}

// Values and flags no trained network has are refused too: a NaN or an infinity would poison
// every output, an unknown flag would change the evaluation silently. Offsets as in
// twoLayerFile(): layer 0's flags at 32, weights at 36, biases at 60; layer 1's flags at 80,
// weights at 84, bias at 92.
TEST(DenseNetFromBytes, RefusesValuesAndFlagsNoTrainedNetworkHas) {
  const Bytes valid = twoLayerFile();
  // Stores the float's exact bit pattern, so NaN, infinity and the neighbours of the bound reach
  // the file unrounded.
  auto withFloat = [&valid](std::size_t offset, float value) {
    return withU32(valid, offset, std::bit_cast<std::uint32_t>(value));
  };
  const float inf = std::numeric_limits<float>::infinity();
  struct Case {
    const char* name;
    Bytes bytes;
    std::string message;
  };
  // The index in a message follows from the offset: 56 is (56 - 36) / 4 = weight 5 of layer 0. The
  // signalling NaN is written as raw bits because passing it as a float could turn it quiet. For
  // flags 0x80000003 the message names only the unknown bit, 2147483648, and leaves out the known
  // bits 1 (residual) and 2 (sparse). The bound is inclusive: -1024 is accepted, and the next
  // float beyond 1024 is refused.
  const Case cases[] = {
      {"NaN weight", withFloat(36, std::numeric_limits<float>::quiet_NaN()),
       "layer 0 weight 0 is not a finite number"},
      {"signalling NaN bias", withU32(valid, 64, 0x7FA00000),
       "layer 0 bias 1 is not a finite number"},
      {"infinite bias", withFloat(92, inf), "layer 1 bias 0 is not a finite number"},
      {"negative infinite weight", withFloat(88, -inf), "layer 1 weight 1 is not a finite number"},
      {"huge weight", withFloat(56, 1e6f), "layer 0 weight 5 is 1000000, beyond the bound of 1024"},
      {"huge negative bias", withFloat(60, -2048.0f),
       "layer 0 bias 0 is -2048, beyond the bound of 1024"},
      {"largest float", withFloat(84, std::numeric_limits<float>::max()),
       "layer 1 weight 0 is 3.40282347e+38, beyond the bound of 1024"},
      {"unknown flag", withU32(valid, 80, 4), "unknown flag bits 4 in layer 1"},
      {"unknown high flag beside known ones", withU32(valid, 32, 0x80000003u),
       "unknown flag bits 2147483648 in layer 0"},
      {"flags before body", cut(withU32(valid, 80, 8), kLayer1 + 16),
       "unknown flag bits 8 in layer 1"},
      {"the bound itself", withFloat(60, -kMaxModelWeight), "accepted"},
      {"just past the bound", withFloat(60, std::nextafter(kMaxModelWeight, 2 * kMaxModelWeight)),
       "layer 0 bias 0 is 1024.00012, beyond the bound of 1024"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(refusal(c.bytes), c.message);
  }
}

TEST(DenseNetFromBytes, IgnoresBytesAfterTheLastLayer) {
  Bytes bytes = twoLayerFile();
  const DenseNet plain = DenseNet::fromBytes(bytes);
  bytes.insert(bytes.end(), {'t', 'a', 'i', 'l', 0xFF, 0x00, 0x01});
  const DenseNet tailed = DenseNet::fromBytes(bytes);
  EXPECT_EQ(tailed.toBytes(), plain.toBytes());
}

TEST(DenseNet, ChecksLayersAndChain) {
  DenseLayer shortWeights = layer(3, 2);
  shortWeights.weights.pop_back();
  DenseLayer longBiases = layer(3, 2);
  longBiases.biases.push_back(0);
  // Has dimensions but no weights, so the dimensions must be checked before the weight count for
  // this message to appear.
  DenseLayer negative;
  negative.inputs = -1;
  negative.outputs = 2;
  struct Case {
    const char* name;
    std::vector<DenseLayer> layers;
    std::string message;
  };
  // In the chain case the first pair fits (3 to 3) and only the second does not, so the check has
  // to go past the first link and report the right indices.
  const Case cases[] = {
      {"no layers", {}, "net has no layers"},
      {"weights", {shortWeights}, "layer expects 6 weights, got 5"},
      {"biases", {longBiases}, "layer expects 2 biases, got 3"},
      {"residual",
       {layer(3, 2, Activation::relu, true)},
       "residual layer needs matching dims, got 3 -> 2"},
      {"negative dims", {negative}, "layer needs positive dims, got -1 -> 2"},
      {"chain",
       {layer(3, 3), layer(3, 2), layer(3, 1)},
       "layer 2 input 3 does not match layer 1 output 2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    try {
      DenseNet net(c.layers);
      ADD_FAILURE() << "accepted";
    } catch (const ModelFormatException& e) {
      EXPECT_EQ(std::string(e.what()), c.message);
      // toString() puts the type name in front, while what() carries the bare message.
      EXPECT_EQ(e.toString(), "ModelFormatException: " + c.message);
    }
  }
}

// A net small enough to follow by hand, input x = (1, 0, 2):
//
// layer 0, sparse, ReLU, residual, 3 -> 3, rows per input:
//   x0 = 1 adds (1, -2, 0.5), x1 = 0 is skipped (its row is NaN), x2 = 2 adds 2 · (0.5, -1, 0.25)
//   biases (0.25, 0.5, 1)  ->  (2.25, -3.5, 2); plus x  ->  (3.25, -3.5, 4); ReLU  ->  (3.25, 0, 4)
// layer 1, ordinary, ReLU, residual, 3 -> 3, rows per output:
//   (1, 5, 0.5)·h + 0     = 5.25,  + 3.25  ->  8.5
//   (-1, 0, 0.25)·h + 0.5 = -1.75, + 0     ->  -1.75, ReLU 0
//   (0, 3, 0.5)·h + 1     = 3,     + 4     ->  7
//   (with the weights read per input instead, output 0 would be 3.25 - 0 + 0 = 3.25)
// layer 2, ordinary, linear, 3 -> 2:
//   (1, 9, -1)·h + 0      = 1.5
//   (0.5, 0, -1)·h - 1    = -3.75 (kept: no activation)
DenseNet handNet() {
  // 0 · NaN is still NaN, so multiplying the row of the zero input instead of skipping it would
  // spoil the outputs and show up in the test.
  const float nan = std::numeric_limits<float>::quiet_NaN();
  DenseLayer first{
      3,    3,   {1, -2, 0.5f, nan, nan, nan, 0.5f, -1, 0.25f}, {0.25f, 0.5f, 1}, Activation::relu,
      true, true};
  DenseLayer second{
      3, 3, {1, 5, 0.5f, -1, 0, 0.25f, 0, 3, 0.5f}, {0, 0.5f, 1}, Activation::relu, true, false};
  DenseLayer third{3, 2, {1, 9, -1, 0.5f, 0, -1}, {0, -1}, Activation::linear, false, false};
  return DenseNet({first, second, third});
}

TEST(DenseNetForward, MatchesTheHandComputedPass) {
  DenseNet net = handNet();
  ASSERT_EQ(net.inputs(), 3);
  ASSERT_EQ(net.outputs(), 2);
  const float input[3] = {1, 0, 2};
  float output[2] = {};
  net.forward(input, output);
  // Every weight, input and intermediate sum is a multiple of a small power of two, so floats hold
  // them exactly and strict equality is right here.
  EXPECT_EQ(output[0], 1.5f);
  EXPECT_EQ(output[1], -3.75f);

  // The same pass again and through a copy: scratch state must not leak between calls.
  DenseNet copy = net;
  float again[2] = {};
  copy.forward(input, again);
  net.forward(input, output);
  EXPECT_EQ(again[0], 1.5f);
  EXPECT_EQ(output[0], 1.5f);
  EXPECT_EQ(again[1], -3.75f);
}

// The two weight orders describe the same layer: a sparse first layer and its transposed ordinary
// twin must agree on 0/1 inputs. The net widens past its input (5 -> 17 -> 9 -> 3), so the
// scratch buffers must be sized by the widest layer, not the first.
TEST(DenseNetForward, SparseAndOrdinaryLayersAgree) {
  GameRandom random(11);
  DenseNet sparse = randomDenseNet(parseLayerShapes("5:17:relu:sparse,17:9:relu,9:3"), random);
  std::vector<DenseLayer> layers = sparse.layers();
  DenseLayer& first = layers.front();
  std::vector<float> transposed(first.weights.size());
  // Sparse weights are stored per input, ordinary ones per output. In the 5 -> 17 layer, input 2
  // to output 3 moves from 2 · 17 + 3 = 37 to 3 · 5 + 2 = 17.
  for (int i = 0; i < first.inputs; ++i)
    for (int j = 0; j < first.outputs; ++j)
      transposed[j * first.inputs + i] = first.weights[i * first.outputs + j];
  first.weights = transposed;
  first.sparse = false;
  DenseNet ordinary(layers);

  // The 32 patterns are all the 0/1 inputs of length 5; pattern 6 gives (0, 1, 1, 0, 0). Pattern 0
  // uses no weight row of the first layer, leaving its biases alone.
  for (int pattern = 0; pattern < 32; ++pattern) {
    SCOPED_TRACE(pattern);
    float input[5];
    for (int i = 0; i < 5; ++i) input[i] = (pattern >> i) & 1 ? 1.0f : 0.0f;
    float a[3], b[3];
    sparse.forward(input, a);
    ordinary.forward(input, b);
    // The two layouts may add the same terms in a different order, so rounding can differ
    // slightly.
    for (int j = 0; j < 3; ++j) EXPECT_NEAR(a[j], b[j], 1e-5);
  }
}

TEST(DenseNetBytes, WritesTheDocumentedLayout) {
  // Literal bytes catch a format change made in the reader and the writer alike, which a round
  // trip would miss. The size is 20 + 16 + 4 · 2 = 44 bytes, and the flag word 3 is residual plus
  // sparse.
  const DenseNet net({DenseLayer{1, 1, {1.0f}, {-2.0f}, Activation::relu, true, true}});
  const Bytes expected = {0x31, 0x4E, 0x4E, 0x4C, 1, 0, 0, 0, 2,    0,    0, 0, 0, 0,   0,
                          0,    1,    0,    0,    0, 1, 0, 0, 0,    1,    0, 0, 0, 1,   0,
                          0,    0,    3,    0,    0, 0, 0, 0, 0x80, 0x3F, 0, 0, 0, 0xC0};
  EXPECT_EQ(net.toBytes(), expected);
}

TEST(DenseNetBytes, RoundTripsBitForBit) {
  GameRandom random(3);
  const DenseNet net = randomDenseNet(
      parseLayerShapes("20:8:relu:sparse,8:8:relu:residual,8:4,4:4:residual"), random);
  const Bytes bytes = net.toBytes();
  const DenseNet read = DenseNet::fromBytes(bytes);
  EXPECT_EQ(read.toBytes(), bytes);
  ASSERT_EQ(read.layers().size(), net.layers().size());
  for (std::size_t i = 0; i < net.layers().size(); ++i) {
    SCOPED_TRACE(i);
    const DenseLayer& a = net.layers()[i];
    const DenseLayer& b = read.layers()[i];
    EXPECT_EQ(b.inputs, a.inputs);
    EXPECT_EQ(b.outputs, a.outputs);
    EXPECT_EQ(b.activation, a.activation);
    EXPECT_EQ(b.residual, a.residual);
    EXPECT_EQ(b.sparse, a.sparse);
    // Comparing memory tells 0.0 from -0.0, which == would treat as equal.
    EXPECT_EQ(std::memcmp(a.weights.data(), b.weights.data(), 4 * a.weights.size()), 0);
    EXPECT_EQ(std::memcmp(a.biases.data(), b.biases.data(), 4 * a.biases.size()), 0);
  }
}

TEST(NetSoftmax, MaskedActionsGetNothing) {
  float logits[48];
  // Masked entries are so far below the others that their exponential underflows to exactly 0,
  // hence the strict comparison below. The two live logits differ by ln 3, so their shares are 1 :
  // 3, or 0.25 and 0.75.
  std::fill(std::begin(logits), std::end(logits), -1e9f);
  logits[3] = 2.0f;
  logits[40] = 2.0f + std::log(3.0f);
  float out[48];
  net_softmax(logits, out);
  for (int i = 0; i < 48; ++i) {
    SCOPED_TRACE(i);
    if (i == 3)
      EXPECT_FLOAT_EQ(out[i], 0.25f);
    else if (i == 40)
      EXPECT_FLOAT_EQ(out[i], 0.75f);
    else
      EXPECT_EQ(out[i], 0.0f);
  }
}

TEST(NetSoftmax, FallsBackToUniform) {
  const float inf = std::numeric_limits<float>::infinity();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    const char* name;
    int index;
    float value;
  };
  // NaN is tried first and later because comparisons with it are false: a running maximum started
  // on it stays NaN, while one that meets it later passes over it.
  const Case cases[] = {
      {"infinite logit", 17, inf},
      {"NaN first", 0, nan},
      {"NaN later", 30, nan},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    float logits[48];
    // The other logits rise from 0 to 4.7, so equal outputs of 1/48 can come only from the
    // fallback.
    for (int i = 0; i < 48; ++i) logits[i] = 0.1f * i;
    logits[c.index] = c.value;
    float out[48];
    net_softmax(logits, out);
    for (int i = 0; i < 48; ++i) EXPECT_EQ(out[i], 0.020833334f);
  }
}

TEST(NetSigmoid, IsTheLogisticFunction) {
  EXPECT_EQ(net_sigmoid(0), 0.5);
  EXPECT_NEAR(net_sigmoid(std::log(3.0)), 0.75, 1e-12);
  EXPECT_NEAR(net_sigmoid(-std::log(3.0)), 0.25, 1e-12);
  // At ±1000 the exponential overflows or underflows a double; the result must still be exactly 0
  // or 1, not NaN.
  EXPECT_EQ(net_sigmoid(-1000), 0.0);
  EXPECT_EQ(net_sigmoid(1000), 1.0);
}

}  // namespace
}  // namespace ledrin
