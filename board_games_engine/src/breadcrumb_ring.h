#pragma once

// The last breadcrumbs, kept where a crash handler can write them out without allocating or
// locking. Each breadcrumb is serialised once, when it is added, into a fixed slot as the line
// `{"breadcrumb":{…}}\n` of the crash event file; a crash copies the slots as they are.

#include <QList>
#include <array>

#include "breadcrumb.h"
#include "signal_safe_lock.h"

namespace ledrin::kit {

class BreadcrumbRing {
 public:
  static constexpr int kCapacity = 40;
  // One serialised breadcrumb; longer messages are shortened to fit.
  static constexpr int kSlotBytes = 1024;

  // How many of the newest breadcrumbs are reported, clamped to [0, kCapacity].
  void setLimit(int limit) noexcept;
  void push(const Breadcrumb& crumb);
  void clear() noexcept;
  // The reported breadcrumbs, oldest first.
  QList<Breadcrumb> contents() const;
  // Writes the reported breadcrumbs' lines, oldest first. Async-signal-safe.
  void writeTo(int fd) const noexcept;

  // The slot line for a breadcrumb, at most kSlotBytes long.
  static QByteArray lineOf(const Breadcrumb& crumb);

 private:
  struct Slot {
    std::array<char, kSlotBytes> bytes;
    int size = 0;
  };
  // Calls `visit(slot)` for the reported slots, oldest first; the caller holds the lock.
  template <typename Visit>
  void forEachReported(Visit visit) const;

  std::array<Slot, kCapacity> _slots{};
  int _next = 0;  // the slot the next breadcrumb goes to
  int _count = 0;
  int _limit = kCapacity;
  mutable SignalSafeLock _lock;
};

}  // namespace ledrin::kit
