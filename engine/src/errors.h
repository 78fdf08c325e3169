#pragma once

// The engine's error types. Each `what()` is the exact text of the game's message, so a caller
// that logs or shows it needs no further formatting.

#include <stdexcept>
#include <string>

namespace ledrin {

// A seat's answer broke a rule of the hand: an illegal gift, card or marriage.
class StateError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Stored data (a saved match, a decision log) does not have the required shape.
class FormatException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A value of the wrong JSON type where a stored decision is decoded.
class TypeError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Data from outside broke the protocol's field rules; the frame or record is dropped.
class ProtocolException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace ledrin
