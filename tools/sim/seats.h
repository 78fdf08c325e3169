#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "controller.h"

namespace ledrin::sim {

// The computer seats the simulator can field: random-but-legal, and the classic player at its
// three levels.
enum class SeatKind { random, easy, normal, hard };

std::string_view seatKindName(SeatKind kind);
// "hard,normal,easy" → three kinds; throws std::invalid_argument with the offending name.
PerSeat<SeatKind> parseSeatKinds(std::string_view list);
std::string seatKindsText(const PerSeat<SeatKind>& kinds);

// The seat of `kind` at table position `seat`, with its own generator derived from the match
// seed. A classic seat at position 1 or 2 gets that style, as the computer opponents of a local
// match do; elsewhere style 0.
std::shared_ptr<PlayerController> makeSeat(SeatKind kind, int seat, std::uint32_t matchSeed);
Seats makeSeats(const PerSeat<SeatKind>& kinds, std::uint32_t matchSeed);

// Three random seats.
Seats randomSeats(std::uint32_t seed);

}  // namespace ledrin::sim
