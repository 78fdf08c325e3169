#include <benchmark/benchmark.h>

#include "ai/minimax.h"
#include "bench_positions.h"

namespace ledrin::bench {
namespace {

// Whole end-game searches over every layout of the unseen cards, on positions from seeded
// matches; reports positions visited per second. With a memory (cleared before each search, as
// for a seat's first search of a hand) results at trick starts are reused across layouts.
void runSearches(benchmark::State& state, DeliberateMemory* memory) {
  const int handSize = int(state.range(0));
  const std::vector<PlayContext> positions = deliberatePositions(handSize, 16);
  if (positions.empty()) {
    state.SkipWithError("no position found");
    return;
  }
  std::uint64_t nodes = 0;
  std::size_t i = 0;
  for (auto _ : state) {
    const PlayContext& context = positions[i];
    if (memory) memory->memo.clear();
    DeliberateSearch search(DeliberateSettings::fromContext(context, 0), memory);
    benchmark::DoNotOptimize(search.runOn(context));
    nodes += search.nodes();
    i = (i + 1) % positions.size();
  }
  state.counters["nodes/s"] = benchmark::Counter(double(nodes), benchmark::Counter::kIsRate);
  state.counters["nodes"] = benchmark::Counter(double(nodes), benchmark::Counter::kAvgIterations);
  state.SetItemsProcessed(state.iterations());
}

void BM_DeliberateSearch(benchmark::State& state) {
  runSearches(state, nullptr);
}
BENCHMARK(BM_DeliberateSearch)->Arg(6)->Arg(5)->Arg(4)->Unit(benchmark::kMicrosecond);

void BM_DeliberateSearchRemembered(benchmark::State& state) {
  DeliberateMemory memory;
  runSearches(state, &memory);
}
BENCHMARK(BM_DeliberateSearchRemembered)->Arg(6)->Arg(5)->Arg(4)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace ledrin::bench
