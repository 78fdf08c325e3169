// A mutator for the targets that read one JSON text: mostly libFuzzer's own byte mutations, and
// now and then one that nests a value of the input in thousands of arrays or objects. Byte
// mutations add a bracket or two at a time and so never get near the depths that exhaust a
// recursive copy or printer (about 100,000 levels); this one gets there in one step and keeps
// the rest of the document valid, so the deep value reaches the reader behind the parser.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <string_view>
#include <vector>

extern "C" std::size_t LLVMFuzzerMutate(std::uint8_t* data, std::size_t size, std::size_t maxSize);

namespace {

// Where a value may begin: the document's start and after every ':', '[' or ',' outside strings.
std::vector<std::size_t> valueStarts(std::string_view text) {
  std::vector<std::size_t> starts{0};
  bool inString = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      if (c == '\\')
        ++i;
      else if (c == '"')
        inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == ':' || c == '[' || c == ',') {
      starts.push_back(i + 1);
    }
  }
  return starts;
}

// One past the value that begins at `start` (after blanks): a bracketed value ends at its
// matching bracket, a string at its closing quote, anything else before the next ',', ']', '}'
// or blank. Broken text simply gives a shorter or longer span; the result is still a mutation.
std::size_t valueEnd(std::string_view text, std::size_t start) {
  std::size_t i = start;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\n' || text[i] == '\t')) ++i;
  int depth = 0;
  bool inString = false;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      if (c == '\\') {
        ++i;
      } else if (c == '"') {
        inString = false;
        if (depth == 0) return i + 1;
      }
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      ++depth;
    } else if (c == ']' || c == '}') {
      if (depth == 0) return i;
      if (--depth == 0) return i + 1;
    } else if (depth == 0 && (c == ',' || c == ' ' || c == '\n')) {
      return i;
    }
  }
  return text.size();
}

std::size_t nest(std::uint8_t* data, std::size_t size, std::size_t maxSize,
                 std::minstd_rand& random) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::vector<std::size_t> starts = valueStarts(text);
  const std::size_t start = starts[random() % starts.size()];
  const std::size_t end = std::max(start, valueEnd(text, start));
  // Arrays cost two bytes a level, objects seven; an empty inner value keeps the text short.
  const bool objects = random() % 3 == 0;
  const bool keepInner = random() % 2 == 0;
  const std::string_view open = objects ? R"({"a":)" : "[";
  const std::string_view close = objects ? "}" : "]";
  const std::string_view inner = keepInner ? text.substr(start, end - start) : "0";
  const std::size_t perLevel = open.size() + close.size();
  const std::size_t fixed = size - (end - start) + inner.size();
  if (fixed >= maxSize) return LLVMFuzzerMutate(data, size, maxSize);
  // Depths spread over powers of two up to 2^17, so that both a limit's edge (64, 65) and a
  // stack's end (10^5) are tried.
  std::size_t levels = (std::size_t(1) << (random() % 18)) + random() % 3;
  levels = std::min(levels, (maxSize - fixed) / perLevel);
  if (levels == 0) return LLVMFuzzerMutate(data, size, maxSize);

  std::string out;
  out.reserve(fixed + levels * perLevel);
  out.append(text.substr(0, start));
  for (std::size_t i = 0; i < levels; ++i) out.append(open);
  out.append(inner);
  for (std::size_t i = 0; i < levels; ++i) out.append(close);
  out.append(text.substr(end));
  std::memcpy(data, out.data(), out.size());
  return out.size();
}

}  // namespace

extern "C" std::size_t LLVMFuzzerCustomMutator(std::uint8_t* data, std::size_t size,
                                               std::size_t maxSize, unsigned int seed) {
  std::minstd_rand random(seed);
  // One in sixteen: deep texts are slow to run and rarely new after the first few.
  if (size == 0 || random() % 16 != 0) return LLVMFuzzerMutate(data, size, maxSize);
  return nest(data, size, maxSize, random);
}
