/*
 * Checks the catalogue of house rules, the named presets and the texts shown for both. The presets
 * are compared with a default GameRules through JSON, and presetIdFor must find each one again
 * from its values alone. The later tests take rules out of ruleCatalogue() by position and use
 * their offered, read, write and inactive members on rule sets held by the test. The language set
 * through S is shared by the whole run, so a test that changes it has to put it back.
 */
#include <QtTest>
#include <set>
#include <string>

#include "app_strings.h"
#include "house_rule_labels.h"
#include "rule_presets.h"

using namespace ledrin;
using namespace ledrin::app;

namespace {

// The length is passed along because a string_view need not end in a null character.
QString text(std::string_view view) {
  return QString::fromUtf8(view.data(), qsizetype(view.size()));
}

// The keys whose values differ between two rule sets, from their JSON.
QStringList differingKeys(const GameRules& a, const GameRules& b) {
  // Only the keys of the left set are walked and each is looked up in the right one, so both sets
  // are expected to serialize the same keys.
  const Json left = a.toJson(), right = b.toJson();
  QStringList keys;
  for (auto it = left.begin(); it != left.end(); ++it)
    if (right.at(it.key()) != it.value()) keys << QString::fromStdString(it.key());
  return keys;
}

}  // namespace

class HouseRuleLabelsTest : public QObject {
  Q_OBJECT
 private slots:
  // The expected labels below are English text, so the language is fixed before the first test
  // rather than taken from the machine.
  void initTestCase() { S::setLocale(QLocale(QLocale::English)); }

  // Each row lists every key in which the preset departs from the defaults. Changing a preset or a
  // default value in GameRules means updating the row; classic has an empty list because it equals
  // the defaults.
  void presetsDifferFromClassicInTheirOwnRules_data() {
    QTest::addColumn<QString>("id");
    QTest::addColumn<QStringList>("differing");
    QTest::newRow("classic") << "classic" << QStringList{};
    QTest::newRow("strict") << "strict"
                            << QStringList{"mustExceedWinningScore", "barrelThreshold",
                                           "forbidJumpBids", "reshuffleOnlyAtMinimumBid"};
    QTest::newRow("everything")
        << "everything"
        << QStringList{"allowHiddenGame",     "fourAcesLeadBonus",       "goldenRingEnabled",
                       "doubleBoltsInGolden", "doubleBoltsInHiddenGame", "fourNinesBonus"};
    QTest::newRow("gentle") << "gentle"
                            << QStringList{"roundDeclarerOwnGame", "trapsEnabled",
                                           "distributionCostsNothing"};
  }
  void presetsDifferFromClassicInTheirOwnRules() {
    QFETCH(QString, id);
    QFETCH(QStringList, differing);
    const RulePreset* preset = presetById(id.toStdString());
    QVERIFY(preset);
    QStringList keys = differingKeys(GameRules(), preset->rules);
    // The keys arrive in JSON order and the rows are written in another, so both lists are sorted
    // to compare contents only.
    keys.sort();
    differing.sort();
    QCOMPARE(keys, differing);
    // The way back from values to id must give the same preset, which also fails if two presets
    // hold identical rules.
    QCOMPARE(presetIdFor(preset->rules), std::optional<std::string_view>(preset->id));
  }

  // One rule away from a preset is custom, whatever the value; back again is the preset.
  void recognitionFollowsEverySingleChange() {
    GameRules rules;
    QCOMPARE(presetIdFor(rules), std::optional<std::string_view>("classic"));
    rules.barrelPenalty = 777;  // a value no preset and no chip uses
    QCOMPARE(presetIdFor(rules), std::nullopt);
    QCOMPARE(presetLabel(presetIdFor(rules)), QStringLiteral("Custom"));
    rules.barrelPenalty = GameRules().barrelPenalty;
    QCOMPARE(presetIdFor(rules), std::optional<std::string_view>("classic"));
    // A rule the page does not offer still makes the set custom.
    rules.roundToNearest = 10;
    QCOMPARE(presetIdFor(rules), std::nullopt);
  }

  // An id that matches no preset gets the custom label, and having no id at all gets the custom
  // description.
  void presetTextsFallBackToCustom() {
    QCOMPARE(presetLabel("strict"), QStringLiteral("Strict table"));
    QCOMPARE(presetLabel("no such set"), QStringLiteral("Custom"));
    QCOMPARE(presetDescription(std::nullopt), S::agreementsPresetCustomBody());
    QVERIFY(presetDescription("gentle") != S::agreementsPresetCustomBody());
  }

  // Every group and rule has a label of its own, every key appears once, and the standard value
  // of every number rule is one of its chips, so a fresh install shows a chip selected.
  void theCatalogueIsCompleteAndConsistent() {
    const GameRules standard;
    // One set collects the keys of number rules and flags across all groups, so a key used by both
    // kinds counts as a duplicate too.
    std::set<std::string> keys;
    QCOMPARE(ruleCatalogue().size(), std::size_t(11));
    for (const RuleGroup& group : ruleCatalogue()) {
      QVERIFY2(groupTitle(group.id) != text(group.id), group.id.data());
      for (const RuleNumber& number : group.numbers) {
        QVERIFY2(keys.insert(std::string(number.key)).second, number.key.data());
        // numberLabel returns a key it doesn't know unchanged, as the last check of this test
        // shows, so a label equal to its key means the text is missing.
        QVERIFY2(numberLabel(number.key) != text(number.key), number.key.data());
        const std::vector<std::int64_t> offered = number.offered(standard);
        QVERIFY2(std::ranges::find(offered, number.read(standard)) != offered.end(),
                 number.key.data());
      }
      for (const RuleFlag& flag : group.flags) {
        QVERIFY2(keys.insert(std::string(flag.key)).second, flag.key.data());
        QVERIFY2(flagLabel(flag.key, standard) != text(flag.key), flag.key.data());
      }
    }
    QCOMPARE(numberLabel("noSuchRule"), QStringLiteral("noSuchRule"));
  }

  void labelsNameValuesAndArguments() {
    const RuleNumber& attempts = ruleCatalogue()[1].numbers[1];
    // The rule was picked by position, so its key is checked first: a reordered catalogue fails
    // here and not in a puzzling way further down.
    QCOMPARE(text(attempts.key), QStringLiteral("barrelAttempts"));
    QStringList chips;
    for (const std::int64_t value : attempts.values) chips << numberValueLabel(attempts.key, value);
    QCOMPARE(chips, (QStringList{"2", "3", "4", "Unlimited"}));
    // The wording depends on the key as well as the value: barrelAttempts has a chip reading
    // "Unlimited", while a trapLow of 0 stays a digit.
    QCOMPARE(numberValueLabel("trapLow", 0), QStringLiteral("0"));

    GameRules rules;
    // The number in the text is read from the rules passed in: 120 with the defaults, 150 once
    // maxBidWithoutMarriage is changed.
    QCOMPARE(flagLabel("oneAttemptOnBarrel", rules),
             QStringLiteral("A contract above 120 on the barrel is a single try"));
    rules.maxBidWithoutMarriage = 150;
    QVERIFY(flagLabel("oneAttemptOnBarrel", rules).contains(QLatin1String("150")));
    QCOMPARE(flagLabel("mustExceedWinningScore", rules),
             QStringLiteral("A player must take more than 1000 to win"));
    rules.winningScore = 500;
    QCOMPARE(flagLabel("mustExceedWinningScore", rules),
             QStringLiteral("A player must take more than 500 to win"));

    S::setLocale(QLocale(QLocale::Russian));
    QCOMPARE(groupTitle("barrel"), S::agrGroupBarrel());
    QVERIFY(groupTitle("barrel") != QStringLiteral("The barrel"));
    QVERIFY(numberValueLabel("barrelAttempts", 0) != QStringLiteral("Unlimited"));
    // The rules still hold the winning score of 500 set above, so the Russian text must carry that
    // number too.
    QCOMPARE(flagLabel("mustExceedWinningScore", rules),
             QStringLiteral("Для победы нужно набрать больше 500"));
    S::setLocale(QLocale(QLocale::English));
  }

  // The barrel is offered at the classic distances below the goal, and choosing another goal
  // carries the barrel along at its distance.
  void theBarrelFollowsTheGoal() {
    const RuleNumber& goal = ruleCatalogue()[0].numbers[0];
    const RuleNumber& barrel = ruleCatalogue()[1].numbers[0];
    QCOMPARE(text(goal.key), QStringLiteral("winningScore"));
    QCOMPARE(text(barrel.key), QStringLiteral("barrelThreshold"));
    const GameRules classic;
    const GameRules strict = presetById("strict")->rules;
    QCOMPARE(goal.offered(classic), (std::vector<std::int64_t>{500, 1000}));
    QCOMPARE(barrel.offered(classic), (std::vector<std::int64_t>{880, 900}));

    // The rules to start from, the goal then chosen, and the barrel that must result; the name is
    // what a failing check prints.
    struct Case {
      const char* name;
      GameRules from;
      std::int64_t goal;
      std::int64_t barrel;
    };
    // The distance is kept, not the proportion: classic has 1000 - 880 = 120, so a goal of 500
    // gives 380, and strict has 1000 - 900 = 100, giving 400. The last two rows return to 1000 and
    // must regain the starting barrel.
    const Case cases[] = {
        {"classic to 500", classic, 500, 380},
        {"strict to 500", strict, 500, 400},
        {"classic to 500 and back", goal.write(classic, 500), 1000, 880},
        {"strict to 500 and back", goal.write(strict, 500), 1000, 900},
    };
    for (const Case& c : cases) {
      const GameRules moved = goal.write(c.from, c.goal);
      QVERIFY2(moved.winningScore == c.goal && moved.barrelThreshold == c.barrel, c.name);
      QVERIFY2(rulesProblem(moved) == std::nullopt, c.name);
      const std::vector<std::int64_t> barrels = barrel.offered(moved);
      QVERIFY2(std::ranges::find(barrels, moved.barrelThreshold) != barrels.end(), c.name);
      // Each barrel on offer must form a valid set with the moved goal, not just the one carried
      // along.
      for (const std::int64_t offered : barrels)
        QVERIFY2(rulesProblem(barrel.write(moved, offered)) == std::nullopt, c.name);
    }
    // Both distances stay on offer whichever is in use: 500 - 120 and 500 - 100.
    QCOMPARE(barrel.offered(goal.write(classic, 500)), (std::vector<std::int64_t>{380, 400}));
  }

  // The dimmed bolt rules follow the two bolt-counting switches.
  void boltRulesAreInactiveOnlyWithoutBoltCounting() {
    const RuleNumber& penalty = ruleCatalogue()[3].numbers[2];
    QCOMPARE(text(penalty.key), QStringLiteral("zeroWinsPenalty"));
    // The defaults count bolts in total but not in a row. Switching the first off leaves no
    // counting and dims the penalty; switching the second on revives it, so either one is enough.
    GameRules rules;
    QVERIFY(!penalty.inactive(rules));
    rules.boltsTotalPenalty = false;
    QVERIFY(penalty.inactive(rules));
    rules.boltsInARowPenalty = true;
    QVERIFY(!penalty.inactive(rules));
    // The first number of the same group stays active with both switches off, so the dimming
    // belongs to single rules and not to the group.
    QVERIFY(!ruleCatalogue()[3].numbers[0].inactive(GameRules().copyWith(
        [](GameRules& r) { r.boltsTotalPenalty = false; })));
  }
};

QTEST_GUILESS_MAIN(HouseRuleLabelsTest)
#include "house_rule_labels_test.moc"
