#include "card_codec.h"

#include <cstdint>

#include "errors.h"
#include "json_text.h"

namespace ledrin {

Card cardFromIndexChecked(const Json& value) {
  if (!value.is_number_integer()) throw ProtocolException("expected an int");
  // Unsigned JSON numbers may exceed the signed range, so each signedness is compared as itself.
  const bool inRange =
      value.is_number_unsigned()
          ? value.get<std::uint64_t>() < std::uint64_t(kDeckSize)
          : value.get<std::int64_t>() >= 0 && value.get<std::int64_t>() < kDeckSize;
  if (!inRange) throw ProtocolException("card index out of range: " + describeJson(value));
  return Card::fromIndex(value.get<int>());
}

}  // namespace ledrin
