/*
 * Checks the figures and texts drawn from a match's hand records: per-seat statistics, bolts
 * counted toward a penalty, barrel tags, the hand history, the round summary and the final
 * standings. Small builders make HandRecord values by hand, with no engine involved. These go
 * through the statistics functions, and the results go on to the view functions, whose QVariantMap
 * output is compared key by key. The texts depend on a locale shared by the whole process, so it
 * is set before each test.
 */
#include <QtTest>

#include <iterator>

#include "app_strings.h"
#include "match_stats.h"
#include "score_views.h"

using ledrin::GameRules;
using ledrin::HandRecord;
using ledrin::HandTally;
using ledrin::MatchResult;
using ledrin::Points;
using ledrin::ScoreEvent;
using namespace ledrin::app;

namespace {

// Indexed by seat. Seat 0 is the person, and sentences about that seat have their own wording: the
// Russian test expects "Вы" although the name here is "You".
const QStringList kNames{QStringLiteral("You"), QStringLiteral("Mira"), QStringLiteral("Oleg")};

// A hand as the match engine records it, with nothing notable happening to any seat.
HandRecord record(int declarer, Points contract, std::vector<Points> scoresAfter) {
  // Neither madeContract nor distributed is touched here. made() and gaveUp() each set one of
  // them, and a record used as it stands is a hand whose declarer fell short.
  HandRecord hand;
  hand.declarerSeat = declarer;
  hand.contract = contract;
  hand.scoresAfter = std::move(scoresAfter);
  // The per-seat lists get one entry for each of the three seats, because the tests assign to
  // single seats by index and would otherwise write past the end.
  hand.tookBolt = {false, false, false};
  hand.scoreEvents = {ScoreEvent::none, ScoreEvent::none, ScoreEvent::none};
  hand.barrelAttemptsAfter = {0, 0, 0};
  return hand;
}

HandRecord made(int declarer, Points contract, std::vector<Points> scoresAfter) {
  HandRecord hand = record(declarer, contract, std::move(scoresAfter));
  hand.madeContract = true;
  return hand;
}

HandRecord gaveUp(int declarer, Points contract, std::vector<Points> scoresAfter) {
  HandRecord hand = record(declarer, contract, std::move(scoresAfter));
  hand.distributed = true;
  return hand;
}

// Seat 0's bolts hand by hand: '-' none, 'B' a bolt, 'G' a bolt in a doubled hand, 'P' a bolt
// whose hand recorded the bolt penalty for the seat.
std::vector<HandRecord> boltHistory(const char* hands) {
  std::vector<HandRecord> history;
  for (const char* c = hands; *c; ++c) {
    // Seat 1 declares each hand and the scores stay at zero, so bolts and penalties of seat 0 are
    // all that differs between histories.
    HandRecord hand = made(1, 100, {0, 0, 0});
    // Any letter other than '-' is a bolt, so 'G' and 'P' set this flag as well as their own. "BG"
    // therefore gives two bolts, the second in a doubled hand.
    hand.tookBolt[0] = *c != '-';
    hand.goldenDouble = *c == 'G';
    if (*c == 'P') hand.scoreEvents[0] = ScoreEvent::boltPenalty;
    history.push_back(hand);
  }
  return history;
}

// One history with its rules; the expected number is what seat 0 has toward the penalty after the
// last hand.
struct BoltCase {
  const char* name;
  GameRules rules;
  const char* hands;
  int expected;
};

// Begins with the default rules and fixes the limit at 3, so the cases do not depend on the
// default limit.
GameRules boltRules(bool total, bool inARow, bool doubleInGolden = false,
                    bool doubleInHidden = false) {
  return GameRules{}.copyWith([&](GameRules& r) {
    r.boltsTotalPenalty = total;
    r.boltsInARowPenalty = inARow;
    r.doubleBoltsInGolden = doubleInGolden;
    r.doubleBoltsInHiddenGame = doubleInHidden;
    r.zeroWinsInARowLimit = 3;
  });
}

// Two counters explain the numbers. For "BB-B" the total goes 1, 2, 2, 3 and resets to 0 at the
// limit, while the run goes 1, 2, 0, 1. For "BB-PBP" the first penalty clears the total at 3 and
// leaves a run of 1; the next two bolts bring the run to 3, which the second penalty clears, and
// the total stays at 2. In "BP" neither counter has reached 3, so the penalty cannot be assigned
// to one and both are cleared. With golden doubling "BG" weighs 1 + 2 = 3 and resets.
const BoltCase kBoltCases[] = {
    {"no bolt rule: plain count", boltRules(false, false), "BB-B", 3},
    {"total rule below the limit", boltRules(true, false), "B-B", 2},
    {"total rule resets at the limit", boltRules(true, false), "BB-B", 0},
    {"in-a-row rule: a clean hand breaks the run", boltRules(false, true), "BB-B", 1},
    {"both rules: total reset at 3, in a row 1", boltRules(true, true), "BB-B", 1},
    {"both rules: recorded penalty resets only the fired total", boltRules(true, true), "BB-P", 1},
    {"both rules: in-a-row penalty keeps the total", boltRules(true, true), "BB-PBP", 2},
    {"unexplained penalty resets both", boltRules(true, true), "BP", 0},
    {"doubled hand without doubling rules weighs 1", boltRules(true, false), "G", 1},
    {"golden doubling weighs 2", boltRules(true, false, true), "G", 2},
    {"hidden-game doubling weighs 2", boltRules(false, true, false, true), "-G", 2},
    {"double weight reaches the limit sooner", boltRules(true, false, true), "BG", 0},
};

// Joins choosing the tag and wording it, so the tests compare the text a player would read.
QString tagOf(const HandRecord& hand, int seat, const GameRules& rules) {
  return handTagText(handTag(hand, seat, rules));
}

// The index must lie inside the list, since QList::at has no fallback value. An entry that is not
// a map comes back as an empty one.
QVariantMap at(const QVariant& list, int index) {
  return list.toList().at(index).toMap();
}

}  // namespace

class MatchStatsTest : public QObject {
  Q_OBJECT
 private slots:
  // Qt Test calls this before each test function and each data row, so a test that switches to
  // Russian does not affect the next one.
  void init() { S::setLocale(QStringLiteral("en")); }

  void emptyHistory() {
    const std::vector<HandRecord> none;
    // With no hands to look at, the number of seats has to come from the scores. Seat 1 has 880 so
    // that its place on the barrel must be read from the score too, as no record mentions it.
    const std::vector<Points> scores{120, 880, -40};
    const std::vector<SeatStats> stats = seatStats(none, GameRules{}, scores);
    QCOMPARE(int(stats.size()), 3);
    for (int seat = 0; seat < 3; ++seat) {
      QCOMPARE(stats[seat].score, scores[seat]);
      QCOMPARE(stats[seat].bolts, 0);
      QCOMPARE(stats[seat].boltsTowardPenalty, 0);
      QCOMPARE(stats[seat].distributions, 0);
      QCOMPARE(stats[seat].barrelTries, Points(0));
      QCOMPARE(stats[seat].onBarrel, seat == 1);
    }

    const QVariantMap view = handHistoryView(none, kNames, GameRules{});
    QVERIFY(view[QStringLiteral("empty")].toBool());
    QCOMPARE(view[QStringLiteral("emptyText")].toString(),
             QStringLiteral("No hands have been played yet."));
    QVERIFY(view[QStringLiteral("rows")].toList().isEmpty());
    // The row of bolts is left out altogether, not sent empty: looking up a missing key in a const
    // map gives an invalid QVariant.
    QVERIFY(!view[QStringLiteral("boltsRow")].isValid());
  }

  void seatStatsOverAHistory() {
    // The first hand comes from an old save whose per-seat lists are missing.
    HandRecord old = made(0, 100, {100, 20, 30});
    // Empty lists must read as no bolt, no event and no tries for any seat, without being indexed.
    old.tookBolt.clear();
    old.scoreEvents.clear();
    old.barrelAttemptsAfter.clear();
    HandRecord second = gaveUp(2, 110, {160, 80, -80});
    second.tookBolt = {false, true, false};
    HandRecord third = record(1, 120, {160, -40, 880});
    third.tookBolt = {true, false, false};
    HandRecord fourth = gaveUp(2, 100, {220, 20, 880});
    fourth.tookBolt = {false, true, false};
    // Seat 2 stands at 880 after this hand with two tries used, which is where its expected 2
    // tries come from.
    fourth.barrelAttemptsAfter = {0, 0, 2};
    const std::vector<HandRecord> history{old, second, third, fourth};

    // Seat 0 has the bolt of the third hand. Seat 1 has those of the second and fourth; the clean
    // hand between them does not lower its count toward the penalty under the default rules, so
    // both columns show 2. Seat 2 gave up the second and fourth hands, hence 2 distributions.
    const std::vector<SeatStats> stats = seatStats(history, GameRules{}, fourth.scoresAfter);
    // score, toward the penalty, bolts, distributions, on the barrel, tries
    const SeatStats expected[] = {
        {220, 1, 1, 0, false, 0},
        {20, 2, 2, 0, false, 0},
        {880, 0, 0, 2, true, 2},
    };
    // A failed QCOMPARE leaves the function, so the loop below never indexes a list that is too
    // short.
    QCOMPARE(int(stats.size()), 3);
    for (int seat = 0; seat < 3; ++seat)
      QVERIFY2(stats[seat] == expected[seat], qPrintable(QString::number(seat)));
  }

  void boltsTowardPenalty_data() {
    QTest::addColumn<int>("index");
    // The row holds just an index into kBoltCases, so the rules stay in the table and QFETCH has a
    // plain int to read back.
    for (int i = 0; i < int(std::size(kBoltCases)); ++i) QTest::newRow(kBoltCases[i].name) << i;
  }
  void boltsTowardPenalty() {
    QFETCH(int, index);
    const BoltCase& test = kBoltCases[index];
    const std::vector<HandRecord> history = boltHistory(test.hands);
    // The plain counts go in beside the history. They are the expected answer when no bolt rule is
    // on: "BB-B" gives 3.
    const std::vector<int> bolts = boltsPerSeat(history, 3);
    const std::vector<int> toward = currentBoltsTowardPenalty(history, bolts, test.rules, 3);
    QCOMPARE(int(toward.size()), 3);
    QCOMPARE(toward[0], test.expected);
    // Seat 1 declared each of these hands but took no bolt, so nothing of seat 0's may be counted
    // for it.
    QCOMPARE(toward[1], 0);
  }

  // Rows with an event are tagged by that event. Those without one depend on the score and the
  // tries: 880 gives a barrel tag and 300 gives none.
  void handTags_data() {
    QTest::addColumn<Points>("score");
    QTest::addColumn<ScoreEvent>("event");
    QTest::addColumn<Points>("tries");
    QTest::addColumn<Points>("attempts");
    QTest::addColumn<QString>("tag");
    QTest::newRow("mounting hand") << Points(880) << ScoreEvent::mountedBarrel << Points(0)
                                   << Points(3) << QStringLiteral("barrel");
    QTest::newRow("first try on the barrel") << Points(880) << ScoreEvent::none << Points(1)
                                             << Points(3) << QStringLiteral("barrel 1/3");
    QTest::newRow("second try on the barrel") << Points(880) << ScoreEvent::none << Points(2)
                                              << Points(3) << QStringLiteral("barrel 2/3");
    // An attempts limit of 0 means no limit, so there is nothing to count against and the tag
    // drops its fraction even after two tries.
    QTest::newRow("unlimited attempts")
        << Points(880) << ScoreEvent::none << Points(2) << Points(0) << QStringLiteral("barrel");
    // Zero tries gives the bare tag too, not "barrel 0/3".
    QTest::newRow("on the barrel without tries")
        << Points(880) << ScoreEvent::none << Points(0) << Points(3) << QStringLiteral("barrel");
    QTest::newRow("fell off") << Points(760) << ScoreEvent::fellOffBarrel << Points(0) << Points(3)
                              << QStringLiteral("off barrel");
    QTest::newRow("zeroed") << Points(0) << ScoreEvent::barrelZeroed << Points(0) << Points(3)
                            << QStringLiteral("reset");
    QTest::newRow("bolt penalty") << Points(-120) << ScoreEvent::boltPenalty << Points(0)
                                  << Points(3) << QStringLiteral("penalty");
    QTest::newRow("trap") << Points(0) << ScoreEvent::trap << Points(0) << Points(3)
                          << QStringLiteral("trap");
    QTest::newRow("nothing") << Points(300) << ScoreEvent::none << Points(0) << Points(3)
                             << QString();
  }
  void handTags() {
    QFETCH(Points, score);
    QFETCH(ScoreEvent, event);
    QFETCH(Points, tries);
    QFETCH(Points, attempts);
    QFETCH(QString, tag);
    // Seat 1 is the one examined. Its neighbours stay at 100, so a tag read from the wrong seat
    // would come out empty.
    HandRecord hand = made(0, 100, {100, score, 100});
    hand.scoreEvents[1] = event;
    hand.barrelAttemptsAfter[1] = tries;
    const GameRules rules =
        GameRules{}.copyWith([&](GameRules& r) { r.barrelAttempts = attempts; });
    QCOMPARE(tagOf(hand, 1, rules), tag);
  }

  // Mounted in the first hand, two tries on the barrel, then off: the history shows each step.
  void barrelStayInTheHistory() {
    // The mounting hand leaves the tries at 0; they begin with the following hand. That is why the
    // first tag has no fraction.
    HandRecord mount = made(1, 120, {100, 880, 50});
    mount.scoreEvents[1] = ScoreEvent::mountedBarrel;
    HandRecord firstTry = made(0, 100, {200, 880, 90});
    firstTry.barrelAttemptsAfter[1] = 1;
    HandRecord secondTry = made(2, 100, {260, 880, 190});
    secondTry.barrelAttemptsAfter[1] = 2;
    // Falling off costs seat 1 120 points here, 880 to 760, so the last hand is tagged by its
    // event and no longer by a barrel score.
    HandRecord fall = made(0, 100, {360, 760, 215});
    fall.scoreEvents[1] = ScoreEvent::fellOffBarrel;
    const std::vector<HandRecord> history{mount, firstTry, secondTry, fall};

    // The default rules supply the 3 in "1/3" and "2/3"; a change of the default barrel attempts
    // would change these texts.
    const QVariantList rows = handHistoryView(history, kNames, GameRules{})["rows"].toList();
    QStringList tags;
    for (const QVariant& row : rows)
      tags << at(row.toMap()[QStringLiteral("cells")], 1)[QStringLiteral("tag")].toString();
    QCOMPARE(tags, (QStringList{"barrel", "barrel 1/3", "barrel 2/3", "off barrel"}));
  }

  void outcomeTexts_data() {
    QTest::addColumn<int>("declarer");
    QTest::addColumn<bool>("madeIt");
    QTest::addColumn<bool>("distributed");
    QTest::addColumn<QString>("outcome");
    QTest::newRow("you made") << 0 << true << false << QStringLiteral("You made 100");
    // Falling short has no flag of its own: it is what remains when the contract was neither made
    // nor given up.
    QTest::newRow("you failed") << 0 << false << false << QStringLiteral("You failed 100");
    QTest::newRow("you gave up") << 0 << false << true << QStringLiteral("You gave up on 100");
    QTest::newRow("other made") << 1 << true << false << QStringLiteral("Mira made 100");
    QTest::newRow("other failed") << 2 << false << false << QStringLiteral("Oleg failed 100");
    QTest::newRow("other gave up") << 2 << false << true << QStringLiteral("Oleg gave up on 100");
  }
  void outcomeTexts() {
    QFETCH(int, declarer);
    QFETCH(bool, madeIt);
    QFETCH(bool, distributed);
    QFETCH(QString, outcome);
    HandRecord hand = record(declarer, 100, {0, 0, 0});
    hand.madeContract = madeIt;
    hand.distributed = distributed;
    // The pointer and the length 1 pass the single record as a sequence without building a vector;
    // the record outlives the call.
    const QVariantMap row = at(handHistoryView({&hand, 1}, kNames, GameRules{})["rows"], 0);
    QCOMPARE(row[QStringLiteral("outcome")].toString(), outcome);
    // A hand given up counts as not made, just like one that fell short, so this flag alone cannot
    // tell the two apart.
    QCOMPARE(row[QStringLiteral("made")].toBool(), madeIt);
  }

  void historyRowsAndBoltsRow() {
    HandRecord first = made(0, 100, {200, 15, 40});
    first.goldenDouble = true;
    first.tookBolt = {false, false, true};
    HandRecord second = record(1, 120, {245, -105, 40});
    second.tookBolt = {false, false, true};
    // Seat 2 takes a bolt in both hands, and the row of bolts below expects 2 for it: a sum over
    // the history, not the state of the last hand.
    const std::vector<HandRecord> history{first, second};

    const QVariantMap view = handHistoryView(history, kNames, GameRules{});
    QVERIFY(!view[QStringLiteral("empty")].toBool());
    QCOMPARE(view[QStringLiteral("handTitle")].toString(), QStringLiteral("Hand"));
    QCOMPARE(view[QStringLiteral("names")].toStringList(), kNames);
    const QVariantList rows = view[QStringLiteral("rows")].toList();
    QCOMPARE(rows.size(), 2);
    for (int i = 0; i < 2; ++i) {
      const QVariantMap row = rows[i].toMap();
      QCOMPARE(row[QStringLiteral("number")].toInt(), i + 1);
      QCOMPARE(row[QStringLiteral("golden")].toBool(), i == 0);
      const QVariantList cells = row[QStringLiteral("cells")].toList();
      QCOMPARE(cells.size(), 3);
      for (int seat = 0; seat < 3; ++seat) {
        const QVariantMap cell = cells[seat].toMap();
        QCOMPARE(cell[QStringLiteral("score")].toInt(), int(history[i].scoresAfter[seat]));
        // Exactly one cell in a row is marked, and the mark moves from seat 0 in the first hand to
        // seat 1 in the second.
        QCOMPARE(cell[QStringLiteral("declarer")].toBool(), seat == history[i].declarerSeat);
      }
    }
    const QVariantMap bolts = view[QStringLiteral("boltsRow")].toMap();
    QCOMPARE(bolts[QStringLiteral("label")].toString(), QStringLiteral("Bolts this match"));
    QCOMPARE(bolts[QStringLiteral("bolts")].toList(), (QVariantList{0, 0, 2}));
  }

  void roundSummaryFromTheHand() {
    HandRecord hand = made(0, 100, {320, 80, 500});
    hand.goldenDouble = true;
    hand.scoreEvents[2] = ScoreEvent::trap;
    // The changes are the scores after the hand less the scores at the deal: 320 - 300 = 20, 80 -
    // 200 = -120 and 500 - 500 = 0. They do not follow the contract, so the declarer shows +20
    // although 100 was made.
    const std::vector<Points> atDeal{300, 200, 500};
    // Trick and marriage points feed the breakdown text alone: the declarer's 60 + 40 = 100 is
    // shown beside a change of +20.
    const HandTally tally{.trickPoints = {60, 35, 25}, .marriagePoints = {40, 0, 0}};
    const RoundSummary summary = roundSummaryFor(hand, atDeal, tally);
    QCOMPARE(summary.deltas, (std::vector<Points>{20, -120, 0}));
    QCOMPARE(summary.totals, hand.scoresAfter);
    QCOMPARE(summary.trickPoints, (std::vector<Points>{60, 35, 25}));
    QCOMPARE(summary.marriagePoints, (std::vector<Points>{40, 0, 0}));
    QCOMPARE(summary.events, hand.scoreEvents);
    QVERIFY(summary.goldenDouble && summary.madeContract && !summary.distributed);

    const QVariantMap view = roundOverView(summary, kNames);
    QCOMPARE(view[QStringLiteral("title")].toString(), QStringLiteral("Round over"));
    QCOMPARE(view[QStringLiteral("contractLine")].toString(),
             QStringLiteral("Contract: 100, doubled"));
    struct Row {
      const char* name;
      bool declarer;
      const char* breakdown;
      const char* note;
      const char* change;
      bool negative;
      int total;
    };
    // Seat 2's note comes from the recorded trap event; its score of 500 is shown unchanged beside
    // it. The negative flag is set for -120 and not for a change of zero, which is written without
    // a sign.
    const Row expected[] = {
        {"You", true, "60 + 40 = 100", "", "+20", false, 320},
        {"Mira", false, "35 + 0 = 35", "", "-120", true, 80},
        {"Oleg", false, "25 + 0 = 25", "Trap — score reset to zero", "0", false, 500},
    };
    const QVariantList rows = view[QStringLiteral("rows")].toList();
    QCOMPARE(rows.size(), 3);
    for (int seat = 0; seat < 3; ++seat) {
      const QVariantMap row = rows[seat].toMap();
      QCOMPARE(row[QStringLiteral("name")].toString(), QString::fromUtf8(expected[seat].name));
      QCOMPARE(row[QStringLiteral("declarer")].toBool(), expected[seat].declarer);
      QCOMPARE(row[QStringLiteral("breakdown")].toString(),
               QString::fromUtf8(expected[seat].breakdown));
      QCOMPARE(row[QStringLiteral("note")].toString(), QString::fromUtf8(expected[seat].note));
      QCOMPARE(row[QStringLiteral("change")].toString(), QString::fromUtf8(expected[seat].change));
      QCOMPARE(row[QStringLiteral("negative")].toBool(), expected[seat].negative);
      QCOMPARE(row[QStringLiteral("total")].toInt(), expected[seat].total);
    }
  }

  // A seat that took a bolt in the hand gets a line saying so, with its bolts of the match; the
  // others get none. A count the caller does not know still counts this bolt.
  void roundOverNamesTheBoltsJustTaken_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QList<int>>("boltsThisMatch");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("English") << "en" << QList<int>{0, 3, 1}
                             << QStringList{"", "Took a bolt (3 this match)",
                                            "Took a bolt (1 this match)"};
    QTest::newRow("Russian") << "ru" << QList<int>{0, 5, 2}
                             << QStringList{"", QStringLiteral("Болт (5 за партию)"),
                                            QStringLiteral("Болт (2 за партию)")};
    // With no counts passed in, each seat that took a bolt shows 1: the bolt of this hand is known
    // from the record itself.
    QTest::newRow("no counts") << "en" << QList<int>{}
                               << QStringList{"", "Took a bolt (1 this match)",
                                              "Took a bolt (1 this match)"};
  }
  void roundOverNamesTheBoltsJustTaken() {
    QFETCH(QString, locale);
    QFETCH(QList<int>, boltsThisMatch);
    QFETCH(QStringList, lines);
    // Replaces the English that init() has just set. It has to come before the view is built,
    // because the view holds finished texts.
    S::setLocale(locale);
    HandRecord hand = made(0, 100, {100, 0, 0});
    hand.tookBolt = {false, true, true};
    // Bolts are taken from the hand record, so they appear even when there is no tally.
    const RoundSummary summary = roundSummaryFor(hand, std::vector<Points>{0, 0, 0}, std::nullopt);
    QCOMPARE(summary.tookBolt, hand.tookBolt);
    const std::vector<int> counts(boltsThisMatch.begin(), boltsThisMatch.end());
    const QVariantList rows =
        roundOverView(summary, kNames, counts)[QStringLiteral("rows")].toList();
    QCOMPARE(rows.size(), 3);
    for (int seat = 0; seat < 3; ++seat)
      QCOMPARE(rows[seat].toMap()[QStringLiteral("bolt")].toString(), lines[seat]);
  }

  void distributedRoundHasNoBreakdown() {
    HandRecord hand = gaveUp(1, 110, {360, 90, 560});
    // The scores move by 360 - 300 = 60, 90 - 200 = -110 and 560 - 500 = 60: the seat that gave up
    // loses its contract of 110 and the others gain.
    const std::vector<Points> atDeal{300, 200, 500};
    const QVariantMap view = roundOverView(roundSummaryFor(hand, atDeal, std::nullopt), kNames);
    QCOMPARE(view[QStringLiteral("headline")].toString(), QStringLiteral("Mira gave up the hand"));
    QCOMPARE(view[QStringLiteral("icon")].toString(), QStringLiteral("distr"));
    QCOMPARE(view[QStringLiteral("contractLine")].toString(), QStringLiteral("Contract: 110"));
    // Without a tally there are no card points to show, and the breakdown must be an empty text,
    // not "0 + 0 = 0".
    for (const QVariant& row : view[QStringLiteral("rows")].toList())
      QCOMPARE(row.toMap()[QStringLiteral("breakdown")].toString(), QString());
    QCOMPARE(at(view[QStringLiteral("rows")], 1)[QStringLiteral("change")].toString(),
             QStringLiteral("-110"));
  }

  void roundHeadlines_data() {
    QTest::addColumn<int>("declarer");
    QTest::addColumn<bool>("madeIt");
    QTest::addColumn<bool>("distributed");
    QTest::addColumn<QString>("headline");
    QTest::addColumn<QString>("icon");
    QTest::newRow("you made") << 0 << true << false << QStringLiteral("You made the contract")
                              << QStringLiteral("complete");
    QTest::newRow("you failed") << 0 << false << false << QStringLiteral("You fell short")
                                << QStringLiteral("failed");
    QTest::newRow("you gave up") << 0 << false << true << QStringLiteral("You gave up the hand")
                                 << QStringLiteral("distr");
    QTest::newRow("other made") << 2 << true << false << QStringLiteral("Oleg made the contract")
                                << QStringLiteral("complete");
    QTest::newRow("other failed") << 1 << false << false << QStringLiteral("Mira fell short")
                                  << QStringLiteral("failed");
  }
  void roundHeadlines() {
    QFETCH(int, declarer);
    QFETCH(bool, madeIt);
    QFETCH(bool, distributed);
    QFETCH(QString, headline);
    QFETCH(QString, icon);
    // Filled in by hand with no scores, changes or events, so the view also has to accept a
    // summary whose per-seat lists are empty. Headline and icon need the declarer and the two
    // flags only.
    RoundSummary summary;
    summary.declarerSeat = declarer;
    summary.contract = 100;
    summary.madeContract = madeIt;
    summary.distributed = distributed;
    const QVariantMap view = roundOverView(summary, kNames);
    QCOMPARE(view[QStringLiteral("headline")].toString(), headline);
    QCOMPARE(view[QStringLiteral("icon")].toString(), icon);
  }

  void scoreChanges() {
    // A gain gets an explicit plus, zero gets no sign, and a loss keeps its own minus.
    QCOMPARE(scoreChangeText(1), QStringLiteral("+1"));
    QCOMPARE(scoreChangeText(0), QStringLiteral("0"));
    QCOMPARE(scoreChangeText(-5), QStringLiteral("-5"));
  }

  void ranking_data() {
    QTest::addColumn<QList<Points>>("scores");
    QTest::addColumn<QList<int>>("ranking");
    // The ranking lists seat indexes from the best score down: 1000 is seat 1, 700 is seat 2 and
    // 400 is seat 0.
    QTest::newRow("distinct") << QList<Points>{400, 1000, 700} << QList<int>{1, 2, 0};
    // Equal scores stay in seat order, which calls for a stable order: seat 0 comes before seat 2
    // at 500 each.
    QTest::newRow("tie keeps seat order") << QList<Points>{500, 700, 500} << QList<int>{1, 0, 2};
    QTest::newRow("all tied") << QList<Points>{0, 0, 0} << QList<int>{0, 1, 2};
    QTest::newRow("tie for first") << QList<Points>{-20, 880, 880} << QList<int>{1, 2, 0};
  }
  void ranking() {
    QFETCH(QList<Points>, scores);
    QFETCH(QList<int>, ranking);
    MatchSummary summary;
    summary.scores.assign(scores.begin(), scores.end());
    const std::vector<int> order = summary.ranking();
    QCOMPARE(QList<int>(order.begin(), order.end()), ranking);
  }

  void gameOver_data() {
    QTest::addColumn<int>("winner");
    QTest::addColumn<QString>("headline");
    QTest::newRow("you win") << 0 << QStringLiteral("You win!");
    QTest::newRow("another seat wins") << 2 << QStringLiteral("Oleg takes it");
    // In this table -1 means that nobody won; the result's optional winner is then left empty, and
    // the view gives -1 back.
    QTest::newRow("nobody") << -1 << QStringLiteral("Nobody reached 1000");
  }
  void gameOver() {
    QFETCH(int, winner);
    QFETCH(QString, headline);
    MatchResult result;
    if (winner >= 0) result.winner = winner;
    // Seat 2 leads in each row, even where seat 0 or nobody is the winner. The headline and the
    // winner mark must therefore come from the result's winner and not from the best score.
    result.scores = {700, 700, 1000};
    result.history = {made(2, 120, {700, 700, 1000})};
    const MatchSummary summary = MatchSummary::fromResult(result);
    QCOMPARE(summary.scores, (std::vector<Points>{700, 700, 1000}));

    const QVariantMap view = gameOverView(summary, kNames, GameRules{});
    QCOMPARE(view[QStringLiteral("headline")].toString(), headline);
    QCOMPARE(view[QStringLiteral("winner")].toInt(), winner);
    QCOMPARE(view[QStringLiteral("standingsTitle")].toString(), QStringLiteral("Final standings"));
    const QVariantList standings = view[QStringLiteral("standings")].toList();
    QCOMPARE(standings.size(), 3);
    // Expected seats by place: 1000 first, then the two at 700 in seat order.
    const int seats[] = {2, 0, 1};
    for (int i = 0; i < 3; ++i) {
      const QVariantMap standing = standings[i].toMap();
      QCOMPARE(standing[QStringLiteral("place")].toInt(), i + 1);
      QCOMPARE(standing[QStringLiteral("name")].toString(), kNames[seats[i]]);
      QCOMPARE(standing[QStringLiteral("score")].toInt(), int(result.scores[seats[i]]));
      // With a winner of -1 no seat matches, so no standing is marked.
      QCOMPARE(standing[QStringLiteral("winner")].toBool(), seats[i] == winner);
    }
    const QVariantMap history = view[QStringLiteral("history")].toMap();
    QVERIFY(!history[QStringLiteral("empty")].toBool());
    QCOMPARE(history[QStringLiteral("rows")].toList().size(), 1);
  }

  void russianTexts() {
    S::setLocale(QStringLiteral("ru"));
    HandRecord hand = made(0, 100, {100, 880, 50});
    // Two tries at 880 give the same fraction as in English, 2/3, with only the word translated.
    hand.barrelAttemptsAfter[1] = 2;
    const QVariantMap row = at(handHistoryView({&hand, 1}, kNames, GameRules{})["rows"], 0);
    QCOMPARE(row[QStringLiteral("outcome")].toString(), QStringLiteral("Вы сыграли 100"));
    QCOMPARE(at(row[QStringLiteral("cells")], 1)[QStringLiteral("tag")].toString(),
             QStringLiteral("бочка 2/3"));
  }
};

QTEST_GUILESS_MAIN(MatchStatsTest)
#include "match_stats_test.moc"
