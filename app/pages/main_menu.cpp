/*
 * Derives the menu's entries and layout from two facts, whether a match runs and whether a saved
 * one waits, plus the page's size. The setters emit `changed` only on a real change, which makes
 * QML read the entries again. The layout functions keep no state, so QML passes in the entry count
 * and widths itself.
 */
#include "main_menu.h"

#include <algorithm>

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

bool MainMenu::tallLayout(double height, int entries) {
  // Five entries need 54 + 28 + 310 + 48 + 28 + 56 + 42 = 566, more than the 520 minimum; four
  // need 492, so 520 decides.
  const double column = entries <= 0 ? 0
                                     : kTallTitleHeight + kTallSpacing + entries * kEntryHeight +
                                           (entries - 1) * kEntrySpacing + kTallSpacing +
                                           kRoundButtonHeight + kFooterHeight;
  return height >= std::max(kTallLayoutHeight, column);
}

namespace {

double wideBlock(double pageWidth) {
  return std::max(0.0, std::min(MainMenu::kWideBlockWidth, pageWidth - 40));
}

}  // namespace

int MainMenu::wideColumns(double pageWidth, int entries, double minEntryWidth) {
  if (entries <= 0) return 1;
  const double block = wideBlock(pageWidth);
  // The last entry in a row has no gap after it, so one gap is added to the block: 620 wide with
  // entries of 200 gives 632 / 212, so 2.
  const int fit = int((block + kEntrySpacing) / (std::max(1.0, minEntryWidth) + kEntrySpacing));
  const int widest = std::clamp(fit, 1, entries);
  // Balanced: the fewest rows the widest rows allow, then as few columns as keep that count.
  const int rows = (entries + widest - 1) / widest;
  // Five entries where four would fit take 2 rows, hence 3 columns: rows of 3 and 2 instead of 4
  // and 1.
  return (entries + rows - 1) / rows;
}

double MainMenu::wideEntryWidth(double pageWidth, int columns) {
  const int count = std::max(1, columns);
  return std::min(kWideEntryWidth, (wideBlock(pageWidth) - (count - 1) * kEntrySpacing) / count);
}

void MainMenu::refreshSave() {
  setHasSave(SavedGame::load().has_value());
}

void MainMenu::forgetSave() {
  Storage::instance().clearGameState();
  setHasSave(false);
}

QUrl MainMenu::websiteUrl(const QString& languageCode) {
  return Constants::websiteFor(languageCode);
}

QUrl MainMenu::legalNoticeUrl() {
  return QUrl(QString::fromLatin1(Constants::kLegalNotice));
}

}  // namespace ledrin::app
