#pragma once

// Card indices arriving from outside the process (saved games, decision logs, the wire). Every
// reader of such data turns a JSON value into a `Card` here, so an index outside 0..23 is
// rejected with the same words wherever it was found.

#include "card.h"
#include "rules.h"

namespace ledrin {

// The card whose index `value` is. Throws ProtocolException "expected an int" when `value` is not
// a JSON integer (a real such as 3.0 included), and "card index out of range: " followed by the
// value when it is an integer outside 0..23.
Card cardFromIndexChecked(const Json& value);

}  // namespace ledrin
