#pragma once

// One archived match as a file a person can share: the archive record itself, indented. Reading
// one back is strict, because the file comes from outside: it must be whole JSON, of this
// version, well formed, and it must replay with the engine exactly as stored (see
// `findReplayFault`), so a shared match never shows something its seeds and decisions do not give.

#include <QByteArray>
#include <QString>
#include <variant>

#include "match_archive.h"

namespace ledrin::app {

class Storage;

QByteArray exportMatch(const ArchivedMatch& match);

struct ImportRefusal {
  enum class Reason {
    unreadable,     // not JSON: cut short, or not a match file at all
    otherVersion,   // a match file of a version this one does not read
    malformed,      // a member missing or of the wrong kind
    doesNotReplay,  // the decisions do not fit the deals the seeds give
    notKept,        // read well, but it could not be written beside the archive
  };
  Reason reason = Reason::unreadable;
  QString detail;  // in English, for the log and below the person's message
};

std::variant<ArchivedMatch, ImportRefusal> importMatch(const QByteArray& bytes);

// Imported matches live in a folder of their own beside the person's archive: they are shown and
// replayed, and never count in the person's statistics.
inline constexpr const char* kImportedFolder = "imported";
inline constexpr int kImportedLimit = 50;
// Larger files are refused unread; a long match takes well under a megabyte.
inline constexpr qint64 kLargestMatchFile = 16 * 1024 * 1024;

// Reads a shared match from `path` and keeps it among the imported ones under a fresh id; a match
// the imported ones or `own` (the person's archive) hold already (the same match key) is not
// added twice, and `alreadyHeld` then says so. Reads files only (no device or pipe), and nothing
// past `kLargestMatchFile`; takes seconds for a long match, so the screens call it off their
// thread.
std::variant<ArchivedMatch, ImportRefusal> importMatchFile(const QString& path,
                                                           MatchArchive& imported,
                                                           bool* alreadyHeld = nullptr,
                                                           const MatchArchive* own = nullptr);
// Where shared match files are written and read from: the folder of the last one exported or
// imported, else the person's documents folder (else the home folder). The screens open their
// file dialogs there rather than in whatever folder the process started in.
QString exchangeFolder(const Storage& storage);
void rememberExchangeFolder(Storage& storage, const QString& file);

// Writes the match to `path` whole (the old file or the new one, never a torn one); false with
// the reason in `error`.
bool exportMatchFile(const ArchivedMatch& match, const QString& path, QString* error);

}  // namespace ledrin::app
