#include "rules.h"

#include <cstdint>
#include <type_traits>

namespace ledrin {

namespace {
constexpr int countFields() {
  int count = 0;
  GameRules::forEachField([&](std::string_view, auto) { ++count; });
  return count;
}
static_assert(countFields() == GameRules::kFieldCount, "every field must be visited once");
}  // namespace

Json GameRules::toJson() const {
  Json json = Json::object();
  forEachField(
      [&](std::string_view name, auto member) { json[std::string(name)] = this->*member; });
  return json;
}

GameRules GameRules::fromJson(const Json& json) {
  GameRules rules;
  if (!json.is_object()) return rules;
  forEachField([&](std::string_view name, auto member) {
    auto it = json.find(std::string(name));
    if (it == json.end()) return;
    using Field = std::remove_reference_t<decltype(rules.*member)>;
    if constexpr (std::is_same_v<Field, bool>) {
      if (it->is_boolean()) rules.*member = it->template get<bool>();
    } else {
      // An unsigned value beyond the signed 64-bit range is no field value either.
      if (it->is_number_integer() &&
          !(it->is_number_unsigned() &&
            it->template get<std::uint64_t>() > std::uint64_t(INT64_MAX)))
        rules.*member = it->template get<std::int64_t>();
    }
  });
  return rules;
}

}  // namespace ledrin
