#include <QtTest>

#include "skin.h"

using ledrin::kit::Skin;

// The palette is part of the look every screen shares: a changed value changes every screen.
class SkinTest : public QObject {
  Q_OBJECT
 private slots:
  void standardPalette() {
    const Skin& skin = Skin::standard();
    QCOMPARE(skin.panel.name(), QStringLiteral("#5a2632"));
    QCOMPARE(skin.gold.name(), QStringLiteral("#e0b15c"));
    QCOMPARE(skin.scrim.name(QColor::HexArgb), QStringLiteral("#88000000"));
    QCOMPARE(skin.radius, 18);
  }
};

QTEST_GUILESS_MAIN(SkinTest)
#include "skin_test.moc"
