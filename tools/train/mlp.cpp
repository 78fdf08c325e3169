/*
 * Trains a dense network with hand-written backpropagation and stores it in two forms. A training
 * step is a forward pass, which keeps the activations of the batch, followed by a backward pass
 * that reads them and updates weights, biases and Adam moments in place. The checkpoint form holds
 * the full optimiser state, so training can go on from it; the layer form holds weights and biases
 * alone, laid out for the inference code.
 */
#include "mlp.h"

#include <cmath>
#include <istream>
#include <ostream>
#include <stdexcept>

namespace ledrin::train {

namespace {

// The shape goes first, then the raw floats in Eigen's column order. A bias vector is written as a
// matrix of one column.
template <class Dense>
void writeMatrix(std::ostream& out, const Dense& m) {
  const std::int64_t rows = m.rows(), cols = m.cols();
  out.write(reinterpret_cast<const char*>(&rows), sizeof rows);
  out.write(reinterpret_cast<const char*>(&cols), sizeof cols);
  out.write(reinterpret_cast<const char*>(m.data()), std::streamsize(sizeof(float) * rows * cols));
}

// The shape is checked before memory is taken: at most 2^26 values, or 256 MiB of floats. A
// payload cut short is not noticed here but by the next read's check or the one that ends load.
template <class Dense>
void readMatrix(std::istream& in, Dense& m) {
  std::int64_t rows = 0, cols = 0;
  in.read(reinterpret_cast<char*>(&rows), sizeof rows);
  in.read(reinterpret_cast<char*>(&cols), sizeof cols);
  if (!in || rows < 0 || cols < 0 || rows * cols > (1 << 26))
    throw std::runtime_error("damaged network checkpoint");
  m.resize(rows, cols);
  in.read(reinterpret_cast<char*>(m.data()), std::streamsize(sizeof(float) * rows * cols));
}

}  // namespace

Mlp::Mlp(const std::vector<int>& sizes, std::mt19937_64& rng) : _sizes(sizes) {
  if (sizes.size() < 2) throw std::invalid_argument("a network needs inputs and outputs");
  for (std::size_t l = 0; l + 1 < sizes.size(); ++l) {
    const int in = sizes[l], out = sizes[l + 1];
    // A uniform draw in ±bound has variance bound²/3, here 2/in. With 150 inputs the bound is 0.2.
    const float bound = std::sqrt(6.0f / float(in));
    std::uniform_real_distribution<float> uniform(-bound, bound);
    Matrix w(out, in);
    for (int i = 0; i < w.size(); ++i) w.data()[i] = uniform(rng);
    // The output layer starts small, so the first predictions are near zero.
    if (l + 2 == sizes.size()) w *= 0.1f;
    _weights.push_back(w);
    _biases.push_back(Vector::Zero(out));
    _m.push_back(Matrix::Zero(out, in));
    _v.push_back(Matrix::Zero(out, in));
    _mb.push_back(Vector::Zero(out));
    _vb.push_back(Vector::Zero(out));
  }
}

// The returned reference points into _activations, so the next forward call overwrites it.
const Matrix& Mlp::forward(const Matrix& input) {
  const std::size_t layers = _weights.size();
  _activations.resize(layers + 1);
  _activations[0] = input;
  for (std::size_t l = 0; l < layers; ++l) {
    Matrix& next = _activations[l + 1];
    next.noalias() = _weights[l] * _activations[l];
    next.colwise() += _biases[l];
    if (l + 1 < layers) next = next.cwiseMax(0.0f);
  }
  return _activations[layers];
}

// Must follow a forward pass on the same batch. Gradients are summed over the columns, so a mean
// over the batch has to be already in `outputGradient`.
void Mlp::backwardAndStep(const Matrix& outputGradient, const AdamSettings& adam) {
  const std::size_t layers = _weights.size();
  ++_steps;
  // The moments start at zero and are too small at first; these factors make up for it. At step 1
  // with the default betas they are 0.1 and 0.001, so `step` is about 0.316 of the learning rate.
  const float correction1 = 1.0f - std::pow(adam.beta1, float(_steps));
  const float correction2 = 1.0f - std::pow(adam.beta2, float(_steps));
  const float step = adam.learningRate * std::sqrt(correction2) / correction1;
  Matrix delta = outputGradient;
  for (std::size_t l = layers; l-- > 0;) {
    const Matrix gradW = delta * _activations[l].transpose();
    const Vector gradB = delta.rowwise().sum();
    if (l > 0) {
      // Taken before this layer's weights change below, so the gradient passed down belongs to the
      // weights the forward pass used.
      Matrix back = _weights[l].transpose() * delta;
      // ReLU: no gradient where the activation was zero.
      delta = back.cwiseProduct((_activations[l].array() > 0.0f).cast<float>().matrix());
    }
    _m[l] = adam.beta1 * _m[l] + (1 - adam.beta1) * gradW;
    _v[l] = adam.beta2 * _v[l] + (1 - adam.beta2) * gradW.cwiseProduct(gradW);
    _mb[l] = adam.beta1 * _mb[l] + (1 - adam.beta1) * gradB;
    _vb[l] = adam.beta2 * _vb[l] + (1 - adam.beta2) * gradB.cwiseProduct(gradB);
    _weights[l].array() *= 1.0f - adam.learningRate * adam.weightDecay;
    _weights[l].array() -= step * _m[l].array() / (_v[l].array().sqrt() + adam.epsilon);
    _biases[l].array() -= step * _mb[l].array() / (_vb[l].array().sqrt() + adam.epsilon);
  }
}

// `outputs` must be at least the network's own output count, since every trained row is copied.
std::vector<DenseLayer> Mlp::toLayers(int outputs) const {
  std::vector<DenseLayer> layers;
  for (std::size_t l = 0; l < _weights.size(); ++l) {
    const Matrix& w = _weights[l];
    const bool last = l + 1 == _weights.size();
    DenseLayer layer;
    layer.inputs = int(w.cols());
    layer.outputs = last ? outputs : int(w.rows());
    layer.activation = last ? Activation::linear : Activation::relu;
    layer.sparse = l == 0;
    layer.weights.assign(std::size_t(layer.inputs) * std::size_t(layer.outputs), 0.0f);
    layer.biases.assign(std::size_t(layer.outputs), 0.0f);
    for (int j = 0; j < w.rows(); ++j) {
      layer.biases[std::size_t(j)] = _biases[l][j];
      for (int i = 0; i < w.cols(); ++i) {
        // The first layer is stored input by input, the others output by output. With 3 inputs and
        // 2 outputs, the weight from input 1 to output 0 lands at 1*2+0 = 2 in the first form and
        // at 0*3+1 = 1 in the second.
        const std::size_t at = layer.sparse
                                   ? std::size_t(i) * std::size_t(layer.outputs) + std::size_t(j)
                                   : std::size_t(j) * std::size_t(layer.inputs) + std::size_t(i);
        layer.weights[at] = w(j, i);
      }
    }
    layers.push_back(std::move(layer));
  }
  return layers;
}

Mlp Mlp::withFreshOptimiser() const {
  Mlp copy = *this;
  // The step count goes back with the moments, because the bias correction assumes both started
  // from zero together.
  copy._steps = 0;
  for (auto& m : copy._m) m.setZero();
  for (auto& v : copy._v) v.setZero();
  for (auto& m : copy._mb) m.setZero();
  for (auto& v : copy._vb) v.setZero();
  return copy;
}

// load reads the fields in this same order, so the two must change together. Activations are not
// stored: a loaded network needs a forward pass before its next step.
void Mlp::save(std::ostream& out) const {
  const std::int64_t count = std::int64_t(_sizes.size());
  out.write(reinterpret_cast<const char*>(&count), sizeof count);
  for (int size : _sizes) {
    const std::int64_t value = size;
    out.write(reinterpret_cast<const char*>(&value), sizeof value);
  }
  out.write(reinterpret_cast<const char*>(&_steps), sizeof _steps);
  for (std::size_t l = 0; l < _weights.size(); ++l) {
    writeMatrix(out, _weights[l]);
    writeMatrix(out, _biases[l]);
    writeMatrix(out, _m[l]);
    writeMatrix(out, _v[l]);
    writeMatrix(out, _mb[l]);
    writeMatrix(out, _vb[l]);
  }
}

Mlp Mlp::load(std::istream& in) {
  Mlp net;
  std::int64_t count = 0;
  in.read(reinterpret_cast<char*>(&count), sizeof count);
  if (!in || count < 2 || count > 16) throw std::runtime_error("damaged network checkpoint");
  for (std::int64_t i = 0; i < count; ++i) {
    std::int64_t value = 0;
    in.read(reinterpret_cast<char*>(&value), sizeof value);
    net._sizes.push_back(int(value));
  }
  in.read(reinterpret_cast<char*>(&net._steps), sizeof net._steps);
  const std::size_t layers = net._sizes.size() - 1;
  net._weights.resize(layers);
  net._biases.resize(layers);
  net._m.resize(layers);
  net._v.resize(layers);
  net._mb.resize(layers);
  net._vb.resize(layers);
  for (std::size_t l = 0; l < layers; ++l) {
    readMatrix(in, net._weights[l]);
    readMatrix(in, net._biases[l]);
    readMatrix(in, net._m[l]);
    readMatrix(in, net._v[l]);
    readMatrix(in, net._mb[l]);
    readMatrix(in, net._vb[l]);
    if (net._weights[l].rows() != net._sizes[l + 1] || net._weights[l].cols() != net._sizes[l])
      throw std::runtime_error("damaged network checkpoint");
  }
  // Catches a file that ends inside the last matrix, which no later read would notice.
  if (!in) throw std::runtime_error("damaged network checkpoint");
  return net;
}

}  // namespace ledrin::train
