/*
 * Converts an unfinished match to JSON and back, and moves it in and out of the storage. Reading
 * goes from cheap to deep: version and difficulty, then the outer type of each member, then the
 * decoders. A state that fails at any of these steps is refused as a whole, so no partly filled
 * game is returned.
 */
#include "saved_game.h"

#include <climits>
#include <exception>
#include <string>

namespace ledrin::app {

// The decoded values are dropped, as only a throwing decoder matters here. There is no default
// case, so a new kind without its own case would pass unchecked.
void checkReplayable(const Decision& decision) {
  switch (decision.kind) {
    case DecisionKind::bid:
      decodeBid(decision.value);
      break;
    case DecisionKind::distribute:
    case DecisionKind::hiddenGame:
    case DecisionKind::unhide:
      decodeFlag(decision.value, decision.kind);
      break;
    case DecisionKind::discard:
      decodeGifts(decision.value);
      break;
    case DecisionKind::raise:
      decodeRaise(decision.value);
      break;
    case DecisionKind::play:
      decodePlay(decision.value);
      break;
  }
}

namespace {

// The result points into `object` and must not outlive it.
const Json* member(const Json& object, const char* key) {
  auto it = object.find(key);
  return it == object.end() ? nullptr : &*it;
}

// `is_number_integer` also accepts unsigned values above the signed range: 9223372036854775807
// passes, while one more is refused here because it would not survive the conversion to
// `std::int64_t`. A missing member, passed as null, gives false.
bool isInt64(const Json* value) {
  return value && value->is_number_integer() &&
         !(value->is_number_unsigned() && value->get<std::uint64_t>() > std::uint64_t(INT64_MAX));
}

}  // namespace

Json SavedGame::toJson() const {
  Json decisionList = Json::array();
  for (const Decision& decision : decisions) decisionList.push_back(decision.toJson());
  return Json{{"version", kVersion},     {"matchSeed", matchSeed},
              {"rules", rules.toJson()}, {"difficulty", aiDifficultyName(difficulty)},
              {"match", match.toJson()}, {"decisions", std::move(decisionList)}};
}

bool SavedGame::save(Storage& storage) const {
  return storage.saveGameState(toJson());
}

std::optional<SavedGame> SavedGame::load(Storage& storage) {
  const std::optional<Json> state = storage.loadGameState();
  return state ? tryFromJson(*state) : std::nullopt;
}

std::optional<SavedGame> SavedGame::tryFromJson(const Json& json) {
  if (!json.is_object()) return std::nullopt;
  const Json* version = member(json, "version");
  // The integer test is needed besides the comparison, because a JSON 2.0 compares equal to 2.
  if (!version || !version->is_number_integer() || *version != kVersion) return std::nullopt;
  const Json* difficultyName = member(json, "difficulty");
  if (!difficultyName || !difficultyName->is_string()) return std::nullopt;
  const std::optional<AiDifficulty> difficulty =
      aiDifficultyFromName(difficultyName->get_ref<const std::string&>());
  if (!difficulty) return std::nullopt;

  const Json* seed = member(json, "matchSeed");
  const Json* rules = member(json, "rules");
  const Json* match = member(json, "match");
  const Json* decisions = member(json, "decisions");
  if (!isInt64(seed) || !rules || !rules->is_object() || !match || !match->is_object() ||
      !decisions || !decisions->is_array())
    return std::nullopt;
  // The checks above cover only the outer types; anything wrong deeper inside makes a decoder
  // throw. `checkReplayable` runs inside the block too, so a single undecodable decision refuses
  // the whole game.
  try {
    SavedGame game;
    game.matchSeed = seed->get<std::int64_t>();
    game.rules = GameRules::fromJson(*rules);
    game.difficulty = *difficulty;
    game.match = MatchSnapshot::fromJson(*match);
    game.decisions = DecisionLog::decode(*decisions);
    for (const Decision& decision : game.decisions) checkReplayable(decision);
    return game;
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

}  // namespace ledrin::app
