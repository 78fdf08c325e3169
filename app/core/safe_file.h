#pragma once

// Whole-file writes that a killed process or a full disk cannot tear: the bytes go to a temporary
// file beside the target, are synced, and only then replace the target by a rename. A failed
// write leaves the old file as it was. And reads of files that may hold anything: bounded in size,
// and only of regular files.

#include <QByteArray>
#include <QString>
#include <optional>

namespace ledrin::app {

// True when `bytes` reached the disk under `path` (its directory is made when missing); false
// with the reason in `error` otherwise.
bool writeFileSafely(const QString& path, const QByteArray& bytes, QString* error = nullptr);

// The whole content of the regular file at `path` when it holds at most `maxBytes`; none with the
// reason in `error` otherwise. A device or a pipe ("/dev/zero", a FIFO) is refused unopened: its
// size reads as 0 and reading it would never end, or block.
std::optional<QByteArray> readFileBounded(const QString& path, qint64 maxBytes,
                                          QString* error = nullptr);

// Removes the temporary files that writes to `path` killed before their rename left behind.
void removeInterruptedWrites(const QString& path);

}  // namespace ledrin::app
