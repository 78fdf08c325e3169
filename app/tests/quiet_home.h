#pragma once

// What a test of the table or the game object stands on: a private preferences store, settings
// at the instant speed, English texts, and sound players that play nothing.

#include <QLocale>
#include <QTemporaryDir>
#include <memory>

#include "app_strings.h"
#include "game_audio.h"
#include "game_settings.h"
#include "storage.h"

namespace ledrin::app::testing {

class SilentPlayer : public SoundPlayer {
 public:
  bool isPlaying() const override { return false; }
  void play() override {}
};

struct QuietHome {
  QuietHome() {
    settings.setAnimationSpeed(AnimationSpeed::instant);
    S::setLocale(QLocale(QLocale::English));
  }

  QTemporaryDir dir;
  Storage storage{dir.filePath("prefs.ini")};
  GameSettings settings{storage};
  GameAudio audio{[](const QString&) { return std::make_unique<SilentPlayer>(); }};
};

}  // namespace ledrin::app::testing
