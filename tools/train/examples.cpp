/*
 * Stores training examples in memory and moves them to and from disk. An ExampleSet keeps
 * features, targets, masks and groups in four parallel vectors, where example i is row i of each;
 * the row widths come from the kind through shapeOf. Features are quantised once, on add, and stay
 * bytes from then on, while targets remain floats. save and load use the same record layout, and
 * loadAll joins many files into one set.
 */
#include "examples.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <stdexcept>

#include "neural/features.h"
#include "neural/model.h"
#include "neural/world.h"

namespace ledrin::train {

namespace {

constexpr char kMagic[4] = {'L', 'T', 'X', '1'};

// Writes byte by byte, lowest first, so the file is the same on any host: 0x01020304 is written as
// 04 03 02 01.
void writeU32(std::ostream& out, std::uint32_t value) {
  const unsigned char bytes[4] = {
      static_cast<unsigned char>(value), static_cast<unsigned char>(value >> 8),
      static_cast<unsigned char>(value >> 16), static_cast<unsigned char>(value >> 24)};
  out.write(reinterpret_cast<const char*>(bytes), 4);
}

// Each byte is widened to unsigned before its shift; as a plain int, a high top byte would be
// shifted into the sign bit.
std::uint32_t readU32(const unsigned char* p) {
  return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
         std::uint32_t(p[3]) << 24;
}

// Clamping first keeps the result within -127..127, so the cast cannot overflow: 1.5 becomes 127.
// A value of 0.5 gives 63.5, rounds to 64 and reads back as about 0.504.
std::int8_t quantise(float value) {
  return std::int8_t(std::lround(std::clamp(value, -1.0f, 1.0f) * 127.0f));
}

}  // namespace

namespace {

// Name and widths of each kind, taken from the encoders and heads the networks are trained for.
struct KindShape {
  std::string_view name;
  int features;
  int targets;
};

// Indexed by the enum's number, so the rows must stay in the order of ExampleKind. The same
// numbers are written to files as the kind code.
const KindShape& shapeOf(ExampleKind kind) {
  static const KindShape shapes[] = {
      {"hand", HandFeatures::size(), HandHead::kOutputs},
      {"play", PlayFeatures::size(), kActionCount},
      {"world", WorldFeatures::size(), WorldHead::kOutputs},
  };
  return shapes[std::size_t(kind)];
}

}  // namespace

std::string_view kindName(ExampleKind kind) {
  return shapeOf(kind).name;
}

int featureWidth(ExampleKind kind) {
  return shapeOf(kind).features;
}

int targetWidth(ExampleKind kind) {
  return shapeOf(kind).targets;
}

// Both widths are checked before anything is stored, so a rejected example leaves the four vectors
// in step.
void ExampleSet::add(std::span<const float> features, std::span<const float> targets,
                     std::uint32_t group, std::uint64_t legalMask) {
  if (int(features.size()) != featureWidth(_kind) || int(targets.size()) != targetWidth(_kind))
    throw std::invalid_argument("example of the wrong width for " + std::string(kindName(_kind)));
  for (float value : features) _features.push_back(quantise(value));
  _targets.insert(_targets.end(), targets.begin(), targets.end());
  _masks.push_back(legalMask);
  _groups.push_back(group);
}

void ExampleSet::append(const ExampleSet& other) {
  if (other._kind != _kind) throw std::invalid_argument("appending examples of another kind");
  _features.insert(_features.end(), other._features.begin(), other._features.end());
  _targets.insert(_targets.end(), other._targets.begin(), other._targets.end());
  _masks.insert(_masks.end(), other._masks.begin(), other._masks.end());
  _groups.insert(_groups.end(), other._groups.begin(), other._groups.end());
}

// The count is the total to make room for, not an addition to the current size, and size() does
// not change.
void ExampleSet::reserve(std::size_t count) {
  _features.reserve(count * std::size_t(featureWidth(_kind)));
  _targets.reserve(count * std::size_t(targetWidth(_kind)));
  _masks.reserve(count);
  _groups.reserve(count);
}

// Points into the shared vector at row i; for play examples of width 304, row 2 starts at 608. The
// pointer holds only until a later add, append or reserve reallocates the storage.
const std::int8_t* ExampleSet::features(std::size_t i) const {
  return _features.data() + i * std::size_t(featureWidth(_kind));
}

const float* ExampleSet::targets(std::size_t i) const {
  return _targets.data() + i * std::size_t(targetWidth(_kind));
}

float* ExampleSet::mutableTargets(std::size_t i) {
  return _targets.data() + i * std::size_t(targetWidth(_kind));
}

// The inner block closes the stream before the rename. The temporary file sits beside its target,
// and its .part ending keeps loadAll from picking up one that was left behind.
void ExampleSet::save(const std::filesystem::path& path) const {
  const std::filesystem::path temporary = path.string() + ".part";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    if (!out) throw std::runtime_error("cannot write " + temporary.string());
    out.write(kMagic, 4);
    writeU32(out, std::uint32_t(_kind));
    writeU32(out, std::uint32_t(featureWidth(_kind)));
    writeU32(out, std::uint32_t(targetWidth(_kind)));
    writeU32(out, std::uint32_t(size()));
    for (std::size_t i = 0; i < size(); ++i) {
      writeU32(out, _groups[i]);
      writeU32(out, std::uint32_t(_masks[i]));
      writeU32(out, std::uint32_t(_masks[i] >> 32));
      out.write(reinterpret_cast<const char*>(features(i)), featureWidth(_kind));
      for (int t = 0; t < targetWidth(_kind); ++t) {
        // Copies the float's bits into an integer, so it passes through the same byte order as the
        // other fields and reads back exactly.
        std::uint32_t bits;
        std::memcpy(&bits, &targets(i)[t], 4);
        writeU32(out, bits);
      }
    }
    // Buffered data must reach the file before the check, or a late write error would go unseen
    // and an incomplete file would be renamed into place.
    out.flush();
    if (!out) throw std::runtime_error("cannot write " + temporary.string());
  }
  std::filesystem::rename(temporary, path);
}

ExampleSet ExampleSet::load(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path.string());
  const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)),
                                         std::istreambuf_iterator<char>());
  const auto fault = [&](const std::string& what) {
    return std::runtime_error(path.string() + ": " + what);
  };
  // The header is 20 bytes; testing the size first makes the fixed-offset reads below stay inside
  // the buffer.
  if (bytes.size() < 20 || std::memcmp(bytes.data(), kMagic, 4) != 0)
    throw fault("not an example file");
  const std::uint32_t kindCode = readU32(&bytes[4]);
  // Checked before the cast, because the kind is used to index the table in shapeOf.
  if (kindCode > 2) throw fault("unknown example kind " + std::to_string(kindCode));
  ExampleSet set(static_cast<ExampleKind>(kindCode));
  const int width = featureWidth(set._kind);
  const int targetCount = targetWidth(set._kind);
  if (readU32(&bytes[8]) != std::uint32_t(width) ||
      readU32(&bytes[12]) != std::uint32_t(targetCount))
    throw fault("widths do not match this build's feature schema");
  const std::size_t count = readU32(&bytes[16]);
  // Group and mask take 12 bytes, so a hand record is 12 + 130 + 4 × 2 = 150 bytes and a file of
  // three is 470. The comparison is exact, so surplus bytes are refused as well as missing ones.
  const std::size_t record = 12 + std::size_t(width) + 4 * std::size_t(targetCount);
  if (bytes.size() != 20 + count * record) throw fault("truncated");
  set.reserve(count);
  const unsigned char* p = bytes.data() + 20;
  for (std::size_t i = 0; i < count; ++i, p += record) {
    set._groups.push_back(readU32(p));
    set._masks.push_back(std::uint64_t(readU32(p + 4)) | std::uint64_t(readU32(p + 8)) << 32);
    set._features.insert(set._features.end(), reinterpret_cast<const std::int8_t*>(p + 12),
                         reinterpret_cast<const std::int8_t*>(p + 12 + width));
    for (int t = 0; t < targetCount; ++t) {
      const std::uint32_t bits = readU32(p + 12 + width + 4 * t);
      float value;
      std::memcpy(&value, &bits, 4);
      set._targets.push_back(value);
    }
  }
  return set;
}

ExampleSet ExampleSet::loadAll(ExampleKind kind, const std::vector<std::filesystem::path>& dirs) {
  ExampleSet all(kind);
  // The prefix selects files by name; append then compares the kind in the file's header and
  // throws if the two disagree.
  const std::string prefix = std::string(kindName(kind)) + "-";
  for (const auto& dir : dirs) {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
      const std::string name = entry.path().filename().string();
      if (name.starts_with(prefix) && entry.path().extension() == ".ltx")
        files.push_back(entry.path());
    }
    // Directory iteration has no defined order, so sorting makes the order of examples repeatable.
    // It applies within each directory; the directories keep the order they were given in.
    std::sort(files.begin(), files.end());
    for (const auto& file : files) all.append(load(file));
  }
  return all;
}

// Depends on the group alone, so every program and run splits the same way. The multiplication
// wraps at 32 bits, and the shift folds high bits into the low ones before the remainder is taken.
// Group 0 hashes to 0 and is held out; group 1 leaves remainder 9 and is not.
bool isHeldOut(std::uint32_t group) {
  std::uint32_t h = group * 0x9E3779B1u;
  h ^= h >> 15;
  return h % 10 == 0;
}

}  // namespace ledrin::train
