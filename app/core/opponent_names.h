#pragma once

// The names the computer opponents sit under: 45 figures of folk tale, legend, literature and
// history, each in its usual English and Russian spelling. The table is long and free of
// repeats so that two opponents never share a name.

#include <QString>
#include <QStringList>
#include <array>

#include "rng.h"

namespace ledrin::app {

struct OpponentName {
  const char* english;
  const char* russian;  // UTF-8
};

class OpponentNames {
 public:
  static constexpr int kCount = 45;
  static const std::array<OpponentName, kCount>& all();

  // `count` different names (at most kCount) from a copy of the table shuffled with `random`:
  // the Russian spellings for the language code "ru", the English ones otherwise. A match seeds
  // `random` with its own seed, so a resumed match shows the same names.
  static QStringList pick(int count, const QString& languageCode, GameRandom& random);
};

}  // namespace ledrin::app
