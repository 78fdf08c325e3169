/*
 * Answers each hint question by one of two routes, chosen at construction: the neural seat when a
 * service was given, otherwise a classic player on the global thread pool. Both routes turn a
 * standard exception into an empty answer. The classic route builds a new player for each
 * question, so its jobs share no player state; only the last give-away question is carried over,
 * for the raise.
 */
#include "hint_advisor.h"

#include <QCoreApplication>
#include <QThreadPool>
#include <exception>
#include <functional>

#include "ai/classic_ai.h"
#include "neural/neural_ai.h"

namespace ledrin::app {

namespace {

// The classic player's strongest level.
constexpr int kAdvisorLevel = 2;

// Runs `work` on the global thread pool and resumes the awaiting coroutine on the context's
// thread with its result, or with none when it threw. A context gone by then resumes nothing.
template <class T>
Task<std::optional<T>> onWorker(QPointer<QObject> context, std::function<T()> work) {
  Completer<std::optional<T>> done;
  QThreadPool::globalInstance()->start([work = std::move(work), done, context]() mutable {
    std::optional<T> result;
    try {
      result = work();
    } catch (const std::exception&) {
    }
    // invokeMethod needs a live receiver, so the application object stands in when the context is
    // gone; the queued call then completes nothing.
    QObject* receiver = context ? context.data() : QCoreApplication::instance();
    QMetaObject::invokeMethod(
        receiver,
        [done, context, result = std::move(result)]() mutable {
          if (context && !done.isCompleted()) done.complete(std::move(result));
        },
        Qt::QueuedConnection);
  });
  co_return co_await done;
}

// Drives one of the neural seat's answers, which may wait on its worker, to an optional.
template <class T>
Task<std::optional<T>> guarded(Task<T> answer) {
  try {
    // Awaiting inside the try also catches what the answer throws after it was suspended.
    co_return co_await std::move(answer);
  } catch (const std::exception&) {
    co_return std::nullopt;
  }
}

}  // namespace

HintAdvisor::HintAdvisor(QObject* context, std::shared_ptr<NeuralService> service,
                         std::int64_t seed)
    : _context(context), _seed(seed) {
  if (service) _neural = std::make_unique<NeuralSeat>(std::move(service), GameRandom(seed));
}

HintAdvisor::~HintAdvisor() = default;

Task<std::optional<Bid>> HintAdvisor::bid(BidContext context) {
  if (_neural) return guarded(_neural->bid(std::move(context)));
  return onWorker<Bid>(_context, [seed = _seed, context = std::move(context)] {
    // The job owns copies of the seed and the question, so it touches no member of the advisor
    // from the worker thread.
    return ClassicAi(kAdvisorLevel, GameRandom(seed), 0).decideBid(context);
  });
}

Task<std::optional<CardGifts>> HintAdvisor::gifts(DiscardContext context) {
  // The copy must be taken before the question is moved into either route.
  _lastDiscard = context;
  if (_neural) return guarded(_neural->discard(std::move(context)));
  return onWorker<CardGifts>(_context, [seed = _seed, context = std::move(context)] {
    return runSync(ClassicAi(kAdvisorLevel, GameRandom(seed), 0).discard(context));
  });
}

Task<std::optional<std::optional<Points>>> HintAdvisor::raise(RaiseContext context) {
  if (_neural) return guarded(_neural->raiseContract(std::move(context)));
  return onWorker<std::optional<Points>>(
      _context, [seed = _seed, plan = _lastDiscard, context = std::move(context)] {
        ClassicAi advisor(kAdvisorLevel, GameRandom(seed), 0);
        // This new player has not seen the give-away, so it works out that plan again before it is
        // asked about the raise. Without an earlier give-away question the step is skipped.
        if (plan) advisor.discardOutcome(*plan);
        return runSync(advisor.raiseContract(context));
      });
}

Task<std::optional<Play>> HintAdvisor::play(PlayContext context) {
  if (_neural) return guarded(_neural->play(std::move(context)));
  return onWorker<Play>(_context, [seed = _seed, context = std::move(context)] {
    return ClassicAi(kAdvisorLevel, GameRandom(seed), 0).decidePlay(context);
  });
}

}  // namespace ledrin::app
