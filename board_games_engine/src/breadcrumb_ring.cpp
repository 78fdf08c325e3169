/*
 * Keeps breadcrumbs as ready-made JSON lines in a circular array of fixed slots. push serialises
 * before taking the lock and only copies the bytes under it; contents parses the lines back, while
 * writeTo sends the same bytes straight to a descriptor. Both readers find their slots through
 * forEachReported, which relies on the state that the lock guards.
 */
#include "breadcrumb_ring.h"

#include <unistd.h>

#include <QJsonDocument>
#include <algorithm>
#include <cstring>

#include "crash_file_writer.h"

namespace ledrin::kit {

namespace {

// A handler that finds the lock taken gives up after this many attempts: the holder may be the
// crashed thread itself.
constexpr int kHandlerLockAttempts = 1 << 16;
constexpr int kLongestCategory = 64;

QByteArray serialise(const Breadcrumb& crumb) {
  const QJsonObject line{{QStringLiteral("breadcrumb"), crumb.toJson()}};
  return QJsonDocument(line).toJson(QJsonDocument::Compact) + '\n';
}

}  // namespace

void BreadcrumbRing::setLimit(int limit) noexcept {
  _lock.lock();
  _limit = std::clamp(limit, 0, kCapacity);
  _lock.unlock();
}

QByteArray BreadcrumbRing::lineOf(const Breadcrumb& crumb) {
  Breadcrumb shortened = crumb;
  shortened.category.truncate(kLongestCategory);
  shortened.message.truncate(kSlotBytes);
  QByteArray line = serialise(shortened);
  // Escapes can make a character up to six bytes long, so shrink until the line fits.
  while (line.size() > kSlotBytes) {
    // Cuts a quarter per round, 1024 to 768 to 576 characters, and drops a trailing high surrogate
    // so that no pair is split.
    qsizetype keep = shortened.message.size() * 3 / 4;
    if (keep > 0 && shortened.message.at(keep - 1).isHighSurrogate()) --keep;
    shortened.message.truncate(keep);
    line = serialise(shortened);
  }
  return line;
}

void BreadcrumbRing::push(const Breadcrumb& crumb) {
  const QByteArray line = lineOf(crumb);
  _lock.lock();
  Slot& slot = _slots[_next];
  std::memcpy(slot.bytes.data(), line.constData(), line.size());
  slot.size = static_cast<int>(line.size());
  _next = (_next + 1) % kCapacity;
  _count = std::min(_count + 1, kCapacity);
  _lock.unlock();
}

void BreadcrumbRing::clear() noexcept {
  _lock.lock();
  _next = 0;
  _count = 0;
  _lock.unlock();
}

template <typename Visit>
void BreadcrumbRing::forEachReported(Visit visit) const {
  const int reported = std::min(_count, _limit);
  // _next is one past the newest slot: with _next at 2 and 5 reported, i runs from 5 to 1 and
  // visits slots 37, 38, 39, 0, 1.
  for (int i = reported; i > 0; --i) visit(_slots[(_next - i + kCapacity) % kCapacity]);
}

QList<Breadcrumb> BreadcrumbRing::contents() const {
  QList<QByteArray> lines;
  _lock.lock();
  forEachReported(
      [&](const Slot& slot) { lines.append(QByteArray(slot.bytes.data(), slot.size)); });
  _lock.unlock();
  QList<Breadcrumb> crumbs;
  for (const QByteArray& line : lines) {
    const QJsonObject json = QJsonDocument::fromJson(line).object();
    if (auto crumb = Breadcrumb::fromJson(json.value(QStringLiteral("breadcrumb")).toObject())) {
      crumbs.append(*crumb);
    }
  }
  return crumbs;
}

void BreadcrumbRing::writeTo(int fd) const noexcept {
  // The slots are written even when the lock stays taken, as it does if the crash interrupted push
  // on this thread; only a lock taken here is released.
  const bool locked = _lock.tryLock(kHandlerLockAttempts);
  forEachReported([&](const Slot& slot) { writeFully(fd, slot.bytes.data(), slot.size); });
  if (locked) _lock.unlock();
}

}  // namespace ledrin::kit
