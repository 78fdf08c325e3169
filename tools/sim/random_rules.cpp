/*
 * Draws a whole rule set from one generator, flags first and then numbers. The order of the draws
 * decides which rules a seed gives, so adding, removing or moving one changes the rules of
 * existing seeds.
 */
#include "random_rules.h"

#include <initializer_list>
#include <string_view>
#include <type_traits>
#include <vector>

namespace ledrin::sim {

namespace {

std::int64_t pickFrom(GameRandom& random, std::initializer_list<std::int64_t> values) {
  return values.begin()[random.nextBelow(int(values.size()))];
}

}  // namespace

GameRules randomRules(GameRandom& random) {
  GameRules rules;
  GameRules::forEachField([&](std::string_view, auto member) {
    using Field = std::remove_reference_t<decltype(rules.*member)>;
    // Fields of other types keep their defaults here, and the numbers are drawn below.
    if constexpr (std::is_same_v<Field, bool>) rules.*member = random.nextBelow(2) == 1;
  });
  rules.winningScore = pickFrom(random, {1000, 500, 1500});
  // Needs the winning score drawn just above: 1000 less 120 puts the threshold at 880.
  rules.barrelThreshold = rules.winningScore - pickFrom(random, {120, 100, 200});
  rules.barrelAttempts = pickFrom(random, {3, 0, 1, 2, 4});
  rules.barrelPenalty = pickFrom(random, {120, 60, 200});
  rules.minOrderOnBarrel = pickFrom(random, {120, 100, 140});
  rules.trapHigh = pickFrom(random, {555, 333, 444});
  rules.trapLow = pickFrom(random, {-555, -333, 0});
  rules.distributionsPerGame = pickFrom(random, {0, 1, 2, 3});
  rules.goldenRingPeriod = pickFrom(random, {3, 1, 2, 4});
  rules.zeroWinsPenalty = pickFrom(random, {120, 60, 100});
  rules.zeroWinsInARowLimit = pickFrom(random, {3, 2, 4});
  rules.roundToNearest = pickFrom(random, {5, 1, 10});
  // Zero is listed twice so that it takes two of the four places.
  rules.minHandPointsBeforeReshuffle = pickFrom(random, {0, 0, 10, 14});
  return rules;
}

}  // namespace ledrin::sim
