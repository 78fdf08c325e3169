/*
 * Makes text fit for an error message and encodes the frame around it.
 */
#include "error_frame.h"

#include "protocol/messages.h"
#include "utf8.h"

namespace ledrin::server {

namespace {

constexpr std::string_view kEllipsis = "\u2026";

}  // namespace

std::string errorMessageText(std::string_view message) {
  std::string text = validUtf8(message);
  if (firstCharacters(text, kMaxErrorMessageCharacters).size() == text.size()) return text;
  // One character is left for the ellipsis: 600 characters become 511 plus one, 512 in all.
  std::string cut(firstCharacters(text, kMaxErrorMessageCharacters - 1));
  return cut += kEllipsis;
}

std::string errorFrame(std::string_view code, std::string_view message) {
  return ServerMessage(ErrorMsg{std::string(code), errorMessageText(message)}).encode();
}

}  // namespace ledrin::server
