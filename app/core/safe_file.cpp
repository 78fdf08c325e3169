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
  if (file.write(bytes) != bytes.size()) return failed(file.errorString());
#ifdef Q_OS_UNIX
  // commit() syncs too, but ignores a failing sync; a file whose data may not be on the disk
  // must not replace the old one.
  if (::fsync(file.handle()) != 0) return failed(QString::fromLocal8Bit(std::strerror(errno)));
#endif
  if (!file.commit()) return failed(file.errorString());
  return true;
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
