// The online screen's controller against a scripted server: the form's stored choices, the room
// actions and what they send, the error table, the lobby, entering the match, and the rules that
// hold once the match is over.

#include <QSignalSpy>
#include <QTest>
#include <memory>

#include "ledrin.h"
#include "multiplayer_page.h"
#include "quiet_home.h"
#include "scripted_server.h"

using namespace ledrin;
using namespace ledrin::app;
using namespace ledrin::app::testing;

namespace {

// The last frame a connection sent, decoded as a client message.
ClientMessage lastFrame(const ScriptedServer& server) {
  // Needs at least one connection that has already sent a frame, since `back()` on an empty
  // container is undefined. The tests wait for that before calling.
  return ClientMessage::decode(server.received.back()->back().toStdString());
}

// Lists seats 0 and 1 only. The unlisted seat 2 is the one that shows up as a computer player once
// the match starts.
RoomStateMsg lobby(int yourSeat) {
  return RoomStateMsg{"ROOM1",
                      {SeatDto{0, "Ann", false, true}, SeatDto{1, "Bob", false, true}},
                      0,
                      yourSeat,
                      false};
}

}  // namespace

class MultiplayerPageTest : public QObject {
  Q_OBJECT

  std::unique_ptr<QuietHome> _home;
  std::unique_ptr<ScriptedServer> _server;
  // Filled through the pointer given to the page's timer; a test that expects no reconnect checks
  // that it stayed empty.
  std::vector<int> _delays;
  ManualTimer* _timer = nullptr;

  // Each call builds a fresh page over the same settings and storage, so a test can store a value
  // and see what the next page makes of it.
  std::unique_ptr<MultiplayerPage> makePage() {
    MultiplayerPage::Services services;
    services.settings = &_home->settings;
    services.storage = &_home->storage;
    services.endpoint.url = _server->url();
    // Captures the fixture and uses `_home`, so a page must be gone before `cleanup()` resets it.
    // The tests keep their pages in locals for that.
    services.makeGame = [this](QStringList names, GameRules rules) {
      auto game = Ledrin::network({}, std::move(names), std::move(rules), _home->settings,
                                  _home->audio);
      game->setScreenSize(960, 540);
      game->load();
      return game;
    };
    auto timer = std::make_unique<ManualTimer>(&_delays);
    _timer = timer.get();
    services.reconnectTimer = std::move(timer);
    return std::make_unique<MultiplayerPage>(std::move(services));
  }

 private slots:
  void init() {
    _home = std::make_unique<QuietHome>();
    _server = std::make_unique<ScriptedServer>();
    QVERIFY(_server->listen());
    _server->rememberPort();
    _delays.clear();
  }
  // Runs after a failed test too. The session object is shared by the whole process, so a match
  // left active here would leak into the next test.
  void cleanup() {
    _server.reset();
    _home.reset();
    MultiplayerSession::instance().setActive(false);
  }

  void storedChoicesPreselectTheForm() {
    _home->settings.setAiDifficulty(AiDifficulty::easy);
    QCOMPARE(makePage()->aiSkill(), 0);
    _home->storage.putString("mp_ai_skill", "2");
    QCOMPARE(makePage()->aiSkill(), 2);  // the stored skill wins over the difficulty
    // An unreadable skill falls back to the difficulty. Easy also gives 0, so the switch to master
    // below, which gives 3, shows that the 0 was not just a failed number conversion.
    _home->storage.putString("mp_ai_skill", "x");
    QCOMPARE(makePage()->aiSkill(), 0);
    _home->settings.setAiDifficulty(AiDifficulty::master);
    QCOMPARE(makePage()->aiSkill(), 3);

    auto page = makePage();
    QCOMPARE(page->name(), QString("Player"));
    page->chooseSkill(1);
    QCOMPARE(_home->storage.getString("mp_ai_skill"), std::optional<QString>("1"));
    _home->storage.putString("mp_display_name", "  Vera ");
    QCOMPARE(makePage()->name(), QString("Vera"));
  }

  void joinSendsTheTrimmedUpperCaseCodeAndAnEmptyCodeOnlyAsks() {
    auto page = makePage();
    QSignalSpy notices(page.get(), &MultiplayerPage::notice);
    // Spaces alone count as no code: the page shows a notice and stays on the form.
    page->setCode("   ");
    page->join();
    QCOMPARE(notices.size(), 1);
    QCOMPARE(notices.first().first().toString(), QString("Enter a room code"));
    QCOMPARE(page->state(), MultiplayerPage::State::form);

    // A blank name is sent as the default "Player".
    page->setName("  ");
    page->setCode("  ab12c ");
    page->join();
    // The first half guards the second: `back()` may only be called once a connection exists.
    QTRY_VERIFY(!_server->received.empty() && !_server->received.back()->empty());
    const ClientMessage sent = lastFrame(*_server);
    const JoinRoom* join = sent.get<JoinRoom>();
    QVERIFY(join);
    QCOMPARE(join->code, std::string("AB12C"));
    QCOMPARE(join->name, std::string("Player"));
    // The server has not answered the join, and it takes a room state to move the page to the
    // lobby.
    QCOMPARE(page->state(), MultiplayerPage::State::connecting);
  }

  void aFullRoomReturnsToTheFormAndAnUnreachableServerSaysSo() {
    auto page = makePage();
    QSignalSpy notices(page.get(), &MultiplayerPage::notice);
    page->createRoom();
    QTRY_VERIFY(!_server->received.empty() && !_server->received.back()->empty());
    QVERIFY(lastFrame(*_server).get<CreateRoom>());
    _server->sendToLast(ErrorMsg{"room_full", "full"});
    QTRY_COMPARE(page->state(), MultiplayerPage::State::form);
    QCOMPARE(notices.last().first().toString(), QString("That room is already full"));

    // Listening stops before the old connection closes, so the next attempt finds nobody to accept
    // it.
    _server->stopListening();
    _server->last()->close();
    page->quickMatch();
    QTRY_COMPARE(notices.last().first().toString(), QString("Could not reach the server"));
    QCOMPARE(page->state(), MultiplayerPage::State::form);
  }

  void theLobbyThenTheMatchFromTheSeatTheServerLastNamed() {
    // A saved local match is put in place first, so that the last check can show that entering an
    // online match removes it.
    _home->storage.saveGameState(Json::object({{"match", 1}}));
    auto page = makePage();
    page->quickMatch();
    QTRY_VERIFY(_server->last() != nullptr);
    _server->sendToLast(lobby(0));
    QTRY_COMPARE(page->state(), MultiplayerPage::State::lobby);
    QVERIFY(page->isHost());
    QCOMPARE(page->roomCode(), QString("ROOM1"));
    QCOMPARE(page->seatRows().size(), 2);

    // Contradicts the seat 0 given in the lobby message. Seen from seat 1 the order is 1, 2, 0:
    // Bob, the unlisted seat as "Computer 1", then Ann.
    _server->sendToLast(SessionTokenMsg{"tok", 1});  // the server seated us elsewhere after all
    _server->sendToLast(GameStartedMsg{GameRules{}, std::string(64, 'a')});
    QTRY_COMPARE(page->state(), MultiplayerPage::State::game);
    QVERIFY(page->driver() && page->game());
    QCOMPARE(page->driver()->mySeat(), 1);
    QCOMPARE(page->game()->seatNames(), (QStringList{"Bob", "Computer 1", "Ann"}));
    QVERIFY(MultiplayerSession::instance().active());
    QVERIFY(!_home->storage.loadGameState());
  }

  void afterTheMatchErrorsAreIgnoredAndADropDoesNotReconnect() {
    auto page = makePage();
    QSignalSpy notices(page.get(), &MultiplayerPage::notice);
    page->quickMatch();
    QTRY_VERIFY(_server->last() != nullptr);
    _server->sendToLast(lobby(0));
    _server->sendToLast(SessionTokenMsg{"tok", 0});
    _server->sendToLast(GameStartedMsg{GameRules{}, std::string(64, 'a')});
    QTRY_COMPARE(page->state(), MultiplayerPage::State::game);
    // The page stays in the game state after this; only `matchOver()` and the session's active
    // flag change.
    _server->sendToLast(GameEventMsg{MatchFinishedEvent{0, {1000, 0, 0}}});
    QTRY_VERIFY(page->matchOver());
    QVERIFY(!MultiplayerSession::instance().active());

    // In the lobby this same code shows a notice and drops to the form. It is sent before the
    // close so that it arrives ahead of the disconnect.
    _server->sendToLast(ErrorMsg{"room_not_found", "gone"});
    _server->last()->close();
    QTRY_COMPARE(page->client().status(), ConnStatus::disconnected);
    // Something that must not happen cannot be waited for, so the event loop gets 50 ms in which a
    // late notice or a scheduled reconnect would show up.
    QTest::qWait(50);
    QCOMPARE(notices.size(), 0);
    QVERIFY(_delays.empty());
    QCOMPARE(page->state(), MultiplayerPage::State::game);
  }

  void closingFromTheLobbyLeavesTheRoom() {
    auto page = makePage();
    page->createRoom();
    QTRY_VERIFY(_server->last() != nullptr);
    _server->sendToLast(lobby(0));
    QTRY_COMPARE(page->state(), MultiplayerPage::State::lobby);
    page->close();
    // The first frame is the room creation. Waiting for a second keeps `lastFrame` from decoding
    // that one instead of the leave message.
    QTRY_VERIFY(_server->received.back()->size() >= 2);
    QVERIFY(lastFrame(*_server).get<LeaveRoom>());
  }

  void errorsThatEndTheRoomDropToTheForm() {
    struct Case {
      const char* code;
      const char* shown;
    };
    // The first three codes end the stay in the room. The last gets the general text and leaves
    // the player in the lobby.
    const Case cases[] = {
        {"room_not_found", "Room not found"},
        {"table_stuck", "The game stopped responding and was ended"},
        {"invalid_token", "Could not rejoin the game"},
        {"server_busy", "Something went wrong"},
    };
    for (const Case& c : cases) {
      auto page = makePage();
      QSignalSpy notices(page.get(), &MultiplayerPage::notice);
      page->quickMatch();
      // From the second case on, `last()` may still be the previous page's connection, so a
      // non-null pointer alone does not prove that the new page has connected.
      QTRY_VERIFY(_server->last() != nullptr && _server->last()->state() == QAbstractSocket::ConnectedState);
      _server->sendToLast(lobby(0));
      QTRY_COMPARE(page->state(), MultiplayerPage::State::lobby);
      // Must be registered before the error is sent. Qt Test also fails the test if the announced
      // warning never comes, so it is limited to the one code that logs it.
      if (QString(c.code) == "server_busy")
        QTest::ignoreMessage(QtWarningMsg, "Multiplayer: server_busy busy");
      _server->sendToLast(ErrorMsg{c.code, "busy"});
      QTRY_COMPARE(notices.size(), 1);
      QCOMPARE(notices.first().first().toString(), QString(c.shown));
      // True for all but "server_busy", so the comparison below checks both directions: three
      // cases must reach the form and one must not.
      const bool drops = QString(c.code) != "server_busy";
      QCOMPARE(page->state() == MultiplayerPage::State::form, drops);
    }
  }
};

QTEST_MAIN(MultiplayerPageTest)
#include "multiplayer_page_test.moc"
