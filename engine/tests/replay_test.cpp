/*
 * Checks that a game's decisions can be recorded to a log and played back from it. A scripted seat
 * supplies fixed answers and counts how often it is asked; a recording or replaying seat wraps it,
 * and the tests compare the answer, the log and that count. Replaying seats draw from a shared
 * cursor, one decision per question, and turn to the wrapped seat once the cursor has run out. The
 * remaining tests cover the JSON form of the log, including stored values and entries that must be
 * refused.
 */
#include "replay.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "errors.h"

namespace ledrin {
namespace {

constexpr Card kKingOfHearts{Suit::hearts, Rank::king};
constexpr Card kNineOfSpades{Suit::spades, Rank::nine};
constexpr Card kAceOfSpades{Suit::spades, Rank::ace};

// Answers every question with the value set for its answer type and counts the questions.
class ScriptedSeat : public PlayerController {
 public:
  Bid bidAnswer = Bid::of(100);
  bool flagAnswer = false;
  // Empty by default, so the stored discard in the table can't be mistaken for this answer.
  CardGifts giftsAnswer;
  // An empty optional means the contract is kept as it is; 125 is a raise.
  std::optional<Points> raiseAnswer = 125;
  Play playAnswer{kNineOfSpades, std::nullopt};
  // The replay tests read this to prove that an answer came from the log: it must stay 0 there.
  int asked = 0;

  Task<Bid> bid(BidContext) override { return _answer(bidAnswer); }
  Task<bool> wantsHiddenGame(HiddenGameContext) override { return _answer(flagAnswer); }
  Task<bool> wantsToUnhide(UnhideContext) override { return _answer(flagAnswer); }
  Task<bool> wantsToDistribute(DiscardContext) override { return _answer(flagAnswer); }
  Task<CardGifts> discard(DiscardContext) override { return _answer(giftsAnswer); }
  Task<std::optional<Points>> raiseContract(RaiseContext) override { return _answer(raiseAnswer); }
  Task<Play> play(PlayContext) override { return _answer(playAnswer); }

 private:
  // T is deduced from the field, so a field's type must match the answer type of the override that
  // returns it.
  template <class T>
  Task<T> _answer(const T& value) {
    // Neither this nor the overrides are coroutines, so the count rises at the call itself, before
    // the returned task is run.
    ++asked;
    return Task<T>::ready(value);
  }
};

// Asks `seat` the question of `kind` and gives the answer in its stored form, so that one table
// can drive every kind.
Json askAndEncode(PlayerController& seat, DecisionKind kind) {
  // Contexts are left at their defaults because the scripted seat ignores them. There is no
  // default case, so a compiler that checks enum switches can point out an unhandled kind.
  switch (kind) {
    case DecisionKind::bid:
      return encodeBid(runSync(seat.bid({})));
    case DecisionKind::distribute:
      return encodeFlag(runSync(seat.wantsToDistribute({})));
    case DecisionKind::hiddenGame:
      return encodeFlag(runSync(seat.wantsHiddenGame({})));
    case DecisionKind::unhide:
      return encodeFlag(runSync(seat.wantsToUnhide({})));
    case DecisionKind::discard:
      return encodeGifts(runSync(seat.discard({})));
    case DecisionKind::raise:
      return encodeRaise(runSync(seat.raiseContract({})));
    case DecisionKind::play:
      return encodePlay(runSync(seat.play(PlayContext())));
  }
  // Reached only by a value that matches none of the cases; it turns into JSON null.
  return nullptr;
}

// Builds a cursor without an exhaustion callback; tests that count exhaustion construct theirs
// directly. It is a shared pointer because several seats may advance the same position.
std::shared_ptr<ReplayCursor> cursorOver(std::vector<Decision> decisions) {
  return std::make_shared<ReplayCursor>(std::move(decisions));
}

// Names must survive the trip to text and back. Lookup is case-sensitive, and "pass" is no kind of
// its own: a pass is stored as a bid of -1.
TEST(DecisionKind, NamesAndTextForm) {
  const DecisionKind kinds[] = {DecisionKind::bid,        DecisionKind::distribute,
                                DecisionKind::hiddenGame, DecisionKind::unhide,
                                DecisionKind::discard,    DecisionKind::raise,
                                DecisionKind::play};
  for (DecisionKind kind : kinds) EXPECT_EQ(decisionKindFromName(decisionKindName(kind)), kind);
  EXPECT_EQ(toString(DecisionKind::hiddenGame), "DecisionKind.hiddenGame");
  EXPECT_EQ(decisionKindFromName("Bid"), std::nullopt);
  EXPECT_EQ(decisionKindFromName("pass"), std::nullopt);
}

// Each row is recorded from a seat giving the answer, then replayed from the stored value by a
// seat whose inner seat gives something else and must not be asked.
struct StoredForm {
  std::string name;
  DecisionKind kind;
  // Sets the field of the scripted seat that matches `kind`; the recording test calls it before
  // asking.
  std::function<void(ScriptedSeat&)> answer;
  Json stored;
};

// Both the recording and the replaying test run over these rows, which pins the stored form in
// both directions. Cards become their index (nine of spades 0, ace of spades 5, king of hearts 21)
// and hearts becomes 3. A discard is a list of pairs, a play is one pair of card and marriage
// suit, and null stands for a kept contract or a play without marriage.
std::vector<StoredForm> storedForms() {
  return {
      {"pass", DecisionKind::bid, [](ScriptedSeat& s) { s.bidAnswer = Bid::pass(); }, -1},
      {"bid of 0", DecisionKind::bid, [](ScriptedSeat& s) { s.bidAnswer = Bid::of(0); }, 0},
      {"bid", DecisionKind::bid, [](ScriptedSeat& s) { s.bidAnswer = Bid::of(105); }, 105},
      {"distribute", DecisionKind::distribute, [](ScriptedSeat& s) { s.flagAnswer = true; }, true},
      {"hidden game", DecisionKind::hiddenGame, [](ScriptedSeat& s) { s.flagAnswer = true; }, true},
      {"unhide", DecisionKind::unhide, [](ScriptedSeat& s) { s.flagAnswer = true; }, true},
      {"discard", DecisionKind::discard,
       [](ScriptedSeat& s) {
         // The stored pairs keep this order and are not sorted by index: 21 comes before 0.
         s.giftsAnswer = {{kKingOfHearts, 2}, {kNineOfSpades, 1}};
       },
       Json::parse("[[21, 2], [0, 1]]")},
      {"raise kept", DecisionKind::raise, [](ScriptedSeat& s) { s.raiseAnswer = std::nullopt; },
       nullptr},
      {"raise", DecisionKind::raise, [](ScriptedSeat& s) { s.raiseAnswer = 140; }, 140},
      {"play", DecisionKind::play,
       [](ScriptedSeat& s) {
         s.playAnswer = {kAceOfSpades, std::nullopt};
       },
       Json::parse("[5, null]")},
      {"play with marriage", DecisionKind::play,
       [](ScriptedSeat& s) {
         s.playAnswer = {kKingOfHearts, Suit::hearts};
       },
       Json::parse("[21, 3]")},
  };
}

TEST(RecordingSeat, StoresEachAnswerInItsTableForm) {
  for (const StoredForm& form : storedForms()) {
    SCOPED_TRACE(form.name);
    auto inner = std::make_shared<ScriptedSeat>();
    form.answer(*inner);
    auto log = std::make_shared<DecisionLog>();
    RecordingSeat seat(inner, log);

    // This compares the answer handed back to the caller, while the log check below compares what
    // was recorded, so a wrapper that logs correctly but alters the answer still fails.
    EXPECT_EQ(askAndEncode(seat, form.kind), form.stored);
    EXPECT_EQ(inner->asked, 1);
    EXPECT_EQ(log->entries(), (std::vector<Decision>{{form.kind, form.stored}}));
  }
}

// The row's `answer` is not applied here, so the inner seat keeps its defaults. For the row
// storing 105 it would bid 100, and a question passed through would show in the answer as well as
// in the count.
TEST(ReplayingSeat, ReplaysEachStoredFormWithoutAskingTheSeat) {
  for (const StoredForm& form : storedForms()) {
    SCOPED_TRACE(form.name);
    auto inner = std::make_shared<ScriptedSeat>();
    auto log = std::make_shared<DecisionLog>();
    ReplayingSeat seat(inner, cursorOver({{form.kind, form.stored}}), log);

    EXPECT_EQ(askAndEncode(seat, form.kind), form.stored);
    EXPECT_EQ(inner->asked, 0);
    // A replayed decision is written to the new log too, so that log can stand in for the old one.
    EXPECT_EQ(log->entries(), (std::vector<Decision>{{form.kind, form.stored}}));
  }
}

// Compares decoded answers directly instead of encoding them again, so that matching mistakes in
// encoding and decoding can't cancel out.
TEST(ReplayingSeat, DecodesStoredValuesToTheirAnswers) {
  auto inner = std::make_shared<ScriptedSeat>();
  // Returns a new seat with a one-entry cursor. The seat is a temporary that lasts until the end
  // of the calling expression, so `runSync` has to finish the task within that expression.
  auto replay = [&](DecisionKind kind, Json value) {
    return ReplayingSeat(inner, cursorOver({{kind, std::move(value)}}),
                         std::make_shared<DecisionLog>());
  };

  EXPECT_EQ(runSync(replay(DecisionKind::bid, -1).bid({})), Bid::pass());
  // Recording writes -1 for a pass, but other negative numbers such as -40 read as a pass as well.
  EXPECT_EQ(runSync(replay(DecisionKind::bid, -40).bid({})), Bid::pass());
  // A bid of 0 is not a pass; the auction then rejects it as illegal.
  EXPECT_EQ(runSync(replay(DecisionKind::bid, 0).bid({})), Bid::of(0));
  EXPECT_EQ(runSync(replay(DecisionKind::raise, nullptr).raiseContract({})), std::nullopt);
  EXPECT_EQ(runSync(replay(DecisionKind::play, Json::parse("[21, 3]")).play(PlayContext())),
            (Play{kKingOfHearts, Suit::hearts}));
  EXPECT_EQ(runSync(replay(DecisionKind::discard, Json::parse("[[21, 2], [0, 1]]")).discard({})),
            (CardGifts{{kKingOfHearts, 2}, {kNineOfSpades, 1}}));
  EXPECT_EQ(inner->asked, 0);
}

// The log has no seat numbers, so order alone ties a decision to a question. After three bids from
// three seats the next entry is a play, and asking seat 0 for a bid must throw rather than return
// a wrong answer.
TEST(ReplayingSeat, QuestionOtherThanTheLoggedOneDiverges) {
  auto inner = std::make_shared<ScriptedSeat>();
  auto log = std::make_shared<DecisionLog>();
  auto cursor = cursorOver({{DecisionKind::bid, 100},
                            {DecisionKind::bid, -1},
                            {DecisionKind::bid, -1},
                            {DecisionKind::play, Json::parse("[21, 3]")}});
  // All three seats hold the same cursor and log, so a question to one moves the position for the
  // others.
  ReplayingSeat seats[] = {{inner, cursor, log}, {inner, cursor, log}, {inner, cursor, log}};

  EXPECT_EQ(runSync(seats[0].bid({})), Bid::of(100));
  EXPECT_EQ(runSync(seats[1].bid({})), Bid::pass());
  EXPECT_EQ(runSync(seats[2].bid({})), Bid::pass());
  try {
    runSync(seats[0].bid({}));
    // `FAIL` records the failure and leaves the test; by default it doesn't throw, so the handler
    // below can't swallow it.
    FAIL() << "expected a divergence";
  } catch (const ReplayDivergence& divergence) {
    EXPECT_EQ(divergence.expected, DecisionKind::play);
    EXPECT_EQ(divergence.asked, DecisionKind::bid);
    EXPECT_STREQ(divergence.what(),
                 "ReplayDivergence: the log expected DecisionKind.play, the engine asked "
                 "DecisionKind.bid");
  }
  // A mismatch doesn't fall back to the wrapped seat, and the refused question adds nothing to the
  // three logged bids.
  EXPECT_EQ(inner->asked, 0);
  EXPECT_EQ(log->size(), 3u);
}

// With nothing to replay, questions go straight to the wrapped seat, and the callback still fires
// a single time.
TEST(ReplayingSeat, EmptyCursorReportsExhaustionOnceAtTheFirstQuestion) {
  auto inner = std::make_shared<ScriptedSeat>();
  int exhaustedCalls = 0;
  auto cursor = std::make_shared<ReplayCursor>(std::vector<Decision>{}, [&] { ++exhaustedCalls; });
  ReplayingSeat seat(inner, cursor, std::make_shared<DecisionLog>());
  // Building the cursor and the seat reports nothing, although the cursor is empty from the start;
  // the first question triggers the callback.
  EXPECT_EQ(exhaustedCalls, 0);

  EXPECT_EQ(runSync(seat.bid({})), inner->bidAnswer);
  EXPECT_EQ(exhaustedCalls, 1);
  EXPECT_TRUE(cursor->exhaustedNotified());
  // Later questions, of the same kind or another, must not report again.
  runSync(seat.play(PlayContext()));
  runSync(seat.bid({}));
  EXPECT_EQ(exhaustedCalls, 1);
  EXPECT_EQ(inner->asked, 3);
}

TEST(ReplayingSeat, LogHoldsReplayedDecisionsThenNewOnes) {
  auto inner = std::make_shared<ScriptedSeat>();
  inner->bidAnswer = Bid::of(110);
  auto log = std::make_shared<DecisionLog>();
  int changes = 0;
  // Capturing `log` by reference matters: a copied shared pointer stored inside the log's own
  // callback would keep the log alive for good.
  log->onChanged = [&](const DecisionLog& changed) {
    EXPECT_EQ(&changed, log.get());
    ++changes;
  };
  int exhaustedCalls = 0;
  auto cursor = std::make_shared<ReplayCursor>(
      std::vector<Decision>{{DecisionKind::bid, 100}, {DecisionKind::bid, -1}},
      [&] { ++exhaustedCalls; });
  ReplayingSeat seat(inner, cursor, log);

  runSync(seat.bid({}));
  runSync(seat.bid({}));
  // The last logged decision is used up, but the log only counts as run out when asked again.
  EXPECT_TRUE(cursor->exhausted());
  EXPECT_EQ(exhaustedCalls, 0);
  // The third question finds no entry left, so it fires the callback and takes the wrapped seat's
  // 110 instead of a stored value.
  EXPECT_EQ(runSync(seat.bid({})), Bid::of(110));
  EXPECT_EQ(exhaustedCalls, 1);

  EXPECT_EQ(log->entries(),
            (std::vector<Decision>{
                {DecisionKind::bid, 100}, {DecisionKind::bid, -1}, {DecisionKind::bid, 110}}));
  // Two replayed decisions and one new one make three notifications, so replayed entries notify
  // just as new ones do.
  EXPECT_EQ(changes, 3);
  EXPECT_EQ(inner->asked, 1);
}

// Names the exception a bad value must raise: `TypeError` or `ProtocolException`.
enum class Fails { typeError, protocol };

struct BadValue {
  DecisionKind kind;
  Json value;
  Fails fails;
  std::string message;  // checked when not empty
};

// Wrong JSON shapes give a type error: a fractional form such as 100.0, a pair with one element,
// or 18446744073709551615, which is beyond a signed 64-bit integer. Card numbers are stricter in
// their own way: one that is not an int, or lies outside the range like 24 or -1, gives a protocol
// error. A suit given as a string is a type error, but suit 4 or -1 is a protocol error with the
// same range message.
TEST(ReplayingSeat, MalformedStoredValuesFail) {
  const BadValue cases[] = {
      {DecisionKind::bid, "100", Fails::typeError, ""},
      {DecisionKind::bid, 100.0, Fails::typeError, ""},
      {DecisionKind::bid, nullptr, Fails::typeError, ""},
      {DecisionKind::bid, Json(18446744073709551615u), Fails::typeError, ""},
      {DecisionKind::distribute, 1, Fails::typeError, ""},
      {DecisionKind::hiddenGame, nullptr, Fails::typeError, ""},
      {DecisionKind::unhide, "true", Fails::typeError, ""},
      {DecisionKind::raise, "130", Fails::typeError, ""},
      {DecisionKind::raise, 130.5, Fails::typeError, ""},
      {DecisionKind::discard, Json::object(), Fails::typeError, ""},
      {DecisionKind::discard, Json::parse("[21, 1]"), Fails::typeError, ""},
      {DecisionKind::discard, Json::parse("[[21]]"), Fails::typeError, ""},
      {DecisionKind::discard, Json::parse("[[21, \"1\"]]"), Fails::typeError, ""},
      {DecisionKind::discard, Json::parse("[[24, 1]]"), Fails::protocol,
       "card index out of range: 24"},
      {DecisionKind::discard, Json::parse("[[-1, 1]]"), Fails::protocol,
       "card index out of range: -1"},
      {DecisionKind::discard, Json::parse("[[\"21\", 1]]"), Fails::protocol, "expected an int"},
      {DecisionKind::play, 21, Fails::typeError, ""},
      {DecisionKind::play, Json::parse("[21]"), Fails::typeError, ""},
      {DecisionKind::play, Json::parse("[21, \"hearts\"]"), Fails::typeError, ""},
      {DecisionKind::play, Json::parse("[24, null]"), Fails::protocol,
       "card index out of range: 24"},
      {DecisionKind::play, Json::parse("[21.0, null]"), Fails::protocol, "expected an int"},
      {DecisionKind::play, Json::parse("[21, 4]"), Fails::protocol, "card index out of range: 4"},
      {DecisionKind::play, Json::parse("[21, -1]"), Fails::protocol, "card index out of range: -1"},
  };
  for (const BadValue& bad : cases) {
    // Rows have no name, so the kind and the dumped value identify the failing one.
    SCOPED_TRACE(toString(bad.kind) + " " + bad.value.dump());
    auto inner = std::make_shared<ScriptedSeat>();
    auto log = std::make_shared<DecisionLog>();
    ReplayingSeat seat(inner, cursorOver({{bad.kind, bad.value}}), log);
    try {
      askAndEncode(seat, bad.kind);
      // Non-fatal, unlike `FAIL`, so the checks below and the remaining rows still run.
      ADD_FAILURE() << "decoded without error";
    } catch (const TypeError& error) {
      // Both exception types are caught and compared with the row, so a wrong type is reported
      // with its message instead of ending the test.
      EXPECT_EQ(bad.fails, Fails::typeError) << error.what();
      if (!bad.message.empty()) {
        EXPECT_EQ(error.what(), bad.message);
      }
    } catch (const ProtocolException& error) {
      EXPECT_EQ(bad.fails, Fails::protocol) << error.what();
      if (!bad.message.empty()) {
        EXPECT_EQ(error.what(), bad.message);
      }
    }
    EXPECT_EQ(inner->asked, 0);
    // An entry reaches the new log only after its value has decoded, so a bad value leaves the log
    // empty and the wrapped seat unasked.
    EXPECT_EQ(log->size(), 0u);
  }
}

// Covers all seven kinds, one entry each, so a kind missing from encoding or decoding shows up in
// the round trip.
TEST(DecisionLog, JsonFormAndRoundTrip) {
  DecisionLog log;
  int changes = 0;
  log.onChanged = [&](const DecisionLog&) { ++changes; };
  const std::vector<Decision> decisions = {
      {DecisionKind::bid, -1},
      {DecisionKind::hiddenGame, false},
      {DecisionKind::unhide, true},
      {DecisionKind::distribute, false},
      {DecisionKind::discard, Json::parse("[[21, 2], [0, 1]]")},
      {DecisionKind::raise, nullptr},
      {DecisionKind::play, Json::parse("[21, 3]")},
  };
  for (const Decision& decision : decisions) log.add(decision);

  EXPECT_EQ(log.toJson()[6].dump(), R"({"kind":"play","value":[21,3]})");
  EXPECT_EQ(log.toJson()[5].dump(), R"({"kind":"raise","value":null})");
  // Goes through text, not just the JSON object, so number and null values must survive dumping
  // and parsing too.
  EXPECT_EQ(DecisionLog::decode(Json::parse(log.toJson().dump())), decisions);

  std::vector<Decision> copy = log.entries();
  // `copy` is a separate vector; clearing it must leave the log at seven entries.
  copy.clear();
  EXPECT_EQ(log.size(), decisions.size());
  log.clear();
  EXPECT_EQ(log.size(), 0u);
  // Seven additions and one clear make eight; reading, encoding and decoding don't notify.
  EXPECT_EQ(changes, int(decisions.size()) + 1);
}

// Each text is valid JSON, so the failure comes from decoding. One bad entry after a good one
// rejects the whole list, and a missing value is refused rather than read as null, which is the
// stored form of a kept contract.
TEST(DecisionLog, DecodeRejectsMalformedEntries) {
  struct Case {
    const char* json;
    const char* message;  // checked when not empty
  };
  const Case cases[] = {
      {R"([{"kind": "pass", "value": -1}])", "unknown decision \"pass\""},
      {R"([{"kind": "Bid", "value": -1}])", "unknown decision \"Bid\""},
      {R"([{"kind": "", "value": -1}])", "unknown decision \"\""},
      {R"([{"value": -1}])", ""},
      {R"([{"kind": 0, "value": -1}])", ""},
      {R"([{"kind": "bid"}])", ""},
      {R"([{"kind": "bid", "value": -1}, 7])", ""},
      {R"([[ "bid", -1 ]])", ""},
      {R"({"kind": "bid", "value": -1})", ""},
      {R"(null)", ""},
  };
  for (const Case& bad : cases) {
    SCOPED_TRACE(bad.json);
    try {
      DecisionLog::decode(Json::parse(bad.json));
      ADD_FAILURE() << "decoded without error";
    } catch (const FormatException& error) {
      // Tests the first character: an empty message means that just the exception type is checked.
      if (*bad.message) {
        EXPECT_STREQ(error.what(), bad.message);
      }
    }
  }
}

}  // namespace
}  // namespace ledrin
