#pragma once

// The screen that shows a finished match again, hand by hand and decision by decision, on the
// real table with every hand face up. The game object replays the hand from its stored start:
// decisions before the point shown at full speed, then one per step through a `ReplayGate`. A
// step back, or a jump to another hand, builds the game object again at that point.
//
// Position: `hand` (from 0) and `decision`, the decisions of that hand already made on the table.
// A hand's last decision ends it; the table then scores it and goes on to the next stored hand
// once the next deal is the stored one.

#include <QObject>
#include <QUrl>
#include <memory>
#include <optional>

#include "ledrin.h"
#include "match_archive.h"

namespace ledrin::app {

class GameAudio;
class GameSettings;
class Storage;

class ReplayPage : public QObject {
  Q_OBJECT
  Q_PROPERTY(QObject* game READ gameObject NOTIFY gameChanged)
  Q_PROPERTY(bool opened READ opened NOTIFY changed)
  Q_PROPERTY(int hand READ hand NOTIFY changed)
  Q_PROPERTY(int handCount READ handCount NOTIFY changed)
  Q_PROPERTY(int decision READ decision NOTIFY changed)
  Q_PROPERTY(int decisionCount READ decisionCount NOTIFY changed)
  Q_PROPERTY(QString state READ stateName NOTIFY changed)
  Q_PROPERTY(QString fault READ fault NOTIFY changed)
  // The match was played to its end (not left unfinished).
  Q_PROPERTY(bool recordComplete READ recordComplete NOTIFY changed)

 public:
  // Multiplies the table's pauses, as on the game page (0 in the end-to-end runs).
  static inline double pauseScale = 1.0;

  enum class State {
    closed,    // no match opened
    playing,   // the table shows the match and steps on
    ended,     // after the last stored decision: the match is over or its record ends
    diverged,  // the engine parted from the record; `fault` says where
  };

  explicit ReplayPage(QObject* parent = nullptr);
  ReplayPage(GameSettings& settings, GameAudio& audio, Storage& storage,
             QObject* parent = nullptr);
  ~ReplayPage() override;

  // Opens an archived or imported match at the start of its first hand; false when neither holds
  // it.
  Q_INVOKABLE bool open(const QString& id);
  void open(ArchivedMatch match);

  Q_INVOKABLE void forward();
  Q_INVOKABLE void back();
  // On to the point where the trick being played is complete; the last trick ends the hand, and
  // a hand already played out gives way to the next one.
  Q_INVOKABLE void nextTrick();
  Q_INVOKABLE void nextHand();
  Q_INVOKABLE void previousHand();
  // Writes the match to a file a person can share; an empty text, or the reason it failed. The
  // file's folder is where the next export or import starts.
  Q_INVOKABLE QString exportTo(const QUrl& file) const;
  // Where an export goes unless the person picks another place.
  Q_INVOKABLE QUrl suggestedExportFile() const;

  Ledrin* game() const { return _game.get(); }
  const ArchivedMatch& match() const { return _match; }
  bool opened() const { return _state != State::closed; }
  int hand() const { return _hand; }
  int handCount() const { return int(_match.hands.size()); }
  int decision() const { return int(_decision); }
  int decisionCount() const;
  State state() const { return _state; }
  QString stateName() const;
  const QString& fault() const { return _fault; }
  bool recordComplete() const { return _match.ending != MatchEnding::abandoned; }

 signals:
  void gameChanged();
  void changed();

 private:
  QObject* gameObject() const { return _game.get(); }
  // Builds the game object at `decision` of `hand`, the decisions before it made at once.
  void _build(int hand, std::size_t decision);
  void _drop();
  void _onHandStart(const MatchSnapshot& snapshot);
  void _diverge(const QString& reason);
  // The number of the hand's decisions after which its current trick is complete.
  std::size_t _endOfTrick(std::size_t from) const;

  GameSettings& _settings;
  GameAudio& _audio;
  Storage& _storage;
  ArchivedMatch _match;
  std::unique_ptr<Ledrin> _game;
  std::shared_ptr<ReplayGate> _gate;
  int _hand = 0;
  std::size_t _decision = 0;
  int _handStarts = 0;
  State _state = State::closed;
  QString _fault;
};

}  // namespace ledrin::app
