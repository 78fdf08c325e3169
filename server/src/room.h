#pragma once

// One table: three seats, a lobby, and then one match run by the rules engine on the room's own
// strand. People sit in seats through their connections; seats nobody takes, and seats whose
// person is away, are answered by computer players. Every method runs on the room's strand (the
// lobby posts to it); nothing here takes a lock.
//
// Phases: lobby → playing → finished, and closed once the room has been removed (after a match,
// when everybody has left, or when the engine fails).

#include <utility>  // before Boost: Asio 1.74 with g++ 12 needs it

#include <array>
#include <atomic>
#include <chrono>
#include <deque>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <boost/asio/steady_timer.hpp>

#include "decisions.h"
#include "fair_deal.h"
#include "match_engine.h"
#include "neural/neural_service.h"
#include "peer.h"
#include "protocol/table_events.h"
#include "server_config.h"
#include "server_stats.h"
#include "strand_loop.h"

namespace ledrin::server {

class Log;
class Room;

// What a room needs from the server around it.
struct RoomServices {
  ServerLimits limits;
  ServerStats& stats;
  Log& log;
  std::shared_ptr<const ModelFiles> models;  // the master's networks; may be empty
  // Called on the room's strand; the lobby takes its own lock.
  std::function<void(const std::string& code)> removeRoom;
  // Forgets that `peer` is seated in `room` (and nothing if it has moved on).
  std::function<void(const PeerPtr& peer, const Room* room)> forgetPeer;
  std::function<void(const std::string& address)> noteFailedJoin;
};

enum class RoomPhase { lobby, playing, finished, closed };

class Room : public std::enable_shared_from_this<Room> {
 public:
  Room(std::shared_ptr<RoomServices> services, Strand strand, std::string code, GameRules rules,
       int aiSkill, bool quick);
  ~Room();

  const std::string& code() const { return _code; }
  const Strand& strand() const { return _loop->strand(); }
  bool quick() const { return _quick; }

  // Seat reservations, taken by the lobby under its lock before it posts a join here, so that a
  // fourth person is refused at once and never waits for the strand. Any thread.
  bool tryReserveSeat();

  // ---- On the room's strand ----
  void join(const PeerPtr& peer, std::string name);
  void rejoin(const PeerPtr& peer, const std::string& token);
  void received(const PeerPtr& peer, const ClientMessage& message);
  void peerClosed(const PeerPtr& peer);
  // Ends the room at once: every person is sent `closeCode`, the match is abandoned.
  void shutdown(CloseCode closeCode);

  // The question a seat's controller hands over; answered by the person or a computer.
  Task<Decision> decide(int seat, Question question);

 private:
  enum class Occupant { empty, person, computer };

  struct Pending {
    DecisionRequest request;
    Question question;
    Completer<Decision> answer;
  };

  struct Seat {
    Occupant occupant = Occupant::empty;
    std::string name;
    std::string token;
    PeerPtr peer;
    // The reconnect window has passed, or the person left the match: computers answer until
    // the person rejoins.
    bool away = false;
    std::optional<Pending> pending;
    std::set<std::int64_t> answered;    // ids already applied, for repeated answers
    std::vector<GameEvent> handEvents;  // this hand's events as this seat saw them
    std::unique_ptr<boost::asio::steady_timer> reconnectTimer;
    std::unique_ptr<boost::asio::steady_timer> turnTimer;
    std::unique_ptr<PlayerController> computer;
    Task<void> computerAnswer;  // keeps a computer's answer to a pending question running
  };

  int _seatOf(const PeerPtr& peer) const;
  int _personCount(bool connectedOnly) const;
  void _send(int seat, const ServerMessage& message);
  void _sendTo(const PeerPtr& peer, const ServerMessage& message);
  void _error(const PeerPtr& peer, std::string_view code, std::string_view text);
  void _broadcastRoomState();

  void _startGame();
  Task<MatchResult> _runMatch();
  void _matchEnded(TaskResult<MatchResult> result);
  void _revealSeed(int seat);
  void _event(int seat, const GameEvent& event);
  void _resync(int seat);

  void _answer(int seat, const PeerPtr& peer, const ClientMessage& message);
  void _leave(int seat);
  void _vacate(int seat);
  // A timer on the room's strand; `expired` runs unless the timer is destroyed first or the
  // room has closed.
  std::unique_ptr<boost::asio::steady_timer> _timer(Seconds after,
                                                    std::function<void(Room&)> expired);
  void _armTurnTimer(int seat);
  void _reconnectWindowOver(int seat);
  void _turnTimedOut(int seat);
  void _answerByComputer(int seat);
  void _complete(int seat, Decision decision);
  std::unique_ptr<PlayerController> _makeComputer();
  void _close();

  std::shared_ptr<RoomServices> _services;
  std::shared_ptr<StrandLoop> _loop;
  std::string _code;
  GameRules _rules;
  int _aiSkill = 0;
  bool _quick = false;
  RoomPhase _phase = RoomPhase::lobby;
  int _hostSeat = 0;
  std::atomic<int> _freeSeats{kSeatCount};
  std::array<Seat, kSeatCount> _seats;

  DealSeed _dealSeed;
  std::shared_ptr<TableEvents> _tableEvents;
  std::unique_ptr<MatchEngine> _engine;
  Task<void> _match;
  std::shared_ptr<NeuralService> _neural;
  std::int64_t _nextRequestId = 0;
  std::optional<std::chrono::steady_clock::time_point> _lastAnswerAt;
  std::unique_ptr<boost::asio::steady_timer> _roomTimer;  // quick start, or removal
};

}  // namespace ledrin::server
