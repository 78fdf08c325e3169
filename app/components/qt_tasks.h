#pragma once

// Awaitables of the Qt event loop for the game flow. Each is a few lines over a `Completer`,
// completed from a connection that dies with its context object, so a table that has been removed
// never resumes the coroutine that waited on it.

#include <QObject>
#include <QTimer>
#include <memory>
#include <vector>

#include "task.h"

namespace ledrin::app {

// Resumes after `ms` milliseconds on the event loop, or at once when `ms` is not positive.
inline Task<void> delay(QObject* context, int ms) {
  if (ms <= 0) co_return;
  Completer<void> done;
  QTimer::singleShot(ms, context, [done]() mutable { done.complete(); });
  co_await done;
}

// Resumes on the next turn of the event loop. A coroutine resumed from a button's handler yields
// first, so that what it does next (taking the button's dialog down) happens outside the handler.
inline Task<void> nextTurn(QObject* context) {
  Completer<void> done;
  QTimer::singleShot(0, context, [done]() mutable { done.complete(); });
  co_await done;
}

// Never resumes: a question asked of a table that has left the screen. The waiting coroutine is
// destroyed with its owner.
inline Task<void> never() {
  Completer<void> unanswered;
  co_await unanswered;
}

// Starts `task` as a root task, which the caller keeps alive, and completes `ended` on the next
// turn of the event loop after it finishes: whoever awaits `ended` then never runs inside the
// task's own coroutine, which the owner may be about to destroy.
inline Task<void> startWithPostedEnd(Task<void> task, QObject* context,
                                     std::shared_ptr<Completer<void>> ended) {
  return start(std::move(task), [context, ended](auto&&) {
    QTimer::singleShot(0, context, [ended] {
      if (!ended->isCompleted()) ended->complete();
    });
  });
}

// Runs the tasks side by side and resumes when the last one has finished. Their errors are
// dropped: these are animations, which do not fail. A task that finishes later resumes the waiter
// from the event loop, never from inside its own root coroutine, which this frame owns.
inline Task<void> whenAll(std::vector<Task<void>> tasks) {
  struct Count {
    std::size_t remaining;
    bool starting = true;
  };
  auto count = std::make_shared<Count>(Count{tasks.size()});
  Completer<void> done;
  std::vector<Task<void>> running;
  running.reserve(tasks.size());
  for (auto& task : tasks)
    running.push_back(start(std::move(task), [count, done](auto&&) mutable {
      if (--count->remaining == 0 && !count->starting)
        QTimer::singleShot(0, [done]() mutable { done.complete(); });
    }));
  count->starting = false;
  if (count->remaining == 0) co_return;
  co_await done;
}

}  // namespace ledrin::app
