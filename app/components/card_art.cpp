/*
 * Decodes card pictures from the application's resources once and hands out images from memory
 * afterwards. A QML request reaches requestImage, which splits the id into set and key and asks
 * the single CardArt. A face set is rasterised when it is first asked for, whereas atlas frames
 * exist only once warm has run. A picture that cannot be had comes back as a null image.
 */
#include "card_art.h"

#include <QDebug>
#include <QFile>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QScreen>
#include <QSvgRenderer>
#include <algorithm>
#include <cmath>

#include "constants.h"

namespace ledrin::app {

namespace {

const QString kAssets = QStringLiteral(":/assets/");

// Goes by the leading digits, so 9, 10, cover and back answer false and cardFaceAsset takes them
// from the common folder for every set.
bool isCourtOrAce(const QString& key) {
  return key.startsWith(QLatin1String("11")) || key.startsWith(QLatin1String("12")) ||
         key.startsWith(QLatin1String("13")) || key.startsWith(QLatin1String("14"));
}

}  // namespace

CardArt& CardArt::instance() {
  static CardArt art;
  return art;
}

// _warmed is set even when the atlas could not be read, so a failed read is not repeated; the
// faces of a new locale are still loaded on later calls.
void CardArt::warm(const QLocale& locale) {
  if (!_warmed) {
    _loadAtlas();
    _warmed = true;
  }
  ensureFaces(faceSetFor(locale));
}

QString CardArt::faceSetFor(const QLocale& locale) {
  return locale.language() == QLocale::Russian ? QStringLiteral("ru") : QStringLiteral("en");
}

QString CardArt::cardFaceAsset(const QString& key, const QString& faceSet) {
  if (faceSet != QLatin1String("ru") && isCourtOrAce(key))
    return kAssets + QStringLiteral("cards/cards_en/") + key + QStringLiteral(".svg");
  return kAssets + QStringLiteral("cards/") + key + QStringLiteral(".svg");
}

QStringList CardArt::faceKeys() {
  QStringList keys;
  for (const char* suit : {"s", "c", "d", "h"})
    for (int number = 9; number <= 14; ++number)
      keys << QString::number(number) + QLatin1String(suit);
  keys << QStringLiteral("cover") << QStringLiteral("back");
  return keys;
}

double CardArt::pixelRatio() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  return std::min(3.0, screen ? screen->devicePixelRatio() : 1.0);
}

// 1.2 is the floor and the screens can only raise it. Sets already rasterised keep their size when
// a screen is added later.
double CardArt::rasterScale() {
  double scale = 1.2;
  for (const QScreen* screen : QGuiApplication::screens())
    scale =
        std::max(scale, Constants::scaleForScreen(screen->size().width(), screen->size().height()));
  return scale;
}

QImage CardArt::load(const QString& path, QSizeF size, double pixelRatio) {
  QSvgRenderer renderer(path);
  if (!renderer.isValid()) return {};
  // Rounded up so that no fraction of a pixel is lost: a face of 84 × 129 at scale 1.2 and ratio 2
  // needs 201.6 × 309.6 and gets 202 × 310.
  const QSize pixels(int(std::ceil(size.width() * pixelRatio)),
                     int(std::ceil(size.height() * pixelRatio)));
  QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  const QSizeF picture = renderer.defaultSize();
  // The smaller ratio keeps the whole picture inside: 100 × 200 in 202 × 310 gives min(2.02,
  // 1.55), so 155 × 310 with 23.5 pixels free on either side.
  const double fit = std::min(pixels.width() / picture.width(), pixels.height() / picture.height());
  const QSizeF drawn = picture * fit;
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  renderer.render(&painter, QRectF(QPointF((pixels.width() - drawn.width()) / 2,
                                           (pixels.height() - drawn.height()) / 2),
                                   drawn));
  return image;
}

bool CardArt::ensureFaces(const QString& faceSet) {
  if (_faces.contains(faceSet)) return false;
  // The entry exists before any picture is read, so a set whose pictures fail still counts as
  // loaded and is not tried again.
  QHash<QString, QImage>& faces = _faces[faceSet];
  const double ratio = pixelRatio();
  const double scale = rasterScale();
  for (const QString& key : faceKeys()) {
    const bool body = key == QLatin1String("cover") || key == QLatin1String("back");
    const QImage image =
        load(cardFaceAsset(key, faceSet), (body ? kBodySize : kFaceSize) * scale, ratio);
    if (image.isNull())
      qWarning().noquote() << "CardArt: cannot read" << cardFaceAsset(key, faceSet);
    else
      faces.insert(key, image);
  }
  return true;
}

QImage CardArt::face(const QString& faceSet, const QString& key) const {
  const auto set = _faces.constFind(faceSet);
  if (set != _faces.constEnd() && set->contains(key)) return set->value(key);
  // A key missing from a set keeps the face of any set that has it.
  for (const auto& other : _faces)
    if (other.contains(key)) return other.value(key);
  return {};
}

QImage CardArt::atlasFrame(const QString& name) const {
  return _atlas.value(name);
}

void CardArt::_loadAtlas() {
  QFile json(kAssets + QStringLiteral("cards/deck.json"));
  const QImage sheet(kAssets + QStringLiteral("images/deck.png"));
  if (!json.open(QIODevice::ReadOnly) || sheet.isNull()) {
    qWarning() << "CardArt: the card atlas cannot be read";
    return;
  }
  const QJsonArray frames = QJsonDocument::fromJson(json.readAll()).object()["frames"].toArray();
  for (const auto& entry : frames) {
    const QJsonObject frame = entry.toObject()["frame"].toObject();
    const QRect rect(frame["x"].toInt(), frame["y"].toInt(), frame["w"].toInt(),
                     frame["h"].toInt());
    // copy gives the frame its own pixels, so the sheet can go when this returns; a repeated
    // filename keeps the last frame.
    _atlas.insert(entry.toObject()["filename"].toString(), sheet.copy(rect));
  }
}

// The requested size is ignored: the image keeps its raster size, which is reported through
// `size`.
QImage CardImageProvider::requestImage(const QString& id, QSize* size, const QSize&) {
  const qsizetype slash = id.indexOf(QLatin1Char('/'));
  const QString set = id.left(slash), key = id.mid(slash + 1);
  CardArt& art = CardArt::instance();
  QImage image;
  if (set == QLatin1String("atlas")) {
    image = art.atlasFrame(key);
  } else {
    art.ensureFaces(set);
    image = art.face(set, key);
  }
  if (size) *size = image.size();
  return image;
}

}  // namespace ledrin::app
