// Model files from any bytes: the reader accepts or refuses with ModelFormatException, never
// anything else; what it accepts writes back to the bytes it read and evaluates in bounds.
//
// "Writes back" as far as the format reads: the reserved word of the header is written as 0 and
// never read, and bytes after the last layer are ignored, so neither is compared.

#include <algorithm>
#include <vector>

#include "fuzz_input.h"
#include "neural/net.h"

namespace {

constexpr std::size_t kReservedOffset = 12;
constexpr std::size_t kReservedBytes = 4;

// The read bytes and the written ones agree everywhere but the reserved word.
bool sameAsRead(const std::vector<std::uint8_t>& written, const std::uint8_t* data,
                std::size_t size) {
  if (written.size() > size) return false;
  auto matches = [&](std::size_t from, std::size_t to) {
    return std::equal(written.begin() + std::ptrdiff_t(from), written.begin() + std::ptrdiff_t(to),
                      data + from);
  };
  return matches(0, kReservedOffset) && matches(kReservedOffset + kReservedBytes, written.size());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace ledrin;
  const std::span<const std::uint8_t> bytes(data, size);
  try {
    DenseNet net = DenseNet::fromBytes(bytes);
    const std::vector<std::uint8_t> written = net.toBytes();
    fuzz::require(sameAsRead(written, data, size), "model round trip");
    std::vector<float> input(std::size_t(net.inputs()), 1.0f);
    std::vector<float> output(std::size_t(net.outputs()));
    net.forward(input.data(), output.data());
  } catch (const ModelFormatException&) {
  }
  return 0;
}
