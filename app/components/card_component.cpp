/*
 * Holds one card's drawing state and animates it. The setters here store a value and emit changed;
 * flights and scalings go through _animate, which drives those same values from a
 * QVariantAnimation and suspends its caller until the end. Position and scale have a slot each,
 * _flight and _scaling, so a card can fly and shrink at once, while a second animation in the same
 * slot ends the first. _layoutY has to be set before setUp, which measures from it.
 */
#include "card_component.h"

#include <QQmlEngine>

namespace ledrin::app {

QString cardAssetKey(Card card) {
  // Indexed by rankOrder, where the ten stands between king and ace: a ten of hearts has index 4
  // and becomes "10h".
  static constexpr int kRankNumbers[kRankCount] = {9, 11, 12, 13, 10, 14};
  static constexpr char kSuitLetters[kSuitCount] = {'s', 'c', 'd', 'h'};
  return QString::number(kRankNumbers[rankOrder(card.rank)]) +
         QLatin1Char(kSuitLetters[suitIndex(card.suit)]);
}

CardComponent::CardComponent(Card card, int seat, double cardScale, QObject* parent)
    : QObject(parent),
      _card(card),
      _seat(seat),
      _s(cardScale),
      _shadowHeight(kHeight * cardScale),
      _shadowRightX((kWidth + 3) * cardScale) {
  // The card belongs to C++; without this the QML engine could take a parentless object for its
  // own and collect it.
  QQmlEngine::setObjectOwnership(this, QQmlEngine::CppOwnership);
}

CardComponent::~CardComponent() {
  // Awaiters of a removed card never resume: their table went with it.
  delete _flight.animation;
  delete _scaling.animation;
}

bool hasCourtFigure(Card card) {
  return card.rank == Rank::jack || card.rank == Rank::queen || card.rank == Rank::king;
}

bool CardComponent::court() const {
  return hasCourtFigure(_card);
}

void CardComponent::place(int seat, int order) {
  _seat = seat;
  _order = order;
  emit changed();
}

void CardComponent::setPosition(QPointF position) {
  if (_position == position) return;
  _position = position;
  emit changed();
}

void CardComponent::setPriority(int priority) {
  if (_priority == priority) return;
  _priority = priority;
  emit changed();
}

void CardComponent::setBackVisible(bool visible) {
  if (_backVisible == visible) return;
  _backVisible = visible;
  emit changed();
}

// No early return for an unchanged value: shrinkToHandSize leaves the shadow opacity at 0, and
// setDimmed(false) is what brings it back to 0.7.
void CardComponent::setDimmed(bool dimmed) {
  _dimmed = dimmed;
  _shadowOpacity = dimmed ? 0 : kShadowOpacity;
  emit changed();
}

void CardComponent::setHinted(bool hinted) {
  if (_hinted == hinted) return;
  _hinted = hinted;
  emit changed();
}

void CardComponent::setBeckoned(bool beckoned) {
  if (_beckoned == beckoned) return;
  _beckoned = beckoned;
  emit changed();
}

// At _s = 1 a full card gets shadow height 135 and right edge 92, a small one 39 and 32; the 2
// does not grow with _s.
void CardComponent::setCardSize(bool full) {
  _shadowHeight = (full ? kHeight : 39) * _s;
  _shadowRightX = (full ? kWidth : 30) * _s + 2;
  _scale = full ? 1 : kSmallScale;
  emit changed();
}

void CardComponent::setOpenHandSize() {
  _shadowHeight = kHeight * kOpenHandScale * _s;
  _shadowRightX = kWidth * kOpenHandScale * _s + 2;
  _scale = kOpenHandScale;
  emit changed();
}

void CardComponent::setUp(bool up) {
  setPosition({_position.x(), _layoutY - (up ? kRaise * _s : 0)});
}

void CardComponent::setFocused(bool focused) {
  if (_focused == focused) return;
  _focused = focused;
  emit changed();
}

// Sets full-card shadows whatever _scale is, so small cards need a layout pass afterwards to get
// their short ones back.
void CardComponent::applyCardScale(double cardScale) {
  _s = cardScale;
  _shadowHeight = kHeight * _s;
  _shadowRightX = (kWidth + 3) * _s;
  emit changed();
}

void CardComponent::_setScale(double scale) {
  _scale = scale;
  emit changed();
}

void CardComponent::_setShadows(double opacity) {
  _shadowOpacity = opacity;
  emit changed();
}

void CardComponent::_finish(Running& slot) {
  // deleteLater, because this can run inside the animation's own finished signal. The slot is
  // emptied before complete(), since a resumed awaiter may start the next animation in it.
  if (slot.animation) {
    slot.animation->stop();
    slot.animation->deleteLater();
    slot.animation = nullptr;
  }
  if (auto done = std::exchange(slot.done, std::nullopt)) done->complete();
}

Task<void> CardComponent::_animate(Running& slot, QVariant from, QVariant to, double seconds,
                                   QEasingCurve::Type curve,
                                   std::function<void(const QVariant&)> apply) {
  _finish(slot);
  const int ms = int(seconds * 1000);
  if (ms < kInstantMs) {
    apply(to);
    co_return;
  }
  auto* animation = new QVariantAnimation(this);
  animation->setStartValue(from);
  animation->setEndValue(to);
  animation->setDuration(ms);
  animation->setEasingCurve(curve);
  connect(animation, &QVariantAnimation::valueChanged, this, apply);
  slot.animation = animation;
  slot.done.emplace();
  // _finish empties slot.done, so the coroutine waits on its own copy.
  Completer<void> done = *slot.done;
  connect(animation, &QVariantAnimation::finished, this, [this, &slot, animation, apply, to] {
    // A replaced animation must not end its successor in the slot.
    if (slot.animation != animation) return;
    apply(to);
    _finish(slot);
  });
  animation->start();
  co_await done;
}

Task<void> CardComponent::moveTo(QPointF target, double seconds, std::optional<QPointF> from) {
  // The start must be in place before _animate is given _position.
  if (from) setPosition(*from);
  co_await _animate(_flight, _position, target, seconds, QEasingCurve::OutCubic,
                    [this](const QVariant& value) { setPosition(value.toPointF()); });
  _layoutY = target.y();
}

Task<void> CardComponent::shrinkToHandSize(double seconds) {
  _setShadows(0);
  co_await _animate(_scaling, _scale, kSmallScale, seconds, QEasingCurve::InCubic,
                    [this](const QVariant& value) { _setScale(value.toDouble()); });
  setCardSize(false);
}

Task<void> CardComponent::growToFullSize(double seconds) {
  // Set directly, because setDimmed(false) would switch the shadow on before the card has grown.
  // OutBack overshoots, so the scale passes 1 for a moment.
  _dimmed = false;
  _setShadows(0);
  co_await _animate(_scaling, _scale, 1.0, seconds, QEasingCurve::OutBack,
                    [this](const QVariant& value) { _setScale(value.toDouble()); });
  _shadowHeight = kHeight * _s;
  _shadowRightX = (kWidth + 3) * _s;
  _setShadows(kShadowOpacity);
}

}  // namespace ledrin::app
