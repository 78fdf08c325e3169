/*
 * Decides taps by comparing one replaceable, process-wide clock with each guard's own arming time.
 */
#include "tap_guard.h"

#include <QElapsedTimer>

namespace ledrin::kit {

namespace {
TapGuard::Clock& clock() {
  static TapGuard::Clock current = [] {
    static QElapsedTimer since;
    if (!since.isValid()) since.start();
    return since.elapsed();
  };
  return current;
}
}  // namespace

void TapGuard::setClock(Clock next) {
  clock() = std::move(next);
}

TapGuard::TapGuard(QObject* parent) : QObject(parent) {
  _redraw.setSingleShot(true);
  connect(&_redraw, &QTimer::timeout, this, &TapGuard::stateChanged);
  _disarm();
}

bool TapGuard::armed() const {
  return !_busy && clock()() >= _armsAt;
}

void TapGuard::setBusy(bool busy) {
  if (busy == _busy) return;
  _busy = busy;
  emit stateChanged();
}

bool TapGuard::tap() {
  // A refused tap leaves _armsAt alone, so rapid tapping does not prolong the wait.
  if (!armed()) return false;
  _disarm();
  return true;
}

void TapGuard::_disarm() {
  // Disarmed at 1000, the guard arms at 1500; a repeated call moves both this time and the pending
  // redraw.
  _armsAt = clock()() + kArmingMs;
  _redraw.start(int(kArmingMs));
  emit stateChanged();
}

}  // namespace ledrin::kit
