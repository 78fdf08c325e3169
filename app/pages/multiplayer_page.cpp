/*
 * Takes the online screen from the form through connecting and the lobby to the table. A room
 * action runs a coroutine that checks the device, opens the connection and sends the room message;
 * from then on the server's messages move the state. The start of a match creates the game object
 * and its driver, and the driver is handed each later message after the page has dealt with it.
 * Leaving the room or a fatal error drops back to the form with the page still usable, while
 * `close` is final and turns later callbacks into no-ops.
 */
#include "multiplayer_page.h"

#include <QClipboard>
#include <QDebug>
#include <QGuiApplication>
#include <QVariantMap>

#include "ai/ai_difficulty.h"
#include "app_strings.h"
#include "game_audio.h"
#include "game_settings.h"
#include "gameplay_change.h"
#include "ledrin.h"
#include "main_game_page.h"
#include "storage.h"

namespace ledrin::app {

namespace {

const QString kNameKey = QStringLiteral("mp_display_name");
const QString kSkillKey = QStringLiteral("mp_ai_skill");
constexpr int kMasterSkill = 3;

// A function-local static, so it exists whenever `setDefaultEndpoint` is called. `processServices`
// copies the value, so a change reaches only pages constructed afterwards.
std::optional<ServerEndpoint>& defaultEndpoint() {
  static std::optional<ServerEndpoint> endpoint;
  return endpoint;
}

MultiplayerPage::Services processServices() {
  MultiplayerPage::Services services;
  services.settings = &GameSettings::instance();
  services.storage = &Storage::instance();
  services.endpoint = defaultEndpoint().value_or(ServerEndpoint{QUrl(builtInServerUrl()), {}});
  services.makeGame = [](QStringList names, GameRules rules) {
    return Ledrin::network({}, std::move(names), std::move(rules), GameSettings::instance(),
                           GameAudio::instance(), MainGamePage::pauseScale);
  };
  services.integrity = std::make_shared<UnassessedDevice>();
  return services;
}

// The neural player has no classic level of its own here, so it takes the highest skill
// `chooseSkill` accepts.
int skillFor(AiDifficulty difficulty) {
  return usesNeuralPlayer(difficulty) ? kMasterSkill : classicLevel(difficulty);
}

}  // namespace

// ---- MultiplayerSession ----

MultiplayerSession& MultiplayerSession::instance() {
  static MultiplayerSession session;
  return session;
}

// Setting the same value again is silent, so `close` and `_dropToForm` may both clear the flag
// without a second signal.
void MultiplayerSession::setActive(bool active) {
  if (_active == active) return;
  _active = active;
  emit activeChanged();
}

// ---- Start-up ----

MultiplayerPage::MultiplayerPage(QObject* parent) : MultiplayerPage(processServices(), parent) {}

// The timer is moved out of `_services` into the client, which relies on `_services` being
// declared before `_client`; afterwards `_services.reconnectTimer` is empty.
MultiplayerPage::MultiplayerPage(Services services, QObject* parent)
    : QObject(parent),
      _services(std::move(services)),
      _client(std::make_unique<GameClient>(std::move(_services.reconnectTimer))) {
  if (!_services.integrity) _services.integrity = std::make_shared<UnassessedDevice>();
  if (_services.endpoint.ssl) _client->setSslConfiguration(*_services.endpoint.ssl);
  connect(_client.get(), &GameClient::messageReceived, this, &MultiplayerPage::_onMessage);
  // The driver exists only during a match, so it is looked up at each dropped frame and not
  // captured.
  connect(_client.get(), &GameClient::frameDropped, this, [this] {
    if (_driver) _driver->noteLostFrame();
  });
  connect(_client.get(), &GameClient::statusChanged, this, &MultiplayerPage::_onStatus);

  // The settings' difficulty is only the starting value; a skill stored by `chooseSkill` replaces
  // it below.
  _aiSkill = skillFor(_services.settings->aiDifficulty());
  if (auto stored = _services.storage->getString(kNameKey); stored && !stored->trimmed().isEmpty())
    _name = stored->trimmed();
  if (auto stored = _services.storage->getString(kSkillKey)) {
    // `toInt` returns 0 for text that is no number, and 0 is a valid skill, so the flag has to
    // tell the two apart.
    bool isNumber = false;
    const int skill = stored->toInt(&isNumber);
    if (isNumber && skill >= 0 && skill <= kMasterSkill) _aiSkill = skill;
  }
  if (_name.isEmpty()) _name = S::mpDefaultName();
}

// `close` comes first because it still needs the client to send the leave message. The driver was
// built on `*_game`, so it goes before the game.
MultiplayerPage::~MultiplayerPage() {
  close();
  _driver.reset();
  _game.reset();
}

void MultiplayerPage::setDefaultEndpoint(ServerEndpoint endpoint) {
  defaultEndpoint() = std::move(endpoint);
}

// ---- Fields ----

void MultiplayerPage::setName(const QString& name) {
  if (_name == name) return;
  _name = name;
  emit changed();
}

void MultiplayerPage::setCode(const QString& code) {
  if (_code == code) return;
  _code = code;
  emit changed();
}

void MultiplayerPage::chooseSkill(int skill) {
  if (skill < 0 || skill > kMasterSkill) return;
  _aiSkill = skill;
  _services.storage->putString(kSkillKey, QString::number(skill));
  emit changed();
}

QString MultiplayerPage::_playerName() const {
  const QString trimmed = _name.trimmed();
  return trimmed.isEmpty() ? S::mpDefaultName() : trimmed;
}

QVariantList MultiplayerPage::seatRows() const {
  QVariantList rows;
  for (const SeatDto& seat : _seats) {
    QVariantMap row;
    row["badge"] = seat.seat + 1;
    row["name"] = seat.isAi ? S::mpComputerName(seat.seat) : QString::fromStdString(seat.name);
    row["isYou"] = seat.seat == _mySeat;
    row["isComputer"] = seat.isAi;
    row["isHost"] = seat.seat == _hostSeat;
    rows.push_back(row);
  }
  return rows;
}

QString MultiplayerPage::dealCheckText() const {
  if (!_driver || !_driver->dealCheck()) return {};
  const DealCheck& check = *_driver->dealCheck();
  switch (check.outcome) {
    case DealCheck::Outcome::verified: return S::mpDealsVerified();
    case DealCheck::Outcome::commitmentMismatch: return S::mpDealsSealBroken();
    case DealCheck::Outcome::handMismatch: return S::mpDealsHandMismatch(check.firstBadHand);
    case DealCheck::Outcome::incomplete: return S::mpDealsIncomplete();
  }
  return {};
}

// An incomplete check warns just as a mismatch does; without a check there is no warning.
bool MultiplayerPage::dealCheckWarns() const {
  return _driver && _driver->dealCheck() &&
         _driver->dealCheck()->outcome != DealCheck::Outcome::verified;
}

void MultiplayerPage::setDialogs(QObject* dialogs) {
  if (dialogs == _dialogsObject) return;
  _dialogsObject = dialogs;
  // An object that is no `DialogHost` leaves this null, and `leaveGame` then closes without
  // asking.
  _services.dialogs = dynamic_cast<kit::DialogHost*>(dialogs);
  if (dialogs && !_services.dialogs) qWarning("MultiplayerPage: the dialogs object is no DialogHost");
  emit changed();
}

QObject* MultiplayerPage::gameObject() const {
  return _game.get();
}

bool MultiplayerPage::connectionLost() const {
  const ConnStatus status = _client->status();
  return status == ConnStatus::reconnecting || status == ConnStatus::disconnected;
}

void MultiplayerPage::_setState(State state) {
  _state = state;
  emit changed();
}

// ---- Room actions ----

void MultiplayerPage::quickMatch() {
  _start(QuickMatch{_playerName().toStdString(), _aiSkill, _services.settings->rules()});
}

void MultiplayerPage::createRoom() {
  _start(CreateRoom{_playerName().toStdString(), _aiSkill, _services.settings->rules()});
}

void MultiplayerPage::join() {
  // Typed codes may have stray spaces or lower case: " ab12 " is sent as "AB12". The field itself
  // keeps what was typed.
  const QString code = _code.trimmed().toUpper();
  if (code.isEmpty()) {
    emit notice(S::mpEnterCode());
    return;
  }
  _start(JoinRoom{code.toStdString(), _playerName().toStdString()});
}

void MultiplayerPage::_start(ClientMessage roomMessage) {
  if (_closed || _state == State::connecting) return;
  // The task is kept in `_connecting` while it runs. When it fails, `take` rethrows the
  // coroutine's exception, which is how its text gets into the log.
  _connecting = start(_connectAndSend(std::move(roomMessage)), [](TaskResult<void> result) {
    if (result.failed()) {
      try {
        result.take();
      } catch (const std::exception& error) {
        qWarning().noquote() << "Multiplayer: connecting failed: " + QString::fromUtf8(error.what());
      }
    }
  });
}

// The message is taken by value because the coroutine is suspended past the caller's return, where
// a reference would dangle.
Task<void> MultiplayerPage::_connectAndSend(ClientMessage roomMessage) {
  // The page can be deleted during either wait, so `alive` is tested after each one before any
  // member is touched.
  QPointer<MultiplayerPage> alive(this);
  const bool sound = co_await _services.integrity->installationIsSound();
  if (!alive || _closed) co_return;
  if (!sound) {
    emit notice(S::mpErrUnverified());
    co_return;
  }
  // A blank name is not stored, so the previously stored one stays.
  if (!_name.trimmed().isEmpty()) _services.storage->putString(kNameKey, _name.trimmed());
  _setState(State::connecting);
  // While this is set, `_onStatus` does not report a disconnect, so a failed first open gives one
  // notice, from here.
  _opening = true;
  // A join names its room in the address, so that a balancer can send it to the room's server.
  // (Named, not a temporary: g++ 12 destroys some temporaries of an awaited expression twice.)
  const JoinRoom* join = roomMessage.get<JoinRoom>();
  std::string room = join ? join->code : std::string();
  co_await _client->connect(_services.endpoint.url, room);
  if (!alive) co_return;
  _opening = false;
  // `cancel` sets the state back to form while the connection is opening; the room message must
  // not go out after that.
  if (_closed || _state != State::connecting) co_return;
  if (_client->status() == ConnStatus::disconnected) {
    _setState(State::form);
    emit notice(S::mpErrUnreachable());
    co_return;
  }
  _client->send(roomMessage);
}

void MultiplayerPage::cancel() {
  _client->abort();
  _inLobby = false;
  _setState(State::form);
}

void MultiplayerPage::startGame() {
  if (isHost()) _client->send(StartGame{});
}

void MultiplayerPage::copyCode() {
  if (_roomCode.isEmpty()) return;
  if (QClipboard* clipboard = QGuiApplication::clipboard()) clipboard->setText(_roomCode);
  emit notice(S::mpCodeCopied());
}

void MultiplayerPage::leaveRoom() {
  // Sent before `_dropToForm`, which aborts the connection the message needs.
  if (_inLobby) _client->send(LeaveRoom{});
  _dropToForm();
}

void MultiplayerPage::back() {
  if (_state == State::lobby)
    leaveRoom();
  else
    emit closeRequested();
}

void MultiplayerPage::leaveGame() {
  // With a result already known there is nothing to lose, and without a dialog host nobody can be
  // asked, so both cases close at once.
  if (!_game || _game->matchResult() || !_services.dialogs) {
    emit closeRequested();
    return;
  }
  // The answer arrives later, possibly after the page has gone, so the callback holds a guarded
  // pointer.
  QPointer<MultiplayerPage> alive(this);
  _services.dialogs->showConfirm(S::mpLeaveGameTitle(), S::mpLeaveGameBody(), S::mpLeaveRoom(),
                                 [alive](bool confirmed) {
                                   if (alive && confirmed) emit alive->closeRequested();
                                 });
}

void MultiplayerPage::close() {
  if (_closed) return;
  // Set before anything else, so that a suspended `_connectAndSend` stops at its next check and a
  // second call, such as the destructor's, does nothing.
  _closed = true;
  MultiplayerSession::instance().setActive(false);
  // The page stops listening before the client is taken down, so the status changes of its own
  // shutdown don't come back as notices or state changes.
  disconnect(_client.get(), nullptr, this, nullptr);
  if (_inLobby) _client->send(LeaveRoom{});
  _disposing = start(_client->dispose(), [](TaskResult<void>) {});
}

// Name, code and skill are kept, so the form comes back filled in. On a closed page only the
// connection is aborted.
void MultiplayerPage::_dropToForm() {
  _client->abort();
  if (_closed) return;
  _inLobby = false;
  _roomCode.clear();
  _seats.clear();
  // The driver goes before the game it works on is removed and destroyed.
  _driver.reset();
  if (_game) _game->remove();
  _game.reset();
  MultiplayerSession::instance().setActive(false);
  _setState(State::form);
}

// ---- Server messages ----

void MultiplayerPage::_onMessage(const ServerMessage& message) {
  if (_closed) return;
  if (const auto* room = message.get<RoomStateMsg>()) {
    _inLobby = true;
    _roomCode = QString::fromStdString(room->code);
    _mySeat = room->yourSeat;
    _hostSeat = room->hostSeat;
    _seats = room->seats;
    // Room updates also arrive during a match; they refresh the seats but must not put the lobby
    // over the table.
    if (_state != State::game) _state = State::lobby;
    emit changed();
  } else if (const auto* token = message.get<SessionTokenMsg>()) {
    _mySeat = token->seat;
    emit changed();
  } else if (const auto* started = message.get<GameStartedMsg>()) {
    // A further start message keeps the existing game and only goes on to the driver.
    if (!_game) _enterGame(*started);
  } else if (const auto* event = message.get<GameEventMsg>()) {
    if (event->event.get<MatchFinishedEvent>()) {
      // The game stays on screen with its result; from here on `_onError` ignores errors, so the
      // end of the room doesn't take the table away.
      _matchOver = true;
      _client->clearSession();
      MultiplayerSession::instance().setActive(false);
    }
  } else if (const auto* error = message.get<ErrorMsg>()) {
    _onError(*error);
  }
  if (_driver) _driver->deliver(message);
}

void MultiplayerPage::_onError(const ErrorMsg& error) {
  if (_matchOver) return;
  const std::string& code = error.code;
  if (code == "room_not_found" || code == "not_in_room") {
    // Read before `_dropToForm` destroys the game: it decides whether the person is told that the
    // match ended or that the room was not found.
    const bool matchOnScreen = _game != nullptr;
    _dropToForm();
    emit notice(matchOnScreen ? S::mpGameEnded() : S::mpErrRoomNotFound());
  } else if (code == "table_stuck") {
    _dropToForm();
    emit notice(S::mpTableStuck());
  } else if (code == "room_full") {
    // Only a pending connection attempt goes back to the form; a lobby or table already on screen
    // stays.
    if (_state == State::connecting) _setState(State::form);
    emit notice(S::mpErrRoomFull());
  } else if (code == "invalid_token") {
    _dropToForm();
    emit notice(S::mpErrRejoin());
  } else if (code == "attestation_required") {
    if (_state == State::connecting) _setState(State::form);
    emit notice(S::mpErrUnverified());
  } else if (code != "illegal_move" && code != "not_your_turn") {
    qWarning().noquote() << "Multiplayer: " + QString::fromStdString(code) + " " +
                                QString::fromStdString(error.message);
    emit notice(S::mpErrGeneric());
  }
}

void MultiplayerPage::_onStatus(ConnStatus status) {
  if (_closed) return;
  // While the first open is pending, its failure is reported once it completes ("Could not reach
  // the server"); a connection lost after it opened and before the lobby is reported here.
  if (!_game && !_inLobby && _state == State::connecting && !_opening &&
      status == ConnStatus::disconnected) {
    _setState(State::form);
    emit notice(S::mpErrDisconnected());
    return;
  }
  // The other changes only need `connectionLost` to be read again.
  emit changed();
}

// Turns the server's seats so that this player has table seat 0. With `_mySeat` 1, table seat 0 is
// server seat 1 and the last table seat wraps round to server seat 0. A seat missing from the list
// is named like a computer's.
QStringList MultiplayerPage::_tableNames() const {
  QStringList names;
  for (int tableSeat = 0; tableSeat < kSeatCount; ++tableSeat) {
    const int serverSeat = (_mySeat + tableSeat) % kSeatCount;
    const auto found = std::find_if(_seats.begin(), _seats.end(),
                                    [serverSeat](const SeatDto& s) { return s.seat == serverSeat; });
    names.push_back(found == _seats.end() || found->isAi ? S::mpComputerName(tableSeat)
                                                         : QString::fromStdString(found->name));
  }
  return names;
}

void MultiplayerPage::_enterGame(const GameStartedMsg& started) {
  // The rules come from the server's message and not from the local settings, which may differ for
  // someone who joined another player's room.
  _game = _services.makeGame(_tableNames(), started.rules);
  QPointer<MultiplayerPage> alive(this);
  // Names are worked out anew at each call, so seats updated by a later room message show up at
  // the table.
  _game->seatNamesSource = [alive] { return alive ? alive->_tableNames() : QStringList(); };
  // The sender holds a plain pointer to the client, which is valid because the driver is destroyed
  // before the client.
  _driver = std::make_unique<NetworkMatchDriver>(
      [](int tableSeat) { return S::mpComputerName(tableSeat); },
      [client = _client.get()](const ClientMessage& message) { client->send(message); }, *_game,
      _mySeat, started.rules);
  connect(_driver.get(), &NetworkMatchDriver::dealsChecked, this, &MultiplayerPage::changed);
  _setState(State::game);
  MultiplayerSession::instance().setActive(true);
  // Starting an online match discards the saved local match.
  _services.storage->clearGameState();
}

}  // namespace ledrin::app
