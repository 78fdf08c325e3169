/*
 * Works out the felt's gradient and keeps the noise image laid over it. A new screen size updates
 * the gradient and emits `changed` at once, while the grain follows its own path: the first one is
 * made immediately, later ones wait for a single-shot timer. The image and its count sit in one
 * process-wide static, so Background objects read the same grain and a size already made by one is
 * not made again by another.
 */
#include "background.h"

#include <algorithm>
#include <cmath>
#include <random>

namespace ledrin::app {

namespace {

struct SharedGrain {
  QImage image;
  int generations = 0;
};

SharedGrain& shared() {
  static SharedGrain grain;
  return grain;
}

}  // namespace

std::pair<QColor, QColor> feltColours(TableFelt felt) {
  switch (felt) {
    case TableFelt::green:
      return {QColor(0xFF0DB24A), QColor(0xFF087F32)};
    case TableFelt::blue:
      return {QColor(0xFF1E6FD0), QColor(0xFF0B3F8F)};
    case TableFelt::crimson:
      return {QColor(0xFFB0203A), QColor(0xFF7A0F22)};
    case TableFelt::charcoal:
      return {QColor(0xFF3A3F45), QColor(0xFF202327)};
  }
  return {QColor(0xFF0DB24A), QColor(0xFF087F32)};
}

// The radius stays at 600 up to a width of 1020 and grows from there: a width of 1700 gives the
// centre (850, 200) and the radius 1000.
FeltGradient FeltGradient::forWidth(TableFelt felt, double width) {
  const auto [inner, outer] = feltColours(felt);
  return {inner, outer, QPointF(width / 2, 200), std::max(width / 1.7, 600.0)};
}

Background::Background(GameSettings& settings, QObject* parent)
    : QObject(parent), _settings(settings) {
  _regenerate.setSingleShot(true);
  _regenerate.setInterval(kRegenerateMs);
  connect(&_regenerate, &QTimer::timeout, this, [this] {
    // Compared again on timeout, because the size may have gone back or another Background may
    // have made this grain during the wait.
    if (grain().size() != _targetSize()) _generate();
  });
}

const QImage& Background::grain() {
  return shared().image;
}
int Background::grainGenerations() {
  return shared().generations;
}
void Background::resetGrain() {
  shared() = SharedGrain{};
}

void Background::setScreenSize(QSizeF size) {
  _size = size;
  _gradient = FeltGradient::forWidth(_settings.tableFelt(), size.width());
  emit changed();
  _scheduleGrain();
}

QSize Background::_targetSize() const {
  // Each side is clamped on its own, so 3200 × 900 becomes 1600 × 900, and an unset or empty size
  // still gives a valid 1 × 1 image.
  auto side = [](double value) { return std::clamp(int(std::lround(value)), 1, kMaxGrainSide); };
  return {side(_size.width()), side(_size.height())};
}

void Background::_scheduleGrain() {
  // A timer still running for an earlier size may fire after this return; its callback then finds
  // the sizes equal and makes nothing.
  if (grain().size() == _targetSize()) return;
  if (grain().isNull()) {
    _generate();
    return;
  }
  // Starting a running timer restarts it, so the image is made once the size has been still for
  // the whole interval.
  _regenerate.start();
}

void Background::_generate() {
  shared().image = makeGrain(_targetSize());
  ++shared().generations;
  emit grainChanged();
}

QImage Background::makeGrain(QSize size) {
  QImage image(size, QImage::Format_RGBA8888_Premultiplied);
  std::mt19937 random(42);
  std::uniform_int_distribution<int> draw(0, 13);
  for (int y = 0; y < size.height(); ++y) {
    // Each row is fetched by `scanLine`, which allows for padding between rows; within a row a
    // pixel is four bytes, alpha last.
    auto* pixel = reinterpret_cast<uchar*>(image.scanLine(y));
    for (int x = 0; x < size.width(); ++x, pixel += 4) {
      const int c = draw(random);
      const int d = c - 7;
      // Below 7 a faint black, above it a faint grey of its own level; 7 itself is clear.
      const uchar alpha = uchar(c < 7 ? 7 - c : std::max(d, 0));
      const uchar grey = uchar(c > 7 ? d * alpha / 255 : 0);
      pixel[0] = pixel[1] = pixel[2] = grey;
      pixel[3] = alpha;
    }
  }
  return image;
}

}  // namespace ledrin::app
