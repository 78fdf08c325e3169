#include "utf8.h"

#include <nlohmann/json.hpp>

namespace ledrin::server {

namespace {

bool isContinuation(char byte) {
  return (static_cast<unsigned char>(byte) & 0xC0u) == 0x80u;
}

}  // namespace

std::string validUtf8(std::string_view text) {
  // The JSON writer's replacing mode is a complete UTF-8 decoder; its output reads back as the
  // text with U+FFFD for each byte it refused.
  using Json = nlohmann::json;
  const std::string quoted =
      Json(std::string(text)).dump(-1, ' ', false, Json::error_handler_t::replace);
  return Json::parse(quoted).get<std::string>();
}

std::string_view firstCharacters(std::string_view text, std::size_t count) {
  std::size_t characters = 0;
  for (std::size_t i = 0; i < text.size(); ++i)
    if (!isContinuation(text[i]) && characters++ == count) return text.substr(0, i);
  return text;
}

}  // namespace ledrin::server
