/*
 * Carries out the write, heads and dump commands and supplies the file access that the broken
 * command shares. The writing commands go from layer shapes through seeded random weights to a
 * DenseNet, whose bytes are saved; dump goes the other way and prints what it parsed. File errors
 * leave as exceptions, whereas a model the reader refuses is an ordinary result with status 1.
 */
#include "commands.h"

#include <algorithm>
#include <fstream>
#include <iostream>
#include <iterator>
#include <stdexcept>

#include "neural/features.h"
#include "neural/model.h"
#include "neural/net.h"
#include "neural/net_random.h"
#include "rng.h"

namespace ledrin::model {

namespace {

// Assembles four bytes, lowest first: 2, 1, 0, 0 gives 2 + 1 * 256 = 258. Each byte is widened
// before the shift, as a promoted int could overflow at << 24. The offset is not checked, so the
// caller must know that four bytes follow it.
std::uint32_t readU32(const Bytes& bytes, std::size_t offset) {
  return std::uint32_t{bytes[offset]} | std::uint32_t{bytes[offset + 1]} << 8 |
         std::uint32_t{bytes[offset + 2]} << 16 | std::uint32_t{bytes[offset + 3]} << 24;
}

void printHeader(const Bytes& bytes, const DenseNet& net) {
  // Encoding the parsed net again gives the length the model itself needs; the rest of the file is
  // trailing data. Nine extra bytes at the end are reported as "9 after the last layer".
  const std::size_t used = net.toBytes().size();
  // Stream flags persist, so hex and uppercase are undone right after the magic or the later
  // numbers would print in hex too.
  std::cout << std::hex << std::uppercase << "magic 0x" << readU32(bytes, 0) << std::dec
            << std::nouppercase << ", format " << readU32(bytes, 4) << ", schema "
            << readU32(bytes, 8) << ", " << net.layers().size() << " layers, " << bytes.size()
            << " bytes (" << bytes.size() - used << " after the last layer)\n";
}

// Needs at least one weight, since both iterators are dereferenced and the sum is divided by the
// count.
void printLayer(std::size_t index, const DenseLayer& layer) {
  const auto [low, high] = std::minmax_element(layer.weights.begin(), layer.weights.end());
  double sum = 0;
  for (float weight : layer.weights) sum += weight;
  std::cout << "layer " << index << ": " << layer.inputs << " -> " << layer.outputs << ' '
            << (layer.activation == Activation::relu ? "relu" : "linear") << ", residual "
            << (layer.residual ? "yes" : "no") << ", sparse " << (layer.sparse ? "yes" : "no")
            << "; weights min " << *low << " max " << *high << " mean "
            << sum / layer.weights.size() << '\n';
}

}  // namespace

Bytes readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot open " + path);
  Bytes bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (in.bad()) throw std::runtime_error("cannot read " + path);
  return bytes;
}

void writeFile(const std::string& path, const Bytes& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  // Closing flushes what is still buffered, so the test below also catches an error that shows up
  // only then, as on a full disk. It covers a failed open as well, because writing to an unopened
  // stream sets its error state.
  out.close();
  if (!out) throw std::runtime_error("cannot write " + path);
}

int runWrite(const std::string& layers, std::uint32_t seed, const std::string& outPath) {
  GameRandom random(seed);
  // The net is built before the file is opened, so a bad layer description leaves an existing file
  // untouched.
  const DenseNet net = randomDenseNet(parseLayerShapes(layers), random);
  const Bytes bytes = net.toBytes();
  writeFile(outPath, bytes);
  std::cout << "wrote " << outPath << ": " << net.layers().size() << " layers, " << net.inputs()
            << " -> " << net.outputs() << ", " << bytes.size() << " bytes\n";
  return 0;
}

int runHeads(const HeadsOptions& options) {
  struct Head {
    const char* file;
    int inputs;
    // A reference into the options, which outlive the list of heads.
    const std::vector<int>& hidden;
    int outputs;
  };
  std::vector<Head> heads = {
      {"hand.bin", HandFeatures::size(), options.handHidden, HandHead::kOutputs},
      {"play.bin", PlayFeatures::size(), options.playHidden, PlayHead::kOutputs}};
  // All heads draw from one generator in list order. With world last, leaving it out does not
  // alter the weights of the other two for the same seed. A world.bin already in the directory
  // stays there.
  if (options.world)
    heads.push_back({"world.bin", WorldFeatures::size(), options.worldHidden, WorldHead::kOutputs});
  GameRandom random(options.seed);
  for (const Head& head : heads) {
    const DenseNet net =
        randomDenseNet(headLayerShapes(head.inputs, head.hidden, head.outputs), random);
    const std::string path = options.directory + "/" + head.file;
    writeFile(path, net.toBytes());
    std::cout << "wrote " << path << ": " << net.inputs() << " -> " << net.outputs() << ", "
              << net.toBytes().size() << " bytes\n";
  }
  return 0;
}

int runDump(const std::string& path) {
  // Read outside the try block: an unreadable file is an exception for the caller, not a refusal
  // by the model reader.
  const Bytes bytes = readFile(path);
  try {
    const DenseNet net = DenseNet::fromBytes(bytes);
    printHeader(bytes, net);
    for (std::size_t i = 0; i < net.layers().size(); ++i) printLayer(i, net.layers()[i]);
    return 0;
  } catch (const ModelFormatException& refusal) {
    std::cout << refusal.toString() << '\n';
    return 1;
  }
}

}  // namespace ledrin::model
