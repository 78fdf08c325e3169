#pragma once

// Shared by the fuzz targets: the input as text, and the check that stops a run on a property
// violation (a crash is what a fuzzer reports, so a broken round trip is made one).

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace ledrin::fuzz {

inline std::string_view asText(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

inline void require(bool holds, const char* property) {
  if (holds) return;
  std::fprintf(stderr, "property violated: %s\n", property);
  std::abort();
}

}  // namespace ledrin::fuzz
