#pragma once

// Protection against stray and repeated taps, shared by every accent, pill and dialog button.
// A guard starts disarmed when its button is shown and arms itself 500 ms later, so a button that
// comes up under a finger is not pressed by the tap that brought it up; a tap that passes disarms
// it again for 500 ms, so a double tap acts once. While the button's asynchronous action runs the
// guard is busy and lets nothing through.

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QTimer>
#include <functional>

namespace ledrin::kit {

class TapGuard : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(bool armed READ armed NOTIFY stateChanged)
  Q_PROPERTY(bool busy READ busy WRITE setBusy NOTIFY stateChanged)

 public:
  static constexpr qint64 kArmingMs = 500;
  // Milliseconds of a monotonic clock; tests install a fake one.
  using Clock = std::function<qint64()>;
  static void setClock(Clock clock);

  explicit TapGuard(QObject* parent = nullptr);

  bool armed() const;
  bool busy() const { return _busy; }
  void setBusy(bool busy);

  // The button has just been shown: disarmed for 500 ms from now.
  Q_INVOKABLE void shown() { _disarm(); }
  // True when the tap may run the button's action; the guard is then disarmed again.
  Q_INVOKABLE bool tap();

 signals:
  void stateChanged();

 private:
  void _disarm();

  qint64 _armsAt = 0;
  bool _busy = false;
  // Only redraws the button when it arms; the decision itself reads the clock. Stops with the
  // guard, so no re-arm fires after the button has gone.
  QTimer _redraw;
};

}  // namespace ledrin::kit
