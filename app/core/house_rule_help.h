#pragma once

// What each editable house rule changes at the table, in one plain sentence of the current
// language, and which section of the rules document tells more about it. Kept apart from the
// labels: a label names the rule on its row, the explanation is shown only when the row is opened.

#include <QString>
#include <span>
#include <string_view>

namespace ledrin::app {

struct RuleHelp {
  std::string_view key;      // the `GameRules` field
  QString (*text)();         // the explanation in the current language
  std::string_view section;  // the anchor of a top-level section of the rules document
};

// Every explained rule, in the order of the page.
std::span<const RuleHelp> ruleHelpTable();

// The explanation of the rule, or an empty text for a key that has none.
QString ruleHelp(std::string_view key);
// The anchor of the rules document's section that covers the rule, or an empty text.
QString ruleSection(std::string_view key);

}  // namespace ledrin::app
