/*
 * Holds what the options page can change under guard and the texts it shows. Difficulty and reset
 * are wrapped as callbacks and handed to `_guarded` in the base class, so neither writes a setting
 * directly. The texts are computed afresh on each read from the constants and the current
 * language.
 */
#include "options_page.h"

#include <QUrl>

#include "app_strings.h"
#include "constants.h"
#include "game_audio.h"
#include "game_settings.h"
#include "storage.h"
#include "table_strings.h"

namespace ledrin::app {

OptionsPage::OptionsPage(QObject* parent)
    : OptionsPage(GameSettings::instance(), Storage::instance(), parent) {}

OptionsPage::OptionsPage(GameSettings& settings, Storage& storage, QObject* parent)
    : GameplayGuard(settings, storage, parent) {
  // A language switch alters both text properties, which notify through `changed`; without this
  // link their bindings would keep the old language.
  connect(S::instance(), &S::languageChanged, this, &GameplayGuard::changed);
}

void OptionsPage::chooseDifficulty(int difficulty) {
  // Checked before the cast, since QML passes a plain int.
  if (difficulty < 0 || difficulty > int(AiDifficulty::master)) return;
  const auto chosen = AiDifficulty(difficulty);
  if (chosen == _settings.aiDifficulty()) return;
  _guarded([this, chosen] { _settings.setAiDifficulty(chosen); });
}

void OptionsPage::resetAll() {
  kit::DialogHost* host = _host();
  if (!host) return;
  const kit::TableStrings& strings = kit::KitStrings::instance()->current();
  // The answer may arrive after the page is gone; the pointer is then null and nothing is reset.
  QPointer<OptionsPage> self(this);
  host->showConfirm(strings.resetAllTitle, strings.resetAllBody, strings.reset,
                    [self](bool agreed) {
                      if (!self || !agreed) return;
                      self->_guarded([self] { self->_settings.resetToDefaults(); });
                    });
}

bool OptionsPage::soundOutput() const {
  return GameAudio::instance().hasOutput();
}

QString OptionsPage::versionText() const {
  return S::aboutVersion(Constants::version() + QStringLiteral(" (") + Constants::buildNumber() +
                         QLatin1Char(')'));
}

QUrl OptionsPage::websiteUrl() const {
  return Constants::websiteFor(S::language());
}

QString OptionsPage::websiteText() const {
  return Constants::displayAddress(websiteUrl());
}

}  // namespace ledrin::app
