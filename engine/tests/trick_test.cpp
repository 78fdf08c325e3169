/*
 * Checks who wins a trick and which cards a seat may play, using hands written as short text and
 * parsed by parseCards. The legality tests work from tables whose rows name the rule that decides,
 * and they compare both the cards left and the PlayLimit reported. They also hold the entry points
 * together: legalFollows, legalLeads and playOptions must agree with followOptions and leadOptions
 * on the same hand.
 */
#include "trick.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "test_cards.h"

namespace ledrin {
namespace {

// A trick led by `leader` with the cards played in turn from there.
Trick trickOf(int leader, std::optional<Suit> trump, const std::string& played) {
  Trick trick(leader, trump);
  int seat = leader;
  for (Card card : parseCards(played)) {
    trick.add(seat, card);
    // Seats wrap round the table: with leader 2, the cards go to seats 2, 0 and 1.
    seat = (seat + 1) % kSeatCount;
  }
  return trick;
}

TEST(Trick, Winner) {
  struct Case {
    const char* name;
    int leader;
    std::optional<Suit> trump;
    const char* played;
    int winner;
  };
  // The winner is a seat, not a position in the trick. In "9S 9D AS" led by seat 2, the second
  // card belongs to seat 0, and as the only diamond under diamond trumps it wins. Without trump,
  // "KC 10C 9C" led by seat 1 goes to seat 2, because the ten ranks above the king.
  const Case cases[] = {
      {"a small trump beats the ace of the led suit", 0, Suit::hearts, "10S AS 9H", 2},
      {"without trump the higher card of the led suit", 0, std::nullopt, "10S AS 9H", 1},
      {"an off-suit card never wins", 0, std::nullopt, "10S AH KC", 0},
      {"ten ranks above king", 1, std::nullopt, "KC 10C 9C", 2},
      {"higher trump over lower trump", 0, Suit::hearts, "10S 9H AH", 2},
      {"trump led holds against the ace of another suit", 0, Suit::hearts, "KH AS QH", 0},
      {"off-suit ace after a trump loses to the trump", 2, Suit::diamonds, "9S 9D AS", 0},
      {"a higher card of the led suit wins over an off-suit ace", 1, Suit::clubs, "9S AD JS", 0},
      {"a lone lead wins", 2, Suit::hearts, "9S", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Trick trick = trickOf(c.leader, c.trump, c.played);
    // An assertion that stops the test, since the next line dereferences the optional winner.
    ASSERT_TRUE(trick.winner());
    EXPECT_EQ(trick.winner()->seat, c.winner);
    EXPECT_EQ(trick.ledSuit(), parseCards(c.played).front().suit);
    EXPECT_EQ(trick.points(), cardPoints(parseCards(c.played)));
  }
}

TEST(Trick, EmptyTrickHasNoLedSuitAndNoWinner) {
  // Trump is set here on purpose of the check: a trump suit alone must produce neither a led suit
  // nor a winner.
  const Trick trick(1, Suit::spades);
  EXPECT_FALSE(trick.ledSuit());
  EXPECT_FALSE(trick.winner());
  EXPECT_EQ(trick.points(), 0);
  EXPECT_TRUE(trick.plays().empty());
}

TEST(Trick, PlaysKeepSeatAndOrder) {
  const Trick trick = trickOf(2, std::nullopt, "10H AH 9C");
  ASSERT_EQ(trick.size(), 3);
  EXPECT_EQ(trick.plays()[0], (PlayedCard{2, parseCard("10H")}));
  EXPECT_EQ(trick.plays()[1], (PlayedCard{0, parseCard("AH")}));
  EXPECT_EQ(trick.plays()[2], (PlayedCard{1, parseCard("9C")}));
  EXPECT_EQ(trick.plays()[0].text(), "seat2:10♥");
  // A total written out by hand, whereas the Winner test takes its expected points from cardPoints
  // and so could not notice a wrong card value.
  EXPECT_EQ(trick.points(), 21);
}

// Each case also names what narrowed the choice, which is what the table tells a person whose
// card was refused; a hand narrowed by nothing reports no limit.
TEST(LegalFollows, FollowSuitThenTrumpThenAnything) {
  struct Case {
    const char* name;
    std::optional<Suit> trump;
    const char* ledCard;
    const char* hand;
    bool mustTrumpWhenVoid;
    const char* legal;
    PlayLimit limit;
  };
  // The led suit is tested first, and trumps matter only to a seat void in it. Against 9S with
  // hearts as trump, "KS AH 9D JS" leaves KS and JS, while "AH 9D 10H KC" leaves the two hearts if
  // trumping is compulsory and all four cards if not.
  const Case cases[] = {
      {"holding the led suit: only it, trumps too are refused", Suit::hearts, "9S", "KS AH 9D JS",
       true, "KS JS", PlayLimit::followSuit},
      {"void, holding trumps, trumping compulsory: only trumps", Suit::hearts, "9S", "AH 9D 10H KC",
       true, "AH 10H", PlayLimit::trumpWhenVoid},
      {"void, holding trumps, trumping optional: anything", Suit::hearts, "9S", "AH 9D 10H KC",
       false, "AH 9D 10H KC", PlayLimit::none},
      {"void without trumps: anything", Suit::hearts, "9S", "9D KC", true, "9D KC",
       PlayLimit::none},
      {"void and no trump set: anything", std::nullopt, "9S", "AH 9D", true, "AH 9D",
       PlayLimit::none},
      {"trump led: follow with trumps", Suit::hearts, "KH", "9H AS QH", true, "9H QH",
       PlayLimit::followSuit},
      // A marriage lead makes its suit trump at once; a seat void in it plays what it likes.
      {"void in the marriage suit just declared", Suit::hearts, "KH", "AS 9D 10C", true,
       "AS 9D 10C", PlayLimit::none},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const GameRules rules =
        GameRules{}.copyWith([&](GameRules& r) { r.mustTrumpWhenVoid = c.mustTrumpWhenVoid; });
    const Trick trick = trickOf(0, c.trump, c.ledCard);
    const LegalPlays options = followOptions(parseCards(c.hand), trick, rules);
    // Cards are compared in order, so the legal ones must keep the order of the hand, and new rows
    // must list them that way.
    EXPECT_EQ(options.cards, parseCards(c.legal));
    EXPECT_EQ(options.limit, c.limit);
    EXPECT_EQ(legalFollows(parseCards(c.hand), trick, rules), options.cards);
    // Seat 1 follows seat 0's lead.
    EXPECT_EQ(playOptions(parseCards(c.hand), trick, 1, std::nullopt, rules).limit, c.limit);
  }
}

TEST(LegalFollows, SecondFollowerAnswersTheLedSuitNotTheTrumpPlayed) {
  // Seat 1 trumped; seat 2 still has to follow the led spade, not the trump.
  const Trick trick = trickOf(0, Suit::hearts, "9S AH");
  EXPECT_EQ(legalFollows(parseCards("KH JS 9D"), trick, GameRules{}), parseCards("JS"));
  // Void in spades, the seat has to trump even though its king cannot beat the ace of hearts
  // already played. This leans on the default GameRules making trumping compulsory.
  EXPECT_EQ(legalFollows(parseCards("KH 9D"), trick, GameRules{}), parseCards("KH"));
}

TEST(LegalLeads, BorrowedTrumpMayNotBeLed) {
  struct Case {
    const char* name;
    bool forbid;
    int seat;
    std::optional<Suit> trump;
    std::optional<int> declarer;
    const char* hand;
    const char* legal;
    PlayLimit limit;
  };
  const char* const mixed = "9D KC AD 10C";
  // Trumps are held back only if the rule is on, a trump is set, another seat declared it and the
  // hand has some other suit. The first row meets all four conditions and loses 9D and AD; each
  // later row breaks one of them and keeps its full hand with no limit.
  const Case cases[] = {
      {"another seat's trump is held back", true, 2, Suit::diamonds, 1, mixed, "KC 10C",
       PlayLimit::borrowedTrump},
      {"the declarer leads its own trump", true, 1, Suit::diamonds, 1, mixed, mixed,
       PlayLimit::none},
      {"only trumps left: they may be led", true, 2, Suit::diamonds, 1, "9D AD", "9D AD",
       PlayLimit::none},
      {"rule off", false, 2, Suit::diamonds, 1, mixed, mixed, PlayLimit::none},
      {"no trump yet", true, 2, std::nullopt, std::nullopt, mixed, mixed, PlayLimit::none},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const GameRules rules =
        GameRules{}.copyWith([&](GameRules& r) { r.forbidLeadingBorrowedTrump = c.forbid; });
    const LegalPlays options = leadOptions(parseCards(c.hand), c.seat, c.trump, c.declarer, rules);
    EXPECT_EQ(options.cards, parseCards(c.legal));
    EXPECT_EQ(options.limit, c.limit);
    EXPECT_EQ(legalLeads(parseCards(c.hand), c.seat, c.trump, c.declarer, rules), options.cards);
    // An empty trick is a lead, under the trump it carries.
    const LegalPlays asPlay =
        playOptions(parseCards(c.hand), Trick(c.seat, c.trump), c.seat, c.declarer, rules);
    // With no card played, playOptions has to take the leading rules, reading the trump from the
    // trick instead of from an argument.
    EXPECT_EQ(asPlay.cards, options.cards);
    EXPECT_EQ(asPlay.limit, c.limit);
  }
}

}  // namespace
}  // namespace ledrin
