#pragma once

// The dense networks of the neural player and their file format (LNN1).
//
// A model file is little-endian throughout; every integer is an unsigned 32-bit value and every
// weight an IEEE-754 single:
//
//   offset  0  magic 0x4C4E4E31 (bytes 31 4E 4E 4C)
//           4  format version (1)
//           8  feature schema (2)
//          12  reserved (written 0, never read)
//          16  layer count, 1..64
//          20  the layer records, back to back; bytes after the last record are ignored
//
//   layer record at o:
//     o +  0  inputs n_in          o + 8   activation code: 0 linear, 1 ReLU
//     o +  4  outputs n_out        o + 12  flags: bit 0 residual, bit 1 sparse, no others
//     o + 16  n_in · n_out weights, then n_out biases, each finite and at most kMaxModelWeight
//             in magnitude
//
// Weight order follows the way a layer is evaluated. An ordinary layer keeps one row per output
// (input k into output j at j · n_in + k), so an output is one contiguous dot product. A sparse
// layer keeps one row per input (i · n_out + j), so a non-zero input adds one contiguous row and a
// zero input costs nothing.
//
// Example: one 1 -> 1 layer, ReLU, residual and sparse, weight 1.0, bias −2.0 is the 36 bytes
//   31 4E 4E 4C  01 00 00 00  02 00 00 00  00 00 00 00  01 00 00 00
//   01 00 00 00  01 00 00 00  01 00 00 00  03 00 00 00  00 00 80 3F  00 00 00 C0

#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace ledrin {

inline constexpr std::uint32_t kModelMagic = 0x4C4E4E31;
inline constexpr std::uint32_t kModelFormatVersion = 1;
// The layout of the feature vectors the networks were trained on; a model trained against another
// layout would read garbage inputs, so it is refused instead.
inline constexpr std::uint32_t kFeatureSchema = 2;
inline constexpr std::uint32_t kMaxModelLayers = 64;
// The largest weight or bias magnitude the reader accepts. The shipped networks stay below 6: their
// inputs are mostly 0 and 1 and their targets points ÷ 300 and logits. 1024, some 180 times that,
// leaves a wide margin for any network trained here and still refuses the garbage of a corrupted
// or hostile file (nearly half of all 32-bit patterns lie beyond it) before it plays.
inline constexpr float kMaxModelWeight = 1024.0f;

// A model file or a network that cannot be used. `what()` is the bare message.
class ModelFormatException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;

  std::string toString() const { return "ModelFormatException: " + std::string(what()); }
};

enum class Activation { linear, relu };

struct DenseLayer {
  int inputs = 0;
  int outputs = 0;
  std::vector<float> weights;  // ordinary: [j · inputs + k]; sparse: [i · outputs + j]
  std::vector<float> biases;
  Activation activation = Activation::linear;
  bool residual = false;  // adds the layer's input to its output; needs inputs == outputs
  bool sparse = false;    // evaluated by walking the non-zero inputs

  // Throws ModelFormatException when the dimensions and arrays do not fit together.
  void check() const;
};

// A chain of dense layers with its own scratch space. Evaluation allocates nothing; a copy gets
// scratch buffers of its own, so copies may be evaluated independently (one per thread).
class DenseNet {
 public:
  // Checks every layer and that each layer's inputs are the previous layer's outputs.
  explicit DenseNet(std::vector<DenseLayer> layers);

  // Reads an LNN1 file; throws ModelFormatException with the first fault found.
  static DenseNet fromBytes(std::span<const std::uint8_t> bytes);

  std::vector<std::uint8_t> toBytes() const;

  // Reads inputs() values from `input` and writes outputs() values to `output`.
  void forward(const float* input, float* output);

  int inputs() const { return _layers.front().inputs; }
  int outputs() const { return _layers.back().outputs; }
  const std::vector<DenseLayer>& layers() const { return _layers; }

 private:
  std::vector<DenseLayer> _layers;
  // Each as long as the widest activation vector; layers read one and write the other in turn.
  std::vector<float> _bufferA;
  std::vector<float> _bufferB;
};

// Writes the layers as an LNN1 file without checking them, so that faulty files can be made too.
std::vector<std::uint8_t> toBytes(std::span<const DenseLayer> layers);

// A probability over the 48 actions from their logits; masked actions carry a logit of about −1e9
// and get exactly 0. When the exponentials overflow or a logit is NaN every action gets 1/48.
void net_softmax(const float* logits48, float* out48);

double net_sigmoid(double x);

}  // namespace ledrin
