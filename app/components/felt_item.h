#pragma once

// Paints the felt: the radial gradient and, for the table, the shared grain stretched over it
// with fast (unsmoothed) scaling. The cover over a replayed hand paints the gradient alone.

#include <QColor>
#include <QPointF>
#include <QQuickPaintedItem>

namespace ledrin::app {

class FeltItem : public QQuickPaintedItem {
  Q_OBJECT
  Q_PROPERTY(QColor inner MEMBER _inner NOTIFY appearanceChanged)
  Q_PROPERTY(QColor outer MEMBER _outer NOTIFY appearanceChanged)
  Q_PROPERTY(QPointF center MEMBER _center NOTIFY appearanceChanged)
  Q_PROPERTY(double radius MEMBER _radius NOTIFY appearanceChanged)
  Q_PROPERTY(bool grain MEMBER _grain NOTIFY appearanceChanged)
  // Bumped when a new shared grain exists.
  Q_PROPERTY(int grainGeneration MEMBER _grainGeneration NOTIFY appearanceChanged)

 public:
  explicit FeltItem(QQuickItem* parent = nullptr);
  void paint(QPainter* painter) override;

 signals:
  void appearanceChanged();

 private:
  QColor _inner{0xFF0DB24A};
  QColor _outer{0xFF087F32};
  QPointF _center{400, 200};
  double _radius = 600;
  bool _grain = true;
  int _grainGeneration = 0;
};

}  // namespace ledrin::app
