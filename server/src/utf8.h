#pragma once

// Small tools for UTF-8 text that came from outside and goes out again: to a client's screen, in
// a name or an error's message.

#include <cstddef>
#include <string>
#include <string_view>

namespace ledrin::server {

// `text` with every byte that is not part of a well-formed UTF-8 character replaced by U+FFFD,
// as the log writes it; valid text comes back unchanged.
std::string validUtf8(std::string_view text);

// The first `count` characters (code points) of valid UTF-8 `text`, or all of it when it is
// shorter. Never ends inside a character.
std::string_view firstCharacters(std::string_view text, std::size_t count);

}  // namespace ledrin::server
