#include "wire.h"

#include "../errors.h"
#include "../json_text.h"

namespace ledrin {

std::size_t utf16Length(std::string_view utf8) {
  std::size_t units = 0;
  for (const char c : utf8) {
    const auto byte = static_cast<unsigned char>(c);
    if ((byte & 0xC0u) == 0x80u) continue;  // a continuation byte adds nothing
    units += (byte & 0xF8u) == 0xF0u ? 2 : 1;
  }
  return units;
}

Json decodeEnvelope(std::string_view text) {
  // No UTF-16 text is longer than its UTF-8 bytes, so short frames skip the count.
  if (text.size() > kMaxFrameLength && utf16Length(text) > kMaxFrameLength)
    throw ProtocolException("frame too large");
  Json frame;
  try {
    // The length is checked above, in the units the protocol counts.
    frame = parseJson(text, {.maxBytes = text.size()});
  } catch (const FormatException& error) {
    // Nothing but a ProtocolException may leave a decoder.
    throw ProtocolException(error.what());
  }
  if (!frame.is_object()) throw ProtocolException("frame is not a JSON object");
  const auto version = frame.find("v");
  const bool supported = version != frame.end() && version->is_number_integer() &&
                         !version->is_number_float() && *version == kProtocolVersion;
  if (!supported)
    throw ProtocolException("unsupported protocol version: " + (version == frame.end()
                                                                    ? std::string("null")
                                                                    : describeJson(*version)));
  return frame;
}

std::string encodeFrame(std::string_view type, const Json& payload) {
  Json frame = Json::object();
  frame["v"] = kProtocolVersion;
  frame["type"] = type;
  for (const auto& [key, value] : payload.items()) frame[key] = value;
  return frame.dump();
}

}  // namespace ledrin
