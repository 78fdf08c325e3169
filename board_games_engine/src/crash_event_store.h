#pragma once

// The crash events waiting in the reports folder (the file format is described in
// crash_capture.h) and how a file becomes an event to send.

#include <QString>
#include <QStringList>
#include <optional>

#include "crash_options.h"

namespace ledrin::kit {

class CrashEventStore {
 public:
  explicit CrashEventStore(QString folder) : _folder(std::move(folder)) {}

  // The files to send, oldest first: complete events, and the unfinished ones of processes that
  // are gone (their handler died while writing; what it wrote is still worth sending).
  QStringList pendingFiles() const;
  // Deletes all but the newest `keep` pending files, so that a build that sends nothing, or a
  // service that is down for long, cannot fill the disk.
  void prune(int keep) const;

  // The event completed from a file: the stored lines plus "timestamp" as ISO 8601,
  // "stacktrace": {"frames": […]} and "breadcrumbs": […]. nullopt when the file is not a crash
  // event of a known version; such a file can never be sent.
  static std::optional<CrashEvent> readEvent(const QString& path);

 private:
  QString _folder;
};

}  // namespace ledrin::kit
