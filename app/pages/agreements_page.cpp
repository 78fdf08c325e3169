/*
 * Presents the house rules as variant lists and applies the choices made there. `presets` and
 * `groups` are built afresh from the catalogue and the current settings at each call, and
 * `changed` signals that they should be read again. The choosing methods drop a key or value they
 * do not recognise and pass the rest as an edit function to `_change`, which hands it to
 * `_guarded` before the settings are touched.
 */
#include "agreements_page.h"

#include <algorithm>

#include "app_strings.h"
#include "game_settings.h"
#include "house_rule_help.h"
#include "house_rule_labels.h"
#include "rule_presets.h"
#include "storage.h"

namespace ledrin::app {

namespace {

QString text(std::string_view view) {
  return QString::fromUtf8(view.data(), qsizetype(view.size()));
}

QVariantMap numberRow(const RuleNumber& number, const GameRules& rules) {
  QVariantList options;
  for (const std::int64_t value : number.offered(rules))
    options.append(
        QVariantMap{{"text", numberValueLabel(number.key, value)}, {"value", qint64(value)}});
  return {{"key", text(number.key)},
          {"label", numberLabel(number.key)},
          {"inactive", number.inactive(rules)},
          {"current", qint64(number.read(rules))},
          {"options", options}};
}

QVariantMap flagRow(const RuleFlag& flag, const GameRules& rules) {
  return {{"key", text(flag.key)},
          {"label", flagLabel(flag.key, rules)},
          {"on", flag.read(rules)}};
}

QVariantMap help(std::string_view key) {
  return {{"text", ruleHelp(key)}, {"section", ruleSection(key)}};
}

// The result points into the catalogue, and the edits passed to `_change` keep that pointer, so
// the catalogue must stay in place. An unknown key gives null.
template <class Rule>
const Rule* findRule(const QString& key, std::vector<Rule> RuleGroup::*rules) {
  for (const RuleGroup& group : ruleCatalogue())
    for (const Rule& rule : group.*rules)
      if (text(rule.key) == key) return &rule;
  return nullptr;
}

}  // namespace

AgreementsPage::AgreementsPage(QObject* parent)
    : AgreementsPage(GameSettings::instance(), Storage::instance(), parent) {}

AgreementsPage::AgreementsPage(GameSettings& settings, Storage& storage, QObject* parent)
    : GameplayGuard(settings, storage, parent) {
  connect(&settings, &GameSettings::changed, this, &GameplayGuard::changed);
  // The lists contain finished label texts, so a change of language makes them stale as well.
  connect(S::instance(), &S::languageChanged, this, &GameplayGuard::changed);
}

QVariantList AgreementsPage::presets() const {
  // Empty when the rules match no preset; an empty optional equals no id, so no entry is then
  // selected.
  const std::optional<std::string_view> current = presetIdFor(_settings.rules());
  QVariantList list;
  for (const RulePreset& preset : rulePresets())
    list.append(QVariantMap{{"id", text(preset.id)},
                            {"label", presetLabel(preset.id)},
                            {"selected", current == preset.id}});
  return list;
}

QString AgreementsPage::presetId() const {
  const std::optional<std::string_view> id = presetIdFor(_settings.rules());
  return id ? text(*id) : QString();
}

QString AgreementsPage::presetDescription() const {
  // Without the qualifier the name would find this member, which takes no argument.
  return ledrin::app::presetDescription(presetIdFor(_settings.rules()));
}

QVariantList AgreementsPage::groups() const {
  const GameRules& rules = _settings.rules();
  QVariantList list;
  for (const RuleGroup& group : ruleCatalogue()) {
    QVariantList numbers, flags;
    for (const RuleNumber& number : group.numbers) {
      QVariantMap row = numberRow(number, rules);
      row.insert("help", help(number.key));
      numbers.append(row);
    }
    for (const RuleFlag& flag : group.flags) {
      QVariantMap row = flagRow(flag, rules);
      row.insert("help", help(flag.key));
      flags.append(row);
    }
    list.append(QVariantMap{{"id", text(group.id)},
                            {"title", groupTitle(group.id)},
                            {"numbers", numbers},
                            {"flags", flags}});
  }
  return list;
}

void AgreementsPage::choosePreset(const QString& id) {
  const RulePreset* preset = presetById(id.toStdString());
  if (!preset || presetId() == id) return;
  const GameRules rules = preset->rules;
  _change([rules](const GameRules&) { return rules; });
}

void AgreementsPage::chooseNumber(const QString& key, qint64 value) {
  const RuleNumber* number = findRule(key, &RuleGroup::numbers);
  if (!number) return;
  // Checked against the current rules, on which the offer can depend; a value outside the list is
  // ignored.
  const std::vector<std::int64_t> offered = number->offered(_settings.rules());
  if (std::ranges::find(offered, value) == offered.end()) return;
  if (number->read(_settings.rules()) == value) return;
  _change([number, value](const GameRules& rules) { return number->write(rules, value); });
}

void AgreementsPage::flip(const QString& key) {
  const RuleFlag* flag = findRule(key, &RuleGroup::flags);
  if (!flag) return;
  // The flag is read inside the edit, so it is inverted from its value at the time the edit runs.
  _change([flag](const GameRules& rules) { return flag->write(rules, !flag->read(rules)); });
}

void AgreementsPage::explain(const QString& key) {
  if (ruleHelp(key.toStdString()).isEmpty()) return;
  // `removeOne` returns false when the key was absent, so one call opens an explanation and the
  // next closes it.
  if (!_explained.removeOne(key)) _explained.append(key);
  emit explainedChanged();
}

void AgreementsPage::_change(std::function<GameRules(const GameRules&)> edit) {
  // The rules are read when the guarded action runs, so an edit of one rule keeps changes made to
  // others in the meantime. The action owns `edit` and does not depend on the caller's variables.
  _guarded([this, edit = std::move(edit)] { _settings.setRules(edit(_settings.rules())); });
}

}  // namespace ledrin::app
