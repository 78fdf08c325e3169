/*
 * Translates seat names into kinds and kinds into players. Master seats copy a shared prototype
 * that configureMaster must have stored beforehand, while the other kinds need no setup. Each
 * seat's generator comes from the match seed and its position, so a seat can be rebuilt with the
 * same random start.
 */
#include "seats.h"

#include <stdexcept>

#include "ai/classic_ai.h"
#include "neural/neural_ai.h"
#include "neural/neural_service.h"
#include "random_seat.h"

namespace ledrin::sim {

namespace {
// Indexed by the enum's value, so the order must match SeatKind.
constexpr std::string_view kKindNames[] = {"random", "easy", "normal", "hard", "master"};

// Set once before any match starts, read by every job afterwards.
struct MasterSetup {
  NeuralModel prototype;
  NeuralAi::LimitsForHand limits;
};
std::optional<MasterSetup> gMaster;

std::shared_ptr<PlayerController> makeMaster(GameRandom random) {
  if (!gMaster) throw std::runtime_error("master seats need their networks: pass --models DIR");
  // Evaluation writes into per-network buffers, so every seat gets its own copy.
  return std::make_shared<NeuralAi>(std::make_shared<NeuralModel>(gMaster->prototype), random,
                                    gMaster->limits);
}

GameRandom seatRandom(int seat, std::uint32_t matchSeed) {
  // Unsigned arithmetic wraps, which is well defined. Match seed 0 gives seats 0, 1 and 2 the
  // seeds 1, 2 and 3.
  return GameRandom(matchSeed * 2654435761u + std::uint32_t(seat) + 1);
}
}  // namespace

std::string_view seatKindName(SeatKind kind) {
  return kKindNames[int(kind)];
}

PerSeat<SeatKind> parseSeatKinds(std::string_view list) {
  PerSeat<SeatKind> kinds{};
  int seat = 0;
  while (true) {
    const auto comma = list.find(',');
    // Without a comma this takes the rest of the list. Spaces are not trimmed, so "easy, hard"
    // fails on " hard", and an empty list or a trailing comma fails on an empty name.
    const std::string_view name = list.substr(0, comma);
    int found = -1;
    for (int k = 0; k < int(std::size(kKindNames)); ++k)
      if (kKindNames[k] == name) found = k;
    if (found < 0)
      throw std::invalid_argument("unknown seat \"" + std::string(name) +
                                  "\" (random, easy, normal, hard or master)");
    // Checked before the write, so a fourth valid name cannot land past the end of the array.
    if (seat == kSeatCount) throw std::invalid_argument("give exactly three seats");
    kinds[seat++] = SeatKind(found);
    // Must come before the prefix is removed, since npos + 1 wraps to 0 and the loop would read
    // the last name again.
    if (comma == std::string_view::npos) break;
    list.remove_prefix(comma + 1);
  }
  if (seat != kSeatCount) throw std::invalid_argument("give exactly three seats");
  return kinds;
}

std::string seatKindsText(const PerSeat<SeatKind>& kinds) {
  return std::string(seatKindName(kinds[0])) + "," + std::string(seatKindName(kinds[1])) + "," +
         std::string(seatKindName(kinds[2]));
}

void configureMaster(const MasterOptions& options) {
  const ModelFiles files = readModelFiles(options.modelsDirectory);
  if (!files.hand || !files.play)
    throw std::runtime_error("no hand.bin and play.bin in " + options.modelsDirectory.string());
  // The world network is optional, unlike the other two.
  std::optional<ModelBytes> world;
  if (files.world) world = ModelBytes(*files.world);
  try {
    NeuralModel model = NeuralModel::fromBytes(*files.hand, *files.play, world);
    NeuralAi::LimitsForHand limits = seatSearchLimits;
    // The lambda copies the number because it is called long after the options may be gone, and it
    // gives every hand the same limit.
    if (options.worlds)
      limits = [worlds = *options.worlds](int) {
        return SearchLimits{SearchLimits::kUnlimited, worlds};
      };
    // Reached only once the model has been built, so a refused file leaves any earlier setup in
    // place.
    gMaster.emplace(MasterSetup{std::move(model), std::move(limits)});
  } catch (const ModelFormatException& refusal) {
    throw std::runtime_error("neural model refused: " + std::string(refusal.what()));
  }
}

std::shared_ptr<PlayerController> makeSeat(SeatKind kind, int seat, std::uint32_t matchSeed) {
  if (kind == SeatKind::random) return std::make_shared<RandomSeat>(seatRandom(seat, matchSeed));
  if (kind == SeatKind::master) return makeMaster(seatRandom(seat, matchSeed));
  // Counts levels from easy: easy is 0, normal 1 and hard 2. This relies on the three being
  // adjacent in the enum.
  const int level = int(kind) - int(SeatKind::easy);
  return std::make_shared<ClassicAi>(level, seatRandom(seat, matchSeed), seat);
}

Seats makeSeats(const PerSeat<SeatKind>& kinds, std::uint32_t matchSeed) {
  Seats seats;
  for (int seat = 0; seat < kSeatCount; ++seat)
    seats[seat] = makeSeat(kinds[seat], seat, matchSeed);
  return seats;
}

Seats randomSeats(std::uint32_t seed) {
  return makeSeats({SeatKind::random, SeatKind::random, SeatKind::random}, seed);
}

}  // namespace ledrin::sim
