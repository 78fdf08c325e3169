#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace ledrin::model {

using Bytes = std::vector<std::uint8_t>;

// Each returns the process exit status.
int runWrite(const std::string& layers, std::uint32_t seed, const std::string& outPath);
// The three head files "hand.bin", "play.bin" and "world.bin" in `directory`, sized by the
// feature encoders, with the given hidden layers and seeded random weights.
struct HeadsOptions {
  std::string directory;
  std::uint32_t seed = 1;
  std::vector<int> handHidden{128, 64};
  std::vector<int> playHidden{256, 128};
  std::vector<int> worldHidden{128, 64};
  bool world = true;
};
int runHeads(const HeadsOptions& options);
int runDump(const std::string& path);
int runBroken(const std::string& kind, const std::string& fromPath, const std::string& outPath);

// The kinds runBroken knows, in the order `--help` lists them.
std::vector<std::string> brokenKinds();

// Throw std::runtime_error naming the file when it cannot be read or written.
Bytes readFile(const std::string& path);
void writeFile(const std::string& path, const Bytes& bytes);

}  // namespace ledrin::model
