#pragma once

// What the crash-report client is configured with, and the error it reports when it cannot start.

#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <functional>
#include <optional>
#include <stdexcept>

#include "breadcrumb.h"

namespace ledrin::kit {

// A crash event as sent: {"release", "environment", "timestamp", "exception" or "message",
// "stacktrace": {"frames": [text, …]}, "breadcrumbs": [oldest, …], "user" when one was set}.
using CrashEvent = QJsonObject;

// Before an event is sent: the event to send, or nullopt to drop it.
using BeforeSendHook = std::function<std::optional<CrashEvent>(CrashEvent)>;
// Before a breadcrumb is kept: the breadcrumb to keep, or nullopt to drop it.
using BeforeBreadcrumbHook = std::function<std::optional<Breadcrumb>(Breadcrumb)>;
// Delivers one event and calls `done` exactly once, possibly later on the caller's event loop,
// with whether the service accepted it.
using CrashEventSender =
    std::function<void(const CrashEvent& event, std::function<void(bool sent)> done)>;

struct CrashClientOptions {
  // The service's address; its user part is the project's public key. Empty: nothing is sent and
  // the events stay on disk.
  QUrl endpoint;
  QString release;
  QString environment = QStringLiteral("production");
  int maxBreadcrumbs = 40;
  // This client records no performance traces; the rate is kept so the configuration says so.
  double tracesSampleRate = 0.0;
  BeforeSendHook beforeSend;
  BeforeBreadcrumbHook beforeBreadcrumb;
  // Where crash events wait until they are sent.
  QString reportsFolder;
  // Replaces the HTTP delivery to `endpoint` when set (tests, other transports).
  CrashEventSender sender;
};

// The client could not start. Keeps the stack of the place that gave up, for the log.
class CrashReporterError : public std::runtime_error {
 public:
  explicit CrashReporterError(const QString& message);
  const QStringList& trace() const { return _trace; }

 private:
  QStringList _trace;
};

}  // namespace ledrin::kit
