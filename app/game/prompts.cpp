/*
 * Turns the view's calls into a single answer for the waiting game. An answer operation first
 * passes `_markAnswered()`, then completes `_answer`, which the task from `answer()` awaits. Hints
 * and `setValue()` change only what is shown and complete nothing.
 */
#include "prompts.h"

#include <QJSEngine>
#include <QQmlEngine>
#include <algorithm>

#include "errors.h"

namespace ledrin::app {

// The game owns its prompts; QML only borrows them.
Prompt::Prompt() {
  // Without this, the engine may claim a parentless object handed to QML and garbage-collect it
  // while the game still holds it.
  QQmlEngine::setObjectOwnership(this, QQmlEngine::CppOwnership);
}

Prompt::~Prompt() = default;

void Prompt::_setHint(const QString& hint) {
  if (hint == _hint) return;
  _hint = hint;
  emit hintChanged();
}

bool Prompt::_markAnswered() {
  if (_answered) {
    static const char* const kTwice = "prompt answered twice";
    if (QJSEngine* engine = qjsEngine(this)) {
      // A C++ exception must not unwind through the QML engine. Returning false keeps the caller
      // from completing the answer again.
      engine->throwError(QString::fromLatin1(kTwice));
      return false;
    }
    throw StateError(kTwice);
  }
  _answered = true;
  emit answeredChanged();
  return true;
}

BidPrompt::BidPrompt(bool mustOpen, Points initialBid, Points ceiling, Points startingHigh)
    : _mustOpen(mustOpen),
      _initialBid(initialBid),
      _ceiling(ceiling),
      _startingHigh(startingHigh),
      _value(initialBid) {}

void BidPrompt::setValue(int value) {
  if (value == _value) return;
  _value = value;
  emit valueChanged();
}

void BidPrompt::bid(int value) {
  if (_markAnswered()) _answer.complete(Bid::of(value));
}

void BidPrompt::pass() {
  if (_markAnswered()) _answer.complete(Bid::pass());
}

void BidPrompt::showHint(Bid advice) {
  const bool bids = !advice.isPass && reachable();
  // `std::clamp` needs low <= high, which `reachable()` has ensured. With initial bid 100 and
  // ceiling 120, advice of 130 shows 120.
  if (bids) setValue(std::clamp(int(advice.amount), int(_initialBid), int(_ceiling)));
  _setHint(bids ? QStringLiteral("bid") : QStringLiteral("pass"));
}

RaisePrompt::RaisePrompt(Points contract, Points ceiling)
    : _contract(contract), _ceiling(ceiling), _value(contract) {}

void RaisePrompt::setValue(int value) {
  if (value == _value) return;
  _value = value;
  emit valueChanged();
}

void RaisePrompt::raiseTo(int value) {
  if (_markAnswered()) _answer.complete(std::optional<Points>(value));
}

void RaisePrompt::keep() {
  if (_markAnswered()) _answer.complete(std::optional<Points>());
}

void RaisePrompt::showHint(std::optional<Points> advice) {
  const bool raises = advice && *advice > _contract;
  // Advice at or below the contract counts as keeping: with contract 100, advice of 100 or none
  // puts the pad at 100.
  setValue(raises ? std::min(int(*advice), int(_ceiling)) : _contract);
  _setHint(raises ? QStringLiteral("raise") : QStringLiteral("keep"));
}

void ChoicePrompt::_choose(bool yes) {
  if (_markAnswered()) _answer.complete(yes);
}

void NoticePrompt::acknowledge() {
  if (_markAnswered()) _answer.complete();
}

}  // namespace ledrin::app
