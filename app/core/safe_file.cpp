#include "safe_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <algorithm>
#include <cerrno>
#include <cstring>

#include "errors.h"

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace ledrin::app {

namespace {

// Writes all of `bytes`, and on failure gives the system's reason. QFileDevice::write() reports a
// short write (the disk filled up part-way) as a success of fewer bytes with "Unknown error" as
// its reason, so on Unix the descriptor is written directly and errno is read at once.
bool writeAll(QSaveFile& file, const QByteArray& bytes, QString* reason) {
#ifdef Q_OS_UNIX
  const char* next = bytes.constData();
  qsizetype left = bytes.size();
  while (left > 0) {
    const ssize_t written = ::write(file.handle(), next, std::size_t(left));
    if (written < 0 && errno == EINTR) continue;
    if (written < 0) {
      *reason = QString::fromLocal8Bit(std::strerror(errno));
      return false;
    }
    // A write of nothing with no error would loop for ever; it only happens on a full device.
    if (written == 0) {
      *reason = QString::fromLocal8Bit(std::strerror(ENOSPC));
      return false;
    }
    next += written;
    left -= written;
  }
  return true;
#else
  if (file.write(bytes) == bytes.size()) return true;
  *reason = file.errorString();
  return false;
#endif
}

}  // namespace

bool writeFileSafely(const QString& path, const QByteArray& bytes, QString* error) {
  const auto failed = [error](const QString& reason) {
    if (error) *error = reason;
    return false;
  };
  QDir().mkpath(QFileInfo(path).absolutePath());
  // QSaveFile writes a temporary file and renames it over the old one in commit(); returning
  // before commit() discards the temporary file and leaves the old one as it was.
  QSaveFile file(path);
  // Unbuffered, so that a refused write fails in write() itself: buffered, the failure surfaced
  // only in commit(), which has been seen to succeed then with an empty file.
  if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) return failed(file.errorString());
  QString reason;
  if (!writeAll(file, bytes, &reason)) return failed(reason);
#ifdef Q_OS_UNIX
  // commit() syncs too, but ignores a failing sync; a file whose data may not be on the disk
  // must not replace the old one.
  if (::fsync(file.handle()) != 0) return failed(QString::fromLocal8Bit(std::strerror(errno)));
#endif
  if (!file.commit()) return failed(file.errorString());
  return true;
}

Json readJsonFile(const QString& path, const JsonLimits& limits) {
  QString error;
  const std::optional<QByteArray> bytes = readFileBounded(path, qint64(limits.maxBytes), &error);
  if (!bytes) throw FormatException(error.toStdString());
  return parseJson(std::string_view(bytes->constData(), std::size_t(bytes->size())), limits);
}

void removeInterruptedWrites(const QString& path) {
  // QSaveFile names its temporary file after the target with six random characters added.
  const QFileInfo info(path);
  QDir dir = info.dir();
  for (const QString& name :
       dir.entryList({info.fileName() + QStringLiteral(".??????")}, QDir::Files | QDir::Hidden))
    dir.remove(name);
}

std::optional<QByteArray> readFileBounded(const QString& path, qint64 maxBytes, QString* error) {
  const auto failed = [error](const QString& reason) -> std::optional<QByteArray> {
    if (error) *error = reason;
    return std::nullopt;
  };
  // A pipe or a device could block the open or stream without end: only plain files are read.
  const QFileInfo info(path);
  if (!info.exists()) return failed(QStringLiteral("no such file"));
  if (!info.isFile()) return failed(QStringLiteral("not a plain file"));
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return failed(file.errorString());
  // One byte past the limit tells a file that is too large from one exactly at it, even when the
  // file grows between the check above and the read; the buffer is sized by the file, not by a
  // limit far above it.
  QByteArray bytes = file.read(std::min(maxBytes, info.size()) + 1);
  if (file.error() != QFileDevice::NoError) return failed(file.errorString());
  if (bytes.size() > maxBytes)
    return failed(QStringLiteral("larger than the limit of %1 bytes").arg(maxBytes));
  return bytes;
}

}  // namespace ledrin::app
