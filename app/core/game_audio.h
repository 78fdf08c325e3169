#pragma once

// The table's four short sounds and its two kinds of haptic feedback, as process-wide services.
// Sound follows the `soundOn` switch and haptics the `hapticsOn` switch; both stay silent while
// the table fast-forwards (a resumed match replaying its hand). No failure reaches the caller:
// each is logged and the game goes on.
//
// Each sound has a pool of preloaded players so that it can overlap itself (a fast trick plays
// three cards within a second). The pools are built by `preload`, at start-up and again when a
// game loads; while they are missing, a sound plays once through a one-shot player and starts
// the preload.

#include <QObject>
#include <QString>
#include <array>
#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

namespace ledrin::app {

enum class Sound { move, shuffle, marriage, alert };

// One loaded sound that can be started; what the audio back end provides.
class SoundPlayer {
 public:
  virtual ~SoundPlayer() = default;
  virtual bool isPlaying() const = 0;
  // Starts from the beginning; throws std::runtime_error when the back end fails.
  virtual void play() = 0;
};

// Loads players of a sound file; throws std::runtime_error when the file cannot be loaded, and
// NoSoundOutput when the platform has nowhere to play it.
using SoundPlayerFactory = std::function<std::unique_ptr<SoundPlayer>(const QString& file)>;

// No sound output on this machine (no sound server, no device): the table plays without sound.
class NoSoundOutput : public std::runtime_error {
 public:
  NoSoundOutput() : std::runtime_error("no sound output") {}
};

// The platform's haptic feedback: a selection click and a medium impact. Desktop has none, so
// the default does nothing; a platform layer installs its own.
class Haptics {
 public:
  using Feedback = std::function<void()>;
  static void selection();
  static void error();
  static void install(Feedback selection, Feedback error);
};

class GameAudio {
 public:
  struct PoolSize {
    int most;
    int fewest;
  };
  static QString fileOf(Sound sound);  // "move.mp3", …
  static PoolSize poolSizeOf(Sound sound);

  // The process-wide instance; players come from Qt Multimedia unless a factory is installed.
  static GameAudio& instance();
  explicit GameAudio(SoundPlayerFactory factory);

  void setSoundOn(bool on) { _soundOn = on; }
  void setHapticsOn(bool on) { _hapticsOn = on; }
  void setFastForward(bool on) { _fastForward = on; }
  bool fastForward() const { return _fastForward; }
  // Whether sound has anywhere to go: the probe's answer (the process-wide instance asks the
  // platform's device list), and no player found otherwise.
  bool hasOutput() const { return !_noOutput && (!_outputProbe || _outputProbe()); }
  void setOutputProbe(std::function<bool()> probe) { _outputProbe = std::move(probe); }

  // Builds the pools in the order move, shuffle, alert, marriage when sound is on and they are
  // not loaded yet. A failure is logged; the pools built so far stay. Without a sound output the
  // audio says so once and stays silent from then on.
  void preload();
  bool loaded() const { return _loaded; }
  // Drops every player. The application calls it before its event loop object goes: media
  // players outliving it crash inside the media back end at exit.
  void unload();

  void play(Sound sound);
  void move() { play(Sound::move); }
  void shuffle() { play(Sound::shuffle); }
  void marriage() { play(Sound::marriage); }
  void alert() { play(Sound::alert); }
  void hapticSelection();
  void hapticError();

 private:
  // Players of one sound: the first idle one plays; all busy, a new one joins up to `most`,
  // else the one started longest ago restarts.
  struct Pool {
    std::vector<std::unique_ptr<SoundPlayer>> players;
    std::size_t next = 0;
  };
  bool _silent() const { return !_soundOn || _fastForward || _noOutput; }
  void _playPooled(Sound sound, Pool& pool);
  void _playOnce(Sound sound);
  // Inside a catch block: logs the failure being handled, or, the first time the back end finds
  // no output, that the table plays without sound.
  void _report(const QString& what);

  SoundPlayerFactory _factory;
  std::array<std::unique_ptr<Pool>, 4> _pools;
  std::vector<std::unique_ptr<SoundPlayer>> _oneShots;
  bool _loaded = false;
  bool _soundOn = true;
  bool _hapticsOn = true;
  bool _fastForward = false;
  bool _noOutput = false;
  std::function<bool()> _outputProbe;
};

// Players over Qt Multimedia, reading "qrc:/assets/audio/<file>".
SoundPlayerFactory multimediaPlayers();

}  // namespace ledrin::app
