#pragma once

// Shared by the fuzz targets: the input as text, and the check that stops a run on a property
// violation (a crash is what a fuzzer reports, so a broken round trip is made one).

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string_view>

#include "errors.h"
#include "json_text.h"

namespace ledrin::fuzz {

inline std::string_view asText(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

inline void require(bool holds, const char* property) {
  if (holds) return;
  std::fprintf(stderr, "property violated: %s\n", property);
  std::abort();
}

// Calls `each` with every line of `text`, without its '\n' (a last line without one included).
// Targets that take a sequence of frames or requests read one per line.
template <class Each>
void forEachLine(std::string_view text, Each&& each) {
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    each(text.substr(0, end));
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
  }
}

// The input as the application reads an outside JSON text (the bounded reader with its default
// limits), or none when that reader refuses it.
inline std::optional<Json> asJson(std::string_view text) {
  try {
    return parseJson(text);
  } catch (const FormatException&) {
    return std::nullopt;
  }
}
inline std::optional<Json> asJson(const std::uint8_t* data, std::size_t size) {
  return asJson(asText(data, size));
}

}  // namespace ledrin::fuzz
