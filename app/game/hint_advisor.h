#pragma once

// The person's advisor. Asked for a hint, it works out what a strong computer player would do in
// the person's place and answers on the event loop: the master's networks when they are loaded,
// otherwise the strongest classic level, whose search runs on a worker thread so the table stays
// smooth. It is a player of its own, fed copies of the person's questions, so nothing it decides
// reaches the match, its seats or its decision log.

#include <QObject>
#include <QPointer>
#include <memory>
#include <optional>

#include "controller.h"
#include "neural/neural_service.h"
#include "rng.h"

namespace ledrin::app {

class HintAdvisor {
 public:
  // Answers resume on `context`'s thread and never after `context` is gone.
  HintAdvisor(QObject* context, std::shared_ptr<NeuralService> service, std::int64_t seed);
  ~HintAdvisor();

  // Each answer is none when the advisor failed (it then has no advice, never a wrong one).
  Task<std::optional<Bid>> bid(BidContext context);
  Task<std::optional<CardGifts>> gifts(DiscardContext context);
  // The raise follows the give-away's plan, so the advisor keeps the last give-away question.
  Task<std::optional<std::optional<Points>>> raise(RaiseContext context);
  Task<std::optional<Play>> play(PlayContext context);

 private:
  QPointer<QObject> _context;
  std::unique_ptr<NeuralSeat> _neural;
  std::int64_t _seed;
  std::optional<DiscardContext> _lastDiscard;
};

}  // namespace ledrin::app
