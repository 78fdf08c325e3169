/*
 * Fills the item with a radial gradient and, when wanted, draws the shared grain image over it.
 */
#include "felt_item.h"

#include <QPainter>
#include <QRadialGradient>

#include "background.h"

namespace ledrin::app {

FeltItem::FeltItem(QQuickItem* parent) : QQuickPaintedItem(parent) {
  // The properties write straight to their members, so this connection is what turns a change into
  // a repaint.
  connect(this, &FeltItem::appearanceChanged, this, [this] { update(); });
}

void FeltItem::paint(QPainter* painter) {
  QRadialGradient gradient(_center, _radius);
  gradient.setColorAt(0, _inner);
  gradient.setColorAt(1, _outer);
  const QRectF area(0, 0, width(), height());
  painter->fillRect(area, gradient);
  if (_grain && !Background::grain().isNull()) {
    painter->setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter->drawImage(area, Background::grain());
  }
}

}  // namespace ledrin::app
