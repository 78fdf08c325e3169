#pragma once

// Training examples and the files that hold them.
//
// An example is a feature vector of one network, quantised to bytes, its targets, the legal
// actions (play examples only) and a group: the seed of the deal it came from, so that the
// held-out split never puts positions of one deal on both sides.
//
// Features lie in −1..1 (bits and clamped scalars) and are stored as round(x · 127): a bit reads
// back exactly, a scalar to within 1/254.
//
// File layout (little-endian), one file per kind and chunk of deals:
//   offset 0   magic "LTX1" (bytes 4C 54 58 31)
//          4   kind: 0 hand, 1 play, 2 world
//          8   feature width
//         12   target width
//         16   example count n
//         20   n records of: group (u32), legal-action mask (u64), features (int8 × width),
//              targets (float × target width)

#include <cstdint>
#include <filesystem>
#include <span>
#include <string_view>
#include <vector>

namespace ledrin::train {

enum class ExampleKind { hand, play, world };

std::string_view kindName(ExampleKind kind);
// Feature and target widths of a kind: hand 130 → 2 (points ÷ 300, made 0..1), play 304 → 48
// (a distribution over the actions), world 197 → 4 (points ÷ 300 of the seat to move, the next
// seat and the one after it, declarer made 0..1).
int featureWidth(ExampleKind kind);
int targetWidth(ExampleKind kind);

class ExampleSet {
 public:
  explicit ExampleSet(ExampleKind kind) : _kind(kind) {}

  void add(std::span<const float> features, std::span<const float> targets, std::uint32_t group,
           std::uint64_t legalMask = 0);
  void append(const ExampleSet& other);
  void reserve(std::size_t count);

  ExampleKind kind() const { return _kind; }
  std::size_t size() const { return _groups.size(); }
  const std::int8_t* features(std::size_t i) const;
  const float* targets(std::size_t i) const;
  std::uint32_t group(std::size_t i) const { return _groups[i]; }
  std::uint64_t legalMask(std::size_t i) const { return _masks[i]; }
  float* mutableTargets(std::size_t i);

  // Written to a temporary file and renamed, so a file present is a file complete.
  void save(const std::filesystem::path& path) const;
  // Throws std::runtime_error naming the file on any fault.
  static ExampleSet load(const std::filesystem::path& path);
  // Every "<kind>-*.ltx" in the directories, in name order.
  static ExampleSet loadAll(ExampleKind kind, const std::vector<std::filesystem::path>& dirs);

 private:
  ExampleKind _kind;
  std::vector<std::int8_t> _features;
  std::vector<float> _targets;
  std::vector<std::uint64_t> _masks;
  std::vector<std::uint32_t> _groups;
};

// Held out for validation: one deal in ten, chosen by a hash of its group.
bool isHeldOut(std::uint32_t group);

inline float featureValue(std::int8_t stored) {
  return float(stored) / 127.0f;
}

}  // namespace ledrin::train
