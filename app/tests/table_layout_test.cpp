/*
 * Checks the numbers TableLayout computes for a card table: the card scale, two opponents' fans
 * and plates, the trick row, prompts, banners and the user's hand. QtTest first runs a slot ending
 * in _data to fill a table of rows, then runs the slot of the matching name once per row, which
 * fetches the columns and builds its own layout, so no state passes between cases. Some tests pin
 * exact positions for a scale they choose. Others take the scale from fittingScale, hand it to the
 * constructor with the same size, insets and chrome, and check that the parts fit together.
 */
#include <QtTest>

#include <stdexcept>

#include "table_layout.h"

using ledrin::app::SafeInsets;
using ledrin::app::TableLayout;

// Test columns keep their values as meta types, so the struct has to be declared as one before
// addColumn and QFETCH can carry it. The macro must stand outside any namespace.
Q_DECLARE_METATYPE(ledrin::app::SafeInsets)

namespace {

// Builds a layout with a fixed scale, 1.0 unless given, instead of one fitted to the screen, so
// expected positions can be worked out by hand. Insets are ordered left, top, right, bottom.
TableLayout screen(double width, double height, SafeInsets insets = {}, double chrome = 180,
                   double scale = 1.0) {
  return TableLayout(width, height, insets, chrome, scale);
}

// Turns the exception into a string so that a seat's outcome can be compared in one line. Only
// std::invalid_argument is caught; anything else thrown would escape to QtTest and not be mistaken
// for the expected refusal.
QString opponentSeatError(const TableLayout& layout, int seat) {
  try {
    layout.opponentFanCenterX(seat);
  } catch (const std::invalid_argument& error) {
    return QString::fromUtf8(error.what());
  }
  return QStringLiteral("no error");
}

}  // namespace

// QtTest finds the tests through the meta-object, so each must be a private slot, and a data slot
// must carry its test's name plus _data. Because the Q_OBJECT class lives in a .cpp file, its moc
// output is included at the end.
class TableLayoutTest : public QObject {
  Q_OBJECT
 private slots:
  void scaleForScreen_data() {
    QTest::addColumn<double>("width");
    QTest::addColumn<double>("height");
    QTest::addColumn<double>("scale");
    // The expected scale is the smaller of width / 740 and height / 420, held between 1 and 2. For
    // 1200 × 462 that is min(1.62, 1.1) = 1.1, while 640 × 360 gives 0.86 and is raised to 1.
    QTest::newRow("base screen") << 740.0 << 420.0 << 1.0;
    QTest::newRow("smaller clamps up") << 640.0 << 360.0 << 1.0;
    QTest::newRow("width decides") << 800.0 << 600.0 << 800.0 / 740.0;
    QTest::newRow("height decides") << 1200.0 << 462.0 << 1.1;
    QTest::newRow("laptop window") << 1280.0 << 720.0 << 720.0 / 420;
    QTest::newRow("twice the base") << 1480.0 << 840.0 << 2.0;
    QTest::newRow("desktop clamps down") << 2560.0 << 1440.0 << 2.0;
  }
  void scaleForScreen() {
    QFETCH(double, width);
    QFETCH(double, height);
    QFETCH(double, scale);
    // The namespace is spelled out because the slot of the same name hides the free function
    // inside this class.
    QCOMPARE(ledrin::app::scaleForScreen(width, height), scale);
  }

  void startLayout() {
    const TableLayout layout;
    QCOMPARE(layout.width(), 800.0);
    QCOMPARE(layout.height(), 600.0);
    QCOMPARE(layout.insets(), SafeInsets{});
    QCOMPARE(layout.chromeWidth(), ledrin::app::kChromeWidth);
    QVERIFY(layout == screen(800, 600));
    // A difference in the bottom inset alone must make two layouts unequal.
    QVERIFY(!(layout == screen(800, 600, {0, 0, 0, 1})));
  }

  void horizontalFrame_data() {
    QTest::addColumn<double>("width");
    QTest::addColumn<SafeInsets>("insets");
    QTest::addColumn<double>("centerX");
    QTest::addColumn<double>("leftFan");
    QTest::addColumn<double>("rightFan");
    QTest::addColumn<double>("labelSlot");
    // The fans are centred on the quarter points of the width between the insets, and a label slot
    // is half that width less 19, never below 0. With insets 40 and 20 the inner width is 740:
    // left fan 40 + 185 = 225, right fan 40 + 555 = 595, slot 370 - 19 = 351. At a width of 30, 15
    // - 19 is negative and gives 0.
    QTest::newRow("no insets") << 800.0 << SafeInsets{} << 400.0 << 200.0 << 600.0 << 381.0;
    QTest::newRow("notch left, bar right")
        << 800.0 << SafeInsets{40, 0, 20, 0} << 410.0 << 225.0 << 595.0 << 351.0;
    QTest::newRow("too narrow for labels") << 30.0 << SafeInsets{} << 15.0 << 7.5 << 22.5 << 0.0;
  }
  void horizontalFrame() {
    QFETCH(double, width);
    QFETCH(SafeInsets, insets);
    QFETCH(double, centerX);
    QFETCH(double, leftFan);
    QFETCH(double, rightFan);
    QFETCH(double, labelSlot);
    // A chrome of 112 keeps the button column out of the 800-wide rows: the left fan starts at 200
    // - 30 = 170 without insets, so its quarter position is not shifted.
    const TableLayout layout = screen(width, 600, insets, 112);
    QCOMPARE(layout.centerX(), centerX);
    QCOMPARE(layout.opponentFanCenterX(1), leftFan);
    QCOMPARE(layout.opponentFanCenterX(2), rightFan);
    QCOMPARE(layout.opponentLabelSlotWidth(), labelSlot);
  }

  void clampToScreen_data() {
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("w");
    QTest::addColumn<double>("expected");
    // x is a left edge, and 10 is kept inside each inset. On 800 with insets 40 and 20 the allowed
    // span is 50 to 770, so a 90-wide item may start at 680 at most. When the item is wider than
    // the span both limits cannot hold, and the left one wins.
    QTest::newRow("inside stays") << 300.0 << 90.0 << 300.0;
    QTest::newRow("past the left margin") << -20.0 << 90.0 << 50.0;
    QTest::newRow("past the right margin") << 760.0 << 90.0 << 680.0;
    QTest::newRow("wider than the screen sticks left") << 100.0 << 900.0 << 50.0;
  }
  void clampToScreen() {
    QFETCH(double, x);
    QFETCH(double, w);
    QFETCH(double, expected);
    QCOMPARE(screen(800, 600, {40, 0, 20, 0}).clampToScreen(x, w), expected);
  }

  void onlyOpponentsHaveFans() {
    const TableLayout layout;
    // Seats 1 and 2 are the opponents. The list takes the neighbour on either side of that range
    // and a negative number.
    for (int seat : {0, 3, -1})
      QCOMPARE(opponentSeatError(layout, seat), QStringLiteral("not an opponent seat"));
  }

  // The left fan is 60·s wide around a quarter of the inner width. Once the button column reaches
  // into it, the fan moves right of the buttons while its plate keeps 120 there; on a narrower
  // screen both fans drop below the buttons.
  void fansMakeWayForTheButtons_data() {
    QTest::addColumn<double>("width");
    QTest::addColumn<double>("leftInset");
    QTest::addColumn<double>("chrome");
    QTest::addColumn<double>("scale");
    // The expected arrangement is kept as a word, so one column can drive the three flag checks.
    // String literals streamed into the row are stored as QString, which matches the column type.
    QTest::addColumn<QString>("way");
    QTest::addColumn<double>("fanY");
    QTest::addColumn<double>("leftFanX");
    QTest::newRow("wide screen") << 1280.0 << 0.0 << 180.0 << 1.0 << "clear" << 5.0 << 320.0;
    // Touching counts as clear: 840 / 4 = 210, less half a fan (30), is 180, just where the column
    // ends. At 839 the edge falls to 179.75 and the fan has to move.
    QTest::newRow("fan starts exactly at the column")
        << 840.0 << 0.0 << 180.0 << 1.0 << "clear" << 5.0 << 210.0;
    // A shifted fan starts at the column's right edge, so its centre is left inset + chrome + half
    // a fan: 180 + 30 = 210 here, 236 + 30 = 266 and 40 + 180 + 30 = 250 in the next two rows.
    QTest::newRow("one pixel narrower") << 839.0 << 0.0 << 180.0 << 1.0 << "shifted" << 5.0 << 210.0;
    QTest::newRow("test console's column") << 800.0 << 0.0 << 236.0 << 1.0 << "shifted" << 5.0
                                           << 266.0;
    QTest::newRow("notch on the left") << 800.0 << 40.0 << 180.0 << 1.0 << "shifted" << 5.0
                                       << 250.0;
    // The plate's room runs from the column to 9 short of the middle: 309 - 9 - 180 = 120 is still
    // enough. At 616 it would be 119, so the fans drop by 60 and return to the quarter point, 154.
    QTest::newRow("plate keeps exactly 120") << 618.0 << 0.0 << 180.0 << 1.0 << "shifted" << 5.0
                                             << 210.0;
    QTest::newRow("plate would keep 119") << 616.0 << 0.0 << 180.0 << 1.0 << "dropped" << 65.0
                                          << 154.0;
    QTest::newRow("upright phone") << 360.0 << 0.0 << 180.0 << 1.0 << "dropped" << 65.0 << 90.0;
    // Fan width and top gap grow with the scale, but the button column does not. At 1.2 half a fan
    // is 36, so the fan would start at 210 - 36 = 174, inside the column, and moves to 180 + 36 =
    // 216.
    QTest::newRow("larger cards widen the fan")
        << 840.0 << 0.0 << 180.0 << 1.2 << "shifted" << 6.0 << 216.0;
  }
  void fansMakeWayForTheButtons() {
    QFETCH(double, width);
    QFETCH(double, leftInset);
    QFETCH(double, chrome);
    QFETCH(double, scale);
    QFETCH(QString, way);
    QFETCH(double, fanY);
    QFETCH(double, leftFanX);
    const TableLayout layout = screen(width, 600, {leftInset, 0, 0, 0}, chrome, scale);
    // Just one of the three flags must be true in each row; checking all of them catches two
    // arrangements being reported at once.
    QCOMPARE(layout.fansClearChrome(), way == "clear");
    QCOMPARE(layout.leftFanShifted(), way == "shifted");
    QCOMPARE(layout.fansDropped(), way == "dropped");
    QCOMPARE(layout.opponentFanY(), fanY);
    QCOMPARE(layout.opponentFanCenterX(1), leftFanX);
    // Plates 10 under the fan, the trick row 6 under the plates' 24.
    QCOMPARE(layout.opponentPlateY(), fanY + 39 * scale + 10);
    QCOMPARE(layout.fanFloor(), fanY + 39 * scale + 40);
  }

  // The card scale shrinks on short screens until the whole table fits, and not below 0.6.
  void fittingScale_data() {
    QTest::addColumn<double>("width");
    QTest::addColumn<double>("height");
    QTest::addColumn<double>("scale");
    // The scaled parts add up to 319 (fan gap 5, fan 39, trick row 135, hand with its gap 140).
    // The unscaled 102 is the 40 below the fans plus 62 between trick row and hand. For a height
    // of 360 this gives 258 / 319, about 0.81.
    QTest::newRow("phone held sideways") << 640.0 << 360.0 << (360.0 - 102) / 319;
    // 800 / 740 is about 1.08 and needs 319 × 1.08 + 102, roughly 447 of the 480 available, so
    // nothing has to shrink.
    QTest::newRow("tall enough: the screen's scale") << 800.0 << 480.0 << 800.0 / 740;
    QTest::newRow("upright phone") << 360.0 << 640.0 << 1.0;
    QTest::newRow("desktop") << 1920.0 << 1080.0 << 2.0;
    // Even (240 - 102) / 319 is only about 0.43, so the lower limit applies, although the table
    // then no longer fits the height.
    QTest::newRow("tiny") << 320.0 << 240.0 << 0.6;
  }
  void fittingScale() {
    QFETCH(double, width);
    QFETCH(double, height);
    QFETCH(double, scale);
    QCOMPARE(TableLayout::fittingScale(width, height, {}, ledrin::app::kChromeWidth), scale);
  }

  // Hand, trick row and the prompt under it, on screens that exercise each fallback.
  void verticalLayout_data() {
    QTest::addColumn<double>("width");
    QTest::addColumn<double>("height");
    QTest::addColumn<SafeInsets>("insets");
    QTest::addColumn<double>("chrome");
    QTest::addColumn<double>("handY");
    QTest::addColumn<double>("trickY");
    QTest::addColumn<double>("belowTable");
    // The hand's top is 600 - 135 - 5 = 460, and the prompt's is 184.5 + 135 + 28 = 347.5.
    QTest::newRow("roomy: hand at the bottom, prompt 28 under the trick row")
        << 800.0 << 600.0 << SafeInsets{} << 180.0 << 460.0 << 184.5 << 347.5;
    // The trick row starts at the fan floor, 5 + 39 + 40 = 84, and ends at 219. That leaves 61
    // above the hand at 280, too little for 28 plus a 38-high prompt, so the prompt is centred in
    // the gap: 219 + (61 - 38) / 2 = 230.5.
    QTest::newRow("short: trick row under the plates, prompt squeezed")
        << 740.0 << 420.0 << SafeInsets{} << 180.0 << 280.0 << 84.0 << 230.5;
    // Raising the hand by 60 would put its top at 220, just 1 under the end of the trick row, with
    // no room for a prompt. The expected values therefore equal those of the row without an inset.
    QTest::newRow("bottom inset ignored to keep the trick row clear")
        << 740.0 << 420.0 << SafeInsets{0, 0, 0, 60} << 180.0 << 280.0 << 84.0 << 230.5;
    QTest::newRow("upright: dropped fans, the row higher than the middle")
        << 420.0 << 860.0 << SafeInsets{} << 180.0 << 720.0 << 295.5 << 458.5;
  }
  void verticalLayout() {
    QFETCH(double, width);
    QFETCH(double, height);
    QFETCH(SafeInsets, insets);
    QFETCH(double, chrome);
    QFETCH(double, handY);
    QFETCH(double, trickY);
    QFETCH(double, belowTable);
    const TableLayout layout = screen(width, height, insets, chrome);
    QCOMPARE(layout.userHandY(), handY);
    QCOMPARE(layout.userBadgeCenterY(), handY - 36);
    QCOMPARE(layout.trickCardY(), trickY);
    QCOMPARE(layout.belowTableCardsY(), belowTable);
    QVERIFY(layout.userHandY() + layout.cardHeight() <= height);
    QVERIFY(layout.belowTableCardsY() >= layout.trickCardY() + layout.cardHeight());
  }

  // Every screen from a phone held sideways (640 × 360) up, either way round, with and without the
  // test console's button and a notch: the buttons, fans, plates, trick row, the prompt row under
  // it and the hand lie clear of each other, and the hand is on screen.
  void partsKeepClearOfEachOther_data() {
    QTest::addColumn<double>("width");
    QTest::addColumn<double>("height");
    QTest::addColumn<SafeInsets>("insets");
    QTest::addColumn<double>("chrome");
    const QList<QSizeF> sizes{{640, 360},  {800, 480},   {1024, 600}, {1280, 720},
                              {1920, 1080}, {360, 640}, {420, 860},  {768, 1024}};
    // Names are plain C strings because addRow formats them printf-style with %s, which cannot
    // take a QString.
    const QList<QPair<const char*, SafeInsets>> insets{
        {"", {}}, {", notch", {44, 0, 0, 0}}, {", home bar", {0, 0, 0, 21}}};
    // Eight sizes, three insets and three chrome widths give 72 rows, each named after its
    // combination so that a failure shows which screen broke.
    for (const QSizeF& size : sizes)
      for (const auto& [name, inset] : insets)
        for (double chrome : {ledrin::app::kChromeWidth, ledrin::app::kLocalChromeWidth,
                              ledrin::app::kCheatChromeWidth})
          QTest::addRow("%gx%g%s, chrome %g", size.width(), size.height(), name, chrome)
              << size.width() << size.height() << inset << chrome;
  }
  void partsKeepClearOfEachOther() {
    QFETCH(double, width);
    QFETCH(double, height);
    QFETCH(SafeInsets, insets);
    QFETCH(double, chrome);
    const double scale = TableLayout::fittingScale(width, height, insets, chrome);
    const TableLayout layout(width, height, insets, chrome, scale);
    const double fanWidth = layout.opponentFanWidth(), fanHeight = layout.opponentFanHeight();
    // The rectangle starts at the screen corner, not at the insets, so the area under a notch
    // counts as taken too.
    const QRectF buttons(0, 0, insets.left + chrome, insets.top + ledrin::app::kChromeHeight);
    QList<QPair<QString, QRectF>> parts{{"buttons", buttons}};
    for (int seat : {1, 2}) {
      parts.append({QStringLiteral("fan %1").arg(seat),
                    QRectF(layout.opponentFanCenterX(seat) - fanWidth / 2, layout.opponentFanY(),
                           fanWidth, fanHeight)});
      // The whole slot is tested, not the plate drawn in it, so the result holds however wide a
      // plate gets within its slot.
      parts.append({QStringLiteral("plate slot %1").arg(seat),
                    QRectF(layout.opponentLabelSlotStart(seat), layout.opponentPlateY(),
                           layout.opponentLabelSlotWidth(seat), ledrin::app::kPlateHeight)});
    }
    const double rowY = layout.trickCardY();
    parts.append({"trick row", QRectF(layout.trickCardX(0), rowY, layout.trickWidth(3),
                                      layout.cardHeight())});
    // The prompt row and the hand are taken as wide as the screen, so only vertical distance can
    // keep the other parts clear of them.
    parts.append({"prompt row", QRectF(0, layout.belowTableCardsY(), width, 38)});
    parts.append({"hand", QRectF(0, layout.userHandY(), width, layout.cardHeight())});
    for (int i = 0; i < parts.size(); ++i)
      for (int j = i + 1; j < parts.size(); ++j) {
        // Rectangles that do not meet give an empty intersection. An overlap under half a unit in
        // either direction passes, so rounding and shared edges do not fail the test.
        const QRectF common = parts[i].second & parts[j].second;
        QVERIFY2(common.width() < 0.5 || common.height() < 0.5,
                 qPrintable(parts[i].first + " × " + parts[j].first));
      }
    QVERIFY(layout.userHandY() + layout.cardHeight() <= height + 0.01);
    // The band for prompts must keep some height even on the shortest screen in the list.
    QVERIFY(layout.promptBandBottom() > layout.fanFloor());
  }

  // A desktop window fills with the table: the cards (and with them the fans) grow with the
  // window up to twice their base size, and the parts still fit one above the other.
  void largeWindowsGrowTheCards_data() {
    QTest::addColumn<double>("width");
    QTest::addColumn<double>("height");
    QTest::addColumn<double>("cardWidth");
    // Height decides here: 540 / 420 is about 1.286 against 960 / 740 = 1.297, so a 90-wide card
    // becomes about 115.7. The table then needs around 512 of the 540, so fittingScale does not
    // reduce it.
    QTest::newRow("default window") << 960.0 << 540.0 << 90 * 540.0 / 420;
    QTest::newRow("laptop") << 1280.0 << 720.0 << 90 * 720.0 / 420;
    QTest::newRow("full HD") << 1920.0 << 1080.0 << 180.0;
    QTest::newRow("4K stops at twice") << 3840.0 << 2160.0 << 180.0;
  }
  void largeWindowsGrowTheCards() {
    QFETCH(double, width);
    QFETCH(double, height);
    QFETCH(double, cardWidth);
    const double chrome = ledrin::app::kLocalChromeWidth;
    const TableLayout layout(width, height, {}, chrome,
                             TableLayout::fittingScale(width, height, {}, chrome));
    QCOMPARE(layout.cardWidth(), cardWidth);
    QCOMPARE(layout.cardHeight(), cardWidth * 1.5);
    QCOMPARE(layout.opponentFanWidth(), cardWidth * 2 / 3);
    QVERIFY(layout.belowTableCardsY() + 38 <= layout.userHandY());
    // With no bottom inset the hand ends 5 scaled units above the window's edge, so the layout
    // uses the full height.
    QCOMPARE(layout.userHandY() + layout.cardHeight() + 5 * layout.cardScale(), height);
  }

  // The bid pad and the other prompts anchored under the trick row never cover the hand: one that
  // fits under the row stays there, a taller one (the bid pad wrapped to two rows on a narrow
  // screen) rises over the row, and none rises over the opponents' plates.
  void anchoredPromptsLeaveTheHandInSight_data() {
    QTest::addColumn<double>("width");
    QTest::addColumn<double>("height");
    QTest::addColumn<double>("promptHeight");
    QTest::addColumn<bool>("underTheRow");
    QTest::newRow("640x360, OK button") << 640.0 << 360.0 << 38.0 << true;
    QTest::newRow("640x360, bid pad") << 640.0 << 360.0 << 50.0 << false;
    QTest::newRow("640x360, bid pad on two rows") << 640.0 << 360.0 << 98.0 << false;
    QTest::newRow("800x480, bid pad") << 800.0 << 480.0 << 50.0 << false;
    QTest::newRow("800x480, bid pad on two rows") << 800.0 << 480.0 << 98.0 << false;
    QTest::newRow("420x860, bid pad on three rows") << 420.0 << 860.0 << 146.0 << true;
    QTest::newRow("1920x1080, bid pad") << 1920.0 << 1080.0 << 50.0 << true;
  }
  void anchoredPromptsLeaveTheHandInSight() {
    QFETCH(double, width);
    QFETCH(double, height);
    QFETCH(double, promptHeight);
    QFETCH(bool, underTheRow);
    const double chrome = ledrin::app::kLocalChromeWidth;
    const TableLayout layout(width, height, {}, chrome,
                             TableLayout::fittingScale(width, height, {}, chrome));
    const double top = layout.anchoredPromptTop(promptHeight);
    QVERIFY2(top + promptHeight <= layout.userHandY(),
             qPrintable(QStringLiteral("prompt bottom %1, hand %2")
                            .arg(top + promptHeight)
                            .arg(layout.userHandY())));
    QVERIFY(top >= layout.fanFloor());
    // The comparison is exact on purpose: a prompt that fits must get the very value of
    // belowTableCardsY, and a raised one must get another.
    QCOMPARE(top == layout.belowTableCardsY(), underTheRow);
  }

  void bannerCenterY_data() {
    QTest::addColumn<double>("height");
    QTest::addColumn<SafeInsets>("insets");
    QTest::addColumn<double>("bannerHeight");
    QTest::addColumn<double>("centerY");
    // The banner's bottom stays 16 above the trick row: 184.5 - 16 - 20 = 148.5. Its top, 128.5,
    // is still below the fan floor at 84.
    QTest::newRow("above the trick row") << 600.0 << SafeInsets{} << 40.0 << 148.5;
    // 740 × 420: the trick row right under the plates, the prompt row at 230.5 (250.5 with a top
    // inset of 20).
    QTest::newRow("no room above the row: under it") << 420.0 << SafeInsets{} << 40.0 << 250.5;
    QTest::newRow("taller banner under the row") << 420.0 << SafeInsets{} << 60.0 << 260.5;
    // Both banners with this inset share the top 240.5 (270.5 - 30 and 290.5 - 50). The trick row
    // ends 20 lower, at 239, and the prompt is centred in the 41 left above the hand.
    QTest::newRow("under the row, top inset") << 420.0 << SafeInsets{0, 20, 0, 0} << 60.0 << 270.5;
    QTest::newRow("tall banner under the row") << 420.0 << SafeInsets{0, 20, 0, 0} << 100.0
                                               << 290.5;
  }
  void bannerCenterY() {
    QFETCH(double, height);
    QFETCH(SafeInsets, insets);
    QFETCH(double, bannerHeight);
    QFETCH(double, centerY);
    // The rows use only two heights, so the width follows from the height; a row with a new height
    // would silently get 740.
    const double width = height == 600 ? 800 : 740;
    QCOMPARE(screen(width, height, insets).bannerCenterY(bannerHeight), centerY);
  }

  void trickRow_data() {
    QTest::addColumn<double>("width");
    QTest::addColumn<int>("count");
    QTest::addColumn<double>("step");
    QTest::addColumn<double>("firstX");
    // Cards are 90 wide with 5 between them, so three take 280 and start at 400 - 140 = 260.
    QTest::newRow("three side by side") << 800.0 << 3 << 95.0 << 260.0;
    QTest::newRow("three exactly filling the usable width") << 300.0 << 3 << 95.0 << 10.0;
    // The usable width is 299 - 20 = 279, one short of 280, so the step becomes (279 - 90) / 2 =
    // 94.5 and the row starts at the margin.
    QTest::newRow("three overlapping") << 299.0 << 3 << 94.5 << 10.0;
    QTest::newRow("three overlapping deeply") << 200.0 << 3 << 45.0 << 10.0;
    QTest::newRow("discard pair") << 800.0 << 2 << 95.0 << 307.5;
    // One card has no neighbour, so its step is 0 and the position is just the centre less half a
    // card: 400 - 45 = 355.
    QTest::newRow("single card centred") << 800.0 << 1 << 0.0 << 355.0;
    QTest::newRow("single card, narrow") << 150.0 << 1 << 0.0 << 30.0;
  }
  void trickRow() {
    QFETCH(double, width);
    QFETCH(int, count);
    QFETCH(double, step);
    QFETCH(double, firstX);
    const TableLayout layout = screen(width, 600);
    QCOMPARE(layout.trickCardStep(count), step);
    QCOMPARE(layout.trickCardX(0, count), firstX);
    QCOMPARE(layout.trickCardX(count - 1, count), firstX + (count - 1) * step);
    // The discard pair must line up with a two-card trick row, so its second card is checked
    // against the same step.
    if (count == 2) QCOMPARE(layout.discardPickX(1), firstX + step);
  }

  void trickRowNeverExceedsTheUsableWidth() {
    for (double scale : {1.0, 1.2}) {
      for (double width = 130; width <= 900; width += 7) {
        const TableLayout layout = screen(width, 600, {13, 0, 21, 0}, 112, scale);
        // A single card wider than the usable width cannot fit at any step, so those widths are
        // skipped. Insets and margins take 54, so at scale 1.0 the checks start at a width of 144,
        // where exactly 90 remain.
        if (layout.usableWidth() < layout.cardWidth()) continue;
        for (int count = 1; count <= 3; ++count) {
          const QByteArray where = QByteArray::number(width) + " x " + QByteArray::number(scale);
          QVERIFY2(layout.trickWidth(count) <= layout.usableWidth() + 1e-9, where);
          QVERIFY2(layout.trickCardX(0, count) >= 13 + 10 - 1e-9, where);
          QVERIFY2(
              layout.trickCardX(count - 1, count) + layout.cardWidth() <= width - 21 - 10 + 1e-9,
              where);
        }
      }
    }
  }

  // A ten-card hand in four suits (3, 3, 2, 2) on shrinking screens: the suit gaps give way
  // first, and only once they are gone does the overlap deepen below 72·s.
  void handCardXs_data() {
    QTest::addColumn<double>("width");
    QTest::addColumn<double>("scale");
    QTest::addColumn<QList<int>>("groups");
    QTest::addColumn<double>("gap");
    QTest::addColumn<double>("step");
    const QList<int> fourSuits{3, 3, 2, 2};
    QTest::newRow("fits with full gaps") << 900.0 << 1.0 << fourSuits << 30.0 << 72.0;
    // Ten cards take 9 × 72 + 90 = 738 without gaps. Of the usable 780, 42 are left for three
    // gaps, 14 each. At 758 nothing is left, and at 700 the step shrinks to (680 - 90) / 9.
    QTest::newRow("gaps shrink") << 800.0 << 1.0 << fourSuits << 14.0 << 72.0;
    QTest::newRow("gaps just gone") << 758.0 << 1.0 << fourSuits << 0.0 << 72.0;
    QTest::newRow("overlap deepens") << 700.0 << 1.0 << fourSuits << 0.0 << 590.0 / 9;
    QTest::newRow("large cards, gaps shrink") << 960.0 << 1.2 << fourSuits << 54.4 / 3 << 86.4;
    QTest::newRow("one suit overlaps at once")
        << 600.0 << 1.0 << QList<int>{10} << 0.0 << 490.0 / 9;
    // Gaps are counted between groups that hold cards, so these five entries make one gap, not
    // four.
    QTest::newRow("empty groups make no gaps")
        << 800.0 << 1.0 << QList<int>{0, 4, 0, 0, 2} << 30.0 << 72.0;
    // With a single card there is no pair to compare, so the gap and step columns of this row and
    // the next are not used; only the count and the centring are checked.
    QTest::newRow("one card") << 800.0 << 1.0 << QList<int>{1} << 0.0 << 0.0;
    QTest::newRow("one large card") << 800.0 << 1.2 << QList<int>{0, 1} << 0.0 << 0.0;
  }
  void handCardXs() {
    QFETCH(double, width);
    QFETCH(double, scale);
    QFETCH(QList<int>, groups);
    QFETCH(double, gap);
    QFETCH(double, step);
    const TableLayout layout = screen(width, 600, {}, 112, scale);
    const std::vector<int> sizes(groups.begin(), groups.end());
    const std::vector<double> xs = layout.handCardXs(sizes);

    int cards = 0;
    for (int size : groups) cards += size;
    // A failed comparison leaves the test function, so the indexing below runs only with the right
    // number of positions. Each row needs at least one card, since front() and back() are
    // undefined on an empty vector.
    QCOMPARE(int(xs.size()), cards);
    // Centred as a whole.
    QCOMPARE((xs.front() + xs.back() + layout.cardWidth()) / 2, layout.centerX());
    // Each step within a group, step plus gap into the next group.
    std::size_t index = 0;
    bool firstGroup = true;
    for (int size : groups) {
      // Empty groups are skipped before firstGroup is touched, so a leading empty group does not
      // make the first real one expect a gap.
      if (size <= 0) continue;
      if (!firstGroup) QCOMPARE(xs[index] - xs[index - 1], step + gap);
      for (int i = 1; i < size; ++i) QCOMPARE(xs[index + i] - xs[index + i - 1], step);
      index += size;
      firstGroup = false;
    }
  }

  void handCardXsExactPositions() {
    const std::vector<int> groups{3, 3, 2, 2};
    // Vectors are compared element by element with ==, without the tolerance QCOMPARE gives single
    // doubles, so this case uses whole numbers. Group changes add 72 + 14 = 86, as from 154 to
    // 240, and the last card ends at 700 + 90 = 790, on the right margin.
    const std::vector<double> expected{10, 82, 154, 240, 312, 384, 470, 542, 628, 700};
    QCOMPARE(screen(800, 600).handCardXs(groups), expected);
  }

  void emptyHandHasNoPositions() {
    // No groups and only empty groups must both give an empty result, without a division by a step
    // count of zero or less showing up as a position.
    QVERIFY(screen(800, 600).handCardXs(std::vector<int>{}).empty());
    QVERIFY(screen(800, 600).handCardXs(std::vector<int>{0, 0}).empty());
  }
};

// Runs the tests with a QCoreApplication only: the layout is pure arithmetic and the rectangles
// come from QtCore, so no display is needed.
QTEST_GUILESS_MAIN(TableLayoutTest)
#include "table_layout_test.moc"
