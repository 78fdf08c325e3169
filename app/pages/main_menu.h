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
  Q_INVOKABLE static bool tallLayout(double height) { return height >= kTallLayoutHeight; }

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
