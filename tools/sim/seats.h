#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "controller.h"

namespace ledrin::sim {

// The computer seats the simulator can field: random-but-legal, the classic player at its three
// levels, and the neural player.
enum class SeatKind { random, easy, normal, hard, master };

// Where master seats take their networks from, and how long they search: a fixed number of
// worlds per card makes results independent of the machine's load; without it they keep the
// wall-clock budgets a seat has in the application.
struct MasterOptions {
  std::filesystem::path modelsDirectory = "assets/models";
  std::optional<int> worlds;
};
// Loads the networks once for every master seat made afterwards; throws std::runtime_error with
// the reason when the files are missing or refused.
void configureMaster(const MasterOptions& options);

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
