#pragma once

// SHA-256 through OpenSSL's EVP interface, and the lower-case hex form in which digests, salts and
// tokens travel.

#include <array>
#include <span>
#include <string>
#include <string_view>

namespace ledrin::server {

using Sha256Digest = std::array<unsigned char, 32>;

// Throws std::runtime_error when OpenSSL fails, which only a broken installation does.
Sha256Digest sha256(std::string_view bytes);

// Two lower-case hex digits per byte, most significant nibble first.
std::string lowerHex(std::span<const unsigned char> bytes);

}  // namespace ledrin::server
