#include "safe_file.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <cerrno>
#include <cstring>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace ledrin::app {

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
#ifdef Q_OS_UNIX
  // QFile answers a write that the disk cut short (full, or over a quota) with the count written
  // and "Unknown error"; the system call itself tells why.
  const char* data = bytes.constData();
  qsizetype left = bytes.size();
  while (left > 0) {
    const ssize_t written = ::write(file.handle(), data, std::size_t(left));
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return failed(QString::fromLocal8Bit(std::strerror(written < 0 ? errno : EIO)));
    data += written;
    left -= written;
  }
#else
  if (file.write(bytes) != bytes.size()) return failed(file.errorString());
#endif
#ifdef Q_OS_UNIX
  // commit() syncs too, but ignores a failing sync; a file whose data may not be on the disk
  // must not replace the old one.
  if (::fsync(file.handle()) != 0) return failed(QString::fromLocal8Bit(std::strerror(errno)));
#endif
  if (!file.commit()) return failed(file.errorString());
  return true;
}

std::optional<QByteArray> readFileBounded(const QString& path, qint64 maxBytes, QString* error) {
  const auto failed = [error](const QString& reason) -> std::optional<QByteArray> {
    if (error) *error = reason;
    return std::nullopt;
  };
  const QFileInfo info(path);
  if (!info.exists()) return failed(QStringLiteral("no such file"));
  if (!info.isFile()) return failed(QStringLiteral("not a regular file"));
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return failed(file.errorString());
  // One byte more than allowed tells a file at the limit from a larger one, whatever size() said.
  QByteArray bytes = file.read(maxBytes + 1);
  if (file.error() != QFileDevice::NoError) return failed(file.errorString());
  if (bytes.size() > maxBytes)
    return failed(QStringLiteral("larger than %1 bytes").arg(maxBytes));
  return bytes;
}

void removeInterruptedWrites(const QString& path) {
  // QSaveFile names its temporary file after the target with six random characters added.
  const QFileInfo info(path);
  QDir dir = info.dir();
  for (const QString& name :
       dir.entryList({info.fileName() + QStringLiteral(".??????")}, QDir::Files | QDir::Hidden))
    dir.remove(name);
}

}  // namespace ledrin::app
