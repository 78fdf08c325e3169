#pragma once

// The pace of a stored hand shown again on the table. Every seat of a replayed table is a
// `SteppedSeat`: it waits at the shared `ReplayGate` until the viewer steps, then answers exactly
// what the stored log says through a `ReplayingSeat` over the rest of the hand's decisions, so the
// same engine that played the hand plays it again, one decision per step, and a log that does not
// fit the deal ends the run with `ReplayDivergence` instead of showing something else.
//
// Decisions before the point the replay opens at are not stepped: the game object replays them at
// full speed with its own resume path, and only then asks these seats.

#include <QObject>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "controller.h"
#include "replay.h"
#include "task.h"

namespace ledrin::app {

class ReplayGate {
 public:
  // Waits until a step lets one question through (at once when a step is already owed).
  Task<void> pass();
  // Lets the waiting question, or the next one asked, through.
  void step();
  // A question waits for the viewer.
  bool waiting() const { return _open.has_value(); }
  // Steps taken before any question came to use them.
  int owed() const { return _owed; }

  // Called whenever a question starts to wait: the table stands still at a decision.
  std::function<void()> onWaiting;

 private:
  std::optional<Completer<void>> _open;
  int _owed = 0;
};

class SteppedSeat : public PlayerController {
 public:
  // `cursor` holds the hand's decisions from the replay's opening point on, shared by the three
  // seats; once it runs out the seat never answers (an abandoned match's last hand ends there).
  SteppedSeat(std::shared_ptr<ReplayGate> gate, std::shared_ptr<ReplayCursor> cursor);

  Task<Bid> bid(BidContext context) override;
  Task<bool> wantsHiddenGame(HiddenGameContext context) override;
  Task<bool> wantsToUnhide(UnhideContext context) override;
  Task<bool> wantsToDistribute(DiscardContext context) override;
  Task<CardGifts> discard(DiscardContext context) override;
  Task<std::optional<Points>> raiseContract(RaiseContext context) override;
  Task<Play> play(PlayContext context) override;

 private:
  std::shared_ptr<ReplayGate> _gate;
  ReplayingSeat _stored;
};

}  // namespace ledrin::app
