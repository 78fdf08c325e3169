/*
 * Gives answerProblem pairs of a request and an answer and compares the result with the exact text
 * of a refusal, or with an empty optional where the answer is accepted. Small builders make the
 * requests, and tables of cases answer them with legal and illegal choices. The first test looks
 * at the kind of answer, the next four at the content of bids, raises, plays and discards. The
 * last one plays matches between computer players and sends their recorded answers through the
 * same check, which would expose a check stricter than the engine's own play.
 */
#include "protocol/answer_check.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "protocol/protocol_fixtures.h"
#include "test_cards.h"

namespace ledrin {
namespace {

// Seat 1 is the bidder. A high of 0 means that nobody has bid, so no seat holds it; any other
// amount is credited to seat 0. With onBarrel set, seat 1 also gets a score of 880 to go with the
// flag.
BidRequest bidRequest(const std::string& hand, Points currentHigh, bool mustOpen,
                      bool onBarrel = false) {
  return BidRequest{.id = 1,
                    .seat = 1,
                    .hand = parseCards(hand),
                    .currentHigh = currentHigh,
                    .currentHighSeat = currentHigh == 0 ? std::nullopt : std::optional(0),
                    .mustOpen = mustOpen,
                    .runningScores = {0, onBarrel ? 880 : 0, 0},
                    .onBarrel = {false, onBarrel, false}};
}

// Seat 1 has won the auction; its opponents are seats 2 and 0.
DiscardRequest discardRequest() {
  // The ten cards are the hand before the gifts, so giving one to each opponent leaves eight.
  DiscardRequest request;
  request.id = 2;
  request.seat = 1;
  request.hand = parseCards("AS 10S KS QS AH 10H 9C JC 9D JD");
  request.opponents = {2, 0};
  request.contract = 110;
  return request;
}

// Leading with the marriages of hearts and spades in hand.
PlayRequest leadRequest() {
  PlayRequest request;
  request.id = 3;
  request.seat = 2;
  request.hand = parseCards("KH QH AH KS QS 9C JD 10D");
  // A leader has no suit to follow, so the whole hand is legal here.
  request.legalCards = request.hand;
  request.declarableMarriages = {Suit::hearts, Suit::spades};
  // The leader is the asked seat itself and no plays are recorded, which is what makes this a
  // lead.
  request.trickLeader = 2;
  request.declarerSeat = 2;
  return request;
}

// Following a spade lead.
PlayRequest followRequest() {
  // Changes the lead request into a follow: seat 1 has led the ace of spades, so the two spades
  // are all that may be played. The hand stays as it was, which lets a case offer a card that is
  // held but not legal.
  PlayRequest request = leadRequest();
  request.legalCards = parseCards("KS QS");
  // Emptied although both marriages are still in the hand, because a follower may not declare.
  request.declarableMarriages = {};
  request.trickLeader = 1;
  request.trickPlays = {{1, parseCard("AS")}};
  return request;
}

RaiseRequest raiseRequest() {
  // The marriage of spades lets these cards back 160.
  return RaiseRequest{
      .id = 4, .seat = 0, .hand = parseCards("AS 10S KS QS AH 10H 9C JC"), .contract = 115};
}

// Gives the empty result a name, so that the tables read as accepted or as a reason for refusal.
std::optional<std::string> accepted() {
  return std::nullopt;
}

// Tries each of the seven requests with each of the six answers, 42 pairs in all, and expects a
// refusal that names the wanted kind unless the kinds match.
TEST(AnswerProblem, AnAnswerMustBeOfTheKindTheRequestAsks) {
  const std::vector<DecisionRequest> requests = {
      bidRequest("9S JS QH KD 10D AD AC", 100, false),
      HiddenGameRequest{},
      UnhideRequest{},
      DistributeRequest{discardRequest()},
      discardRequest(),
      raiseRequest(),
      leadRequest(),
  };
  // Each answer is also valid in content for its own request, such as the gifts of AS and 9D, or a
  // matching pair would be refused for another reason. StartGame answers no request and must be
  // refused by all seven.
  const std::vector<ClientMessage> answers = {
      BidAnswer::of(1, Bid::pass()),
      BoolAnswer{1, true},
      DiscardAnswer{1, {{parseCard("AS"), 2}, {parseCard("9D"), 0}}},
      RaiseAnswer{1, std::nullopt},
      PlayAnswer{1, parseCard("9C"), std::nullopt},
      StartGame{},
  };
  // Three of the requests are yes or no questions and share one answer kind, so the wanted name is
  // looked up by the request's kind.
  const std::map<std::string_view, std::string_view> answerFor = {
      {"bid", "bidAnswer"},         {"hiddenGame", "boolAnswer"}, {"unhide", "boolAnswer"},
      {"distribute", "boolAnswer"}, {"discard", "discardAnswer"}, {"raise", "raiseAnswer"},
      {"play", "playAnswer"},
  };
  for (const DecisionRequest& request : requests) {
    for (const ClientMessage& answer : answers) {
      SCOPED_TRACE(std::string(request.kind()) + " answered by " + std::string(answer.wireType()));
      const std::string_view wanted = answerFor.at(request.kind());
      const auto expected = answer.wireType() == wanted
                                ? accepted()
                                : std::optional("expected a " + std::string(wanted));
      EXPECT_EQ(answerProblem(request, answer, GameRules{}), expected);
    }
  }
}

// Checks both ends of the range a bid may lie in, the steps between them, and when a pass is
// allowed. The limits come from the request, the hand and the rules together.
TEST(AnswerProblem, ABidMustBeOneTheAuctionAccepts) {
  // The reach is the deck's 120 points plus the value of a marriage held: 100 for hearts gives
  // 220.
  const std::string plain = "9S JS QH KD 10D AD AC";     // no marriage: up to 120
  const std::string hearts = "9S JS QH KH 10D AD AC";    // hearts: up to 220
  const std::string onlyNines = "9S 9C 9D 9H JS JC JD";  // no marriage either
  GameRules noJumps;
  noJumps.forbidJumpBids = true;
  // Puts the barrel minimum above the 120 that a hand without a marriage can reach, so no amount
  // is legal and even the first bidder may pass.
  GameRules barrelAt125;
  barrelAt125.minOrderOnBarrel = 125;
  struct Case {
    const char* name;
    BidRequest request;
    Bid bid;
    GameRules rules;
    std::optional<std::string> problem;
  };
  // Most amounts break a single limit, so that the expected text shows which one was applied. With
  // a high of 100, 107 lies between 105 and 120 and fails on the step alone, while 125 is on a
  // step but beyond the hand. The bidder who must open is held to exactly 100, though later
  // bidders may jump.
  const Case cases[] = {
      {"the opening bid", bidRequest(plain, 0, true), Bid::of(100), {}, accepted()},
      {"a pass of the first bidder",
       bidRequest(plain, 0, true),
       Bid::pass(),
       {},
       "the first bidder must open"},
      {"a pass of a later bidder", bidRequest(plain, 0, false), Bid::pass(), {}, accepted()},
      {"an opening above the minimum",
       bidRequest(plain, 0, true),
       Bid::of(105),
       {},
       "bid above what the auction allows now"},
      {"one step over the high", bidRequest(plain, 100, false), Bid::of(105), {}, accepted()},
      {"a jump within the hand's reach",
       bidRequest(plain, 100, false),
       Bid::of(120),
       {},
       accepted()},
      {"the high itself",
       bidRequest(plain, 100, false),
       Bid::of(100),
       {},
       "bid below the lowest legal amount"},
      {"an amount of 0 that is no pass",
       bidRequest(plain, 100, false),
       Bid::of(0),
       {},
       "bid below the lowest legal amount"},
      {"an amount off the steps",
       bidRequest(plain, 100, false),
       Bid::of(107),
       {},
       "bid off the steps of the auction"},
      {"beyond a hand without a marriage",
       bidRequest(plain, 100, false),
       Bid::of(125),
       {},
       "bid above what the hand may bid"},
      {"up to the hearts marriage's reach",
       bidRequest(hearts, 100, false),
       Bid::of(220),
       {},
       accepted()},
      {"beyond the hearts marriage's reach",
       bidRequest(hearts, 100, false),
       Bid::of(225),
       {},
       "bid above what the hand may bid"},
      {"under the barrel minimum",
       bidRequest(plain, 100, false, true),
       Bid::of(105),
       {},
       "bid below the lowest legal amount"},
      {"the barrel minimum", bidRequest(plain, 100, false, true), Bid::of(120), {}, accepted()},
      {"a jump where jumps are forbidden", bidRequest(plain, 105, false), Bid::of(115), noJumps,
       "bid above what the auction allows now"},
      {"one step where jumps are forbidden", bidRequest(plain, 105, false), Bid::of(110), noJumps,
       accepted()},
      // Without jumps a first bidder on the barrel opens at its barrel minimum, and must.
      {"a barrel opening without jumps", bidRequest(onlyNines, 0, true, true), Bid::of(120),
       noJumps, accepted()},
      {"a barrel pass without jumps", bidRequest(onlyNines, 0, true, true), Bid::pass(), noJumps,
       "the first bidder must open"},
      // The barrel minimum lies beyond what the hand can back: nothing to open with.
      {"a first bidder on the barrel without a legal amount", bidRequest(onlyNines, 0, true, true),
       Bid::pass(), barrelAt125, accepted()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The answer carries id 7 and the request id 1, yet legal bids are accepted: matching ids is
    // not part of this check.
    EXPECT_EQ(answerProblem(c.request, BidAnswer::of(7, c.bid), c.rules), c.problem);
  }
}

// A raise is judged against a ceiling shared by all hands, not against the cards in the request,
// so 165 passes although this hand could have bid no more than 160.
TEST(AnswerProblem, ARaiseIsKeptWithinWhatAnyHandCouldBid) {
  // Letting hands bid without a marriage leaves the ceiling where it is, as the last two cases
  // show.
  GameRules anyHand;
  anyHand.allowBiddingWithoutMarriage = true;
  struct Case {
    std::optional<Points> value;
    GameRules rules;
    std::optional<std::string> problem;
  };
  // The ceiling of 400 is the deck's 120 points plus the four marriages, 40 + 60 + 80 + 100. There
  // is no lower bound: no value, a negative one and one below the contract of 115 are all
  // accepted.
  const Case cases[] = {
      {std::nullopt, {}, accepted()},
      // Not above the contract: the engine keeps the contract.
      {115, {}, accepted()},
      {100, {}, accepted()},
      {-5, {}, accepted()},
      {120, {}, accepted()},
      {137, {}, accepted()},  // the engine holds a raise to no steps
      {160, {}, accepted()},
      {165, {}, accepted()},  // more than these cards could have bid, but a player's risk
      {400, {}, accepted()},
      {405, {}, "raise above what any hand may bid"},
      {1'000'000'000'000, {}, "raise above what any hand may bid"},
      {400, anyHand, accepted()},
      {405, anyHand, "raise above what any hand may bid"},
  };
  for (const Case& c : cases) {
    // These cases have no names, so the raised value identifies a failure.
    SCOPED_TRACE(c.value ? std::to_string(*c.value) : "none");
    EXPECT_EQ(answerProblem(raiseRequest(), RaiseAnswer{4, c.value}, c.rules), c.problem);
  }
}

// Two things must fit: the card has to be among the legal ones, and a declared marriage has to be
// on offer and match the suit of the card.
TEST(AnswerProblem, APlayMustBeALegalCardAndAMarriageOfferedWithIt) {
  struct Case {
    const char* name;
    PlayRequest request;
    const char* card;
    std::optional<Suit> marriage;
    std::optional<std::string> problem;
  };
  // The ace of hearts may carry the hearts marriage, so the check compares suits and does not ask
  // for a king or queen. The jack of diamonds matches its marriage's suit and is refused because
  // that marriage was not offered, while the nine of clubs is refused although hearts were.
  const Case cases[] = {
      {"a legal lead", leadRequest(), "9C", std::nullopt, accepted()},
      {"a king declaring its marriage", leadRequest(), "KH", Suit::hearts, accepted()},
      {"the queen of spades declaring spades", leadRequest(), "QS", Suit::spades, accepted()},
      {"another card of the marriage suit", leadRequest(), "AH", Suit::hearts, accepted()},
      {"a king without declaring", leadRequest(), "KH", std::nullopt, accepted()},
      {"a card not in the hand", leadRequest(), "9S", std::nullopt, "card may not be played now"},
      {"a marriage led in another suit", leadRequest(), "9C", Suit::hearts,
       "a marriage must lead its suit"},
      {"a marriage the hand does not hold", leadRequest(), "JD", Suit::diamonds,
       "marriage may not be declared now"},
      {"a legal follow", followRequest(), "QS", std::nullopt, accepted()},
      {"a card of the hand that may not follow", followRequest(), "KH", std::nullopt,
       "card may not be played now"},
      {"a marriage declared while following", followRequest(), "KS", Suit::spades,
       "marriage may not be declared now"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(answerProblem(c.request, PlayAnswer{3, parseCard(c.card), c.marriage}, GameRules{}),
              c.problem);
  }
}

// A discard is valid when both opponents, seats 2 and 0, get one card each and the two cards are
// different ones from the declarer's hand. The order of the gifts does not matter.
TEST(AnswerProblem, ADiscardGivesEachOpponentOneCardOfTheHand) {
  struct Case {
    const char* name;
    CardGifts gifts;
    std::optional<std::string> problem;
  };
  const Card as = parseCard("AS"), nineD = parseCard("9D"), jd = parseCard("JD");
  // The refused cases separate the rules. Giving AS to both seats, for example, serves each
  // opponent with a card from the hand, so the repeated card is the one thing wrong with it.
  const Case cases[] = {
      {"a card to each opponent", {{as, 2}, {nineD, 0}}, accepted()},
      {"in either order", {{nineD, 0}, {as, 2}}, accepted()},
      {"a card kept by the declarer",
       {{as, 1}, {nineD, 0}},
       "gift to a seat that is not an opponent"},
      {"no gifts", {}, "one card must go to each opponent"},
      {"one opponent left out", {{as, 2}}, "one card must go to each opponent"},
      {"two cards to one opponent", {{as, 2}, {nineD, 2}}, "one card must go to each opponent"},
      {"a third gift", {{as, 2}, {nineD, 0}, {jd, 0}}, "one card must go to each opponent"},
      {"a card from elsewhere",
       {{parseCard("9H"), 2}, {nineD, 0}},
       "gift of a card not in the hand"},
      {"one card twice", {{as, 2}, {as, 0}}, "the same card given twice"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(answerProblem(discardRequest(), DiscardAnswer{2, c.gifts}, GameRules{}), c.problem);
  }
}

// Whatever the engine's computer players answer in whole matches passes, sent as a person's answer
// to the request made from the same question.
TEST(AnswerProblem, TheComputerPlayersAnswersAllPass) {
  // The same rules are used to play the matches and to check the answers; with different ones, a
  // bid that was legal in play could be refused here.
  const GameRules rules = everyQuestionRules();
  int checked = 0;
  // Counts each comparison and, on a failure, prints the request and the answer as they are
  // encoded, since these cases come from play and have no names.
  const auto expectAccepted = [&](const DecisionRequest& request, const ClientMessage& answer) {
    ++checked;
    EXPECT_EQ(answerProblem(request, answer, rules), accepted()) << request.toJson().dump() << "\n"
                                                                 << answer.encode();
  };
  for (std::int64_t seed = 1; seed <= 2; ++seed) {
    const KeptMatch match =
        playKeptMatch(rules, seed, seed == 1 ? 1 : 0, std::make_shared<GameObserver>());
    // Each seat has kept the questions it was asked together with its answers, one list per kind.
    // The request is built from the kept context, so the check sees what the player saw.
    for (const auto& seat : match.seats) {
      for (const auto& [context, bid] : seat->bids)
        expectAccepted(BidRequest::of(1, context, std::nullopt), BidAnswer::of(1, bid));
      for (const auto& [context, yes] : seat->hiddenGames)
        expectAccepted(HiddenGameRequest::of(1, context), BoolAnswer{1, yes});
      for (const auto& [context, yes] : seat->unhides)
        expectAccepted(UnhideRequest::of(1, context), BoolAnswer{1, yes});
      for (const auto& [context, yes] : seat->distributions)
        expectAccepted(DistributeRequest::of(1, context), BoolAnswer{1, yes});
      for (const auto& [context, gifts] : seat->discards)
        expectAccepted(DiscardRequest::of(1, context), DiscardAnswer{1, gifts});
      for (const auto& [context, play] : seat->plays)
        expectAccepted(PlayRequest::of(1, context), PlayAnswer{1, play.card, play.marriage});
      // The seat is a separate argument for a raise, and 0 is passed here whichever seat gave the
      // answer.
      for (const auto& [context, raise] : seat->raises)
        expectAccepted(RaiseRequest::of(1, 0, context), RaiseAnswer{1, raise});
    }
  }
  // If nothing had been recorded, the loops would pass without checking anything.
  EXPECT_GT(checked, 0);
}

}  // namespace
}  // namespace ledrin
