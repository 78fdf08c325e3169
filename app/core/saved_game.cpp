/*
 * Turns an unfinished match into one JSON object and back, and passes it through Storage. Reading
 * first checks the shape of the top-level fields, then decodes the parts, then test-decodes each
 * decision's value, so a match comes back whole or not at all. A refusal is an exception from
 * `fromJson`; `load` answers it by having the stored file set aside, `tryFromJson` only by
 * returning none.
 */
#include "saved_game.h"

#include <climits>
#include <exception>
#include <string>

#include <QDebug>

#include "errors.h"
#include "json_text.h"

namespace ledrin::app {

// The decoded results are dropped; what counts is whether the decoder throws. A new decision kind
// needs its own case here, since a kind that no case names passes unchecked.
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

const Json* member(const Json& object, const char* key) {
  auto it = object.find(key);
  return it == object.end() ? nullptr : &*it;
}

// Non-negative integers parse as unsigned 64-bit numbers, and converting one above the signed
// maximum would change its value: 9223372036854775807 passes, 9223372036854775808 is refused.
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
  // None needs no further handling here: there is no file, it may not be read, or storage has
  // already asked for the damaged one to be set aside.
  if (!state) return std::nullopt;
  try {
    return fromJson(*state);
  } catch (const std::exception& refused) {
    // Another version's match, or one whose content the engine would not take: kept aside, so that
    // the first save of the next match does not overwrite it.
    qWarning().noquote() << "SavedGame: the saved match cannot be resumed: " +
                                QString::fromUtf8(refused.what());
    storage.setAsideGameState(QString::fromUtf8(refused.what()));
    return std::nullopt;
  }
}

std::optional<SavedGame> SavedGame::tryFromJson(const Json& json) {
  try {
    return fromJson(json);
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

SavedGame SavedGame::fromJson(const Json& json) {
  if (!json.is_object()) throw FormatException("the saved game is no JSON object");
  const Json* version = member(json, "version");
  // A JSON 2.0 compares equal to 2, so the integer test is what refuses it. The version comes
  // before the other fields, so that a match of another version is refused as such and not for a
  // field that differs.
  if (!version || !version->is_number_integer() || *version != kVersion)
    throw FormatException("\"version\" " + (version ? describeJson(*version) : "missing") +
                          " is not " + std::to_string(kVersion));
  const Json* difficultyName = member(json, "difficulty");
  const std::optional<AiDifficulty> difficulty =
      difficultyName && difficultyName->is_string()
          ? aiDifficultyFromName(difficultyName->get_ref<const std::string&>())
          : std::nullopt;
  if (!difficulty) throw FormatException("\"difficulty\" names no difficulty");

  const Json* seed = member(json, "matchSeed");
  const Json* rules = member(json, "rules");
  const Json* match = member(json, "match");
  const Json* decisions = member(json, "decisions");
  if (!isInt64(seed)) throw FormatException("\"matchSeed\" must be an integer");
  if (!rules || !rules->is_object()) throw FormatException("\"rules\" must be an object");
  if (!match || !match->is_object()) throw FormatException("\"match\" must be an object");
  if (!decisions || !decisions->is_array()) throw FormatException("\"decisions\" must be a list");
  SavedGame game;
  game.matchSeed = seed->get<std::int64_t>();
  game.rules = recordedRulesFromJson(*rules);
  game.difficulty = *difficulty;
  game.match = MatchSnapshot::fromJson(*match);
  game.decisions = DecisionLog::decode(*decisions);
  // Each value is tried on its own; whether the decision is legal in its position is not tested
  // here.
  for (const Decision& decision : game.decisions) checkReplayable(decision);
  return game;
}

}  // namespace ledrin::app
