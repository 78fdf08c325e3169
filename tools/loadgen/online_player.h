#pragma once

// A simulated person at an online table, without sockets: it keeps the view of the match its
// messages give (scores, hand records, this hand's events), answers every request with a classic
// computer player deciding from the request's context, and checks every resynchronisation after
// a rejoin against the view it had before the drop. The load generator and the server's
// end-to-end tests put it behind their connections.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ai/classic_ai.h"
#include "protocol/messages.h"

namespace ledrin {

// What one seat knows of the match so far.
struct OnlineView {
  PerSeat<Points> scores{};
  std::vector<HandRecord> history;
  std::vector<GameEvent> handEvents;  // since the last scored hand

  void apply(const GameEvent& event);
  friend bool operator==(const OnlineView&, const OnlineView&) = default;
};

class OnlinePlayer {
 public:
  OnlinePlayer(int level, std::uint32_t seed);

  // Takes one message from the server; answers a request with the message to send back.
  std::optional<ClientMessage> handle(const ServerMessage& message);

  // The message that brings a dropped connection back to the seat.
  ClientMessage rejoin() const { return Rejoin{_code, _token}; }

  const std::string& roomCode() const { return _code; }
  const std::string& token() const { return _token; }
  int seat() const { return _seat; }
  bool started() const { return _rules.has_value(); }
  bool finished() const { return _finished; }
  bool revealed() const { return _revealed; }
  const OnlineView& view() const { return _view; }
  // The request waiting for an answer from this seat, if any.
  const std::optional<DecisionRequest>& pending() const { return _pending; }
  // Resyncs that ended with the same view as before the drop, and those that did not.
  int resyncsMatched() const { return _resyncsMatched; }
  int resyncsMismatched() const { return _resyncsMismatched; }
  const std::vector<ErrorMsg>& errors() const { return _errors; }

  // The decision for `request`, as an answer message (no state changes).
  ClientMessage decide(const DecisionRequest& request);

 private:
  void _event(const GameEvent& event);

  ClassicAi _ai;
  std::string _code;
  std::string _token;
  int _seat = -1;
  std::optional<GameRules> _rules;
  OnlineView _view;
  std::optional<OnlineView> _resync;  // the view being rebuilt between resyncStart and resyncEnd
  std::optional<DecisionRequest> _pending;
  std::optional<std::pair<std::int64_t, ClientMessage>> _lastAnswer;
  bool _finished = false;
  bool _revealed = false;
  int _resyncsMatched = 0;
  int _resyncsMismatched = 0;
  std::vector<ErrorMsg> _errors;
};

}  // namespace ledrin
