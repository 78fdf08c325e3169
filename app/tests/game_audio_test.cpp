/*
 * Runs the game's audio object against a fake back end that counts loads and plays per file, so
 * pool sizes, reuse and silence can be read from numbers instead of heard. The factory handed to
 * the audio is the only link between them; vibration goes through the global Haptics callbacks,
 * which the tests replace and then reset.
 */
#include <QtTest>
#include <map>
#include <stdexcept>

#include "game_audio.h"

using namespace ledrin::app;

namespace {

// Players that count what is asked of them; a file named in `broken` cannot be loaded.
struct FakeBackEnd {
  // Counts successful loads only, because the factory throws for a broken file before it gets to
  // the increment.
  std::map<QString, int> loads;
  std::map<QString, int> plays;
  QStringList broken;

  // The returned function captures this, and every player keeps a reference to the back end. Each
  // test therefore declares the back end before the audio, so that it is destroyed after it.
  SoundPlayerFactory factory() {
    return [this](const QString& file) -> std::unique_ptr<SoundPlayer> {
      if (broken.contains(file)) throw std::runtime_error("cannot decode " + file.toStdString());
      ++loads[file];
      return std::make_unique<Player>(*this, file);
    };
  }

  struct Player : SoundPlayer {
    Player(FakeBackEnd& backEnd, QString file) : backEnd(backEnd), file(std::move(file)) {}
    bool isPlaying() const override { return playing; }
    void play() override {
      playing = true;
      ++backEnd.plays[file];
    }
    FakeBackEnd& backEnd;
    QString file;
    // Nothing sets this back to false, so a player that has started once counts as busy for the
    // rest of the test. That is how overlapping sounds are simulated.
    bool playing = false;
  };
};

}  // namespace

class GameAudioTest : public QObject {
  Q_OBJECT
 private slots:
  void preloadBuildsThePoolsAtTheirSmallestSize() {
    FakeBackEnd backEnd;
    GameAudio audio(backEnd.factory());
    audio.preload();
    QVERIFY(audio.loaded());
    QCOMPARE(backEnd.loads["move.mp3"], 2);
    QCOMPARE(backEnd.loads["shuffle.mp3"], 1);
    QCOMPARE(backEnd.loads["alert.mp3"], 1);
    QCOMPARE(backEnd.loads["marriage.mp3"], 1);
  }

  void overlappingSoundsGrowThePoolUpToItsLimit() {
    FakeBackEnd backEnd;
    GameAudio audio(backEnd.factory());
    audio.preload();
    // The first two moves take the two preloaded players, the next two each load another, and the
    // last two reuse busy players: 4 loads but 6 plays.
    for (int i = 0; i < 6; ++i) audio.move();
    QCOMPARE(backEnd.loads["move.mp3"], 4);
    QCOMPARE(backEnd.plays["move.mp3"], 6);
  }

  void soundSwitchedOnLaterPlaysOnceAndBuildsThePools() {
    FakeBackEnd backEnd;
    GameAudio audio(backEnd.factory());
    audio.setSoundOn(false);
    audio.preload();
    audio.move();
    QVERIFY(!audio.loaded());
    QCOMPARE(backEnd.plays["move.mp3"], 0);

    audio.setSoundOn(true);
    audio.move();  // one-shot, and the pools are built meanwhile
    QVERIFY(audio.loaded());
    QCOMPARE(backEnd.plays["move.mp3"], 1);
    QCOMPARE(backEnd.loads["move.mp3"], 3);  // two pooled players and the one-shot
    audio.move();
    QCOMPARE(backEnd.loads["move.mp3"], 3);  // from the pool now
    QCOMPARE(backEnd.plays["move.mp3"], 2);
  }

  void fastForwardIsSilentAndStill() {
    FakeBackEnd backEnd;
    GameAudio audio(backEnd.factory());
    int selections = 0, errors = 0;
    // These lambdas refer to local counters while Haptics outlives the test, so empty callbacks
    // have to be installed before the function ends.
    Haptics::install([&] { ++selections; }, [&] { ++errors; });
    audio.preload();
    audio.setFastForward(true);
    audio.move();
    audio.alert();
    audio.hapticError();
    audio.hapticSelection();
    // Checks the size of the map because that covers every file at once; indexing it by name would
    // insert an entry.
    QCOMPARE(backEnd.plays.size(), std::size_t(0));
    QCOMPARE(selections + errors, 0);

    // A rejected card: the alert and the error vibration; an accepted one: only the click.
    audio.setFastForward(false);
    audio.alert();
    audio.hapticError();
    audio.hapticSelection();
    QCOMPARE(backEnd.plays["alert.mp3"], 1);
    QCOMPARE(errors, 1);
    QCOMPARE(selections, 1);
    audio.setHapticsOn(false);
    audio.hapticSelection();
    QCOMPARE(selections, 1);
    Haptics::install([] {}, [] {});
  }

  void failuresAreLoggedAndSwallowed() {
    FakeBackEnd backEnd;
    backEnd.broken << "alert.mp3";
    GameAudio audio(backEnd.factory());
    // An expected message must be registered before the call that logs it, and QtTest fails the
    // test if it never arrives.
    QTest::ignoreMessage(QtWarningMsg, "Failed to preload audio: cannot decode alert.mp3");
    audio.preload();
    QVERIFY(!audio.loaded());
    QCOMPARE(backEnd.loads["shuffle.mp3"], 1);  // built before the failure, kept

    // The pools are still not built, so the alert tries to build them again and also tries a
    // single player, and each attempt logs its own failure.
    QTest::ignoreMessage(QtWarningMsg, "Failed to preload audio: cannot decode alert.mp3");
    QTest::ignoreMessage(QtWarningMsg, "Failed to play alert.mp3: cannot decode alert.mp3");
    audio.alert();

    Haptics::install([] { throw std::runtime_error("no vibrator"); }, [] {});
    audio.hapticSelection();  // swallowed, not logged
    Haptics::install([] {}, [] {});
  }

  // A machine without a sound server: one notice, then silence, however much the table plays.
  void aMissingOutputIsReportedOnceAndSilencesTheAudio() {
    int attempts = 0;
    GameAudio audio([&](const QString&) -> std::unique_ptr<SoundPlayer> {
      ++attempts;
      throw NoSoundOutput();
    });
    QTest::ignoreMessage(QtWarningMsg, "No sound output was found: the table plays without sound.");
    // The notice registered above is still accepted once; a second one, or any other warning,
    // fails the test.
    QTest::failOnWarning(QRegularExpression(".*"));
    audio.preload();
    QVERIFY(!audio.loaded());
    audio.move();
    audio.alert();
    audio.preload();
    QCOMPARE(attempts, 1);
  }
};

QTEST_GUILESS_MAIN(GameAudioTest)
#include "game_audio_test.moc"
