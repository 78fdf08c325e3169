#pragma once

// The crash reporter: runs the application's start inside a crash-report client that records
// fatal errors (crash_capture.h), sends them at the next start (crash_uploader.h) and strips
// personal data from everything it sends. Reporting follows one process-wide flag, the user's
// consent, which can change at any time and takes effect at once.
//
// A crash is written only while the flag is on, and a stored crash is sent only if the flag is
// still on at the next start; otherwise it is deleted unsent.
//
// Typical start-up:
//   CrashReporter::run([&] { showApplication(); }, settings.crashReportsOn(),
//                      CrashReporter::releaseName("ledrin", version, buildNumber));
// and, from the consent setting's setter, CrashReporter::setEnabled(on) before it notifies.

#include <QJsonObject>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

#include "breadcrumb.h"
#include "crash_options.h"

namespace ledrin::kit {

class CrashReporter {
 public:
  using Configure = std::function<void(CrashClientOptions&)>;

  // Sets the flag, starts the client with `defaultOptions(release)` as changed by `configure`,
  // then calls `start`. A client that cannot start is logged as "crash reporting unavailable: "
  // with the error and its stack trace, and `start` runs all the same. Call it on the main
  // thread after the QCoreApplication exists (its name places the reports folder, its event loop
  // carries the uploads). An exception escaping `start` is reported as a crash when uncaught.
  static void run(const std::function<void()>& start, bool enabled, const QString& release,
                  const Configure& configure = {});

  static void setEnabled(bool enabled) noexcept;
  static bool isEnabled() noexcept;

  // "<app>@<version>+<build>", or "<app>@unknown" when either is not known.
  static QString releaseName(const QString& app, const QString& version, const QString& build);
  // The service of this build (LEDRIN_CRASH_ENDPOINT), "production", 40 breadcrumbs, the two
  // scrubbers below and the application's data folder + "/crash-reports".
  static CrashClientOptions defaultOptions(const QString& release);

  // Before send: dropped while reporting is off; user information becomes {"id": "anonymous"}.
  static std::optional<CrashEvent> scrubEvent(CrashEvent event);
  // Before a breadcrumb is kept: dropped while reporting is off and for the categories that may
  // carry personal data ("ui.input", "user", "query", "http").
  static std::optional<Breadcrumb> scrubBreadcrumb(Breadcrumb crumb);

  // Passes through the breadcrumb hook into the next crash's breadcrumbs; a missing timestamp
  // becomes now. Ignored while no client runs. Any thread.
  static void addBreadcrumb(Breadcrumb crumb);
  // The user the next crash is attributed to; an empty object for none.
  static void setUser(const QJsonObject& user);
  // The breadcrumbs a crash now would carry, oldest first.
  static QList<Breadcrumb> breadcrumbs();

  static bool isRunning();
  // Stops the client and restores the handlers it replaced; the flag keeps its value.
  static void close();

 private:
  static void startClient(CrashClientOptions options);
};

}  // namespace ledrin::kit
