#pragma once

// The event loop of whoever owns the game flow: the Qt main thread in the application, a room's
// strand in the server, a plain loop in tests and tools. Background workers hand their results
// to it instead of touching the owner's state, so the game flow runs on one thread and takes no
// lock.

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <mutex>

namespace ledrin {

class OwnerLoop {
 public:
  virtual ~OwnerLoop() = default;
  // Runs `work` on the owner's thread soon, in posting order. Safe from any thread.
  virtual void post(std::function<void()> work) = 0;
  // Runs `work` on the owner's thread after `delay`. Called on the owner's thread only.
  virtual void postAfter(std::chrono::milliseconds delay, std::function<void()> work) = 0;
};

// A loop run by hand on the calling thread: headless owners and tests.
class EventLoop final : public OwnerLoop {
 public:
  using Clock = std::chrono::steady_clock;

  void post(std::function<void()> work) override;
  void postAfter(std::chrono::milliseconds delay, std::function<void()> work) override;

  // Runs posted work and due timers until `done()` holds after some work, or until `limit` has
  // passed; answers `done()`.
  bool runUntil(const std::function<bool()>& done,
                std::chrono::milliseconds limit = std::chrono::seconds(60));

 private:
  // The next piece of work, waiting at most until `deadline`; empty when none came.
  std::function<void()> _next(Clock::time_point deadline);

  std::mutex _mutex;
  std::condition_variable _wake;
  std::deque<std::function<void()>> _posted;
  std::multimap<Clock::time_point, std::function<void()>> _timers;
};

}  // namespace ledrin
