#pragma once

// The engine's observer on the table screen. The engine awaits every notification, so this sets
// the pace of a match: it moves the cards, shows banners and bubbles, plays the sounds, keeps the
// running scores and hand points the plates show, and then either waits a beat scaled by the
// animation speed or asks the person to acknowledge. Online, the network driver makes the same
// calls from server events.

#include <QObject>
#include <QString>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "card_table.h"
#include "match_stats.h"
#include "observer.h"

namespace ledrin::app {

class GameAudio;
class GameSettings;

// The acknowledgements and result screens the observer asks of the person.
class TablePrompter {
 public:
  virtual ~TablePrompter() = default;
  virtual Task<void> acknowledge() = 0;
  virtual Task<void> acknowledgeTrick() = 0;
  virtual Task<void> confirmWidow(int declarerSeat) = 0;
  virtual Task<void> showAuctionWon(int seat, Points contract) = 0;
  virtual Task<void> showRoundOver(RoundSummary summary) = 0;
  virtual Task<void> showGameOver(MatchSummary summary) = 0;
};

// The localised texts of the banner and the bubbles; seat 0 reads in the second person.
class TableTexts {
 public:
  virtual ~TableTexts() = default;
  virtual QString marriage(int seat, Suit suit, Points points) const = 0;
  virtual QString playingContract(int seat, Points contract) const = 0;
  virtual QString hiddenGame(int seat) const = 0;
  virtual QString unhide(int seat) const = 0;
  virtual QString gaveUp(int seat) const = 0;
  virtual QString giftTo(int seat) const = 0;
  virtual QString contractBubble(Points contract, bool dark) const = 0;
  virtual QString passBubble() const = 0;
  virtual QString redeal() const = 0;
  virtual QString goldenDeal() const = 0;
  virtual QString giveAwayCards(int count) const = 0;
  // The seat's name as the table shows it under a card the seat played.
  virtual QString seatName(int seat) const = 0;
};

// A trick as it was taken: each card with the seat that played it, in playing order, and the
// seat that took it.
struct TakenTrick {
  std::vector<std::pair<int, Card>> plays;
  int winner = -1;
};

// The pauses of the table in milliseconds, from the settings' speed. Each keeps its minimum even
// in fast-forward, where the base beat is 0; the observer then skips every pause anyway.
struct TablePacing {
  int turnDelay = 0;
  int glance = 0;
  int read = 0;
  // A completed trick stays this long before it is collected: the third card lands as the
  // trick ends, and a shorter hold let it go by unread.
  int trickHold = 0;
  int cardBeat = 0;
  int bidBeat = 0;
  int widowStudy = 0;

  // From the base beat: slow 550, normal 350, fast 150, instant 80, fast-forward 0.
  static TablePacing forBeat(int turnDelayMs);
  // Every pause multiplied by `factor` (0 leaves pauses of no length).
  TablePacing scaled(double factor) const;
  friend bool operator==(const TablePacing&, const TablePacing&) = default;
};

class TableObserver : public GameObserver {
 public:
  static constexpr int kFlashMs = 2000;

  TableObserver(CardTable& table, TableTexts& texts, std::function<void()> onScoresChanged,
                TablePrompter& prompter, GameSettings& settings, GameAudio& audio);

  Task<void> onDeal(const Deal& deal) override;
  Task<void> onGoldenDeal() override;
  Task<void> onBid(int seat, Bid bid) override;
  Task<void> onAuctionWon(int declarer, Points contract) override;
  Task<void> onHiddenGame(int declarer, Points contract) override;
  Task<void> onWidowRevealed(bool shown) override;
  Task<void> onUnhide(int declarer, Points contract) override;
  Task<void> onWidowTaken(int declarer) override;
  Task<void> onRedeal() override;
  Task<void> onDistribute(int declarer) override;
  Task<void> onGift(int toSeat, Card card, bool shown) override;
  Task<void> onContractRaised(Points contract) override;
  Task<void> onTrickStart(int trickIndex) override;
  Task<void> onMarriage(int seat, Suit suit, Points points) override;
  Task<void> onFourAcesBonus(int seat) override;
  Task<void> onCardPlayed(int seat, Card card, const Trick& trick) override;
  Task<void> onTrickWon(int winner, int points) override;
  Task<void> onHandFinished(const HandPlayOutcome& outcome) override;
  Task<void> onHandScored(const HandRecord& record) override;
  Task<void> onMatchFinished(const MatchResult& result) override;

  // Running scores from a snapshot, when a match resumes.
  void restoreScores(const PerSeat<Points>& scores);
  // Online: the person's card goes to the trick the moment it is tapped; the engine's later
  // report of it waits for that flight instead of starting another.
  Task<void> showOwnCard(Card card, int index);
  void forgetOwnCard();

  TablePacing pacing() const;

  bool skipPacing = false;
  bool localMatch = true;
  // Multiplies every pause of the table. End-to-end runs that only need the match to play
  // through set 0: the waits then last no time, while cards still fly and every step still goes
  // through the event loop.
  double pauseScale = 1.0;
  // Told the length of every pause the table starts, in milliseconds.
  std::function<void(int ms)> onPause;

  std::optional<Suit> trumpSuit;
  std::optional<int> trumpSeat;
  std::optional<int> declarerSeat;
  Points contract = 0;
  bool goldenDeal = false;
  bool hiddenGame = false;
  std::optional<HandTally> pendingTally;
  PerSeat<Points> scores{};
  PerSeat<Points> handPoints{};
  PerSeat<Points> scoresAtDeal{};
  // The last trick taken this hand, until the next deal.
  std::optional<TakenTrick> lastTrick;

 private:
  Task<void> _pause(int ms);
  // Waits `ms` even while skipping ahead is off; the one place every pause goes through.
  Task<void> _wait(int ms);
  int _dwell(bool concernsHuman) const;
  bool _confirming() const;
  Task<void> _hold(bool concernsHuman, bool answered = false);
  void _changed();
  void _showContract();
  void _flash(const QString& text);

  CardTable& _table;
  TableTexts& _texts;
  std::function<void()> _onScoresChanged;
  TablePrompter& _prompter;
  GameSettings& _settings;
  GameAudio& _audio;
  // The flight of the person's own card, started when it was tapped (online).
  struct OwnCard {
    Card card;
    std::shared_ptr<Completer<void>> landed;
  };
  std::optional<OwnCard> _ownCard;
  std::vector<std::pair<int, Card>> _trickPlays;
  std::vector<Task<void>> _ownFlights;
};

}  // namespace ledrin::app
