/*
 * Keeps a WebSocket to the game server and turns its events into status changes and decoded
 * messages. connect() and the retry timer both go through _open(), which replaces the socket and
 * gives the new one a generation number that its callbacks carry back. The room code and session
 * token taken from incoming frames form the session: with one, a lost connection is retried with
 * growing delays and rejoined; without one, it stays disconnected. abort() leaves the client ready
 * for another connect(), while dispose() also ends the signals.
 */
#include "game_client.h"

#include <QDebug>
#include <QWebSocket>
#include <algorithm>

#include "errors.h"
#include "protocol/room_address.h"

namespace ledrin::app {

namespace {

constexpr int kFirstDelayMs = 500;
constexpr int kMaxDelayMs = 10000;
constexpr int kCloseWaitMs = 2000;

class QtReconnectTimer : public ReconnectTimer {
 public:
  QtReconnectTimer() {
    _timer.setSingleShot(true);
    QObject::connect(&_timer, &QTimer::timeout, [this] {
      // The callback is taken out before it runs, so it can call start() again without the new
      // callback being cleared.
      if (auto fire = std::exchange(_fire, nullptr)) fire();
    });
  }
  void start(int milliseconds, std::function<void()> fire) override {
    _fire = std::move(fire);
    _timer.start(milliseconds);
  }
  void cancel() override {
    _timer.stop();
    _fire = nullptr;
  }

 private:
  QTimer _timer;
  std::function<void()> _fire;
};

}  // namespace

const char* connStatusName(ConnStatus status) {
  // Indexed by the enum's value, so the order must match ConnStatus.
  constexpr const char* names[] = {"idle", "connecting", "connected", "reconnecting",
                                   "disconnected"};
  return names[int(status)];
}

// Attempts 0 to 4 wait 500, 1000, 2000, 4000 and 8000 ms; from 5 on, 16000 is cut to 10000. A
// negative attempt counts as 0.
int reconnectDelayMs(int attempt) {
  // 500 << 5 is past the cap already; stopping the shift there keeps it from overflowing.
  return std::min(kFirstDelayMs << std::clamp(attempt, 0, 5), kMaxDelayMs);
}

GameClient::GameClient(std::unique_ptr<ReconnectTimer> timer, QObject* parent)
    : QObject(parent), _timer(timer ? std::move(timer) : std::make_unique<QtReconnectTimer>()) {}

GameClient::~GameClient() {
  _aborted = true;
  _streamClosed = true;
  _timer->cancel();
  _dropSocket();
}

void GameClient::setSslConfiguration(const QSslConfiguration& configuration) {
  _ssl = configuration;
}

// ---- Opening ----

Task<void> GameClient::connect(QUrl url, std::string room) {
  // Releases an earlier connect() still waiting; overwriting _pendingConnect would leave its
  // caller suspended.
  _finishPendingConnect();
  _timer->cancel();
  _dropSocket();
  _url = std::move(url);
  _room = std::move(room);
  _aborted = false;
  _attempts = 0;
  Completer<void> opened;
  _pendingConnect = opened;
  _open();
  // Resumes on success, first failure or abort() alike, without an error, so the caller has to
  // read the status for the outcome.
  co_await opened;
}

void GameClient::_open() {
  if (_aborted || !_url) return;
  _setStatus(_sessionToken ? ConnStatus::reconnecting : ConnStatus::connecting);
  _dropSocket();
  const int generation = ++_generation;
  _socket = new QWebSocket(QString(), QWebSocketProtocol::VersionLatest, this);
  _phase = SocketPhase::opening;
  if (_ssl) _socket->setSslConfiguration(*_ssl);
  QObject::connect(_socket, &QWebSocket::connected, this,
                   [this, generation] { _onSocketConnected(generation); });
  // A refused or failed handshake never emits `disconnected`; both end in the unconnected state.
  QObject::connect(_socket, &QWebSocket::stateChanged, this,
                   [this, generation](QAbstractSocket::SocketState state) {
                     if (state == QAbstractSocket::UnconnectedState) _onSocketFailed(generation);
                   });
  QObject::connect(_socket, &QWebSocket::textMessageReceived, this,
                   [this, generation](const QString& text) { _onTextFrame(generation, text); });
  // Frames that are not text are ignored: nothing listens to binary messages.
  _socket->open(_address());
}

QUrl GameClient::_address() const {
  // With a session, the code the server reported replaces the room given to connect(), so a retry
  // returns to the joined room.
  const std::string& room = hasSession() ? *_roomCode : _room;
  if (room.empty()) return *_url;
  QUrl address = *_url;
  const std::string path = roomPath(address.path(QUrl::FullyEncoded).toStdString(), room);
  // The path is already percent-encoded; setPath's default mode would encode it again, turning %20
  // into %2520.
  address.setPath(QString::fromStdString(path), QUrl::TolerantMode);
  return address;
}

void GameClient::_onSocketConnected(int generation) {
  if (!_isCurrent(generation)) return;
  if (_aborted) {
    _dropSocket();
    return;
  }
  _phase = SocketPhase::open;
  _attempts = 0;
  _setStatus(ConnStatus::connected);
  // Needs the open phase set above, since send() drops messages before that. It also goes out
  // before the caller of connect() is released.
  if (hasSession()) send(Rejoin{*_roomCode, *_sessionToken});
  _finishPendingConnect();
}

// A socket that could not open and one that was open both end unconnected; which of the two it
// was decides between the failed-connection and the closed path.
void GameClient::_onSocketFailed(int generation) {
  if (!_isCurrent(generation)) return;
  const SocketPhase phase = std::exchange(_phase, SocketPhase::closed);
  // Deferred because this runs inside one of the socket's own signals.
  _socket->deleteLater();
  _socket = nullptr;
  if (phase == SocketPhase::opening)
    _onConnectionFailed();
  else if (phase == SocketPhase::open)
    _onClosed();
}

void GameClient::_onConnectionFailed() {
  if (!_aborted) {
    if (hasSession())
      _scheduleReconnect();
    else
      _setStatus(ConnStatus::disconnected);
  }
  // Done even when a retry was just scheduled: connect() waits for the first try only.
  _finishPendingConnect();
}

void GameClient::_onClosed() {
  if (_aborted) return;
  // With a session, listeners see disconnected and then reconnecting straight after.
  _setStatus(ConnStatus::disconnected);
  if (hasSession()) _scheduleReconnect();
}

void GameClient::_scheduleReconnect() {
  if (_aborted) return;
  _setStatus(ConnStatus::reconnecting);
  const int delay = reconnectDelayMs(_attempts++);
  _timer->cancel();
  _timer->start(delay, [this] { _open(); });
}

// ---- Frames ----

void GameClient::_onTextFrame(int generation, const QString& text) {
  if (!_isCurrent(generation) || _aborted) return;
  std::optional<ServerMessage> message;
  try {
    message = ServerMessage::decode(text.toStdString());
  } catch (const ProtocolException& bad) {
    qWarning().noquote() << "GameClient: dropping bad frame: " + QString::fromUtf8(bad.what());
    emit frameDropped();
    return;
  }
  if (const auto* token = message->get<SessionTokenMsg>()) _sessionToken = token->token;
  if (const auto* room = message->get<RoomStateMsg>()) _roomCode = room->code;
  if (!_streamClosed) emit messageReceived(*message);
}

// Nothing is queued: without an open socket the message is dropped silently, and a failure is
// logged, not thrown.
void GameClient::send(const ClientMessage& message) {
  if (!_socket || _phase != SocketPhase::open) return;
  try {
    const std::string frame = message.encode();
    if (_socket->sendTextMessage(QString::fromStdString(frame)) < 0)
      throw std::runtime_error(_socket->errorString().toStdString());
  } catch (const std::exception& error) {
    qWarning().noquote() << "GameClient: send failed: " + QString::fromUtf8(error.what());
  }
}

// ---- Ending ----

void GameClient::clearSession() {
  _roomCode.reset();
  _sessionToken.reset();
}

void GameClient::abort() {
  _aborted = true;
  _timer->cancel();
  _dropSocket();
  clearSession();
  _setStatus(ConnStatus::idle);
  _finishPendingConnect();
}

Task<void> GameClient::dispose() {
  _aborted = true;
  _timer->cancel();
  _finishPendingConnect();
  QPointer<QWebSocket> closing = _socket;
  const bool wasOpen = _phase == SocketPhase::open;
  if (_socket) {
    // Keeps this close from being handled as a lost connection. It must precede connecting `done`,
    // which has the same receiver and would be removed too.
    _socket->disconnect(this);
    _socket = nullptr;
    _phase = SocketPhase::closed;
  }
  if (closing && wasOpen) {
    // Wait for the close handshake (bounded), so that the server sees a clean close.
    Completer<void> closed;
    // Both the disconnect and the 2000 ms timer call this; the later one finds it completed.
    auto done = [closed]() mutable {
      if (!closed.isCompleted()) closed.complete();
    };
    QObject::connect(closing, &QWebSocket::disconnected, this, done);
    QTimer::singleShot(kCloseWaitMs, this, done);
    closing->close(QWebSocketProtocol::CloseCodeNormal);
    co_await closed;
  }
  if (closing) closing->deleteLater();
  _streamClosed = true;
}

void GameClient::_dropSocket() {
  if (!_socket) return;
  QWebSocket* socket = std::exchange(_socket, nullptr);
  _phase = SocketPhase::closed;
  // Detached before closing, so the resulting state change cannot reach _onSocketFailed() and
  // start a retry.
  socket->disconnect(this);
  if (socket->state() == QAbstractSocket::ConnectedState)
    socket->close(QWebSocketProtocol::CloseCodeNormal);
  else
    socket->abort();
  socket->deleteLater();
}

void GameClient::_finishPendingConnect() {
  // Emptied before completing, so a resumed caller may call connect() again without losing its new
  // entry.
  if (auto pending = std::exchange(_pendingConnect, std::nullopt)) pending->complete();
}

void GameClient::_setStatus(ConnStatus status) {
  if (_status == status || _streamClosed) return;
  _status = status;
  emit statusChanged(status);
}

}  // namespace ledrin::app
