#include "server_config.h"

#include <iomanip>
#include <sstream>
#include <stdexcept>
#include <type_traits>

#include <boost/asio/ip/address.hpp>

#include "errors.h"
#include "json_text.h"
#include "secure_random.h"

namespace ledrin::server {

namespace {

// A configuration is a few hundred bytes and nests three levels (the limits, the proxies' list);
// the bounds refuse a stray large or deeply nested file before it is parsed.
constexpr std::size_t kMaxConfigBytes = std::size_t(1) << 20;
constexpr int kMaxConfigDepth = 8;

// Byte counts stay below 2^31: the socket option is an int, and a queue of a gigabyte per
// connection is already beyond any server's memory.
constexpr NumberRange kFrameBytesRange{1024, 16 << 20};
// At least a frame, which problem() checks against the frame limit.
constexpr NumberRange kQueueBytesRange{1, 1 << 30};
constexpr NumberRange kSendBufferRange{0, 1 << 30};  // 0: the system's default
constexpr NumberRange kQueueFramesRange{1, 1'000'000};
constexpr NumberRange kRateRange{0.001, 1'000'000};
constexpr NumberRange kBurstRange{1, 1'000'000};
constexpr NumberRange kRoomsRange{1, 10'000'000};

// As a person writes it: 65535, 0.001, 1e+300.
std::string numberText(double value) {
  std::ostringstream out;
  out << std::setprecision(15) << value;
  return out.str();
}

std::string rangeMessage(const char* key, NumberRange range, bool integer, const std::string& got) {
  return std::string("\"") + key + "\" must be " + (integer ? "an integer " : "a number ") +
         range.text() + ", got " + got;
}

double numberOf(Seconds value) {
  return value.count();
}
template <class T>
double numberOf(T value) {
  return static_cast<double>(value);
}

// Calls visit(key, field, range) for every number of the configuration outside "limits" and
// inside it: reading the file and checking the result walk the same list.
template <class Config, class Visit>
void forEachTopNumber(Config& config, Visit visit) {
  visit("port", config.port, kPortRange);
  visit("threads", config.threads, kThreadsRange);
}

template <class Limits, class Visit>
void forEachLimit(Limits& l, Visit visit) {
  visit("maxFrameBytes", l.maxFrameBytes, kFrameBytesRange);
  visit("messagesPerSecond", l.messagesPerSecond, kRateRange);
  visit("messageBurst", l.messageBurst, kBurstRange);
  visit("connectionsPerAddress", l.connectionsPerAddress, kPerAddressRange);
  visit("handshakesPerAddress", l.handshakesPerAddress, kPerAddressRange);
  visit("failedJoinsPerAddress", l.failedJoinsPerAddress, kPerAddressRange);
  visit("failedJoinWindow", l.failedJoinWindow, kSecondsRange);
  visit("outgoingQueueFrames", l.outgoingQueueFrames, kQueueFramesRange);
  visit("outgoingQueueBytes", l.outgoingQueueBytes, kQueueBytesRange);
  visit("socketSendBufferBytes", l.socketSendBufferBytes, kSendBufferRange);
  visit("handshakeTimeout", l.handshakeTimeout, kSecondsRange);
  visit("idleTimeout", l.idleTimeout, kSecondsRange);
  visit("reconnectWindow", l.reconnectWindow, kSecondsRange);
  visit("turnTimeout", l.turnTimeout, kSecondsRange);
  visit("quickStartWait", l.quickStartWait, kSecondsRange);
  visit("finishedRoomLinger", l.finishedRoomLinger, kSecondsRange);
  visit("maxRooms", l.maxRooms, kRoomsRange);
}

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

// Checks the value's kind and range before it is converted, so that 70000 never becomes a port
// of 4464 and 1.5 never a thread count of 1.
template <class T>
void readNumber(const Json& object, const char* key, T& target, NumberRange range) {
  const auto found = object.find(key);
  if (found == object.end()) return;
  constexpr bool integer = std::is_integral_v<T>;
  if (!found->is_number())
    throw std::invalid_argument(std::string("server config: wrong type at \"") + key + "\"");
  if ((integer && !found->is_number_integer()) || !range.holds(found->template get<double>()))
    throw std::invalid_argument("server config: " +
                                rangeMessage(key, range, integer, describeJson(*found)));
  if constexpr (integer)
    target = static_cast<T>(found->template get<std::int64_t>());
  else
    target = T(found->template get<double>());
}

void readPath(const Json& object, const char* key, std::filesystem::path& target) {
  std::string text = target.string();
  readKey(object, key, text);
  target = text;
}

}  // namespace

std::string NumberRange::text() const {
  return "from " + numberText(min) + " to " + numberText(max);
}

bool isLoopbackAddress(const std::string& address) {
  // With an error code, text that does not parse gives false instead of an exception; a host name
  // such as "localhost" is not an address and gives false too.
  boost::system::error_code error;
  const auto parsed = boost::asio::ip::make_address(address, error);
  return !error && parsed.is_loopback();
}

std::optional<std::string> ServerConfig::problem() const {
  // The flags set numbers after the file was read: every range is checked again here.
  std::optional<std::string> outOfRange;
  auto check = [&outOfRange](const char* key, const auto& field, NumberRange range) {
    const double value = numberOf(field);
    if (!outOfRange && !range.holds(value))
      outOfRange = rangeMessage(key, range, std::is_integral_v<std::decay_t<decltype(field)>>,
                                numberText(value));
  };
  forEachTopNumber(*this, check);
  forEachLimit(limits, check);
  if (outOfRange) return outOfRange;

  boost::system::error_code error;
  boost::asio::ip::make_address(address, error);
  if (error) return "not an IP address: " + address;
  if (usesTls() && (certificateFile.empty() || privateKeyFile.empty()))
    return "TLS needs both a certificate and a private key";
  if (!usesTls() && !isLoopbackAddress(address))
    return "plain ws is allowed only on a loopback address; give a certificate and a key";
  for (const std::string& proxy : trustedProxies) {
    boost::asio::ip::make_address(proxy, error);
    if (error) return "trustedProxies: not an IP address: " + proxy;
  }
  if (roomCodePrefix.size() > 4 ||
      roomCodePrefix.find_first_not_of(kRoomCodeAlphabet) != std::string::npos)
    return "roomCodePrefix must be up to 4 characters of " + std::string(kRoomCodeAlphabet);
  if (limits.outgoingQueueBytes < limits.maxFrameBytes)
    return "the outgoing queue must hold at least one frame";
  return std::nullopt;
}

void ServerConfig::read(const Json& object) {
  if (!object.is_object()) throw std::invalid_argument("server config: expected a JSON object");
  readKey(object, "address", address);
  // The numbers found in `from` replace their fields.
  auto readFrom = [](const Json& from) {
    return [&from](const char* key, auto& field, NumberRange range) {
      readNumber(from, key, field, range);
    };
  };
  forEachTopNumber(*this, readFrom(object));
  readPath(object, "certificateFile", certificateFile);
  readPath(object, "privateKeyFile", privateKeyFile);
  readPath(object, "modelsDirectory", modelsDirectory);
  readKey(object, "logLevel", logLevel);
  readKey(object, "roomCodePrefix", roomCodePrefix);
  readKey(object, "trustedProxies", trustedProxies);
  const Json empty = Json::object();
  const auto found = object.find("limits");
  const Json& l = found != object.end() ? *found : empty;
  if (!l.is_object()) throw std::invalid_argument("server config: \"limits\" must be an object");
  forEachLimit(limits, readFrom(l));
}

ServerConfig ServerConfig::fromFile(const std::filesystem::path& file) {
  Json json;
  try {
    json = parseJsonFile(file, JsonLimits{.maxBytes = kMaxConfigBytes,
                                          .maxDepth = kMaxConfigDepth,
                                          .rejectDuplicateKeys = true});
  } catch (const FormatException& error) {
    throw std::invalid_argument("server config: " + file.string() + ": " + error.what());
  } catch (const std::runtime_error& error) {
    throw std::invalid_argument("server config: " + std::string(error.what()));
  }
  ServerConfig config;
  config.read(json);
  return config;
}

}  // namespace ledrin::server
