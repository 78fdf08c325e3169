#pragma once

// Hand-built archive records whose every figure is known: the archive's and the statistics' tests
// count on them.

#include "deck.h"
#include "match_archive.h"

namespace ledrin::app::fixture {

inline HandRecord record(int declarer, Points contract, bool made, std::vector<Points> scoresAfter) {
  HandRecord hand;
  hand.declarerSeat = declarer;
  hand.contract = contract;
  hand.madeContract = made;
  hand.scoresAfter = std::move(scoresAfter);
  hand.tookBolt = {false, false, false};
  hand.scoreEvents = {ScoreEvent::none, ScoreEvent::none, ScoreEvent::none};
  hand.barrelAttemptsAfter = {0, 0, 0};
  return hand;
}

inline MatchSnapshot startWith(std::vector<Points> scores, int handNo) {
  MatchSnapshot start;
  start.rngState = 1234u + std::uint32_t(handNo);
  start.deck = Deck::ordered();
  start.scores = scores;
  start.barrelAttempts = start.barrelFalls = start.distributionCounts = start.boltCounts =
      start.boltsInARow = {0, 0, 0};
  start.firstBidder = handNo % 3;
  start.handNo = handNo;
  return start;
}

// Three hands: the person declares 120 and makes it (0 → 120), the person gives up 100 (120 → 20,
// a bolt and a barrel mount for the test's sake), Anna declares and the person defends
// (20 → 45, in a golden deal). A won match ends with the person's 100 made (45 → 145), as only
// the winner's made contract ends a match; an undecided one ends after the third hand, and an
// abandoned one in the fourth, unscored.
inline ArchivedMatch threeHands(const QString& id, MatchEnding ending = MatchEnding::won) {
  ArchivedMatch match;
  match.id = id;
  match.finished = QDateTime(QDate(2026, 12, 16), QTime(17, 40, 0, 123), Qt::UTC);
  match.ending = ending;
  match.winner = ending == MatchEnding::won ? std::optional(0) : std::nullopt;
  match.difficulty = AiDifficulty::hard;
  match.matchSeed = 20261216;
  match.seats = {{"You", "person"}, {"Anna", "classic-2"}, {"Boris", "neural"}};

  ArchivedHand first{startWith({0, 0, 0}, 0),
                     {Decision{DecisionKind::bid, 120}, Decision{DecisionKind::bid, -1}},
                     record(0, 120, true, {120, 10, 5}),
                     false};
  HandRecord gaveUp = record(0, 100, false, {20, 60, 55});
  gaveUp.distributed = true;
  gaveUp.tookBolt = {true, false, false};
  gaveUp.scoreEvents = {ScoreEvent::mountedBarrel, ScoreEvent::none, ScoreEvent::none};
  ArchivedHand second{startWith({120, 10, 5}, 1), {Decision{DecisionKind::distribute, true}},
                      gaveUp, false};
  ArchivedHand third{startWith({20, 60, 55}, 2),
                     {Decision{DecisionKind::play, Json::array({21, 3})}},
                     record(1, 100, true, {45, 160, 70}),
                     true};
  match.hands = {first, second, third};
  if (ending == MatchEnding::won)
    match.hands.push_back({startWith({45, 160, 70}, 3), {Decision{DecisionKind::bid, 100}},
                           record(0, 100, true, {145, 160, 70}), false});
  if (ending == MatchEnding::abandoned)
    match.hands.push_back({startWith({45, 160, 70}, 3), {Decision{DecisionKind::bid, 100}},
                           std::nullopt, false});
  return match;
}

// The id of the n-th match of the same minute.
inline QString idNo(int n) {
  return QStringLiteral("20261216T1740000%1-0000").arg(n, 2, 10, QLatin1Char('0'));
}

}  // namespace ledrin::app::fixture
