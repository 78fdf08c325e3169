#pragma once

// What the settings pages share: the kind of game running under them, whether a saved match
// exists, and the guarded change: a change the rules of a match depend on (the difficulty, the
// house rules, a reset) goes through the kit's gameplay-change check first. Online it is refused;
// over a running or saved match it ends that match once the person agrees.

#include <QObject>
#include <QPointer>
#include <functional>

#include "gameplay_change.h"

namespace ledrin::app {

class GameSettings;
class Storage;

class GameplayGuard : public QObject {
  Q_OBJECT
  // The caller's game: 0 none, 1 a local match, 2 an online match.
  Q_PROPERTY(int runningGame READ runningGameIndex WRITE setRunningGameIndex NOTIFY changed)
  Q_PROPERTY(bool hasSavedGame READ hasSavedGame NOTIFY changed)
  // The kit's `DialogHost` that shows the check's dialogs.
  Q_PROPERTY(QObject* dialogs READ dialogs WRITE setDialogs NOTIFY changed)
  // The muted line under the settings a match depends on.
  Q_PROPERTY(QString gameplayNote READ gameplayNote NOTIFY changed)

 public:
  using RunningGame = kit::RunningGame;

  GameplayGuard(GameSettings& settings, Storage& storage, QObject* parent = nullptr);

  // The caller's game, or none once this page has ended it.
  RunningGame runningGame() const;
  void setRunningGame(RunningGame running);
  // Read from the store when the page opens; false once the page has ended the match.
  bool hasSavedGame() const { return _hasSavedGame && !_discarded; }
  QObject* dialogs() const { return _dialogsObject; }
  void setDialogs(QObject* dialogs);
  // For tests: any implementation of the kit's dialogs.
  void setDialogHost(kit::DialogHost* host);
  QString gameplayNote() const;

 signals:
  void changed();
  // A match the page was opened over has been ended: everything above the first screen goes.
  void returnToFirstScreen();

 protected:
  GameSettings& _settings;
  Storage& _storage;

  // Runs `apply` when nothing is at stake or the person agrees to end the match; then, if a
  // match was at stake, removes the saved match and, when the page was opened over a running
  // one, asks to return to the first screen. Refused or cancelled: nothing changes.
  void _guarded(std::function<void()> apply);
  kit::DialogHost* _host() const { return _dialogHost; }

 private:
  int runningGameIndex() const { return int(_running); }
  void setRunningGameIndex(int running) { setRunningGame(RunningGame(running)); }
  void _endMatch();

  RunningGame _running = RunningGame::none;
  bool _hasSavedGame = false;
  bool _discarded = false;
  QPointer<QObject> _dialogsObject;
  kit::DialogHost* _dialogHost = nullptr;
};

}  // namespace ledrin::app
