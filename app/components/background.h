#pragma once

// The felt under the cards: a radial gradient in the chosen colour pair, overlaid with a fine grain
// so that large areas do not look flat. The grain is one image shared by every table in the
// process; a resize asks for a new one of the new size, at most once per 220 ms of resizing.

#include <QColor>
#include <QImage>
#include <QObject>
#include <QPointF>
#include <QSize>
#include <QSizeF>
#include <QTimer>
#include <utility>

#include "game_settings.h"

namespace ledrin::app {

// (inner, outer) colour of the felt.
std::pair<QColor, QColor> feltColours(TableFelt felt);

// The felt's gradient for a surface `width` wide: centred at (width / 2, 200), radius
// max(width / 1.7, 600).
struct FeltGradient {
  QColor inner, outer;
  QPointF center;
  double radius = 600;
  static FeltGradient forWidth(TableFelt felt, double width);
};

class Background : public QObject {
  Q_OBJECT
  Q_PROPERTY(QColor inner READ inner NOTIFY changed)
  Q_PROPERTY(QColor outer READ outer NOTIFY changed)
  Q_PROPERTY(QPointF center READ center NOTIFY changed)
  Q_PROPERTY(double radius READ radius NOTIFY changed)
  Q_PROPERTY(int grainGeneration READ grainGeneration NOTIFY grainChanged)

 public:
  static constexpr int kRegenerateMs = 220;
  static constexpr int kMaxGrainSide = 1600;

  explicit Background(GameSettings& settings, QObject* parent = nullptr);

  // Takes the size, the felt colour as set now, and schedules the grain for the size.
  void setScreenSize(QSizeF size);
  QSizeF size() const { return _size; }
  QColor inner() const { return _gradient.inner; }
  QColor outer() const { return _gradient.outer; }
  QPointF center() const { return _gradient.center; }
  double radius() const { return _gradient.radius; }

  // The shared grain (null before the first) and how many were made in this process.
  static const QImage& grain();
  static int grainGenerations();
  int grainGeneration() const { return grainGenerations(); }
  // The grain for a size: every pixel drawn from a generator seeded with 42; alpha never above 7.
  static QImage makeGrain(QSize size);
  // Forgets the shared grain (tests).
  static void resetGrain();

 signals:
  void changed();
  void grainChanged();

 private:
  QSize _targetSize() const;
  void _scheduleGrain();
  void _generate();

  GameSettings& _settings;
  QSizeF _size;
  FeltGradient _gradient;
  QTimer _regenerate;
};

}  // namespace ledrin::app
