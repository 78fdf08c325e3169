/*
 * Moves a fake clock by hand to check, to the millisecond and without sleeping, when a tap guard
 * accepts a tap.
 */
#include <QSignalSpy>
#include <QtTest>

#include "tap_guard.h"

using ledrin::kit::TapGuard;

class TapGuardTest : public QObject {
  Q_OBJECT
  qint64 _now = 1000;

 private slots:
  void init() {
    _now = 1000;
    // The lambda reads `_now` on every call, so adding to it moves the guard's time.
    TapGuard::setClock([this] { return _now; });
  }

  void aButtonShownUnderAFingerIgnoresThatTap() {
    TapGuard guard;
    guard.shown();
    QVERIFY(!guard.tap());
    _now += 499;
    QVERIFY(!guard.tap());
    // The refusal 1 ms earlier did not restart the wait: 500 ms after `shown()` is enough.
    _now += 1;
    QVERIFY(guard.tap());
  }

  void aDoubleTapActsOnce() {
    TapGuard guard;
    _now += 600;
    int actions = 0;
    for (qint64 gap : {0, 120, 380}) {  // taps at 0, 120 and 500 ms
      _now += gap;
      actions += guard.tap() ? 1 : 0;
    }
    QCOMPARE(actions, 2);  // the third tap comes 500 ms after the first: armed again
  }

  void aBusyButtonLetsNothingThrough() {
    TapGuard guard;
    _now += 600;
    guard.setBusy(true);
    QVERIFY(!guard.armed());
    _now += 5000;
    QVERIFY(!guard.tap());
    guard.setBusy(false);
    QVERIFY(guard.tap());
  }
};

QTEST_GUILESS_MAIN(TapGuardTest)
#include "tap_guard_test.moc"
