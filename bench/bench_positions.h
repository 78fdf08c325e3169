#pragma once

// Fixed inputs for the micro-benchmarks, drawn from seeded sources so every run measures the same
// work.

#include <vector>

#include "ai/classic_ai.h"
#include "ai/hand_mask.h"
#include "ai/minimax.h"
#include "deck.h"
#include "match_engine.h"
#include "rng.h"

namespace ledrin::bench {

// Ten-card hands: a dealt hand plus the widow of seeded shuffles.
inline std::vector<Cards> tenCardHands(int count) {
  std::vector<Cards> hands;
  GameRandom random(2024);
  Cards deck = Deck::ordered();
  for (int i = 0; i < count; ++i) {
    deck = Deck::shuffled(deck, random);
    const Deal deal = Deal::fromDeck(deck);
    Cards ten = deal.hands[0];
    ten.insert(ten.end(), deal.widow.begin(), deal.widow.end());
    hands.push_back(ten);
  }
  return hands;
}

// Hard seats that keep every play position at which the deliberate search runs with
// `handSize` cards.
class PositionCollector : public ClassicAi {
 public:
  PositionCollector(int seat, int handSize)
      : ClassicAi(2, GameRandom(77 + seat), seat), _handSize(handSize) {}

  std::vector<PlayContext> positions;

  Task<Play> play(PlayContext context) override {
    if (int(context.hand.size()) == _handSize && shouldDeliberate(context.belief, _handSize))
      positions.push_back(context);
    return ClassicAi::play(std::move(context));
  }

 private:
  int _handSize;
};

// Deliberate-search positions with `handSize` cards from a few seeded matches of hard seats.
inline std::vector<PlayContext> deliberatePositions(int handSize, std::size_t count) {
  std::vector<PlayContext> positions;
  for (std::uint32_t seed = 1; positions.size() < count && seed < 200; ++seed) {
    Seats seats;
    PerSeat<std::shared_ptr<PositionCollector>> collectors;
    for (int seat = 0; seat < kSeatCount; ++seat)
      seats[seat] = collectors[seat] = std::make_shared<PositionCollector>(seat, handSize);
    MatchEngine engine(seats, std::make_shared<GameObserver>(), nullptr, std::nullopt,
                       GameRandom(seed), GameRules{});
    runSync(engine.run());
    for (const auto& collector : collectors)
      positions.insert(positions.end(), collector->positions.begin(), collector->positions.end());
  }
  if (positions.size() > count) positions.resize(count);
  return positions;
}

}  // namespace ledrin::bench
