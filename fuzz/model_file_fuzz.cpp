// Model files from any bytes: the reader accepts or refuses with ModelFormatException, never
// anything else; what it accepts writes back to the bytes it read and evaluates in bounds.

#include <vector>

#include "fuzz_input.h"
#include "neural/net.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace ledrin;
  const std::span<const std::uint8_t> bytes(data, size);
  try {
    DenseNet net = DenseNet::fromBytes(bytes);
    const std::vector<std::uint8_t> written = net.toBytes();
    fuzz::require(written.size() <= size && std::equal(written.begin(), written.end(), data),
                  "model round trip");
    std::vector<float> input(std::size_t(net.inputs()), 1.0f);
    std::vector<float> output(std::size_t(net.outputs()));
    net.forward(input.data(), output.data());
  } catch (const ModelFormatException&) {
  }
  return 0;
}
