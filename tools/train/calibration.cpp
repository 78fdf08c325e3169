/*
 * Runs a saved hand network over the held-out hand examples and measures how far its probabilities
 * can be believed. One pass fills the bins, the Brier sum and the base rate; a second pass scores
 * the constant base rate for comparison. The result is returned as JSON, and the bins also go to a
 * CSV file if a path is given.
 */
#include "calibration.h"

#include <fstream>
#include <iterator>
#include <stdexcept>

#include "examples.h"
#include "neural/model.h"

namespace ledrin::train {

nlohmann::json runCalibration(const CalibrationOptions& options) {
  std::ifstream file(options.model, std::ios::binary);
  if (!file) throw std::runtime_error("cannot read " + options.model.string());
  // The extra parentheses around the first iterator keep this from being parsed as a function
  // declaration.
  const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)),
                                        std::istreambuf_iterator<char>());
  HandHead head(DenseNet::fromBytes(bytes));
  const ExampleSet set = ExampleSet::loadAll(ExampleKind::hand, options.dataDirs);

  // Holds sums while examples are read; they become means only when the rows are written.
  struct Bin {
    double predicted = 0, observed = 0;
    std::size_t count = 0;
  };
  std::vector<Bin> bins(std::size_t(options.bins));
  std::vector<float> features(std::size_t(featureWidth(ExampleKind::hand)));
  double brier = 0, baseRate = 0;
  std::size_t count = 0;
  for (std::size_t i = 0; i < set.size(); ++i) {
    if (!isHeldOut(set.group(i))) continue;
    // Stored features are bytes, so they are scaled back to floats in one buffer that is reused
    // for each example.
    for (std::size_t k = 0; k < features.size(); ++k)
      features[k] = featureValue(set.features(i)[k]);
    const double p = HandHead::makesOrder(head.evaluate(features.data()));
    const double observed = set.targets(i)[1];
    brier += (p - observed) * (p - observed);
    baseRate += observed;
    ++count;
    // The bin is the truncated product: with 10 bins, 0.37 falls in bin 3. A probability of
    // exactly 1 would give 10, one past the end, and is put in the last bin.
    Bin& bin = bins[std::min(bins.size() - 1, std::size_t(p * double(bins.size())))];
    bin.predicted += p;
    bin.observed += observed;
    bin.count += 1;
  }
  if (count == 0) throw std::runtime_error("no held-out hand examples");
  baseRate /= double(count);
  // The Brier score of always predicting the base rate, for comparison.
  double climatology = 0;
  // Needs its own pass because the base rate is known only after the first. With outcomes of just
  // 0 and 1 and a base rate of 0.6 the mean is 0.24; a network has to score lower to beat the
  // constant guess.
  for (std::size_t i = 0; i < set.size(); ++i)
    if (isHeldOut(set.group(i))) {
      const double observed = set.targets(i)[1];
      climatology += (baseRate - observed) * (baseRate - observed);
    }

  nlohmann::json rows = nlohmann::json::array();
  std::ofstream csv;
  if (!options.csvOut.empty()) {
    csv.open(options.csvOut);
    csv << "bin_low,bin_high,mean_predicted,observed_rate,examples\n";
  }
  for (std::size_t b = 0; b < bins.size(); ++b) {
    const Bin& bin = bins[b];
    // Empty bins have no mean and are left out, so there can be fewer rows than bins.
    if (bin.count == 0) continue;
    const double low = double(b) / double(bins.size()), high = double(b + 1) / double(bins.size());
    const double predicted = bin.predicted / double(bin.count);
    const double observed = bin.observed / double(bin.count);
    rows.push_back({{"low", low},
                    {"high", high},
                    {"predicted", predicted},
                    {"observed", observed},
                    {"examples", bin.count}});
    if (csv)
      csv << low << "," << high << "," << predicted << "," << observed << "," << bin.count << "\n";
  }
  return {{"examples", count},
          {"brier", brier / double(count)},
          {"brierOfBaseRate", climatology / double(count)},
          {"baseRate", baseRate},
          {"bins", rows}};
}

}  // namespace ledrin::train
