#pragma once

// The options page's state: the settings it shows come straight from `GameSettings` (QML writes
// the ordinary ones itself); the difficulty and the reset of everything are guarded, because a
// match was dealt under them. Also the about dialog's texts.

#include "gameplay_guard.h"

namespace ledrin::app {

class OptionsPage : public GameplayGuard {
  Q_OBJECT
  Q_PROPERTY(QString versionText READ versionText NOTIFY changed)
  Q_PROPERTY(QString websiteText READ websiteText NOTIFY changed)
  Q_PROPERTY(bool soundOutput READ soundOutput CONSTANT)

 public:
  explicit OptionsPage(QObject* parent = nullptr);
  OptionsPage(GameSettings& settings, Storage& storage, QObject* parent = nullptr);

  // A different level goes through the gameplay-change check; the same one changes nothing.
  Q_INVOKABLE void chooseDifficulty(int difficulty);
  // Asks to reset, then sets every setting and house rule to its default as a guarded change.
  Q_INVOKABLE void resetAll();

  // "Version 1.0.0 (7)" in the current language.
  QString versionText() const;
  // The web site in the current language, and its address as shown.
  Q_INVOKABLE QUrl websiteUrl() const;
  QString websiteText() const;
  // Whether the machine has a sound output; without one the sound switch has nothing to switch.
  bool soundOutput() const;
};

}  // namespace ledrin::app
