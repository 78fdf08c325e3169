/*
 * Collects raw digits and returns a settled copy, so rounding after one digit does not distort the
 * next.
 */
#include "typed_number.h"

#include <QElapsedTimer>
#include <QString>
#include <algorithm>

namespace ledrin::kit {

namespace {
TypedNumber::Clock& clock() {
  static TypedNumber::Clock current = [] {
    static QElapsedTimer since;
    if (!since.isValid()) since.start();
    return since.elapsed();
  };
  return current;
}
}  // namespace

void TypedNumber::setClock(Clock next) {
  clock() = std::move(next);
}

int TypedNumber::type(int digit) {
  const qint64 now = clock()();
  // With _to at 500 this is 3, so a fourth digit starts a new number.
  const int longest = int(QString::number(std::max(_to, 0)).size());
  if (_digits == 0 || _digits >= longest || now - _lastDigitAt >= kPauseMs) {
    _typed = 0;
    _digits = 0;
  }
  _typed = _typed * 10 + std::clamp(digit, 0, 9);
  ++_digits;
  _lastDigitAt = now;
  return settle(_typed, _from, _to, _step);
}

int TypedNumber::settle(qint64 typed, int from, int to, int step) {
  if (typed >= to) return to;
  if (typed <= from) return from;
  // From 100 to 500 in steps of 50, 275 gives 3 steps and thus 250; a step of 0 or less gives
  // from.
  const qint64 steps = step > 0 ? (typed - from) / step : 0;
  return int(from + steps * std::max(step, 0));
}

}  // namespace ledrin::kit
