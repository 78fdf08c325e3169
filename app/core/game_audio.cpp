/*
 * Plays short sounds through pools of reusable players and passes haptic events to callbacks that
 * a platform can install. A play request goes to the sound's pool if there is one; otherwise it
 * tries to build the pools and sounds once through a separate player. Players come from a factory,
 * whose exceptions are caught where players are made or started and end in one reporting method.
 * The first NoSoundOutput sets a flag that silences later requests, so the device is not tried
 * again.
 */
#include "game_audio.h"

#include <QAudioDevice>
#include <QAudioOutput>
#include <QDebug>
#include <QFile>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QUrl>
#include <exception>
#include <stdexcept>

namespace ledrin::app {

namespace {

struct SoundInfo {
  const char* file;
  GameAudio::PoolSize pool;
};
// Indexed by the numeric value of Sound, so the rows must keep the enum's order. The pool numbers
// are {most, fewest}: "move.mp3" starts with two players and can grow to four.
constexpr std::array<SoundInfo, 4> kSounds = {{
    {"move.mp3", {4, 2}},
    {"shuffle.mp3", {2, 1}},
    {"marriage.mp3", {2, 1}},
    {"alert.mp3", {3, 1}},
}};
constexpr std::array<Sound, 4> kPreloadOrder = {Sound::move, Sound::shuffle, Sound::alert,
                                                Sound::marriage};

// Holding the callback in a local static builds it at first use, whatever the start-up order, and
// the empty lambda makes a call valid before anything is installed.
Haptics::Feedback& selectionFeedback() {
  static Haptics::Feedback feedback = [] {};
  return feedback;
}
Haptics::Feedback& errorFeedback() {
  static Haptics::Feedback feedback = [] {};
  return feedback;
}

void fire(const Haptics::Feedback& feedback) {
  try {
    feedback();
  } catch (...) {
    // A platform that cannot vibrate is not worth a word in the log.
  }
}

// Qt's PulseAudio engine prints a line of its own when no sound server answers; the audio's
// single notice says it instead.
QtMessageHandler outerHandler = nullptr;
void withoutPulseNotice(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  if (text.startsWith(QLatin1String("PulseAudioService:"))) return;
  outerHandler(type, context, text);
}

// Asked once per process: the device list is read when the back end starts.
bool hasSoundOutput() {
  static const bool present = [] {
    outerHandler = qInstallMessageHandler(withoutPulseNotice);
    const bool found = !QMediaDevices::audioOutputs().isEmpty();
    // The earlier handler comes back at once, so messages are filtered just while the device list
    // is read.
    qInstallMessageHandler(outerHandler);
    return found;
  }();
  return present;
}

class MultimediaPlayer final : public SoundPlayer {
 public:
  explicit MultimediaPlayer(const QString& file) {
    const QString resource = QStringLiteral(":/assets/audio/") + file;
    // QMediaPlayer reports a missing source through its error state and does not throw, so the
    // check here gives the caller its exception at construction.
    if (!QFile::exists(resource)) throw std::runtime_error("no such sound: " + file.toStdString());
    _player.setAudioOutput(&_output);
    _player.setSource(QUrl(QStringLiteral("qrc") + resource));
  }
  bool isPlaying() const override { return _player.playbackState() == QMediaPlayer::PlayingState; }
  void play() override {
    if (_player.error() != QMediaPlayer::NoError)
      throw std::runtime_error(_player.errorString().toStdString());
    _player.setPosition(0);
    _player.play();
  }

 private:
  // Declared before the player so that it is destroyed after it: the player holds a pointer to
  // this output.
  QAudioOutput _output;
  QMediaPlayer _player;
};

QString errorText(const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    return QString::fromStdString(e.what());
  } catch (...) {
    return QStringLiteral("unknown error");
  }
}

}  // namespace

void Haptics::selection() {
  fire(selectionFeedback());
}
void Haptics::error() {
  fire(errorFeedback());
}
void Haptics::install(Feedback selection, Feedback error) {
  selectionFeedback() = std::move(selection);
  errorFeedback() = std::move(error);
}

QString GameAudio::fileOf(Sound sound) {
  return QString::fromLatin1(kSounds[std::size_t(sound)].file);
}

GameAudio::PoolSize GameAudio::poolSizeOf(Sound sound) {
  return kSounds[std::size_t(sound)].pool;
}

GameAudio& GameAudio::instance() {
  static GameAudio audio(multimediaPlayers());
  // The static's initialiser installs the probe on the first call only, so a probe set later by a
  // caller is not overwritten.
  static const bool probed = (audio.setOutputProbe(hasSoundOutput), true);
  Q_UNUSED(probed);
  return audio;
}

GameAudio::GameAudio(SoundPlayerFactory factory) : _factory(std::move(factory)) {}

void GameAudio::preload() {
  if (_loaded || !_soundOn || _noOutput) return;
  try {
    for (Sound sound : kPreloadOrder) {
      auto& pool = _pools[std::size_t(sound)];
      // A pool left from an attempt that failed halfway is kept, and the retry builds only the
      // missing ones.
      if (pool) continue;
      auto built = std::make_unique<Pool>();
      for (int i = 0; i < poolSizeOf(sound).fewest; ++i)
        built->players.push_back(_factory(fileOf(sound)));
      // The pool is stored only once it has its full starting number; if the factory throws
      // earlier, the slot stays null and play() keeps using one-shot players.
      pool = std::move(built);
    }
    _loaded = true;
  } catch (...) {
    _report(QStringLiteral("Failed to preload audio"));
  }
}

void GameAudio::unload() {
  for (auto& pool : _pools) pool.reset();
  _loaded = false;
}

void GameAudio::play(Sound sound) {
  if (_silent()) return;
  if (auto& pool = _pools[std::size_t(sound)]) {
    _playPooled(sound, *pool);
    return;
  }
  preload();
  // The one-shot player is used for this request even when the preload has just built the pool. If
  // the preload found no output, the factory throws again here and _report stays quiet because the
  // flag is set.
  _playOnce(sound);
}

void GameAudio::_playPooled(Sound sound, Pool& pool) {
  try {
    for (auto& player : pool.players)
      if (!player->isPlaying()) return player->play();
    if (int(pool.players.size()) < poolSizeOf(sound).most) {
      pool.players.push_back(_factory(fileOf(sound)));
      return pool.players.back()->play();
    }
    // The counter moves only when the pool is full and busy: with four players, such requests
    // restart 0, 1, 2, 3 and then 0 again.
    pool.players[pool.next++ % pool.players.size()]->play();
  } catch (...) {
    _report(QStringLiteral("Failed to play pooled sound"));
  }
}

void GameAudio::_playOnce(Sound sound) {
  try {
    // Finished one-shot players are dropped on the next one-shot play.
    std::erase_if(_oneShots, [](const auto& player) { return !player->isPlaying(); });
    _oneShots.push_back(_factory(fileOf(sound)));
    _oneShots.back()->play();
  } catch (...) {
    _report("Failed to play " + fileOf(sound));
  }
}

void GameAudio::_report(const QString& what) {
  try {
    // Rethrowing the exception in flight lets one place sort failures by type. Outside a catch
    // block this statement would end the program.
    throw;
  } catch (const NoSoundOutput&) {
    if (_noOutput) return;
    _noOutput = true;
    qWarning("No sound output was found: the table plays without sound.");
  } catch (...) {
    qWarning().noquote() << what + ": " + errorText(std::current_exception());
  }
}

void GameAudio::hapticSelection() {
  if (_hapticsOn && !_fastForward) Haptics::selection();
}

void GameAudio::hapticError() {
  if (_hapticsOn && !_fastForward) Haptics::error();
}

SoundPlayerFactory multimediaPlayers() {
  return [](const QString& file) -> std::unique_ptr<SoundPlayer> {
    // Asked before a player exists: its audio output starts the back end.
    if (!hasSoundOutput()) throw NoSoundOutput();
    return std::make_unique<MultimediaPlayer>(file);
  };
}

}  // namespace ledrin::app
