/*
 * Checks the message frames in both directions: sample messages are encoded and decoded back, some
 * frames are compared with literal text, and malformed frames must be refused with an exact
 * failure text. The sample builders feed the round trip, and the rules builder also serves the
 * literal comparison. Refusals pass through a helper that turns the thrown ProtocolException into
 * its text, so a table of frames and texts can be checked in one loop. The last test covers the
 * cleaning of room codes typed by hand. The tests share no mutable state and may run in any order.
 */
#include "protocol/messages.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "errors.h"
#include "test_cards.h"

namespace ledrin {
namespace {

// Only ProtocolException is caught; an exception of another type escapes and fails the calling
// test, so the decoders are also held to the right exception type.
std::string failureOf(const std::function<void()>& decode) {
  try {
    decode();
  } catch (const ProtocolException& error) {
    return error.what();
  }
  // The empty text means that nothing was thrown. No table expects it, so a malformed frame that
  // decodes without complaint shows up as a mismatch.
  return "";
}

// Sets one flag and one number, so the messages that carry rules exercise both kinds of value.
GameRules customRules() {
  return GameRules{}.copyWith([](GameRules& r) {
    r.trapsEnabled = false;
    r.minBid = 105;
  });
}

// The score, flag and event lists each hold an entry at index 1 that differs from its neighbours,
// so entries read back in another order would make the record unequal.
HandRecord sampleRecord() {
  return HandRecord{0,
                    110,
                    true,
                    false,
                    false,
                    {110, -20, 0},
                    {false, true, false},
                    {ScoreEvent::none, ScoreEvent::boltPenalty, ScoreEvent::none},
                    {0, 0, 0}};
}

// The round trip covers just what is listed here, so a new kind of message needs its own entry.
// Optional fields appear both filled and empty, as in the two raise answers and the two play
// answers, and one name is Cyrillic to take non-ASCII text through the encoding.
std::vector<ClientMessage> clientSamples() {
  return {CreateRoom{"Anna", 2, customRules()},
          QuickMatch{"Иван", 3, GameRules{}},
          JoinRoom{"QX7K", "Oleg"},
          Rejoin{"QX7K", "3f9a-77c1"},
          StartGame{},
          LeaveRoom{},
          BidAnswer{17, false, 110},
          BoolAnswer{5, true},
          DiscardAnswer{9, {{parseCard("9S"), 1}, {parseCard("JC"), 2}}},
          RaiseAnswer{8, std::nullopt},
          RaiseAnswer{8, 130},
          PlayAnswer{42, parseCard("10H"), Suit::hearts},
          PlayAnswer{43, parseCard("9S"), std::nullopt}};
}

// The resync start appears with one past hand and with none, so an empty history must survive too.
// The gift has no card, which takes the empty optional through an event.
std::vector<ServerMessage> serverSamples() {
  return {RoomStateMsg{"QX7K", {{0, "Anna", false, true}, {1, "Bot", true, true}}, 0, 1, false},
          SessionTokenMsg{"3f9a-77c1", 2},
          GameStartedMsg{customRules(), "a1b2c3"},
          GameEventMsg{CardPlayedEvent{1, parseCard("AH")}},
          GameEventMsg{GiftEvent{0, 2, std::nullopt, false}},
          DecisionRequestMsg{RaiseRequest{8, 0, parseCards("9S JS QS KS 10S AS 9C JC"), 110}},
          ResyncStartMsg{{110, -20, 0}, {sampleRecord()}},
          ResyncStartMsg{{0, 0, 0}, {}},
          ResyncEndMsg{},
          SeedRevealMsg{123456789, "c0ffee"},
          ErrorMsg{"illegal_move", "that card may not be played now"},
          PongMsg{}};
}

TEST(Messages, EveryKindSurvivesItsFrame) {
  for (const ClientMessage& message : clientSamples()) {
    const std::string frame = message.encode();
    SCOPED_TRACE(frame);
    EXPECT_EQ(ClientMessage::decode(frame), message);
    // Searching backwards from position 0 can match only at the very start, so a result of 0 means
    // the frame begins with the version and then the type. The round trip alone would not notice
    // if these keys moved.
    EXPECT_EQ(frame.rfind(R"({"v":1,"type":")" + std::string(message.wireType()) + '"', 0), 0u);
  }
  for (const ServerMessage& message : serverSamples()) {
    const std::string frame = message.encode();
    SCOPED_TRACE(frame);
    EXPECT_EQ(ServerMessage::decode(frame), message);
    EXPECT_EQ(frame.rfind(R"({"v":1,"type":")" + std::string(message.wireType()) + '"', 0), 0u);
  }
}

// Literal frames catch what a round trip cannot: a key renamed in the encoder and the decoder
// alike still decodes to an equal message. The raise answer also shows that an empty optional is
// written as null, not left out.
TEST(Messages, WriteTheExactFrames) {
  const std::pair<ClientMessage, const char*> client[] = {
      {StartGame{}, R"({"v":1,"type":"startGame"})"},
      {LeaveRoom{}, R"({"v":1,"type":"leaveRoom"})"},
      {JoinRoom{"QX7K", "Oleg"}, R"({"v":1,"type":"joinRoom","code":"QX7K","name":"Oleg"})"},
      {RaiseAnswer{8, std::nullopt}, R"({"v":1,"type":"raiseAnswer","id":8,"value":null})"},
  };
  for (const auto& [message, frame] : client) EXPECT_EQ(message.encode(), frame);
  EXPECT_EQ(ServerMessage(RoomStateMsg{"AB", {{2, "Ann", false, true}}, 2, 2, true}).encode(),
            R"({"v":1,"type":"roomState","code":"AB","seats":[{"seat":2,"name":"Ann","isAi":false,)"
            R"("connected":true}],"hostSeat":2,"yourSeat":2,"started":true})");
  // The rules go out whole, every key in field order.
  const Json created = Json::parse(ClientMessage(CreateRoom{"A", 1, customRules()}).encode());
  EXPECT_EQ(created.at("rules"), customRules().toJson());
}

TEST(Messages, ServerFramesAreReadStrictly) {
  struct Case {
    const char* frame;
    const char* failure;
  };
  // A missing key and a value of the wrong type give the same text: the first frame lacks
  // "started" and reads "expected bool", just as the seed "7" in quotes reads "expected int". The
  // version 2 frame has a known type, so only its version can be the reason for refusal.
  const Case cases[] = {
      {R"({"v":1,"type":"roomState","code":"A","seats":[],"hostSeat":0,"yourSeat":0})",
       R"(expected bool at "started")"},
      {R"({"v":1,"type":"roomState","code":"A","seats":[5],"hostSeat":0,"yourSeat":0,)"
       R"("started":false})",
       "expected an object"},
      {R"({"v":1,"type":"roomState","code":"A","seats":[{"seat":0,"name":"x","isAi":false}],)"
       R"("hostSeat":0,"yourSeat":0,"started":false})",
       R"(expected bool at "connected")"},
      {R"({"v":1,"type":"sessionToken","token":"t","seat":3})", "seat out of range: 3"},
      {R"({"v":1,"type":"seedReveal","seed":"7"})", R"(expected int at "seed")"},
      {R"({"v":1,"type":"event","event":[]})", "expected an object"},
      {R"({"v":1,"type":"request","request":null})", "expected an object"},
      {R"({"v":1,"type":"gameStarted","rules":[],"seedCommitment":"x"})", "expected an object"},
      {R"({"v":1,"type":"gameStarted","rules":{},"seedCommitment":7})",
       R"(expected string at "seedCommitment")"},
      {R"({"v":1,"type":"resyncStart","scores":[0,0,0],"history":[1]})", "expected an object"},
      {R"({"v":1,"type":"resyncStart","scores":[0,0],"history":[]})",
       R"(expected 3 entries at "scores")"},
      {R"({"v":1,"type":"error","code":"room_full"})", R"(expected string at "message")"},
      {R"({"v":1,"type":"chat"})", "unknown server message type: chat"},
      {R"({"v":1,"type":7})", R"(expected string at "type")"},
      {R"({"v":2,"type":"pong"})", "unsupported protocol version: 2"},
      {R"([])", "frame is not a JSON object"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(failureOf([&] { ServerMessage::decode(c.frame); }), c.failure) << c.frame;
}

TEST(Messages, ServerFramesKeepOnlyWhatTheyMayMiss) {
  const ServerMessage reveal = ServerMessage::decode(R"({"v":1,"type":"seedReveal","seed":7})");
  EXPECT_EQ(reveal, ServerMessage(SeedRevealMsg{7, ""}));
  // A salt of the wrong type reads like a missing one, as the empty string, while the seed beside
  // it stays strict.
  const ServerMessage oddSalt =
      ServerMessage::decode(R"({"v":1,"type":"seedReveal","seed":7,"salt":[1]})");
  EXPECT_EQ(oddSalt, ServerMessage(SeedRevealMsg{7, ""}));
  // House rules are read leniently: a value of the wrong type keeps the default.
  const ServerMessage started = ServerMessage::decode(
      R"({"v":1,"type":"gameStarted","rules":{"minBid":"105","trapsEnabled":false},)"
      R"("seedCommitment":""})");
  // The quoted "105" is dropped but the flag next to it still counts, so one bad rule does not
  // discard the others.
  EXPECT_EQ(started.get<GameStartedMsg>()->rules,
            GameRules{}.copyWith([](GameRules& r) { r.trapsEnabled = false; }));
}

TEST(Messages, ClientFramesAreReadStrictly) {
  struct Case {
    const char* frame;
    const char* failure;
  };
  // The skill values 4 and -1 lie just outside what is accepted, while the samples above pass with
  // 3. Card indices run from 0 to 23, so 24 is the first one refused, and an id of 1.5 is refused,
  // not rounded.
  const Case cases[] = {
      {R"({"v":1,"type":"createRoom","name":"A","aiSkill":4,"rules":{}})",
       "aiSkill out of range: 4"},
      {R"({"v":1,"type":"quickMatch","name":"A","aiSkill":-1,"rules":{}})",
       "aiSkill out of range: -1"},
      {R"({"v":1,"type":"createRoom","name":"A","aiSkill":1})", "expected an object"},
      {R"({"v":1,"type":"joinRoom","code":"A"})", R"(expected string at "name")"},
      {R"({"v":1,"type":"rejoin","code":"A","token":1})", R"(expected string at "token")"},
      {R"({"v":1,"type":"playAnswer","id":1,"card":24,"declareMarriage":null})",
       "card index out of range: 24"},
      {R"({"v":1,"type":"bidAnswer","id":1.5,"pass":true,"value":0})", R"(expected int at "id")"},
      {R"({"v":1,"type":"attestResponse"})", "unknown client message type: attestResponse"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(failureOf([&] { ClientMessage::decode(c.frame); }), c.failure) << c.frame;
}

TEST(Messages, TypedRoomCodesReadAsTheCodeOnTheScreen) {
  EXPECT_EQ(normalizedRoomCode("  qx7k \n"), "QX7K");
  EXPECT_EQ(normalizedRoomCode("AbC"), "ABC");
  EXPECT_EQ(normalizedRoomCode(""), "");
  // Inner spaces, as a code read out in groups.
  EXPECT_EQ(normalizedRoomCode("QX 7K\t2"), "QX7K2");
  // Typed on a Russian layout: "КМ7Р" and "хес" are Cyrillic letters that look Latin.
  EXPECT_EQ(normalizedRoomCode("\u041a\u041c7\u0420"), "KM7P");
  // Lower-case Cyrillic needs both steps, the change of case and the change of alphabet: U+0445,
  // U+0435 and U+0441 become the Latin X, E and C.
  EXPECT_EQ(normalizedRoomCode("\u0445\u0435\u0441"), "XEC");
  // A letter that looks like none of the code's is kept, so the code names no room.
  EXPECT_EQ(normalizedRoomCode("\u0416Z"), "\u0416Z");
}

}  // namespace
}  // namespace ledrin
