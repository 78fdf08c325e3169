#pragma once

// The house-rules page's state: the rule-set chips with the preset the current rules are, and
// one section per rule group with its value chips and switches, all in the current language.
// Every change is written to the settings at once, through the gameplay-change check.

#include <QStringList>
#include <QVariantList>
#include <functional>

#include "gameplay_guard.h"
#include "rules.h"

namespace ledrin::app {

class AgreementsPage : public GameplayGuard {
  Q_OBJECT
  // [{ id, label, selected }] in display order.
  Q_PROPERTY(QVariantList presets READ presets NOTIFY changed)
  // The recognised preset's id, or "" for custom rules.
  Q_PROPERTY(QString presetId READ presetId NOTIFY changed)
  Q_PROPERTY(QString presetDescription READ presetDescription NOTIFY changed)
  // [{ id, title, numbers: [{ key, label, inactive, current, options: [{ text, value }], help },
  //    flags: [{ key, label, on, help }] }] in catalogue order, where help is { text, section }:
  //    the rule's explanation and the anchor of the rules section that covers it.
  Q_PROPERTY(QVariantList groups READ groups NOTIFY changed)
  // The keys of the rows that show their explanation. Apart from `groups`, so that opening one
  // does not rebuild every row (and take the keyboard focus away from the one just opened).
  Q_PROPERTY(QStringList explained READ explained NOTIFY explainedChanged)

 public:
  explicit AgreementsPage(QObject* parent = nullptr);
  AgreementsPage(GameSettings& settings, Storage& storage, QObject* parent = nullptr);

  QVariantList presets() const;
  QString presetId() const;
  QString presetDescription() const;
  QVariantList groups() const;
  QStringList explained() const { return _explained; }

  // The preset's rules replace every rule; the preset the rules already are changes nothing.
  Q_INVOKABLE void choosePreset(const QString& id);
  // A value other than the current one; unknown keys and values outside the rule's list are
  // ignored.
  Q_INVOKABLE void chooseNumber(const QString& key, qint64 value);
  Q_INVOKABLE void flip(const QString& key);
  // Shows or hides the rule's explanation. Every row starts closed, so the list stays short.
  Q_INVOKABLE void explain(const QString& key);

 signals:
  void explainedChanged();

 private:
  // Writes `edit(current rules)` to the settings through the check.
  void _change(std::function<GameRules(const GameRules&)> edit);

  QStringList _explained;
};

}  // namespace ledrin::app
