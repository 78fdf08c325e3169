/*
 * Checks the window scale against a table of sizes, and the website address picked by language
 * code together with its displayed form. Qt runs scaleForScreen once for each row that
 * scaleForScreen_data adds, pairing the two by the _data suffix.
 */
#include <QtTest>

#include "constants.h"

using ledrin::app::Constants;

class ConstantsTest : public QObject {
  Q_OBJECT
 private slots:
  void scaleForScreen_data() {
    QTest::addColumn<double>("width");
    QTest::addColumn<double>("height");
    QTest::addColumn<double>("scale");
    QTest::newRow("small phone clamps up") << 640.0 << 360.0 << 1.0;
    // The smaller of the two ratios wins: 462 / 420 gives 1.1, while the width would allow 1000 /
    // 740, about 1.35.
    QTest::newRow("height decides") << 1000.0 << 462.0 << 1.1;
    QTest::newRow("width decides") << 814.0 << 900.0 << 1.1;
    QTest::newRow("laptop window") << 1280.0 << 720.0 << 720.0 / 420;
    QTest::newRow("desktop clamps down") << 1920.0 << 1080.0 << 2.0;
  }
  void scaleForScreen() {
    QFETCH(double, width);
    QFETCH(double, height);
    QFETCH(double, scale);
    QCOMPARE(Constants::scaleForScreen(width, height), scale);
  }

  void websiteByLanguage() {
    QCOMPARE(Constants::websiteFor("ru").path(), QStringLiteral("/ru/"));
    QCOMPARE(Constants::websiteFor("en").path(), QStringLiteral("/"));
    QCOMPARE(Constants::websiteFor("de").path(), QStringLiteral("/"));
    // As the about dialog shows them.
    QCOMPARE(Constants::displayAddress(Constants::websiteFor("en")), QStringLiteral("ledrin.app"));
    QCOMPARE(Constants::displayAddress(Constants::websiteFor("ru")),
             QStringLiteral("ledrin.app/ru"));
  }
};

QTEST_GUILESS_MAIN(ConstantsTest)
#include "constants_test.moc"
