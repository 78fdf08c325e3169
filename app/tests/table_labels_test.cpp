// The texts around the cards: the plate's markers and their budget, the name shortened to the
// measured width, and the sizes of the bid bubble and the banner. Sizes are measured with the
// table's fonts, so the expectations are measured with the same fonts.
#include <QFontMetricsF>
#include <QSignalSpy>
#include <QTest>

#include "table_labels.h"

using namespace ledrin;
using namespace ledrin::app;

namespace {

// Unrounded advance, since some shortening cases differ from a fit by only half a unit.
double textWidth(const QString& text) {
  return QFontMetricsF(tableTextFont()).horizontalAdvance(text);
}

// Flattens each marker to its text, count included ("bolt×5"), so that a whole list can be
// compared at once.
QStringList keysOf(const StatusMarkers& markers) {
  QStringList keys;
  for (const auto& marker : markers) keys << marker.toString();
  return keys;
}

// Reads what is drawn, not what is listed: a marker dropped for lack of width is absent here but
// still in `markers()`. These keys carry no count, so "bolt" stands where `keysOf` gives "bolt×5".
QStringList spriteKeys(const PlayerInfo& plate) {
  QStringList keys;
  for (const QVariant& sprite : plate.markerSprites())
    keys << sprite.toMap().value("key").toString();
  return keys;
}

// Where the markers start: right after the hand-points and score boxes.
double markersStart(const PlayerInfo& plate) {
  return plate.handBoxWidth() + plate.scoreBoxWidth() + 6;
}

}  // namespace

// Marker offsets are compared with fixed numbers, because the slots have constant sizes. Whatever
// contains text is compared with widths measured on the spot, so the expectations follow the font
// in use. Each test builds its own objects and none depends on another having run.
class TableLabelsTest : public QObject {
  Q_OBJECT

 private slots:
  void markersInOrderWithTheirBadges() {
    PlayerInfo plate;
    // The first argument comes back as `scoreText()` and the second as `handPointsText()`.
    plate.setScore(120, 35, /*bolts=*/5, /*distributions=*/2, /*onBarrel=*/true,
                   /*barrelTries=*/3, /*goldenDeal=*/true, Suit::hearts);

    QCOMPARE(keysOf(plate.markers()),
             (QStringList{"bolt×5", "distr×2", "cask×3", "golden", "hearts"}));
    QCOMPARE(plate.handPointsText(), QStringLiteral("35"));
    QCOMPARE(plate.scoreText(), QStringLiteral("120"));

    // Each sprite follows the previous one's slot: 16 and a badge (26) or 16 alone (18).
    struct Expected {
      const char* key;
      const char* badge;
      double offset;
    };
    // Each offset adds up the slots before it: three badged slots give 26, 52 and 78, and the
    // unbadged golden adds 18 to make 96. The bolt's badge is capped at "3+" although its marker
    // text keeps the 5.
    const Expected expected[] = {{"bolt", "3+", 0},
                                 {"distr", "2", 26},
                                 {"cask", "3", 52},
                                 {"golden", nullptr, 78},
                                 {"hearts", nullptr, 96}};
    const QVariantList sprites = plate.markerSprites();
    // Has to come before the loop, which indexes `expected` by sprite position and would read past
    // its end if there were a sixth sprite.
    QCOMPARE(sprites.size(), qsizetype(std::size(expected)));
    const double start = markersStart(plate);
    for (qsizetype i = 0; i < sprites.size(); ++i) {
      const QVariantMap sprite = sprites[i].toMap();
      QCOMPARE(sprite.value("key").toString(), QLatin1String(expected[i].key));
      QCOMPARE(sprite.value("x").toDouble(), start + expected[i].offset);
      QCOMPARE(sprite.value("y").toDouble(), (plate.height() - PlayerInfo::kMarkerSize) / 2);
      // A marker without a badge has no such key in its map, rather than an empty one.
      if (expected[i].badge)
        QCOMPARE(sprite.value("badge").toString(), QLatin1String(expected[i].badge));
      else
        QVERIFY(!sprite.contains("badge"));
    }
    // The last sprite starts at 96 and counts 16 without its trailing gap of 2, hence 112 and not
    // the 114 of the full slots.
    QCOMPARE(plate.markersWidth(), 112.0);
    QCOMPARE(plate.nameX(), start + 112 + 6);

    // Without markers the name follows the boxes without the extra gap.
    plate.setScore(120, 35);
    // Leaving out the other arguments resets every marker; nothing carries over from the earlier
    // `setScore`.
    QVERIFY(plate.markers().empty());
    QCOMPARE(plate.markersWidth(), 0.0);
    QCOMPARE(plate.nameX(), markersStart(plate));
  }

  void badgeText_data() {
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("text");
    QTest::newRow("one") << 1 << "1";
    QTest::newRow("three") << 3 << "3";
    // The cap starts above 3, so "3" means exactly three and 4 is the first count shown as "3+".
    QTest::newRow("four") << 4 << "3+";
    QTest::newRow("five") << 5 << "3+";
  }
  void badgeText() {
    QFETCH(int, count);
    QFETCH(QString, text);
    QCOMPARE(PlayerInfo::badgeText(count), text);
  }

  void barrelWithoutTriesHasNoCount() {
    // The golden flag comes before the barrel flag here, the reverse of `setScore`. Swapping the
    // two booleans would still compile.
    const StatusMarkers markers = PlayerInfo::markersFor(0, 0, 0, false, true, std::nullopt);
    QCOMPARE(keysOf(markers), QStringList{"cask"});
    // The count is an empty optional, not zero, so the text is "cask" without a number. A failed
    // comparison above returns first, so `front()` is not reached on an empty list.
    QVERIFY(!markers.front().count);
  }

  void budgetDropsBoltDistributionGoldenInThatOrder_data() {
    QTest::addColumn<double>("budget");
    QTest::addColumn<QStringList>("kept");
    // bolt 26 + distr 26 + cask 18 + golden 18 + spades 18 = 106.
    const QStringList all{"bolt×2", "distr×1", "cask", "golden", "spades"};
    // The budget counts whole slots, the last one's trailing gap included, and a sum equal to the
    // budget still fits.
    QTest::newRow("everything fits") << 106.0 << all;
    QTest::newRow("bolt goes first") << 105.0 << QStringList{"distr×1", "cask", "golden", "spades"};
    QTest::newRow("without bolt it fits")
        << 80.0 << QStringList{"distr×1", "cask", "golden", "spades"};
    // The 80 left without the bolt exceeds 79, so the distributions go as well and 54 remain. At
    // 53 that is again too much, and dropping golden leaves 36.
    QTest::newRow("then the distributions") << 79.0 << QStringList{"cask", "golden", "spades"};
    QTest::newRow("then golden") << 53.0 << QStringList{"cask", "spades"};
    QTest::newRow("barrel and trump stay over budget") << 0.0 << QStringList{"cask", "spades"};
  }
  void budgetDropsBoltDistributionGoldenInThatOrder() {
    QFETCH(double, budget);
    QFETCH(QStringList, kept);
    const StatusMarkers markers = PlayerInfo::markersFor(0, 2, 1, true, true, Suit::spades);
    QCOMPARE(keysOf(PlayerInfo::markersWithinBudget(markers, budget)), kept);
    // A missing budget means no limit, unlike a budget of 0, which removes everything that may be
    // dropped.
    QVERIFY(PlayerInfo::markersWithinBudget(markers, std::nullopt) == markers);
  }

  // On the plate the budget is what `maxWidth` leaves after the boxes, two gaps and, when there
  // is a name, room for a few of its letters; the markers themselves all stay listed.
  void plateBudgetLeavesRoomForTheName() {
    for (const QString& name : {QStringLiteral("Anna"), QString()}) {
      PlayerInfo plate;
      plate.setName(name);
      plate.setScore(0, 0, 2, 1, true, 0, true, Suit::spades);
      const double boxes = markersStart(plate) - 6;
      const double nameRoom = name.isEmpty() ? 0 : 36;

      // The added terms cancel the plate's own deductions, leaving exactly 80.5 for markers: 106
      // is too wide, and 80 without the bolt fits. Staying half a unit off 80 keeps rounding in
      // the box widths from deciding the result.
      plate.setMaxWidth(boxes + 6 + nameRoom + 6 + 80.5);
      QCOMPARE(spriteKeys(plate), (QStringList{"distr", "cask", "golden", "spades"}));
      plate.setMaxWidth(boxes + 6 + nameRoom + 6 + 79.5);
      QCOMPARE(spriteKeys(plate), (QStringList{"cask", "golden", "spades"}));
      // 10 does not even cover the two gaps of 6, so the budget is negative; barrel and trump must
      // survive that too.
      plate.setMaxWidth(10);
      QCOMPARE(spriteKeys(plate), (QStringList{"cask", "spades"}));
      QCOMPARE(plate.markers().size(), std::size_t(5));
      plate.setMaxWidth(std::nullopt);
      QCOMPARE(spriteKeys(plate).size(), 5);
    }
  }

  void spritelessPlateDrawsNoMarker() {
    PlayerInfo plate;
    // Bolt and barrel are still listed, but without sprites they take no width, so the name starts
    // where it would without markers.
    plate.setHasSprites(false);
    plate.setScore(0, 0, 1, 0, true);
    QCOMPARE(plate.markers().size(), std::size_t(2));
    QVERIFY(plate.markerSprites().isEmpty());
    QCOMPARE(plate.nameX(), markersStart(plate));
  }

  void nameShortenedToTheMeasuredWidth() {
    const QString name = QStringLiteral("Alexandra Konstantinovna");
    struct Case {
      const char* what;
      QString fitTo;  // the available width is this text's width plus `slack`
      double slack;
      QString shown;
    };
    const Case cases[] = {
        {"whole name fits exactly", name, 0, name},
        {"longest prefix that fits", QStringLiteral("Alexandra K…"), 0.5,
         QStringLiteral("Alexandra K…")},
        // Kept, the blank would make the text exactly this wide; dropped, it fits with room.
        {"blank before the ellipsis dropped", QStringLiteral("Alexandra …"), 0,
         QStringLiteral("Alexandra…")},
        {"one letter and the ellipsis", QStringLiteral("A…"), 0, QStringLiteral("A…")},
        {"not even one letter", QStringLiteral("A…"), -0.5, QString()},
        {"no room at all", QString(), -1, QString()},
    };
    for (const Case& c : cases) {
      PlayerInfo plate;
      plate.setName(name);
      // The limit comes from a measured text, so a case can sit right on the boundary. At −0.5
      // even "A…" is too wide, and then nothing is shown, not a lone ellipsis.
      const double available = textWidth(c.fitTo) + c.slack;
      plate.setMaxWidth(plate.nameX() + available);
      QVERIFY2(plate.shownName() == c.shown,
               qPrintable(QStringLiteral("%1: shown \"%2\"").arg(c.what, plate.shownName())));
      // The available width can be −1 while an empty text measures 0, hence the floor at zero.
      QVERIFY2(textWidth(plate.shownName()) <= std::max(0.0, available), c.what);
      const double nameWidth = plate.shownName().isEmpty() ? 0 : textWidth(plate.shownName());
      // The plate is as wide as the shown text needs, not as wide as the limit allows.
      QCOMPARE(plate.width(), plate.nameX() + nameWidth);
      QCOMPARE(plate.name(), name);
    }
  }

  void nameWithoutLimitIsWhole() {
    PlayerInfo plate;
    const QString name(200, QLatin1Char('W'));
    plate.setName(name);
    QCOMPARE(plate.shownName(), name);
    plate.setMaxWidth(plate.nameX() + 60);
    QVERIFY(plate.shownName().endsWith(QStringLiteral("…")));
    // The whole name has to come back, so shortening must not overwrite the stored one.
    plate.setMaxWidth(std::nullopt);
    QCOMPARE(plate.shownName(), name);
  }

  void sameMaxWidthChangesNothing() {
    PlayerInfo plate;
    plate.setName(QStringLiteral("Boris"));
    plate.setScore(40, 10, 3, 0, true, 2);
    // Created after the setup, so it counts only the `setMaxWidth` calls below.
    QSignalSpy changed(&plate, &PlayerInfo::changed);

    plate.setMaxWidth(150);
    QCOMPARE(changed.count(), 1);
    const QVariantList sprites = plate.markerSprites();
    plate.setMaxWidth(150);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(plate.markerSprites(), sprites);

    // Having no limit is a value like any other: going from 150 to none signals once, from none to
    // none not at all.
    plate.setMaxWidth(std::nullopt);
    QCOMPARE(changed.count(), 2);
    plate.setMaxWidth(std::nullopt);
    QCOMPARE(changed.count(), 2);
  }

  void bubbleAndBannerSizedFromTheirText() {
    const QFontMetricsF bold(tableBoldFont());

    BidBubble bubble(90);
    QVERIFY(!bubble.shown());
    bubble.show(QStringLiteral("Pass"), true);
    QVERIFY(bubble.shown());
    QVERIFY(bubble.isPass());
    // The padding is fixed at 24 across and 14 down. Showing another text must measure again and
    // replace the pass flag.
    QCOMPARE(bubble.width(), bold.horizontalAdvance(QStringLiteral("Pass")) + 24);
    QCOMPARE(bubble.height(), bold.height() + 14);
    bubble.show(QStringLiteral("120 dark"), false);
    QVERIFY(!bubble.isPass());
    QCOMPARE(bubble.width(), bold.horizontalAdvance(QStringLiteral("120 dark")) + 24);
    bubble.clear();
    QVERIFY(!bubble.shown());
    QVERIFY(bubble.text().isEmpty());

    const QString text = QStringLiteral("Golden deal — everything counts double");
    TableBanner banner;
    banner.show(text);
    QVERIFY(banner.shown());
    QCOMPARE(banner.text(), text);
    QCOMPARE(banner.width(), bold.horizontalAdvance(text) + 32);
    QCOMPARE(banner.height(), bold.height() + 16);
    banner.hide();
    QVERIFY(!banner.shown());
    QVERIFY(banner.text().isEmpty());
  }
};

// Font metrics need a GUI application object, which this main creates.
QTEST_MAIN(TableLabelsTest)
#include "table_labels_test.moc"
