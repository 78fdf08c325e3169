#pragma once

// How well the hand network's probability of making a contract matches what happened: the held-out
// hand examples sorted into bins of predicted probability, each bin's mean prediction against its
// observed rate, and the Brier score over all of them.

#include <filesystem>
#include <vector>

#include <nlohmann/json.hpp>

namespace ledrin::train {

struct CalibrationOptions {
  std::vector<std::filesystem::path> dataDirs;
  std::filesystem::path model;   // hand.bin
  std::filesystem::path csvOut;  // one row per bin
  int bins = 10;
};

nlohmann::json runCalibration(const CalibrationOptions& options);

}  // namespace ledrin::train
