#pragma once

// The kit's skin: one palette, two fonts and a corner radius that every screen and dialog draws
// with. QML reads it as the `Skin` singleton; C++ reads the same values from `Skin::standard()`.

#include <QtQml/qqmlregistration.h>
#include <QColor>
#include <QObject>
#include <QString>

namespace ledrin::kit {

class Skin : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON
  Q_PROPERTY(QColor backgroundTop MEMBER backgroundTop CONSTANT)
  Q_PROPERTY(QColor backgroundBottom MEMBER backgroundBottom CONSTANT)
  Q_PROPERTY(QColor panelTop MEMBER panelTop CONSTANT)
  Q_PROPERTY(QColor panelBottom MEMBER panelBottom CONSTANT)
  Q_PROPERTY(QColor panel MEMBER panel CONSTANT)
  Q_PROPERTY(QColor border MEMBER border CONSTANT)
  Q_PROPERTY(QColor gold MEMBER gold CONSTANT)
  Q_PROPERTY(QColor goldDark MEMBER goldDark CONSTANT)
  Q_PROPERTY(QColor goldMid MEMBER goldMid CONSTANT)
  Q_PROPERTY(QColor goldDeep MEMBER goldDeep CONSTANT)
  Q_PROPERTY(QColor text MEMBER text CONSTANT)
  Q_PROPERTY(QColor mutedText MEMBER mutedText CONSTANT)
  Q_PROPERTY(QColor error MEMBER error CONSTANT)
  Q_PROPERTY(QColor scrim MEMBER scrim CONSTANT)
  Q_PROPERTY(QString displayFont MEMBER displayFont CONSTANT)
  Q_PROPERTY(QString bodyFont MEMBER bodyFont CONSTANT)
  Q_PROPERTY(int radius MEMBER radius CONSTANT)

 public:
  explicit Skin(QObject* parent = nullptr) : QObject(parent) {}

  // The burgundy-and-gold palette of the application.
  static const Skin& standard();

  QColor backgroundTop{0x5A, 0x25, 0x30};
  QColor backgroundBottom{0x2A, 0x10, 0x16};
  QColor panelTop{0x6A, 0x2F, 0x3A};
  QColor panelBottom{0x4E, 0x20, 0x29};
  QColor panel{0x5A, 0x26, 0x32};
  QColor border{0x85, 0x40, 0x4E};
  QColor gold{0xE0, 0xB1, 0x5C};
  QColor goldDark{0xA9, 0x76, 0x2B};
  QColor goldMid{0xC7, 0x91, 0x3F};
  QColor goldDeep{0x6B, 0x47, 0x15};
  QColor text{0xF3, 0xF1, 0xE9};
  QColor mutedText{0xB2, 0xA1, 0x9A};
  QColor error{0xEF, 0x7A, 0x7A};
  QColor scrim{0, 0, 0, 0x88};
  QString displayFont = QStringLiteral("Aeromatics");
  QString bodyFont = QStringLiteral("Ropa");
  int radius = 18;
};

}  // namespace ledrin::kit
