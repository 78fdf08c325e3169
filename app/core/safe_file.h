#pragma once

// Whole-file writes that a killed process or a full disk cannot tear: the bytes go to a temporary
// file beside the target, are synced, and only then replace the target by a rename. A failed
// write leaves the old file as it was. And reads of files that may hold anything: bounded in size,
// and only of regular files.

#include <QByteArray>
#include <QString>
#include <optional>

#include "json_text.h"

namespace ledrin::app {

// True when `bytes` reached the disk under `path` (its directory is made when missing); false
// with the reason in `error` otherwise.
bool writeFileSafely(const QString& path, const QByteArray& bytes, QString* error = nullptr);

// The JSON document in the regular file at `path`: `readFileBounded` up to `limits.maxBytes`, then
// `parseJson`; throws FormatException with the reason, whether the file or its text failed.
Json readJsonFile(const QString& path, const JsonLimits& limits = {});

// Removes the temporary files that writes to `path` killed before their rename left behind.
void removeInterruptedWrites(const QString& path);

// The whole of the plain file at `path` when it holds at most `maxBytes`; none with the reason in
// `error` when it is missing, unreadable, larger, or not a plain file (a pipe or a device, which
// could block or never end). Never reads more than `maxBytes` + 1 bytes.
std::optional<QByteArray> readFileBounded(const QString& path, qint64 maxBytes,
                                          QString* error = nullptr);

}  // namespace ledrin::app
