#pragma once

// The one WebSocket connection to the game server. It opens the connection, decodes each text
// frame into a `ServerMessage` and broadcasts it, sends client messages, publishes its status, and,
// once the player holds a seat (a room code and a session token are known), reconnects by itself
// after a drop and re-enters the room with `Rejoin` as the first frame.
//
// Everything runs on the Qt event loop. Every socket the client opens gets a fresh generation
// number; a callback from a socket of an older generation, or any callback after `abort` or
// `dispose`, changes nothing. So after `connect` is called again (a new room request after a
// refusal) exactly one connection is live and only its frames reach `messageReceived`.

#include <QObject>
#include <QPointer>
#include <QSslConfiguration>
#include <QTimer>
#include <QUrl>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>

#include "protocol/messages.h"
#include "task.h"

class QWebSocket;

namespace ledrin::app {

enum class ConnStatus { idle, connecting, connected, reconnecting, disconnected };

const char* connStatusName(ConnStatus status);

// The wait before reconnect attempt `attempt` (0 for the first after a drop): 500 × 2^attempt ms,
// at most 10 s: 500, 1000, 2000, 4000, 8000, 10000, 10000, …
int reconnectDelayMs(int attempt);

// The one-shot timer the client waits on between reconnect attempts. Starting it again replaces
// the pending shot. Tests give the client a timer they fire by hand.
class ReconnectTimer {
 public:
  virtual ~ReconnectTimer() = default;
  virtual void start(int milliseconds, std::function<void()> fire) = 0;
  virtual void cancel() = 0;
};

class GameClient : public QObject {
  Q_OBJECT

 public:
  // Without a timer the client uses a Qt single-shot timer.
  explicit GameClient(std::unique_ptr<ReconnectTimer> timer = {}, QObject* parent = nullptr);
  ~GameClient() override;

  // The TLS settings of every later connection (for example a private certificate authority of a
  // self-hosted server). Peer verification stays on.
  void setSslConfiguration(const QSslConfiguration& configuration);

  // Opens the connection to the server at `url`; completes when the first attempt has succeeded
  // or failed. The caller reads `status()` afterwards: `disconnected` means the server cannot be
  // reached. A connection still open from an earlier call is closed first. With `room` (a code
  // about to be joined) the address names the room ("/r/<code>" after the path), as every
  // reconnect of a seated client does for its own room: a load balancer in front of several
  // server processes routes such a connection to the process that owns the room.
  Task<void> connect(QUrl url, std::string room = {});
  // Encodes and writes the message on the open connection; nothing without one. A failure is
  // logged ("GameClient: send failed: …") and not reported.
  void send(const ClientMessage& message);
  // Forgets the room code and the session token, so that a later drop does not reconnect.
  void clearSession();
  // Stops everything: cancels the reconnect, closes the connection, forgets the session, `idle`.
  void abort();
  // As `abort`, then waits for the connection to close and closes the message stream: no
  // message or status change is published afterwards.
  Task<void> dispose();

  // The next message of class `M`; fails after `timeoutMs` with "waited for " and the class name.
  template <class M>
  Task<M> waitFor(int timeoutMs = 10000);

  ConnStatus status() const { return _status; }
  bool hasSession() const { return _roomCode && _sessionToken; }
  const std::optional<std::string>& roomCode() const { return _roomCode; }
  const std::optional<std::string>& sessionToken() const { return _sessionToken; }
  // Reconnect attempts since the last successful open.
  int attempts() const { return _attempts; }

 signals:
  void statusChanged(ledrin::app::ConnStatus status);
  void messageReceived(const ledrin::ServerMessage& message);
  // A frame could not be read and was dropped: whatever it said never arrives.
  void frameDropped();

 private:
  // Where the current socket is in its life; callbacks of any other generation are ignored.
  enum class SocketPhase { opening, open, closed };

  void _open();
  // Where `_open` connects: the server's address, naming the room when one is known.
  QUrl _address() const;
  void _onSocketConnected(int generation);
  void _onSocketFailed(int generation);
  void _onTextFrame(int generation, const QString& text);
  void _onConnectionFailed();
  void _onClosed();
  void _scheduleReconnect();
  void _setStatus(ConnStatus status);
  void _dropSocket();
  void _finishPendingConnect();
  bool _isCurrent(int generation) const { return generation == _generation && _socket; }

  std::unique_ptr<ReconnectTimer> _timer;
  std::optional<QSslConfiguration> _ssl;
  ConnStatus _status = ConnStatus::idle;
  QWebSocket* _socket = nullptr;  // owned; deleted later when replaced
  SocketPhase _phase = SocketPhase::closed;
  int _generation = 0;
  std::optional<QUrl> _url;
  std::string _room;  // the room `connect` was asked to name
  std::optional<std::string> _roomCode;
  std::optional<std::string> _sessionToken;
  bool _aborted = false;
  bool _streamClosed = false;
  int _attempts = 0;
  std::optional<Completer<void>> _pendingConnect;
};

// The class name a `waitFor` failure names.
template <class M>
constexpr const char* serverMessageClassName() {
  if constexpr (std::is_same_v<M, RoomStateMsg>) return "RoomStateMsg";
  else if constexpr (std::is_same_v<M, SessionTokenMsg>) return "SessionTokenMsg";
  else if constexpr (std::is_same_v<M, GameStartedMsg>) return "GameStartedMsg";
  else if constexpr (std::is_same_v<M, GameEventMsg>) return "GameEventMsg";
  else if constexpr (std::is_same_v<M, DecisionRequestMsg>) return "DecisionRequestMsg";
  else if constexpr (std::is_same_v<M, ResyncStartMsg>) return "ResyncStartMsg";
  else if constexpr (std::is_same_v<M, ResyncEndMsg>) return "ResyncEndMsg";
  else if constexpr (std::is_same_v<M, SeedRevealMsg>) return "SeedRevealMsg";
  else if constexpr (std::is_same_v<M, ErrorMsg>) return "ErrorMsg";
  else return "PongMsg";
}

template <class M>
Task<M> GameClient::waitFor(int timeoutMs) {
  // The listener and the timer share one completion; whichever comes first cancels the other.
  struct Wait {
    Completer<M> done;
    QMetaObject::Connection listener;
    QTimer timer;
    ~Wait() { QObject::disconnect(listener); }
  };
  auto wait = std::make_shared<Wait>();
  auto finish = [weak = std::weak_ptr<Wait>(wait)]() {
    auto w = weak.lock();
    if (!w) return std::shared_ptr<Wait>();
    QObject::disconnect(w->listener);
    w->timer.stop();
    return w;
  };
  wait->listener = QObject::connect(this, &GameClient::messageReceived, this,
                                    [finish](const ServerMessage& message) {
                                      const M* wanted = message.get<M>();
                                      if (!wanted) return;
                                      if (auto w = finish(); w && !w->done.isCompleted())
                                        w->done.complete(*wanted);
                                    });
  wait->timer.setSingleShot(true);
  QObject::connect(&wait->timer, &QTimer::timeout, this, [finish] {
    if (auto w = finish(); w && !w->done.isCompleted())
      w->done.completeError(std::make_exception_ptr(
          std::runtime_error(std::string("waited for ") + serverMessageClassName<M>())));
  });
  wait->timer.start(timeoutMs);
  M result = co_await wait->done;
  co_return result;
}

}  // namespace ledrin::app

Q_DECLARE_METATYPE(ledrin::app::ConnStatus)
Q_DECLARE_METATYPE(ledrin::ServerMessage)
