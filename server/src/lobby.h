#pragma once

// The front desk: turns the room messages of a connection into rooms and seats, and routes
// everything else a seated connection sends to its room's strand. The registry (rooms by code,
// connections by room, the open quick table) sits behind one short lock; the rooms themselves
// run on their own strands.

#include <utility>  // before Boost: Asio 1.74 with g++ 12 needs it

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>

#include <boost/asio/any_io_executor.hpp>

#include "address_table.h"
#include "peer.h"
#include "room.h"

namespace ledrin::server {

class Lobby final : public MessageHandler {
 public:
  Lobby(boost::asio::any_io_executor executor, const ServerConfig& config, AddressTable& addresses,
        ServerStats& stats, Log& log, std::shared_ptr<const ModelFiles> models);
  ~Lobby() override;

  void received(const PeerPtr& peer, ClientMessage message) override;
  void closed(const PeerPtr& peer) override;

  // Closes every room, telling their people with `closeCode`.
  void shutdown(CloseCode closeCode);

  std::size_t roomCount();

 private:
  void _create(const PeerPtr& peer, std::string name, int aiSkill, GameRules rules, bool quick);
  void _join(const PeerPtr& peer, const JoinRoom& join);
  void _rejoin(const PeerPtr& peer, const Rejoin& rejoin);
  // The room a connection is seated in, or null.
  std::shared_ptr<Room> _roomOf(const PeerPtr& peer);
  std::shared_ptr<Room> _newRoomLocked(GameRules rules, int aiSkill, bool quick);
  bool _joinsBlocked(const PeerPtr& peer);
  void _refuse(const PeerPtr& peer, std::string_view code, std::string_view text);

  boost::asio::any_io_executor _executor;
  std::string _codePrefix;
  AddressTable& _addresses;
  ServerStats& _stats;
  Log& _log;
  std::shared_ptr<RoomServices> _services;

  // Shared with the rooms' services, which may still run after the lobby is gone.
  struct Registry {
    std::mutex mutex;
    std::unordered_map<std::string, std::shared_ptr<Room>> rooms;
    std::unordered_map<std::uint64_t, std::weak_ptr<Room>> peerRooms;
    std::weak_ptr<Room> quickTable;
    bool shutDown = false;
  };
  std::shared_ptr<Registry> _registry = std::make_shared<Registry>();
};

// Why a room message may not come on a connection whose address named `namedRoom` ("/r/<code>"),
// or none: a join or rejoin must name the same room, and new rooms are not asked for there.
std::optional<std::string> addressDisagreement(const std::string& namedRoom,
                                               const ClientMessage& message);

// A display name as the server keeps it: trimmed, at most 32 characters, "Player" when empty.
std::string displayName(std::string_view name);

}  // namespace ledrin::server
