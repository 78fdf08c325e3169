#pragma once

#include <optional>
#include <string_view>

namespace ledrin {

// The difficulty setting of the computer opponents. Each value carries a classic level (the
// winner-table column, the opening-jump divisor, the hidden-game threshold and the end-game
// search horizon of the classic player) and whether the neural player is used.
enum class AiDifficulty { easy, normal, hard, master };

constexpr int classicLevel(AiDifficulty difficulty) {
  switch (difficulty) {
    case AiDifficulty::easy:
      return 0;
    case AiDifficulty::normal:
      return 1;
    case AiDifficulty::hard:
    case AiDifficulty::master:
      return 2;
  }
  return 2;
}

constexpr bool usesNeuralPlayer(AiDifficulty difficulty) {
  return difficulty == AiDifficulty::master;
}

constexpr std::string_view aiDifficultyName(AiDifficulty difficulty) {
  constexpr std::string_view names[] = {"easy", "normal", "hard", "master"};
  return names[int(difficulty)];
}

constexpr std::optional<AiDifficulty> aiDifficultyFromName(std::string_view name) {
  for (AiDifficulty d :
       {AiDifficulty::easy, AiDifficulty::normal, AiDifficulty::hard, AiDifficulty::master})
    if (aiDifficultyName(d) == name) return d;
  return std::nullopt;
}

}  // namespace ledrin
