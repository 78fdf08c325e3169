#pragma once

// A small fully connected network for training: ReLU hidden layers, a linear output layer, Adam.
// A batch is one column per example, so the layers are plain matrix products.

#include <cstdint>
#include <iosfwd>
#include <random>
#include <vector>

#include <Eigen/Dense>

#include "neural/net.h"

namespace ledrin::train {

using Matrix = Eigen::MatrixXf;
using Vector = Eigen::VectorXf;

struct AdamSettings {
  float learningRate = 1e-3f;
  float beta1 = 0.9f;
  float beta2 = 0.999f;
  float epsilon = 1e-8f;
  float weightDecay = 1e-5f;  // decoupled, on weights only
};

class Mlp {
 public:
  Mlp() = default;
  // `sizes` = inputs, hidden..., outputs. Weights uniform in ±sqrt(6 / inputs) (He), biases 0.
  Mlp(const std::vector<int>& sizes, std::mt19937_64& rng);

  // Columns of `input` are examples; returns the output layer's values (linear).
  const Matrix& forward(const Matrix& input);
  // Gradients of the loss with respect to the outputs of the last forward pass; accumulates the
  // parameter gradients and takes one Adam step.
  void backwardAndStep(const Matrix& outputGradient, const AdamSettings& adam);

  // The LNN1 layers: the first layer sparse (one row per input), the rest ordinary, ReLU between.
  // `outputs` pads the output layer with zero rows (the play head's four unused values).
  std::vector<DenseLayer> toLayers(int outputs) const;

  // The same weights with the optimiser's memory cleared, to start a new training run from them.
  Mlp withFreshOptimiser() const;

  void save(std::ostream& out) const;
  static Mlp load(std::istream& in);

  const std::vector<int>& sizes() const { return _sizes; }

 private:
  std::vector<int> _sizes;
  std::vector<Matrix> _weights;  // outputs × inputs
  std::vector<Vector> _biases;
  std::vector<Matrix> _m, _v;  // Adam moments of the weights
  std::vector<Vector> _mb, _vb;
  std::int64_t _steps = 0;
  // The activations of the last forward pass: _activations[0] is the input.
  std::vector<Matrix> _activations;
};

}  // namespace ledrin::train
