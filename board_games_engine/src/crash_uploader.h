#pragma once

// Sending the crash events stored by earlier runs.

#include <QString>
#include <QUrl>

#include "crash_options.h"

namespace ledrin::kit {

class CrashUploader {
 public:
  // Unsent events beyond this many are deleted, oldest first.
  static constexpr int kMaxStoredEvents = 20;

  // Reads each stored event, passes it through `beforeSend` and hands what is left to `send`.
  // A sent event is deleted; so is one the hook drops (its consent is gone: it must never be
  // sent later) and a file that is no crash event. A failed send keeps the file for the next
  // start, and without a sender every kept event waits on disk.
  static void sendStored(const QString& folder, const BeforeSendHook& beforeSend,
                         const CrashEventSender& send);

  // POSTs each event as JSON to `endpoint`. The endpoint's user part is the project's key: it is
  // sent in the "X-Crash-Key" header rather than as credentials. Needs a QCoreApplication; the
  // answers arrive on its event loop.
  static CrashEventSender httpSender(const QUrl& endpoint);
};

}  // namespace ledrin::kit
