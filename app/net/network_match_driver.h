#pragma once

// Runs the table of an online match from the server's messages. The rules run on the server;
// this turns each event into the observer notification a local engine would have made, each
// decision request into the person's ordinary prompt (and sends the answer back), and keeps
// face-down placeholder cards where the server has not said which card lies, swapping the real
// card in once it becomes known.
//
// Seats: the server's seats are absolute; the table's seat 0 is the person. Every message is
// rotated with `toLocal` before it is applied, and a discard's receiving seats are rotated back.
//
// Messages are handled strictly one after another: a prompt that waits minutes for the person
// holds back the events that arrive meanwhile. An error while handling one message is logged
// ("NetworkMatchDriver: …") and the next one is handled as usual.

#include <QObject>
#include <QString>
#include <deque>
#include <functional>
#include <optional>
#include <set>

#include "deck.h"
#include "protocol/deal_proof.h"
#include "protocol/messages.h"
#include "task.h"
#include "trick.h"

namespace ledrin::app {

class Ledrin;

// Cards ordered by their index, for the set of cards whose identity the client knows.
struct CardIndexLess {
  bool operator()(Card a, Card b) const { return a.index() < b.index(); }
};
using KnownCards = std::set<Card, CardIndexLess>;

// The deal the table shows when only `hand` (the person's seven cards) is known: the other 17
// cards of the ordered deck, the first 7 to seat 1, the next 7 to seat 2 and the last 3 to the
// widow, all face down.
Deal placeholderDeal(const Cards& hand);

class NetworkMatchDriver : public QObject {
  Q_OBJECT

 public:
  // The display name of a computer player at a table seat.
  using AiName = std::function<QString(int tableSeat)>;
  // Sends one answer to the server (the game client's `send`).
  using Sender = std::function<void(const ClientMessage&)>;

  NetworkMatchDriver(AiName aiName, Sender send, Ledrin& game, int mySeat, GameRules rules,
                     QObject* parent = nullptr);
  ~NetworkMatchDriver() override;

  // Queues the handling of one server message and returns at once.
  void deliver(ServerMessage message);

  int mySeat() const { return _mySeat; }
  int toLocal(int seat) const { return seatRotation(_mySeat)(seat); }
  const KnownCards& known() const { return _known; }
  // Messages queued and not yet handled (the one being handled included).
  std::size_t backlog() const { return _queue.size() + (_handling ? 1 : 0); }
  // The check of this seat's deals against the revealed seed, once "seedReveal" has come.
  const std::optional<DealCheck>& dealCheck() const { return _dealCheck; }
  // A frame of the match was lost on the way: the deal check can no longer vouch for the match.
  void noteLostFrame() { _lostFrame = true; }

 signals:
  // A message has been handled completely.
  void handled();
  // The deals have been checked; `dealCheck()` tells the outcome.
  void dealsChecked();

 private:
  Task<void> _run();
  Task<void> _handle(const ServerMessage& message);
  Task<void> _apply(const GameEvent& event);
  Task<void> _answer(const DecisionRequest& request);
  Task<ClientMessage> _ask(const DecisionRequest& request);
  void _renameSeats(const RoomStateMsg& room);
  void _beginResync(const ResyncStartMsg& resync);
  void _noteForDealCheck(const ServerMessage& message);
  void _checkDeals(const SeedRevealMsg& reveal);
  void _ensureAt(Card card, int place);
  Card _placeholderFrom(int seat) const;
  void _wake();

  AiName _aiName;
  Sender _send;
  Ledrin& _game;
  int _mySeat;
  GameRules _rules;

  std::optional<Suit> _trump;
  std::optional<Trick> _trick;
  KnownCards _known;
  std::optional<std::int64_t> _pendingId;
  std::optional<std::int64_t> _answeredId;
  std::optional<ClientMessage> _lastAnswer;
  // The fair-deal check: the commitment of "gameStarted" and every hand dealt to this seat.
  std::optional<std::string> _commitment;
  std::vector<Cards> _handsDealt;
  std::optional<DealCheck> _dealCheck;
  bool _lostFrame = false;
  bool _resyncing = false;  // between "resyncStart" and "resyncEnd"

  std::deque<ServerMessage> _queue;
  bool _handling = false;
  std::optional<Completer<void>> _idle;  // the runner waits on it while the queue is empty
  std::optional<Task<void>> _runner;
};

}  // namespace ledrin::app
