#include "neural/net.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>
#include <iomanip>
#include <limits>
#include <sstream>
#include <utility>

namespace ledrin {

namespace {

constexpr std::size_t kFileHeaderBytes = 20;
constexpr std::size_t kLayerHeaderBytes = 16;
constexpr std::uint32_t kResidualFlag = 1u;
constexpr std::uint32_t kSparseFlag = 2u;
constexpr std::uint32_t kKnownFlags = kResidualFlag | kSparseFlag;

// 64-bit parameters take both the signed dims of a layer and the unsigned ones read from a file
// without changing their value.
std::string dims(std::int64_t inputs, std::int64_t outputs) {
  return std::to_string(inputs) + " -> " + std::to_string(outputs);
}

// Byte by byte, so the format is the same on any host.
std::uint32_t readU32(std::span<const std::uint8_t> bytes, std::size_t offset) {
  return std::uint32_t{bytes[offset]} | std::uint32_t{bytes[offset + 1]} << 8 |
         std::uint32_t{bytes[offset + 2]} << 16 | std::uint32_t{bytes[offset + 3]} << 24;
}

// Does no bounds check: the caller must have shown that 4 bytes per element of out remain. The
// offset is a copy, so the caller advances its own.
void readFloats(std::span<const std::uint8_t> bytes, std::size_t offset, std::vector<float>& out) {
  for (float& value : out) {
    value = std::bit_cast<float>(readU32(bytes, offset));
    offset += 4;
  }
}

// A NaN or an infinity poisons every output it reaches, and a weight far beyond anything training
// produces means the file is not a trained network: either would play nonsense instead of falling
// back to the classic player.
void checkValues(const std::vector<float>& values, const char* what, std::uint32_t layer) {
  for (std::size_t i = 0; i < values.size(); ++i) {
    const float value = values[i];
    if (std::isfinite(value) && std::fabs(value) <= kMaxModelWeight) continue;
    const std::string where =
        "layer " + std::to_string(layer) + " " + what + " " + std::to_string(i) + " is ";
    if (!std::isfinite(value)) throw ModelFormatException(where + "not a finite number");
    std::ostringstream magnitude;  // nine digits tell any two floats apart
    magnitude << std::setprecision(9) << value;
    throw ModelFormatException(where + magnitude.str() + ", beyond the bound of " +
                               std::to_string(int(kMaxModelWeight)));
  }
}

void writeU32(std::vector<std::uint8_t>& out, std::uint32_t value) {
  for (int shift = 0; shift < 32; shift += 8)
    out.push_back(static_cast<std::uint8_t>(value >> shift));
}

void writeFloats(std::vector<std::uint8_t>& out, const std::vector<float>& values) {
  for (float value : values) writeU32(out, std::bit_cast<std::uint32_t>(value));
}

// Reads the record at `offset` and moves `offset` past it.
DenseLayer readLayer(std::span<const std::uint8_t> bytes, std::size_t& offset,
                     std::uint32_t index) {
  if (bytes.size() - offset < kLayerHeaderBytes)
    throw ModelFormatException("model truncated in the header of layer " + std::to_string(index));
  const std::uint32_t inputs = readU32(bytes, offset);
  const std::uint32_t outputs = readU32(bytes, offset + 4);
  const std::uint32_t activation = readU32(bytes, offset + 8);
  const std::uint32_t flags = readU32(bytes, offset + 12);
  offset += kLayerHeaderBytes;
  if (activation > 1)
    throw ModelFormatException("unknown activation code " + std::to_string(activation));
  // A bit this build does not know would change how the layer evaluates, so it is not ignored.
  if ((flags & ~kKnownFlags) != 0)
    throw ModelFormatException("unknown flag bits " + std::to_string(flags & ~kKnownFlags) +
                               " in layer " + std::to_string(index));

  // Counted in values rather than bytes: n_in · n_out + n_out stays below 2^64, four times it
  // may not.
  const std::uint64_t weightCount = std::uint64_t{inputs} * outputs;
  if (weightCount + outputs > (bytes.size() - offset) / 4)
    throw ModelFormatException("model truncated in the body of layer " + std::to_string(index));
  // A layer without outputs has no body, so the file does not bound its inputs; scratch buffers
  // that long would exhaust memory before the net's shape is ever checked.
  constexpr auto kMaxDim = static_cast<std::uint32_t>(std::numeric_limits<int>::max());
  if (inputs == 0 || outputs == 0 || inputs > kMaxDim || outputs > kMaxDim)
    throw ModelFormatException("layer needs positive dims, got " + dims(inputs, outputs));

  DenseLayer layer;
  layer.inputs = static_cast<int>(inputs);
  layer.outputs = static_cast<int>(outputs);
  layer.activation = activation == 1 ? Activation::relu : Activation::linear;
  layer.residual = (flags & kResidualFlag) != 0;
  layer.sparse = (flags & kSparseFlag) != 0;
  layer.weights.resize(weightCount);
  layer.biases.resize(outputs);
  readFloats(bytes, offset, layer.weights);
  offset += 4 * weightCount;
  readFloats(bytes, offset, layer.biases);
  offset += 4 * std::size_t{outputs};
  checkValues(layer.weights, "weight", index);
  checkValues(layer.biases, "bias", index);
  layer.check();
  return layer;
}

// y[j] = bias[j] + Σ_k w[j · n + k] · x[k] in double precision. Float products are exact in
// double, so only the additions round; four partial sums let them overlap instead of waiting on
// one another, at the price of a summation order that differs from a single running sum in the
// last bits of the double (almost never in the stored float).
void forwardOrdinary(const DenseLayer& layer, const float* x, float* y) {
  const int n = layer.inputs;
  const float* row = layer.weights.data();
  for (int j = 0; j < layer.outputs; ++j, row += n) {
    double s0 = 0, s1 = 0, s2 = 0, s3 = 0;
    int k = 0;
    // With 10 inputs this handles 0..7 in two rounds, and the loop below adds 8 and 9 to s0.
    for (; k + 4 <= n; k += 4) {
      s0 += double{row[k]} * x[k];
      s1 += double{row[k + 1]} * x[k + 1];
      s2 += double{row[k + 2]} * x[k + 2];
      s3 += double{row[k + 3]} * x[k + 3];
    }
    for (; k < n; ++k) s0 += double{row[k]} * x[k];
    double sum = layer.biases[j] + ((s0 + s1) + (s2 + s3));
    // The shortcut is added before the activation, so ReLU acts on the complete sum.
    if (layer.residual) sum += x[j];
    // Written as a negated comparison so that a NaN sum also becomes 0.
    if (layer.activation == Activation::relu && !(sum > 0)) sum = 0;
    y[j] = static_cast<float>(sum);
  }
}

// Feature vectors are mostly zeros and ones: only the rows of non-zero inputs are added, in single
// precision straight into the output.
void forwardSparse(const DenseLayer& layer, const float* x, float* y) {
  const int n = layer.outputs;
  std::copy(layer.biases.begin(), layer.biases.end(), y);
  for (int i = 0; i < layer.inputs; ++i) {
    const float xi = x[i];
    if (xi == 0) continue;
    // Row i holds the weights from input i to every output, so the stride is the output count, not
    // the input count as in forwardOrdinary.
    const float* row = layer.weights.data() + std::size_t(i) * n;
    for (int j = 0; j < n; ++j) y[j] += row[j] * xi;
  }
  if (layer.residual)
    for (int j = 0; j < n; ++j) y[j] += x[j];
  if (layer.activation == Activation::relu)
    for (int j = 0; j < n; ++j) y[j] = y[j] < 0 ? 0.0f : y[j];
}

}  // namespace

void DenseLayer::check() const {
  if (inputs <= 0 || outputs <= 0)
    throw ModelFormatException("layer needs positive dims, got " + dims(inputs, outputs));
  // Widened before multiplying: 65536 x 65536 is 2^32 and would overflow an int.
  const std::int64_t weightCount = std::int64_t{inputs} * outputs;
  if (static_cast<std::int64_t>(weights.size()) != weightCount)
    throw ModelFormatException("layer expects " + std::to_string(weightCount) + " weights, got " +
                               std::to_string(weights.size()));
  if (static_cast<std::int64_t>(biases.size()) != outputs)
    throw ModelFormatException("layer expects " + std::to_string(outputs) + " biases, got " +
                               std::to_string(biases.size()));
  if (residual && inputs != outputs)
    throw ModelFormatException("residual layer needs matching dims, got " + dims(inputs, outputs));
}

DenseNet::DenseNet(std::vector<DenseLayer> layers) : _layers(std::move(layers)) {
  if (_layers.empty()) throw ModelFormatException("net has no layers");
  // The buffers hold the net's input as well as every layer's output. Inner inputs equal the
  // previous output, so only the first layer's needs counting: a 197 -> 64 -> 4 chain gives 197.
  int width = _layers.front().inputs;
  for (std::size_t i = 0; i < _layers.size(); ++i) {
    const DenseLayer& layer = _layers[i];
    layer.check();
    if (i > 0 && layer.inputs != _layers[i - 1].outputs)
      throw ModelFormatException("layer " + std::to_string(i) + " input " +
                                 std::to_string(layer.inputs) + " does not match layer " +
                                 std::to_string(i - 1) + " output " +
                                 std::to_string(_layers[i - 1].outputs));
    width = std::max(width, layer.outputs);
  }
  _bufferA.assign(width, 0.0f);
  _bufferB.assign(width, 0.0f);
}

DenseNet DenseNet::fromBytes(std::span<const std::uint8_t> bytes) {
  // The length test must come first, since readU32 indexes the header without checking.
  if (bytes.size() < kFileHeaderBytes)
    throw ModelFormatException("model file is too short to be a net");
  if (readU32(bytes, 0) != kModelMagic) throw ModelFormatException("not a LNN1 model file");
  const std::uint32_t version = readU32(bytes, 4);
  if (version != kModelFormatVersion)
    throw ModelFormatException("model format " + std::to_string(version) + ", expected " +
                               std::to_string(kModelFormatVersion));
  const std::uint32_t schema = readU32(bytes, 8);
  if (schema != kFeatureSchema)
    throw ModelFormatException("model was trained against feature schema " +
                               std::to_string(schema) + ", but this build encodes schema " +
                               std::to_string(kFeatureSchema));
  const std::uint32_t count = readU32(bytes, 16);
  // Bounds the count before it is used to reserve memory.
  if (count == 0 || count > kMaxModelLayers)
    throw ModelFormatException("implausible layer count " + std::to_string(count));

  std::vector<DenseLayer> layers;
  layers.reserve(count);
  std::size_t offset = kFileHeaderBytes;
  for (std::uint32_t i = 0; i < count; ++i) layers.push_back(readLayer(bytes, offset, i));
  return DenseNet(std::move(layers));
}

std::vector<std::uint8_t> DenseNet::toBytes() const {
  // The qualification is needed because the member's own name hides the free function.
  return ledrin::toBytes(_layers);
}

void DenseNet::forward(const float* input, float* output) {
  // Copying lets the layers overwrite both buffers while the caller's input stays untouched.
  std::copy(input, input + inputs(), _bufferA.data());
  float* x = _bufferA.data();
  float* y = _bufferB.data();
  for (const DenseLayer& layer : _layers) {
    if (layer.sparse)
      forwardSparse(layer, x, y);
    else
      forwardOrdinary(layer, x, y);
    // After the swap x is always the newest result, whether it lies in A or B, so the final copy
    // works for odd and even layer counts.
    std::swap(x, y);
  }
  std::copy(x, x + outputs(), output);
}

std::vector<std::uint8_t> toBytes(std::span<const DenseLayer> layers) {
  // The exact file size, so the appends below never reallocate.
  std::size_t size = kFileHeaderBytes;
  for (const DenseLayer& layer : layers)
    size += kLayerHeaderBytes + 4 * (layer.weights.size() + layer.biases.size());
  std::vector<std::uint8_t> out;
  out.reserve(size);
  writeU32(out, kModelMagic);
  writeU32(out, kModelFormatVersion);
  writeU32(out, kFeatureSchema);
  writeU32(out, 0);
  writeU32(out, static_cast<std::uint32_t>(layers.size()));
  for (const DenseLayer& layer : layers) {
    writeU32(out, static_cast<std::uint32_t>(layer.inputs));
    writeU32(out, static_cast<std::uint32_t>(layer.outputs));
    writeU32(out, layer.activation == Activation::relu ? 1u : 0u);
    writeU32(out, (layer.residual ? kResidualFlag : 0u) | (layer.sparse ? kSparseFlag : 0u));
    writeFloats(out, layer.weights);
    writeFloats(out, layer.biases);
  }
  return out;
}

void net_softmax(const float* logits48, float* out48) {
  constexpr int kActions = 48;
  float max = logits48[0];
  // Subtracting the maximum makes the largest exponent 0, so big finite logits cannot overflow:
  // 1000 and 999 become 1 and about 0.37 before normalizing.
  for (int i = 1; i < kActions; ++i) max = std::max(max, logits48[i]);
  double sum = 0;
  for (int i = 0; i < kActions; ++i) {
    out48[i] = std::exp(logits48[i] - max);
    sum += out48[i];
  }
  // A NaN logit makes the sum NaN, and an infinite maximum does too through inf - inf; both end in
  // the uniform branch.
  if (sum > 0 && std::isfinite(sum)) {
    for (int i = 0; i < kActions; ++i) out48[i] = static_cast<float>(out48[i] / sum);
  } else {
    std::fill(out48, out48 + kActions, 1.0f / kActions);
  }
}

// Stays within 0..1 at the extremes: for x = -1000 the exponential is infinite and the quotient 0,
// while x = 0 gives 0.5.
double net_sigmoid(double x) {
  return 1.0 / (1.0 + std::exp(-x));
}

}  // namespace ledrin
