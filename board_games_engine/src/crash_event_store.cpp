/*
 * Finds the crash files of earlier processes and turns each into one JSON event. The folder is
 * listed afresh on each call, and the numbers in the file names decide both the order and whether
 * an unfinished file may be touched. Pruning works on that same sorted list, so it deletes from
 * the old end. Reading is a small state machine: lines go through a JSON parser into a shared
 * state until the stack trace marker, after which they are taken as plain text frames.
 */
#include "crash_event_store.h"

#include <signal.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <algorithm>
#include <cerrno>

namespace ledrin::kit {

namespace {

constexpr int kFormatVersion = 1;

// "<start ms>-<pid>.crash[.part]": the start time orders the files, the pid tells whether the
// writer of an unfinished file is still alive.
qint64 startOf(const QString& fileName) {
  // "1718000000000-4242.crash" gives 1718000000000. A name without a leading number gives 0, so it
  // sorts first and is pruned first.
  return fileName.section(u'-', 0, 0).toLongLong();
}

bool writerIsGone(const QString& fileName) {
  bool parsed = false;
  // "1718000000000-4242.crash.part" is cut to "4242.crash.part" and then to "4242".
  const qint64 pid = fileName.section(u'-', 1).section(u'.', 0, 0).toLongLong(&parsed);
  // Zero and negative pids address process groups in kill(), so they must not reach it.
  if (!parsed || pid <= 0 || pid == QCoreApplication::applicationPid()) return false;
  // Signal 0 delivers nothing and only checks that the process exists. EPERM means it is alive
  // under another user, hence the test for ESRCH alone.
  return ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
}

struct ReadState {
  CrashEvent event;
  QJsonArray breadcrumbs;
  QJsonArray frames;
  bool hasHeader = false;
  bool inStackTrace = false;
};

// One line before the stack trace; false when the file turns out not to be a crash event.
bool readLine(ReadState& state, const QByteArray& line) {
  // A torn line parses to an empty object, matches no branch below and is skipped with true.
  const QJsonObject json = QJsonDocument::fromJson(line).object();
  if (json.contains(QStringLiteral("ledrinCrashEvent"))) {
    if (json.value(QStringLiteral("ledrinCrashEvent")).toInt() != kFormatVersion) return false;
    state.hasHeader = true;
    for (const QString& key :
         {QStringLiteral("release"), QStringLiteral("environment"), QStringLiteral("user")}) {
      if (json.contains(key)) state.event.insert(key, json.value(key));
    }
  } else if (json.contains(QStringLiteral("timestamp"))) {
    const auto seconds = static_cast<qint64>(json.value(QStringLiteral("timestamp")).toDouble());
    state.event.insert(QStringLiteral("timestamp"),
                       QDateTime::fromSecsSinceEpoch(seconds, Qt::UTC).toString(Qt::ISODate));
  } else if (json.contains(QStringLiteral("breadcrumb"))) {
    const QJsonObject crumb = json.value(QStringLiteral("breadcrumb")).toObject();
    // The parsed breadcrumb serves only as a check; the JSON is stored as it was read.
    if (Breadcrumb::fromJson(crumb)) state.breadcrumbs.append(crumb);
  } else if (json.contains(QStringLiteral("stacktrace"))) {
    state.inStackTrace = true;
  } else {
    for (const QString& key : {QStringLiteral("exception"), QStringLiteral("message")}) {
      if (json.contains(key)) state.event.insert(key, json.value(key));
    }
  }
  return true;
}

}  // namespace

QStringList CrashEventStore::pendingFiles() const {
  const QDir folder(_folder);
  QStringList names = folder.entryList({QStringLiteral("*.crash")}, QDir::Files);
  for (const QString& name : folder.entryList({QStringLiteral("*.crash.part")}, QDir::Files)) {
    if (writerIsGone(name)) names.append(name);
  }
  // Of two files with the same start, the complete one stays ahead of the ".part" one, because the
  // latter was appended later.
  std::stable_sort(names.begin(), names.end(),
                   [](const QString& a, const QString& b) { return startOf(a) < startOf(b); });
  QStringList paths;
  for (const QString& name : names) paths.append(folder.absoluteFilePath(name));
  return paths;
}

void CrashEventStore::prune(int keep) const {
  const QStringList files = pendingFiles();
  // With 12 files and keep 10, indexes 0 and 1 go. With fewer files than keep the bound is
  // negative and nothing is removed.
  for (qsizetype i = 0; i < files.size() - keep; ++i) QFile::remove(files[i]);
}

std::optional<CrashEvent> CrashEventStore::readEvent(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
  ReadState state;
  for (const QByteArray& line : file.readAll().split('\n')) {
    if (state.inStackTrace) {
      if (!line.isEmpty()) state.frames.append(QString::fromUtf8(line));
    } else if (!readLine(state, line)) {
      return std::nullopt;
    }
  }
  if (!state.hasHeader) return std::nullopt;
  // The timestamp line may be missing or torn; the file's last change is then the closest time
  // known.
  if (!state.event.contains(QStringLiteral("timestamp"))) {
    state.event.insert(QStringLiteral("timestamp"),
                       QFileInfo(file).lastModified().toUTC().toString(Qt::ISODate));
  }
  state.event.insert(QStringLiteral("breadcrumbs"), state.breadcrumbs);
  state.event.insert(QStringLiteral("stacktrace"),
                     QJsonObject{{QStringLiteral("frames"), state.frames}});
  return state.event;
}

}  // namespace ledrin::kit
