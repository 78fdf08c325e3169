/*
 * Times forward passes of dense nets in three shapes, and a softmax over 48 values. Nets, inputs
 * and logits are drawn from fixed seeds before timing starts, so each run repeats the same work
 * and only the computation itself is measured.
 */
#include <benchmark/benchmark.h>

#include <vector>

#include "neural/net.h"
#include "neural/net_random.h"
#include "rng.h"

namespace ledrin::bench {
namespace {

// Shapes of the three shipped heads: hand, play and world.
constexpr const char* kHandShape = "130:128:relu:sparse,128:64:relu,64:2";
constexpr const char* kPlayShape = "304:256:relu:sparse,256:128:relu,128:52";
constexpr const char* kWorldShape = "197:128:relu:sparse,128:64:relu,64:4";

// Feature vectors are mostly zeros and ones; about 15% ones is typical of a mid-hand position.
std::vector<std::vector<float>> sparseInputs(int size, int count, GameRandom& random) {
  std::vector<std::vector<float>> inputs(count, std::vector<float>(size, 0.0f));
  for (auto& input : inputs)
    for (float& value : input) value = random.nextBelow(100) < 15 ? 1.0f : 0.0f;
  return inputs;
}

void BM_NetForward(benchmark::State& state, const char* shape) {
  GameRandom random(2024);
  DenseNet net = randomDenseNet(parseLayerShapes(shape), random);
  const auto inputs = sparseInputs(net.inputs(), 64, random);
  // Sized from the net, since forward gets bare pointers and no lengths.
  std::vector<float> output(net.outputs());
  std::size_t i = 0;
  for (auto _ : state) {
    net.forward(inputs[i].data(), output.data());
    benchmark::DoNotOptimize(output.data());
    // Makes the writes to output count as observed, so the compiler cannot drop the repeated
    // passes.
    benchmark::ClobberMemory();
    i = (i + 1) % inputs.size();
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK_CAPTURE(BM_NetForward, hand, kHandShape);
BENCHMARK_CAPTURE(BM_NetForward, play, kPlayShape);
BENCHMARK_CAPTURE(BM_NetForward, world, kWorldShape);

void BM_NetSoftmax(benchmark::State& state) {
  GameRandom random(7);
  float logits[48], out[48];
  // About one logit in three is -1e9, which a softmax turns into a probability of practically
  // zero.
  for (float& logit : logits) logit = random.nextBelow(3) == 0 ? -1e9f : random.next() / 8192.0f;
  for (auto _ : state) {
    net_softmax(logits, out);
    benchmark::DoNotOptimize(out);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_NetSoftmax);

}  // namespace
}  // namespace ledrin::bench
