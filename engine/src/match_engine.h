#pragma once

// Plays a whole match: deals each hand, runs a hand engine on it, scores the result, keeps the
// state that carries between hands, and stops when a seat wins (or after 500 hands). Before every
// deal it hands its owner a snapshot from which the match can be resumed.

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "controller.h"
#include "deck.h"
#include "hand_engine.h"
#include "observer.h"
#include "outcome.h"
#include "rng.h"
#include "rules.h"
#include "scoring.h"
#include "snapshot.h"
#include "task.h"

namespace ledrin {

// Whether the house rules let a dealt deck be played, or throw it back before anything is shown:
// two nines in the widow, four nines in one hand (unless they score a bonus), or a hand below the
// minimum card points.
bool dealAcceptable(const Deal& deal, const GameRules& rules);

class MatchEngine {
 public:
  using HandStartCallback = std::function<void(const MatchSnapshot&)>;

  static constexpr int kMaxHands = 500;
  static constexpr int kMaxRejectedDeals = 100;

  MatchEngine(Seats seats, std::shared_ptr<GameObserver> observer, HandStartCallback onHandStart,
              std::optional<MatchSnapshot> resumeFrom, GameRandom random, GameRules rules,
              std::optional<Deal> presetDeal = std::nullopt);

  // Plays the match to its end. Errors of a hand pass through unchanged.
  Task<MatchResult> run();

  PerSeat<Points> distributionCounts() const { return _counters.distributionCounts; }
  PerSeat<Points> barrelAttempts() const { return _counters.barrelAttempts; }
  const MatchCounters& counters() const { return _counters; }
  const std::vector<HandRecord>& history() const { return _history; }
  const GameRules& rules() const { return _rules; }

  // Overwrites the parts of the state that are given; for the test board only.
  struct DebugState {
    std::optional<PerSeat<Points>> scores;
    std::optional<PerSeat<Points>> barrelAttempts;
    std::optional<PerSeat<Points>> distributionCounts;
    std::optional<PerSeat<Points>> boltCounts;
    std::optional<PerSeat<Points>> boltsInARow;
    std::optional<bool> goldenRingArmed;
    std::optional<Points> handsSinceGoldenCheck;
  };
  void debugSetState(const DebugState& state);

  // Whether the next hand is a golden deal.
  bool goldenRingArmed() const { return _goldenRingArmed; }
  // The hand being played, if any.
  HandEngine* currentHand() const { return _currentHand; }
  // An ending to impose on the next hand; handed to it and cleared when it starts.
  std::optional<ForcedHandEnding> pendingForcedEnding;
  // Imposes an ending on the running hand, or on the next one between hands.
  void forceEnding(ForcedHandEnding ending);
  // Replaces the engine's own shuffle for every deal when set: given the previous deck, it returns
  // the next one (all 24 cards). The game server deals from a seed it committed to, because the
  // engine's random source is too small to keep a deal secret. The engine's source then draws
  // nothing for deals; a snapshot still records the deck but not the state of this callable.
  std::function<Cards(const Cards& deck)> shuffle;

 private:
  MatchSnapshot _snapshotAt(int firstBidder, int handNo) const;
  void _restore(const MatchSnapshot& snapshot);
  Deal _deal();
  Cards _shuffled();
  bool _acceptable(const Deal& deal) const;
  void _updateGoldenRing(bool made);
  HandOutcome _score(const Scoring& scoring, const HandPlayOutcome& played, const Deal& deal,
                     bool doubled) const;
  HandRecord _record(const HandPlayOutcome& played, const HandOutcome& scored, bool doubled) const;
  Task<MatchResult> _finish(std::optional<int> winner);

  Seats _seats;
  std::shared_ptr<GameObserver> _observer;
  HandStartCallback _onHandStart;
  std::optional<MatchSnapshot> _resumeFrom;
  std::optional<Deal> _presetDeal;
  GameRandom _random;
  GameRules _rules;

  MatchCounters _counters;
  std::vector<HandRecord> _history;
  Cards _deck = Deck::ordered();
  bool _goldenRingArmed = false;
  Points _handsSinceGoldenCheck = 0;
  bool _anyMadeOrderSinceGoldenCheck = false;
  HandEngine* _currentHand = nullptr;
};

}  // namespace ledrin
