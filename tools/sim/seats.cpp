#include "seats.h"

#include "random_seat.h"

namespace ledrin::sim {

Seats randomSeats(std::uint32_t seed) {
  Seats seats;
  for (int seat = 0; seat < kSeatCount; ++seat)
    seats[seat] =
        std::make_shared<RandomSeat>(GameRandom(seed * 2654435761u + std::uint32_t(seat) + 1));
  return seats;
}

}  // namespace ledrin::sim
