/*
 * Keeps one seat's picture of a match up to date from server messages and answers its decision
 * requests. handle() sorts a message by kind; game events go through _event() into an OnlineView,
 * and requests go to decide(), which asks the classic player. During a resync a second view is
 * built from the events that arrive, then compared with the live one and put in its place.
 */
#include "online_player.h"

namespace ledrin {

void OnlineView::apply(const GameEvent& event) {
  if (const auto* scored = event.get<HandScoredEvent>()) {
    history.push_back(scored->record);
    // A record with fewer entries than seats is allowed: with two, seats 0 and 1 are updated and
    // the others keep their old score.
    for (int seat = 0; seat < kSeatCount && seat < int(scored->record.scoresAfter.size()); ++seat)
      scores[seat] = scored->record.scoresAfter[seat];
    handEvents.clear();
  } else {
    handEvents.push_back(event);
  }
}

OnlinePlayer::OnlinePlayer(int level, std::uint32_t seed) : _ai(level, GameRandom(seed)) {}

std::optional<ClientMessage> OnlinePlayer::handle(const ServerMessage& message) {
  if (const auto* state = message.get<RoomStateMsg>()) {
    _code = state->code;
    _seat = state->yourSeat;
  } else if (const auto* session = message.get<SessionTokenMsg>()) {
    _token = session->token;
    _seat = session->seat;
  } else if (const auto* started = message.get<GameStartedMsg>()) {
    _rules = started->rules;
  } else if (const auto* event = message.get<GameEventMsg>()) {
    _event(event->event);
  } else if (const auto* start = message.get<ResyncStartMsg>()) {
    _resync = OnlineView{start->scores, start->history, {}};
  } else if (message.get<ResyncEndMsg>()) {
    // An end without a start is ignored. The comparison has to come before the move, and the
    // rebuilt view replaces the live one whether or not they matched.
    if (_resync) {
      (*_resync == _view ? _resyncsMatched : _resyncsMismatched) += 1;
      _view = std::move(*_resync);
      _resync.reset();
    }
  } else if (const auto* request = message.get<DecisionRequestMsg>()) {
    const std::int64_t id = request->request.id();
    // The server repeats a request after a rejoin: the same answer goes back.
    if (_lastAnswer && _lastAnswer->first == id) return _lastAnswer->second;
    // If decide() throws, the request stays pending and no answer is remembered for its id.
    _pending = request->request;
    ClientMessage answer = decide(request->request);
    _lastAnswer.emplace(id, answer);
    _pending.reset();
    return answer;
  } else if (message.get<SeedRevealMsg>()) {
    _revealed = true;
  } else if (const auto* error = message.get<ErrorMsg>()) {
    _errors.push_back(*error);
  }
  return std::nullopt;
}

// While a resync runs, the live view is left untouched, so it still shows the state before the
// drop when the two are compared.
void OnlinePlayer::_event(const GameEvent& event) {
  if (event.get<MatchFinishedEvent>()) _finished = true;
  (_resync ? *_resync : _view).apply(event);
}

ClientMessage OnlinePlayer::decide(const DecisionRequest& request) {
  // The arms mix an lvalue and a temporary, so this binds to a copy of the rules that lives until
  // the function returns.
  const GameRules& rules = _rules ? *_rules : GameRules{};
  const std::int64_t id = request.id();
  if (const auto* r = request.get<BidRequest>())
    return BidAnswer::of(id, runSync(_ai.bid(r->toContext(rules))));
  if (const auto* r = request.get<HiddenGameRequest>())
    return BoolAnswer{id, runSync(_ai.wantsHiddenGame(r->toContext(rules)))};
  if (const auto* r = request.get<UnhideRequest>())
    return BoolAnswer{id, runSync(_ai.wantsToUnhide(r->toContext(rules)))};
  if (const auto* r = request.get<DistributeRequest>())
    return BoolAnswer{id, runSync(_ai.wantsToDistribute(r->toContext(rules)))};
  if (const auto* r = request.get<DiscardRequest>())
    return DiscardAnswer{id, runSync(_ai.discard(r->toContext(rules)))};
  if (const auto* r = request.get<RaiseRequest>())
    return RaiseAnswer{id, runSync(_ai.raiseContract(r->toContext(rules)))};
  // The pointer is not tested here, so a new kind of request needs its own branch above.
  const Play play = runSync(_ai.play(request.get<PlayRequest>()->toContext(rules)));
  return PlayAnswer{id, play.card, play.marriage};
}

}  // namespace ledrin
