#pragma once

// The screen of a local match: it builds the game object, saves the match at every hand start
// and every decision, and builds a new game object for a restart, an undo, a match whose
// agreements changed or a hand restarted from the test console. The QML page draws the table and
// the buttons and shows the current prompt.

#include <QObject>
#include <QVariantMap>
#include <memory>
#include <optional>

#include "cheat_board.h"
#include "ledrin.h"
#include "match_recorder.h"
#include "saved_game.h"

namespace ledrin::app {

// The neural player's files from the application's assets; none when they are not packaged.
std::optional<ModelFiles> packagedModelFiles();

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
  Q_PROPERTY(QObject* cheatBoard READ cheatBoardObject NOTIFY cheatBoardChanged)
  Q_PROPERTY(double chromeWidth READ chromeWidth NOTIFY cheatBoardChanged)
  Q_PROPERTY(QString abortError READ abortError NOTIFY abortErrorChanged)
  Q_PROPERTY(QString saveProblem READ saveProblem NOTIFY saveProblemChanged)
  Q_PROPERTY(QString saveProblemDetail READ saveProblemDetail NOTIFY saveProblemChanged)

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

  // Where the games of this page read the neural player's files.
  ModelFilesSource modelFiles = packagedModelFiles;

  Ledrin* game() const { return _game.get(); }
  // Present while the test console is available.
  CheatBoard* cheatBoard() const { return _cheatBoard.get(); }
  // The width of the button column: wider with the console's button.
  double chromeWidth() const;
  // The error that stopped the match, empty while it runs. The saved match stays as the error
  // left it, and a copy of it is put aside before a new match can replace it.
  const QString& abortError() const { return _abortError; }
  // Why the match is not being saved (a `Storage::WriteProblem` cause, and the system's words);
  // empty while every save succeeds. A failed save is tried again at the next decision, and the
  // first that succeeds clears it.
  const QString& saveProblem() const { return _saveProblem.cause; }
  const QString& saveProblemDetail() const { return _saveProblem.detail; }

  // Creates the game object when there is none, and the console's board over it when the console
  // is available and there is none.
  Q_INVOKABLE void build();
  Q_INVOKABLE void restart();
  Q_INVOKABLE void undo();
  // Restarts the current hand from its start with the console's strong hand for the seat.
  Q_INVOKABLE void restartRound(int seat);
  // True when the match was dealt under other agreements or another difficulty than the
  // settings name now; the page then tells the person and restarts.
  Q_INVOKABLE bool isStale() const;
  // The match's opponents for a seed, in the current language.
  static QStringList seatNamesFor(std::int64_t matchSeed, const QLocale& locale);

 signals:
  void gameChanged();
  void cheatBoardChanged();
  void abortErrorChanged();
  void saveProblemChanged();
  // At the start of each hand while saves keep failing, so that the notice is seen again.
  void saveStillFailing();

 private:
  QObject* gameObject() const { return _game.get(); }
  QObject* cheatBoardObject() const { return _cheatBoard.get(); }
  void _create();
  void _drop();
  void _dropCheatBoard();
  // Builds the running match again from the start of its hand, with this deal and replaying
  // these decisions.
  void _restartHand(std::optional<Deal> deal, std::vector<Decision> replay);
  void _persist();
  // The archive's record of a match that is new or resumed from the store (not of a rebuild of
  // the running one).
  void _startRecording(const LedrinSetup& setup, const std::optional<SavedGame>& saved);
  // Tells the archive's record who really sits in the opponents' seats.
  void _recordSeatedOpponents();
  // Whether the hand just played was a golden deal; the table keeps it until the next deal.
  bool _lastHandWasGolden() const;
  void _onPromptChanged();
  void _onMatchAborted(const QString& error);
  void _trace(const QString& line);

  GameSettings& _settings;
  GameAudio& _audio;
  Storage& _storage;
  std::optional<SavedGame> _saved;
  std::unique_ptr<Ledrin> _game;
  // Declared after the game: it goes first and lets go of the game as it goes.
  std::unique_ptr<CheatBoard> _cheatBoard;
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
  QString _abortError;
  Storage::WriteProblem _saveProblem;
  MatchArchive _archive;
  std::unique_ptr<MatchRecorder> _recorder;
};

}  // namespace ledrin::app
