/*
 * Decides whether a settings change may go ahead while a match is at stake. The saved match is
 * looked up once, at construction, and the caller supplies the running one; ending the match sets
 * one flag that hides both, so later changes on the same page find nothing at stake.
 */
#include "gameplay_guard.h"

#include <QDebug>

#include "game_settings.h"
#include "saved_game.h"
#include "storage.h"
#include "table_strings.h"

namespace ledrin::app {

GameplayGuard::GameplayGuard(GameSettings& settings, Storage& storage, QObject* parent)
    : QObject(parent),
      _settings(settings),
      _storage(storage),
      _hasSavedGame(SavedGame::load(storage).has_value()) {}

GameplayGuard::RunningGame GameplayGuard::runningGame() const {
  return _discarded ? RunningGame::none : _running;
}

void GameplayGuard::setRunningGame(RunningGame running) {
  if (running == _running) return;
  _running = running;
  emit changed();
}

void GameplayGuard::setDialogs(QObject* dialogs) {
  if (dialogs == _dialogsObject) return;
  _dialogsObject = dialogs;
  // The property carries a plain QObject, so the cast tests for the interface. With the wrong kind
  // of object the host stays null, and changes over a match are then refused.
  _dialogHost = dynamic_cast<kit::DialogHost*>(dialogs);
  if (dialogs && !_dialogHost) qWarning("GameplayGuard: the dialogs object is no DialogHost");
  emit changed();
}

void GameplayGuard::setDialogHost(kit::DialogHost* host) {
  _dialogHost = host;
}

QString GameplayGuard::gameplayNote() const {
  return kit::endsMatchNote(runningGame(), hasSavedGame(), kit::KitStrings::instance()->current());
}

void GameplayGuard::_guarded(std::function<void()> apply) {
  if (!_dialogHost) {
    // Without a way to ask, a match at stake cannot be ended on the person's behalf.
    if (runningGame() == RunningGame::none && !hasSavedGame()) apply();
    else qWarning("GameplayGuard: no dialogs to ask with; the change is not made");
    return;
  }
  // The edit may use the page itself, so this pointer, which turns null when the page is
  // destroyed, is tested before it runs.
  QPointer<GameplayGuard> self(this);
  kit::confirmGameplayChange(
      hasSavedGame(), runningGame(), kit::KitStrings::instance()->current(), *_dialogHost,
      [self, apply = std::move(apply)](kit::GameplayChange change) {
        // The page may have been closed while the dialog was up.
        if (!self) return;
        if (change == kit::GameplayChange::proceed) {
          apply();
        } else if (change == kit::GameplayChange::proceedAndEndGame) {
          apply();
          self->_endMatch();
        }
      });
}

// The flag is set before the signal so that bindings already read no match. The request to leave
// comes last and is made only over a running match, not for one that was merely saved.
void GameplayGuard::_endMatch() {
  _storage.clearGameState();
  const bool overARunningMatch = _running != RunningGame::none;
  _discarded = true;
  emit changed();
  if (overARunningMatch) emit returnToFirstScreen();
}

}  // namespace ledrin::app
