#pragma once

// A room named in the connection's address. A client going to a room it knows (`joinRoom`,
// `rejoin`) may open the server's address with "r/<code>" added to its path, so that a load
// balancer in front of several server processes routes the connection on the path alone to the
// process that owns the room; `createRoom` and `quickMatch` go to the plain address. The server
// checks that a named room agrees with the room message that follows.

#include <cstddef>
#include <string>
#include <string_view>

namespace ledrin {

// The segment before the code: "/r/<code>".
inline constexpr std::string_view kRoomPathSegment = "r";
// A longer code in an address is refused before the connection opens.
inline constexpr std::size_t kMaxAddressedCodeBytes = 32;

// `basePath` with the room added: "/" or "" gives "/r/<code>", "/play" and "/play/" give
// "/play/r/<code>". The code is normalized (`normalizedRoomCode`) and percent-encoded outside
// letters, digits and "-._~".
std::string roomPath(std::string_view basePath, std::string_view code);

// What the target of an upgrade request ("/r/AB12?x=1") says of the room.
struct AddressedRoom {
  enum class Kind {
    none,       // no room in the path
    named,      // `code` holds the normalized code
    malformed,  // "/r/" with nothing after it, a broken or control escape, or too long a code
  };
  Kind kind = Kind::none;
  std::string code;
  friend bool operator==(const AddressedRoom&, const AddressedRoom&) = default;
};
AddressedRoom addressedRoom(std::string_view target);

}  // namespace ledrin
