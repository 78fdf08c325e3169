#pragma once

// SHA-256 (FIPS 180-4) and the lower-case hex form in which digests, salts and tokens travel. The
// engine's own, so that the server and the application derive and check deals with one piece of
// code and no cryptographic library.

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace ledrin {

using Sha256Digest = std::array<unsigned char, 32>;

Sha256Digest sha256(std::string_view bytes);

// Two lower-case hex digits per byte, most significant nibble first.
std::string lowerHex(std::span<const unsigned char> bytes);

}  // namespace ledrin
