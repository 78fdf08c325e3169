#pragma once

// The test console of test installations: a hidden panel on the game page that edits the running
// local match (scores, the barrel, bolts, distributions, barrel tries), shows the hidden cards,
// arms a golden deal, ends the current hand on autopilot with a chosen outcome and restarts the
// hand with a strong hand for any seat. Nothing in normal play depends on it.

#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <initializer_list>
#include <optional>

#include "deck.h"
#include "match_engine.h"
#include "outcome.h"

namespace ledrin::app {

class GameAudio;
class Ledrin;

// Unlocks the console for the life of the process: enough taps on the version label of the about
// panel, on a test installation. Nothing of it is stored.
class CheatUnlock : public QObject {
  Q_OBJECT
  Q_PROPERTY(bool unlocked READ unlocked NOTIFY changed)
  Q_PROPERTY(bool available READ available NOTIFY changed)

 public:
  static constexpr int kUnlockingTaps = 10;

  static CheatUnlock& instance();
  explicit CheatUnlock(GameAudio& audio, QObject* parent = nullptr);

  int taps() const { return _taps; }
  bool unlocked() const { return _unlocked; }
  // A test installation with the console unlocked.
  bool available() const;
  Q_INVOKABLE void tapVersion();

 signals:
  void changed();

 private:
  GameAudio& _audio;
  int _taps = 0;
  bool _unlocked = false;
};

// The console's hold on one game object. It registers itself as the game's `cheatBoard`, so that
// the scoreboard shows the counters set here rather than the ones the history gives.
class CheatBoard : public QObject {
  Q_OBJECT
  Q_PROPERTY(bool usable READ usable NOTIFY changed)
  Q_PROPERTY(bool endingRound READ endingRound NOTIFY changed)
  Q_PROPERTY(bool goldenNextDeal READ goldenNextDeal WRITE setGoldenNextDeal NOTIFY changed)
  Q_PROPERTY(bool peeking READ peeking WRITE setPeeking NOTIFY changed)
  Q_PROPERTY(int barrelThreshold READ barrelThreshold NOTIFY changed)
  // Per seat: name, score, onBarrel, barrelTries, bolts, passes.
  Q_PROPERTY(QVariantList seats READ seats NOTIFY changed)

 public:
  // Counters shown on the plates in place of the match statistics, per seat.
  struct Overrides {
    PerSeat<std::optional<Points>> bolts;
    PerSeat<std::optional<Points>> passes;
    PerSeat<std::optional<Points>> barrelTries;
  };

  explicit CheatBoard(Ledrin& game, QObject* parent = nullptr);
  ~CheatBoard() override;

  // The seat gets the four heart honours, the ace and ten of spades and the ace of clubs; the
  // rest of the deck, in index order, fills the other seats in seat order and then the widow.
  static Deal stackedDealFor(int seat);

  // A local match: there is an engine to move.
  bool usable() const;
  bool endingRound() const { return _state == State::endingRound; }
  int barrelThreshold() const;
  const Overrides& overrides() const { return _overrides; }
  QVariantList seats() const;

  Q_INVOKABLE int scoreOf(int seat) const;
  Q_INVOKABLE bool onBarrelAt(int seat) const;
  Q_INVOKABLE int boltsOf(int seat) const;
  Q_INVOKABLE int passesOf(int seat) const;
  Q_INVOKABLE int barrelTriesOf(int seat) const;

  Q_INVOKABLE void setScore(int seat, int value);
  // Off takes a seat that sits exactly on the threshold down by the barrel penalty; a seat
  // elsewhere keeps its score.
  Q_INVOKABLE void setOnBarrel(int seat, bool on);
  // Counters never go below 0.
  Q_INVOKABLE void setBolts(int seat, int value);
  Q_INVOKABLE void setPasses(int seat, int value);
  Q_INVOKABLE void setBarrelTries(int seat, int value);

  bool goldenNextDeal() const;
  void setGoldenNextDeal(bool on);
  bool peeking() const;
  void setPeeking(bool on);

  // Plays the rest of the hand out on autopilot and scores it as though it had ended this way;
  // the person decides again from the next hand on.
  void endRound(ForcedHandEnding ending);
  // `endRound` by the ending's name: "madeContract", "failedContract" or "distributed".
  Q_INVOKABLE void endRoundAs(const QString& ending);
  // Forgets every override and takes the peek off; scores stay.
  Q_INVOKABLE void reset();
  // Lets go of the game object; the board does nothing from then on.
  void dispose();

 signals:
  void changed();

 private:
  enum class State { attached, endingRound, disposed };
  using CounterField = PerSeat<Points> MatchCounters::*;
  using StateField = std::optional<PerSeat<Points>> MatchEngine::DebugState::*;
  struct EngineCounter {
    CounterField counter;
    StateField field;
  };

  MatchEngine* _engine() const;
  int _counterOf(const PerSeat<std::optional<Points>>& override, CounterField counter,
                 int seat) const;
  // Writes the value into the engine's counters for the seat; false without an engine.
  bool _writeEngine(int seat, Points value, std::initializer_list<EngineCounter> counters);
  void _setCounter(PerSeat<std::optional<Points>>& override, int seat, int value,
                   std::initializer_list<EngineCounter> counters);
  void _restoreAfterEnding();
  void _publish();

  QPointer<Ledrin> _game;
  State _state = State::attached;
  Overrides _overrides;
  // The person's automatic flags from before an "end this round", put back at the next hand.
  bool _savedAutoBid = false;
  bool _savedAutoDiscard = false;
};

}  // namespace ledrin::app
