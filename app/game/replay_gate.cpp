/*
 * Holds each question of a replayed hand at a shared gate until a step releases it, then takes the
 * answer from the stored decisions. `SteppedSeat` awaits `pass()` before it asks `_stored`;
 * `step()` either releases the waiting question or is saved in `_owed` for a later one. When the
 * record runs out, `EndOfRecord` leaves the question pending.
 */
#include "replay_gate.h"

#include "errors.h"
#include "qt_tasks.h"

namespace ledrin::app {

namespace {

// Asked only when the stored log has run out: the record ends here, and so does the replay.
class EndOfRecord : public PlayerController {
 public:
  Task<Bid> bid(BidContext) override { return wait<Bid>(); }
  Task<bool> wantsHiddenGame(HiddenGameContext) override { return wait<bool>(); }
  Task<bool> wantsToUnhide(UnhideContext) override { return wait<bool>(); }
  Task<bool> wantsToDistribute(DiscardContext) override { return wait<bool>(); }
  Task<CardGifts> discard(DiscardContext) override { return wait<CardGifts>(); }
  Task<std::optional<Points>> raiseContract(RaiseContext) override {
    return wait<std::optional<Points>>();
  }
  Task<Play> play(PlayContext) override { return wait<Play>(); }

 private:
  template <class T>
  static Task<T> wait() {
    // The wait does not finish, so the throw only stands in for a `T` that does not exist.
    co_await never();
    throw StateError("a question past the end of the record was answered");
  }
};

}  // namespace

Task<void> ReplayGate::pass() {
  // Two steps taken early make `_owed` 2: the next two questions pass at once and the third waits.
  if (_owed > 0) {
    --_owed;
    co_return;
  }
  _open.emplace();
  // `onWaiting` may call `step()`, which empties `_open`, so the await below needs its own handle.
  // The gate has room for one waiting question at a time.
  Completer<void> open = *_open;
  if (onWaiting) onWaiting();
  co_await open;
}

void ReplayGate::step() {
  if (!_open) {
    ++_owed;
    return;
  }
  Completer<void> open = std::move(*_open);
  // Emptied before completing: if the game runs straight on to its next question, that question's
  // new completer must not be wiped by this reset.
  _open.reset();
  open.complete();
}

SteppedSeat::SteppedSeat(std::shared_ptr<ReplayGate> gate, std::shared_ptr<ReplayCursor> cursor)
    : _gate(std::move(gate)),
      _stored(std::make_shared<EndOfRecord>(), std::move(cursor), std::make_shared<DecisionLog>()) {}

Task<Bid> SteppedSeat::bid(BidContext context) {
  // The stored seat is not asked until the step comes. The context is taken by value so that it
  // survives this wait, and the seat itself must outlive it too.
  co_await _gate->pass();
  co_return co_await _stored.bid(std::move(context));
}

Task<bool> SteppedSeat::wantsHiddenGame(HiddenGameContext context) {
  co_await _gate->pass();
  co_return co_await _stored.wantsHiddenGame(std::move(context));
}

Task<bool> SteppedSeat::wantsToUnhide(UnhideContext context) {
  co_await _gate->pass();
  co_return co_await _stored.wantsToUnhide(std::move(context));
}

Task<bool> SteppedSeat::wantsToDistribute(DiscardContext context) {
  co_await _gate->pass();
  co_return co_await _stored.wantsToDistribute(std::move(context));
}

Task<CardGifts> SteppedSeat::discard(DiscardContext context) {
  co_await _gate->pass();
  co_return co_await _stored.discard(std::move(context));
}

Task<std::optional<Points>> SteppedSeat::raiseContract(RaiseContext context) {
  co_await _gate->pass();
  co_return co_await _stored.raiseContract(std::move(context));
}

Task<Play> SteppedSeat::play(PlayContext context) {
  co_await _gate->pass();
  co_return co_await _stored.play(std::move(context));
}

}  // namespace ledrin::app
