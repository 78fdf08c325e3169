// House rules from any JSON: the reader never fails, and what it reads survives its own writer.

#include "fuzz_input.h"
#include "rules.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace ledrin;
  const std::optional<Json> json = fuzz::asJson(data, size);
  if (!json) return 0;
  const GameRules rules = GameRules::fromJson(*json);
  fuzz::require(GameRules::fromJson(rules.toJson()) == rules, "rules round trip");
  return 0;
}
