#pragma once

// Writing the crash event file from a signal handler: only write(2) on a file descriptor, no
// allocation, no locks, no stdio.

#include <cstddef>

namespace ledrin::kit {

void writeFully(int fd, const char* data, std::size_t size) noexcept;
void writeText(int fd, const char* text) noexcept;  // up to the terminating NUL
void writeDecimal(int fd, long long value) noexcept;
// `text` as a quoted JSON string. Bytes that are not valid UTF-8 become '?' so that the line
// stays readable JSON whatever an exception message contains.
void writeJsonString(int fd, const char* text, std::size_t size) noexcept;

}  // namespace ledrin::kit
