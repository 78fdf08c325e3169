#pragma once

// The main menu's state: which entries it offers and how it lays them out. The page is the root
// menu (nothing running) or the in-game menu over a local or online match; QML draws the entries
// this object lists and calls back with the one tapped.

#include <QObject>
#include <QStringList>
#include <QUrl>

namespace ledrin::app {

class MainMenu : public QObject {
  Q_OBJECT
  Q_PROPERTY(int runningGame READ runningGame WRITE setRunningGame NOTIFY changed)
  Q_PROPERTY(bool hasSave READ hasSave WRITE setHasSave NOTIFY changed)
  Q_PROPERTY(bool canResume READ canResume NOTIFY changed)
  Q_PROPERTY(QStringList entries READ entries NOTIFY changed)

 public:
  // The values of the kit's RunningGame: none, singlePlayer, online.
  enum Running { none = 0, singlePlayer = 1, online = 2 };
  Q_ENUM(Running)
  // Below this height the entries go side by side.
  static constexpr double kTallLayoutHeight = 520;
  // The parts of the page, top to bottom, that decide whether the tall column fits: the title, the
  // entry buttons (62 high, 12 apart) and the round buttons 28 apart, and under them the footer's
  // links with their margin.
  static constexpr double kTallTitleHeight = 30 * 1.8;
  static constexpr double kTallSpacing = 28;
  static constexpr double kEntryHeight = 62;
  static constexpr double kEntrySpacing = 12;
  static constexpr double kRoundButtonHeight = 56;
  static constexpr double kFooterHeight = 42;
  // The wide layout's block of entries is at most this wide, and 20 from either side.
  static constexpr double kWideBlockWidth = 620;
  static constexpr double kWideEntryWidth = 270;

  explicit MainMenu(QObject* parent = nullptr) : QObject(parent) {}

  int runningGame() const { return _running; }
  void setRunningGame(int running);
  bool hasSave() const { return _hasSave; }
  void setHasSave(bool hasSave);

  // A match runs (over it) or a saved one waits (root menu).
  bool canResume() const { return _running != none || _hasSave; }
  // In order, from "resume", "leave", "newGame", "playOnline", "statistics", "settings".
  QStringList entries() const;
  // The new-game flow asks first when it would throw a match away.
  Q_INVOKABLE bool newGameLosesAMatch() const { return _running != none || _hasSave; }
  // The tall layout needs 520 and the height of its column of `entries` above the footer.
  Q_INVOKABLE static bool tallLayout(double height, int entries = 0);
  // The wide layout: as many entries side by side in a row as fit the block (each at least
  // `minEntryWidth`, the widest label's need), the rows balanced so that none holds an entry alone
  // under a fuller one when that can be helped; and the width of each entry then.
  Q_INVOKABLE static int wideColumns(double pageWidth, int entries, double minEntryWidth);
  Q_INVOKABLE static double wideEntryWidth(double pageWidth, int columns);

  // Looks for a saved match in the store again (on opening and after every return).
  Q_INVOKABLE void refreshSave();
  // The new-game flow of the root menu throws the saved match away.
  Q_INVOKABLE void forgetSave();
  Q_INVOKABLE static QUrl websiteUrl(const QString& languageCode);
  Q_INVOKABLE static QUrl legalNoticeUrl();

 signals:
  void changed();

 private:
  int _running = none;
  bool _hasSave = false;
};

}  // namespace ledrin::app
