#include <benchmark/benchmark.h>

#include "ai/minimax.h"
#include "bench_positions.h"

namespace ledrin::bench {
namespace {

// Whole end-game searches over every layout of the unseen cards, on positions from seeded
// matches; reports positions visited per second.
void BM_DeliberateSearch(benchmark::State& state) {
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
    DeliberateSearch search(DeliberateSettings::fromContext(context, 0));
    benchmark::DoNotOptimize(search.runOn(context));
    nodes += search.nodes();
    i = (i + 1) % positions.size();
  }
  state.counters["nodes/s"] =
      benchmark::Counter(double(nodes), benchmark::Counter::kIsRate);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DeliberateSearch)->Arg(6)->Arg(5)->Arg(4)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace ledrin::bench
