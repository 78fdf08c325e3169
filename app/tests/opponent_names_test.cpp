/*
 * Checks the table of opponent names and the seeded choice made from it. The first test reads the
 * table through all(); the others call pick() with generators of known seeds and compare the lists
 * it returns. No state is shared between the tests, and fixed seeds make the runs repeatable.
 */
#include <QRegularExpression>
#include <QSet>
#include <QtTest>

#include "opponent_names.h"

using namespace ledrin;
using namespace ledrin::app;

class OpponentNamesTest : public QObject {
  Q_OBJECT

 private slots:
  void tableHoldsDistinctNamesInBothLanguages() {
    QSet<QString> english;
    QSet<QString> russian;
    // Both patterns are anchored, so a name in the wrong column or of mixed alphabets fails. The
    // letter ё is listed apart because it lies outside the range а-я in Unicode.
    const QRegularExpression latin("^[A-Za-z][A-Za-z' -]*$");
    const QRegularExpression cyrillic("^[а-яА-ЯёЁ'-]+[а-яА-ЯёЁ' -]*$");
    for (const OpponentName& name : OpponentNames::all()) {
      const QString en = QString::fromUtf8(name.english);
      const QString ru = QString::fromUtf8(name.russian);
      QVERIFY2(latin.match(en).hasMatch(), qPrintable(en));
      QVERIFY2(cyrillic.match(ru).hasMatch(), qPrintable(ru));
      english << en;
      russian << ru;
    }
    QCOMPARE(english.size(), OpponentNames::kCount);
    QCOMPARE(russian.size(), OpponentNames::kCount);
    QCOMPARE(OpponentNames::kCount, 45);
  }

  void sameSeedSameNamesInEitherLanguage() {
    // Each call gets its own generator at the same seed, so that no draw of one call can shift the
    // next.
    GameRandom first(2024);
    GameRandom second(2024);
    const QStringList russian = OpponentNames::pick(2, "ru", first);
    const QStringList english = OpponentNames::pick(2, "en", second);
    QCOMPARE(russian.size(), 2);
    QVERIFY(russian[0] != russian[1]);
    GameRandom again(2024);
    QCOMPARE(OpponentNames::pick(2, "ru", again), russian);
    // The same entries, spelled for each language; anything but "ru" is English.
    GameRandom german(2024);
    QCOMPARE(OpponentNames::pick(2, "de", german), english);
    for (int i = 0; i < 2; ++i) {
      const auto& all = OpponentNames::all();
      const auto entry = std::find_if(all.begin(), all.end(), [&](const OpponentName& name) {
        return english[i] == QString::fromUtf8(name.english);
      });
      QVERIFY(entry != all.end());
      QCOMPARE(russian[i], QString::fromUtf8(entry->russian));
    }
  }

  void pickIsAShuffleOfTheWholeTable() {
    GameRandom random(7);
    const QStringList everyone = OpponentNames::pick(OpponentNames::kCount, "en", random);
    QCOMPARE(QSet<QString>(everyone.begin(), everyone.end()).size(), OpponentNames::kCount);
    GameRandom other(8);
    QVERIFY(OpponentNames::pick(OpponentNames::kCount, "en", other) != everyone);

    // Asking for 100 of 45 gives the 45, in the order that seed 7 gave above.
    GameRandom more(7);
    QCOMPARE(OpponentNames::pick(100, "en", more), everyone);
    QVERIFY(OpponentNames::pick(0, "en", random).isEmpty());
  }

  // Over many match seeds, the two opponents differ every time and every name comes up.
  void everyNameComesUpAndNeverTwiceAtOneTable() {
    QSet<QString> seen;
    // 2000 pairs are 4000 draws over 45 names, about 89 for each. The seeds are fixed, so a pass
    // does not depend on luck.
    for (int seed = 0; seed < 2000; ++seed) {
      GameRandom random(seed);
      const QStringList pair = OpponentNames::pick(2, "ru", random);
      QVERIFY(pair[0] != pair[1]);
      seen << pair[0] << pair[1];
    }
    QCOMPARE(seen.size(), OpponentNames::kCount);
  }
};

QTEST_GUILESS_MAIN(OpponentNamesTest)
#include "opponent_names_test.moc"
