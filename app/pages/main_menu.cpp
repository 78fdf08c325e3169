/*
 * Works out which entries the menu offers from two values, the running game and whether a save
 * exists, and signals QML when either changes.
 */
#include "main_menu.h"

#include "constants.h"
#include "saved_game.h"
#include "storage.h"

namespace ledrin::app {

void MainMenu::setRunningGame(int running) {
  if (running == _running) return;
  _running = running;
  emit changed();
}

void MainMenu::setHasSave(bool hasSave) {
  if (hasSave == _hasSave) return;
  _hasSave = hasSave;
  emit changed();
}

// During an online match this gives resume, leave and settings; with nothing running and no save,
// newGame, playOnline, statistics and settings.
QStringList MainMenu::entries() const {
  QStringList list;
  if (canResume()) list << QStringLiteral("resume");
  if (_running == online) list << QStringLiteral("leave");
  if (_running != online)
    list << QStringLiteral("newGame") << QStringLiteral("playOnline")
         << QStringLiteral("statistics");
  list << QStringLiteral("settings");
  return list;
}

void MainMenu::refreshSave() {
  setHasSave(SavedGame::load().has_value());
}

void MainMenu::forgetSave() {
  Storage::instance().clearGameState();
  // The flag is set directly, without reading the store again.
  setHasSave(false);
}

QUrl MainMenu::websiteUrl(const QString& languageCode) {
  return Constants::websiteFor(languageCode);
}

QUrl MainMenu::legalNoticeUrl() {
  return QUrl(QString::fromLatin1(Constants::kLegalNotice));
}

}  // namespace ledrin::app
