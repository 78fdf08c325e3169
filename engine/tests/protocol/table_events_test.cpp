/*
 * Checks what TableEvents tells each seat, in two ways. In whole matches a SideBySide observer
 * passes every notification to a recorder and then to the table events, and once the match is over
 * checkStream walks each seat's events beside the recorded lines. In the hand-made sequences a
 * script drives TableEvents directly, and chosen kinds of events are compared with written-out
 * ones. Those scripts call beginHand before onDeal, because the first bidder is given there and
 * not with the deal. Another test follows the high seat through an auction, a new hand and a
 * reopened auction.
 */
#include "protocol/table_events.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "engine_fixtures.h"
#include "protocol/protocol_fixtures.h"
#include "test_cards.h"

namespace ledrin {

// Failures show the wire form instead of raw bytes. Internal linkage: other test files may print
// events their own way.
static void PrintTo(const GameEvent& event, std::ostream* out) {
  *out << event.toJson().dump();
}

namespace {

// ---- Whole matches ----

// One event as it reached a seat, with the number of the notification it came from.
struct Received {
  // Index into the recorder's lines. Two events of one seat may share it, as when a new declarer
  // is shown the widow while taking it.
  std::size_t notification;
  GameEvent event;
};

// Tells every notification first to a recording observer, then to the table events, so each
// event can be laid beside the notification it stands for.
class SideBySide : public GameObserver {
 public:
  // The sink captures this, so the object must stay where it was built. It also writes to
  // received, which is constructed after table, so no event may be sent while table is still being
  // constructed.
  explicit SideBySide(const GameRules& rules)
      : table(rules, [this](int seat, const GameEvent& event) {
          // The recorder is told first, so its last line is the notification that caused this
          // event. In the other order events would carry the number of the line before, and the
          // first one would wrap around below zero.
          received[seat].push_back(Received{recorder.events.size() - 1, event});
        }) {}

  RecordingObserver recorder;
  TableEvents table;
  // In order of arrival, so the notification numbers never go down within a seat; checkStream
  // relies on that to read each stream in one pass.
  PerSeat<std::vector<Received>> received;

  // Like the other overrides, it captures its arguments by reference. That holds because _both
  // runs both observers to the end before it returns, so nothing refers to the arguments later.
  Task<void> onDeal(const Deal& deal) override {
    return _both([&](GameObserver& o) { return o.onDeal(deal); });
  }
  Task<void> onGoldenDeal() override {
    return _both([&](GameObserver& o) { return o.onGoldenDeal(); });
  }
  Task<void> onBid(int seat, Bid bid) override {
    return _both([&](GameObserver& o) { return o.onBid(seat, bid); });
  }
  Task<void> onAuctionWon(int declarer, Points contract) override {
    return _both([&](GameObserver& o) { return o.onAuctionWon(declarer, contract); });
  }
  Task<void> onHiddenGame(int declarer, Points contract) override {
    return _both([&](GameObserver& o) { return o.onHiddenGame(declarer, contract); });
  }
  Task<void> onWidowRevealed(bool shown) override {
    return _both([&](GameObserver& o) { return o.onWidowRevealed(shown); });
  }
  Task<void> onUnhide(int declarer, Points contract) override {
    return _both([&](GameObserver& o) { return o.onUnhide(declarer, contract); });
  }
  Task<void> onWidowTaken(int declarer) override {
    return _both([&](GameObserver& o) { return o.onWidowTaken(declarer); });
  }
  Task<void> onRedeal() override {
    return _both([&](GameObserver& o) { return o.onRedeal(); });
  }
  Task<void> onDistribute(int declarer) override {
    return _both([&](GameObserver& o) { return o.onDistribute(declarer); });
  }
  Task<void> onGift(int toSeat, Card card, bool shown) override {
    return _both([&](GameObserver& o) { return o.onGift(toSeat, card, shown); });
  }
  Task<void> onContractRaised(Points contract) override {
    return _both([&](GameObserver& o) { return o.onContractRaised(contract); });
  }
  Task<void> onTrickStart(int trickIndex) override {
    return _both([&](GameObserver& o) { return o.onTrickStart(trickIndex); });
  }
  Task<void> onMarriage(int seat, Suit suit, Points points) override {
    return _both([&](GameObserver& o) { return o.onMarriage(seat, suit, points); });
  }
  Task<void> onFourAcesBonus(int seat) override {
    return _both([&](GameObserver& o) { return o.onFourAcesBonus(seat); });
  }
  Task<void> onCardPlayed(int seat, Card card, const Trick& trick) override {
    return _both([&](GameObserver& o) { return o.onCardPlayed(seat, card, trick); });
  }
  Task<void> onTrickWon(int winner, int points) override {
    return _both([&](GameObserver& o) { return o.onTrickWon(winner, points); });
  }
  Task<void> onHandFinished(const HandPlayOutcome& outcome) override {
    return _both([&](GameObserver& o) { return o.onHandFinished(outcome); });
  }
  Task<void> onHandScored(const HandRecord& record) override {
    return _both([&](GameObserver& o) { return o.onHandScored(record); });
  }
  Task<void> onMatchFinished(const MatchResult& result) override {
    return _both([&](GameObserver& o) { return o.onMatchFinished(result); });
  }

 private:
  // Calls notify once for each observer, making a separate task each time, and finishes the
  // recorder's before the table's begins. The sink needs this order to number its events. The task
  // returned has nothing left to do.
  template <class Notify>
  Task<void> _both(Notify notify) {
    runSync(notify(recorder));
    runSync(notify(table));
    return Task<void>::ready();
  }
};

// Splits at runs of whitespace: "bid 1 100" gives "bid", "1" and "100". An empty line gives no
// words, and the callers read the first word without asking, so recorded lines must not be empty.
std::vector<std::string> words(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> out;
  for (std::string word; in >> word;) out.push_back(word);
  return out;
}

// The event written the way the recording observer writes the notification it stands for, with
// "?" for a gifted card the seat may not see.
std::string lineOf(const GameEvent& event) {
  const auto n = [](auto value) { return std::to_string(value); };
  // get gives null unless the event is of the type asked for, so just one branch applies. A bid of
  // 100 by seat 1 becomes "bid 1 100", and a pass becomes "bid 1 pass".
  if (auto* e = event.get<BidEvent>())
    return "bid " + n(e->seat) + " " + (e->pass ? std::string("pass") : n(e->value));
  if (auto* e = event.get<AuctionWonEvent>())
    return "auctionWon " + n(e->seat) + " " + n(e->contract);
  if (auto* e = event.get<HiddenGameEvent>())
    return "hiddenGame " + n(e->seat) + " " + n(e->contract);
  if (auto* e = event.get<WidowRevealedEvent>())
    return std::string("widowRevealed ") + (e->shownToTable ? "shown" : "hidden");
  if (auto* e = event.get<UnhideEvent>()) return "unhide " + n(e->seat) + " " + n(e->contract);
  if (auto* e = event.get<WidowTakenEvent>()) return "widowTaken " + n(e->seat);
  if (auto* e = event.get<DistributeEvent>()) return "distribute " + n(e->seat);
  // The card and the way it was passed are written separately: a seat kept from the card still
  // learns that the gift was face down, as in "gift 2 ? hidden".
  if (auto* e = event.get<GiftEvent>())
    return "gift " + n(e->toSeat) + " " + (e->card ? e->card->text() : "?") +
           (e->revealed ? " shown" : " hidden");
  // Only the new contract is in the recorded line. The raising seat and the old contract are
  // compared in checkStream, as is the leader left out of the next line.
  if (auto* e = event.get<ContractRaisedEvent>()) return "contractRaised " + n(e->to);
  if (auto* e = event.get<TrickStartEvent>()) return "trickStart " + n(e->trickIndex);
  if (auto* e = event.get<MarriageEvent>())
    return "marriage " + n(e->seat) + " " + toString(e->suit) + " " + n(e->value);
  if (auto* e = event.get<FourAcesEvent>()) return "fourAces " + n(e->seat);
  if (auto* e = event.get<CardPlayedEvent>()) return "card " + n(e->seat) + " " + e->card.text();
  if (auto* e = event.get<TrickWonEvent>()) return "trickWon " + n(e->seat) + " " + n(e->points);
  // The remaining kinds, such as the deal and the finished hand, are matched by their name alone,
  // and checkStream compares their contents. An event whose recorded line has further words needs
  // a branch of its own above.
  return std::string(event.kind());
}

// What one seat's stream is checked against: the recorded notifications and the records beside
// them, and the first bidder of every deal.
struct Witness {
  // These are references, so the recorder, the list and the rules must outlive the witness.
  const RecordingObserver& recorder;
  // One entry for each recorded deal, in the same order: the first "deal" line is compared with
  // entry 0.
  const std::vector<int>& firstBidders;
  const GameRules& rules;
};

// Walks one seat's stream beside the notifications: one event per notification, each the
// notification's own (same line, gifted card masked when the seat may not see it), carrying what
// the notification leaves out correctly, and surviving its wire text. Counts what it met in `met`.
void checkStream(const Witness& w, int seat, const std::vector<Received>& stream,
                 std::map<std::string, int>& met) {
  const RecordingObserver& r = w.recorder;
  std::size_t next = 0;
  // Positions in the recorder's separate lists. The deal starts at -1 because its line raises it
  // before use, while the others are used first and raised afterwards.
  int deal = -1, card = 0, outcome = 0, record = 0;
  // Taken from the lines as the walk goes on, since later notifications such as a redeal or a
  // raise do not repeat them.
  int declarer = 0;
  Points contract = 0;
  // The first says that this seat has been given the widow's cards in this deal, the second only
  // that it has heard of the widow being revealed, with or without cards.
  bool knowsWidow = false, widowSeen = false;
  for (std::size_t i = 0; i < r.events.size(); ++i) {
    const std::string& line = r.events[i];
    const std::vector<std::string> parts = words(line);
    SCOPED_TRACE("seat " + std::to_string(seat) + ", notification " + std::to_string(i) + ": " +
                 line);
    std::vector<GameEvent> events;
    // Collects everything this notification caused. An event with a number out of order would
    // match no later line and hold back all those behind it, so the size check or the final count
    // would fail.
    while (next < stream.size() && stream[next].notification == i)
      events.push_back(stream[next++].event);

    if (parts[0] == "deal") {
      ++deal;
      knowsWidow = widowSeen = false;
    }
    // All three lines have the seat as their second word and the contract as their third. A hidden
    // game can raise the contract and abandoning it can lower it again, so each replaces the value
    // kept so far.
    if (parts[0] == "auctionWon" || parts[0] == "hiddenGame" || parts[0] == "unhide") {
      declarer = std::stoi(parts[1]);
      contract = std::stoi(parts[2]);
    }
    // A seat that wins a reopened auction sees the widow as it takes it.
    if (parts[0] == "widowTaken" && events.size() == 2) {
      // The extra event is right only for the declarer, only if it has not been given the cards
      // yet, and only after the widow was revealed in this deal.
      EXPECT_EQ(declarer, seat);
      EXPECT_FALSE(knowsWidow);
      EXPECT_TRUE(widowSeen);
      EXPECT_EQ(events[0], GameEvent(WidowRevealedEvent{r.deals[deal].widow, false}));
      // Leaves the widowTaken event alone in the list, so the checks below treat this notification
      // like the others.
      events.erase(events.begin());
      knowsWidow = true;
      ++met["widow shown to a new declarer"];
    }
    // Must be an ASSERT, because the next line reads the first element. It leaves only this
    // function, so the caller still goes on to the other seats.
    ASSERT_EQ(events.size(), 1u);
    const GameEvent& event = events[0];
    // Goes through the dumped text and not just the Json value, so that what is lost in writing or
    // parsing shows up as well.
    EXPECT_EQ(GameEvent::fromJson(Json::parse(event.toJson().dump())), event);

    std::string expected = line;
    if (parts[0] == "gift") {
      // Three ways to see a gift: it was face up, this seat gave it, or this seat receives it. If
      // declarer 1 passes a card face down to seat 2, seats 1 and 2 expect the line unchanged and
      // seat 0 expects "gift 2 ? hidden".
      const bool sees = parts[3] == "shown" || seat == declarer || seat == std::stoi(parts[1]);
      if (!sees) expected = "gift " + parts[1] + " ? " + parts[3];
      ++met[parts[0] + (parts[3] == "shown" ? " shown" : " hidden")];
    } else {
      ++met[parts[0]];
    }
    EXPECT_EQ(lineOf(event), expected);

    // From here on come the details that the one-line form leaves out, each compared with the
    // recorder's own data or with the declarer and contract kept above.
    if (auto* e = event.get<DealEvent>()) {
      EXPECT_EQ(e->hand, r.deals[deal].hands[seat]);
      EXPECT_EQ(e->firstBidder, w.firstBidders[deal]);
    } else if (auto* e = event.get<WidowRevealedEvent>()) {
      widowSeen = true;
      // Decides what the seat must be given: the cards if the whole table sees them or the seat is
      // the declarer, and otherwise no value at all, so an event that leaks the cards fails.
      knowsWidow = e->shownToTable || seat == declarer;
      EXPECT_EQ(e->widow, knowsWidow ? std::optional(r.deals[deal].widow) : std::nullopt);
    } else if (auto* e = event.get<UnhideEvent>()) {
      EXPECT_EQ(e->auctionReopened, !w.rules.unhiderTakesWidowUncontested);
    } else if (auto* e = event.get<RedealEvent>()) {
      EXPECT_EQ(e->seat, declarer);
    } else if (auto* e = event.get<DistributeEvent>()) {
      EXPECT_EQ(e->contract, contract);
    } else if (auto* e = event.get<GiftEvent>()) {
      EXPECT_EQ(e->fromSeat, declarer);
    } else if (auto* e = event.get<ContractRaisedEvent>()) {
      EXPECT_EQ(e->seat, declarer);
      // Compared before the contract is updated; a second raise must then start from the first
      // one's value.
      EXPECT_EQ(e->from, contract);
      contract = e->to;
    } else if (auto* e = event.get<TrickStartEvent>()) {
      // The count of cards played so far is also the index of the next card. After a first trick
      // of three cards it is 3, which is the entry of the card that opens the second trick. This
      // looks ahead of the current line, so it needs a finished recording.
      EXPECT_EQ(e->leader, r.playedTricks[card].leader);  // the trick its first card went to
    } else if (event.get<CardPlayedEvent>()) {
      ++card;
    } else if (auto* e = event.get<HandFinishedEvent>()) {
      const HandPlayOutcome& played = r.outcomes[outcome++];
      EXPECT_EQ(e->contract, played.contract);
      EXPECT_EQ(e->declarerSeat, played.declarerSeat);
      EXPECT_EQ(e->distributed, played.distributed);
      EXPECT_EQ(e->hiddenGame, played.hiddenGame);
      EXPECT_EQ(e->redealt, played.redeal);
      // Both tallies must be there exactly when the outcome has one; a hand that ended without
      // play must not report zeros instead.
      EXPECT_EQ(e->trickPoints.has_value(), played.tally.has_value());
      EXPECT_EQ(e->marriagePoints.has_value(), played.tally.has_value());
      if (played.tally) {
        EXPECT_EQ(*e->trickPoints, played.tally->trickPoints);
        EXPECT_EQ(*e->marriagePoints, played.tally->marriagePoints);
      }
      if (!played.tally) ++met["handFinished without tallies"];
    } else if (auto* e = event.get<HandScoredEvent>()) {
      EXPECT_EQ(e->record, r.records[record++]);
    } else if (auto* e = event.get<MatchFinishedEvent>()) {
      // A match has one result; at throws if none was recorded, where plain indexing would read
      // past the end.
      EXPECT_EQ(e->winner, r.results.at(0).winner);
      EXPECT_EQ(e->scores, r.results.at(0).scores);
    }
  }
  // Every event must have been claimed by some notification.
  EXPECT_EQ(next, stream.size()) << "events after the last notification";
}

// Plays three sets of rules with four seeds each, twelve matches in all, and checks every seat's
// stream of each. The counts in met add up over all of them, so the kinds required at the end may
// come from any match.
TEST(TableEvents, EverySeatHearsEachStepOfWholeMatchesAsItMaySeeIt) {
  // Starts from the rules that ask every question and turns on three more switches, so that the
  // unhider keeps the widow without a second auction.
  GameRules uncontested = everyQuestionRules();
  uncontested.unhiderTakesWidowUncontested = true;
  uncontested.hideWidowInHiddenGame = true;
  uncontested.revealDiscardToTable = true;
  struct Case {
    const char* name;
    GameRules rules;
    int classicSeats;
  };
  const Case cases[] = {
      {"standard rules", GameRules{}, 1},
      {"every question", everyQuestionRules(), 0},
      {"abandoned hidden games kept", uncontested, 0},
  };
  std::map<std::string, int> met;
  for (const Case& c : cases) {
    // Fixed seeds let a failure be repeated from its trace. The counts at the end depend on them
    // too: other seeds may miss one of the required kinds.
    for (std::int64_t seed = 1; seed <= 4; ++seed) {
      SCOPED_TRACE(std::string(c.name) + ", seed " + std::to_string(seed));
      auto both = std::make_shared<SideBySide>(c.rules);
      std::vector<int> firstBidders;
      // What the room reads when it asks for a bid: the high seat must match the recorded bids.
      const auto checkHighSeat = [&](const BidContext& context) {
        const std::optional<int> high = both->table.currentHighSeat();
        // A starting high of 0 means that nobody holds the bid yet, so there must be no high seat
        // either. This also catches a seat left over from the hand before.
        EXPECT_EQ(high.has_value(), context.startingHigh != 0);
        for (auto line = both->recorder.events.rbegin();
             high && line != both->recorder.events.rend(); ++line) {
          const std::vector<std::string> parts = words(*line);
          // Walks back to the latest line that set the high. After "bid 1 100" and "bid 2 pass" it
          // skips the pass and expects seat 1 with 100. An unhide counts as well, because the
          // reopened auction starts from the declarer's contract.
          if ((parts[0] == "bid" && parts[2] != "pass") || parts[0] == "unhide") {
            EXPECT_EQ(std::stoi(parts[1]), *high) << *line;
            EXPECT_EQ(std::stoll(parts[2]), context.startingHigh) << *line;
            break;
          }
        }
      };
      playKeptMatch(
          c.rules, seed, c.classicSeats, both,
          [&](const MatchSnapshot& snapshot) {
            // The same value goes to the list and to the table, so the deal event can later be
            // checked against what the table was told.
            firstBidders.push_back(snapshot.firstBidder);
            both->table.beginHand(snapshot.firstBidder);
          },
          checkHighSeat);
      // Made only after the match has ended, since checkStream looks ahead in the recorded tricks
      // and needs the final result.
      const Witness witness{both->recorder, firstBidders, c.rules};
      for (int seat = 0; seat < kSeatCount; ++seat)
        checkStream(witness, seat, both->received[seat], met);
    }
  }
  // The matches reached the notifications and the ways of seeing hidden cards that are not rare
  // (the four-aces bonus and the throw-in after the widow come a handful of times at most; the
  // hand-made sequences below have them).
  for (const char* kind : {"deal",       "goldenDeal",   "bid",
                           "auctionWon", "hiddenGame",   "widowRevealed",
                           "unhide",     "widowTaken",   "distribute",
                           "gift shown", "gift hidden",  "contractRaised",
                           "trickStart", "marriage",     "card",
                           "trickWon",   "handFinished", "handFinished without tallies",
                           "handScored", "matchFinished"})
    EXPECT_GT(met[kind], 0) << kind;
}

// ---- Hand-made notification sequences ----

// A deal whose cards are easy to follow: spades with seat 0, clubs with seat 1, diamonds with
// seat 2, the high hearts in the widow.
Deal plainDeal() {
  // Seven cards for each seat in seat order, then the three of the widow: 24 cards with none
  // twice. The suits do not fill the hands evenly, so seat 0 also holds the nine of clubs, and
  // seats 1 and 2 also hold cards of the next suit.
  return dealOf("9S JS QS KS 10S AS 9C", "JC QC KC 10C AC 9D JD", "QD KD 10D AD 9H JH QH",
                "KH 10H AH");
}

// Gathers the events of a table by seat. The sink keeps a pointer to this object, so it must
// outlive the table and must not be moved; the tests declare it first for that reason.
struct Streams {
  PerSeat<std::vector<GameEvent>> events;

  TableEvents::Sink sink() {
    return [this](int seat, const GameEvent& event) { events[seat].push_back(event); };
  }
  // The seat's events of the given kinds, in order.
  std::vector<GameEvent> of(int seat, const std::vector<std::string_view>& kinds) const {
    // The kinds only select. Their own order does not matter, and repeated events are all kept.
    std::vector<GameEvent> out;
    for (const GameEvent& event : events[seat])
      if (std::find(kinds.begin(), kinds.end(), event.kind()) != kinds.end()) out.push_back(event);
    return out;
  }
};

// Drives the task to its end, so the events of one step are in the streams before the next step
// begins.
void run(Task<void> task) {
  runSync(std::move(task));
}

// The deal and an auction that `declarer` wins at `contract`, everyone else passing.
void auction(TableEvents& table, int declarer, Points contract) {
  // The declarer also bids first here, so the others follow in seat order, wrapping around: with
  // declarer 2 the passes come from seats 0 and 1.
  table.beginHand(declarer);
  run(table.onDeal(plainDeal()));
  run(table.onBid(declarer, Bid::of(contract)));
  run(table.onBid((declarer + 1) % kSeatCount, Bid::pass()));
  run(table.onBid((declarer + 2) % kSeatCount, Bid::pass()));
  run(table.onAuctionWon(declarer, contract));
}

// Each case runs its script on a fresh table and compares every seat's events of the chosen kinds,
// including the seats that must be told less than the others.
TEST(TableEvents, CornerCasesOfAHandReachEachSeatAsItMaySeeThem) {
  const Cards widow = parseCards("KH 10H AH");
  const Card kh = parseCard("KH"), ah = parseCard("AH");
  GameRules reopening;
  // Both sets of rules allow leaving a hidden game; they differ only in whether the auction then
  // reopens, which the unhide event must state.
  reopening.allowHiddenGame = reopening.allowUnhide = true;
  GameRules uncontested = reopening;
  uncontested.unhiderTakesWidowUncontested = true;
  struct Case {
    const char* name;
    GameRules rules;
    std::function<void(TableEvents&)> script;
    // Keeps the expected lists short: the events that the auction helper causes need no mention
    // unless their kind is named here.
    std::vector<std::string_view> kinds;  // the kinds compared
    PerSeat<std::vector<GameEvent>> expected;
  };
  const Case cases[] = {
      {"the deal shows each seat its own hand",
       GameRules{},
       [](TableEvents& t) {
         t.beginHand(2);
         run(t.onDeal(plainDeal()));
         run(t.onGoldenDeal());
       },
       {"deal", "goldenDeal"},
       {{{DealEvent{plainDeal().hands[0], 2}, GoldenDealEvent{}},
         {DealEvent{plainDeal().hands[1], 2}, GoldenDealEvent{}},
         {DealEvent{plainDeal().hands[2], 2}, GoldenDealEvent{}}}}},
      {"a widow kept from the table is seen by the hidden game's declarer alone",
       GameRules{},
       [](TableEvents& t) {
         auction(t, 1, 100);
         run(t.onHiddenGame(1, 120));
         run(t.onWidowRevealed(false));
         run(t.onWidowTaken(1));
       },
       {"hiddenGame", "widowRevealed", "widowTaken"},
       {{{HiddenGameEvent{1, 120}, WidowRevealedEvent{std::nullopt, false}, WidowTakenEvent{1}},
         {HiddenGameEvent{1, 120}, WidowRevealedEvent{widow, false}, WidowTakenEvent{1}},
         {HiddenGameEvent{1, 120}, WidowRevealedEvent{std::nullopt, false}, WidowTakenEvent{1}}}}},
      {"a widow shown to the table reaches every seat",
       GameRules{},
       [](TableEvents& t) {
         auction(t, 0, 110);
         run(t.onWidowRevealed(true));
       },
       {"widowRevealed"},
       {{{WidowRevealedEvent{widow, true}},
         {WidowRevealedEvent{widow, true}},
         {WidowRevealedEvent{widow, true}}}}},
      {"an abandoned hidden game reopens the auction; its new winner sees the widow it takes",
       reopening,
       [](TableEvents& t) {
         auction(t, 1, 100);
         run(t.onHiddenGame(1, 120));
         run(t.onWidowRevealed(false));
         run(t.onUnhide(1, 100));
         run(t.onBid(2, Bid::of(105)));
         run(t.onBid(0, Bid::pass()));
         run(t.onBid(1, Bid::pass()));
         run(t.onAuctionWon(2, 105));
         // The one step here that gives a seat two events. Seat 2 has not been given the cards, so
         // they come just before its widowTaken; seat 1 saw them in the hidden game, and seat 0
         // gets only the widowTaken.
         run(t.onWidowTaken(2));
       },
       {"widowRevealed", "unhide", "auctionWon", "widowTaken"},
       {{{AuctionWonEvent{1, 100}, WidowRevealedEvent{std::nullopt, false},
          UnhideEvent{1, 100, true}, AuctionWonEvent{2, 105}, WidowTakenEvent{2}},
         {AuctionWonEvent{1, 100}, WidowRevealedEvent{widow, false}, UnhideEvent{1, 100, true},
          AuctionWonEvent{2, 105}, WidowTakenEvent{2}},
         {AuctionWonEvent{1, 100}, WidowRevealedEvent{std::nullopt, false},
          UnhideEvent{1, 100, true}, AuctionWonEvent{2, 105}, WidowRevealedEvent{widow, false},
          WidowTakenEvent{2}}}}},
      {"an abandoned hidden game kept without an auction says so",
       uncontested,
       [](TableEvents& t) {
         auction(t, 1, 100);
         run(t.onHiddenGame(1, 120));
         run(t.onWidowRevealed(false));
         // No bids and no second auctionWon follow: seat 1 stays declarer and takes the widow at
         // once, and the event's last field is false.
         run(t.onUnhide(1, 100));
         run(t.onWidowTaken(1));
       },
       {"unhide", "widowTaken"},
       {{{UnhideEvent{1, 100, false}, WidowTakenEvent{1}},
         {UnhideEvent{1, 100, false}, WidowTakenEvent{1}},
         {UnhideEvent{1, 100, false}, WidowTakenEvent{1}}}}},
      {"a throw-in after the widow names the declarer and has no tallies",
       GameRules{},
       [](TableEvents& t) {
         auction(t, 0, 100);
         run(t.onWidowRevealed(false));
         run(t.onWidowTaken(0));
         // The notification names no seat, so the 0 in the expected event has to come from the
         // auction won earlier.
         run(t.onRedeal());
         run(t.onHandFinished(HandPlayOutcome{
             .redeal = true, .contract = 100, .declarerSeat = 0, .tally = std::nullopt}));
       },
       {"redeal", "handFinished"},
       {{{RedealEvent{0}, HandFinishedEvent{100, 0, false, false, true, std::nullopt, std::nullopt}},
         {RedealEvent{0}, HandFinishedEvent{100, 0, false, false, true, std::nullopt, std::nullopt}},
         {RedealEvent{0},
          HandFinishedEvent{100, 0, false, false, true, std::nullopt, std::nullopt}}}}},
      {"a distribution before play names the contract and has no tallies",
       GameRules{},
       [](TableEvents& t) {
         auction(t, 2, 110);
         run(t.onWidowRevealed(true));
         run(t.onWidowTaken(2));
         // Only the declarer is passed in; the 110 in the event is the contract remembered from
         // the auction.
         run(t.onDistribute(2));
         run(t.onHandFinished(
             HandPlayOutcome{
                 .contract = 110, .declarerSeat = 2, .distributed = true, .tally = std::nullopt}));
       },
       {"distribute", "handFinished"},
       {{{DistributeEvent{2, 110},
          HandFinishedEvent{110, 2, true, false, false, std::nullopt, std::nullopt}},
         {DistributeEvent{2, 110},
          HandFinishedEvent{110, 2, true, false, false, std::nullopt, std::nullopt}},
         {DistributeEvent{2, 110},
          HandFinishedEvent{110, 2, true, false, false, std::nullopt, std::nullopt}}}}},
      {"gifts shown face up reach every seat",
       GameRules{},
       [&](TableEvents& t) {
         auction(t, 1, 100);
         run(t.onGift(0, kh, true));
         run(t.onGift(2, ah, true));
       },
       {"gift"},
       {{{GiftEvent{1, 0, kh, true}, GiftEvent{1, 2, ah, true}},
         {GiftEvent{1, 0, kh, true}, GiftEvent{1, 2, ah, true}},
         {GiftEvent{1, 0, kh, true}, GiftEvent{1, 2, ah, true}}}}},
      {"gifts passed face down reach only the declarer and their receiver",
       GameRules{},
       [&](TableEvents& t) {
         auction(t, 1, 100);
         // The king goes to seat 0 and the ace to seat 2. Each of them sees only its own card and
         // gets no value for the other, while seat 1 as the giver sees both.
         run(t.onGift(0, kh, false));
         run(t.onGift(2, ah, false));
       },
       {"gift"},
       {{{GiftEvent{1, 0, kh, false}, GiftEvent{1, 2, std::nullopt, false}},
         {GiftEvent{1, 0, kh, false}, GiftEvent{1, 2, ah, false}},
         {GiftEvent{1, 0, std::nullopt, false}, GiftEvent{1, 2, ah, false}}}}},
      {"a raise names the contract it replaces",
       GameRules{},
       [](TableEvents& t) {
         auction(t, 2, 105);
         run(t.onContractRaised(130));
         // Must report 130 as the old contract and not the 105 of the auction, so the table has to
         // update its contract at each raise.
         run(t.onContractRaised(150));
       },
       {"contractRaised"},
       {{{ContractRaisedEvent{2, 105, 130}, ContractRaisedEvent{2, 130, 150}},
         {ContractRaisedEvent{2, 105, 130}, ContractRaisedEvent{2, 130, 150}},
         {ContractRaisedEvent{2, 105, 130}, ContractRaisedEvent{2, 130, 150}}}}},
      {"the steps of trick play reach every seat alike",
       GameRules{},
       [&](TableEvents& t) {
         auction(t, 0, 100);
         run(t.onTrickStart(0));
         // The script need not be legal play: seat 0 was dealt no hearts. The steps are expected
         // to be passed on as told, without a check against the hand.
         run(t.onMarriage(0, Suit::hearts, 200));
         run(t.onFourAcesBonus(0));
         run(t.onCardPlayed(0, kh, Trick(0, Suit::hearts)));
         run(t.onTrickWon(0, 4));
         run(t.onHandFinished(HandPlayOutcome{
             .contract = 100, .declarerSeat = 0, .tally = HandTally{{4, 0, 0}, {400, 0, 0}}}));
       },
       {"marriage", "fourAces", "cardPlayed", "trickWon", "handFinished"},
       {{{MarriageEvent{0, Suit::hearts, 200}, FourAcesEvent{0}, CardPlayedEvent{0, kh},
          TrickWonEvent{0, 4},
          HandFinishedEvent{100, 0, false, false, false, PerSeat<Points>{4, 0, 0},
                            PerSeat<Points>{400, 0, 0}}},
         {MarriageEvent{0, Suit::hearts, 200}, FourAcesEvent{0}, CardPlayedEvent{0, kh},
          TrickWonEvent{0, 4},
          HandFinishedEvent{100, 0, false, false, false, PerSeat<Points>{4, 0, 0},
                            PerSeat<Points>{400, 0, 0}}},
         {MarriageEvent{0, Suit::hearts, 200}, FourAcesEvent{0}, CardPlayedEvent{0, kh},
          TrickWonEvent{0, 4},
          HandFinishedEvent{100, 0, false, false, false, PerSeat<Points>{4, 0, 0},
                            PerSeat<Points>{400, 0, 0}}}}}},
      {"the declarer leads the first trick and each trick's winner the next",
       GameRules{},
       [](TableEvents& t) {
         auction(t, 2, 100);
         // The notification carries only the trick's index. Seat 2 leads trick 0 as declarer, then
         // the winners 0, 0 and 1 lead tricks 1, 2 and 3.
         run(t.onTrickStart(0));
         run(t.onTrickWon(0, 25));
         run(t.onTrickStart(1));
         run(t.onTrickWon(0, 10));
         run(t.onTrickStart(2));
         run(t.onTrickWon(1, 4));
         run(t.onTrickStart(3));
       },
       {"trickStart"},
       {{{TrickStartEvent{2, 0}, TrickStartEvent{0, 1}, TrickStartEvent{0, 2},
          TrickStartEvent{1, 3}},
         {TrickStartEvent{2, 0}, TrickStartEvent{0, 1}, TrickStartEvent{0, 2},
          TrickStartEvent{1, 3}},
         {TrickStartEvent{2, 0}, TrickStartEvent{0, 1}, TrickStartEvent{0, 2},
          TrickStartEvent{1, 3}}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Streams streams;
    // A new table for each case, so that no declarer, contract or widow is carried over from the
    // one before.
    TableEvents table(c.rules, streams.sink());
    c.script(table);
    for (int seat = 0; seat < kSeatCount; ++seat)
      EXPECT_EQ(streams.of(seat, c.kinds), c.expected[seat]) << "seat " << seat;
  }
}

TEST(TableEvents, KnowsTheHighSeatOfTheRunningAuction) {
  GameRules rules;
  // The switch that lets the unhider keep the widow stays at its default, so abandoning the hidden
  // game below reopens the auction.
  rules.allowHiddenGame = rules.allowUnhide = true;
  Streams streams;
  TableEvents table(rules, streams.sink());

  table.beginHand(1);
  run(table.onDeal(plainDeal()));
  EXPECT_EQ(table.currentHighSeat(), std::nullopt);
  run(table.onBid(1, Bid::of(100)));
  EXPECT_EQ(table.currentHighSeat(), 1);
  // A pass leaves the high where it was; only the higher bid of seat 0 moves it.
  run(table.onBid(2, Bid::pass()));
  EXPECT_EQ(table.currentHighSeat(), 1);
  run(table.onBid(0, Bid::of(105)));
  EXPECT_EQ(table.currentHighSeat(), 0);

  // A new hand forgets it, even when every seat passes; an abandoned hidden game then reopens the
  // auction with the declarer holding the high it was given.
  table.beginHand(2);
  // Asked before the deal is announced, so beginHand itself must have cleared the seat.
  EXPECT_EQ(table.currentHighSeat(), std::nullopt);
  run(table.onDeal(plainDeal()));
  for (int seat : {2, 0, 1}) run(table.onBid(seat, Bid::pass()));
  EXPECT_EQ(table.currentHighSeat(), std::nullopt);
  // Seat 2 gets the contract without having bid, so the high seat expected at the end can come
  // only from the unhide and not from an earlier bid.
  run(table.onAuctionWon(2, 100));
  run(table.onHiddenGame(2, 120));
  run(table.onWidowRevealed(false));
  run(table.onUnhide(2, 100));
  EXPECT_EQ(table.currentHighSeat(), 2);
}

}  // namespace
}  // namespace ledrin
