#pragma once

// A number typed on the keyboard into a numeric pad, one digit at a time: 1, 2, 5 make 125. After
// every digit the number is brought into the pad's range and onto its grid (`from`, `from + step`,
// …, and `to` itself), so the pad only ever shows a value its own keys could reach: typing 1 on a
// pad from 100 shows 100 until the 2 and the 5 follow. A pause of a second, any other key
// (`reset`), or a number as long as `to` ends the number; the next digit starts a new one.

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <functional>

namespace ledrin::kit {

class TypedNumber : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(int from MEMBER _from NOTIFY rangeChanged)
  Q_PROPERTY(int to MEMBER _to NOTIFY rangeChanged)
  Q_PROPERTY(int step MEMBER _step NOTIFY rangeChanged)

 public:
  static constexpr qint64 kPauseMs = 1000;
  // Milliseconds of a monotonic clock; tests install a fake one.
  using Clock = std::function<qint64()>;
  static void setClock(Clock clock);

  explicit TypedNumber(QObject* parent = nullptr) : QObject(parent) {}

  // Adds a digit (0–9) and returns the value the pad is to show.
  Q_INVOKABLE int type(int digit);
  // Another key was pressed: the next digit starts a new number.
  Q_INVOKABLE void reset() { _digits = 0; }

  // `typed` in [from, to], rounded down onto the grid from `from` in steps of `step`.
  static int settle(qint64 typed, int from, int to, int step);

 signals:
  void rangeChanged();

 private:
  int _from = 0;
  int _to = 0;
  int _step = 1;
  qint64 _typed = 0;
  int _digits = 0;
  qint64 _lastDigitAt = 0;
};

}  // namespace ledrin::kit
