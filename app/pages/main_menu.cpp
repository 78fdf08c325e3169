#include "main_menu.h"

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

QStringList MainMenu::entries() const {
  QStringList list;
  if (canResume()) list << QStringLiteral("resume");
  if (_running == online) list << QStringLiteral("leave");
  if (_running != online) list << QStringLiteral("newGame") << QStringLiteral("playOnline");
  list << QStringLiteral("settings");
  return list;
}

}  // namespace ledrin::app
