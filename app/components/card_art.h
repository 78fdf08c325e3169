#pragma once

// The card art, made once per process: the atlas frames (the card shadow and the court figures),
// the status icons of the seat plates, and the card faces rasterised from their vector pictures
// at the largest card scale the device's screens allow and its pixel ratio (at most 3), so that
// drawing a card is a plain image. Faces exist per language: the Russian deck is the default, other
// languages use English letters on the jack, queen, king and ace.
//
// QML reads the images through the image provider "cards":
//   image://cards/<face set>/<key>   a face ("14h"), "cover" or "back" of a face set ("ru", "en")
//   image://cards/atlas/<frame>      an atlas frame ("shadow", "13s")

#include <QHash>
#include <QImage>
#include <QLocale>
#include <QQuickImageProvider>
#include <QSizeF>
#include <QString>
#include <QStringList>

namespace ledrin::app {

class CardArt {
 public:
  // Raster sizes at card scale 1: the card body and the face on it.
  static constexpr QSizeF kBodySize{90, 135};
  static constexpr QSizeF kFaceSize{84, 129};
  // The largest card scale a table on one of the device's screens can reach, and never below 1.2:
  // a phone's faces stay small in memory, a desktop's stay sharp at its larger cards.
  static double rasterScale();

  // The process-wide art; `warm` loads it the first time and is cheap afterwards.
  static CardArt& instance();
  void warm(const QLocale& locale);

  // "ru" for a Russian locale, "en" otherwise: the face set of that language.
  static QString faceSetFor(const QLocale& locale);
  // The vector picture of a face key in a language's set.
  static QString cardFaceAsset(const QString& key, const QString& faceSet);
  // Every face key: the 24 cards, "cover" and "back".
  static QStringList faceKeys();
  // Parses the picture and rasterises it at size × ratio, scaled uniformly to fit and centred;
  // a null image when the picture cannot be read.
  static QImage load(const QString& path, QSizeF size, double pixelRatio);
  // The device's pixel ratio, capped at 3.
  static double pixelRatio();

  // Loads the faces of a face set when they are not loaded yet; true when it loaded anything.
  bool ensureFaces(const QString& faceSet);
  QImage face(const QString& faceSet, const QString& key) const;
  QImage atlasFrame(const QString& name) const;
  QStringList atlasFrames() const { return _atlas.keys(); }
  bool warmed() const { return _warmed; }

 private:
  void _loadAtlas();

  bool _warmed = false;
  QHash<QString, QHash<QString, QImage>> _faces;  // face set → key → image
  QHash<QString, QImage> _atlas;
};

class CardImageProvider : public QQuickImageProvider {
 public:
  CardImageProvider() : QQuickImageProvider(QQuickImageProvider::Image) {}
  QImage requestImage(const QString& id, QSize* size, const QSize& requestedSize) override;
};

}  // namespace ledrin::app
