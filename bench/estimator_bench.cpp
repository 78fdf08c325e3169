/*
 * Times the hand estimator in two forms: a plain call on eight cards with two hints, and a
 * randomized value on seven cards. Both prepare their masks from seeded hands before the timed
 * loop, so that only the estimate and the index step are measured.
 */
#include <benchmark/benchmark.h>

#include "ai/estimator.h"
#include "bench_positions.h"

namespace ledrin::bench {
namespace {

// The discard search's inner call: eight kept cards with the two given cards as hints.
void BM_EstimateHand(benchmark::State& state) {
  std::vector<HandMask> masks;
  std::vector<EstimateOptions> options;
  for (const Cards& ten : tenCardHands(64)) {
    // Cards 0 to 7 are kept and cards 8 and 9 become the hints; masks and options grow together,
    // so one index i picks a matching pair.
    masks.push_back(HandMask::fromCards(Cards(ten.begin(), ten.begin() + 8)));
    options.push_back(EstimateOptions{CardHint{suitIndex(ten[8].suit), rankOrder(ten[8].rank)},
                                      CardHint{suitIndex(ten[9].suit), rankOrder(ten[9].rank)},
                                      nullptr, false});
  }
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(estimateHand(false, false, masks[i], 2, options[i]));
    i = (i + 1) % masks.size();
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_EstimateHand);

// The bidding estimate with noise.
void BM_EstimateHandValueRandomized(benchmark::State& state) {
  std::vector<HandMask> masks;
  for (const Cards& ten : tenCardHands(64))
    masks.push_back(HandMask::fromCards(Cards(ten.begin(), ten.begin() + 7)));
  GameRandom random(5);
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(estimateHandValue(true, false, masks[i], 2, &random));
    i = (i + 1) % masks.size();
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_EstimateHandValueRandomized);

}  // namespace
}  // namespace ledrin::bench
