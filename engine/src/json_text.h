#pragma once

// The one way outside JSON text becomes a value: a saved match, the settings' rules, archived and
// imported matches, the server's configuration and every protocol frame are read through
// `parseJson`, which refuses a text that is too large or nested too deep before the parser sees
// it: building, copying and printing a value each recurse once per level of nesting, and about
// 100,000 levels (a 200 KB file) exhaust the stack.
//
// Messages about a value that failed a check describe it with `describeJson`, never with
// `dump()`: the value came from outside and may be megabytes long or arbitrarily deep.

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

#include "rules.h"

namespace ledrin {

// The deepest document any of our formats writes nests seven levels (an archived match's hand
// record inside its hand inside its list); the limit leaves ample room for a format to grow.
inline constexpr int kMaxJsonDepth = 64;
// Far above any file of ours (a 200-hand archived match is about 1 MB).
inline constexpr std::size_t kMaxJsonFileBytes = std::size_t(16) << 20;

struct JsonLimits {
  std::size_t maxBytes = kMaxJsonFileBytes;
  int maxDepth = kMaxJsonDepth;
  // JSON leaves a repeated key to the reader, and ours would keep the last value silently. A
  // format whose every member is checked (an imported match) refuses it instead.
  bool rejectDuplicateKeys = false;
};

// One JSON document: throws FormatException with one of "JSON text of N bytes is larger than the
// limit of M", "JSON nested deeper than D levels", "duplicated key \"k\"" or "invalid JSON: " and
// the parser's message (syntax, and numbers beyond a double's range).
Json parseJson(std::string_view text, const JsonLimits& limits = {});

// The JSON document in the file at `path`: `parseJson` of its text, read only from a regular file
// (a device or a pipe would never end, or block) and never beyond `limits.maxBytes`. Throws
// FormatException for what the file holds and std::runtime_error when it cannot be read.
Json parseJsonFile(const std::filesystem::path& path, const JsonLimits& limits = {});

// How deep `text` nests arrays and objects (0 for a scalar), counting no bracket inside a string;
// stops counting as soon as `stopAbove` is passed. Linear, and no recursion.
int jsonNestingDepth(std::string_view text, int stopAbove);

// A value for an error message, bounded whatever it holds: a number, true, false or null as
// written; a text quoted and cut after 32 characters; a list or an object by its kind and size.
std::string describeJson(const Json& value);

}  // namespace ledrin
