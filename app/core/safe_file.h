#pragma once

// Whole-file writes that a killed process or a full disk cannot tear: the bytes go to a temporary
// file beside the target, are synced, and only then replace the target by a rename. A failed
// write leaves the old file as it was.

#include <QByteArray>
#include <QString>

namespace ledrin::app {

// True when `bytes` reached the disk under `path` (its directory is made when missing); false
// with the reason in `error` otherwise.
bool writeFileSafely(const QString& path, const QByteArray& bytes, QString* error = nullptr);

// Removes the temporary files that writes to `path` killed before their rename left behind.
void removeInterruptedWrites(const QString& path);

}  // namespace ledrin::app
