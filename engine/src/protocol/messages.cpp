/*
 * Turns protocol messages into frame text and back. Encoding visits the variant a message holds,
 * picks the payloadOf overload of its current kind, and hands that payload with the kind's wire
 * type to encodeFrame. Decoding opens the envelope, reads "type", and compares it with the
 * kWireType of each alternative in the variant until one matches; that kind's decodeAs overload
 * then builds the record. A kind in either variant therefore needs both overloads, using the same
 * keys. Room codes are normalized here too, apart from that path: decoding leaves a code as it was
 * received.
 */
#include "messages.h"

#include <type_traits>
#include <utility>

#include "../snapshot.h"
#include "readers.h"
#include "wire.h"

namespace ledrin {

namespace {

constexpr int kMaxAiSkill = 3;

// An empty value that carries only a type. Functions cannot be overloaded on return type alone, so
// decodeAs takes a Tag to say which kind to build, without a message object having to exist first.
template <class T>
using Tag = std::type_identity<T>;

// ---- Payloads, one per message kind; keys in wire order ----

template <class Room>
Json roomRequestPayload(const Room& m) {
  return Json{{"name", m.name}, {"aiSkill", m.aiSkill}, {"rules", m.rules.toJson()}};
}
Json payloadOf(const CreateRoom& m) {
  return roomRequestPayload(m);
}
Json payloadOf(const QuickMatch& m) {
  return roomRequestPayload(m);
}
Json payloadOf(const JoinRoom& m) {
  return Json{{"code", m.code}, {"name", m.name}};
}
Json payloadOf(const Rejoin& m) {
  return Json{{"code", m.code}, {"token", m.token}};
}
Json payloadOf(StartGame) {
  return Json::object();
}
Json payloadOf(LeaveRoom) {
  return Json::object();
}

Json payloadOf(const RoomStateMsg& m) {
  // Starts as an array, so a room with no seats is written as [] and not as null, which the strict
  // list reader would refuse.
  Json seats = Json::array();
  for (const SeatDto& seat : m.seats) seats.push_back(seat.toJson());
  return Json{{"code", m.code},
              {"seats", std::move(seats)},
              {"hostSeat", m.hostSeat},
              {"yourSeat", m.yourSeat},
              {"started", m.started}};
}
Json payloadOf(const SessionTokenMsg& m) {
  return Json{{"token", m.token}, {"seat", m.seat}};
}
Json payloadOf(const GameStartedMsg& m) {
  return Json{{"rules", m.rules.toJson()}, {"seedCommitment", m.seedCommitment}};
}
Json payloadOf(const GameEventMsg& m) {
  return Json{{"event", m.event.toJson()}};
}
Json payloadOf(const DecisionRequestMsg& m) {
  return Json{{"request", m.request.toJson()}};
}
Json payloadOf(const ResyncStartMsg& m) {
  Json history = Json::array();
  for (const HandRecord& record : m.history) history.push_back(handRecordToJson(record));
  return Json{{"scores", m.scores}, {"history", std::move(history)}};
}
Json payloadOf(ResyncEndMsg) {
  return Json::object();
}
Json payloadOf(const SeedRevealMsg& m) {
  return Json{{"seed", m.seed}, {"salt", m.salt}};
}
Json payloadOf(const ErrorMsg& m) {
  return Json{{"code", m.code}, {"message", m.message}};
}
Json payloadOf(PongMsg) {
  return Json::object();
}

// The answers of a decision request carry their own payload coding.
template <class Answer>
requires requires(const Answer& a) {
  // Only types with a payload() member match this overload, which lets one template serve the
  // whole set of answers while the plain records keep their own overloads above.
  a.payload();
}
Json payloadOf(const Answer& answer) {
  return answer.payload();
}

// ---- Strict readers, one per message kind ----

int readAiSkill(const Json& frame) {
  const std::int64_t skill = readInt(frame, "aiSkill");
  // The range is checked on the 64-bit value, before the narrowing below. With a 32-bit int,
  // 4294967297 would otherwise narrow to 1 and pass as a valid skill.
  if (skill < 0 || skill > kMaxAiSkill)
    throw ProtocolException("aiSkill out of range: " + std::to_string(skill));
  return int(skill);
}

// House rules inside a message: an object read by the rules' own lenient reader.
GameRules readRules(const Json& frame) {
  // Strict only about the outer shape: "rules" must be present and an object, whatever the rules'
  // reader then tolerates inside it.
  return GameRules::fromJson(readObject(frame, "rules"));
}

template <class Room>
Room readRoomRequest(const Json& frame) {
  // When several fields are bad, the first one read here decides the exception's text: name, then
  // aiSkill, then rules.
  Room room;
  room.name = readString(frame, "name");
  room.aiSkill = readAiSkill(frame);
  room.rules = readRules(frame);
  return room;
}
CreateRoom decodeAs(const Json& f, Tag<CreateRoom>) {
  return readRoomRequest<CreateRoom>(f);
}
QuickMatch decodeAs(const Json& f, Tag<QuickMatch>) {
  return readRoomRequest<QuickMatch>(f);
}
JoinRoom decodeAs(const Json& f, Tag<JoinRoom>) {
  // Braces evaluate their elements left to right, so a frame lacking both keys is reported for
  // "code".
  return JoinRoom{readString(f, "code"), readString(f, "name")};
}
Rejoin decodeAs(const Json& f, Tag<Rejoin>) {
  return Rejoin{readString(f, "code"), readString(f, "token")};
}
// The type alone is the message, so the frame is not looked at.
StartGame decodeAs(const Json&, Tag<StartGame>) {
  return {};
}
LeaveRoom decodeAs(const Json&, Tag<LeaveRoom>) {
  return {};
}

template <class Answer>
requires requires(const Json& f) {
  Answer::fromPayload(f);
}
Answer decodeAs(const Json& frame, Tag<Answer>) {
  return Answer::fromPayload(frame);
}

RoomStateMsg decodeAs(const Json& f, Tag<RoomStateMsg>) {
  RoomStateMsg m;
  m.code = readString(f, "code");
  for (const Json& seat : readList(f, "seats")) m.seats.push_back(SeatDto::fromJson(seat));
  m.hostSeat = readSeat(f, "hostSeat");
  m.yourSeat = readSeat(f, "yourSeat");
  m.started = readBool(f, "started");
  return m;
}
SessionTokenMsg decodeAs(const Json& f, Tag<SessionTokenMsg>) {
  SessionTokenMsg m;
  m.token = readString(f, "token");
  m.seat = readSeat(f, "seat");
  return m;
}
GameStartedMsg decodeAs(const Json& f, Tag<GameStartedMsg>) {
  GameStartedMsg m;
  m.rules = readRules(f);
  m.seedCommitment = readString(f, "seedCommitment");
  return m;
}
GameEventMsg decodeAs(const Json& f, Tag<GameEventMsg>) {
  return GameEventMsg{GameEvent::fromJson(readObject(f, "event"))};
}
DecisionRequestMsg decodeAs(const Json& f, Tag<DecisionRequestMsg>) {
  return DecisionRequestMsg{DecisionRequest::fromJson(readObject(f, "request"))};
}
ResyncStartMsg decodeAs(const Json& f, Tag<ResyncStartMsg>) {
  ResyncStartMsg m;
  m.scores = readSeatInts(f, "scores");
  // A history entry that is not an object is refused before the record decoder looks for keys in
  // it.
  for (const Json& record : readList(f, "history"))
    m.history.push_back(decodeHandRecord(requireObject(record)));
  return m;
}
ResyncEndMsg decodeAs(const Json&, Tag<ResyncEndMsg>) {
  return {};
}
SeedRevealMsg decodeAs(const Json& f, Tag<SeedRevealMsg>) {
  SeedRevealMsg m;
  m.seed = readInt(f, "seed");
  m.salt = readStringOr(f, "salt");
  return m;
}
ErrorMsg decodeAs(const Json& f, Tag<ErrorMsg>) {
  return ErrorMsg{readString(f, "code"), readString(f, "message")};
}
PongMsg decodeAs(const Json&, Tag<PongMsg>) {
  return {};
}

// ---- One family at a time ----

template <class Variant>
std::string_view wireTypeOf(const Variant& value) {
  // The visitor receives a const reference, and a reference type has no members to name, so decay
  // strips it down to the record type that owns kWireType.
  return std::visit([](const auto& m) { return std::decay_t<decltype(m)>::kWireType; }, value);
}

template <class Variant>
Json payloadOfAny(const Variant& value) {
  return std::visit([](const auto& m) { return payloadOf(m); }, value);
}

// Decodes the frame as the family's kind whose wire type is `type`; nothing when no kind has it.
template <class Variant, std::size_t... I>
std::optional<Variant> decodeByType(const Json& frame, std::string_view type,
                                    std::index_sequence<I...>) {
  // Stays empty until a kind matches. If decodeAs throws, the exception leaves before emplace
  // runs, so no half-read message is stored.
  std::optional<Variant> decoded;
  // The index arrives as a type, because K must be a compile-time constant to name the alternative
  // and its place in the variant.
  auto tryKind = [&]<std::size_t K>(std::integral_constant<std::size_t, K>) {
    using Kind = std::variant_alternative_t<K, Variant>;
    // The fold below tries kinds in variant order, and a match makes the later ones skip. For a
    // client frame of type "rejoin", K = 0, 1 and 2 fail, K = 3 decodes a Rejoin, and the rest do
    // nothing.
    if (!decoded && Kind::kWireType == type)
      decoded.emplace(std::in_place_index<K>, decodeAs(frame, Tag<Kind>{}));
  };
  (tryKind(std::integral_constant<std::size_t, I>{}), ...);
  return decoded;
}

template <class Variant>
Variant decodeFamily(std::string_view text, std::string_view unknownType) {
  const Json frame = decodeEnvelope(text);
  const std::string type = readString(frame, "type");
  auto decoded =
      decodeByType<Variant>(frame, type, std::make_index_sequence<std::variant_size_v<Variant>>{});
  if (!decoded) throw ProtocolException(std::string(unknownType) + type);
  return std::move(*decoded);
}

}  // namespace

namespace {

// Cyrillic letters a Russian keyboard gives for the Latin capitals they look like, capital and
// small, as UTF-8 code points: a code typed with them reads the same as the code on the screen.
struct LookAlike {
  char32_t cyrillic;
  char latin;
};
// Every letter here lies between U+0410 and U+0445, so it takes two bytes in UTF-8. latinLookAlike
// decodes only two-byte sequences; an entry outside U+0080..U+07FF would never match.
constexpr LookAlike kLookAlikes[] = {
    {U'А', 'A'}, {U'В', 'B'}, {U'Е', 'E'}, {U'К', 'K'}, {U'М', 'M'}, {U'Н', 'H'},
    {U'Р', 'P'}, {U'С', 'C'}, {U'Т', 'T'}, {U'У', 'Y'}, {U'Х', 'X'}, {U'а', 'A'},
    {U'в', 'B'}, {U'е', 'E'}, {U'к', 'K'}, {U'м', 'M'}, {U'н', 'H'}, {U'р', 'P'},
    {U'с', 'C'}, {U'т', 'T'}, {U'у', 'Y'}, {U'х', 'X'},
};

// The Latin letter a two-byte UTF-8 sequence looks like, or 0.
char latinLookAlike(unsigned char lead, unsigned char next) {
  // A two-byte sequence is 110xxxxx followed by 10xxxxxx; other pairs, plain ASCII included, have
  // no look-alike.
  if ((lead & 0xE0) != 0xC0 || (next & 0xC0) != 0x80) return 0;
  // Five bits come from the lead byte and six from the next. Bytes D0 90 give 0x10 << 6 | 0x10 =
  // 0x410, the Cyrillic capital that maps to 'A'.
  const char32_t point = char32_t(lead & 0x1F) << 6 | char32_t(next & 0x3F);
  for (const LookAlike& pair : kLookAlikes)
    if (pair.cyrillic == point) return pair.latin;
  return 0;
}

}  // namespace

std::string normalizedRoomCode(std::string_view typed) {
  std::string code;
  // Each step writes at most as many bytes as it reads, so this capacity is enough.
  code.reserve(typed.size());
  for (std::size_t i = 0; i < typed.size(); ++i) {
    // std::isspace is undefined for negative values other than EOF, which bytes of non-ASCII text
    // would be where char is signed.
    const auto c = static_cast<unsigned char>(typed[i]);
    // Spaces anywhere: a code read aloud or copied in groups still names its room.
    if (std::isspace(c) != 0) continue;
    if (c >= 'a' && c <= 'z') {
      code.push_back(char(c - 'a' + 'A'));
      continue;
    }
    // A lead byte at the very end has no partner to read, so it is copied as it stands.
    if (i + 1 < typed.size()) {
      if (const char latin = latinLookAlike(c, static_cast<unsigned char>(typed[i + 1]))) {
        code.push_back(latin);
        // Steps over the second byte of the pair, which would otherwise be copied into the code
        // after the Latin letter.
        ++i;
        continue;
      }
    }
    // Digits, capitals and unmatched bytes stay unchanged, so a code with other letters is kept,
    // not refused.
    code.push_back(char(c));
  }
  return code;
}

std::string_view ClientMessage::wireType() const {
  return wireTypeOf(_value);
}
Json ClientMessage::payload() const {
  return payloadOfAny(_value);
}
std::string ClientMessage::encode() const {
  return encodeFrame(wireType(), payload());
}
ClientMessage ClientMessage::decode(std::string_view text) {
  // Only this class's own kinds are tried, so a server type such as "pong" is unknown here. The
  // returned variant becomes a ClientMessage through the converting constructor.
  return decodeFamily<Variant>(text, "unknown client message type: ");
}

Json SeatDto::toJson() const {
  return Json{{"seat", seat}, {"name", name}, {"isAi", isAi}, {"connected", connected}};
}

SeatDto SeatDto::fromJson(const Json& object) {
  // The value may be any element of a received list, so its shape is checked before keys are read
  // from it.
  requireObject(object);
  SeatDto dto;
  dto.seat = readSeat(object, "seat");
  dto.name = readString(object, "name");
  dto.isAi = readBool(object, "isAi");
  dto.connected = readBool(object, "connected");
  return dto;
}

std::string_view ServerMessage::wireType() const {
  return wireTypeOf(_value);
}
Json ServerMessage::payload() const {
  return payloadOfAny(_value);
}
std::string ServerMessage::encode() const {
  return encodeFrame(wireType(), payload());
}
ServerMessage ServerMessage::decode(std::string_view text) {
  return decodeFamily<Variant>(text, "unknown server message type: ");
}

}  // namespace ledrin
