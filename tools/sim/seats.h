#pragma once

#include <cstdint>

#include "controller.h"

namespace ledrin::sim {

// Three random-but-legal seats, each with its own source derived from the match seed.
Seats randomSeats(std::uint32_t seed);

}  // namespace ledrin::sim
