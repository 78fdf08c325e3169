/*
 * Turns the running state and the stored-match flag into either a direct answer or one dialog
 * whose callback delivers the answer, and picks the note under the settings by the same tests.
 */
#include "gameplay_change.h"

namespace ledrin::kit {

void confirmGameplayChange(bool storedMatch, RunningGame running, const TableStrings& strings,
                           DialogHost& host, std::function<void(GameplayChange)> done) {
  if (running == RunningGame::online) {
    host.showInfo(strings.onlineLockedTitle, strings.onlineLockedBody,
                  [done] { done(GameplayChange::blocked); });
    return;
  }
  // Either condition alone leads to the confirmation: nothing running but a stored match still
  // asks first.
  if (running != RunningGame::singlePlayer && !storedMatch) {
    done(GameplayChange::proceed);
    return;
  }
  // The answer may come after this function has returned, so the callback holds its own copy of
  // done.
  host.showConfirm(
      strings.endGameTitle, strings.endGameBody, strings.endGameConfirm, [done](bool confirmed) {
        done(confirmed ? GameplayChange::proceedAndEndGame : GameplayChange::cancelled);
      });
}

QString endsMatchNote(RunningGame running, bool storedMatch, const TableStrings& strings) {
  if (running == RunningGame::online) return strings.onlineLockedNote;
  if (running == RunningGame::singlePlayer || storedMatch) return strings.endsGameNote;
  return {};
}

QString GameplayNotes::note(int running, bool storedMatch) {
  return endsMatchNote(RunningGame(running), storedMatch, KitStrings::instance()->current());
}

}  // namespace ledrin::kit
