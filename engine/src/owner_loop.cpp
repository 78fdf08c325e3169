/*
 * Queues work under a mutex and runs it on the thread that calls runUntil, posted work before due
 * timers. The lock is released before a piece runs, so that piece may post more.
 */
#include "owner_loop.h"

namespace ledrin {

void EventLoop::post(std::function<void()> work) {
  {
    std::lock_guard lock(_mutex);
    _posted.push_back(std::move(work));
  }
  _wake.notify_one();
}

void EventLoop::postAfter(std::chrono::milliseconds delay, std::function<void()> work) {
  std::lock_guard lock(_mutex);
  // Needs no notify: the owner's thread, the only caller, is not waiting here, and _next works out
  // its wake time afresh.
  _timers.emplace(Clock::now() + delay, std::move(work));
}

std::function<void()> EventLoop::_next(Clock::time_point deadline) {
  std::unique_lock lock(_mutex);
  while (true) {
    if (!_posted.empty()) {
      auto work = std::move(_posted.front());
      _posted.pop_front();
      return work;
    }
    const auto now = Clock::now();
    if (!_timers.empty() && _timers.begin()->first <= now) {
      auto work = std::move(_timers.begin()->second);
      _timers.erase(_timers.begin());
      return work;
    }
    // Tested after both queues, so work already due is still handed out past the deadline.
    if (now >= deadline) return nullptr;
    const auto wakeAt = _timers.empty() ? deadline : std::min(deadline, _timers.begin()->first);
    _wake.wait_until(lock, wakeAt);
  }
}

bool EventLoop::runUntil(const std::function<bool()>& done, std::chrono::milliseconds limit) {
  const auto deadline = Clock::now() + limit;
  while (!done()) {
    auto work = _next(deadline);
    if (!work) return done();
    work();
  }
  return true;
}

}  // namespace ledrin
