/*
 * Checks the World position in two ways: with tables of hand-written cases, and with 300 random
 * deals played out beside the engine's own rule functions. Actions are integers, turned into short
 * text and back so that the tables stay readable. A test builds a position, sets its rules and
 * trick count, and then asks for the legal actions. Applying an action changes the position in
 * place and returns an undo record; the tests hand these records back in reverse order and require
 * the position to equal a saved copy. In the playouts a Trick rebuilt from the position decides
 * winner and points independently.
 */
#include "neural/world.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <numeric>
#include <optional>
#include <string>
#include <vector>

#include "marriage.h"
#include "rng.h"
#include "test_cards.h"
#include "trick.h"

namespace ledrin {
namespace {

// Suit indices, in the order of the letters "SCDH" used below. A card's index is its suit times
// six plus its rank, so KC is 1 * 6 + 3 = 9.
constexpr int S = 0, C = 1, D = 2, H = 3;

// An action in the notation of test_cards.h, "+" marking a declaration: 44 is "QH+".
std::string actionText(int action) {
  // Listed by rising strength, with the ten between king and ace, because the position in this
  // array is the rank part of the card index. For 44 the card is 44 % 24 = 20, and 20 / 6 = 3 with
  // remainder 2 gives the queen of hearts.
  static const char* const ranks[] = {"9", "J", "Q", "K", "10", "A"};
  const int card = action % kDeclareOffset;
  std::string text = std::string(ranks[card % kRankCount]) + "SCDH"[card / kRankCount];
  return action >= kDeclareOffset ? text + "+" : text;
}

// The reverse of actionText: the "+" is cut off before the card is parsed and comes back as the
// offset. "KS+" gives 3 + 24 = 27. The text must not be empty, since its last character is read
// first.
int parseAction(const std::string& text) {
  const bool declares = text.back() == '+';
  const int card = parseCard(declares ? text.substr(0, text.size() - 1) : text).index();
  return declares ? card + kDeclareOffset : card;
}

// Keeps the order of the list, so a comparison of two texts checks the order of the actions as
// well as the set.
std::string actionsText(const ActionList& actions) {
  std::string text;
  for (int action : actions) text += (text.empty() ? "" : " ") + actionText(action);
  return text;
}

// A position whose trick, led by `leader`, holds `played` in turn from the leader.
World worldOf(const PerSeat<std::string>& hands, int leader, const std::string& played,
              int trump = kNoSuit, int trumpDeclarer = kNoSeat) {
  // The hands are taken as what the seats still hold, and played cards are not removed from them.
  // The rules and tricksPlayed keep their defaults, so callers set them afterwards.
  World world;
  for (int seat = 0; seat < kSeatCount; ++seat) world.hands[seat] = masksOf(hands[seat]);
  world.leader = leader;
  world.trump = trump;
  world.trumpDeclarer = trumpDeclarer;
  // The trick is stored by seat, not by order of play. With leader 2 and "10S 9S", the ten goes to
  // seat 2, the nine to seat 0, and seat 1 is to move.
  int seat = leader;
  for (Card card : parseCards(played)) {
    world.trick[seat] = card.index();
    seat = (seat + 1) % kSeatCount;
  }
  return world;
}

// The four flags are passed by position and must keep the field order of WorldRules; two swapped
// flags would still compile.
WorldRules rulesWith(bool firstMove, bool forbidBorrowed, bool mustTrump, bool fourAces) {
  return WorldRules{firstMove, forbidBorrowed, mustTrump, fourAces};
}

// The cases below expect the defaults to require trumping when void and to leave the other three
// rules off. Each set after this one differs from that in a single flag.
const WorldRules kDefaults;
const WorldRules kFirstMove = rulesWith(true, false, true, false);
const WorldRules kForbidBorrowed = rulesWith(false, true, true, false);
const WorldRules kTrumpOptional = rulesWith(false, false, false, false);
const WorldRules kFourAces = rulesWith(false, false, true, true);

// Each case describes one position from the mover's side, and the expected text also fixes the
// order: by card index, with a declaration directly after its plain card. That is why the hand "9H
// KC" is expected back as "KC 9H".
TEST(World, LegalActions) {
  struct Case {
    const char* name;
    WorldRules rules;
    int tricksPlayed;
    int trump;
    int trumpDeclarer;
    int leader;
    const char* played;
    const char* moverHand;
    const char* expected;
  };
  const Case cases[] = {
      {"a follower holding the led suit plays only it", kDefaults, 1, H, 2, 0, "10S", "9S AS 9H KC",
       "9S AS"},
      {"a void follower with trumps must trump", kDefaults, 1, H, 2, 0, "10S", "KC 9D 9H AH",
       "9H AH"},
      {"a void follower without trumps plays anything", kDefaults, 1, H, 2, 0, "10S", "KC 9D JD",
       "KC 9D JD"},
      {"trumping is optional without the rule", kTrumpOptional, 1, H, 2, 0, "10S", "9H KC",
       "KC 9H"},
      {"a void follower plays anything while no trump is set", kDefaults, 1, kNoSuit, kNoSeat, 2,
       "10S 9S", "9H KC", "KC 9H"},
      {"a borrowed trump is not led while another suit is held", kForbidBorrowed, 2, H, 1, 0, "",
       "9H AH KC", "KC"},
      {"a borrowed trump is led when nothing else is held", kForbidBorrowed, 2, H, 1, 0, "",
       "9H AH", "9H AH"},
      {"the trump's declarer leads trumps freely", kForbidBorrowed, 2, H, 0, 0, "", "9H AH KC",
       "KC 9H AH"},
      {"any suit is led without the rule", kDefaults, 2, H, 1, 0, "", "9H AH KC", "KC 9H AH"},
      {"no declaration on the first lead", kDefaults, 0, kNoSuit, kNoSeat, 1, "", "QH KH 9S",
       "9S QH KH"},
      {"trumps from the first move allow one on the first lead", kFirstMove, 0, kNoSuit, kNoSeat, 1,
       "", "QH KH 9S", "9S QH QH+ KH KH+"},
      {"later leads declare right after the queen and the king", kDefaults, 2, kNoSuit, kNoSeat, 0,
       "", "QD KD AD QH KH 9S", "9S QD QD+ KD KD+ AD QH QH+ KH KH+"},
      {"a new marriage may replace the trump", kDefaults, 3, S, 1, 0, "", "QH KH", "QH QH+ KH KH+"},
      {"a lone king declares nothing", kDefaults, 2, kNoSuit, kNoSeat, 0, "", "KH 9S", "9S KH"},
      {"a follower never declares", kDefaults, 2, kNoSuit, kNoSeat, 0, "9H", "QH KH", "QH KH"},
      {"four marriages in eight cards double every card", kDefaults, 1, kNoSuit, kNoSeat, 0, "",
       "QS KS QC KC QD KD QH KH", "QS QS+ KS KS+ QC QC+ KC KC+ QD QD+ KD KD+ QH QH+ KH KH+"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The mover follows from the leader and the number of cards on the table: leader 2 with two
    // cards played gives (2 + 2) % 3 = 1.
    const int mover = (c.leader + int(parseCards(c.played).size())) % kSeatCount;
    PerSeat<std::string> hands{};
    // The other two hands stay empty, as the expected actions depend on the mover's own cards, the
    // trick and the trump.
    hands[mover] = c.moverHand;
    World world = worldOf(hands, c.leader, c.played, c.trump, c.trumpDeclarer);
    world.rules = c.rules;
    world.tricksPlayed = c.tricksPlayed;
    // If the position were built for another seat, the list below would be that of an empty hand
    // and the failure would mislead.
    ASSERT_EQ(world.seatToMove(), mover);
    EXPECT_EQ(actionsText(world.legalActions()), c.expected);
  }
}

// Plays one whole trick per case to see who wins it, what the winner is credited with, and whether
// three undos lead back to the start.
TEST(World, ThirdCardSettlesTheTrick) {
  struct Case {
    const char* name;
    int leader;
    int trump;
    const char* played;  // in turn from the leader
    int winner;
  };
  const Case cases[] = {
      {"a small trump beats the ace of the led suit", 0, H, "AS 9H 10S", 1},
      {"the ten beats the king of the same suit", 1, kNoSuit, "KC 10C 9C", 2},
      {"an off-suit ace never wins", 2, kNoSuit, "9S AH AD", 2},
      {"the higher trump beats the lower", 0, D, "AS 9D JD", 2},
      {"a trump lead holds against off-suit aces", 1, H, "9H AS AC", 1},
      {"the led suit's ace does not beat a trump already played", 0, C, "KS 9C AS", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Cards cards = parseCards(c.played);
    // Each seat holds just the card it plays.
    World world = worldOf({"", "", ""}, c.leader, "", c.trump, c.trump == kNoSuit ? kNoSeat : 0);
    // The cards are listed in play order, so card i belongs to the seat i places after the leader.
    // With leader 2, the second card is held by seat 0.
    for (int i = 0; i < kSeatCount; ++i)
      world.hands[(c.leader + i) % kSeatCount] = HandMask::fromCards(Cards{cards[i]}).suits;
    world.tricksPlayed = 3;
    const World before = world;

    std::vector<WorldUndo> undos;
    // Plain card indices, without the declare offset, so the trump of the case stays in force for
    // the whole trick.
    for (Card card : cards) undos.push_back(world.apply(card.index()));

    EXPECT_EQ(world.leader, c.winner);
    EXPECT_EQ(world.tricksPlayed, 4);
    // The third card clears the table as part of the same apply, so the finished trick can no
    // longer be read from the world afterwards.
    EXPECT_EQ(world.trick, (PerSeat<int>{kNoCard, kNoCard, kNoCard}));
    PerSeat<int> points{};
    // All three cards count for the winner and the other two seats stay at zero, since the world
    // started without trick points.
    points[c.winner] = cardPoints(cards);
    EXPECT_EQ(world.trickPoints, points);
    // The count stands at four tricks, yet the position is over, because no seat holds a card any
    // more.
    EXPECT_TRUE(world.isTerminal());
    EXPECT_FALSE(undos[1].completedTrick);
    EXPECT_TRUE(undos[2].completedTrick);
    EXPECT_EQ(undos[2].winner, c.winner);

    // Undo records must go back last first: each one reverses a single move and expects the
    // position that move left behind.
    for (auto undo = undos.rbegin(); undo != undos.rend(); ++undo) world.undo(*undo);
    EXPECT_EQ(world, before);
  }
}

// Covers what a lead can earn beyond the trick itself: a declared marriage, which also changes the
// trump, and the bonus for leading an ace from all four. The remaining cases leave out one
// condition each and expect nothing to change.
TEST(World, LeadBonuses) {
  struct Case {
    const char* name;
    WorldRules rules;
    int leader;
    const char* played;
    const char* moverHand;  // seat 0 moves
    const char* action;
    int trump;
    int trumpDeclarer;
    int marriagePoints;
  };
  // Clubs are trump, declared by seat 1, in every case.
  const Case cases[] = {
      {"declaring hearts scores 100 and makes hearts trump", kDefaults, 0, "", "QH KH 9S", "QH+", H,
       0, 100},
      {"declaring spades with the king scores 40", kDefaults, 0, "", "QS KS", "KS+", S, 0, 40},
      {"leading the queen without declaring changes nothing", kDefaults, 0, "", "QH KH", "QH", C, 1,
       0},
      {"leading an ace with all four aces scores 200", kFourAces, 0, "", "AS AC AD AH 9S", "AD", C,
       1, 200},
      {"no bonus without the rule", kDefaults, 0, "", "AS AC AD AH", "AS", C, 1, 0},
      {"no bonus with three aces", kFourAces, 0, "", "AS AC AD 9H", "AS", C, 1, 0},
      {"no bonus for leading another card", kFourAces, 0, "", "AS AC AD AH 9S", "9S", C, 1, 0},
      {"no bonus for following with an ace", kFourAces, 2, "9S", "AS AC AD AH", "AS", C, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PerSeat<std::string> hands{};
    hands[0] = c.moverHand;
    // Seat 0 is to move in each case: it either leads, or follows the one card led by seat 2, as
    // (2 + 1) % 3 = 0.
    World world = worldOf(hands, c.leader, c.played, C, 1);
    world.rules = c.rules;
    world.tricksPlayed = 2;
    // Seat 1 already has 60, so a bonus credited to the wrong seat, or one that overwrites the
    // others, would show.
    world.marriagePoints = {0, 60, 0};
    const World before = world;
    const int action = parseAction(c.action);
    const ActionList legal = world.legalActions();
    // Makes sure the move is one the world offers before its effect is judged.
    ASSERT_NE(std::ranges::find(legal, action), legal.end());

    const WorldUndo undo = world.apply(action);
    EXPECT_EQ(world.trump, c.trump);
    EXPECT_EQ(world.trumpDeclarer, c.trumpDeclarer);
    EXPECT_EQ(world.marriagePoints, (PerSeat<int>{c.marriagePoints, 60, 0}));
    // The trick is still open and no trick points were set, so the seat's total is its marriage
    // points alone.
    EXPECT_EQ(world.total(0), c.marriagePoints);
    // Cuts off the "+". When there is none, find returns npos and substr keeps the whole text.
    const Card card = parseCard(std::string(c.action).substr(0, std::string(c.action).find('+')));
    EXPECT_FALSE(HandMask{world.hands[0]}.holds(rankOrder(card.rank), suitIndex(card.suit)));
    EXPECT_EQ(world.trick[0], card.index());

    world.undo(undo);
    EXPECT_EQ(world, before);
  }
}

// Compares a world made from a play context, field by field, with one filled in by hand, first in
// the middle of a trick and then before the first lead.
TEST(World, FromContext) {
  PlayContext ctx;
  ctx.seat = 2;
  ctx.hand = SharedCards(parseCards("9S JS QC KC 10D AH"));
  ctx.trick = Trick(0, Suit::diamonds);
  ctx.trick.add(0, parseCard("AS"));
  ctx.trick.add(1, parseCard("9D"));
  ctx.rules.trumpsFromFirstMoveEnabled = true;
  ctx.rules.mustTrumpWhenVoid = false;
  ctx.rules.fourAcesLeadBonus = true;
  ctx.trickPoints = {25, 0, 14};
  ctx.marriagePoints = {80, 0, 0};
  ctx.contract = 145;
  ctx.declarerSeat = 1;
  ctx.trumpDeclarerSeat = 0;
  // The hands are passed separately, since a context shows just the mover's cards; the entry for
  // seat 2 repeats that hand.
  const PerSeat<SuitMasks> hands{masksOf("QS KS 9C JC 10C QD"), masksOf("10S AC JD KD JH QH"),
                                 masksOf("9S JS QC KC 10D AH")};

  World expected;
  expected.hands = hands;
  expected.rules = rulesWith(true, false, false, true);
  expected.contract = 145;
  expected.declarer = 1;
  expected.trickPoints = {25, 0, 14};
  expected.marriagePoints = {80, 0, 0};
  expected.trick = {parseCard("AS").index(), parseCard("9D").index(), kNoCard};
  expected.leader = 0;
  // Derived from the mover's hand: 8 - 6 = 2 tricks are over.
  expected.tricksPlayed = 2;
  // The trump comes from the context's trick, while the seat that declared it comes from
  // trumpDeclarerSeat.
  expected.trump = D;
  expected.trumpDeclarer = 0;
  const World world = World::fromContext(hands, ctx);
  EXPECT_EQ(world, expected);
  EXPECT_EQ(world.seatToMove(), ctx.seat);
  EXPECT_EQ(world.ledSuit(), S);
  // Counts the cards still in the hands, 3 * 6, without the two on the table.
  EXPECT_EQ(world.cardsRemaining(), 18);

  // Before any marriage: no trump, no declarer, nothing led.
  ctx.trick = Trick(2, std::nullopt);
  ctx.trumpDeclarerSeat.reset();
  // The mover now holds eight cards while the dealt masks still have six a seat, so the expected
  // count of 0 tricks has to come from the context's hand.
  ctx.hand = SharedCards(parseCards("9S JS QC KC 10D AH 9H KH"));
  const World first = World::fromContext(hands, ctx);
  EXPECT_EQ(first.trump, kNoSuit);
  EXPECT_EQ(first.trumpDeclarer, kNoSeat);
  EXPECT_EQ(first.trick, (PerSeat<int>{kNoCard, kNoCard, kNoCard}));
  EXPECT_EQ(first.tricksPlayed, 0);
  EXPECT_EQ(first.ledSuit(), kNoSuit);
  EXPECT_EQ(first.seatToMove(), 2);
}

// ---- Random playouts against the engine's own rules ----

Cards cardsOf(const SuitMasks& hand) {
  // Walks the deck by index, so the cards come out in suit and then rank order, the same order
  // World uses for its actions.
  Cards cards;
  for (int card = 0; card < kDeckSize; ++card)
    if ((hand[card / kRankCount] >> (card % kRankCount)) & 1)
      cards.push_back(Card::fromIndex(card));
  return cards;
}

// Copies the four rules that World knows; the other game rules keep their defaults.
GameRules gameRulesOf(const WorldRules& rules) {
  GameRules game;
  game.trumpsFromFirstMoveEnabled = rules.trumpsFromFirstMoveEnabled;
  game.forbidLeadingBorrowedTrump = rules.forbidLeadingBorrowedTrump;
  game.mustTrumpWhenVoid = rules.mustTrumpWhenVoid;
  game.fourAcesLeadBonus = rules.fourAcesLeadBonus;
  return game;
}

std::optional<Suit> optionalSuit(int suit) {
  return suit == kNoSuit ? std::nullopt : std::optional<Suit>(suitAt(suit));
}

// The trick in progress as the hand engine keeps it, cards in play order.
Trick engineTrick(const World& world) {
  // Starts at the leader and skips seats that have not played, which turns the storage by seat
  // back into play order.
  Trick trick(world.leader, optionalSuit(world.trump));
  for (int i = 0, seat = world.leader; i < kSeatCount; ++i, seat = (seat + 1) % kSeatCount)
    if (world.trick[seat] != kNoCard) trick.add(seat, Card::fromIndex(world.trick[seat]));
  return trick;
}

// The actions the hand engine would accept from the seat to move.
std::vector<int> engineActions(const World& world) {
  const int mover = world.seatToMove();
  const Cards hand = cardsOf(world.hands[mover]);
  const GameRules rules = gameRulesOf(world.rules);
  const bool leads = world.ledSuit() == kNoSuit;
  const std::optional<int> trumpDeclarer =
      world.trumpDeclarer == kNoSeat ? std::nullopt : std::optional<int>(world.trumpDeclarer);
  Cards legal = leads ? legalLeads(hand, mover, optionalSuit(world.trump), trumpDeclarer, rules)
                      : legalFollows(hand, engineTrick(world), rules);
  // Sorted by index so that the result can be compared element by element with World's list.
  std::sort(legal.begin(), legal.end(), [](Card a, Card b) { return a.index() < b.index(); });
  const bool mayDeclare = leads && (rules.trumpsFromFirstMoveEnabled || world.tricksPlayed > 0);
  // Looks at the whole hand, not at the legal cards, because a marriage depends on holding both
  // king and queen.
  const SuitSet declarable = mayDeclare ? Marriage::available(hand) : SuitSet();
  std::vector<int> actions;
  for (Card card : legal) {
    actions.push_back(card.index());
    // One card can give two actions, plain and declaring, in that order: for the queen of hearts
    // 20 and then 44.
    if ((card.rank == Rank::queen || card.rank == Rank::king) && declarable.contains(card.suit))
      actions.push_back(card.index() + kDeclareOffset);
  }
  return actions;
}

World randomDeal(GameRandom& rng) {
  std::array<int, kDeckSize> deck{};
  std::iota(deck.begin(), deck.end(), 0);
  // A Fisher-Yates shuffle: each place from the top down swaps with one at or below it, and i + 1
  // as the bound lets a card stay where it is.
  for (int i = kDeckSize - 1; i > 0; --i) std::swap(deck[i], deck[rng.nextBelow(i + 1)]);
  World world;
  // Places 0 to 7 go to seat 0, 8 to 15 to seat 1 and the rest to seat 2. Card 20 at place 9 sets
  // bit 2 of seat 1's hearts.
  for (int i = 0; i < kDeckSize; ++i)
    world.hands[i / 8][deck[i] / kRankCount] |= std::uint8_t(1u << (deck[i] % kRankCount));
  world.rules = rulesWith(rng.next() % 2, rng.next() % 2, rng.next() % 2, rng.next() % 2);
  world.declarer = world.leader = rng.nextBelow(kSeatCount);
  // Contracts run from 100 to 195 in steps of five.
  world.contract = 100 + 5 * rng.nextBelow(20);
  return world;
}

TEST(World, RandomPlayoutsFollowTheEngineRulesAndUndoExactly) {
  for (int seed = 1; seed <= 300; ++seed) {
    SCOPED_TRACE(seed);
    GameRandom rng(seed);
    World world = randomDeal(rng);
    // Holds one more entry than undos: states[i] is the position before move i, which the last
    // loop relies on.
    std::vector<World> states{world};
    std::vector<WorldUndo> undos;
    PerSeat<int> marriagePoints{};  // what the hand engine would have scored
    while (!world.isTerminal()) {
      const ActionList actions = world.legalActions();
      ASSERT_EQ(std::vector<int>(actions.begin(), actions.end()), engineActions(world));
      const int action = actions[rng.nextBelow(actions.size())];
      const int mover = world.seatToMove();
      const Card card = Card::fromIndex(action % kDeclareOffset);
      // The expected bonus is worked out before the move, while the table is still empty and the
      // led card is still in the hand.
      if (world.ledSuit() == kNoSuit) {
        if (action >= kDeclareOffset) marriagePoints[mover] += marriageValue(card.suit);
        if (world.rules.fourAcesLeadBonus && card.rank == Rank::ace &&
            HandMask{world.hands[mover]}.holdsAllAces())
          marriagePoints[mover] += 200;
      }

      // Copied before apply, which clears the table when the trick is completed.
      Trick trick = engineTrick(world);
      undos.push_back(world.apply(action));
      // A declaration takes effect for the trick it leads, so the copy must get the new trump
      // before its winner is asked for.
      trick.trump = optionalSuit(world.trump);
      trick.add(mover, card);
      ASSERT_EQ(undos.back().completedTrick, trick.size() == kSeatCount);
      if (undos.back().completedTrick) {
        EXPECT_EQ(undos.back().winner, trick.winner()->seat);
        EXPECT_EQ(undos.back().trickPoints, trick.points());
        EXPECT_EQ(world.leader, trick.winner()->seat);
      }
      EXPECT_EQ(world.cardsRemaining(), kDeckSize - int(undos.size()));
      states.push_back(world);
    }
    EXPECT_EQ(world.tricksPlayed, 8);
    EXPECT_EQ(world.trickPoints[0] + world.trickPoints[1] + world.trickPoints[2], kDeckPoints);
    EXPECT_EQ(world.marriagePoints, marriagePoints);

    // Unwinds the whole deal from the last move. An exact comparison at each step shows which undo
    // first fails to restore something.
    for (int i = int(undos.size()) - 1; i >= 0; --i) {
      world.undo(undos[i]);
      ASSERT_EQ(world, states[i]) << "after undoing move " << i;
    }
  }
}

}  // namespace
}  // namespace ledrin
