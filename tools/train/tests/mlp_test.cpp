#include "mlp.h"

#include <gtest/gtest.h>

#include <random>
#include <sstream>

namespace ledrin::train {
namespace {

Matrix randomInputs(int rows, int cols, std::mt19937_64& rng) {
  std::uniform_int_distribution<int> bit(0, 3);
  Matrix input(rows, cols);
  for (int i = 0; i < input.size(); ++i) input.data()[i] = bit(rng) == 0 ? 1.0f : 0.0f;
  return input;
}

// The exported file must compute what the trained network computes: the first layer is stored one
// row per input, the others one row per output, and the play head is padded with zero outputs.
TEST(Mlp, ExportedNetComputesTheSameOutputs) {
  std::mt19937_64 rng(3);
  Mlp net({20, 16, 8, 5}, rng);
  const Matrix input = randomInputs(20, 4, rng);
  const Matrix expected = net.forward(input);

  DenseNet dense(net.toLayers(7));
  ASSERT_EQ(dense.inputs(), 20);
  ASSERT_EQ(dense.outputs(), 7);
  EXPECT_TRUE(dense.layers()[0].sparse);
  EXPECT_FALSE(dense.layers()[1].sparse);
  for (int c = 0; c < input.cols(); ++c) {
    std::vector<float> out(7);
    dense.forward(input.col(c).data(), out.data());
    for (int j = 0; j < 5; ++j) EXPECT_NEAR(out[std::size_t(j)], expected(j, c), 1e-4);
    EXPECT_EQ(out[5], 0.0f);
    EXPECT_EQ(out[6], 0.0f);
  }
}

// Steps along the computed gradients drive a squared loss close to zero; a wrong sign, a missed
// ReLU mask or a transposed product would not.
TEST(Mlp, StepsDownhillOnASquaredLoss) {
  std::mt19937_64 rng(5);
  Mlp net({12, 10, 3}, rng);
  const Matrix input = randomInputs(12, 32, rng);
  AdamSettings adam;
  adam.learningRate = 1e-2f;
  adam.weightDecay = 0;
  const Matrix target = Matrix::Constant(3, 32, 0.5f);
  auto loss = [&] { return 0.5 * double((net.forward(input) - target).squaredNorm()) / 32; };
  const double before = loss();
  for (int step = 0; step < 200; ++step) {
    const Matrix gradient = (net.forward(input) - target) / 32.0f;
    net.backwardAndStep(gradient, adam);
  }
  EXPECT_LT(loss(), before * 0.05);
}

TEST(Mlp, CheckpointRestoresWeightsAndOptimiserState) {
  std::mt19937_64 rng(9);
  Mlp net({6, 4, 2}, rng);
  const Matrix input = randomInputs(6, 8, rng);
  net.backwardAndStep(net.forward(input), AdamSettings{});
  std::stringstream stream;
  net.save(stream);
  Mlp copy = Mlp::load(stream);
  // The same next step from both: equal moments and step counts give equal weights after it.
  net.backwardAndStep(net.forward(input), AdamSettings{});
  copy.backwardAndStep(copy.forward(input), AdamSettings{});
  EXPECT_TRUE(net.forward(input).isApprox(copy.forward(input)));

  std::stringstream damaged("\x05");
  EXPECT_THROW(Mlp::load(damaged), std::runtime_error);
}

}  // namespace
}  // namespace ledrin::train
