/*
 * Routes each client message either to the lobby's own work of creating, joining and rejoining
 * rooms, or to the room the peer already belongs to. The registry maps codes to rooms and peer ids
 * to their rooms, and its mutex guards both maps, the open quick table and the shutdown flag. Work
 * inside a room is posted to that room's strand after the lock is released, with a shared pointer
 * that keeps the room alive until it runs. Rooms report back through the callbacks in
 * RoomServices, which take the same mutex.
 */
#include "lobby.h"

#include <boost/asio/post.hpp>
#include <boost/asio/strand.hpp>

#include "error_frame.h"
#include "log.h"
#include "secure_random.h"
#include "utf8.h"

namespace ledrin::server {

namespace asio = boost::asio;

namespace {

constexpr std::size_t kMaxNameCharacters = 32;

}  // namespace

// A typed code is normalized before the comparison, so `namedRoom` must already be in normalized
// form. Messages other than the four checked here pass whatever the address names.
std::optional<std::string> addressDisagreement(const std::string& namedRoom,
                                               const ClientMessage& message) {
  if (namedRoom.empty()) return std::nullopt;
  const auto differs = [&](const std::string& code) -> std::optional<std::string> {
    if (normalizedRoomCode(code) == namedRoom) return std::nullopt;
    return "the address names another room than the message";
  };
  if (const auto* join = message.get<JoinRoom>()) return differs(join->code);
  if (const auto* rejoin = message.get<Rejoin>()) return differs(rejoin->code);
  if (message.get<CreateRoom>() || message.get<QuickMatch>())
    return "the address names a room; new rooms are asked for on the server's own address";
  return std::nullopt;
}

std::string displayName(std::string_view name) {
  const auto first = name.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return "Player";
  name = name.substr(first, name.find_last_not_of(" \t\r\n") - first + 1);
  std::string kept;
  // The cut comes first, so dropped characters still count towards the limit. The cast matters for
  // UTF-8: where char is signed, the bytes of "é" are negative and would be dropped as control
  // characters. "Ann\tB" becomes "AnnB".
  for (const char c : firstCharacters(name, kMaxNameCharacters))
    if (static_cast<unsigned char>(c) >= 0x20) kept += c;  // no control characters in a name
  return kept;
}

Lobby::Lobby(asio::any_io_executor executor, const ServerConfig& config, AddressTable& addresses,
             ServerStats& stats, Log& log, std::shared_ptr<const ModelFiles> models)
    : _executor(std::move(executor)),
      _codePrefix(config.roomCodePrefix),
      _addresses(addresses),
      _stats(stats),
      _log(log) {
  // The callbacks hold the registry weakly because it owns the rooms, which are given these
  // services: a strong pointer could close a cycle. They also do nothing once the registry is
  // gone. The address table is captured by reference and must outlive the rooms.
  _services = std::make_shared<RoomServices>(
      RoomServices{config.limits, stats, log, std::move(models),
                   [registry = std::weak_ptr(_registry)](const std::string& code) {
                     if (auto r = registry.lock()) {
                       std::lock_guard lock(r->mutex);
                       r->rooms.erase(code);
                     }
                   },
                   [registry = std::weak_ptr(_registry)](const PeerPtr& peer, const Room* room) {
                     auto r = registry.lock();
                     if (!r) return;
                     std::lock_guard lock(r->mutex);
                     // The entry goes only if it still points at the calling room, so a late call
                     // from a room the peer has left cannot remove its place in a newer one.
                     const auto found = r->peerRooms.find(peer->id());
                     if (found != r->peerRooms.end() && found->second.lock().get() == room)
                       r->peerRooms.erase(found);
                   },
                   [&addresses](const std::string& address) {
                     addresses.noteFailedJoin(address, AddressTable::Clock::now());
                   }});
}

Lobby::~Lobby() {
  // Harmless after an explicit shutdown: the room map is empty by then, so nothing is posted
  // twice.
  shutdown(CloseCode::goingAway);
}

std::size_t Lobby::roomCount() {
  std::lock_guard lock(_registry->mutex);
  return _registry->rooms.size();
}

void Lobby::received(const PeerPtr& peer, ClientMessage message) {
  if (const auto problem = addressDisagreement(peer->namedRoom(), message))
    return _refuse(peer, "bad_request", *problem);
  if (const auto* create = message.get<CreateRoom>()) {
    _create(peer, create->name, create->aiSkill, create->rules, false);
  } else if (const auto* quick = message.get<QuickMatch>()) {
    _create(peer, quick->name, quick->aiSkill, quick->rules, true);
  } else if (const auto* join = message.get<JoinRoom>()) {
    _join(peer, *join);
  } else if (const auto* rejoin = message.get<Rejoin>()) {
    _rejoin(peer, *rejoin);
  } else if (auto room = _roomOf(peer)) {
    // A join is posted to the same strand before the peer's next message is handled, so the room
    // sees them in that order.
    asio::post(room->strand(),
               [room, peer, message = std::move(message)] { room->received(peer, message); });
  } else if (message.get<LeaveRoom>() == nullptr) {
    // Leaving without a seat gets no error, as there is nothing left to undo.
    _refuse(peer, "not_in_room", "this connection holds no seat");
  }
}

void Lobby::closed(const PeerPtr& peer) {
  std::shared_ptr<Room> room;
  {
    std::lock_guard lock(_registry->mutex);
    const auto found = _registry->peerRooms.find(peer->id());
    if (found == _registry->peerRooms.end()) return;
    room = found->second.lock();
    _registry->peerRooms.erase(found);
  }
  if (room) asio::post(room->strand(), [room, peer] { room->peerClosed(peer); });
}

void Lobby::shutdown(CloseCode closeCode) {
  std::unordered_map<std::string, std::shared_ptr<Room>> rooms;
  {
    std::lock_guard lock(_registry->mutex);
    // Set under the same lock as the swap: a room created after it would be in no list and never
    // be told to shut down.
    _registry->shutDown = true;
    rooms.swap(_registry->rooms);
    _registry->peerRooms.clear();
  }
  // No structured binding: clang 14 cannot capture one.
  for (auto& entry : rooms)
    asio::post(entry.second->strand(),
               [room = entry.second, closeCode] { room->shutdown(closeCode); });
}

void Lobby::_refuse(const PeerPtr& peer, std::string_view code, std::string_view text) {
  _stats.error(code);
  peer->send(errorFrame(code, text));
}

std::shared_ptr<Room> Lobby::_roomOf(const PeerPtr& peer) {
  std::lock_guard lock(_registry->mutex);
  const auto found = _registry->peerRooms.find(peer->id());
  return found == _registry->peerRooms.end() ? nullptr : found->second.lock();
}

// The caller holds the registry's mutex, which keeps the code unused between the check and the
// insertion.
std::shared_ptr<Room> Lobby::_newRoomLocked(GameRules rules, int aiSkill, bool quick) {
  std::string code;
  do code = _codePrefix + newRoomCode();
  while (_registry->rooms.contains(code));
  auto room = std::make_shared<Room>(_services, asio::make_strand(_executor), code,
                                     std::move(rules), aiSkill, quick);
  _registry->rooms.emplace(code, room);
  return room;
}

void Lobby::_create(const PeerPtr& peer, std::string name, int aiSkill, GameRules rules,
                    bool quick) {
  if (const auto problem = rulesProblem(rules)) return _refuse(peer, "invalid_rules", *problem);
  std::shared_ptr<Room> room;
  {
    std::lock_guard lock(_registry->mutex);
    if (_registry->shutDown) return;
    if (_registry->peerRooms.contains(peer->id()))
      return _refuse(peer, "already_in_room", "this connection already holds a seat");
    // A quick match takes a seat at the current quick table if one is free, and then the rules and
    // skill it asked for are not used. Otherwise it opens a room that becomes the quick table for
    // the next requests.
    if (quick) room = _registry->quickTable.lock();
    if (!room || !room->tryReserveSeat()) {
      // Checked only when a new room is needed, so a full server still fills its open quick table.
      if (_registry->rooms.size() >= std::size_t(_services->limits.maxRooms))
        return _refuse(peer, "server_full", "the server holds as many rooms as it may");
      room = _newRoomLocked(std::move(rules), aiSkill, quick);
      // The creator's seat is taken before the lock is released and others can find the room.
      room->tryReserveSeat();
      if (quick) _registry->quickTable = room;
    }
    _registry->peerRooms[peer->id()] = room;
  }
  asio::post(room->strand(), [room, peer, name = displayName(name)]() mutable {
    room->join(peer, std::move(name));
  });
}

bool Lobby::_joinsBlocked(const PeerPtr& peer) {
  if (!_addresses.joinsBlocked(peer->address(), AddressTable::Clock::now())) return false;
  // The error is sent before the close so that the client can learn the reason.
  _refuse(peer, "too_many_attempts", "too many failed joins from this address; wait a minute");
  peer->close(CloseCode::policyViolation, "too many failed joins");
  return true;
}

void Lobby::_join(const PeerPtr& peer, const JoinRoom& join) {
  if (_joinsBlocked(peer)) return;
  std::shared_ptr<Room> room;
  {
    std::lock_guard lock(_registry->mutex);
    if (_registry->peerRooms.contains(peer->id()))
      return _refuse(peer, "already_in_room", "this connection already holds a seat");
    const auto found = _registry->rooms.find(normalizedRoomCode(join.code));
    if (found == _registry->rooms.end()) {
      // Only an unknown code counts as a failed join here; a full room does not, since its code
      // was right. The address table's lock is taken inside the registry's, which is fine as the
      // table never calls back into the lobby.
      _addresses.noteFailedJoin(peer->address(), AddressTable::Clock::now());
      return _refuse(peer, "room_not_found", "no room has that code");
    }
    room = found->second;
    if (!room->tryReserveSeat()) return _refuse(peer, "room_full", "the room has no free seat");
    _registry->peerRooms[peer->id()] = room;
  }
  asio::post(room->strand(), [room, peer, name = displayName(join.name)]() mutable {
    room->join(peer, std::move(name));
  });
}

void Lobby::_rejoin(const PeerPtr& peer, const Rejoin& rejoin) {
  if (_joinsBlocked(peer)) return;
  std::shared_ptr<Room> room;
  {
    std::lock_guard lock(_registry->mutex);
    if (_registry->peerRooms.contains(peer->id()))
      return _refuse(peer, "already_in_room", "this connection already holds a seat");
    const auto found = _registry->rooms.find(normalizedRoomCode(rejoin.code));
    if (found == _registry->rooms.end()) {
      _addresses.noteFailedJoin(peer->address(), AddressTable::Clock::now());
      return _refuse(peer, "room_not_found", "no room has that code");
    }
    room = found->second;
    // No seat is reserved, unlike in a join: the room gets the token and decides. The peer is
    // recorded before that, and the services' callback lets the room remove it again.
    _registry->peerRooms[peer->id()] = room;
  }
  asio::post(room->strand(), [room, peer, token = rejoin.token] { room->rejoin(peer, token); });
}

}  // namespace ledrin::server
