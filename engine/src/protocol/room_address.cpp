/*
 * Writes the URL path that names a room and reads a room code back from a request target. Codes
 * pass through normalizedRoomCode in both directions, before escaping in roomPath and after
 * unescaping in addressedRoom. The reader tells apart a target that is no room address, one whose
 * code is unusable and one that names a room.
 */
#include "room_address.h"

#include <optional>

#include "messages.h"

namespace ledrin {

namespace {

constexpr std::string_view kHexDigits = "0123456789ABCDEF";

bool isUnreserved(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
         c == '.' || c == '_' || c == '~';
}

std::optional<int> hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return std::nullopt;
}

// The bytes a percent-encoded path segment stands for; none for a broken escape or a control
// character.
std::optional<std::string> decodedSegment(std::string_view segment) {
  std::string bytes;
  for (std::size_t i = 0; i < segment.size(); ++i) {
    char c = segment[i];
    if (c == '%') {
      // Two digits must follow. In "%4" i + 2 equals the size and the escape is refused; "%41"
      // gives 4 * 16 + 1 = 65, the letter A.
      if (i + 2 >= segment.size()) return std::nullopt;
      const auto high = hexValue(segment[i + 1]), low = hexValue(segment[i + 2]);
      if (!high || !low) return std::nullopt;
      c = static_cast<char>(*high * 16 + *low);
      i += 2;
    }
    const auto byte = static_cast<unsigned char>(c);
    // Tested after decoding, so "%0A" is refused just like a raw line feed.
    if (byte < 0x20 || byte == 0x7F) return std::nullopt;
    bytes += c;
  }
  return bytes;
}

}  // namespace

std::string roomPath(std::string_view basePath, std::string_view code) {
  std::string path(basePath);
  if (path.empty() || path.back() != '/') path += '/';
  path += kRoomPathSegment;
  path += '/';
  for (const char c : normalizedRoomCode(code)) {
    const auto byte = static_cast<unsigned char>(c);
    if (isUnreserved(byte)) {
      path += c;
    } else {
      path += '%';
      path += kHexDigits[byte >> 4];
      path += kHexDigits[byte & 0xF];
    }
  }
  return path;
}

AddressedRoom addressedRoom(std::string_view target) {
  const std::string_view path = target.substr(0, target.find('?'));
  const std::size_t lastSlash = path.rfind('/');
  if (lastSlash == std::string_view::npos || lastSlash == 0) return {};
  const std::string_view code = path.substr(lastSlash + 1);
  const std::size_t segmentStart = path.rfind('/', lastSlash - 1);
  // Without an earlier slash segmentStart is npos, and adding 1 wraps to 0, so the segment starts
  // at the beginning. This test precedes those on the code, so that other paths are not reported
  // as malformed.
  if (path.substr(segmentStart + 1, lastSlash - segmentStart - 1) != kRoomPathSegment) return {};

  const std::optional<std::string> decoded = decodedSegment(code);
  if (code.empty() || !decoded || decoded->size() > kMaxAddressedCodeBytes)
    return {AddressedRoom::Kind::malformed, {}};
  std::string normalized = normalizedRoomCode(*decoded);
  if (normalized.empty()) return {AddressedRoom::Kind::malformed, {}};
  return {AddressedRoom::Kind::named, std::move(normalized)};
}

}  // namespace ledrin
