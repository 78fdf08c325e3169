#pragma once

// A seat wrapper that reports every question the engine puts to the seat it wraps, before the
// seat answers. The table uses it to print where a match stands at each question, which is how
// a resumed match is compared with one that never stopped.

#include <functional>
#include <memory>
#include <string>

#include "controller.h"

namespace ledrin::app {

// "bid high=105 open=0 hand=0,5,13", "play trick=3,7 legal=8,9 hand=…": the question's kind and
// the parts of its context that decide it, cards as indices.
std::string describeQuestion(const BidContext& context);
std::string describeQuestion(const HiddenGameContext& context);
std::string describeQuestion(const UnhideContext& context);
std::string describeQuestion(const DiscardContext& context, const char* kind);
std::string describeQuestion(const RaiseContext& context);
std::string describeQuestion(const PlayContext& context);

class TracingSeat : public PlayerController {
 public:
  using Report = std::function<void(int seat, const std::string& question)>;
  TracingSeat(int seat, std::shared_ptr<PlayerController> inner, Report report)
      : _seat(seat), _inner(std::move(inner)), _report(std::move(report)) {}

  Task<Bid> bid(BidContext context) override;
  Task<bool> wantsHiddenGame(HiddenGameContext context) override;
  Task<bool> wantsToUnhide(UnhideContext context) override;
  Task<bool> wantsToDistribute(DiscardContext context) override;
  Task<CardGifts> discard(DiscardContext context) override;
  Task<std::optional<Points>> raiseContract(RaiseContext context) override;
  Task<Play> play(PlayContext context) override;

 private:
  int _seat;
  std::shared_ptr<PlayerController> _inner;
  Report _report;
};

}  // namespace ledrin::app
