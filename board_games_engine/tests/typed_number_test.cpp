#include <QtTest>

#include "typed_number.h"

using ledrin::kit::TypedNumber;

class TypedNumberTest : public QObject {
  Q_OBJECT
  qint64 _now = 1000;

 private slots:
  void init() {
    _now = 1000;
    TypedNumber::setClock([this] { return _now; });
  }

  // Digits typed on a pad from 100 to 165 in steps of 5, each a moment after the one before
  // (a negative gap: a second's pause before that digit), and what the pad shows after each.
  void digitsMakeANumberOnThePad_data() {
    QTest::addColumn<QList<int>>("digits");
    QTest::addColumn<QList<int>>("gaps");
    QTest::addColumn<QList<int>>("shown");
    QTest::newRow("one, two, five") << QList{1, 2, 5} << QList{0, 100, 100} << QList{100, 100, 125};
    QTest::newRow("off the grid rounds down")
        << QList{1, 3, 4} << QList{0, 100, 100} << QList{100, 100, 130};
    QTest::newRow("above the top") << QList{2, 0, 0} << QList{0, 100, 100} << QList{100, 100, 165};
    QTest::newRow("a pause starts anew")
        << QList{1, 5, 0, 1, 2, 0} << QList{0, 100, 100, -1, 100, 100}
        << QList{100, 100, 150, 100, 100, 120};
    QTest::newRow("a full number starts anew")
        << QList{1, 5, 5, 1, 2, 0} << QList{0, 100, 100, 100, 100, 100}
        << QList{100, 100, 155, 100, 100, 120};
  }
  void digitsMakeANumberOnThePad() {
    QFETCH(QList<int>, digits);
    QFETCH(QList<int>, gaps);
    QFETCH(QList<int>, shown);
    TypedNumber number;
    number.setProperty("from", 100);
    number.setProperty("to", 165);
    number.setProperty("step", 5);
    for (qsizetype i = 0; i < digits.size(); ++i) {
      _now += gaps[i] < 0 ? TypedNumber::kPauseMs : gaps[i];
      QCOMPARE(number.type(digits[i]), shown[i]);
    }
  }

  // Any other key ends the number at once.
  void anotherKeyStartsANewNumber() {
    TypedNumber number;
    number.setProperty("from", 100);
    number.setProperty("to", 165);
    number.setProperty("step", 5);
    QCOMPARE(number.type(1), 100);
    _now += 10;
    number.reset();
    QCOMPARE(number.type(1), 100);
    _now += 10;
    QCOMPARE(number.type(4), 100);
    _now += 10;
    QCOMPARE(number.type(5), 145);
  }
};

QTEST_GUILESS_MAIN(TypedNumberTest)
#include "typed_number_test.moc"
