#pragma once

// The online screen's state: the entry form (name, computer skill, the three room actions),
// connecting, the room's lobby and the online table. It owns one game client for its whole life,
// creates the online game object and its network driver when the server starts the match, and
// keeps the process-wide `MultiplayerSession.active` flag that locks the rules while a match is on.
//
// QML draws the state and forwards the person's actions; texts shown as a transient notice arrive
// through `notice`.

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantList>
#include <functional>
#include <memory>
#include <optional>

#include "game_client.h"
#include "network_match_driver.h"
#include "server_endpoint.h"
#include "task.h"

namespace ledrin::kit {
class DialogHost;
}

namespace ledrin::app {

class GameSettings;
class Ledrin;
class Storage;

// True while an online match is on screen; the main menu and the settings pages read it.
class MultiplayerSession : public QObject {
  Q_OBJECT
  Q_PROPERTY(bool active READ active NOTIFY activeChanged)

 public:
  static MultiplayerSession& instance();
  bool active() const { return _active; }
  void setActive(bool active);

 signals:
  void activeChanged();

 private:
  bool _active = false;
};

// The device-integrity assessment consulted before connecting. Installations without a platform
// service for it (every desktop build) are rated sound.
class DeviceIntegrity {
 public:
  virtual ~DeviceIntegrity() = default;
  virtual Task<bool> installationIsSound() = 0;
};

class UnassessedDevice : public DeviceIntegrity {
 public:
  Task<bool> installationIsSound() override { co_return true; }
};

class MultiplayerPage : public QObject {
  Q_OBJECT
  Q_PROPERTY(int state READ stateIndex NOTIFY changed)
  Q_PROPERTY(QString name READ name WRITE setName NOTIFY changed)
  Q_PROPERTY(QString code READ code WRITE setCode NOTIFY changed)
  Q_PROPERTY(int aiSkill READ aiSkill WRITE chooseSkill NOTIFY changed)
  Q_PROPERTY(QString roomCode READ roomCode NOTIFY changed)
  Q_PROPERTY(bool isHost READ isHost NOTIFY changed)
  Q_PROPERTY(QVariantList seats READ seatRows NOTIFY changed)
  Q_PROPERTY(QObject* game READ gameObject NOTIFY changed)
  Q_PROPERTY(bool connectionLost READ connectionLost NOTIFY changed)
  // The fair-deal line for the game-over overlay: "" until the server has revealed its seed.
  Q_PROPERTY(QString dealCheckText READ dealCheckText NOTIFY changed)
  Q_PROPERTY(bool dealCheckWarns READ dealCheckWarns NOTIFY changed)
  // The kit's `DialogHost` that asks before leaving a match.
  Q_PROPERTY(QObject* dialogs READ dialogs WRITE setDialogs NOTIFY changed)

 public:
  enum class State { form, connecting, lobby, game };

  // What the page works with; the QML constructor takes the process-wide ones.
  struct Services {
    GameSettings* settings = nullptr;
    Storage* storage = nullptr;
    ServerEndpoint endpoint;
    std::function<std::unique_ptr<Ledrin>(QStringList names, GameRules rules)> makeGame;
    std::shared_ptr<DeviceIntegrity> integrity;
    kit::DialogHost* dialogs = nullptr;
    std::unique_ptr<ReconnectTimer> reconnectTimer;  // none: a Qt timer
  };

  explicit MultiplayerPage(QObject* parent = nullptr);
  MultiplayerPage(Services services, QObject* parent = nullptr);
  ~MultiplayerPage() override;

  // The endpoint the QML constructor uses; `main` sets it from the run's options.
  static void setDefaultEndpoint(ServerEndpoint endpoint);

  State state() const { return _state; }
  int stateIndex() const { return int(_state); }
  QString name() const { return _name; }
  void setName(const QString& name);
  QString code() const { return _code; }
  void setCode(const QString& code);
  int aiSkill() const { return _aiSkill; }
  // Sets the skill for empty seats and stores it.
  void chooseSkill(int skill);
  QString roomCode() const { return _roomCode; }
  bool isHost() const { return _inLobby && _mySeat == _hostSeat; }
  int mySeat() const { return _mySeat; }
  QVariantList seatRows() const;
  QObject* gameObject() const;
  Ledrin* game() const { return _game.get(); }
  NetworkMatchDriver* driver() const { return _driver.get(); }
  GameClient& client() { return *_client; }
  bool connectionLost() const;
  bool matchOver() const { return _matchOver; }
  QString dealCheckText() const;
  bool dealCheckWarns() const;
  QObject* dialogs() const { return _dialogsObject; }
  void setDialogs(QObject* dialogs);

  Q_INVOKABLE void quickMatch();
  Q_INVOKABLE void createRoom();
  Q_INVOKABLE void join();
  Q_INVOKABLE void cancel();
  Q_INVOKABLE void startGame();
  Q_INVOKABLE void copyCode();
  Q_INVOKABLE void leaveRoom();
  // The back arrow: leaves the room from the lobby, else closes the page.
  Q_INVOKABLE void back();
  // The table's leave action: asks first while the match has no result.
  Q_INVOKABLE void leaveGame();
  // The page goes away: the session ends, the room is left, the client disposed.
  Q_INVOKABLE void close();

 signals:
  void changed();
  void notice(const QString& text);
  void closeRequested();

 private:
  void _start(ClientMessage roomMessage);
  Task<void> _connectAndSend(ClientMessage roomMessage);
  void _onMessage(const ServerMessage& message);
  void _onStatus(ConnStatus status);
  void _onError(const ErrorMsg& error);
  void _enterGame(const GameStartedMsg& started);
  QStringList _tableNames() const;
  void _dropToForm();
  QString _playerName() const;
  void _setState(State state);

  Services _services;
  std::unique_ptr<GameClient> _client;
  QString _name;
  QString _code;
  int _aiSkill = 1;
  State _state = State::form;
  bool _inLobby = false;
  bool _closed = false;
  bool _matchOver = false;
  bool _opening = false;  // the first open of a room action is under way
  QString _roomCode;
  int _mySeat = 0;
  int _hostSeat = 0;
  std::vector<SeatDto> _seats;
  std::unique_ptr<Ledrin> _game;
  std::unique_ptr<NetworkMatchDriver> _driver;
  std::optional<Task<void>> _connecting;
  std::optional<Task<void>> _disposing;
  QPointer<QObject> _dialogsObject;
};

}  // namespace ledrin::app
