// What the person types to play online: the first line is a game server's address (as given with
// `--server`), the second a room code. The address is checked as the application checks it; the
// room is added to an accepted address as the game client adds it, and the server, reading the
// upgrade request's target, must find no room or exactly the code the client normalized: either
// way round the two would put the person at another table than the one they typed.

#include <QStringList>
#include <string>

#include "app_input.h"
#include "fuzz_input.h"
#include "protocol/messages.h"
#include "protocol/room_address.h"
#include "server_endpoint.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace ledrin;
  using namespace ledrin::app;
  fuzz::silenceQt();
  const std::string_view text = fuzz::asText(data, size);
  const std::size_t newline = text.find('\n');
  const std::string_view typedUrl = text.substr(0, newline);
  const std::string code(newline == std::string_view::npos ? std::string_view()
                                                           : text.substr(newline + 1));
  addressedRoom(text);

  const auto resolved =
      resolveServerEndpoint({QStringLiteral("ledrin"), QStringLiteral("--server"),
                             QString::fromUtf8(typedUrl.data(), qsizetype(typedUrl.size()))},
                            [](const char*) { return QString(); });
  const auto* endpoint = std::get_if<ServerEndpoint>(&resolved);
  if (!endpoint || code.empty()) return 0;
  fuzz::require(!serverUrlProblem(endpoint->url), "an accepted address has no problem");

  QUrl address = endpoint->url;
  const std::string path = roomPath(address.path(QUrl::FullyEncoded).toStdString(), code);
  address.setPath(QString::fromStdString(path), QUrl::TolerantMode);
  const AddressedRoom room = addressedRoom(address.path(QUrl::FullyEncoded).toStdString());
  fuzz::require(room.kind != AddressedRoom::Kind::named || room.code == normalizedRoomCode(code),
                "the server reads the room the client addressed");
  return 0;
}
