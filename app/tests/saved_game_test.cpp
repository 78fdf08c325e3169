/*
 * Checks that a match can be written out mid-hand, read back and continued, and that bad saves are
 * refused. Positions come from playedGame, which runs a real engine with seeded random seats and
 * throws StopMatch out of the decision log's hook once the wanted hand and log size are reached.
 * The tests then take that position through its JSON form or through a Storage in a temporary
 * directory. Damaged saves are made by editing the JSON of a good one, so a refusal can be traced
 * to a single edit.
 */
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <functional>

#include "match_engine.h"
#include "random_seat.h"
#include "saved_game.h"
#include "set_aside.h"
#include "storage.h"

using namespace ledrin;
using namespace ledrin::app;

namespace {

// Thrown from a hook to leave a match that would otherwise run on.
struct StopMatch {};

// The three seats write into one shared log, so it holds the decisions of the whole table in the
// order they were made. The fixed seeds 100, 101 and 102 make the random choices repeat from run
// to run.
Seats recordingSeats(const std::shared_ptr<DecisionLog>& log) {
  Seats seats;
  for (int seat = 0; seat < 3; ++seat)
    seats[seat] =
        std::make_shared<RecordingSeat>(std::make_shared<RandomSeat>(GameRandom(100 + seat)), log);
  return seats;
}

// What the game page saves `decisions` decisions into hand `handNo` of a match of random seats:
// the hand-start snapshot and the decision log, which is cleared at every hand start.
SavedGame playedGame(int handNo, std::size_t decisions) {
  SavedGame game;
  game.matchSeed = 4242;
  game.difficulty = AiDifficulty::hard;
  game.rules.goldenRingEnabled = true;
  game.rules.winningScore = 1500;
  auto log = std::make_shared<DecisionLog>();
  // Runs on changes of the log and compares against the snapshot stored by the latest hand start.
  // With `decisions` 0 it can stop only on a change that leaves the log empty, which is the clear
  // at a hand start.
  log->onChanged = [&](const DecisionLog& changed) {
    if (game.match.handNo != handNo || changed.size() != decisions) return;
    game.decisions = changed.entries();
    throw StopMatch();
  };
  auto onHandStart = [&](const MatchSnapshot& snapshot) {
    // The snapshot has to be stored before the log is cleared: the clear can set off the hook
    // above, which would otherwise compare the hand number of the previous hand.
    game.match = snapshot;
    log->clear();
  };
  MatchEngine engine(recordingSeats(log), std::make_shared<GameObserver>(), onHandStart,
                     std::nullopt, GameRandom(game.matchSeed), game.rules);
  try {
    runSync(engine.run());
  } catch (const StopMatch&) {
    return game;
  }
  // Reached when the match is over before hand `handNo`, or when that hand had fewer than
  // `decisions` decisions and play went on past it. It aborts the program, so no value is returned
  // here.
  qFatal("the match ended before the position to save");
}

}  // namespace

class SavedGameTest : public QObject {
  Q_OBJECT

  std::unique_ptr<QTemporaryDir> _dir;
  // Declared after the directory so that it is destroyed first, while the directory still exists.
  std::unique_ptr<Storage> _storage;

 private slots:
  // Qt Test calls this before every test function and every data row, so no save is carried from
  // one to the next.
  void init() {
    _dir = std::make_unique<QTemporaryDir>();
    _storage = std::make_unique<Storage>(_dir->filePath("preferences.ini"));
  }

  // The expected list is not alphabetical ("decisions" comes last), so this also fails if the JSON
  // type sorts its keys. The extra parentheses keep the commas in the braces from splitting the
  // macro's arguments.
  void jsonKeysInOrder() {
    const Json json = playedGame(1, 4).toJson();
    std::vector<std::string> keys;
    for (const auto& [key, value] : json.items()) keys.push_back(key);
    QVERIFY((keys == std::vector<std::string>{"version", "matchSeed", "rules", "difficulty",
                                              "match", "decisions"}));
    QCOMPARE(json["version"].get<int>(), 2);
    QCOMPARE(json["difficulty"].get<std::string>(), std::string("hard"));
    QCOMPARE(json["decisions"].size(), std::size_t(4));
  }

  // Saved, read back and resumed the way the game object resumes: the engine restarts from the
  // saved snapshot and replays the saved decisions without a divergence, rebuilding the same log.
  void savedMatchResumesAtTheSamePosition_data() {
    QTest::addColumn<int>("handNo");
    QTest::addColumn<int>("decisions");
    // Hands are numbered from 0, so the rows below with 2 and 3 stop in the third and fourth hand.
    QTest::newRow("before the first bid of the first hand") << 0 << 0;
    QTest::newRow("in the auction") << 2 << 2;
    QTest::newRow("in trick play") << 3 << 20;
  }
  void savedMatchResumesAtTheSamePosition() {
    QFETCH(int, handNo);
    QFETCH(int, decisions);
    const SavedGame saved = playedGame(handNo, std::size_t(decisions));
    QVERIFY(saved.save(*_storage));
    const std::optional<SavedGame> loaded = SavedGame::load(*_storage);
    QVERIFY(loaded.has_value());
    QVERIFY(*loaded == saved);

    auto log = std::make_shared<DecisionLog>();
    std::optional<MatchSnapshot> resumedAt;
    std::vector<Decision> replayed;
    // The callback runs when the saved decisions are used up. It copies the log at that moment and
    // leaves the match before a seat can add a choice of its own.
    auto cursor = std::make_shared<ReplayCursor>(loaded->decisions, [&] {
      replayed = log->entries();
      throw StopMatch();
    });
    Seats seats;
    // The seeds differ from those in recordingSeats, so an equal log shows that the choices came
    // from the saved decisions and not from the same random numbers.
    for (int seat = 0; seat < 3; ++seat)
      seats[seat] = std::make_shared<ReplayingSeat>(
          std::make_shared<RandomSeat>(GameRandom(900 + seat)), cursor, log);
    auto onHandStart = [&](const MatchSnapshot& snapshot) {
      // Only the first hand start tells where the engine resumed; a later one must not replace it.
      if (!resumedAt) resumedAt = snapshot;
      log->clear();
    };
    MatchEngine engine(seats, std::make_shared<GameObserver>(), onHandStart, loaded->match,
                       GameRandom(loaded->matchSeed), loaded->rules);
    try {
      runSync(engine.run());
      QFAIL("the replay never ran out");
    } catch (const StopMatch&) {
    }
    // An empty optional never equals a value, so this also fails if no hand was started.
    QVERIFY(resumedAt == saved.match);
    QVERIFY(replayed == saved.decisions);
  }

  void malformedPartsGiveNoSavedGame() {
    const Json valid = playedGame(2, 10).toJson();
    // The unedited save must be accepted first, or the refusals below would prove nothing.
    QVERIFY(SavedGame::tryFromJson(valid).has_value());
    const struct {
      const char* name;
      std::function<void(Json&)> edit;
    } cases[] = {
        {"not an object", [](Json& j) { j = Json::array({j}); }},
        {"version 1", [](Json& j) { j["version"] = 1; }},
        {"version as text", [](Json& j) { j["version"] = "2"; }},
        {"version as a float", [](Json& j) { j["version"] = 2.0; }},
        {"no version", [](Json& j) { j.erase("version"); }},
        {"unknown difficulty", [](Json& j) { j["difficulty"] = "expert"; }},
        {"difficulty by index", [](Json& j) { j["difficulty"] = 1; }},
        {"no difficulty", [](Json& j) { j.erase("difficulty"); }},
        {"no match seed", [](Json& j) { j.erase("matchSeed"); }},
        {"match seed as text", [](Json& j) { j["matchSeed"] = "4242"; }},
        {"match seed as a float", [](Json& j) { j["matchSeed"] = 4242.5; }},
        {"no rules", [](Json& j) { j.erase("rules"); }},
        {"rules as a list", [](Json& j) { j["rules"] = Json::array(); }},
        {"no match", [](Json& j) { j.erase("match"); }},
        {"match as text", [](Json& j) { j["match"] = "snapshot"; }},
        {"deck entry 24", [](Json& j) { j["match"]["deck"][0] = 24; }},
        {"snapshot without hand number", [](Json& j) { j["match"].erase("handNo"); }},
        {"no decisions", [](Json& j) { j.erase("decisions"); }},
        {"decisions as an object", [](Json& j) { j["decisions"] = Json::object(); }},
        {"unknown decision kind",
         [](Json& j) {
           // The bad entry follows ten good ones: one unusable decision refuses the whole save and
           // is not simply dropped.
           j["decisions"].push_back({{"kind", "pass"}, {"value", -1}});
         }},
        {"decision without value",
         [](Json& j) {
           j["decisions"].push_back({{"kind", "bid"}});
         }},
        {"bid as text",
         [](Json& j) {
           j["decisions"].push_back({{"kind", "bid"}, {"value", "100"}});
         }},
        {"card index out of range",
         [](Json& j) {
           // Card indexes run from 0 to 23, so 24 is the first one outside, as in the deck case
           // above.
           j["decisions"].push_back({{"kind", "play"}, {"value", Json::array({24, nullptr})}});
         }},
    };
    for (const auto& broken : cases) {
      // A fresh copy for each case keeps the edits from piling up.
      Json json = valid;
      broken.edit(json);
      QVERIFY2(!SavedGame::tryFromJson(json).has_value(), broken.name);
    }
  }

  void toleratedParts() {
    Json json = playedGame(2, 10).toJson();
    json["decisions"] = Json::array();
    // Replaces the whole rules object. The usable score is kept, the text given for minBid falls
    // back to the default, and the unknown name is ignored.
    json["rules"] = {{"winningScore", 500}, {"minBid", "high"}, {"noSuchRule", true}};
    json["match"].erase("barrelFalls");
    json["comment"] = "from a later version";
    const std::optional<SavedGame> game = SavedGame::tryFromJson(json);
    QVERIFY(game.has_value());
    QVERIFY(game->decisions.empty());
    QCOMPARE(game->rules.winningScore, 500);
    // Earlier versions played to 500 with the barrel at 880: the match goes on as it was dealt.
    QCOMPARE(game->rules.barrelThreshold, 880);
    QCOMPARE(game->rules.minBid, GameRules().minBid);
    QVERIFY((game->match.barrelFalls == std::vector<Points>{0, 0, 0}));
  }

  void loadingFromTheStore() {
    QCOMPARE(SavedGame::load(*_storage), std::nullopt);
    // The file is closed when the lambda returns, so the load that follows sees all the bytes.
    auto store = [&](const QByteArray& text) {
      QFile file(_storage->gameStatePath());
      QVERIFY(file.open(QIODevice::WriteOnly));
      file.write(text);
    };

    store("{\"version\": 2,");
    // Has to be announced before the load. Qt Test also fails the test if the warning never comes.
    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression("^Discarding corrupted game state: .*parse error"));
    QCOMPARE(SavedGame::load(*_storage), std::nullopt);

    store("\"a saved game\"");
    QCOMPARE(SavedGame::load(*_storage), std::nullopt);
  }

  // A saved game that cannot be resumed is not offered, and is moved aside whole, so that the
  // first save of the next match cannot overwrite it; the person is told where it went.
  void unreadableSavesAreSetAside_data() {
    QTest::addColumn<QByteArray>("text");
    Json old = playedGame(1, 3).toJson();
    old["version"] = 1;
    QTest::newRow("another version") << QByteArray::fromStdString(old.dump());
    Json twice = playedGame(1, 3).toJson();
    // Both entries are valid indexes on their own; only a check of the deck as a whole notices the
    // repeat.
    twice["match"]["deck"][0] = twice["match"]["deck"][1];
    QTest::newRow("a card twice") << QByteArray::fromStdString(twice.dump());
    Json huge = playedGame(1, 3).toJson();
    huge["match"]["scores"][0] = 2147483647;
    QTest::newRow("a score no match reaches") << QByteArray::fromStdString(huge.dump());
    // The resumed auction divided by the bid increment.
    Json unplayable = playedGame(1, 3).toJson();
    unplayable["rules"]["bidIncrement"] = 0;
    QTest::newRow("rules no match can be played under")
        << QByteArray::fromStdString(unplayable.dump());
    QTest::newRow("cut short")
        << QByteArray::fromStdString(playedGame(1, 3).toJson().dump()).chopped(40);
    // Deep enough to overflow the stack wherever a reader recursed.
    QTest::newRow("100,000 levels") << QByteArray(100'000, '[') + QByteArray(100'000, ']');
  }
  void unreadableSavesAreSetAside() {
    QFETCH(QByteArray, text);
    {
      QFile file(_storage->gameStatePath());
      QVERIFY(file.open(QIODevice::WriteOnly));
      file.write(text);
    }
    // The list of moved files is shared by the whole process. Emptying it here makes the count of
    // one below belong to this load alone.
    SetAsideFiles::instance().takeNews();
    // Two warnings are expected, the reason for the refusal and then the new place of the file.
    // The alternatives cover the different reasons the rows lead to.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("could not be read|cannot be resumed|"
                                                          "Discarding corrupted game state"));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^SetAsideFiles: .* kept as "));
    QCOMPARE(SavedGame::load(*_storage), std::nullopt);
    QVERIFY(!QFile::exists(_storage->gameStatePath()));

    const std::vector<SetAsideFiles::Entry> news = SetAsideFiles::instance().takeNews();
    QCOMPARE(news.size(), std::size_t(1));
    QCOMPARE(news[0].kind, SetAsideFiles::Kind::savedMatch);
    QFile aside(news[0].path);
    QVERIFY(aside.open(QIODevice::ReadOnly));
    QCOMPARE(aside.readAll(), text);

    // A new match saves beside it, and the next load neither finds nor tells anything.
    QVERIFY(playedGame(2, 1).save(*_storage));
    QVERIFY(SavedGame::load(*_storage).has_value());
    QVERIFY(!SetAsideFiles::instance().hasNews());
    QFile::remove(news[0].path);
  }
};

QTEST_GUILESS_MAIN(SavedGameTest)
#include "saved_game_test.moc"
