#pragma once

// Fixtures of the neural-player tests: model files with seeded random weights or fixed outputs,
// and play contexts recorded from real hands.

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "ai/belief.h"
#include "controller.h"
#include "deck.h"
#include "hand_engine.h"
#include "neural/features.h"
#include "neural/model.h"
#include "neural/net_random.h"
#include "neural/neural_service.h"
#include "observer.h"
#include "random_seat.h"

namespace ledrin {

inline std::vector<std::uint8_t> randomNetBytes(const std::string& shapes, std::uint32_t seed) {
  GameRandom random(seed);
  return randomDenseNet(parseLayerShapes(shapes), random).toBytes();
}

// Networks of the shapes the heads need, small enough for fast tests.
inline ModelFiles randomModelFiles(std::uint32_t seed, bool withWorld = true) {
  const auto layers = [](int inputs, int outputs) {
    return std::to_string(inputs) + ":32:relu:sparse,32:" + std::to_string(outputs);
  };
  ModelFiles files;
  files.hand = randomNetBytes(layers(HandFeatures::size(), 2), seed);
  files.play = randomNetBytes(layers(PlayFeatures::size(), 52), seed + 1);
  if (withWorld) files.world = randomNetBytes(layers(WorldFeatures::size(), 4), seed + 2);
  return files;
}

inline std::shared_ptr<NeuralModel> randomModel(std::uint32_t seed, bool withWorld = true) {
  const ModelFiles files = randomModelFiles(seed, withWorld);
  std::optional<ModelBytes> world;
  if (files.world) world = ModelBytes(*files.world);
  return std::make_shared<NeuralModel>(NeuralModel::fromBytes(*files.hand, *files.play, world));
}

// A hand network whose every answer is the same: expected points and making probability.
inline std::vector<std::uint8_t> constantHandNet(double expectedPoints, double probability) {
  DenseLayer layer;
  layer.inputs = HandFeatures::size();
  layer.outputs = 2;
  layer.weights.assign(std::size_t(layer.inputs * layer.outputs), 0.0f);
  layer.biases = {float(expectedPoints / 300.0), float(std::log(probability / (1 - probability)))};
  return DenseNet({layer}).toBytes();
}

inline std::shared_ptr<NeuralModel> constantHandModel(double probability) {
  const ModelFiles files = randomModelFiles(7, false);
  const std::vector<std::uint8_t> hand = constantHandNet(60, probability);
  return std::make_shared<NeuralModel>(NeuralModel::fromBytes(hand, *files.play));
}

// A random seat that keeps every play context it is asked with.
class PlayContextRecorder : public RandomSeat {
 public:
  using RandomSeat::RandomSeat;
  std::vector<PlayContext> contexts;

  Task<Play> play(PlayContext context) override {
    contexts.push_back(context);
    return RandomSeat::play(std::move(context));
  }
};

// The play contexts of `hands` hands between random seats, in the order they were asked.
inline std::vector<PlayContext> recordedPlayContexts(int hands, std::uint32_t seed = 1,
                                                     GameRules rules = GameRules{}) {
  std::vector<PlayContext> contexts;
  for (int hand = 0; hand < hands; ++hand) {
    GameRandom random(seed + std::uint32_t(hand));
    const Deal deal = Deal::fromDeck(Deck::shuffled(Deck::ordered(), random));
    PerSeat<std::shared_ptr<PlayContextRecorder>> seats;
    for (int seat = 0; seat < kSeatCount; ++seat)
      seats[seat] = std::make_shared<PlayContextRecorder>(GameRandom(seed * 31 + hand * 3 + seat));
    HandEngine engine({seats[0], seats[1], seats[2]}, deal, {1, 1, 1}, hand % kSeatCount, false,
                      std::make_shared<GameObserver>(), {}, rules, {});
    runSync(engine.run());
    for (const auto& seat : seats)
      contexts.insert(contexts.end(), seat->contexts.begin(), seat->contexts.end());
  }
  return contexts;
}

}  // namespace ledrin
