/*
 * Runs one table from lobby to removal: people take seats, the rules engine plays the match, and
 * computers answer for seats without an active person. The engine asks a question through
 * `RoomSeat`, which awaits `decide`; that either asks a computer directly or parks the question in
 * the seat's `pending` and sends it to the person. An answer comes back through `received` and
 * `_answer`, or from a computer after a timeout or a lost connection, and `_complete` resumes the
 * engine. Because resuming can ask the next question at once, seat state is settled before each
 * resume. Handlers that run later check phase, seat or request id again, since things may have
 * moved on.
 */
#include "room.h"

#include <algorithm>

#include "ai/classic_ai.h"
#include "error_frame.h"
#include "log.h"
#include "neural/neural_ai.h"
#include "protocol/answer_check.h"
#include "secure_random.h"

namespace ledrin::server {

namespace {

using Clock = std::chrono::steady_clock;

// The skill that asks for the neural player; `_makeComputer` caps the classic one at 2.
constexpr int kMasterSkill = 3;
// How many applied request ids a seat keeps for recognising a repeated answer.
constexpr std::size_t kRememberedAnswers = 32;

// Each question goes to the room, which asks the person or a computer player for the seat.
class RoomSeat final : public PlayerController {
 public:
  RoomSeat(Room& room, int seat) : _room(room), _seat(seat) {}

  Task<Bid> bid(BidContext context) override { return _ask<Bid>(std::move(context)); }
  Task<bool> wantsHiddenGame(HiddenGameContext context) override {
    return _ask<bool>(std::move(context));
  }
  Task<bool> wantsToUnhide(UnhideContext context) override {
    return _ask<bool>(std::move(context));
  }
  Task<bool> wantsToDistribute(DiscardContext context) override {
    // Wrapped because `discard` asks with the same context type; the wrapper tells the two
    // questions apart.
    return _ask<bool>(DistributeQuestion{std::move(context)});
  }
  Task<CardGifts> discard(DiscardContext context) override {
    return _ask<CardGifts>(std::move(context));
  }
  Task<std::optional<Points>> raiseContract(RaiseContext context) override {
    return _ask<std::optional<Points>>(std::move(context));
  }
  Task<Play> play(PlayContext context) override { return _ask<Play>(std::move(context)); }

 private:
  template <class Answer>
  Task<Answer> _ask(Question question) {
    // Suspends the engine until the room has a decision. The decision must hold an `Answer`, the
    // type the question calls for; an error set on the completer is rethrown here and ends up in
    // the engine.
    Decision decision = co_await _room.decide(_seat, std::move(question));
    co_return std::get<Answer>(std::move(decision));
  }

  Room& _room;
  int _seat;
};

// The computer players' own choices need no secrecy, but a seed nobody can predict costs nothing.
std::uint32_t randomSeed() {
  return static_cast<std::uint32_t>(secureRandomWord());
}

}  // namespace

Room::Room(std::shared_ptr<RoomServices> services, Strand strand, std::string code, GameRules rules,
           int aiSkill, bool quick)
    : _services(std::move(services)),
      _loop(std::make_shared<StrandLoop>(std::move(strand))),
      _code(std::move(code)),
      _rules(std::move(rules)),
      _aiSkill(aiSkill),
      _quick(quick) {
  // Paired with the destructor, so the statistic follows the lifetime of room objects and not
  // their phase.
  _services->stats.roomsChanged(+1);
}

Room::~Room() {
  // `_close` may have disposed the service already, so `dispose` has to accept a second call.
  if (_neural) _neural->dispose();
  _services->stats.roomsChanged(-1);
}

// A failed exchange reloads `free`, so the loop decides on the current value. With one seat left
// and two callers, one turns 1 into 0; the other then sees 0 and gets false. The count never drops
// below zero.
bool Room::tryReserveSeat() {
  int free = _freeSeats.load();
  while (free > 0)
    if (_freeSeats.compare_exchange_weak(free, free - 1)) return true;
  return false;
}

// ---- Seats and messages ----

int Room::_seatOf(const PeerPtr& peer) const {
  // Compares ids, so `peer` must not be null. Gives -1 for a connection that was replaced or has
  // left, which callers use to ignore or refuse it.
  for (int seat = 0; seat < kSeatCount; ++seat)
    if (_seats[seat].peer && _seats[seat].peer->id() == peer->id()) return seat;
  return -1;
}

// A person who lost the connection still counts until marked away. With one person connected, one
// inside the reconnect window and one away, the result is 2, or 1 with `connectedOnly`.
int Room::_personCount(bool connectedOnly) const {
  return int(std::count_if(_seats.begin(), _seats.end(), [&](const Seat& seat) {
    return seat.occupant == Occupant::person && !seat.away && (!connectedOnly || seat.peer);
  }));
}

void Room::_sendTo(const PeerPtr& peer, const ServerMessage& message) {
  if (peer) peer->send(message.encode());
}

void Room::_send(int seat, const ServerMessage& message) {
  _sendTo(_seats[seat].peer, message);
}

void Room::_error(const PeerPtr& peer, std::string_view code, std::string_view text) {
  // Counted even when there is no peer to tell.
  _services->stats.error(code);
  if (peer) peer->send(errorFrame(code, text));
}

void Room::_broadcastRoomState() {
  RoomStateMsg state{_code, {}, _hostSeat, 0, _phase != RoomPhase::lobby};
  for (int seat = 0; seat < kSeatCount; ++seat) {
    const Seat& s = _seats[seat];
    // The third field is also true for an empty seat, and stays false for a person who is away.
    state.seats.push_back(SeatDto{seat, s.name, s.occupant != Occupant::person, s.peer != nullptr});
  }
  // One state object serves all seats; only `yourSeat` changes before each send.
  for (int seat = 0; seat < kSeatCount; ++seat) {
    if (!_seats[seat].peer) continue;
    state.yourSeat = seat;
    _send(seat, state);
  }
}

void Room::join(const PeerPtr& peer, std::string name) {
  const auto seatIt = std::find_if(_seats.begin(), _seats.end(),
                                   [](const Seat& s) { return s.occupant == Occupant::empty; });
  // A reservation does not guarantee the seat: the quick-start timer can begin the match between
  // the lobby's reservation and this call, which runs later on the strand.
  if (_phase != RoomPhase::lobby || seatIt == _seats.end()) {
    _services->forgetPeer(peer, this);
    _error(peer, "room_full", "the room has no free seat");
    return;
  }
  const int seat = int(seatIt - _seats.begin());
  Seat& s = *seatIt;
  s.occupant = Occupant::person;
  s.name = std::move(name);
  s.token = newSessionToken();
  s.peer = peer;
  // The count includes the seat just filled, so 1 means this is the first person, who becomes
  // host.
  if (_personCount(false) == 1) _hostSeat = seat;
  _services->log.info("room_joined", {{"room", _code}, {"seat", seat}});
  _broadcastRoomState();
  _send(seat, SessionTokenMsg{s.token, seat});
  if (!_quick) return;
  // `_freeSeats` drops at reservation, before the join has run. With three seats reserved and two
  // people joined it is already 0 while the count is 2, so both are checked.
  if (_freeSeats.load() == 0 && _personCount(false) == kSeatCount) {
    _startGame();
  } else if (_personCount(false) == 1) {
    // The first person starts the wait; when it ends, the match begins with whoever is seated and
    // computers fill the rest. The phase is checked again because resetting a timer cannot recall
    // a handler that is already queued.
    _roomTimer = std::make_unique<boost::asio::steady_timer>(
        _loop->strand(),
        std::chrono::duration_cast<Clock::duration>(_services->limits.quickStartWait));
    _roomTimer->async_wait([self = shared_from_this()](const boost::system::error_code& error) {
      if (!error && self->_phase == RoomPhase::lobby) self->_startGame();
    });
  }
}

void Room::rejoin(const PeerPtr& peer, const std::string& token) {
  const auto seatIt = std::find_if(_seats.begin(), _seats.end(), [&](const Seat& s) {
    return s.occupant == Occupant::person && sameSecret(s.token, token);
  });
  if (_phase == RoomPhase::closed || seatIt == _seats.end()) {
    _services->forgetPeer(peer, this);
    _services->noteFailedJoin(peer->address());
    _error(peer, "invalid_token", "no seat of this room holds that token");
    return;
  }
  const int seat = int(seatIt - _seats.begin());
  Seat& s = *seatIt;
  // The older connection loses the seat. Once `s.peer` is overwritten, its later `peerClosed`
  // finds no seat and cannot disturb the new connection.
  if (s.peer && s.peer->id() != peer->id()) {
    _services->forgetPeer(s.peer, this);
    s.peer->close(CloseCode::normal, "replaced by a newer connection");
  }
  s.peer = peer;
  // Later questions go to the person again. A computer answer already under way may still arrive
  // first for the current one.
  s.away = false;
  s.reconnectTimer.reset();
  _services->log.info("room_rejoined", {{"room", _code}, {"seat", seat}});
  _broadcastRoomState();
  _send(seat, SessionTokenMsg{s.token, seat});
  if (_phase != RoomPhase::lobby) _resync(seat);
}

// Replays in the order a client needs: scores and past hands, then this hand's events, then the
// end marker, and only then the open question.
void Room::_resync(int seat) {
  Seat& s = _seats[seat];
  ResyncStartMsg start;
  // There is no engine yet while the networks are still loading, so the start message then goes
  // out with its defaults.
  if (_engine) {
    start.scores = _engine->counters().scores;
    start.history = _engine->history();
  }
  _send(seat, start);
  for (const GameEvent& event : s.handEvents) _send(seat, GameEventMsg{event});
  _send(seat, ResyncEndMsg{});
  // A person who missed the end can still check the deals.
  if (_phase == RoomPhase::finished) _revealSeed(seat);
  if (s.pending) {
    _send(seat, DecisionRequestMsg{s.pending->request});
    // Gives the returning person a full turn timeout, not the rest of the old one.
    _armTurnTimer(seat);
  }
}

void Room::received(const PeerPtr& peer, const ClientMessage& message) {
  const int seat = _seatOf(peer);
  if (seat < 0 || _phase == RoomPhase::closed) {
    _error(peer, "not_in_room", "this connection holds no seat here");
    return;
  }
  if (message.get<StartGame>()) {
    if (seat != _hostSeat) return _error(peer, "not_host", "only the host starts the game");
    if (_phase != RoomPhase::lobby) return _error(peer, "already_started", "the game is on");
    _startGame();
  } else if (message.get<LeaveRoom>()) {
    _leave(seat);
  } else if (answerId(message)) {
    _answer(seat, peer, message);
  } else {
    _error(peer, "already_in_room", "this connection already holds a seat");
  }
}

void Room::peerClosed(const PeerPtr& peer) {
  const int seat = _seatOf(peer);
  if (seat < 0) return;
  _seats[seat].peer = nullptr;
  _services->log.info("seat_disconnected", {{"room", _code}, {"seat", seat}});
  if (_phase == RoomPhase::closed) return;
  _broadcastRoomState();
  // No question can be waiting any more, and the linger timer removes the room, so no reconnect
  // window is needed.
  if (_phase == RoomPhase::finished) return;
  Seat& s = _seats[seat];
  // The reconnect window replaces the turn timeout. The pending question stays, to be sent again
  // on rejoin or answered by a computer when the window ends.
  s.turnTimer.reset();
  s.reconnectTimer = _timer(_services->limits.reconnectWindow,
                            [seat](Room& room) { room._reconnectWindowOver(seat); });
}

void Room::_reconnectWindowOver(int seat) {
  Seat& s = _seats[seat];
  // The person may have returned after this handler was queued.
  if (s.peer || s.occupant != Occupant::person) return;
  if (_phase == RoomPhase::lobby) {
    _vacate(seat);
    return;
  }
  if (_phase != RoomPhase::playing) return;
  s.away = true;
  _services->log.info("seat_away", {{"room", _code}, {"seat", seat}});
  if (_personCount(false) == 0) {
    _services->log.info("room_abandoned", {{"room", _code}});
    _close();
    return;
  }
  if (s.pending) _answerByComputer(seat);
}

void Room::_leave(int seat) {
  Seat& s = _seats[seat];
  // Must come before `s.peer` is cleared, as it needs the connection.
  _services->forgetPeer(s.peer, this);
  if (_phase == RoomPhase::lobby) {
    s.peer = nullptr;
    _vacate(seat);
    return;
  }
  s.peer = nullptr;
  s.turnTimer.reset();
  if (_phase == RoomPhase::playing) {
    // The seat keeps its occupant and token, so the person can still come back with `rejoin`.
    s.away = true;
    _services->log.info("seat_left", {{"room", _code}, {"seat", seat}});
    if (_personCount(false) == 0) {
      _close();
      return;
    }
    if (s.pending) _answerByComputer(seat);
  }
  _broadcastRoomState();
}

// A lobby seat becomes free again; the host passes on; a lobby nobody is left in closes.
void Room::_vacate(int seat) {
  Seat& s = _seats[seat];
  // Also drops the token and the timers, so the old token no longer opens this seat.
  s = Seat{};
  ++_freeSeats;
  if (_personCount(false) == 0) {
    _close();
    return;
  }
  // The host role goes to the lowest-numbered seat with a person; if seat 0 leaves and 1 and 2 are
  // taken, seat 1 gets it.
  if (seat == _hostSeat) {
    for (int other = 0; other < kSeatCount; ++other)
      if (_seats[other].occupant == Occupant::person) {
        _hostSeat = other;
        break;
      }
  }
  _broadcastRoomState();
}

// ---- The match ----

void Room::_startGame() {
  _roomTimer.reset();
  _phase = RoomPhase::playing;
  // Makes further reservations fail, including for seats that computers are about to take.
  _freeSeats = 0;
  for (Seat& s : _seats)
    if (s.occupant == Occupant::empty) s.occupant = Occupant::computer;
  // The commitment goes out before any deal and the seed only after the match, so clients can
  // check that the deals were fixed in advance.
  _dealSeed = generateDealSeed();
  _broadcastRoomState();
  for (int seat = 0; seat < kSeatCount; ++seat)
    _send(seat, GameStartedMsg{_rules, _dealSeed.commitment()});
  _services->stats.matchStarted();
  _services->log.info("match_started", {{"room", _code}, {"people", _personCount(false)}});
  _match = start(_runMatch(),
                 [this](TaskResult<MatchResult> result) { _matchEnded(std::move(result)); });
}

Task<MatchResult> Room::_runMatch() {
  // Needs both networks. Loading may suspend, so the room can already be in the playing phase
  // without an engine.
  if (_aiSkill == kMasterSkill && _services->models && _services->models->play &&
      _services->models->hand)
    _neural = co_await NeuralService::load(*_services->models, _loop);
  if (_aiSkill == kMasterSkill && !_neural)
    _services->log.warn("master_unavailable", {{"room", _code}});
  Seats seats;
  for (int seat = 0; seat < kSeatCount; ++seat) {
    // People's seats get one too, ready for a timeout or an absence.
    _seats[seat].computer = _makeComputer();
    seats[seat] = std::make_shared<RoomSeat>(*this, seat);
  }
  _tableEvents = std::make_shared<TableEvents>(
      _rules, [this](int seat, const GameEvent& event) { _event(seat, event); });
  _engine = std::make_unique<MatchEngine>(
      std::move(seats), _tableEvents,
      [this](const MatchSnapshot& snapshot) { _tableEvents->beginHand(snapshot.firstBidder); },
      std::nullopt, GameRandom(randomSeed()), _rules);
  // Must be set before `run`, so that the deals follow the committed seed.
  _engine->shuffle = FairShuffle(_dealSeed);
  co_return co_await _engine->run();
}

std::unique_ptr<PlayerController> Room::_makeComputer() {
  if (_aiSkill == kMasterSkill && _neural)
    return std::make_unique<NeuralSeat>(_neural, GameRandom(randomSeed()));
  // Skill 3 without loaded networks becomes 2 here.
  return std::make_unique<ClassicAi>(std::min(_aiSkill, 2), GameRandom(randomSeed()));
}

void Room::_matchEnded(TaskResult<MatchResult> result) {
  try {
    // Rethrows whatever ended the match early.
    result.take();
  } catch (const std::exception& error) {
    _services->log.error("table_stuck", {{"room", _code}, {"reason", error.what()}});
    _services->stats.matchEnded(true);
    for (const Seat& s : _seats)
      if (s.peer) _error(s.peer, "table_stuck", "the match could not go on");
    // The engine's coroutine is still on the stack here: close once it has unwound.
    _loop->post([self = shared_from_this()] { self->_close(); });
    return;
  }
  _services->stats.matchEnded(false);
  _lastAnswerAt.reset();
  _phase = RoomPhase::finished;
  _services->log.info("match_finished", {{"room", _code}});
  for (int seat = 0; seat < kSeatCount; ++seat) _revealSeed(seat);
  _roomTimer = _timer(_services->limits.finishedRoomLinger, [](Room& room) { room._close(); });
}

void Room::_revealSeed(int seat) {
  _send(seat, SeedRevealMsg{_dealSeed.seed, _dealSeed.salt});
}

void Room::_event(int seat, const GameEvent& event) {
  Seat& s = _seats[seat];
  // Sent only if someone is connected but recorded either way, so a later resync can replay it.
  _send(seat, GameEventMsg{event});
  // A scored hand lives on in the history a resync starts with, not among the hand's events.
  if (event.get<HandScoredEvent>())
    s.handEvents.clear();
  else
    s.handEvents.push_back(event);
}

Task<Decision> Room::decide(int seat, Question question) {
  Seat& s = _seats[seat];
  const bool person = s.occupant == Occupant::person && !s.away;
  for (int to = 0; to < kSeatCount; ++to) _event(to, GameEvent(TurnEvent{seat, !person}));
  // A computer's seat never gets a `pending` entry, a request id or a turn timer.
  if (!person) co_return co_await askPlayer(*s.computer, std::move(question));

  const std::int64_t id = ++_nextRequestId;
  // Built before `question` is moved into `pending`.
  DecisionRequest request = requestFor(question, id, seat, _tableEvents->currentHighSeat());
  Completer<Decision> answer;
  s.pending.emplace(Pending{std::move(request), std::move(question), answer});
  if (s.peer) {
    // Measures from the last applied answer of a person to the next question sent to one, computer
    // turns in between included.
    if (_lastAnswerAt) {
      _services->stats.answerToRequest(Clock::now() - *_lastAnswerAt);
      _lastAnswerAt.reset();
    }
    _send(seat, DecisionRequestMsg{s.pending->request});
    _armTurnTimer(seat);
  }
  // Without a connection the reconnect window is running; when it ends a computer answers.
  co_return co_await answer;
}

void Room::_answer(int seat, const PeerPtr& peer, const ClientMessage& message) {
  Seat& s = _seats[seat];
  const std::int64_t id = *answerId(message);
  // Checked before `pending`, so a client that resends answer 7 after a reconnect gets silence and
  // not an error.
  if (s.answered.contains(id)) return;  // a repeated answer is applied once
  if (!s.pending || s.pending->request.id() != id)
    return _error(peer, "not_your_turn", "no question with that id is waiting for this seat");
  // The question and its timer stay as they are, so the person can try again in the time left.
  if (const auto problem = answerProblem(s.pending->request, message, _rules))
    return _error(peer, "illegal_move", *problem);
  // Set before `_complete`, which may run `decide` for the next question and read it there.
  _lastAnswerAt = Clock::now();
  _services->stats.decisionApplied();
  _complete(seat, *decisionFrom(message));
}

void Room::_complete(int seat, Decision decision) {
  Seat& s = _seats[seat];
  if (!s.pending) return;
  // Copied out because `pending` is cleared before the engine resumes; clearing it afterwards
  // could erase the next question.
  Completer<Decision> answer = s.pending->answer;
  s.answered.insert(s.pending->request.id());
  // Ids only grow, so the first in the set is the oldest.
  if (s.answered.size() > kRememberedAnswers) s.answered.erase(s.answered.begin());
  s.pending.reset();
  s.turnTimer.reset();
  // Resumes the engine here, which may ask this seat again before `complete` returns.
  answer.complete(std::move(decision));
}

void Room::_armTurnTimer(int seat) {
  _seats[seat].turnTimer =
      _timer(_services->limits.turnTimeout, [seat](Room& room) { room._turnTimedOut(seat); });
}

void Room::_turnTimedOut(int seat) {
  if (!_seats[seat].pending) return;
  _services->log.info("turn_timeout", {{"room", _code}, {"seat", seat}});
  // Covers this question only: the seat is not marked away, so the next one goes to the person
  // again.
  _answerByComputer(seat);
}

void Room::_answerByComputer(int seat) {
  Seat& s = _seats[seat];
  const std::int64_t id = s.pending->request.id();
  // The question is copied and stays pending, so the person can still answer while the computer
  // thinks. Needs a pending question.
  s.computerAnswer = start(askPlayer(*s.computer, s.pending->question),
                           [weak = weak_from_this(), seat, id](TaskResult<Decision> result) {
                             std::optional<Decision> decision;
                             std::exception_ptr error;
                             try {
                               decision = result.take();
                             } catch (...) {
                               error = std::current_exception();
                             }
                             // Completing resumes the engine; do it from the strand, not inside
                             // this root task, which a later question of the same seat replaces.
                             auto self = weak.lock();
                             if (!self) return;
                             self->_loop->post([self, seat, id, decision, error] {
                               Seat& s = self->_seats[seat];
                               // Someone answered first, or a newer question is waiting; this
                               // result belongs to neither.
                               if (!s.pending || s.pending->request.id() != id) return;
                               if (decision) return self->_complete(seat, *decision);
                               Completer<Decision> answer = s.pending->answer;
                               s.pending.reset();
                               // Passes the failure through `decide` to the engine, so the match
                               // ends instead of waiting forever.
                               answer.completeError(error);
                             });
                           });
}

// ---- Timers and the end ----

std::unique_ptr<boost::asio::steady_timer> Room::_timer(Seconds after,
                                                        std::function<void(Room&)> expired) {
  auto timer = std::make_unique<boost::asio::steady_timer>(
      _loop->strand(), std::chrono::duration_cast<Clock::duration>(after));
  // Holds the room weakly, so a running timer does not keep it alive.
  timer->async_wait([weak = weak_from_this(),
                     expired = std::move(expired)](const boost::system::error_code& error) {
    if (error) return;  // cancelled: the timer was replaced or reset
    if (auto self = weak.lock(); self && self->_phase != RoomPhase::closed) expired(*self);
  });
  return timer;
}

void Room::shutdown(CloseCode closeCode) {
  // Done before `_close`, which forgets the connections but does not close them.
  for (Seat& s : _seats)
    if (s.peer) s.peer->close(closeCode, std::string(kShutdownReason));
  _close();
}

void Room::_close() {
  // Several paths lead here, so a second call does nothing.
  if (_phase == RoomPhase::closed) return;
  _phase = RoomPhase::closed;
  _freeSeats = 0;
  _services->log.info("room_closed", {{"room", _code}});
  _roomTimer.reset();
  for (Seat& s : _seats) {
    s.turnTimer.reset();
    s.reconnectTimer.reset();
    if (s.peer) _services->forgetPeer(s.peer, this);
  }
  _services->removeRoom(_code);
  // Abandons the match where it waits; the engine's frames go once this call has unwound.
  struct Leftovers {
    Task<void> match;
    std::unique_ptr<MatchEngine> engine;
  };
  // The shared pointer lets the posted lambda be copied although the task and engine can only be
  // moved.
  auto leftovers = std::make_shared<Leftovers>(Leftovers{std::move(_match), std::move(_engine)});
  _loop->post([self = shared_from_this(), leftovers] {
    // The match goes first, because its suspended coroutine is still inside the engine's `run`.
    leftovers->match = Task<void>();
    leftovers->engine.reset();
    if (self->_neural) self->_neural->dispose();
  });
}

}  // namespace ledrin::server
