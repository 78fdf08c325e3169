/*
 * Checks that building a room's path and reading a room out of a target undo each other: the first
 * two tests pin each direction with a table of written-out cases, and the last sends codes through
 * both and expects the normalized code back.
 */
#include "protocol/room_address.h"

#include <gtest/gtest.h>

#include "protocol/messages.h"

namespace ledrin {
namespace {

using Kind = AddressedRoom::Kind;

TEST(RoomAddress, PathsAddTheRoomAfterTheServersOwnPath) {
  const struct {
    std::string_view base, code, path;
  } cases[] = {
      {"/", "AB23CD", "/r/AB23CD"},
      {"", "ab23cd", "/r/AB23CD"},          // normalized as the server compares it
      {"/play", " AB23 ", "/play/r/AB23"},  // trimmed
      {"/play/", "AB/../x?", "/play/r/AB%2F..%2FX%3F"},
      {"/", "\xD0\xAF", "/r/%D0%AF"},  // a code typed in another alphabet
  };
  for (const auto& c : cases) EXPECT_EQ(roomPath(c.base, c.code), c.path) << c.code;
}

TEST(RoomAddress, ATargetNamesTheRoomOfItsLastSegmentAfterR) {
  const struct {
    // Owns its text because one case is joined at run time; a view of that temporary would dangle.
    std::string target;
    AddressedRoom room;
  } cases[] = {
      {"/", {}},
      {"/play", {}},
      {"/r", {}},
      {"/rooms/AB23", {}},
      {"/r/AB23/x", {}},
      {"/r/AB23", {Kind::named, "AB23"}},
      {"/r/ab23?lang=ru", {Kind::named, "AB23"}},
      {"/play/r/AB23", {Kind::named, "AB23"}},
      {"/r/AB%2F..%2FX%3F", {Kind::named, "AB/../X?"}},
      {"/r/%D0%AF", {Kind::named, "\xD0\xAF"}},
      {"/r/", {Kind::malformed, {}}},
      {"/r/%20", {Kind::malformed, {}}},
      {"/r/AB%2", {Kind::malformed, {}}},
      {"/r/AB%G0", {Kind::malformed, {}}},
      {"/r/AB%0A", {Kind::malformed, {}}},
      {"/r/AB%7f", {Kind::malformed, {}}},
      {"/r/" + std::string(kMaxAddressedCodeBytes + 1, 'A'), {Kind::malformed, {}}},
  };
  for (const auto& c : cases) EXPECT_EQ(addressedRoom(c.target), c.room) << c.target;
  // A code of exactly the greatest length is still named, while one byte more is malformed in the
  // table above.
  EXPECT_EQ(addressedRoom("/r/" + std::string(kMaxAddressedCodeBytes, 'A')).kind, Kind::named);
}

TEST(RoomAddress, EveryCodeComesBackFromItsPath) {
  // Codes that look like escapes or paths: %41 must not come back as A, so its percent sign has to
  // be escaped too.
  for (const std::string_view code : {"AB23CD", "x y", "%41", "/r/", "\xE2\x82\xAC", "~._-"})
    EXPECT_EQ(addressedRoom(roomPath("/base", code)),
              (AddressedRoom{Kind::named, normalizedRoomCode(code)}))
        << code;
}

}  // namespace
}  // namespace ledrin
