#pragma once

// The data generation job: deals played in chunks, each chunk's examples written to three files
// ("hand-", "play-" and "world-" with the chunk number) once the chunk is complete. A chunk whose
// files are all there is skipped, so an interrupted job is run again with the same command and
// goes on from the first missing chunk. Shards split the chunks between processes.

#include <cstdint>
#include <filesystem>

#include "self_play.h"

namespace ledrin::train {

struct GenerateOptions {
  std::filesystem::path out;
  std::uint64_t seed = 1;
  int deals = 1000;
  int chunkDeals = 100;
  int shard = 0;
  int shards = 1;
  SelfPlayOptions selfPlay;
};

// Deal i of the job is seed × 10^9 + i.
void runGenerate(const GenerateOptions& options);

}  // namespace ledrin::train
