/*
 * Builds a server configuration from JSON and judges whether a server can start with it. fromFile
 * runs read on a default-constructed ServerConfig, and read overwrites only the keys it finds, so
 * whatever is absent keeps its earlier value. Wrong types and negative times throw while reading;
 * the other limits and the rules between fields are checked by problem, which the caller has to
 * ask separately.
 */
#include "server_config.h"

#include <fstream>
#include <stdexcept>

#include <boost/asio/ip/address.hpp>

#include "secure_random.h"

namespace ledrin::server {

namespace {

// An absent key leaves `target` untouched, which is how defaults survive. The JSON library's own
// exception is turned into one that names the key.
template <class T>
void readKey(const Json& object, const char* key, T& target) {
  const auto found = object.find(key);
  if (found == object.end()) return;
  try {
    target = found->template get<T>();
  } catch (const Json::exception&) {
    throw std::invalid_argument(std::string("server config: wrong type at \"") + key + "\"");
  }
}

void readSeconds(const Json& object, const char* key, Seconds& target) {
  // Starting from the current value means that an absent key writes the same duration back. Zero
  // is accepted.
  double seconds = target.count();
  readKey(object, key, seconds);
  if (seconds < 0)
    throw std::invalid_argument(std::string("server config: negative time at \"") + key + "\"");
  target = Seconds(seconds);
}

void readPath(const Json& object, const char* key, std::filesystem::path& target) {
  std::string text = target.string();
  readKey(object, key, text);
  target = text;
}

}  // namespace

bool isLoopbackAddress(const std::string& address) {
  // With an error code, text that does not parse gives false instead of an exception; a host name
  // such as "localhost" is not an address and gives false too.
  boost::system::error_code error;
  const auto parsed = boost::asio::ip::make_address(address, error);
  return !error && parsed.is_loopback();
}

std::optional<std::string> ServerConfig::problem() const {
  boost::system::error_code error;
  boost::asio::ip::make_address(address, error);
  if (error) return "not an IP address: " + address;
  // usesTls is true as soon as one of the two files is named, so a forgotten second file is
  // reported here and never taken for plain ws.
  if (usesTls() && (certificateFile.empty() || privateKeyFile.empty()))
    return "TLS needs both a certificate and a private key";
  if (!usesTls() && !isLoopbackAddress(address))
    return "plain ws is allowed only on a loopback address; give a certificate and a key";
  if (threads < 1) return "threads must be at least 1";
  for (const std::string& proxy : trustedProxies) {
    boost::asio::ip::make_address(proxy, error);
    if (error) return "trustedProxies: not an IP address: " + proxy;
  }
  // An empty prefix passes both tests. "A2" passes as well, while "A0" fails because the alphabet
  // has no 0.
  if (roomCodePrefix.size() > 4 ||
      roomCodePrefix.find_first_not_of(kRoomCodeAlphabet) != std::string::npos)
    return "roomCodePrefix must be up to 4 characters of " + std::string(kRoomCodeAlphabet);
  const ServerLimits& l = limits;
  if (l.maxFrameBytes < 1024) return "maxFrameBytes must be at least 1024";
  if (l.messagesPerSecond <= 0 || l.messageBurst < 1) return "message rate must be positive";
  if (l.connectionsPerAddress < 1 || l.handshakesPerAddress < 1 || l.failedJoinsPerAddress < 1)
    return "per-address limits must be at least 1";
  // A byte limit below maxFrameBytes could never hold the largest allowed frame: with the default
  // of 49152 bytes per frame, the queue needs at least 49152.
  if (l.outgoingQueueFrames < 1 || l.outgoingQueueBytes < l.maxFrameBytes)
    return "the outgoing queue must hold at least one frame";
  if (l.maxRooms < 1) return "maxRooms must be at least 1";
  return std::nullopt;
}

void ServerConfig::read(const Json& object) {
  // A lookup in a JSON array or number finds nothing, so without this check such a file would pass
  // as a configuration with no keys.
  if (!object.is_object()) throw std::invalid_argument("server config: expected a JSON object");
  readKey(object, "address", address);
  readKey(object, "port", port);
  readPath(object, "certificateFile", certificateFile);
  readPath(object, "privateKeyFile", privateKeyFile);
  readKey(object, "threads", threads);
  readPath(object, "modelsDirectory", modelsDirectory);
  readKey(object, "logLevel", logLevel);
  readKey(object, "roomCodePrefix", roomCodePrefix);
  readKey(object, "trustedProxies", trustedProxies);
  const Json empty = Json::object();
  const auto found = object.find("limits");
  // Without "limits" the reads below look into an empty object and change nothing.
  const Json& l = found != object.end() ? *found : empty;
  readKey(l, "maxFrameBytes", limits.maxFrameBytes);
  readKey(l, "messagesPerSecond", limits.messagesPerSecond);
  readKey(l, "messageBurst", limits.messageBurst);
  readKey(l, "connectionsPerAddress", limits.connectionsPerAddress);
  readKey(l, "handshakesPerAddress", limits.handshakesPerAddress);
  readKey(l, "failedJoinsPerAddress", limits.failedJoinsPerAddress);
  readSeconds(l, "failedJoinWindow", limits.failedJoinWindow);
  readKey(l, "outgoingQueueFrames", limits.outgoingQueueFrames);
  readKey(l, "outgoingQueueBytes", limits.outgoingQueueBytes);
  readKey(l, "socketSendBufferBytes", limits.socketSendBufferBytes);
  readSeconds(l, "handshakeTimeout", limits.handshakeTimeout);
  readSeconds(l, "idleTimeout", limits.idleTimeout);
  readSeconds(l, "reconnectWindow", limits.reconnectWindow);
  readSeconds(l, "turnTimeout", limits.turnTimeout);
  readSeconds(l, "quickStartWait", limits.quickStartWait);
  readSeconds(l, "finishedRoomLinger", limits.finishedRoomLinger);
  readKey(l, "maxRooms", limits.maxRooms);
}

ServerConfig ServerConfig::fromFile(const std::filesystem::path& file) {
  std::ifstream in(file);
  if (!in) throw std::invalid_argument("server config: cannot read " + file.string());
  ServerConfig config;
  try {
    // Only syntax errors are reworded below; what read throws already names its key and passes
    // through.
    config.read(Json::parse(in));
  } catch (const Json::parse_error& error) {
    throw std::invalid_argument("server config: invalid JSON: " + std::string(error.what()));
  }
  return config;
}

}  // namespace ledrin::server
