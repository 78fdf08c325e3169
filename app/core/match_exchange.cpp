/*
 * Turns an archived match into JSON text and back, and adds what was read to the archive of
 * imported matches. A file passes through a bounded read, the parser, the version comparison, the
 * record reader and the replay check before the archive is changed, and the first stage that fails
 * decides the refusal. The folder of the last file used is kept in storage under one key.
 */
#include "match_exchange.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include "json_text.h"
#include "replay_check.h"
#include "safe_file.h"
#include "storage.h"

namespace ledrin::app {

QByteArray exportMatch(const ArchivedMatch& match) {
  return QByteArray::fromStdString(match.toJson().dump(1) + "\n");
}

std::variant<ArchivedMatch, ImportRefusal> importMatch(const QByteArray& bytes) {
  using Reason = ImportRefusal::Reason;
  Json json;
  try {
    // A repeated key would let one file show two matches, each reader taking another value.
    json = parseJson(bytes.toStdString(),
                     {.maxBytes = std::size_t(kLargestMatchFile), .rejectDuplicateKeys = true});
  } catch (const std::exception& error) {
    return ImportRefusal{Reason::unreadable, QString::fromUtf8(error.what())};
  }
  // Compared before `fromJson`, so that a record of another version is not reported as malformed.
  // JSON without both members goes on to `fromJson`.
  if (json.is_object() && json.contains("version") && json.contains("hands") &&
      json["version"] != ArchivedMatch::kVersion)
    return ImportRefusal{Reason::otherVersion,
                         QStringLiteral("version %1").arg(QString::fromStdString(
                             describeJson(json["version"])))};
  ArchivedMatch match;
  try {
    match = ArchivedMatch::fromJson(json);
  } catch (const std::exception& error) {
    return ImportRefusal{Reason::malformed, QString::fromUtf8(error.what())};
  }
  // The fault's hand index counts from 0 and the message from 1: a fault in `hands[2]` after 5
  // decisions reads "hand 3, after 5 decisions".
  if (const std::optional<ReplayFault> fault = findReplayFault(match))
    return ImportRefusal{Reason::doesNotReplay,
                         QStringLiteral("hand %1, after %2 decisions: %3")
                             .arg(fault->hand + 1)
                             .arg(fault->decision)
                             .arg(fault->reason)};
  return match;
}

std::variant<ArchivedMatch, ImportRefusal> importMatchFile(const QString& path,
                                                           MatchArchive& imported,
                                                           bool* alreadyHeld,
                                                           const MatchArchive* own) {
  using Reason = ImportRefusal::Reason;
  QString error;
  const std::optional<QByteArray> bytes = readFileBounded(path, kLargestMatchFile, &error);
  if (!bytes) return ImportRefusal{Reason::unreadable, path + QStringLiteral(": ") + error};
  auto result = importMatch(*bytes);
  // `match` points into `result`, so the id set below is the one the caller receives.
  if (auto* match = std::get_if<ArchivedMatch>(&result)) {
    // A match without a key cannot be recognised as held, so it goes straight to being added.
    if (!match->matchKey.isEmpty())
      for (const MatchArchive* archive : {own, static_cast<const MatchArchive*>(&imported)}) {
        // `own` is optional and comes first: a match held by both archives gets the id it has
        // there.
        if (!archive) continue;
        for (const MatchIndexEntry& held : archive->index().matches)
          if (held.matchKey == match->matchKey) {
            if (alreadyHeld) *alreadyHeld = true;
            match->id = held.id;
            return result;
          }
      }
    if (alreadyHeld) *alreadyHeld = false;
    // Replaces the id that came with the file, which was given by another archive and could name a
    // different match here.
    match->id = imported.nextId();
    if (!imported.add(*match))
      return ImportRefusal{Reason::notKept, imported.directory()};
  }
  return result;
}

namespace {
constexpr const char* kExchangeFolder = "set_exchange_folder";
}  // namespace

QString exchangeFolder(const Storage& storage) {
  const std::optional<QString> kept = storage.getString(QLatin1String(kExchangeFolder));
  // The kept folder may have been removed since it was stored, so it is used only while it is
  // still a directory.
  if (kept && QFileInfo(*kept).isDir()) return *kept;
  const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  return documents.isEmpty() ? QDir::homePath() : documents;
}

void rememberExchangeFolder(Storage& storage, const QString& file) {
  const QString folder = QFileInfo(file).absolutePath();
  if (!folder.isEmpty()) storage.putString(QLatin1String(kExchangeFolder), folder);
}

bool exportMatchFile(const ArchivedMatch& match, const QString& path, QString* error) {
  return writeFileSafely(path, exportMatch(match), error);
}

}  // namespace ledrin::app
