/*
 * Writes each question as one line of text and reports it before passing the question on to the
 * wrapped seat. The overloads of `describeQuestion` build the line from the context, and the
 * `TracingSeat` methods send it to `_report` with the seat number, then return the inner seat's
 * task unchanged.
 */
#include "question_trace.h"

#include <sstream>

namespace ledrin::app {

namespace {

// Keeps the order of the cards, so the same hand held in another order gives a different text. No
// cards give an empty string.
std::string indices(const Cards& cards) {
  std::ostringstream out;
  for (std::size_t i = 0; i < cards.size(); ++i) out << (i ? "," : "") << cards[i].index();
  return out.str();
}

// Seat order, not rank: seats holding 120, 85 and 40 give "120/85/40".
std::string scores(const PerSeat<Points>& values) {
  return std::to_string(values[0]) + "/" + std::to_string(values[1]) + "/" +
         std::to_string(values[2]);
}

}  // namespace

std::string describeQuestion(const BidContext& c) {
  // `mustOpen` goes through `std::to_string` and so prints as 0 or 1.
  return "bid high=" + std::to_string(c.startingHigh) + " open=" + std::to_string(c.mustOpen) +
         " scores=" + scores(c.runningScores) + " hand=" + indices(c.hand);
}

std::string describeQuestion(const HiddenGameContext& c) {
  return "hiddenGame contract=" + std::to_string(c.contract) + " hand=" + indices(c.hand);
}

std::string describeQuestion(const UnhideContext& c) {
  return "unhide hidden=" + std::to_string(c.hiddenContract) +
         " auction=" + std::to_string(c.auctionContract) + " hand=" + indices(c.hand);
}

// Two questions share this context type, so the caller passes the word that tells them apart.
std::string describeQuestion(const DiscardContext& c, const char* kind) {
  return std::string(kind) + " contract=" + std::to_string(c.contract) + " hand=" + indices(c.hand);
}

std::string describeQuestion(const RaiseContext& c) {
  return "raise contract=" + std::to_string(c.contract) + " hand=" + indices(c.hand);
}

std::string describeQuestion(const PlayContext& c) {
  // Only the cards of the trick are kept, in the order `plays()` gives them; an empty list leaves
  // "trick=" with nothing after it.
  Cards trick;
  for (const auto& played : c.trick.plays()) trick.push_back(played.card);
  return "play trick=" + indices(trick) + " legal=" + indices(c.legalCards) +
         " points=" + scores(c.trickPoints) + " hand=" + indices(c.hand);
}

Task<Bid> TracingSeat::bid(BidContext context) {
  // The report must come first, since the next line moves the context away. This is a plain
  // function, not a coroutine, so the report runs at the call itself, not when the task is
  // awaited.
  _report(_seat, describeQuestion(context));
  return _inner->bid(std::move(context));
}

Task<bool> TracingSeat::wantsHiddenGame(HiddenGameContext context) {
  _report(_seat, describeQuestion(context));
  return _inner->wantsHiddenGame(std::move(context));
}

Task<bool> TracingSeat::wantsToUnhide(UnhideContext context) {
  _report(_seat, describeQuestion(context));
  return _inner->wantsToUnhide(std::move(context));
}

Task<bool> TracingSeat::wantsToDistribute(DiscardContext context) {
  _report(_seat, describeQuestion(context, "distribute"));
  return _inner->wantsToDistribute(std::move(context));
}

Task<CardGifts> TracingSeat::discard(DiscardContext context) {
  _report(_seat, describeQuestion(context, "discard"));
  return _inner->discard(std::move(context));
}

Task<std::optional<Points>> TracingSeat::raiseContract(RaiseContext context) {
  _report(_seat, describeQuestion(context));
  return _inner->raiseContract(std::move(context));
}

Task<Play> TracingSeat::play(PlayContext context) {
  _report(_seat, describeQuestion(context));
  return _inner->play(std::move(context));
}

}  // namespace ledrin::app
