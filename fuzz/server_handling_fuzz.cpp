// The server's handling of decoded client messages: three connections send whatever the input
// holds to a real lobby and its rooms (no sockets). Nothing may crash or throw out of the lobby;
// each message is refused with an error or applied. A room's match runs on the same loop, so
// answers with the right ids reach the engine.
//
// Input: one message per line, "<connection 0-2><frame>"; a line "<connection>~" closes that
// connection (it may come back with "rejoin" on a later line as the same connection number).

#include <utility>  // before Boost: Asio 1.74 with g++ 12 needs it

#include <boost/asio/io_context.hpp>

#include "errors.h"
#include "fuzz_input.h"
#include "lobby.h"
#include "log.h"

namespace {

using namespace ledrin;
using namespace ledrin::server;

class FakePeer final : public Peer {
 public:
  explicit FakePeer(std::uint64_t id) : _id(id) {}
  std::uint64_t id() const override { return _id; }
  const std::string& address() const override { return _address; }
  void send(std::string frame) override {
    // Every frame the server sends must be one the client can read.
    ServerMessage::decode(frame);
  }
  void close(CloseCode, std::string) override { closed = true; }
  bool closed = false;

 private:
  std::uint64_t _id;
  std::string _address = "192.0.2.1";
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  ServerConfig config;
  config.limits.turnTimeout = Seconds(3600);
  ServerStats stats;
  Log log(LogLevel::error, [](std::string_view) {});
  AddressTable addresses(config.limits);
  // After what the rooms use: rooms still waiting in the loop go when it goes.
  boost::asio::io_context io;
  auto lobby = std::make_unique<Lobby>(io.get_executor(), config, addresses, stats, log,
                                       std::make_shared<const ModelFiles>());
  std::uint64_t nextId = 1;
  std::shared_ptr<FakePeer> peers[3];
  for (auto& peer : peers) peer = std::make_shared<FakePeer>(nextId++);

  fuzz::forEachLine(fuzz::asText(data, size), [&](std::string_view line) {
    if (line.empty() || line[0] < '0' || line[0] > '2') return;
    auto& peer = peers[line[0] - '0'];
    const std::string_view frame = line.substr(1);
    if (frame == "~" || peer->closed) {
      lobby->closed(peer);
      peer = std::make_shared<FakePeer>(nextId++);
    } else {
      try {
        lobby->received(peer, ClientMessage::decode(frame));
      } catch (const ProtocolException&) {
      }
    }
    io.poll();
  });
  lobby->shutdown(CloseCode::goingAway);
  io.poll();
  lobby.reset();
  return 0;
}
