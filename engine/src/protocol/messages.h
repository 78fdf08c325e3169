#pragma once

// The messages of the online protocol: what a client sends (`ClientMessage`) and what a server
// sends (`ServerMessage`), each a closed family of plain records. Both directions encode and
// decode: the client encodes its messages and decodes the server's, the server the reverse, and
// encoding then decoding gives an equal value. Decoding is strict: any violation is one
// ProtocolException with a fixed text, and nothing is partly built.

#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "../outcome.h"
#include "../rules.h"
#include "events.h"
#include "requests.h"

namespace ledrin {

// ---- Client to server ----

// Creates a room; empty seats are played by computer players of strength `aiSkill` (0..3).
struct CreateRoom {
  static constexpr std::string_view kWireType = "createRoom";
  std::string name;
  int aiSkill = 0;
  GameRules rules;
  friend bool operator==(const CreateRoom&, const CreateRoom&) = default;
};

// Takes a seat at the next quick table with room.
struct QuickMatch {
  static constexpr std::string_view kWireType = "quickMatch";
  std::string name;
  int aiSkill = 0;
  GameRules rules;
  friend bool operator==(const QuickMatch&, const QuickMatch&) = default;
};

struct JoinRoom {
  static constexpr std::string_view kWireType = "joinRoom";
  std::string code;  // as typed: `normalizedRoomCode` reads it
  std::string name;
  friend bool operator==(const JoinRoom&, const JoinRoom&) = default;
};

struct Rejoin {
  static constexpr std::string_view kWireType = "rejoin";
  std::string code;
  std::string token;
  friend bool operator==(const Rejoin&, const Rejoin&) = default;
};

struct StartGame {
  static constexpr std::string_view kWireType = "startGame";
  friend bool operator==(StartGame, StartGame) = default;
};

struct LeaveRoom {
  static constexpr std::string_view kWireType = "leaveRoom";
  friend bool operator==(LeaveRoom, LeaveRoom) = default;
};

// A room code as the player typed it, without white space, upper-cased (ASCII letters), and with
// Cyrillic letters that look like Latin capitals read as those capitals.
std::string normalizedRoomCode(std::string_view typed);

class ClientMessage {
 public:
  using Variant = std::variant<CreateRoom, QuickMatch, JoinRoom, Rejoin, StartGame, LeaveRoom,
                               BidAnswer, BoolAnswer, DiscardAnswer, RaiseAnswer, PlayAnswer>;

  template <class Message>
  requires std::constructible_from<Variant, Message> ClientMessage(Message message)
      : _value(std::move(message)) {}

  const Variant& value() const { return _value; }
  template <class Message>
  const Message* get() const {
    return std::get_if<Message>(&_value);
  }

  std::string_view wireType() const;
  // The message's own keys, in order.
  Json payload() const;
  // The frame text: "v", "type", then the payload.
  std::string encode() const;
  // Strict decoding of a client frame, for the server. Beyond the envelope and the field
  // readers' texts: "unknown client message type: " and the type, and "aiSkill out of range: "
  // and the value.
  static ClientMessage decode(std::string_view text);

  friend bool operator==(const ClientMessage&, const ClientMessage&) = default;

 private:
  Variant _value;
};

// ---- Server to client ----

// One seat of a room's lobby.
struct SeatDto {
  int seat = 0;
  std::string name;
  bool isAi = false;
  bool connected = false;

  Json toJson() const;
  static SeatDto fromJson(const Json& object);
  friend bool operator==(const SeatDto&, const SeatDto&) = default;
};

// The lobby. `started` must be a bool on the wire; the client takes no action on it.
struct RoomStateMsg {
  static constexpr std::string_view kWireType = "roomState";
  std::string code;
  std::vector<SeatDto> seats;
  int hostSeat = 0;
  int yourSeat = 0;
  bool started = false;
  friend bool operator==(const RoomStateMsg&, const RoomStateMsg&) = default;
};

// The receiver's session token and its own server seat.
struct SessionTokenMsg {
  static constexpr std::string_view kWireType = "sessionToken";
  std::string token;
  int seat = 0;
  friend bool operator==(const SessionTokenMsg&, const SessionTokenMsg&) = default;
};

// The match begins with these house rules. `seedCommitment` must be text; the client keeps it
// for nothing.
struct GameStartedMsg {
  static constexpr std::string_view kWireType = "gameStarted";
  GameRules rules;
  std::string seedCommitment;
  friend bool operator==(const GameStartedMsg&, const GameStartedMsg&) = default;
};

struct GameEventMsg {
  static constexpr std::string_view kWireType = "event";
  GameEvent event;
  friend bool operator==(const GameEventMsg&, const GameEventMsg&) = default;
};

struct DecisionRequestMsg {
  static constexpr std::string_view kWireType = "request";
  DecisionRequest request;
  friend bool operator==(const DecisionRequestMsg&, const DecisionRequestMsg&) = default;
};

// The start of a resynchronisation after a rejoin: the scores and the hand records so far.
struct ResyncStartMsg {
  static constexpr std::string_view kWireType = "resyncStart";
  PerSeat<Points> scores{};
  std::vector<HandRecord> history;
  friend bool operator==(const ResyncStartMsg&, const ResyncStartMsg&) = default;
};

struct ResyncEndMsg {
  static constexpr std::string_view kWireType = "resyncEnd";
  friend bool operator==(ResyncEndMsg, ResyncEndMsg) = default;
};

// Answers the seed commitment once the match is over. `salt` reads as "" when missing or not
// text.
struct SeedRevealMsg {
  static constexpr std::string_view kWireType = "seedReveal";
  std::int64_t seed = 0;
  std::string salt;
  friend bool operator==(const SeedRevealMsg&, const SeedRevealMsg&) = default;
};

struct ErrorMsg {
  static constexpr std::string_view kWireType = "error";
  std::string code;
  std::string message;
  friend bool operator==(const ErrorMsg&, const ErrorMsg&) = default;
};

struct PongMsg {
  static constexpr std::string_view kWireType = "pong";
  friend bool operator==(PongMsg, PongMsg) = default;
};

class ServerMessage {
 public:
  using Variant =
      std::variant<RoomStateMsg, SessionTokenMsg, GameStartedMsg, GameEventMsg, DecisionRequestMsg,
                   ResyncStartMsg, ResyncEndMsg, SeedRevealMsg, ErrorMsg, PongMsg>;

  template <class Message>
  requires std::constructible_from<Variant, Message> ServerMessage(Message message)
      : _value(std::move(message)) {}

  const Variant& value() const { return _value; }
  template <class Message>
  const Message* get() const {
    return std::get_if<Message>(&_value);
  }

  std::string_view wireType() const;
  Json payload() const;
  std::string encode() const;
  // Beyond the envelope and the field readers' texts: "expected an object" for a nested value
  // that must be an object, and "unknown server message type: " and the type.
  static ServerMessage decode(std::string_view text);

  friend bool operator==(const ServerMessage&, const ServerMessage&) = default;

 private:
  Variant _value;
};

}  // namespace ledrin
