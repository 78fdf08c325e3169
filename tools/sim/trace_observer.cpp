/*
 * Turns engine notifications into text on the given stream. Most callbacks format one event and
 * pass it to _line, which writes it at once. The events of a trick are gathered in _trickLine
 * instead: onTrickStart begins the text, marriages, bonuses and cards append to it, and onTrickWon
 * writes it as a single line. That relies on the notifications arriving in playing order. No
 * callback waits for anything; each has done its work before it returns Task<void>::ready().
 */
#include "trace_observer.h"

#include "snapshot.h"

namespace ledrin::sim {

namespace {
std::string list(const PerSeat<Points>& values) {
  return std::to_string(values[0]) + " / " + std::to_string(values[1]) + " / " +
         std::to_string(values[2]);
}
}  // namespace

std::string seatName(int seat) {
  return "seat " + std::to_string(seat);
}

// Shared exit for the events of a hand; the two-space indent sets them off from the match result,
// which onMatchFinished writes unindented.
Task<void> TraceObserver::_line(const std::string& text) {
  _out << "  " << text << '\n';
  return Task<void>::ready();
}

// Prints all hands and the widow openly, so two traces differ at this line if the cards differ.
Task<void> TraceObserver::onDeal(const Deal& deal) {
  std::string text = "deal:";
  for (std::size_t seat = 0; seat < deal.hands.size(); ++seat)
    text.append(" ").append(seatName(int(seat))).append(" ").append(toString(deal.hands[seat]));
  return _line(text + ", widow " + toString(deal.widow));
}

Task<void> TraceObserver::onGoldenDeal() {
  return _line("golden deal: scores count double");
}

Task<void> TraceObserver::onBid(int seat, Bid bid) {
  return _line(seatName(seat) + (bid.isPass ? " passes" : " bids " + std::to_string(bid.amount)));
}

Task<void> TraceObserver::onAuctionWon(int declarer, Points contract) {
  return _line(seatName(declarer) + " declares at " + std::to_string(contract));
}

Task<void> TraceObserver::onHiddenGame(int declarer, Points contract) {
  return _line(seatName(declarer) + " plays the hidden game at " + std::to_string(contract));
}

Task<void> TraceObserver::onWidowRevealed(bool shown) {
  return _line(shown ? "the widow is shown to the table" : "the widow stays hidden");
}

Task<void> TraceObserver::onUnhide(int declarer, Points restoredContract) {
  return _line(seatName(declarer) + " abandons the hidden game; the contract returns to " +
               std::to_string(restoredContract));
}

Task<void> TraceObserver::onWidowTaken(int declarer) {
  return _line(seatName(declarer) + " takes the widow");
}

Task<void> TraceObserver::onRedeal() {
  return _line("four nines after the widow: dealt again");
}

Task<void> TraceObserver::onDistribute(int declarer) {
  return _line(seatName(declarer) + " distributes the hand");
}

// The card is named even when the table did not see it; only the wording tells the two cases
// apart, so a trace comparison still notices a different hidden gift.
Task<void> TraceObserver::onGift(int toSeat, Card card, bool shown) {
  return _line(seatName(toSeat) + " receives " +
               (shown ? card.text() : "a hidden card (" + card.text() + ")"));
}

Task<void> TraceObserver::onContractRaised(Points contract) {
  return _line("the contract is raised to " + std::to_string(contract));
}

// Indexes count from zero and the text from one, so index 0 gives "trick 1:". The assignment also
// discards the previous trick's text, which onTrickWon leaves in place.
Task<void> TraceObserver::onTrickStart(int trickIndex) {
  _trickLine = "trick " + std::to_string(trickIndex + 1) + ":";
  return Task<void>::ready();
}

// Appended where it happens, so the bracket stands between the cards played before and after it.
Task<void> TraceObserver::onMarriage(int seat, Suit suit, Points points) {
  _trickLine += " [" + seatName(seat) + " declares the " + std::string(suitName(suit)) +
                " marriage, +" + std::to_string(points) + "]";
  return Task<void>::ready();
}

// The notification carries no points, so the 200 is fixed text here and does not follow the
// engine's scoring.
Task<void> TraceObserver::onFourAcesBonus(int seat) {
  _trickLine += " [" + seatName(seat) + " leads from four aces, +200]";
  return Task<void>::ready();
}

// Uses the bare seat number to keep the trick line short. The trick itself is not needed, as the
// earlier cards are already in _trickLine.
Task<void> TraceObserver::onCardPlayed(int seat, Card card, const Trick&) {
  _trickLine.append(" ").append(std::to_string(seat)).append(":").append(card.text());
  return Task<void>::ready();
}

Task<void> TraceObserver::onTrickWon(int winner, int points) {
  return _line(_trickLine + " -> " + seatName(winner) + " takes " + std::to_string(points));
}

Task<void> TraceObserver::onHandFinished(const HandPlayOutcome& outcome) {
  // An outcome without a tally has no hand points to show, so it leaves no line.
  if (!outcome.tally) return Task<void>::ready();
  const HandTally& t = outcome.tally.value();
  PerSeat<Points> points{};
  for (int seat = 0; seat < kSeatCount; ++seat) points[seat] = t.handPoints(seat);
  return _line("hand points " + list(points) + " (declarer " + seatName(outcome.declarerSeat) +
               ", contract " + std::to_string(outcome.contract) +
               (outcome.hiddenGame ? ", hidden" : "") + ")");
}

// Dumps the whole record, so a difference in any field that the JSON holds shows up in the trace.
Task<void> TraceObserver::onHandScored(const HandRecord& record) {
  return _line("scored: " + handRecordToJson(record).dump());
}

// The explicit std::string gives both branches of the conditional the same type.
Task<void> TraceObserver::onMatchFinished(const MatchResult& result) {
  _out << (result.winner ? seatName(*result.winner) + " wins the match"
                         : std::string("no winner after the hand limit"))
       << " with " << list(result.scores) << " after " << result.history.size()
       << " scored hands\n";
  return Task<void>::ready();
}

}  // namespace ledrin::sim
