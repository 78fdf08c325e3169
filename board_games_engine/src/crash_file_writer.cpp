/*
 * Formats text, numbers and JSON strings straight onto a file descriptor, using stack memory
 * alone. The public functions end in writeFully, which deals with short and interrupted writes.
 * JSON strings are checked one UTF-8 sequence at a time and pass through a small buffer, which is
 * emptied before the function returns, so output of successive calls stays in order. Write errors
 * are not reported: the rest of that piece is dropped.
 */
#include "crash_file_writer.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <initializer_list>

namespace ledrin::kit {

namespace {

// Collects small pieces on the stack so that a string costs a few write calls, not one per byte.
class FdBuffer {
 public:
  explicit FdBuffer(int fd) noexcept : _fd(fd) {}
  ~FdBuffer() { flush(); }
  void put(char c) noexcept {
    if (_size == sizeof _bytes) flush();
    _bytes[_size++] = c;
  }
  void flush() noexcept {
    writeFully(_fd, _bytes, _size);
    _size = 0;
  }

 private:
  int _fd;
  char _bytes[256];
  std::size_t _size = 0;
};

// The length of the UTF-8 sequence starting at `text[0]`, or 0 when it is not valid there.
std::size_t utf8SequenceLength(const unsigned char* text, std::size_t available) noexcept {
  const unsigned char lead = text[0];
  std::size_t length = lead < 0x80                   ? 1
                       : lead >= 0xC2 && lead < 0xE0 ? 2
                       : lead >= 0xE0 && lead < 0xF0 ? 3
                       : lead >= 0xF0 && lead < 0xF5 ? 4
                                                     : 0;
  // A sequence cut off by the end of the text is refused here, before its missing bytes could be
  // read: 0xC3 as the last byte gives 0.
  if (length == 0 || length > available) return 0;
  // Overlong forms, UTF-16 surrogates and code points past U+10FFFF are not UTF-8 either.
  const unsigned char second = text[length > 1 ? 1 : 0];
  if ((lead == 0xE0 && second < 0xA0) || (lead == 0xED && second > 0x9F) ||
      (lead == 0xF0 && second < 0x90) || (lead == 0xF4 && second > 0x8F)) {
    return 0;
  }
  for (std::size_t i = 1; i < length; ++i) {
    // Continuation bytes have the bit pattern 10xxxxxx.
    if ((text[i] & 0xC0) != 0x80) return 0;
  }
  return length;
}

void putEscaped(FdBuffer& out, unsigned char c) noexcept {
  static constexpr char kHex[] = "0123456789abcdef";
  out.put('\\');
  switch (c) {
    case '"':
      out.put('"');
      return;
    case '\\':
      out.put('\\');
      return;
    case '\n':
      out.put('n');
      return;
    case '\t':
      out.put('t');
      return;
    case '\r':
      out.put('r');
      return;
    default:
      for (char d : {'u', '0', '0', kHex[c >> 4], kHex[c & 0xF]}) out.put(d);
  }
}

}  // namespace

void writeFully(int fd, const char* data, std::size_t size) noexcept {
  while (size > 0) {
    const ssize_t written = ::write(fd, data, size);
    // A signal arriving before anything was written is no failure, so the same bytes are tried
    // again.
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return;
    data += written;
    size -= static_cast<std::size_t>(written);
  }
}

void writeText(int fd, const char* text) noexcept {
  writeFully(fd, text, std::strlen(text));
}

void writeDecimal(int fd, long long value) noexcept {
  char digits[24];
  int at = sizeof digits;
  // Negating as unsigned keeps the smallest long long well defined, whose positive value does not
  // fit the signed type.
  unsigned long long magnitude = value < 0 ? 0ULL - static_cast<unsigned long long>(value)
                                           : static_cast<unsigned long long>(value);
  // Digits are filled in from the end of the array, lowest first. The body runs at least once, so
  // 0 is written as "0".
  do {
    digits[--at] = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude > 0);
  if (value < 0) digits[--at] = '-';
  writeFully(fd, digits + at, sizeof digits - at);
}

void writeJsonString(int fd, const char* text, std::size_t size) noexcept {
  const auto* bytes = reinterpret_cast<const unsigned char*>(text);
  FdBuffer out(fd);
  out.put('"');
  for (std::size_t i = 0; i < size;) {
    const std::size_t length = utf8SequenceLength(bytes + i, size - i);
    if (length == 0) {
      out.put('?');
      ++i;
    } else if (length == 1 && (bytes[i] < 0x20 || bytes[i] == '"' || bytes[i] == '\\')) {
      putEscaped(out, bytes[i++]);
    } else {
      for (std::size_t end = i + length; i < end; ++i) out.put(static_cast<char>(bytes[i]));
    }
  }
  // The closing quote reaches the file when the destructor of `out` flushes.
  out.put('"');
}

}  // namespace ledrin::kit
