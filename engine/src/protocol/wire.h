#pragma once

// The envelope of every frame, in either direction: one JSON object holding "v" (the protocol
// version, the integer 1), "type" (the message type tag) and the message's own keys beside them
// at the top level. A frame is at most 16384 UTF-16 code units long, checked before parsing so
// that an oversized frame costs no parse.

#include <cstddef>
#include <string>
#include <string_view>

#include "../rules.h"

namespace ledrin {

constexpr int kProtocolVersion = 1;
constexpr std::size_t kMaxFrameLength = 16384;  // UTF-16 code units

// The length `utf8` would have in UTF-16 code units: one per code point, two for a code point
// beyond U+FFFF (a four-byte sequence). Bytes that are not valid UTF-8 count one each, which is
// never less than the parser will see.
std::size_t utf16Length(std::string_view utf8);

// The frame as a JSON object, or a ProtocolException: "frame too large", "invalid JSON: " and
// the parser's message, "frame is not a JSON object", or "unsupported protocol version: " and the
// value of "v" ("null" when missing).
Json decodeEnvelope(std::string_view text);

// A frame: "v": 1, "type", then the payload's keys in the payload's order, as compact JSON.
std::string encodeFrame(std::string_view type, const Json& payload);

}  // namespace ledrin
