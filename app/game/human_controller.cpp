/*
 * Answers the questions put to one seat, either by asking the person or by passing them to a
 * computer player, and works out whether a played card declares a marriage. The flags are read
 * afresh at each question, so switching one affects the next question and leaves one already asked
 * as it is. autoPlay covers every kind of question here, while autoBid and autoDiscard cover their
 * own part of the hand.
 */
#include "human_controller.h"

namespace ledrin::app {

std::optional<Suit> marriageToDeclare(Card card, const PlayContext& context) {
  if (card.rank != Rank::king && card.rank != Rank::queen) return std::nullopt;
  if (!context.declarableMarriages.contains(card.suit)) return std::nullopt;
  return card.suit;
}

HumanController::HumanController(HumanQuestions& game, std::shared_ptr<ClassicAi> ai)
    : _game(game), _ai(std::move(ai)) {}

Task<Bid> HumanController::bid(BidContext context) {
  if (autoBid || autoPlay) return _ai->bid(std::move(context));
  return _game.askBid(std::move(context));
}

Task<bool> HumanController::wantsHiddenGame(HiddenGameContext context) {
  if (autoPlay) return _ai->wantsHiddenGame(std::move(context));
  return _game.askHiddenGame(std::move(context));
}

Task<bool> HumanController::wantsToUnhide(UnhideContext context) {
  if (autoPlay) return _ai->wantsToUnhide(std::move(context));
  return _game.askUnhide(std::move(context));
}

Task<bool> HumanController::wantsToDistribute(DiscardContext context) {
  // Tests the same flags as discard and raiseContract, so one player settles the three steps
  // unless a flag changes between them.
  if (autoDiscard || autoPlay) return _ai->wantsToDistribute(std::move(context));
  return _game.askDistribute(std::move(context));
}

Task<CardGifts> HumanController::discard(DiscardContext context) {
  if (autoDiscard || autoPlay) return _ai->discard(std::move(context));
  return _game.askDiscard(std::move(context));
}

// The automatic raise follows the discard plan the computer player made with its gifts rather
// than searching again: the plan already names the contract it meant to play.
Task<std::optional<Points>> HumanController::raiseContract(RaiseContext context) {
  if (!autoDiscard && !autoPlay) return _game.askRaise(std::move(context));
  const auto& plan = _ai->lastDiscardPlan();
  // A plan for 140 on a contract of 120 raises to 140; a plan for 120, or no plan, leaves the
  // contract alone.
  if (plan && plan->order > context.contract)
    return Task<std::optional<Points>>::ready(plan->order);
  return Task<std::optional<Points>>::ready(std::nullopt);
}

Task<Play> HumanController::play(PlayContext context) {
  if (autoPlay) return _ai->play(std::move(context));
  return _game.askPlay(std::move(context));
}

}  // namespace ledrin::app
