#include "stress_drivers.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <cstdio>
#include <memory>
#include <optional>

#include "rng.h"
#include "saved_game.h"
#include "saver.h"
#include "storage.h"

namespace ledrin::app {

namespace {

constexpr int kStartTimeoutMs = 30000;

// The working directory: the one given, or a temporary one removed at the end.
struct WorkDir {
  explicit WorkDir(const QString& given) {
    if (!given.isEmpty()) {
      QDir().mkpath(given);
      path = given;
    } else {
      temporary = std::make_unique<QTemporaryDir>();
      path = temporary->path();
    }
  }
  QString file(const QString& name) const { return QDir(path).filePath(name); }

  std::unique_ptr<QTemporaryDir> temporary;
  QString path;
};

QStringList saverArguments(const QString& file, std::int64_t firstSave, std::int64_t saves,
                           std::int64_t seed) {
  return {QStringLiteral("saver"),  QStringLiteral("--file"),   file,
          QStringLiteral("--from"), QString::number(firstSave), QStringLiteral("--saves"),
          QString::number(saves),   QStringLiteral("--seed"),   QString::number(seed)};
}

// Runs a saver with its output discarded; answers its exit code, -1 when it crashed.
int runSaverQuietly(const QString& program, const QStringList& arguments) {
  QProcess saver;
  saver.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  saver.setStandardOutputFile(QProcess::nullDevice());
  // The leak checker of a sanitizer build cannot run under strace and would fail the exit code.
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  const QString asan = environment.value(QStringLiteral("ASAN_OPTIONS"));
  environment.insert(QStringLiteral("ASAN_OPTIONS"),
                     (asan.isEmpty() ? QString() : asan + QLatin1Char(':')) +
                         QStringLiteral("detect_leaks=0"));
  saver.setProcessEnvironment(environment);
  saver.start(program, arguments);
  saver.waitForFinished(-1);
  return saver.exitStatus() == QProcess::NormalExit ? saver.exitCode() : -1;
}

// The last save number among the saver's output lines, if any.
std::optional<std::int64_t> lastReported(const QByteArray& output) {
  std::optional<std::int64_t> last;
  for (const QByteArray& line : output.split('\n')) {
    bool ok = false;
    const qlonglong number = line.toLongLong(&ok);
    if (ok) last = number;
  }
  return last;
}

// Files the saves left behind beside the saved game: temporary files of interrupted saves.
QStringList leftovers(const QString& dir) {
  QStringList names = QDir(dir).entryList(QDir::Files | QDir::Hidden);
  names.removeAll(QLatin1String(Storage::kGameStateFile));
  return names;
}

}  // namespace

int runKills(const KillOptions& options) {
  const WorkDir dir(options.dir);
  const QString file = dir.file(QStringLiteral("preferences.ini"));
  Storage storage(file);
  storage.clearGameState();
  GameRandom random(options.seed);

  // The newest save known to be on the disk: reported by a saver, or read back.
  std::int64_t newest = 0;
  int intact = 0, corrupt = 0, lost = 0, inFlight = 0;
  std::int64_t reportedSaves = 0;
  for (int kill = 0; kill < options.kills; ++kill) {
    QProcess saver;
    saver.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    saver.start(QCoreApplication::applicationFilePath(),
                saverArguments(file, newest + 1, 0, options.seed + kill));
    QByteArray output;
    while (!output.contains("ready\n")) {
      if (!saver.waitForReadyRead(kStartTimeoutMs)) {
        std::fprintf(stderr, "the saver did not start: %s\n", qPrintable(saver.errorString()));
        return 1;
      }
      output += saver.readAllStandardOutput();
    }
    QThread::usleep(static_cast<unsigned long>(random.next()) * options.maxDelayMs * 1000 / 32768);
    // A saver stops by itself only when a save failed or the stored match did not resume.
    const bool diedEarly = saver.waitForFinished(0);
    if (diedEarly)
      std::fprintf(stderr, "the saver stopped by itself with code %d\n", saver.exitCode());
    saver.kill();
    saver.waitForFinished(-1);
    output += saver.readAllStandardOutput();
    if (const std::optional<std::int64_t> reported = lastReported(output)) {
      reportedSaves += *reported - newest;
      newest = *reported;
    }

    if (diedEarly) {
      ++corrupt;
      continue;
    }
    const std::optional<SavedGame> reloaded = SavedGame::load(storage);
    if (!reloaded) {
      if (QFile::exists(storage.gameStatePath()))
        ++corrupt;
      else if (newest > 0)
        ++lost;
      else
        ++intact;  // killed before its first save: there is nothing to find
      continue;
    }
    // The save in flight at the kill may have reached the disk without being reported.
    const std::int64_t found = reloaded->matchSeed;
    if (found == newest || found == newest + 1) {
      ++intact;
      if (found == newest + 1) ++inFlight;
      newest = found;
    } else {
      ++lost;
    }
  }

  const QStringList left = leftovers(dir.path);
  std::printf("%d kills: %d reloads intact, %d corrupt, %d lost\n", options.kills, intact, corrupt,
              lost);
  std::printf(
      "%lld saves reported; %d reloads found the save in flight at the kill; %lld files "
      "left beside the saved game%s%s\n",
      static_cast<long long>(reportedSaves), inFlight, static_cast<long long>(left.size()),
      left.isEmpty() ? "" : ": ", qPrintable(left.mid(0, 5).join(QStringLiteral(", "))));
  return intact == options.kills && reportedSaves > 0 ? 0 : 1;
}

int runFailures(const QString& dirPath) {
  const QString strace = QStringLiteral("strace");
  if (QProcess::execute(strace, {"-f", "-qq", "-o", "/dev/null", "true"}) != 0) {
    std::printf("strace cannot trace here; skipped\n");
    return 77;
  }
  struct Fault {
    const char* what;
    QStringList straceArguments;
  };
  const Fault faults[] = {
      {"write fails with ENOSPC (a full disk)",
       {"-e", "trace=write,writev,pwrite64", "-e", "inject=write,writev,pwrite64:error=ENOSPC"}},
      {"fsync fails with EIO",
       {"-e", "trace=fsync,fdatasync", "-e", "inject=fsync,fdatasync:error=EIO"}},
      {"rename fails with EIO",
       {"-e", "trace=rename,renameat,renameat2", "-e",
        "inject=rename,renameat,renameat2:error=EIO"}},
  };

  const WorkDir root(dirPath);
  const QString self = QCoreApplication::applicationFilePath();
  bool sound = true;
  int index = 0;
  for (const Fault& fault : faults) {
#if defined(__SANITIZE_ADDRESS__)
    // The sanitizer runtime writes through a pipe to probe memory and stops the process when that
    // write fails, so failing every write says nothing about the save here.
    if (fault.straceArguments.contains(QStringLiteral("trace=write,writev,pwrite64"))) {
      std::printf("%s: skipped in a sanitizer build\n", fault.what);
      ++index;
      continue;
    }
#endif
    const QString dir = root.file(QStringLiteral("fault-%1").arg(index++));
    QDir(dir).removeRecursively();
    QDir().mkpath(dir);
    Storage storage(QDir(dir).filePath(QStringLiteral("preferences.ini")));
    if (runSaverQuietly(self, saverArguments(storage.preferencesPath(), 1, 1, 1)) != 0) {
      std::printf("the first save failed without a fault\n");
      return 1;
    }
    const bool reported = runSaverQuietly(strace, QStringList{"-f", "-qq", "-o", "/dev/null"} +
                                                      fault.straceArguments + QStringList{self} +
                                                      saverArguments(storage.preferencesPath(), 2,
                                                                     1, 1)) == kSaveFailed;
    const std::optional<SavedGame> reloaded = SavedGame::load(storage);
    const bool previousIntact = reloaded && reloaded->matchSeed == 1;
    std::printf("%s: the save %s; the previous match %s; %lld files left beside it\n", fault.what,
                reported ? "reported failure" : "did NOT report failure",
                previousIntact ? "is intact" : "is NOT intact",
                static_cast<long long>(leftovers(dir).size()));
    sound = sound && reported && previousIntact;
  }
  return sound ? 0 : 1;
}

}  // namespace ledrin::app
