/*
 * Times a complete discard search on seeded ten-card hands, cycling through 32 of them so that one
 * figure averages over different deals.
 */
#include <benchmark/benchmark.h>

#include "ai/discard_search.h"
#include "bench_positions.h"

namespace ledrin::bench {
namespace {

// One declarer decision: 45 pairs estimated, then the contract settled.
void BM_DiscardSearch(benchmark::State& state) {
  const std::vector<Cards> hands = tenCardHands(32);
  DiscardInputs inputs = DiscardInputs::fromRules(GameRules{});
  inputs.contract = 100;
  inputs.otherScores = {120, 340};
  inputs.myScore = 250;
  const DiscardSearch search(2);
  GameRandom random(9);
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(search.run(inputs, hands[i], random));
    // Wraps from hand 31 back to 0, so the loop may run for any number of iterations.
    i = (i + 1) % hands.size();
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DiscardSearch);

}  // namespace
}  // namespace ledrin::bench
