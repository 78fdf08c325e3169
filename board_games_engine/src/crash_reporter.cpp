/*
 * Ties the crash handlers, the breadcrumb ring, Qt's log and the sending of stored events into one
 * process-wide client. Starting it installs the handlers, publishes the options, hooks into the
 * log and then hands over the events left by earlier runs. While it runs, log lines and explicit
 * breadcrumbs take the same path through the hook into the ring that the crash handlers read. The
 * consent flag is an atomic outside the mutex, so it can be switched without waiting and is seen
 * by handlers and scrubbers alike.
 */
#include "crash_reporter.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QMutex>
#include <QStandardPaths>
#include <atomic>
#include <memory>

#include "breadcrumb_ring.h"
#include "crash_capture.h"
#include "crash_uploader.h"

#ifndef LEDRIN_CRASH_ENDPOINT
#define LEDRIN_CRASH_ENDPOINT ""
#endif

namespace ledrin::kit {

namespace {

// Read by the crash handlers, so these live in static storage and are never destroyed early.
std::atomic<bool> gEnabled{false};
BreadcrumbRing gBreadcrumbs;

// The mutex guards both fields. The options are const once published and are replaced as a whole,
// so a reader may go on using its copy of the pointer after unlocking.
struct Client {
  QMutex mutex;
  std::shared_ptr<const CrashClientOptions> options;  // null while no client runs
  QJsonObject user;
};

Client& client() {
  static Client* instance = new Client;  // outlives every thread that still logs at exit
  return *instance;
}

std::shared_ptr<const CrashClientOptions> currentOptions() {
  Client& c = client();
  QMutexLocker lock(&c.mutex);
  return c.options;
}

QByteArray headerLine(const CrashClientOptions& options, const QJsonObject& user) {
  QJsonObject header{{QStringLiteral("ledrinCrashEvent"), 1},
                     {QStringLiteral("release"), options.release},
                     {QStringLiteral("environment"), options.environment}};
  if (!user.isEmpty()) header.insert(QStringLiteral("user"), user);
  // Compact JSON contains no line breaks, so the header stays one line as the file format demands.
  // The version number 1 has to match the one the event store accepts.
  return QJsonDocument(header).toJson(QJsonDocument::Compact) + '\n';
}

// Writes the first line of the event file; a user record too large for it is left out rather
// than failing the client.
bool setHeader(const CrashClientOptions& options, const QJsonObject& user) {
  return CrashCapture::setHeader(headerLine(options, user)) ||
         CrashCapture::setHeader(headerLine(options, {}));
}

QString levelOf(QtMsgType type) {
  switch (type) {
    case QtDebugMsg:
      return QStringLiteral("debug");
    case QtInfoMsg:
      return QStringLiteral("info");
    case QtWarningMsg:
      return QStringLiteral("warning");
    case QtCriticalMsg:
      return QStringLiteral("error");
    case QtFatalMsg:
      return QStringLiteral("fatal");
  }
  // Reached only by a value outside the enumerators above; leaving out a default lets the compiler
  // point at a new one.
  return QStringLiteral("info");
}

std::atomic<QtMessageHandler> gPreviousLogHandler{nullptr};

void recordLogLine(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  // A breadcrumb hook that logs would otherwise come back here without end.
  thread_local bool recording = false;
  // The flag is per thread, so lines logged meanwhile by other threads are still recorded. A
  // nested line skips the breadcrumb but is still forwarded below.
  if (!recording) {
    recording = true;
    CrashReporter::addBreadcrumb({{}, QStringLiteral("log"), levelOf(type), message});
    recording = false;
  }
  if (QtMessageHandler previous = gPreviousLogHandler.load()) previous(type, context, message);
}

void installLogHandler() {
  // Installing twice would make recordLogLine its own predecessor, and forwarding would then never
  // end.
  if (gPreviousLogHandler.load() != nullptr) return;
  gPreviousLogHandler.store(qInstallMessageHandler(recordLogLine));
}

void uninstallLogHandler() {
  const QtMessageHandler previous = gPreviousLogHandler.load();
  if (previous == nullptr) return;
  // Qt tells which handler was active only by replacing it, so the old one goes in first and the
  // answer is checked afterwards.
  const QtMessageHandler current = qInstallMessageHandler(previous);
  // Someone installed a handler over ours: theirs stays and may still call ours, which then
  // records nothing (no client) and only forwards.
  if (current != recordLogLine) {
    // gPreviousLogHandler keeps its value here: our handler needs it for forwarding, and it stops
    // a later start from installing a second time.
    qInstallMessageHandler(current);
    return;
  }
  gPreviousLogHandler.store(nullptr);
}

void logUnavailable(const char* error, const QStringList& trace) {
  qWarning().noquote() << QStringLiteral("crash reporting unavailable: ") +
                              QString::fromUtf8(error) + u'\n' + trace.join(u'\n');
}

CrashEventSender senderFor(const CrashClientOptions& options) {
  // A configured sender wins over the endpoint. An empty result means that stored events are left
  // on disk, apart from those the hook drops.
  if (options.sender) return options.sender;
  if (options.endpoint.isEmpty() || QCoreApplication::instance() == nullptr) return {};
  return CrashUploader::httpSender(options.endpoint);
}

}  // namespace

void CrashReporter::run(const std::function<void()>& start, bool enabled, const QString& release,
                        const Configure& configure) {
  // The flag has to be set before the client starts, because scrubEvent consults it for the stored
  // events during that start.
  setEnabled(enabled);
  try {
    CrashClientOptions options = defaultOptions(release);
    if (configure) configure(options);
    startClient(std::move(options));
  } catch (const CrashReporterError& error) {
    // Caught ahead of its base class so that the log shows the stack where the error arose, not
    // the stack of this handler.
    logUnavailable(error.what(), error.trace());
  } catch (const std::exception& error) {
    logUnavailable(error.what(), currentStackTrace());
  }
  // Outside the try block, so an exception from the application is not mistaken for a client that
  // failed to start.
  start();
}

void CrashReporter::startClient(CrashClientOptions options) {
  gBreadcrumbs.setLimit(options.maxBreadcrumbs);
  auto shared = std::make_shared<const CrashClientOptions>(std::move(options));
  Client& c = client();
  {
    QMutexLocker lock(&c.mutex);
    // Comes before the options are published: if it throws on a first start, no client counts as
    // running. The header goes in without a user first, and the next call adds a user set before
    // the start if it fits.
    CrashCapture::install(
        {shared->reportsFolder, headerLine(*shared, {}), &gBreadcrumbs, &gEnabled});
    setHeader(*shared, c.user);
    c.options = shared;
  }
  // Done after the mutex is released, since recordLogLine takes it through addBreadcrumb and
  // QMutex is not recursive by default.
  installLogHandler();
  CrashUploader::sendStored(shared->reportsFolder, shared->beforeSend, senderFor(*shared));
}

void CrashReporter::setEnabled(bool enabled) noexcept {
  gEnabled.store(enabled);
}

bool CrashReporter::isEnabled() noexcept {
  return gEnabled.load();
}

QString CrashReporter::releaseName(const QString& app, const QString& version,
                                   const QString& build) {
  if (version.isEmpty() || build.isEmpty()) return app + QStringLiteral("@unknown");
  return app + u'@' + version + u'+' + build;
}

CrashClientOptions CrashReporter::defaultOptions(const QString& release) {
  CrashClientOptions options;
  options.endpoint = QUrl(QStringLiteral(LEDRIN_CRASH_ENDPOINT));
  options.release = release;
  options.beforeSend = &CrashReporter::scrubEvent;
  options.beforeBreadcrumb = &CrashReporter::scrubBreadcrumb;
  const QString data = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
  if (!data.isEmpty()) options.reportsFolder = data + QStringLiteral("/crash-reports");
  return options;
}

std::optional<CrashEvent> CrashReporter::scrubEvent(CrashEvent event) {
  // Dropping the event here also makes the uploader delete its file.
  if (!isEnabled()) return std::nullopt;
  const QJsonValue user = event.value(QStringLiteral("user"));
  // A missing, null or empty user is left alone, so that no anonymous user appears where none was
  // set. A value of another type, such as a plain string, counts as a user and is replaced.
  const bool carriesUser =
      !user.isUndefined() && !user.isNull() && !(user.isObject() && user.toObject().isEmpty());
  if (carriesUser) {
    event.insert(QStringLiteral("user"),
                 QJsonObject{{QStringLiteral("id"), QStringLiteral("anonymous")}});
  }
  return event;
}

std::optional<Breadcrumb> CrashReporter::scrubBreadcrumb(Breadcrumb crumb) {
  static const QStringList kPersonal{QStringLiteral("ui.input"), QStringLiteral("user"),
                                     QStringLiteral("query"), QStringLiteral("http")};
  // Categories are compared whole and case-sensitively, so a new one that carries personal data
  // needs its own entry in the list.
  if (!isEnabled() || kPersonal.contains(crumb.category)) return std::nullopt;
  return crumb;
}

void CrashReporter::addBreadcrumb(Breadcrumb crumb) {
  // The hook below runs on this copy without the mutex held, so it may itself call setUser or log.
  const std::shared_ptr<const CrashClientOptions> options = currentOptions();
  if (!options) return;
  // Filled in before the hook, which therefore sees the final time; log lines arrive without one.
  if (!crumb.timestamp.isValid()) crumb.timestamp = QDateTime::currentDateTimeUtc();
  std::optional<Breadcrumb> kept = std::move(crumb);
  if (options->beforeBreadcrumb) kept = options->beforeBreadcrumb(std::move(*kept));
  if (kept) gBreadcrumbs.push(*kept);
}

void CrashReporter::setUser(const QJsonObject& user) {
  Client& c = client();
  QMutexLocker lock(&c.mutex);
  // Kept even while no client runs; startClient then puts it into the header.
  c.user = user;
  if (c.options) setHeader(*c.options, user);
}

QList<Breadcrumb> CrashReporter::breadcrumbs() {
  return gBreadcrumbs.contents();
}

bool CrashReporter::isRunning() {
  return currentOptions() != nullptr;
}

void CrashReporter::close() {
  // Removed before the mutex is taken, because recording a log line needs that mutex.
  uninstallLogHandler();
  Client& c = client();
  QMutexLocker lock(&c.mutex);
  // The handlers go before the ring they read is cleared.
  CrashCapture::uninstall();
  c.options.reset();
  c.user = {};
  gBreadcrumbs.clear();
}

}  // namespace ledrin::kit
