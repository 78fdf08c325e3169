#pragma once

// The game object of the table screen: one match on screen. It owns the felt, the card table, the
// observer and, in a local match, the engine with its three seats (the person at seat 0, computer
// players at 1 and 2). It is also the person's point of contact: each question of the engine
// becomes a prompt for the game page, or a pending card play or give-away answered by taps on
// the cards. One object lives for one match, restart, undo or restarted hand; the page builds a
// new one each time.

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QVariantMap>
#include <functional>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

#include "ai/ai_difficulty.h"
#include "background.h"
#include "card_table.h"
#include "hint_advisor.h"
#include "human_controller.h"
#include "match_engine.h"
#include "neural/neural_service.h"
#include "prompts.h"
#include "replay.h"
#include "replay_gate.h"
#include "snapshot.h"
#include "table_observer.h"

namespace ledrin::app {

class CheatBoard;
class GameAudio;
class GameSettings;
struct SeatStats;

// What a local match is built from.
struct LedrinSetup {
  AiDifficulty difficulty = AiDifficulty::normal;
  std::int64_t matchSeed = 0;
  std::function<void()> onMatchEnded;
  // The match's end as the game-over overlay shows it: the winner, if any, and every hand.
  std::function<void(const MatchSummary&)> onMatchFinished;
  std::function<void(const MatchSnapshot&)> onSnapshot;
  QStringList seatNames;
  // Decisions of the current hand to replay before play goes live; empty for a fresh match.
  std::vector<Decision> replayDecisions;
  std::optional<MatchSnapshot> resumeFrom;
  GameRules rules;
  std::optional<Deal> stackedDeal;
  // A person watching: the seat's own computer player answers every question of seat 0, and
  // notices close by themselves after a reading pause (the game-over overlay stays).
  bool demo = false;
  // Multiplies every pause of the table (see `TableObserver::pauseScale`).
  double pauseScale = 1.0;
  // A stored hand shown again instead of played: `decisions` are the hand's stored decisions from
  // the point the table opens at (those before it go in `replayDecisions`), answered one per step
  // of `gate` by every seat alike. Nobody is asked, hidden cards lie face up and notices close by
  // themselves.
  struct SteppedReplay {
    std::shared_ptr<ReplayGate> gate;
    std::vector<Decision> decisions;
  };
  std::optional<SteppedReplay> stepped;
  // Called with one line for every question the engine asks any seat live (not while a resumed
  // hand replays): the hand, the decisions so far in it, the seat, the question and where every
  // card lies. Two runs that stand at the same point print the same line.
  std::function<void(const QString&)> traceQuestion;
};

// Where the neural player's model files come from; none means "not available".
using ModelFilesSource = std::function<std::optional<ModelFiles>()>;

class Ledrin : public QObject, public HumanQuestions, public TablePrompter, public TableTexts {
  Q_OBJECT
  Q_PROPERTY(bool loaded READ loaded NOTIFY loadedChanged)
  Q_PROPERTY(QObject* table READ tableObject NOTIFY loadedChanged)
  Q_PROPERTY(QObject* background READ backgroundObject CONSTANT)
  Q_PROPERTY(bool catchingUp READ catchingUp NOTIFY catchingUpChanged)
  Q_PROPERTY(bool undoAvailable READ undoAvailable NOTIFY undoAvailableChanged)
  Q_PROPERTY(QObject* currentPrompt READ currentPromptObject NOTIFY currentPromptChanged)
  Q_PROPERTY(int tableMoves READ tableMoves NOTIFY tableMovesChanged)
  Q_PROPERTY(bool networked READ networked CONSTANT)
  Q_PROPERTY(bool hasLastTrick READ hasLastTrick NOTIFY scoreboardChanged)
  Q_PROPERTY(QString hintState READ hintState NOTIFY hintStateChanged)

 public:
  Ledrin(LedrinSetup setup, GameSettings& settings, GameAudio& audio,
         ModelFilesSource modelFiles = {}, QObject* parent = nullptr);
  // The online table: no engine; the network driver drives the observer and asks the person.
  static std::unique_ptr<Ledrin> network(std::function<void()> onTableChanged,
                                         QStringList seatNames, GameRules rules,
                                         GameSettings& settings, GameAudio& audio,
                                         double pauseScale = 1.0);
  ~Ledrin() override;

  // ---- lifecycle ----
  // Lays the table out and, locally, starts the match. The neural player loads first when the
  // difficulty asks for it.
  Q_INVOKABLE void load();
  bool loaded() const { return _table != nullptr; }
  // Leaves the screen: questions asked from now on never complete.
  void remove();
  // Removes the game and deletes it on the next turn of the event loop, so that a button handler
  // that asked for this returns into living objects.
  static void retire(std::unique_ptr<Ledrin> game);
  bool removed() const { return _removed; }
  Q_INVOKABLE void setScreenSize(double width, double height);
  void setSafeInsets(const SafeInsets& insets);
  void setChromeWidth(double width);

  // ---- for the game page ----
  bool catchingUp() const { return _catchingUp; }
  bool undoAvailable() const { return _undoAvailable; }
  Prompt* currentPrompt() const { return _currentPrompt; }
  int tableMoves() const { return _tableMoves; }
  bool networked() const { return _networked; }
  bool canUndo() const;
  std::optional<std::size_t> previousPromptMark() const { return _previousPromptMark; }
  const DecisionLog& decisions() const { return *_decisions; }
  std::vector<HandRecord> history() const;
  // The score log's table of the hands so far.
  Q_INVOKABLE QVariantMap scoreLog() const;
  // The last trick taken this hand, for the last-trick view: "cards", each with the "seat" that
  // played it, its "name", "faceKey" and "court", in playing order; "takenBy", the line naming
  // who took it; "winner", the taker's seat. Empty before the first trick of a hand is taken.
  bool hasLastTrick() const;
  Q_INVOKABLE QVariantMap lastTrickView() const;
  const QStringList& seatNames() const { return _seatNames; }
  const GameRules& rules() const { return _setup.rules; }
  std::int64_t matchSeed() const { return _setup.matchSeed; }
  AiDifficulty difficulty() const { return _setup.difficulty; }
  const std::optional<MatchResult>& matchResult() const { return _matchResult; }
  // The top of a prompt `height` high and `width` wide at that anchor (a `PromptAnchor`), and
  // the widest a prompt under the trick row may be beside the person's plate.
  Q_INVOKABLE double anchorY(int anchor, double height = 38, double width = 0) const;
  Q_INVOKABLE double anchoredWidth() const;
  // The top of the band for a dialog `width` wide centred on the table: as high as it can go
  // without covering the page's buttons or an opponent's fan or plate.
  Q_INVOKABLE double dialogTop(double width) const;
  // The bottom of that band: above the person's plate and the hand's corner indices.
  Q_INVOKABLE double dialogBottom(double width) const;
  Completer<void> holdQuestions();
  Q_INVOKABLE void resumeQuestions();
  // Called after every change of the decision log, except while a resumed hand catches up.
  std::function<void(const DecisionLog&)> onDecisionLogged;
  // Fresh seat names in the current language.
  std::function<QStringList()> seatNamesSource;
  // Online: after every scoreboard refresh.
  std::function<void()> onTableChanged;
  // Online: the hand records the driver supplies.
  std::vector<HandRecord> onlineHistory;
  // Online: the seat's display name, shown on its plate at once when the table is up.
  void setSeatName(int seat, const QString& name);
  // Online: the result the server announced.
  void setMatchResult(MatchResult result) { _matchResult = std::move(result); }
  // Completes once the table is laid out (at once when it already is).
  Task<void> whenLoaded();
  bool peekHiddenCards() const;
  void setPeekHiddenCards(bool peek);

  // ---- parts, for the driver, the test board and tests ----
  CardTable* table() const { return _table.get(); }
  TableObserver* observer() const { return _observer.get(); }
  MatchEngine* engine() const { return _engine.get(); }
  HumanController* human() const { return _human.get(); }
  Background& background() { return *_background; }
  NeuralService* neuralService() const { return _neuralService.get(); }
  // Answers whatever the person is being asked, as a cautious player would; false when nothing
  // was asked.
  Q_INVOKABLE bool releaseOutstandingQuestion();
  // Fast-forward from now on, as when a resumed hand catches up.
  void runDealWithoutPacing() { _setFastForward(true); }
  // One-shot hook at the next hand start.
  std::function<void()> onHandStart;
  // The test console's board, which registers itself here; its counters win on the plates.
  QPointer<CheatBoard> cheatBoard;
  void refreshScoreboard() { _refreshScoreboard(); }

  // ---- hints ----
  // "none" (no question of the person's a hint can answer, or an online table), "ready",
  // "thinking" (the advisor is at work) or "shown" (its choice is highlighted).
  QString hintState() const { return _hintState; }
  // Asks the advisor about the open question; its choice is highlighted, never answered.
  Q_INVOKABLE void requestHint();

  // ---- touch input on the person's cards, in table coordinates ----
  Q_INVOKABLE void tapDown(double x, double y);
  Q_INVOKABLE void tapUp(double x, double y);
  Q_INVOKABLE void tapCancel();
  Q_INVOKABLE void dragUpdate(double startX, double startY);
  Q_INVOKABLE void dragEnd();

  // ---- keyboard play on the person's cards ----
  // The arrows walk the table's keyboard focus over the cards the person may play or give away
  // (see `CardTable::moveKeyboardFocus`), Up lifts the focused card as a first tap would, and
  // Enter plays it, or picks it for the give-away, as a tap on it would. Each returns whether the
  // key did anything, so that the page lets the others go on.
  //
  // A key given while the table moves on between two of the person's questions (the give-away's
  // cards flying, the opponents' cards) is kept and taken, in order, once the next card question
  // is open, instead of vanishing: the person may choose their card while the cards still fly.
  // An Enter kept so is dropped when a dialog comes first, which it could not have been meant for.
  Q_INVOKABLE bool keyStep(int step);
  Q_INVOKABLE bool keyRaise();
  Q_INVOKABLE bool keyActivate();
  static constexpr int kMaxHeldKeys = 8;

  // ---- HumanQuestions ----
  Task<Bid> askBid(BidContext context) override;
  Task<std::optional<Points>> askRaise(RaiseContext context) override;
  Task<CardGifts> askDiscard(DiscardContext context) override;
  Task<bool> askDistribute(DiscardContext context) override;
  Task<bool> askHiddenGame(HiddenGameContext context) override;
  Task<bool> askUnhide(UnhideContext context) override;
  Task<Play> askPlay(PlayContext context) override;

  // ---- TablePrompter ----
  Task<void> acknowledge() override;
  Task<void> acknowledgeTrick() override;
  Task<void> confirmWidow(int declarerSeat) override;
  Task<void> showAuctionWon(int seat, Points contract) override;
  Task<void> showRoundOver(RoundSummary summary) override;
  Task<void> showGameOver(MatchSummary summary) override;

  // ---- TableTexts ----
  QString marriage(int seat, Suit suit, Points points) const override;
  QString playingContract(int seat, Points contract) const override;
  QString hiddenGame(int seat) const override;
  QString unhide(int seat) const override;
  QString gaveUp(int seat) const override;
  QString giftTo(int seat) const override;
  QString contractBubble(Points contract, bool dark) const override;
  QString passBubble() const override;
  QString redeal() const override;
  QString goldenDeal() const override;
  QString giveAwayCards(int count) const override;
  QString seatName(int seat) const override { return _seatNames.value(seat); }
  // The plate label of a seat: seat 0's name only with "show You on the table" on.
  QString tableLabel(int seat) const;

 signals:
  void loadedChanged();
  void catchingUpChanged();
  void undoAvailableChanged();
  void currentPromptChanged();
  void tableMovesChanged();
  // The plates were refreshed: a score, a counter or the barrel may have changed.
  void scoreboardChanged();
  // The match task ended with an error; the table stays as it was.
  void matchAborted(const QString& error);
  // A tap on the middle row with no card of the person's under it: show the last trick.
  void lastTrickRequested();
  // A tap on a seat's plate: show the score log, which says what the plate's numbers are.
  void scoreLogRequested();
  void hintStateChanged();

 private:
  struct NetworkTag {};
  Ledrin(NetworkTag, GameSettings& settings, GameAudio& audio);

  QObject* tableObject() const { return _table.get(); }
  QObject* backgroundObject() const { return _background.get(); }
  QObject* currentPromptObject() const { return _currentPrompt; }

  Task<void> _load();
  void _buildLocalMatch(std::shared_ptr<NeuralService> service);
  // The person and the two computer players, or every seat stepping through a stored hand.
  Seats _playingSeats();
  Seats _steppedSeats() const;
  std::shared_ptr<PlayerController> _opponent(int seat,
                                              const std::shared_ptr<NeuralService>& service);
  Task<void> _runMatch();
  void _abort(const QString& error);
  void _onHandStart(const MatchSnapshot& snapshot);
  void _onDecisionsChanged();
  void _setFastForward(bool on);
  void _setCatchingUp(bool on);
  void _refreshScoreboard();
  int _boltsShown(int seat, const SeatStats& stats) const;
  void _onSettingsChanged();
  void _paintSeatLabels();
  void _markTableMoved();
  void _traceQuestion(int seat, const std::string& question);
  void _repositionTable();

  // Publishes the prompt, waits for its answer, then takes it down.
  template <class P>
  auto _ask(std::unique_ptr<P> prompt) -> decltype(prompt->answer());
  Task<void> _questionsAllowed();
  Task<void> _notice(std::unique_ptr<NoticePrompt> prompt);
  void _setCurrentPrompt(Prompt* prompt);
  void _markPrompt();
  void _setUndoAvailable(bool available);
  Task<Cards> _collectDiscardPicks(const DiscardContext& context);

  // The questions a hint can answer.
  using HintQuestion =
      std::variant<std::monostate, BidContext, RaiseContext, DiscardContext, PlayContext>;
  void _offerHint(HintQuestion question);
  void _withdrawHint();
  void _setHintState(const QString& state);
  Task<void> _advise(HintQuestion question, int serial);

  void _submitPlay(CardComponent* card);
  void _pickForDiscard(CardComponent* card);
  // The alert for a card that may not be taken; a card of the hand outside the legal ones also
  // gets its reason and the legal cards marked.
  void _reject(CardComponent* refused);
  // "Give a card to …" for the receiver of the next pick.
  void _cueNextReceiver();
  void _chainPickAnimation(Card card, int slot);
  // The keyboard's part of the card questions; see `keyStep`.
  enum class CardKey { left, right, raise, activate };
  bool _applyKey(CardKey key);
  bool _holdKey(CardKey key);
  void _releaseHeldKeys();

  LedrinSetup _setup;
  GameSettings& _settings;
  GameAudio& _audio;
  ModelFilesSource _modelFiles;
  bool _networked = false;
  QStringList _seatNames;

  std::shared_ptr<DecisionLog> _decisions = std::make_shared<DecisionLog>();
  bool _catchingUp = false;
  bool _undoAvailable = false;
  Prompt* _currentPrompt = nullptr;
  int _tableMoves = 0;
  std::unique_ptr<Background> _background;
  std::unique_ptr<CardTable> _table;
  std::shared_ptr<TableObserver> _observer;
  std::shared_ptr<NeuralService> _neuralService;
  std::shared_ptr<ClassicAi> _humanAi;
  std::shared_ptr<HumanController> _human;
  std::shared_ptr<ReplayCursor> _replayCursor;
  std::unique_ptr<MatchEngine> _engine;
  std::optional<MatchResult> _matchResult;
  SafeInsets _safeInsets;
  double _chromeWidth = kChromeWidth;
  QSizeF _screenSize{800, 600};
  std::optional<std::size_t> _previousPromptMark, _currentPromptMark;
  std::optional<Completer<Play>> _pendingPlay;
  std::optional<PlayContext> _pendingPlayContext;
  std::optional<Completer<Cards>> _pendingDiscard;
  Cards _discardPicks;
  int _discardsNeeded = 0;
  Cards _discardable;
  // The names the give-away's picks go to, in pick order.
  QStringList _pickReceivers;
  std::vector<Task<void>> _pickAnimations;
  std::shared_ptr<Completer<void>> _picksSettled;
  std::vector<CardKey> _heldKeys;
  std::optional<Completer<void>> _questionGate;
  QString _localeName;
  int _handNo = 0;
  bool _removed = false;
  QMetaObject::Connection _settingsConnection;
  // Root tasks, destroyed before the engine and seats they run on.
  std::optional<Task<void>> _loading;
  std::optional<Task<void>> _match;
  // Online: the flight of the card the person just played, until the next one.
  std::optional<Task<void>> _ownCardFlight;
  // Hints: the advisor (local matches only), the open question, its serial number (a newer
  // question makes older advice stale) and the advisor's running task, which goes first.
  std::unique_ptr<HintAdvisor> _advisor;
  HintQuestion _hintQuestion;
  int _hintSerial = 0;
  QString _hintState = QStringLiteral("none");
  std::optional<Task<void>> _hintTask;
};

}  // namespace ledrin::app
