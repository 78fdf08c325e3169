#pragma once

// The screen of a local match: it builds the game object, saves the match at every hand start
// and every decision, and builds a new game object for a restart, an undo or a match whose
// agreements changed. The QML page draws the table and the buttons and shows the current prompt.

#include <QObject>
#include <QVariantMap>
#include <memory>
#include <optional>

#include "ledrin.h"
#include "saved_game.h"

namespace ledrin::app {

// The rules (as JSON text) and difficulty a game object was made with.
struct DealtUnder {
  QString rulesJson;
  AiDifficulty difficulty = AiDifficulty::normal;
  // True unless both equal what the match was dealt under.
  bool isStale(AiDifficulty current, const GameRules& rules) const;
};

class MainGamePage : public QObject {
  Q_OBJECT
  Q_PROPERTY(QObject* game READ gameObject NOTIFY gameChanged)
  Q_PROPERTY(double chromeWidth READ chromeWidth CONSTANT)

 public:
  // Process-wide options of the application run (command-line flags): `demo` lets seat 0's own
  // computer player play; `quitAtGameOver` ends the application when the game-over overlay
  // appears, after printing "game over: <headline>".
  static inline bool demo = false;
  static inline bool quitAtGameOver = false;
  // For end-to-end runs: a fixed seed for new matches; print every live question ("question …"
  // lines) and quit after that many (0: never); end the process abruptly, as a crash would,
  // right after the given number of live decisions has been saved (0: never).
  static inline std::optional<std::int64_t> fixedSeed;
  static inline bool traceQuestions = false;
  static inline int quitAfterQuestions = 0;
  static inline int killAfterDecisions = 0;
  // Multiplies every pause of the table; 0 for runs that only need the match to play through.
  static inline double pauseScale = 1.0;

  explicit MainGamePage(QObject* parent = nullptr);
  // Resumes this saved match at the first build instead of reading the store.
  MainGamePage(std::optional<SavedGame> saved, GameSettings& settings, GameAudio& audio,
               Storage& storage, QObject* parent = nullptr);
  ~MainGamePage() override;

  Ledrin* game() const { return _game.get(); }
  double chromeWidth() const { return Ledrin::kChromeWidth; }

  // Creates the game object when there is none, and loads it.
  Q_INVOKABLE void build();
  Q_INVOKABLE void restart();
  Q_INVOKABLE void undo();
  // True when the match was dealt under other agreements or another difficulty than the
  // settings name now; the page then tells the person and restarts.
  Q_INVOKABLE bool isStale() const;
  // The score log's table.
  Q_INVOKABLE QVariantMap scoreLog() const;
  // The match's opponents for a seed, in the current language.
  static QStringList seatNamesFor(std::int64_t matchSeed, const QLocale& locale);

 signals:
  void gameChanged();

 private:
  QObject* gameObject() const { return _game.get(); }
  void _create();
  void _drop();
  void _persist();
  void _onPromptChanged();
  void _trace(const QString& line);

  GameSettings& _settings;
  GameAudio& _audio;
  Storage& _storage;
  std::optional<SavedGame> _saved;
  std::unique_ptr<Ledrin> _game;
  std::optional<std::int64_t> _restartSeed;
  std::optional<MatchSnapshot> _snapshot;
  std::optional<MatchSnapshot> _resumeSnapshot;
  std::optional<Deal> _stackedDeal;
  std::optional<std::vector<Decision>> _replay;
  DealtUnder _dealtUnder;
  // A rebuild of the running match (undo): its seed, rules and difficulty, whatever the settings
  // say now, so that the opponents and the deal stay the same.
  struct SameMatch {
    std::int64_t matchSeed;
    GameRules rules;
    AiDifficulty difficulty;
  };
  std::optional<SameMatch> _sameMatch;
  int _questionsTraced = 0;
  int _decisionsSaved = 0;
};

// The neural player's files from the application's assets; none when they are not packaged.
std::optional<ModelFiles> packagedModelFiles();

}  // namespace ledrin::app
