// Online play as a person meets it: the real shell against the real game server on loopback, two
// load-generator people at the table, every action a tap on what the screen shows. Between the
// application and the server runs a relay the test controls: it cuts the connection in the
// middle of a hand, as a network does, and can change the seed the server reveals at the end, as
// a dishonest server would.
//
// The run prints two figures: the time from tapping "Quick match" to the first card dealt, and
// from the cut to the table back in play.

#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QtTest>
#include <cctype>
#include <memory>
#include <vector>

#include "app_qml_types.h"
#include "app_strings.h"
#include "card_table.h"
#include "game_settings.h"
#include "ledrin.h"
#include "main_game_page.h"
#include "multiplayer_page.h"
#include "prompts.h"
#include "shell_driver.h"
#include "table_strings.h"

using namespace ledrin;
using namespace ledrin::app;
using testing::ShellDriver;

namespace {

// Relays TCP between the application and the server, one upstream connection per accepted one.
class Relay : public QObject {
 public:
  explicit Relay(quint16 serverPort) : _serverPort(serverPort) {
    if (!_listener.listen(QHostAddress::LocalHost)) qFatal("the relay cannot listen");
    connect(&_listener, &QTcpServer::newConnection, this, &Relay::_accept);
  }
  quint16 port() const { return _listener.serverPort(); }
  int accepted() const { return _accepted; }
  // Changes one digit of the seed in the server's "seedReveal" on its way to the application.
  bool tamperWithReveal = false;

  // Drops every open connection at once, both ways, without a close frame.
  void cut() {
    for (const Pair& pair : _pairs) {
      if (pair.client) pair.client->abort();
      if (pair.upstream) pair.upstream->abort();
    }
    _pairs.clear();
  }

 private:
  struct Pair {
    QPointer<QTcpSocket> client;
    QPointer<QTcpSocket> upstream;
  };

  void _accept() {
    while (QTcpSocket* client = _listener.nextPendingConnection()) {
      ++_accepted;
      auto* upstream = new QTcpSocket(this);
      client->setParent(this);
      _pairs.push_back({client, upstream});
      // What the application sends before the server's side is open waits in its buffer.
      const auto forward = [client, upstream] {
        if (upstream->state() == QAbstractSocket::ConnectedState) upstream->write(client->readAll());
      };
      connect(client, &QTcpSocket::readyRead, this, forward);
      connect(upstream, &QTcpSocket::connected, this, forward);
      connect(upstream, &QTcpSocket::readyRead, this, [this, client, upstream] {
        QByteArray data = upstream->readAll();
        if (tamperWithReveal) _tamper(data);
        client->write(data);
      });
      connect(client, &QTcpSocket::disconnected, upstream, &QTcpSocket::disconnectFromHost);
      connect(upstream, &QTcpSocket::disconnected, client, &QTcpSocket::disconnectFromHost);
      upstream->connectToHost(QHostAddress::LocalHost, _serverPort);
    }
  }

  // The server's frames are unmasked text; one digit changed keeps the frame's length valid. The
  // last digit is lowered (a 0 raised), so the seed stays in its range: raising the first digit
  // of a large random seed pushed it out of range now and then, and the frame was dropped as
  // malformed instead of revealing another seed.
  static void _tamper(QByteArray& data) {
    const QByteArray key = "\"seed\":";
    const qsizetype at = data.indexOf(key);
    if (at < 0) return;
    const auto isDigit = [&](qsizetype i) {
      return i < data.size() && std::isdigit(static_cast<unsigned char>(data[i]));
    };
    qsizetype digit = at + key.size();
    while (digit < data.size() && !isDigit(digit)) ++digit;
    if (!isDigit(digit)) return;
    while (isDigit(digit + 1)) ++digit;
    data[digit] = data[digit] == '0' ? '1' : char(data[digit] - 1);
  }

  QTcpServer _listener;
  quint16 _serverPort;
  std::vector<Pair> _pairs;
  int _accepted = 0;
};

// A process of this build, killed with the test.
struct Child {
  std::unique_ptr<QProcess> process = std::make_unique<QProcess>();
  ~Child() {
    if (process->state() == QProcess::NotRunning) return;
    process->terminate();
    if (!process->waitForFinished(5000)) process->kill();
    process->waitForFinished(5000);
  }
};

// Starts the game server on a port of the system's choosing; 0 when it did not come up.
quint16 startServer(Child& server) {
  server.process->setProcessChannelMode(QProcess::MergedChannels);
  server.process->start(QStringLiteral(LEDRIN_SERVER_PROGRAM),
                        {"--address", "127.0.0.1", "--port", "0", "--turn-timeout", "20",
                         "--models", QStringLiteral(LEDRIN_MODELS_DIR)});
  QElapsedTimer clock;
  clock.start();
  while (clock.elapsed() < 20000) {
    if (!server.process->canReadLine() && !server.process->waitForReadyRead(200)) continue;
    while (server.process->canReadLine()) {
      const QJsonObject line = QJsonDocument::fromJson(server.process->readLine()).object();
      if (line.value("event").toString() == "listening") return quint16(line.value("port").toInt());
    }
  }
  return 0;
}

// Two simulated people who quick-match and answer at once.
void startPeople(Child& people, quint16 serverPort) {
  people.process->setStandardOutputFile(QProcess::nullDevice());
  people.process->setStandardErrorFile(QProcess::nullDevice());
  people.process->start(QStringLiteral(LEDRIN_LOADGEN_PROGRAM),
                        {"--host", "127.0.0.1", "--port", QString::number(serverPort), "--clients",
                         "2", "--duration", "1200", "--ramp", "0.2", "--think-ms", "5", "--level",
                         "1"});
}

// A game server on loopback behind a relay, the application pointed at the relay, and the house
// rules the person's room will use.
struct LocalServer {
  Child server;
  Child people;
  quint16 port = 0;
  std::unique_ptr<Relay> relay;

  // A short match: a low goal and a low barrel, where a seat wins with any contract it makes and
  // stays until it does. Falling off the barrel is what stretches a match of random deals: with
  // the usual attempts and penalty, a hundred such matches took up to 112 hands; with these, 23.
  bool start() {
    port = startServer(server);
    if (port == 0) return false;
    relay = std::make_unique<Relay>(port);
    MultiplayerPage::setDefaultEndpoint({QUrl(QString("ws://127.0.0.1:%1/").arg(relay->port())), {}});
    GameRules rules;
    rules.winningScore = 200;
    rules.barrelThreshold = 100;
    rules.minOrderOnBarrel = rules.minBid;
    rules.barrelAttempts = 0;
    rules.oneAttemptOnBarrel = false;
    GameSettings::instance().setRules(rules);
    return true;
  }
};

}  // namespace

class OnlineMatchTest : public QObject {
  Q_OBJECT

  QTemporaryDir _home;
  // One shell for every match: the application's singletons belong to the first QML engine.
  std::unique_ptr<ShellDriver> _shell;

  static GameSettings& settings() { return GameSettings::instance(); }
  static const kit::TableStrings& kit() { return kit::KitStrings::instance()->current(); }

  // The online screen just opened (one closed before may not be deleted yet).
  static MultiplayerPage* freshPage(ShellDriver& shell) {
    for (MultiplayerPage* page : shell.window()->findChildren<MultiplayerPage*>())
      if (page->state() == MultiplayerPage::State::form) return page;
    return nullptr;
  }

  // Taps the first legal card where the table shows it.
  static bool tapCard(ShellDriver& shell, Ledrin& game) {
    CardComponent* component = game.table()->componentFor(game.table()->legalCards().front());
    if (!component) return false;
    const QPoint at(int(component->x() + 6), int(component->layoutY() + 20));
    QTest::mouseClick(shell.window(), Qt::LeftButton, {}, at);
    return true;
  }

  // The button a plain player taps for each question: pass unless made to open (then the lowest
  // bid, where the pad starts), no raise, no dark game, play on. Declaring every hand would keep
  // the others off the barrel and stretch the match.
  static QStringList answersFor(const Prompt& prompt) {
    const QString kind = prompt.property("kind").toString();
    if (kind == "bid") return {S::bidPass(), S::bidBid()};
    if (kind == "raise") return {S::bidFinal()};
    if (kind == "distribute") return {S::auctionPlay()};
    if (kind == "hiddenGame") return {S::hiddenNo()};
    if (kind == "unhide") return {S::unhideStayDark(prompt.property("hiddenContract").toInt())};
    return {S::commonOk()};
  }

  // A match to the low goal takes one or two minutes; the deals are the server's own random ones,
  // and a loaded machine is slow.
  static constexpr int kWholeMatchMs = 540000;

  // Answers what the table asks, by taps, until `done` holds; false when it did not come in time.
  // `done` is asked right before every answer: a card tapped after the table came to the wanted
  // point would carry play past it.
  static bool playUntil(ShellDriver& shell, MultiplayerPage& online,
                        const std::function<bool()>& done, int timeoutMs) {
    QElapsedTimer clock;
    clock.start();
    for (;; QTest::qWait(20)) {
      if (done()) return true;
      if (clock.elapsed() > timeoutMs) return reportStall(shell, online);
      Ledrin* game = online.game();
      if (!game || !game->table() || online.connectionLost()) continue;
      if (game->table()->userMayPlay()) {
        tapCard(shell, *game);
        QTest::qWait(50);
        continue;
      }
      Prompt* prompt = game->currentPrompt();
      if (!prompt || prompt->answered() || prompt->property("kind").toString() == "gameOver")
        continue;
      // The answer's button, not a seat's bubble that says the same.
      for (const QString& text : answersFor(*prompt)) {
        const auto button = [&] {
          return ShellDriver::findIn(shell.byName("prompt-overlay"), [&](QQuickItem* item) {
            return item->property("text").toString() == text;
          });
        };
        if (button()) {
          shell.tap(button);
          break;
        }
      }
    }
  }

  // Says what the table was waiting for, and keeps a picture of it, when play stalled.
  static bool reportStall(ShellDriver& shell, MultiplayerPage& online) {
    Ledrin* game = online.game();
    Prompt* prompt = game ? game->currentPrompt() : nullptr;
    const QString picture = QDir::temp().filePath("online_match_stall.png");
    shell.window()->grabWindow().save(picture);
    qWarning("play stalled after %d hands: prompt %s (answered %d), person may play %d, "
             "connection lost %d; picture in %s",
             game ? int(game->history().size()) : 0,
             prompt ? qPrintable(prompt->property("kind").toString()) : "none",
             prompt ? int(prompt->answered()) : 0,
             game && game->table() ? int(game->table()->userMayPlay()) : 0,
             int(online.connectionLost()), qPrintable(picture));
    // What the question's view shows, and where, to tell a missed tap from a missing button.
    ShellDriver::findIn(shell.byName("prompt-overlay"), [](QQuickItem* item) {
      const QString text = item->property("text").toString();
      if (!text.isEmpty())
        qWarning("  %s \"%s\" at %s, enabled %d", item->metaObject()->className(),
                 qPrintable(text),
                 qPrintable(QStringLiteral("%1,%2 %3x%4")
                                .arg(item->mapToScene({0, 0}).x())
                                .arg(item->mapToScene({0, 0}).y())
                                .arg(item->width())
                                .arg(item->height())),
                 int(item->isEnabled()));
      return false;
    });
    return false;
  }

  static bool gameOverShown(MultiplayerPage& online) {
    Ledrin* game = online.game();
    return game && game->currentPrompt() &&
           game->currentPrompt()->property("kind").toString() == "gameOver";
  }

  // From the main menu through "Quick match" to the first card of the first deal; the two
  // people arrive once the room is open.
  static MultiplayerPage* enterQuickMatch(ShellDriver& shell, Child& people, quint16 serverPort) {
    if (!shell.tapText(kit().playOnline)) return nullptr;
    if (!QTest::qWaitFor([&] { return shell.byName("mp-quick-button"); }, 5000)) return nullptr;
    MultiplayerPage* online = freshPage(shell);
    if (!online) return nullptr;
    QElapsedTimer clock;
    if (!shell.tap([&] {
          clock.start();
          return shell.byName("mp-quick-button");
        }))
      return nullptr;
    if (!QTest::qWaitFor([&] { return online->state() == MultiplayerPage::State::lobby; }, 10000))
      return nullptr;
    startPeople(people, serverPort);
    const auto dealt = [&] {
      Ledrin* game = online->game();
      if (!game || !game->table()) return false;
      for (CardComponent* card : game->table()->components())
        if (card->property("seat").toInt() == 0) return true;
      return false;
    };
    if (!QTest::qWaitFor(dealt, 30000)) return nullptr;
    qInfo("figure: quick match to the first dealt card: %lld ms", clock.elapsed());
    return online;
  }

 private slots:
  void initTestCase() {
    ShellDriver::prepare(_home.path());
    _shell = std::make_unique<ShellDriver>();
  }
  void cleanupTestCase() { _shell.reset(); }

  // A whole match: the deals are verified at the end, and a connection cut in the middle of a
  // hand comes back by itself to the same question.
  void wholeMatchSurvivesADropAndVerifiesTheDeals() {
    LocalServer local;
    QVERIFY(local.start());
    Relay& relay = *local.relay;

    ShellDriver& shell = *_shell;
    MultiplayerPage* online = enterQuickMatch(shell, local.people, local.port);
    QVERIFY(online);

    // In three hands, cut while the person is to play a card with others still in hand; each time
    // the table comes back by itself to the same question.
    int drops = 0;
    for (int drop = 1; drop <= 3; ++drop) {
      const std::size_t handsBefore = online->game()->history().size();
      const auto midHand = [&] {
        Ledrin* game = online->game();
        return gameOverShown(*online) ||
               (game->history().size() >= handsBefore + (drop > 1) &&
                game->table()->userMayPlay() && game->table()->legalCards().size() >= 2);
      };
      QVERIFY(playUntil(shell, *online, midHand, 60000));
      if (gameOverShown(*online)) break;
      const Cards before = online->game()->table()->legalCards();
      QElapsedTimer clock;
      clock.start();
      relay.cut();
      QTRY_VERIFY_WITH_TIMEOUT(shell.byName("reconnecting-banner"), 5000);
      const auto backInPlay = [&] {
        return !online->connectionLost() && online->game()->table()->userMayPlay() &&
               relay.accepted() > drop;
      };
      QTRY_VERIFY_WITH_TIMEOUT(backInPlay(), 20000);
      qInfo("figure: dropped connection to back in play: %lld ms", clock.elapsed());
      QVERIFY(online->game()->table()->legalCards() == before);
      QVERIFY(!shell.byName("reconnecting-banner"));
      ++drops;
    }
    QVERIFY(drops >= 1);

    QVERIFY(playUntil(shell, *online, [&] { return gameOverShown(*online); }, kWholeMatchMs));
    QTRY_COMPARE_WITH_TIMEOUT(online->dealCheckText(), S::mpDealsVerified(), 10000);
    QTRY_VERIFY(shell.shows(S::mpDealsVerified()));
    QVERIFY(!MultiplayerSession::instance().active());

    // Main Menu from the overlay leaves the finished match without asking.
    QVERIFY(shell.tapName("mainMenu"));
    QTRY_VERIFY(shell.shows(kit().playOnline));
  }

  // A server that reveals another seed than the one it committed to is caught.
  void aChangedRevealIsReported() {
    LocalServer local;
    QVERIFY(local.start());
    local.relay->tamperWithReveal = true;

    ShellDriver& shell = *_shell;
    MultiplayerPage* online = enterQuickMatch(shell, local.people, local.port);
    QVERIFY(online);
    QVERIFY(playUntil(shell, *online, [&] { return gameOverShown(*online); }, kWholeMatchMs));
    QTRY_VERIFY_WITH_TIMEOUT(!online->dealCheckText().isEmpty(), 10000);
    QVERIFY(online->dealCheckWarns());
    QVERIFY(online->dealCheckText() != S::mpDealsVerified());
    QTRY_VERIFY(shell.shows(online->dealCheckText()));
  }
};

QTEST_MAIN(OnlineMatchTest)
#include "online_match_test.moc"
