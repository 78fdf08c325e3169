#pragma once

// A spin lock that a signal handler may try to take. A mutex cannot be used there: the crashed
// thread may itself hold it, and locking is not async-signal-safe. The handler takes this lock
// with a bounded number of attempts and reads the guarded data anyway when it fails; readers of
// what it writes skip a line that came out torn.

#include <atomic>
#include <thread>

namespace ledrin::kit {

class SignalSafeLock {
 public:
  void lock() noexcept {
    while (_held.test_and_set(std::memory_order_acquire)) std::this_thread::yield();
  }
  bool tryLock(int attempts) noexcept {
    for (int i = 0; i < attempts; ++i) {
      if (!_held.test_and_set(std::memory_order_acquire)) return true;
    }
    return false;
  }
  void unlock() noexcept { _held.clear(std::memory_order_release); }

 private:
  std::atomic_flag _held = ATOMIC_FLAG_INIT;
};

}  // namespace ledrin::kit
