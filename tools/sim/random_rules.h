#pragma once

#include "rng.h"
#include "rules.h"

namespace ledrin::sim {

// A random set of house rules drawn from `random`: every flag at random, and every number from a
// short list of values a table might agree on. The auction's base numbers (opening bid, step and
// the ceiling without a marriage) keep their defaults, as in every record the application builds.
GameRules randomRules(GameRandom& random);

}  // namespace ledrin::sim
