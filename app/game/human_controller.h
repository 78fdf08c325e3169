#pragma once

// The person's seat. Every question goes to the table (`HumanQuestions`, the game object), which
// shows a prompt or waits for taps on the cards, unless one of the automatic flags hands it to a
// computer player of the seat's own.

#include <memory>
#include <optional>

#include "ai/classic_ai.h"
#include "controller.h"

namespace ledrin::app {

// What the table asks the person.
class HumanQuestions {
 public:
  virtual ~HumanQuestions() = default;
  virtual Task<Bid> askBid(BidContext context) = 0;
  virtual Task<std::optional<Points>> askRaise(RaiseContext context) = 0;
  virtual Task<CardGifts> askDiscard(DiscardContext context) = 0;
  virtual Task<bool> askDistribute(DiscardContext context) = 0;
  virtual Task<bool> askHiddenGame(HiddenGameContext context) = 0;
  virtual Task<bool> askUnhide(UnhideContext context) = 0;
  virtual Task<Play> askPlay(PlayContext context) = 0;
};

// The marriage a played card declares: its suit when the card is a king or queen of a suit whose
// marriage may be declared now, none otherwise. A person declares by leading the card.
std::optional<Suit> marriageToDeclare(Card card, const PlayContext& context);

class HumanController : public PlayerController {
 public:
  HumanController(HumanQuestions& game, std::shared_ptr<ClassicAi> ai);

  Task<Bid> bid(BidContext context) override;
  Task<bool> wantsHiddenGame(HiddenGameContext context) override;
  Task<bool> wantsToUnhide(UnhideContext context) override;
  Task<bool> wantsToDistribute(DiscardContext context) override;
  Task<CardGifts> discard(DiscardContext context) override;
  Task<std::optional<Points>> raiseContract(RaiseContext context) override;
  Task<Play> play(PlayContext context) override;

  ClassicAi& ai() { return *_ai; }

  // Set by the test board's "end the round": the computer player answers for the person.
  bool autoBid = false;
  bool autoDiscard = false;
  bool autoPlay = false;

 private:
  HumanQuestions& _game;
  std::shared_ptr<ClassicAi> _ai;
};

}  // namespace ledrin::app
