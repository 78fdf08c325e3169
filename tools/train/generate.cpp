/*
 * Plays seeded deals and saves their examples in chunks of three files, one per kind. A chunk
 * whose files all exist is skipped, so a run that was stopped can be started again and repeats
 * only the chunk it had not finished.
 */
#include "generate.h"

#include <chrono>
#include <cstdio>
#include <string>

namespace ledrin::train {

namespace {

std::filesystem::path chunkFile(const std::filesystem::path& dir, ExampleKind kind, int chunk) {
  char name[32];
  // Chunk 7 of the hand kind becomes hand-000007.ltx. The padding makes name order match chunk
  // order.
  std::snprintf(name, sizeof name, "-%06d.ltx", chunk);
  return dir / (std::string(kindName(kind)) + name);
}

bool chunkDone(const std::filesystem::path& dir, int chunk) {
  for (ExampleKind kind : {ExampleKind::hand, ExampleKind::play, ExampleKind::world})
    if (!std::filesystem::exists(chunkFile(dir, kind, chunk))) return false;
  return true;
}

}  // namespace

void runGenerate(const GenerateOptions& options) {
  std::filesystem::create_directories(options.out);
  // Rounds up: 1050 deals in chunks of 100 make 11 chunks, the last with 50.
  const int chunks = (options.deals + options.chunkDeals - 1) / options.chunkDeals;
  const auto started = std::chrono::steady_clock::now();
  int played = 0;
  double nextReport = 0;
  // Shard 1 of 4 takes chunks 1, 5, 9 and so on, so shards with different numbers never share a
  // chunk.
  for (int chunk = options.shard; chunk < chunks; chunk += options.shards) {
    if (chunkDone(options.out, chunk)) continue;
    ExampleBatch batch;
    const int first = chunk * options.chunkDeals;
    const int last = std::min(options.deals, first + options.chunkDeals);
    for (int deal = first; deal < last; ++deal) {
      // Seed 2 and deal 5 give 2000000005; runs with different seeds stay apart while deal numbers
      // are below a billion.
      playDeal(options.seed * 1'000'000'000ull + std::uint64_t(deal), options.selfPlay, batch);
      ++played;
      const double seconds =
          std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
      if (seconds < nextReport) continue;
      nextReport = seconds + 2;
      std::fprintf(
          stderr,
          "\rchunk %d of %d, deal %d: %zu hand, %zu play, %zu world examples; %.1f deals/s   ",
          chunk + 1, chunks, deal + 1, batch.hand.size(), batch.play.size(), batch.world.size(),
          played / std::max(seconds, 1e-9));
    }
    // The hand file last: the chunk counts as done only when all three are there.
    batch.world.save(chunkFile(options.out, ExampleKind::world, chunk));
    batch.play.save(chunkFile(options.out, ExampleKind::play, chunk));
    batch.hand.save(chunkFile(options.out, ExampleKind::hand, chunk));
  }
  std::fprintf(stderr, "\ndone: %d deals played in this run\n", played);
}

}  // namespace ledrin::train
