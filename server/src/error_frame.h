#pragma once

// The server's `error` frames. A message may quote what a client sent (a refused frame's reason
// names the value it found, and the JSON parser quotes the text it had read when it stopped,
// which may end inside a character), so it is made fit to send first: valid UTF-8, and short
// enough that the frame stays far within the protocol's frame limit however its characters are
// escaped (at most six units each).

#include <cstddef>
#include <string>
#include <string_view>

namespace ledrin::server {

// The most characters an error's message holds.
inline constexpr std::size_t kMaxErrorMessageCharacters = 512;

// `message` as an error carries it: bytes that are not UTF-8 become U+FFFD, and a longer text
// keeps its first kMaxErrorMessageCharacters - 1 characters and ends in "…".
std::string errorMessageText(std::string_view message);

// The encoded `error` frame: `code` and `message` as errorMessageText shapes it.
std::string errorFrame(std::string_view code, std::string_view message);

}  // namespace ledrin::server
