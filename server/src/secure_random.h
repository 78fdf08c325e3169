#pragma once

// Secrets and hard-to-guess names from the operating system's cryptographic source (through
// OpenSSL): room codes, session tokens, deal seeds. Nothing here ever falls back to a weaker
// source: when the source fails, the caller gets an exception and no secret.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace ledrin::server {

// 32 symbols, so that one symbol is exactly five bits: the digits and capitals without 0, O, 1
// and I, which people confuse when they read a code aloud or copy it from a screen.
inline constexpr std::string_view kRoomCodeAlphabet = "23456789ABCDEFGHJKLMNPQRSTUVWXYZ";
inline constexpr int kRoomCodeLength = 10;  // 50 bits

// Fills `out`; throws std::runtime_error when the source fails.
void secureRandomBytes(std::span<unsigned char> out);
std::uint64_t secureRandomWord();

// kRoomCodeLength symbols of kRoomCodeAlphabet, upper case as the client sends a typed code.
std::string newRoomCode();
// 128 bits as 32 lower-case hex digits.
std::string newSessionToken();

// Compares two secrets in time that depends on their lengths only, so that an attacker learns
// nothing from how fast a wrong guess is refused. Different lengths are simply unequal.
bool sameSecret(std::string_view a, std::string_view b);

}  // namespace ledrin::server
