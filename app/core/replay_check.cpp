/*
 * Plays each stored hand again in an engine of its own and compares how the run stops with what
 * the match says. The engine's callbacks leave a run by throwing, `replayHand` turns each way out
 * into a `HandReplay`, and `checkHand` judges it. `findReplayFault` first compares the opening
 * deal with the one the seed gives, then takes the hands in order. Each hand starts from its
 * stored snapshot and has to lead to the next stored one, which links the later hands to that
 * first deal.
 */
#include "replay_check.h"

#include <memory>

#include "errors.h"
#include "match_archive.h"
#include "match_engine.h"
#include "random_seat.h"
#include "replay.h"

namespace ledrin::app {

namespace {

// Thrown from the engine's callbacks to stop the run where the check has seen enough.
struct NextDealReached {
  // Held by value, because it is read after the engine's callback has been unwound.
  MatchSnapshot snapshot;
};
// Like `NextDealReached`, it does not derive from `std::exception`, so the handler for engine
// errors in `replayHand` cannot take it for one.
struct LogRanOut {};

// How one stored hand ended when played again.
struct HandReplay {
  // Starts as `error`, and the handler for engine errors relies on that: it fills in only the
  // text.
  enum class End { nextDeal, logRanOut, matchOver, error } end = End::error;
  // Set only with `nextDeal`, as `result` is only with `matchOver`; `checkHand` reads each under
  // its own case without testing it.
  std::optional<MatchSnapshot> nextStart;
  std::optional<MatchResult> result;
  std::size_t decisionsTaken = 0;
  QString error;
};

HandReplay replayHand(const ArchivedMatch& match, const ArchivedHand& hand) {
  auto log = std::make_shared<DecisionLog>();
  // One cursor serves all the seats, since the hand's decisions are stored as a single sequence.
  auto cursor = std::make_shared<ReplayCursor>(hand.decisions, [] { throw LogRanOut{}; });
  Seats seats;
  for (int seat = 0; seat < kSeatCount; ++seat)  // the inner seats are never asked
    seats[seat] = std::make_shared<ReplayingSeat>(std::make_shared<RandomSeat>(GameRandom(seat)),
                                                  cursor, log);
  bool started = false;
  auto onHandStart = [&started](const MatchSnapshot& snapshot) {
    // The first call reports the start of this hand and only sets the flag; the second means the
    // hand is over and the next one has been dealt.
    if (std::exchange(started, true)) throw NextDealReached{snapshot};
  };
  MatchEngine engine(seats, std::make_shared<GameObserver>(), onHandStart, hand.start,
                     GameRandom(match.matchSeed), match.rules);
  HandReplay replay;
  try {
    replay.result = runSync(engine.run());
    replay.end = HandReplay::End::matchOver;
  } catch (const NextDealReached& next) {
    replay.end = HandReplay::End::nextDeal;
    replay.nextStart = next.snapshot;
  } catch (const LogRanOut&) {
    replay.end = HandReplay::End::logRanOut;
  } catch (const std::exception& error) {
    replay.error = QString::fromUtf8(error.what());
  }
  // Read after the handlers, so the count is right however the run stopped.
  replay.decisionsTaken = cursor->position();
  return replay;
}

// The match's first start as the engine deals it from the match seed alone.
MatchSnapshot firstStart(const ArchivedMatch& match) {
  Seats seats;
  for (int seat = 0; seat < kSeatCount; ++seat)
    seats[seat] = std::make_shared<RandomSeat>(GameRandom(seat));
  // Without a start to resume from, the engine deals from the seed, and the callback stops it at
  // that first deal before a decision is needed.
  MatchEngine engine(
      seats, std::make_shared<GameObserver>(),
      [](const MatchSnapshot& snapshot) { throw NextDealReached{snapshot}; }, std::nullopt,
      GameRandom(match.matchSeed), match.rules);
  try {
    runSync(engine.run());
  } catch (const NextDealReached& first) {
    return first.snapshot;
  }
  throw StateError("the engine played a match without dealing");
}

// The record the replay scored for the hand, none when it was thrown in.
std::optional<HandRecord> scoredRecord(const ArchivedHand& hand,
                                       const std::vector<HandRecord>& historyAfter) {
  // The history grows by one when a hand is scored: from a start with 4 records, 5 afterwards give
  // the fifth, while 4 mean the hand was thrown in.
  if (historyAfter.size() > hand.start.history.size()) return historyAfter.back();
  return std::nullopt;
}

std::optional<QString> checkHand(const ArchivedMatch& match, std::size_t index,
                                 const HandReplay& replay) {
  const ArchivedHand& hand = match.hands[index];
  const bool last = index + 1 == match.hands.size();
  switch (replay.end) {
    case HandReplay::End::error:
      return QStringLiteral("the engine refused a decision: %1").arg(replay.error);
    case HandReplay::End::logRanOut:
      // Running out is accepted only in the last hand and only without a record, as when a match
      // was left in the middle of a hand.
      if (!last || hand.record) return QStringLiteral("the decisions end before the hand does");
      return std::nullopt;
    case HandReplay::End::matchOver:
      if (!last) return QStringLiteral("the match ends before its last stored hand");
      // A hand that ends after 38 of 40 stored decisions is refused even if its score agrees.
      if (replay.decisionsTaken < hand.decisions.size())
        return QStringLiteral("decisions are left over when the hand ends");
      if (scoredRecord(hand, replay.result->history) != hand.record)
        return QStringLiteral("the hand scores differently from its record");
      if (replay.result->winner != match.winner)
        return QStringLiteral("the match has another winner than the stored one");
      return std::nullopt;
    case HandReplay::End::nextDeal:
      if (replay.decisionsTaken < hand.decisions.size())
        return QStringLiteral("decisions are left over when the hand ends");
      if (scoredRecord(hand, replay.nextStart->history) != hand.record)
        return QStringLiteral("the hand scores differently from its record");
      // `last` is tested first, because the final hand has no stored start after it.
      if (!last && *replay.nextStart != match.hands[index + 1].start)
        return QStringLiteral("the next deal differs from the stored one");
      // Only an abandoned match may stop where the engine would deal again.
      if (last && match.ending != MatchEnding::abandoned)
        return QStringLiteral("the match goes on after its last stored hand");
      return std::nullopt;
  }
  return std::nullopt;
}

}  // namespace

std::optional<ReplayFault> findReplayFault(const ArchivedMatch& match) {
  if (match.hands.empty()) return std::nullopt;
  // The test console may deal the first hand itself; the rest of the start is the seed's.
  MatchSnapshot first = match.hands.front().start;
  // Only this copy loses the preset deck; `replayHand` still starts from the stored snapshot with
  // it.
  first.presetDeck.reset();
  if (firstStart(match) != first)
    return ReplayFault{0, 0, QStringLiteral("the first deal is not the one the match seed gives")};
  for (std::size_t index = 0; index < match.hands.size(); ++index) {
    const HandReplay replay = replayHand(match, match.hands[index]);
    // The first fault ends the check. A wrong start in `hands[3]` is reported for index 2, the
    // hand whose replay deals it.
    if (std::optional<QString> reason = checkHand(match, index, replay))
      return ReplayFault{int(index), replay.decisionsTaken, *reason};
  }
  return std::nullopt;
}

}  // namespace ledrin::app
