#pragma once

// Turning the server's absolute seats into a viewer's table seats. The table shows the local
// player at seat 0 and the others after it in seat order, so with the local player's server seat
// m, server seat s shows as (s − m + 3) mod 3. Events and requests apply such a map to every field
// holding a seat, and permute (not change) every per-seat list: entry s moves to entry map(s).

#include <functional>

#include "../card.h"

namespace ledrin {

// A bijection of the seats 0..2.
using SeatMap = std::function<int(int)>;

// The map of the viewer whose server seat is `localServerSeat`. Rotating by m and then by
// (3 − m) mod 3 gives back the server's seats.
inline SeatMap seatRotation(int localServerSeat) {
  return [localServerSeat](int seat) {
    return ((seat - localServerSeat) % kSeatCount + kSeatCount) % kSeatCount;
  };
}

template <class T>
PerSeat<T> permuteSeats(const PerSeat<T>& values, const SeatMap& toLocal) {
  PerSeat<T> moved{};
  for (int seat = 0; seat < kSeatCount; ++seat) moved[toLocal(seat)] = values[seat];
  return moved;
}

}  // namespace ledrin
