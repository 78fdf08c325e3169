#include "json_text.h"

#include <fstream>
#include <stdexcept>
#include <vector>

#include "errors.h"

namespace ledrin {

namespace {

constexpr std::size_t kDescribedTextLength = 32;

// Parses with a callback that keeps, per open object, the keys seen so far. The callback parser
// is slower than the plain one, so only readers that ask for it pay.
Json parseRejectingDuplicates(std::string_view text) {
  std::vector<std::vector<std::string>> keys;  // one entry per open container; arrays stay empty
  const Json::parser_callback_t check = [&keys](int, Json::parse_event_t event, Json& parsed) {
    switch (event) {
      case Json::parse_event_t::object_start:
      case Json::parse_event_t::array_start:
        keys.emplace_back();
        break;
      case Json::parse_event_t::object_end:
      case Json::parse_event_t::array_end:
        keys.pop_back();
        break;
      case Json::parse_event_t::key: {
        const auto& key = parsed.get_ref<const std::string&>();
        std::vector<std::string>& seen = keys.back();
        // Our objects have a few dozen keys at most: a list beats a set here.
        for (const std::string& earlier : seen)
          if (earlier == key) throw FormatException("duplicated key " + describeJson(parsed));
        seen.push_back(key);
        break;
      }
      case Json::parse_event_t::value:
        break;
    }
    return true;
  };
  return Json::parse(text, check);
}

}  // namespace

int jsonNestingDepth(std::string_view text, int stopAbove) {
  int depth = 0;
  int deepest = 0;
  bool inString = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      if (c == '\\')
        ++i;  // the escaped character, a quote among them, cannot end the string
      else if (c == '"')
        inString = false;
      continue;
    }
    switch (c) {
      case '"':
        inString = true;
        break;
      case '[':
      case '{':
        if (++depth > deepest && (deepest = depth) > stopAbove) return deepest;
        break;
      case ']':
      case '}':
        --depth;  // an unbalanced text goes negative here and is the parser's to refuse
        break;
      default:
        break;
    }
  }
  return deepest;
}

Json parseJson(std::string_view text, const JsonLimits& limits) {
  if (text.size() > limits.maxBytes)
    throw FormatException("JSON text of " + std::to_string(text.size()) +
                          " bytes is larger than the limit of " + std::to_string(limits.maxBytes));
  if (jsonNestingDepth(text, limits.maxDepth) > limits.maxDepth)
    throw FormatException("JSON nested deeper than " + std::to_string(limits.maxDepth) + " levels");
  try {
    return limits.rejectDuplicateKeys ? parseRejectingDuplicates(text) : Json::parse(text);
  } catch (const Json::exception& error) {
    // A syntax error, and also a number too large for a double (1e999), which the parser reports
    // as out of range.
    throw FormatException(std::string("invalid JSON: ") + error.what());
  }
}

Json parseJsonFile(const std::filesystem::path& path, const JsonLimits& limits) {
  std::error_code error;
  const std::filesystem::file_status status = std::filesystem::status(path, error);
  if (!std::filesystem::exists(status))
    throw std::runtime_error("cannot read " + path.string() + ": no such file");
  if (!std::filesystem::is_regular_file(status))
    throw std::runtime_error("cannot read " + path.string() + ": not a regular file");
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path.string());
  // One byte more than allowed tells a file at the limit from a larger one.
  std::string text(limits.maxBytes + 1, '\0');
  in.read(text.data(), std::streamsize(text.size()));
  if (in.bad()) throw std::runtime_error("cannot read " + path.string());
  text.resize(std::size_t(in.gcount()));
  if (text.size() > limits.maxBytes)
    throw FormatException("JSON file larger than the limit of " + std::to_string(limits.maxBytes) +
                          " bytes");
  return parseJson(text, limits);
}

std::string describeJson(const Json& value) {
  switch (value.type()) {
    case Json::value_t::array:
      return "a list of " + std::to_string(value.size());
    case Json::value_t::object:
      return "an object of " + std::to_string(value.size()) + " keys";
    case Json::value_t::string: {
      const auto& text = value.get_ref<const std::string&>();
      if (text.size() <= kDescribedTextLength)
        return value.dump(-1, ' ', false, Json::error_handler_t::replace);
      // Cut on a character boundary, so the message stays valid UTF-8.
      std::size_t cut = kDescribedTextLength;
      while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0u) == 0x80u) --cut;
      return Json(text.substr(0, cut)).dump(-1, ' ', false, Json::error_handler_t::replace) + "…";
    }
    default:
      return value.dump();  // a number, a boolean or null: a few characters
  }
}

}  // namespace ledrin
