#pragma once

// Builds the archive record of the local match being played, hand by hand, and hands it to the
// archive when the match ends or is abandoned. Between hands it keeps the record so far in the
// archive's `current.json` (written whole, like every archive file), so a match resumed after the
// application was closed still archives every hand.
//
// Exactly once: a match gets a key when it starts, kept in `current.json` and taken up on resume.
// The archive holds one match per key, so the end sequence (archive the match, clear the saved
// match) may be cut anywhere: a resumed save that plays to its end again, or the kept record seen
// by the next match, finds its key archived and adds no second copy.
//
// A hand's record is the newest entry of the snapshot that starts the next hand (or of the
// match's result); a hand thrown in after the widow adds no record and stays unscored.

#include <optional>
#include <vector>

#include "match_archive.h"
#include "outcome.h"

namespace ledrin::app {

// What a match is, apart from its hands.
struct MatchHeader {
  GameRules rules;
  AiDifficulty difficulty = AiDifficulty::normal;
  std::int64_t matchSeed = 0;
  std::vector<ArchivedSeat> seats;
};

class MatchRecorder {
 public:
  static constexpr const char* kCurrentFile = "current.json";

  // A fresh match (a record kept of an earlier match is archived first: as abandoned when it was
  // left unfinished, with its ending when the archive had refused it, not at all when the archive
  // has it), or one resumed at `resumedAt` with the decisions already taken in that hand: the
  // hands before it kept in `current.json` are taken up with the match's key when they belong to
  // this match (same seed). The caller keeps the record before it saves the match at a new hand
  // (`handStarted` first), so a stop in between loses no decision.
  MatchRecorder(MatchArchive& archive, MatchHeader header,
                const std::optional<MatchSnapshot>& resumedAt = std::nullopt,
                std::vector<Decision> resumedDecisions = {});

  // Who really plays seats 1 and up, and so at which difficulty: known only once the game has
  // loaded, when the neural player's files were read or refused.
  void seatOpponents(const QString& kind, AiDifficulty difficulty);
  // The engine's snapshot at a hand's start. `previousWasGolden`: the hand before it was a golden
  // deal.
  void handStarted(const MatchSnapshot& snapshot, bool previousWasGolden);
  // The running hand's decisions so far.
  void decisionsChanged(std::vector<Decision> decisions);
  // The match is over (`winner` none: no winner within the hand limit), with the match's history:
  // archived with its last hand's record; false when the archive refused it or it was archived
  // already.
  bool finish(std::optional<int> winner, const std::vector<HandRecord>& history,
              bool lastWasGolden);
  // Ended before its end ("New game"): archived as abandoned if any hand was dealt.
  bool abandon();

  const ArchivedMatch& record() const { return _match; }
  // The match ended and the archive could not take it: the saved match should stay, so that the
  // next start plays it to its end again and archives it then.
  bool refused() const { return _refused; }

 private:
  QString _currentPath() const;
  void _archiveLeftOver(std::optional<ArchivedMatch> left);
  void _completeRunningHand(const std::vector<HandRecord>& history, bool golden);
  bool _keep(ArchivedMatch kept) const;
  void _keepRunning() const;
  bool _send(MatchEnding ending, std::optional<int> winner);

  MatchArchive& _store;
  ArchivedMatch _match;
  bool _done = false;
  bool _refused = false;
};

}  // namespace ledrin::app
