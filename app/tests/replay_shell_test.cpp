// The match archive end to end, through the real window: a demonstration match played to its end,
// its statistics on the page the game-over overlay opens (equal to the match's hand records), the
// match replayed to the last trick of its third hand (the cards left in the three hands are that
// trick's cards in the record), exported to a file, imported back and replayed to the same point;
// and a file cut short is refused with the person's message.

#include <QFile>
#include <QJSValue>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>
#include <algorithm>
#include <set>

#include "app_qml_types.h"
#include "app_strings.h"
#include "game_settings.h"
#include "ledrin.h"
#include "main_game_page.h"
#include "match_archive.h"
#include "replay_page.h"
#include "shell_driver.h"
#include "storage.h"
#include "table_strings.h"

using namespace ledrin;
using namespace ledrin::app;
using testing::ShellDriver;

namespace {

// A short match (goal 400, barrel at 300) whose third hand is played to its last trick.
constexpr std::int64_t kSeed = 5;
constexpr int kHand = 2;  // the third hand
constexpr int kTricksBeforeTheLast = 7;

std::vector<int> playedCards(const ArchivedHand& hand) {
  std::vector<int> cards;
  for (const Decision& decision : hand.decisions)
    if (decision.kind == DecisionKind::play) cards.push_back(decodePlay(decision.value).card.index());
  return cards;
}

}  // namespace

class ReplayShellTest : public QObject {
  Q_OBJECT

  QTemporaryDir _home;
  ShellDriver* _shell = nullptr;

  static GameSettings& settings() { return GameSettings::instance(); }

  // The value a figure of the statistics page shows.
  QString figure(const char* key) const {
    QQuickItem* row = _shell->byName(QStringLiteral("statistics-") + QLatin1String(key));
    QQuickItem* value = ShellDriver::findIn(
        row, [](QQuickItem* item) { return item->objectName() == QLatin1String("value"); });
    return value ? value->property("text").toString() : QString();
  }

  // The replay page's table.
  Ledrin* replayedGame() const { return _shell->tableGame(); }

  QString position() const {
    QQuickItem* caption = _shell->byName(QStringLiteral("replay-position"));
    return caption ? caption->property("text").toString() : QString();
  }

  // The cards still in the three seats' hands, as the table shows them: all face up.
  std::multiset<int> cardsInHands() const {
    std::multiset<int> cards;
    Ledrin* game = replayedGame();
    if (!game || !game->table()) return cards;
    for (CardComponent* card : game->table()->components())
      if (card->seat() >= 0 && card->seat() < kSeatCount && !card->backVisible())
        cards.insert(card->card().index());
    return cards;
  }

  // From the match list to the last trick of the third hand; the three cards left in hand must be
  // that trick's cards in the record.
  void replayToTheLastTrick(const QString& row, const ArchivedMatch& match) {
    QVERIFY(_shell->tapName(row));
    QTRY_VERIFY(replayedGame() != nullptr);
    for (int hand = 0; hand < kHand; ++hand) QVERIFY(_shell->tapName("replay-next-hand"));
    const ArchivedHand& hand = match.hands[kHand];
    const int count = int(hand.decisions.size());
    QTRY_COMPARE(position(), S::replayPosition(kHand + 1, int(match.hands.size()), 0, count));
    for (int trick = 0; trick < kTricksBeforeTheLast; ++trick)
      QVERIFY(_shell->tapName("replay-next-trick"));
    QTRY_COMPARE_WITH_TIMEOUT(position(),
                              S::replayPosition(kHand + 1, int(match.hands.size()), count - 3,
                                                count),
                              20000);
    const std::vector<int> played = playedCards(hand);
    const std::multiset<int> lastTrick(played.end() - 3, played.end());
    QTRY_VERIFY_WITH_TIMEOUT(cardsInHands() == lastTrick, 10000);
  }

  // A file dialog of the page: opened by its button, with `path` chosen when it is not empty
  // (the dialog's own view starts on the file it was given), and accepted. The file chosen.
  static QByteArray bytesOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }

  QUrl chooseFile(const char* button, const char* dialogName, const QString& path = {}) {
    QObject* dialog = _shell->window()->findChild<QObject*>(QLatin1String(dialogName));
    if (!dialog) return {};
    if (!path.isEmpty()) dialog->setProperty("selectedFile", QUrl::fromLocalFile(path));
    if (!_shell->tapName(QLatin1String(button))) return {};
    if (!QTest::qWaitFor([dialog] { return dialog->property("visible").toBool(); }, 5000))
      return {};
    QMetaObject::invokeMethod(dialog, "accept");
    return dialog->property("selectedFile").toUrl();
  }

 private slots:
  void initTestCase() {
    qputenv("HOME", _home.path().toUtf8());
    ShellDriver::prepare(_home.filePath("config"));
    GameRules rules;
    rules.winningScore = 400;
    rules.barrelThreshold = 300;
    settings().setRules(rules);
    MainGamePage::demo = true;
    MainGamePage::fixedSeed = kSeed;
    ReplayPage::pauseScale = 0;
  }

  void demoMatchStatisticsReplayAndExchange() {
    ShellDriver shell;
    _shell = &shell;
    const auto forget = qScopeGuard([this] { _shell = nullptr; });
    QVERIFY(shell.tapText(kit::KitStrings::instance()->current().newGame));
    QTRY_VERIFY_WITH_TIMEOUT(shell.byName("statistics") != nullptr, 600000);

    const std::vector<ArchivedMatch> archived =
        MatchArchive(Storage::instance().archiveDirectory()).matches();
    QCOMPARE(archived.size(), std::size_t(1));
    const ArchivedMatch& match = archived.front();
    QVERIFY2(int(match.hands.size()) > kHand && playedCards(match.hands[kHand]).size() == 24,
             "the third hand of the seed's match is not played to its last trick");

    // The statistics, counted here from the hand records.
    QVERIFY(shell.tapName("statistics"));
    QTRY_VERIFY(shell.byName("statistics-played") != nullptr);
    int hands = 0, declared = 0, made = 0, gaveUp = 0, bolts = 0;
    for (const ArchivedHand& hand : match.hands) {
      if (!hand.record) continue;
      const HandRecord& record = *hand.record;
      ++hands;
      bolts += record.tookBolt[0];
      if (record.declarerSeat != 0) continue;
      ++declared;
      made += record.madeContract;
      gaveUp += record.distributed;
    }
    QCOMPARE(figure("played"), QStringLiteral("1"));
    QCOMPARE(figure("won"), QString::number(match.winner == 0 ? 1 : 0));
    QCOMPARE(figure("hands"), QString::number(hands));
    QCOMPARE(figure("declared"), QString::number(declared));
    QCOMPARE(figure("made"), QString::number(made));
    QCOMPARE(figure("gaveUp"), QString::number(gaveUp));
    QCOMPARE(figure("bolts"), QString::number(bolts));

    replayToTheLastTrick(QStringLiteral("statistics-match-0"), match);

    // Saved where the dialog proposes, in the person's documents.
    const QString exported =
        chooseFile("replay-export-button", "replay-export-dialog").toLocalFile();
    QVERIFY(exported.startsWith(_home.path()));
    QTRY_VERIFY(QFile::exists(exported));
    QVERIFY(shell.shows(S::replayExported(exported)));
    QFile file(exported);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(ArchivedMatch::fromJson(Json::parse(file.readAll().toStdString())), match);

    // Imported back, it is the match the list holds already: the list stays one row long.
    QVERIFY(shell.tapName("replay-back-button"));
    const auto noticeStartsWith = [&](const QString& text) {
      QQuickItem* notice = shell.byName("statistics-notice");
      return notice && notice->property("text").toString().startsWith(text);
    };
    QCOMPARE(chooseFile("statistics-import", "statistics-import-dialog", exported).toLocalFile(),
             exported);
    QTRY_VERIFY(noticeStartsWith(S::importAlreadyHeld(QString())));
    QVERIFY(shell.byName("statistics-match-1") == nullptr);

    // The same match as somebody else's (another key) is listed beside it and replays the same.
    Json theirs = Json::parse(bytesOf(exported).toStdString());
    theirs["matchKey"] = "somebody-else";
    const QString elsewhere = _home.filePath("elsewhere.json");
    QFile other(elsewhere);
    QVERIFY(other.open(QIODevice::WriteOnly));
    other.write(QByteArray::fromStdString(theirs.dump()));
    other.close();
    QCOMPARE(chooseFile("statistics-import", "statistics-import-dialog", elsewhere).toLocalFile(),
             elsewhere);
    QTRY_VERIFY(noticeStartsWith(S::importDone(QString())));
    QTRY_VERIFY(shell.byName("statistics-match-1") != nullptr);
    replayToTheLastTrick(QStringLiteral("statistics-match-1"), match);
    QVERIFY(shell.tapName("replay-back-button"));

    // A file cut short is refused, and the list stays as it was.
    const QByteArray bytes = bytesOf(exported);
    const QString cut = _home.filePath("cut.json");
    QFile part(cut);
    QVERIFY(part.open(QIODevice::WriteOnly));
    part.write(bytes.left(bytes.size() / 2));
    part.close();
    QCOMPARE(chooseFile("statistics-import", "statistics-import-dialog", cut).toLocalFile(), cut);
    QTRY_VERIFY(shell.shows(S::importUnreadable()));
    QVERIFY(shell.byName("statistics-match-2") == nullptr);
  }
};

QTEST_MAIN(ReplayShellTest)
#include "replay_shell_test.moc"
