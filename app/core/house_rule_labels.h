#pragma once

// The editable house rules as the house-rules page shows them: eleven groups, each with number
// rules (a fixed set of allowed values) and switch rules, and the label of every group and rule
// in the current language.

#include <QString>
#include <cstdint>
#include <string_view>
#include <vector>

#include "rules.h"

namespace ledrin::app {

// A rule with a few allowed values, offered as chips.
struct RuleNumber {
  std::string_view key;
  std::int64_t GameRules::*field;
  std::vector<std::int64_t> values;  // in display order
  // Shown dimmed (but still usable) when this holds; null: always active.
  bool (*inactiveWhen)(const GameRules&) = nullptr;
  // The values on offer when they follow other rules (then `values` is empty).
  std::vector<std::int64_t> (*valuesFor)(const GameRules&) = nullptr;
  // The writer when other rules move with this one.
  GameRules (*writeWith)(const GameRules&, std::int64_t) = nullptr;

  std::vector<std::int64_t> offered(const GameRules& rules) const {
    return valuesFor ? valuesFor(rules) : values;
  }
  std::int64_t read(const GameRules& rules) const { return rules.*field; }
  GameRules write(const GameRules& rules, std::int64_t value) const;
  bool inactive(const GameRules& rules) const { return inactiveWhen && inactiveWhen(rules); }
};

// A rule that is on or off.
struct RuleFlag {
  std::string_view key;
  bool GameRules::*field;

  bool read(const GameRules& rules) const { return rules.*field; }
  GameRules write(const GameRules& rules, bool value) const;
};

struct RuleGroup {
  std::string_view id;
  std::vector<RuleNumber> numbers;
  std::vector<RuleFlag> flags;
};

// The groups in display order.
const std::vector<RuleGroup>& ruleCatalogue();

// Labels in the current language. A group id or rule key that has no label reads as itself.
QString groupTitle(std::string_view groupId);
QString numberLabel(std::string_view key);
// `rules` supplies the amount the barrel's single-try switch names.
QString flagLabel(std::string_view key, const GameRules& rules);
// A chip's text: the number, or "Unlimited" for no limit on the barrel attempts.
QString numberValueLabel(std::string_view key, std::int64_t value);

}  // namespace ledrin::app
