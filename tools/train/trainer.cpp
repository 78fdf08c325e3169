/*
 * Fits one network to stored examples by mini-batch gradient steps and writes the best one found
 * as a model file. trainHead splits the examples by group, then in each epoch shuffles the
 * training indices, copies slices into an input matrix, runs the network forward, turns its
 * outputs into a gradient and steps the weights. A held-out pass then decides whether the current
 * network replaces the best, and the whole state can go to a checkpoint. Each backward step relies
 * on the forward pass of the same slice having come just before it.
 */
#include "trainer.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <numeric>
#include <random>
#include <stdexcept>

#include "mlp.h"
#include "neural/model.h"
#include "neural/world.h"

namespace ledrin::train {

namespace {

// The play head in the model file has its own output count, while the network is trained with one
// output per target. toLayers fills the difference with zero outputs.
int outputWidth(ExampleKind kind) {
  return kind == ExampleKind::play ? PlayHead::kOutputs : targetWidth(kind);
}

double sigmoid(double x) {
  return 1.0 / (1.0 + std::exp(-x));
}

// Fills the input columns of examples `indices`.
void gatherInputs(const ExampleSet& set, const std::vector<std::size_t>& indices, Matrix& input) {
  // One example becomes one column, and the raw pointer below relies on a column lying
  // contiguously in memory.
  const int width = featureWidth(set.kind());
  input.resize(width, Eigen::Index(indices.size()));
  for (std::size_t c = 0; c < indices.size(); ++c) {
    const std::int8_t* features = set.features(indices[c]);
    float* column = input.col(Eigen::Index(c)).data();
    for (int k = 0; k < width; ++k) column[k] = featureValue(features[k]);
  }
}

// The loss gradient with respect to the outputs, divided by the batch, and the pass figures.
void lossAndGradient(const ExampleSet& set, const std::vector<std::size_t>& indices,
                     const Matrix& outputs, Matrix& gradient, PassFigures& figures) {
  // The gradient is divided by the size of this slice, so a short last batch still gives a mean.
  // The figures are only summed here, and finish divides them after the last slice.
  const double batch = double(indices.size());
  // Illegal play actions are skipped below and so keep this zero: their outputs are neither
  // rewarded nor punished.
  gradient.setZero(outputs.rows(), outputs.cols());
  for (std::size_t c = 0; c < indices.size(); ++c) {
    const float* t = set.targets(indices[c]);
    const auto z = outputs.col(Eigen::Index(c));
    auto g = gradient.col(Eigen::Index(c));
    if (set.kind() == ExampleKind::play) {
      const std::uint64_t mask = set.legalMask(indices[c]);
      // Subtracting the largest legal output before exponentiating keeps exp from overflowing and
      // leaves the probabilities unchanged. Outputs 1000 and 998 become 1 and 0.135, which gives
      // 0.88 and 0.12.
      double top = -1e300;
      for (int a = 0; a < kActionCount; ++a)
        if (mask >> a & 1) top = std::max(top, double(z(a)));
      double sum = 0;
      for (int a = 0; a < kActionCount; ++a)
        if (mask >> a & 1) sum += std::exp(double(z(a)) - top);
      int best = -1, wanted = -1;
      for (int a = 0; a < kActionCount; ++a) {
        if (!(mask >> a & 1)) continue;
        const double p = std::exp(double(z(a)) - top) / sum;
        // The floor keeps the logarithm finite when a wanted action has almost no probability; a
        // full target then costs at most about 27.6.
        if (t[a] > 0) figures.loss -= double(t[a]) * std::log(std::max(p, 1e-12));
        // For softmax with cross-entropy the gradient at each output is simply p − t, provided the
        // targets of the legal actions sum to 1.
        g(a) = float((p - double(t[a])) / batch);
        // The strict comparison gives ties to the lowest action, here and for the target, so equal
        // values are resolved the same way on both sides.
        if (best < 0 || z(a) > z(best)) best = a;
        if (wanted < 0 || t[a] > t[wanted]) wanted = a;
      }
      figures.agreement += best == wanted ? 1 : 0;
    } else {
      // The last target is whether the contract was made and those before it are points: one for a
      // hand, three for a world position.
      const int pointsCount = targetWidth(set.kind()) - 1;
      for (int k = 0; k < pointsCount; ++k) {
        const double error = double(z(k)) - double(t[k]);
        figures.loss += error * error;
        // 90000 is 300², which turns the squared error back into points: an error of 0.1 on a hand
        // counts as 900, or 30 points after the root. The seats are averaged here but summed in
        // the loss.
        figures.pointsRmse += error * error * 90000.0 / pointsCount;
        g(k) = float(2 * error / batch);
      }
      const int m = pointsCount;
      // The network's last output is a raw value, and the sigmoid is applied here. Whoever uses
      // the exported outputs has to apply it too to get a probability.
      const double p = sigmoid(z(m));
      const double target = t[m];
      figures.loss -=
          target * std::log(std::max(p, 1e-12)) + (1 - target) * std::log(std::max(1 - p, 1e-12));
      figures.brier += (p - target) * (p - target);
      // With the logistic loss the sigmoid's slope cancels out, leaving p − target, so a confident
      // wrong answer still gets a strong gradient.
      g(m) = float((p - target) / batch);
    }
    figures.examples += 1;
  }
}

// Turns sums into means, so it must run exactly once, after the last slice. The root is taken over
// the whole pass and not per batch, and the lower limit of 1 avoids dividing by zero when no
// examples were seen.
void finish(PassFigures& figures) {
  const double n = std::max<double>(1, double(figures.examples));
  figures.loss /= n;
  figures.pointsRmse = std::sqrt(figures.pointsRmse / n);
  figures.brier /= n;
  figures.agreement /= n;
}

// Measures without changing weights: the gradient is computed along the way and dropped. Slices of
// 1024 limit the size of the matrices and do not affect the weighting, because the figures are
// plain sums until finish.
PassFigures evaluate(Mlp& net, const ExampleSet& set, const std::vector<std::size_t>& indices) {
  PassFigures figures;
  Matrix input, gradient;
  std::vector<std::size_t> slice;
  for (std::size_t start = 0; start < indices.size(); start += 1024) {
    slice.assign(indices.begin() + std::ptrdiff_t(start),
                 indices.begin() + std::ptrdiff_t(std::min(indices.size(), start + 1024)));
    gatherInputs(set, slice, input);
    lossAndGradient(set, slice, net.forward(input), gradient, figures);
  }
  finish(figures);
  return figures;
}

// Everything a stopped run needs to go on.
struct Checkpoint {
  // Counts completed epochs, so the next one to run is epoch + 1.
  int epoch = 0;
  // The rate for the next epoch, already decayed when the checkpoint is saved.
  float learningRate = 0;
  // High enough that the first finite held-out loss counts as a gain.
  double bestLoss = 1e300;
  int bestEpoch = 0;
  int epochsWithoutGain = 0;
  nlohmann::json history = nlohmann::json::array();
  // The network being trained, kept apart from `best` because training goes on from the latest
  // weights even after an epoch without gain.
  Mlp net;
  Mlp best;

  void save(const std::filesystem::path& path) const {
    // Writes beside the target and renames at the end, so a run stopped halfway through writing
    // leaves the previous checkpoint in place.
    const std::filesystem::path temporary = path.string() + ".part";
    {
      std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
      const std::string header = nlohmann::json{
          {"epoch", epoch},
          {"learningRate", learningRate},
          {"bestLoss", bestLoss},
          {"bestEpoch", bestEpoch},
          {"epochsWithoutGain", epochsWithoutGain},
          {"history", history}}.dump();
      // The header's length comes first, in the machine's own byte order, because the networks
      // follow directly after the text and the reader must know where they begin.
      const std::uint64_t length = header.size();
      out.write(reinterpret_cast<const char*>(&length), sizeof length);
      out << header;
      net.save(out);
      best.save(out);
      // Flushing before the check brings out write errors that would otherwise stay hidden in the
      // buffer until the stream closes.
      out.flush();
      if (!out) throw std::runtime_error("cannot write " + temporary.string());
    }
    std::filesystem::rename(temporary, path);
  }

  static Checkpoint load(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::uint64_t length = 0;
    in.read(reinterpret_cast<char*>(&length), sizeof length);
    // The limit of 16 MiB stops a garbage length from causing a huge allocation.
    if (!in || length > (1u << 24)) throw std::runtime_error("damaged checkpoint " + path.string());
    std::string header(length, '\0');
    in.read(header.data(), std::streamsize(length));
    const auto json = nlohmann::json::parse(header);
    Checkpoint c;
    c.epoch = json.at("epoch");
    c.learningRate = json.at("learningRate");
    c.bestLoss = json.at("bestLoss");
    c.bestEpoch = json.at("bestEpoch");
    c.epochsWithoutGain = json.at("epochsWithoutGain");
    c.history = json.at("history");
    // The two networks have no labels in the file, so they must be read in the order save wrote
    // them.
    c.net = Mlp::load(in);
    c.best = Mlp::load(in);
    return c;
  }
};

void writeModel(const Mlp& net, ExampleKind kind, const std::filesystem::path& path) {
  DenseNet dense(net.toLayers(outputWidth(kind)));
  // The head's own shape check, as the player will make it when loading.
  switch (kind) {
    case ExampleKind::hand:
      HandHead{dense};
      break;
    case ExampleKind::play:
      PlayHead{dense};
      break;
    case ExampleKind::world:
      WorldHead{dense};
      break;
  }
  // Comes after the head check, so a shape that the head rejects by throwing leaves an existing
  // model file untouched.
  const std::vector<std::uint8_t> bytes = dense.toBytes();
  const std::filesystem::path temporary = path.string() + ".part";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + temporary.string());
  }
  std::filesystem::rename(temporary, path);
}

}  // namespace

// Writes every figure for every kind; those that do not apply stay 0, such as the agreement of a
// hand or world pass.
nlohmann::json PassFigures::toJson() const {
  return {{"loss", loss},
          {"pointsRmse", pointsRmse},
          {"brier", brier},
          {"agreement", agreement},
          {"examples", examples}};
}

nlohmann::json trainHead(const TrainOptions& options) {
  const auto started = std::chrono::steady_clock::now();
  ExampleSet set = ExampleSet::loadAll(options.kind, options.dataDirs);
  std::vector<std::size_t> training, heldOut;
  // The split goes by group and not by example, so near-identical positions of one deal cannot
  // land on both sides and flatter the held-out loss.
  for (std::size_t i = 0; i < set.size(); ++i)
    (isHeldOut(set.group(i)) ? heldOut : training).push_back(i);
  std::mt19937_64 rng(options.seed);
  // Shuffling before the cut makes the kept part a random sample instead of the first files by
  // name. The held-out set is left whole.
  if (options.maxExamples && training.size() > options.maxExamples) {
    std::shuffle(training.begin(), training.end(), rng);
    training.resize(options.maxExamples);
  }
  if (training.empty() || heldOut.empty())
    throw std::runtime_error("no " + std::string(kindName(options.kind)) + " examples to train on");
  std::fprintf(stderr, "%s: %zu training and %zu held-out examples\n",
               std::string(kindName(options.kind)).c_str(), training.size(), heldOut.size());

  std::vector<int> sizes{featureWidth(options.kind)};
  sizes.insert(sizes.end(), options.hidden.begin(), options.hidden.end());
  sizes.push_back(targetWidth(options.kind));

  Checkpoint state;
  if (!options.checkpoint.empty() && std::filesystem::exists(options.checkpoint)) {
    state = Checkpoint::load(options.checkpoint);
    if (state.net.sizes() != sizes)
      throw std::runtime_error("the checkpoint has other layer sizes");
    std::fprintf(stderr, "resuming after epoch %d\n", state.epoch);
    // Moves the generator on so that a resumed run does not repeat the shuffles of the first
    // epochs; after epoch 3 it skips 3000 draws.
    rng.discard(std::uint64_t(state.epoch) * 1000);
  } else {
    // Fine-tuning takes over just the best network of the other run. Its epoch count, learning
    // rate and history are left behind.
    state.net = options.init.empty() ? Mlp(sizes, rng)
                                     : Checkpoint::load(options.init).best.withFreshOptimiser();
    if (state.net.sizes() != sizes)
      throw std::runtime_error("the network to start from has other layer sizes");
    // Gives the run a model to write even if no epoch beats the starting loss.
    state.best = state.net;
    state.learningRate = options.learningRate;
    // Starting from a trained network, its own held-out loss is the one to beat.
    if (!options.init.empty()) state.bestLoss = evaluate(state.net, set, heldOut).loss;
  }

  Matrix input, gradient;
  std::vector<std::size_t> slice;
  // A checkpoint that has already reached either limit skips the loop, and the run then just
  // writes the model and metrics again.
  while (state.epoch < options.maxEpochs && state.epochsWithoutGain < options.patience) {
    std::shuffle(training.begin(), training.end(), rng);
    AdamSettings adam;
    adam.learningRate = state.learningRate;
    PassFigures trainFigures;
    // Rounds up so the remainder is trained on too: 1000 examples in batches of 256 make four
    // batches, the last with 232.
    const std::size_t batches =
        (training.size() + std::size_t(options.batch) - 1) / std::size_t(options.batch);
    for (std::size_t b = 0; b < batches; ++b) {
      const std::size_t start = b * std::size_t(options.batch);
      slice.assign(training.begin() + std::ptrdiff_t(start),
                   training.begin() + std::ptrdiff_t(std::min(training.size(),
                                                              start + std::size_t(options.batch))));
      gatherInputs(set, slice, input);
      // The training figures are gathered while the weights change, so they describe the average
      // over the epoch and not the network at its end.
      lossAndGradient(set, slice, state.net.forward(input), gradient, trainFigures);
      // Receives only the gradient, so no other forward pass may come between the one above and
      // this call.
      state.net.backwardAndStep(gradient, adam);
      if (b % 200 == 0)
        std::fprintf(stderr, "\repoch %d: batch %zu of %zu", state.epoch + 1, b + 1, batches);
    }
    finish(trainFigures);
    const PassFigures heldOutFigures = evaluate(state.net, set, heldOut);
    state.epoch += 1;
    state.history.push_back({{"epoch", state.epoch},
                             {"learningRate", state.learningRate},
                             {"train", trainFigures.toJson()},
                             {"heldOut", heldOutFigures.toJson()}});
    std::fprintf(
        stderr,
        "\repoch %d: train loss %.5f, held-out loss %.5f (rmse %.2f, brier %.4f, agreement %.3f)\n",
        state.epoch, trainFigures.loss, heldOutFigures.loss, heldOutFigures.pointsRmse,
        heldOutFigures.brier, heldOutFigures.agreement);
    // A gain must exceed 0.00001, so tiny improvements on a plateau still use up patience: from
    // 0.50000, a loss of 0.499995 does not count.
    if (heldOutFigures.loss < state.bestLoss - 1e-5) {
      state.bestLoss = heldOutFigures.loss;
      state.bestEpoch = state.epoch;
      state.best = state.net;
      state.epochsWithoutGain = 0;
    } else {
      state.epochsWithoutGain += 1;
    }
    // Decays before saving, so a resumed run does not repeat a rate. The defaults give 0.001,
    // 0.00085, then 0.0007225.
    state.learningRate *= options.decay;
    if (!options.checkpoint.empty()) state.save(options.checkpoint);
  }

  writeModel(state.best, options.kind, options.modelOut);
  // Measured again on the best network, since the last epoch's figures may belong to a worse one.
  const PassFigures best = evaluate(state.best, set, heldOut);
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  // The history includes epochs from before a resume, while the seconds cover this call alone.
  nlohmann::json metrics{{"kind", kindName(options.kind)},
                         {"layers", sizes},
                         {"trainingExamples", training.size()},
                         {"heldOutExamples", heldOut.size()},
                         {"bestEpoch", state.bestEpoch},
                         {"heldOut", best.toJson()},
                         {"history", state.history},
                         {"seconds", seconds}};
  if (!options.metricsOut.empty()) {
    std::ofstream out(options.metricsOut);
    out << metrics.dump(2) << "\n";
  }
  return metrics;
}

}  // namespace ledrin::train
