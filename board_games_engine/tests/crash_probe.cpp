// Crashes on purpose under the crash reporter, so that a test can check what a real crash leaves.
//
//   kit_crash_probe <reports folder> <on|switched-off> <abort|segv|throw>
//
// "switched-off" starts with reporting on and switches it off just before the crash. The probe
// adds an "http" and a "navigation" breadcrumb, logs a line, sets a user and then aborts,
// dereferences a null pointer or lets an exception escape.

#include <sys/resource.h>

#include <QCoreApplication>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

#include "crash_reporter.h"

using ledrin::kit::Breadcrumb;
using ledrin::kit::CrashClientOptions;
using ledrin::kit::CrashReporter;

// Not static, never inlined: the test looks for these names in the stack trace.
// Called through a pointer the compiler cannot see through, and followed by a store, so that the
// call is neither known to end the function nor turned into a jump: either would leave this
// function out of the stack trace.
[[gnu::noinline]] void crashProbeAbort() {
  static void (*volatile abortNow)() = std::abort;
  static volatile int reached = 0;
  abortNow();
  reached = reached + 1;
}

// Null checks of the undefined-behaviour sanitizer would end the process before the fault.
[[gnu::noinline, gnu::no_sanitize("undefined")]] void crashProbeSegv() {
  static int* volatile target = nullptr;
  *target = 42;
}

[[gnu::noinline]] void crashProbeThrow() {
  throw std::runtime_error("probe failure");
}

int main(int argc, char** argv) {
  // A crash that is expected leaves no core file behind.
  const rlimit noCore{0, 0};
  setrlimit(RLIMIT_CORE, &noCore);
  QCoreApplication app(argc, argv);
  const QStringList args = QCoreApplication::arguments();
  if (args.size() != 4) {
    std::fprintf(stderr, "usage: kit_crash_probe <folder> <on|switched-off> <abort|segv|throw>\n");
    return 2;
  }
  const QString folder = args[1];
  const bool switchOff = args[2] == QStringLiteral("switched-off");
  const QString how = args[3];
  CrashReporter::run(
      [&] {
        CrashReporter::setUser({{QStringLiteral("id"), QStringLiteral("42")},
                                {QStringLiteral("name"), QStringLiteral("Probe")}});
        CrashReporter::addBreadcrumb(
            {{}, QStringLiteral("http"), QStringLiteral("info"), QStringLiteral("GET /scores")});
        CrashReporter::addBreadcrumb({{},
                                      QStringLiteral("navigation"),
                                      QStringLiteral("info"),
                                      QStringLiteral("/ -> /game")});
        qInfo("probe is about to crash");
        if (switchOff) CrashReporter::setEnabled(false);
        if (how == QStringLiteral("abort")) crashProbeAbort();
        if (how == QStringLiteral("segv")) crashProbeSegv();
        if (how == QStringLiteral("throw")) crashProbeThrow();
      },
      true, QStringLiteral("ledrin@9.8.7+65"),
      [&](CrashClientOptions& options) {
        options.reportsFolder = folder;
        options.endpoint.clear();
      });
  return 3;  // only when nothing crashed
}
