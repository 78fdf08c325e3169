/*
 * Feeds an online match to the local table. `deliver` shows each message to the fair-deal
 * bookkeeping at once and then queues it; a single coroutine, `_run`, empties the queue in order,
 * and `_handle` rotates the seats and passes events to the table observer and requests to the
 * prompts of `_game`. `_known` ties the card handling together: a card on the table that is not in
 * it counts as a placeholder and may be swapped away, so a card must enter the set once its place
 * is confirmed.
 */
#include "network_match_driver.h"

#include <QDebug>
#include <QTimer>
#include <algorithm>

#include "card_component.h"
#include "deck.h"
#include "ledrin.h"
#include "table_observer.h"

namespace ledrin::app {

namespace {

constexpr std::size_t kOtherHandSize = 7;

}  // namespace

// Real cards stand in for the unknown ones, so a discovery needs only a swap. The widow takes
// whatever is left from index 14 on: 17 remaining cards give it three, and a hand of six would
// give it four.
Deal placeholderDeal(const Cards& hand) {
  Deal deal;
  deal.hands.assign(kSeatCount, Cards{});
  deal.hands[0] = hand;
  Cards rest;
  for (Card card : Deck::ordered())
    if (!contains(hand, card)) rest.push_back(card);
  for (std::size_t i = 0; i < rest.size(); ++i) {
    if (i < kOtherHandSize)
      deal.hands[1].push_back(rest[i]);
    else if (i < 2 * kOtherHandSize)
      deal.hands[2].push_back(rest[i]);
    else
      deal.widow.push_back(rest[i]);
  }
  return deal;
}

NetworkMatchDriver::NetworkMatchDriver(AiName aiName, Sender send, Ledrin& game, int mySeat,
                                       GameRules rules, QObject* parent)
    : QObject(parent),
      _aiName(std::move(aiName)),
      _send(std::move(send)),
      _game(game),
      _mySeat(mySeat),
      _rules(std::move(rules)) {
  _runner = start(_run(), [](TaskResult<void>) {});
}

NetworkMatchDriver::~NetworkMatchDriver() {
  // Releases the runner while the members its coroutine refers to still exist.
  _runner.reset();
}

// ---- The chain ----

void NetworkMatchDriver::deliver(ServerMessage message) {
  _noteForDealCheck(message);
  _queue.push_back(std::move(message));
  // The runner resumes on the next turn of the loop, never inside the caller.
  QTimer::singleShot(0, this, [this] { _wake(); });
}

void NetworkMatchDriver::_wake() {
  // The completer leaves `_idle` before it is completed, because the resumed loop may store a new
  // one there. With the runner busy there is none, and the wake-up does nothing.
  if (auto idle = std::exchange(_idle, std::nullopt)) idle->complete();
}

Task<void> NetworkMatchDriver::_run() {
  co_await _game.whenLoaded();
  while (true) {
    // A loop and not a single test, since a wake-up can find the queue empty: two messages
    // delivered together set two timers, and the first wake-up may already lead to both being
    // handled.
    while (_queue.empty()) {
      Completer<void> idle;
      _idle = idle;
      co_await idle;
    }
    const ServerMessage message = std::move(_queue.front());
    _queue.pop_front();
    _handling = true;
    try {
      co_await _handle(message);
    } catch (const std::exception& error) {
      qWarning().noquote() << "NetworkMatchDriver: " + QString::fromUtf8(error.what());
    }
    _handling = false;
    emit handled();
  }
}

Task<void> NetworkMatchDriver::_handle(const ServerMessage& message) {
  const SeatMap toLocal = seatRotation(_mySeat);
  if (const auto* event = message.get<GameEventMsg>()) {
    // `mapSeats` yields a temporary that `_apply` takes by reference. It lives until the whole
    // `co_await` expression is finished, suspensions included; creating the task in one statement
    // and awaiting it in another would leave the reference dangling.
    co_await _apply(event->event.mapSeats(toLocal));
  } else if (const auto* request = message.get<DecisionRequestMsg>()) {
    co_await _answer(request->request.mapSeats(toLocal));
  } else if (const auto* room = message.get<RoomStateMsg>()) {
    _renameSeats(*room);
  } else if (const auto* resync = message.get<ResyncStartMsg>()) {
    _beginResync(*resync);
  } else if (message.get<ResyncEndMsg>()) {
    // Comes through the queue behind the replayed events, so pacing returns only after they have
    // been applied.
    _game.observer()->skipPacing = false;
  }
}

// ---- Events ----

Task<void> NetworkMatchDriver::_apply(const GameEvent& event) {
  TableObserver& observer = *_game.observer();
  CardTable& table = *_game.table();
  if (const auto* deal = event.get<DealEvent>()) {
    _trump.reset();
    _trick.reset();
    _known = KnownCards(deal->hand.begin(), deal->hand.end());
    table.setActiveSeat(std::nullopt);
    co_await observer.onDeal(placeholderDeal(deal->hand));
  } else if (event.get<GoldenDealEvent>()) {
    co_await observer.onGoldenDeal();
  } else if (const auto* bid = event.get<BidEvent>()) {
    co_await observer.onBid(bid->seat, bid->pass ? Bid::pass() : Bid::of(bid->value));
  } else if (const auto* won = event.get<AuctionWonEvent>()) {
    co_await observer.onAuctionWon(won->seat, won->contract);
  } else if (const auto* widow = event.get<WidowRevealedEvent>()) {
    if (widow->widow)
      for (Card card : *widow->widow) {
        _ensureAt(card, CardPlace::widow);
        // Added card by card inside the loop: once the first widow card is known, the swap for the
        // second cannot take it for a placeholder and push it out again.
        _known.insert(card);
      }
    co_await observer.onWidowRevealed(widow->shownToTable);
  } else if (const auto* taken = event.get<WidowTakenEvent>()) {
    co_await observer.onWidowTaken(taken->seat);
  } else if (const auto* hidden = event.get<HiddenGameEvent>()) {
    co_await observer.onHiddenGame(hidden->seat, hidden->contract);
  } else if (const auto* unhide = event.get<UnhideEvent>()) {
    co_await observer.onUnhide(unhide->seat, unhide->contract);
  } else if (event.get<RedealEvent>()) {
    co_await observer.onRedeal();
  } else if (const auto* distribute = event.get<DistributeEvent>()) {
    co_await observer.onDistribute(distribute->seat);
  } else if (const auto* gift = event.get<GiftEvent>()) {
    Card shown;
    if (gift->card) {
      if (gift->fromSeat != 0) _ensureAt(*gift->card, gift->fromSeat);
      _known.insert(*gift->card);
      shown = *gift->card;
    } else {
      shown = _placeholderFrom(gift->fromSeat);
    }
    co_await observer.onGift(gift->toSeat, shown, gift->revealed);
  } else if (const auto* raised = event.get<ContractRaisedEvent>()) {
    co_await observer.onContractRaised(raised->to);
  } else if (const auto* trickStart = event.get<TrickStartEvent>()) {
    _trick = Trick(trickStart->leader, _trump);
    co_await observer.onTrickStart(trickStart->trickIndex);
  } else if (const auto* played = event.get<CardPlayedEvent>()) {
    if (played->seat != 0) {
      _ensureAt(played->card, played->seat);
      _known.insert(played->card);
    }
    // If no trick is open when a card is played, its seat becomes the leader, so that `add` has a
    // trick to work on.
    if (!_trick) _trick = Trick(played->seat, _trump);
    _trick->add(played->seat, played->card);
    co_await observer.onCardPlayed(played->seat, played->card, *_trick);
  } else if (const auto* marriage = event.get<MarriageEvent>()) {
    _trump = marriage->suit;
    co_await observer.onMarriage(marriage->seat, marriage->suit, marriage->value);
  } else if (const auto* aces = event.get<FourAcesEvent>()) {
    co_await observer.onFourAcesBonus(aces->seat);
  } else if (const auto* trickWon = event.get<TrickWonEvent>()) {
    co_await observer.onTrickWon(trickWon->seat, int(trickWon->points));
    _trick.reset();
  } else if (const auto* finished = event.get<HandFinishedEvent>()) {
    HandPlayOutcome outcome{finished->redealt,    finished->contract,   finished->declarerSeat,
                            finished->distributed, finished->hiddenGame, std::nullopt};
    if (finished->trickPoints)
      outcome.tally = HandTally{*finished->trickPoints,
                                finished->marriagePoints.value_or(PerSeat<Points>{})};
    co_await observer.onHandFinished(outcome);
  } else if (const auto* scored = event.get<HandScoredEvent>()) {
    _game.onlineHistory.push_back(scored->record);
    co_await observer.onHandScored(scored->record);
  } else if (const auto* over = event.get<MatchFinishedEvent>()) {
    // Takes the history as it stands now, so the score of the last hand must have been handled
    // before this event.
    MatchResult result{over->winner, over->scores, _game.onlineHistory};
    _game.setMatchResult(result);
    table.setActiveSeat(std::nullopt);
    co_await observer.onMatchFinished(result);
  } else if (const auto* turn = event.get<TurnEvent>()) {
    if (turn->seat != 0) table.setActiveSeat(turn->seat);
  }
}

// A card the server has named must lie where the server says: if a placeholder holds that place,
// the two change places on the table.
void NetworkMatchDriver::_ensureAt(Card card, int place) {
  CardTable& table = *_game.table();
  CardComponent* real = table.componentFor(card);
  if (real && real->seat() == place) return;
  for (CardComponent* component : table.components()) {
    if (component->seat() != place || component->card() == card) continue;
    // A card the server has confirmed must stay put: moving it would correct one place by spoiling
    // another.
    if (_known.contains(component->card())) continue;
    // If seat 1 plays Y while it holds the placeholder X and Y lies at seat 2, Y goes to seat 1
    // and X to seat 2, so the number of cards at each place is unchanged.
    table.swapCards(component->card(), card);
    return;
  }
  qWarning().noquote() << QString("NetworkMatchDriver: no placeholder at seat %1 for %2")
                              .arg(place)
                              .arg(QString::fromStdString(card.text()));
}

// Prefers an unconfirmed card, since giving away a known one could contradict the server; the
// first known card serves only when the seat has no other. With no card at all the exception ends
// this event, and `_run` logs it and goes on.
Card NetworkMatchDriver::_placeholderFrom(int seat) const {
  std::optional<Card> first;
  for (CardComponent* component : _game.table()->components()) {
    if (component->seat() != seat) continue;
    if (!_known.contains(component->card())) return component->card();
    if (!first) first = component->card();
  }
  if (!first) throw std::runtime_error("no card at seat " + std::to_string(seat) + " to give");
  return *first;
}

// ---- Requests ----

Task<void> NetworkMatchDriver::_answer(const DecisionRequest& request) {
  const std::int64_t id = request.id();
  if (_pendingId == id) co_return;
  // The same request can come again, for example when its answer was lost with the connection. If
  // id 12 was the last one answered, its stored answer goes out again and the person is not asked
  // twice.
  if (_answeredId == id && _lastAnswer) {
    _send(*_lastAnswer);
    co_return;
  }
  _pendingId = id;
  ClientMessage answer = co_await _ask(request);
  _pendingId.reset();
  _answeredId = id;
  // Stored before sending, so a failed send leaves the answer ready for a repeat of the request.
  _lastAnswer = answer;
  _send(answer);
}

Task<ClientMessage> NetworkMatchDriver::_ask(const DecisionRequest& request) {
  const std::int64_t id = request.id();
  if (const auto* bid = request.get<BidRequest>())
    co_return ClientMessage(BidAnswer::of(id, co_await _game.askBid(bid->toContext(_rules))));
  if (const auto* raise = request.get<RaiseRequest>())
    co_return ClientMessage(RaiseAnswer{id, co_await _game.askRaise(raise->toContext(_rules))});
  if (const auto* discard = request.get<DiscardRequest>()) {
    const CardGifts gifts = co_await _game.askDiscard(discard->toContext(_rules));
    // The gifts name table seats, so this answer alone needs `_mySeat` to turn them into the
    // server's.
    co_return ClientMessage(discardAnswerFor(id, gifts, _mySeat));
  }
  if (const auto* distribute = request.get<DistributeRequest>())
    co_return ClientMessage(
        BoolAnswer{id, co_await _game.askDistribute(distribute->toContext(_rules))});
  if (const auto* unhide = request.get<UnhideRequest>())
    co_return ClientMessage(BoolAnswer{id, co_await _game.askUnhide(unhide->toContext(_rules))});
  if (const auto* hidden = request.get<HiddenGameRequest>())
    co_return ClientMessage(
        BoolAnswer{id, co_await _game.askHiddenGame(hidden->toContext(_rules))});
  // `std::get` throws if the request holds anything else, so a new kind of request needs its
  // branch above this line.
  const auto& play = std::get<PlayRequest>(request.value());
  const Play chosen = co_await _game.askPlay(play.toContext(_rules));
  co_return ClientMessage(PlayAnswer{id, chosen.card, chosen.marriage});
}

// ---- The fair-deal check ----

// Kept as messages arrive, not as the table catches up with them: the seed is revealed while the
// game-over screen waits for the person, and the check must be ready for that screen.
void NetworkMatchDriver::_noteForDealCheck(const ServerMessage& message) {
  if (const auto* started = message.get<GameStartedMsg>()) {
    _commitment = started->seedCommitment;
  } else if (message.get<ResyncStartMsg>()) {
    _resyncing = true;
  } else if (message.get<ResyncEndMsg>()) {
    _resyncing = false;
  } else if (const auto* event = message.get<GameEventMsg>()) {
    const auto* deal = event->event.get<DealEvent>();
    // A resync replays the deal of the hand in progress, which is already on record.
    const bool replayed =
        deal && _resyncing && !_handsDealt.empty() && _handsDealt.back() == deal->hand;
    // The order and number of recorded hands matter to the check, so a hand must be recorded once.
    // With H1 and H2 on record, a replayed H2 equals the last entry and is left out; a hand first
    // seen in the replay differs from it and is added.
    if (deal && !replayed) _handsDealt.push_back(deal->hand);
  } else if (const auto* reveal = message.get<SeedRevealMsg>()) {
    _checkDeals(*reveal);
  }
}

void NetworkMatchDriver::_checkDeals(const SeedRevealMsg& reveal) {
  // Without a commitment no result is stored and `dealsChecked` is not emitted.
  if (!_commitment) {
    qWarning() << "NetworkMatchDriver: a seed was revealed without a commitment; nothing checked";
    return;
  }
  // Hands are re-derived in order from the first deal: with one missing, every later hand would
  // seem steered, and a check of the hands seen so far would vouch for hands never seen.
  _dealCheck = _lostFrame ? DealCheck{DealCheck::Outcome::incomplete, 0}
                          : checkDeals(DealSeed{reveal.seed, reveal.salt}, *_commitment, _rules,
                                       _mySeat, _handsDealt);
  switch (_dealCheck->outcome) {
    case DealCheck::Outcome::verified:
      qInfo().noquote() << QString("NetworkMatchDriver: all %1 deals verified")
                               .arg(_handsDealt.size());
      break;
    case DealCheck::Outcome::commitmentMismatch:
      qWarning() << "NetworkMatchDriver: the revealed seed does not match the commitment";
      break;
    case DealCheck::Outcome::handMismatch:
      qWarning().noquote() << QString("NetworkMatchDriver: hand %1 does not match the revealed seed")
                                  .arg(_dealCheck->firstBadHand);
      break;
    case DealCheck::Outcome::incomplete:
      qWarning() << "NetworkMatchDriver: a frame of the match was lost; the deals are not checked";
      break;
  }
  // Emitted for every outcome, and from inside `deliver`, so a directly connected slot runs before
  // the message is queued.
  emit dealsChecked();
}

// ---- Room state and resync ----

void NetworkMatchDriver::_renameSeats(const RoomStateMsg& room) {
  for (const SeatDto& seat : room.seats) {
    const int tableSeat = toLocal(seat.seat);
    _game.setSeatName(tableSeat, seat.isAi ? _aiName(tableSeat) : QString::fromStdString(seat.name));
  }
}

void NetworkMatchDriver::_beginResync(const ResyncStartMsg& resync) {
  TableObserver& observer = *_game.observer();
  observer.forgetOwnCard();
  observer.skipPacing = true;
  const SeatMap toLocal = seatRotation(_mySeat);
  // The server's history replaces the local one entirely; appending would list hands already
  // recorded twice.
  _game.onlineHistory.clear();
  for (const HandRecord& record : resync.history) {
    HandRecord local = mapSeats(record, toLocal);
    local.barrelAttemptsAfter.clear();
    _game.onlineHistory.push_back(std::move(local));
  }
  const PerSeat<Points> scores = permuteSeats(resync.scores, toLocal);
  std::copy(scores.begin(), scores.end(), observer.scores.begin());
  _game.refreshScoreboard();
}

}  // namespace ledrin::app
