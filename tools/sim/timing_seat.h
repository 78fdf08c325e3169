#pragma once

// A seat wrapper that measures how long each decision of the inner seat takes. The classic player
// answers on the table's thread, so its slowest decision is what a person would feel.

#include <chrono>
#include <memory>
#include <vector>

#include "controller.h"

namespace ledrin::sim {

class TimingSeat : public PlayerController {
 public:
  explicit TimingSeat(std::shared_ptr<PlayerController> inner) : _inner(std::move(inner)) {}

  // Microseconds per decision, in the order they were taken.
  const std::vector<double>& micros() const { return _micros; }
  // The card plays among them, with the cards the seat held: a search's cost grows as the hand
  // shrinks and every layout is searched deeper.
  struct PlayTime {
    int cardsInHand = 0;
    double micros = 0;
  };
  const std::vector<PlayTime>& playTimes() const { return _playTimes; }

  Task<Bid> bid(BidContext c) override { return _timed(&PlayerController::bid, std::move(c)); }
  Task<bool> wantsHiddenGame(HiddenGameContext c) override {
    return _timed(&PlayerController::wantsHiddenGame, std::move(c));
  }
  Task<bool> wantsToUnhide(UnhideContext c) override {
    return _timed(&PlayerController::wantsToUnhide, std::move(c));
  }
  Task<bool> wantsToDistribute(DiscardContext c) override {
    return _timed(&PlayerController::wantsToDistribute, std::move(c));
  }
  Task<CardGifts> discard(DiscardContext c) override {
    return _timed(&PlayerController::discard, std::move(c));
  }
  Task<std::optional<Points>> raiseContract(RaiseContext c) override {
    return _timed(&PlayerController::raiseContract, std::move(c));
  }
  Task<Play> play(PlayContext c) override {
    const int cards = int(c.hand.size());
    Task<Play> answer = _timed(&PlayerController::play, std::move(c));
    _playTimes.push_back(PlayTime{cards, _micros.back()});
    return answer;
  }

 private:
  // The inner seats here answer at once, so the whole decision happens inside the call and the
  // ready task is handed on unchanged.
  template <class T, class Context>
  Task<T> _timed(Task<T> (PlayerController::*ask)(Context), Context context) {
    const auto start = std::chrono::steady_clock::now();
    Task<T> answer = ((*_inner).*ask)(std::move(context));
    _micros.push_back(
        std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start)
            .count());
    return answer;
  }

  std::shared_ptr<PlayerController> _inner;
  std::vector<double> _micros;
  std::vector<PlayTime> _playTimes;
};

}  // namespace ledrin::sim
