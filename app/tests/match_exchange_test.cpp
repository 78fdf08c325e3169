// A shared match: written to one file and read back strictly. A match replays with the engine only
// when its seeds deal every stored start and its decisions are the engine's questions; every other
// file is refused with its reason.
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

#include "match_exchange.h"
#include "recorded_match_fixture.h"
#include "replay_check.h"

using namespace ledrin;
using namespace ledrin::app;

namespace {

// The index of the first play decision of a hand.
std::size_t firstPlay(const ArchivedHand& hand) {
  for (std::size_t i = 0; i < hand.decisions.size(); ++i)
    if (hand.decisions[i].kind == DecisionKind::play) return i;
  // Without a play decision the result equals the size, so it is no valid index. A caller compares
  // it with the size before using it, as playedHand does.
  return hand.decisions.size();
}

// The first hand (from the second on) that was scored after cards were played.
std::size_t playedHand(const ArchivedMatch& match) {
  // Hand 0 is skipped so that a result of 0 can mean that no such hand was found, which is what
  // initTestCase tests for.
  for (std::size_t i = 1; i < match.hands.size(); ++i)
    if (match.hands[i].record && firstPlay(match.hands[i]) < match.hands[i].decisions.size())
      return i;
  return 0;
}

}  // namespace

class MatchExchangeTest : public QObject {
  Q_OBJECT

  QTemporaryDir _dir;
  // Recorded once and then shared by the tests. They edit copies or JSON made from it, so no test
  // sees another's changes.
  ArchivedMatch _match;

 private slots:
  void initTestCase() {
    MatchArchive archive(_dir.path());
    _match = fixture::recordedMatch(archive);
    // Later tests index hands 1 and 2 directly, and the divergence cases need a hand with cards
    // played. A recording without these stops here instead of failing obscurely below.
    QVERIFY(_match.hands.size() > 3);
    QVERIFY(playedHand(_match) > 0);
  }

  void aRecordedMatchReplaysAndComesBackWhole() {
    const std::optional<ReplayFault> fault = findReplayFault(_match);
    // The conditional keeps an empty optional from being dereferenced when there is no fault.
    QVERIFY2(!fault, fault ? qPrintable(fault->reason) : "");
    const auto imported = importMatch(exportMatch(_match));
    QVERIFY(std::holds_alternative<ArchivedMatch>(imported));
    QCOMPARE(std::get<ArchivedMatch>(imported), _match);
  }

  // Earlier versions played to 500 with the barrel left at 880, and set the winner down to 500. No
  // new match starts so, but such a match still replays and comes back as it was played.
  void aMatchPlayedWithTheBarrelAboveTheGoalStillReplays() {
    QTemporaryDir dir;
    MatchArchive archive(dir.path());
    const GameRules legacy = GameRules().copyWith([](GameRules& r) { r.winningScore = 500; });
    QVERIFY(rulesProblem(legacy).has_value());
    const ArchivedMatch match = fixture::recordedMatch(archive, legacy);
    QCOMPARE(match.rules, legacy);
    QVERIFY(match.winner.has_value());
    QCOMPARE(match.finalScore(*match.winner), Points(500));
    const std::optional<ReplayFault> fault = findReplayFault(match);
    QVERIFY2(!fault, fault ? qPrintable(fault->reason) : "");
    const auto imported = importMatch(exportMatch(match));
    QVERIFY(std::holds_alternative<ArchivedMatch>(imported));
    QCOMPARE(std::get<ArchivedMatch>(imported), match);
  }

  // Each edit makes a match that the engine does not play as stored; the fault names the hand.
  void aMatchThatDivergesIsFound() {
    const std::size_t played = playedHand(_match);
    const struct {
      const char* name;
      std::size_t hand;
      std::function<void(ArchivedMatch&)> edit;
    } cases[] = {
        {"another match seed", 0, [](ArchivedMatch& m) { m.matchSeed += 1; }},
        {"a card the seat does not hold", played,
         [played](ArchivedMatch& m) {
           Decision& play = m.hands[played].decisions[firstPlay(m.hands[played])];
           // The remainder keeps the number within 0 to 23 while always changing it: 5 becomes 6,
           // and 23 wraps to 0.
           play.value[0] = (play.value[0].get<int>() + 1) % 24;
         }},
        {"a play where a bid was asked", played,
         [played](ArchivedMatch& m) {
           // The log keeps its length and each decision its form, so what gives the edit away is a
           // play standing where the hand opens with another question.
           m.hands[played].decisions.front() = m.hands[played].decisions[firstPlay(m.hands[played])];
         }},
        {"the last decision lost", played,
         [played](ArchivedMatch& m) { m.hands[played].decisions.pop_back(); }},
        {"a decision too many", played,
         [played](ArchivedMatch& m) {
           m.hands[played].decisions.push_back(m.hands[played].decisions.back());
         }},
        {"a record with another score", played,
         [played](ArchivedMatch& m) { m.hands[played].record->scoresAfter[1] += 20; }},
        {"a hand left out", played,
         [played](ArchivedMatch& m) { m.hands.erase(m.hands.begin() + long(played) + 1); }},
        {"a hand too many", _match.hands.size() - 1,
         [](ArchivedMatch& m) { m.hands.push_back(m.hands.back()); }},
    };
    for (const auto& broken : cases) {
      // Each edit starts from a fresh copy, so a fault can come from one edit only.
      ArchivedMatch match = _match;
      broken.edit(match);
      const std::optional<ReplayFault> fault = findReplayFault(match);
      QVERIFY2(fault, broken.name);
      // Hands are counted from 0 here. For "a hand too many" the expected index is that of the
      // recorded last hand, not of the copy appended after it.
      QVERIFY2(fault->hand == int(broken.hand),
               qPrintable(QStringLiteral("%1: hand %2, %3")
                              .arg(QLatin1String(broken.name))
                              .arg(fault->hand)
                              .arg(fault->reason)));
    }
  }

  void importRefusesWithItsReason() {
    using Reason = ImportRefusal::Reason;
    const QByteArray whole = exportMatch(_match);
    Json otherVersion = _match.toJson();
    otherVersion["version"] = ArchivedMatch::kVersion + 1;
    Json noSeats = _match.toJson();
    noSeats.erase("seats");
    Json twoSeats = _match.toJson();
    twoSeats["seats"].erase(0);
    ArchivedMatch foreignLog = _match;
    foreignLog.hands[1].decisions = _match.hands[2].decisions;
    const struct {
      const char* name;
      QByteArray bytes;
      Reason reason;
    } cases[] = {
        {"empty", QByteArray(), Reason::unreadable},
        {"cut in half", whole.left(whole.size() / 2), Reason::unreadable},
        {"not JSON", QByteArray("match of the year"), Reason::unreadable},
        {"another version", QByteArray::fromStdString(otherVersion.dump()), Reason::otherVersion},
        {"a list", QByteArray("[1, 2]"), Reason::malformed},
        {"no seats", QByteArray::fromStdString(noSeats.dump()), Reason::malformed},
        {"two seats", QByteArray::fromStdString(twoSeats.dump()), Reason::malformed},
        {"another hand's decisions", exportMatch(foreignLog), Reason::doesNotReplay},
        // The last of two values would win: the file would not say one thing.
        {"a key twice", whole.left(whole.lastIndexOf('}')) + ", \"winner\": 1}",
         Reason::unreadable},
        {"100,000 levels", QByteArray(100'000, '[') + QByteArray(100'000, ']'),
         Reason::unreadable},
    };
    for (const auto& refused : cases) {
      const auto imported = importMatch(refused.bytes);
      QVERIFY2(std::holds_alternative<ImportRefusal>(imported), refused.name);
      const ImportRefusal& refusal = std::get<ImportRefusal>(imported);
      QVERIFY2(refusal.reason == refused.reason, refused.name);
      QVERIFY2(!refusal.detail.isEmpty(), refused.name);
    }
  }

  // Only a regular file is read, and only up to the limit: a device or a pipe reports a size of
  // 0 and would be read without end, or block.
  void importReadsOnlyRegularFilesOfBoundedSize() {
    QTemporaryDir dir;
    MatchArchive imported(dir.filePath(QStringLiteral("imported")));
    const QString fifo = dir.filePath(QStringLiteral("pipe.json"));
    QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString large = dir.filePath(QStringLiteral("large.json"));
    {
      QFile file(large);
      QVERIFY(file.open(QIODevice::WriteOnly));
      QVERIFY(file.resize(kLargestMatchFile + 1));
    }
    for (const QString& path : {QStringLiteral("/dev/zero"), QStringLiteral("/dev/urandom"), fifo,
                                large, dir.filePath(QStringLiteral("missing.json"))}) {
      const auto result = importMatchFile(path, imported);
      QVERIFY2(std::holds_alternative<ImportRefusal>(result), qPrintable(path));
      QCOMPARE(std::get<ImportRefusal>(result).reason, ImportRefusal::Reason::unreadable);
    }
    QVERIFY(imported.matches().empty());
  }

  // The same shared file twice gives one imported match, and the second import says it was there.
  void aMatchIsImportedOnce() {
    QTemporaryDir dir;
    MatchArchive imported(dir.filePath(QStringLiteral("imported")));
    const QString file = dir.filePath(QStringLiteral("shared.json"));
    QString error;
    QVERIFY2(exportMatchFile(_match, file, &error), qPrintable(error));
    bool alreadyHeld = true;
    const auto first = importMatchFile(file, imported, &alreadyHeld);
    QVERIFY(std::holds_alternative<ArchivedMatch>(first));
    QVERIFY(!alreadyHeld);
    const auto second = importMatchFile(file, imported, &alreadyHeld);
    QVERIFY(std::holds_alternative<ArchivedMatch>(second));
    QVERIFY(alreadyHeld);
    QCOMPARE(std::get<ArchivedMatch>(second).id, std::get<ArchivedMatch>(first).id);
    QCOMPARE(imported.matches().size(), std::size_t(1));
  }
};

QTEST_GUILESS_MAIN(MatchExchangeTest)
#include "match_exchange_test.moc"
