#pragma once

// A seat that answers every question with a random legal choice from its own seeded source.
// It exercises the rules rather than playing well: the simulator's checks and the property tests
// run whole matches of it under every set of house rules. Its cards are mostly those a hasty
// player would reach for, so that declarers make contracts now and then and matches reach the
// barrel and a winner instead of the hand limit.

#include "controller.h"
#include "rng.h"

namespace ledrin {

class RandomSeat : public PlayerController {
 public:
  explicit RandomSeat(GameRandom random) : _random(random) {}

  Task<Bid> bid(BidContext context) override;
  Task<bool> wantsHiddenGame(HiddenGameContext context) override;
  Task<bool> wantsToUnhide(UnhideContext context) override;
  Task<bool> wantsToDistribute(DiscardContext context) override;
  Task<CardGifts> discard(DiscardContext context) override;
  Task<std::optional<Points>> raiseContract(RaiseContext context) override;
  Task<Play> play(PlayContext context) override;

 private:
  Card _greedyCard(const PlayContext& context);
  // True with probability 1/n.
  bool _oneIn(int n) { return _random.nextBelow(n) == 0; }
  template <class T>
  const T& _pick(const std::vector<T>& items) {
    return items[_random.nextBelow(int(items.size()))];
  }

  GameRandom _random;
};

}  // namespace ledrin
