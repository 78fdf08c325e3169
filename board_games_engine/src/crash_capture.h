#pragma once

// Catching fatal errors: the signals SIGSEGV, SIGABRT, SIGFPE, SIGILL and SIGBUS, and
// std::terminate (an uncaught exception). Either writes one crash event file and then lets the
// process die as it would have without us (default action of the signal, core dump included).
//
// The handlers must be async-signal-safe, so everything that needs memory or formatting is done
// beforehand: the file's path, its first line, each breadcrumb's line. At the crash they only
// open, write, rename and call backtrace_symbols_fd.
//
// Event file "<folder>/<process start in ms since the epoch>-<pid>.crash", written as
// "….crash.part" and renamed once complete, so a reader never sees a file still being written.
// One line each, in this order:
//
//   {"environment":"production","ledrinCrashEvent":1,"release":"ledrin@1.4.0+52","user":{…}}
//   {"timestamp":1718000000}                                  seconds since the epoch, UTC
//   {"exception":{"type":"SIGSEGV","value":"Segmentation fault"}}
//       for an exception: {"exception":{"type":"std::runtime_error","value":<what()>}}
//       for std::terminate with no exception: {"message":"terminate called without an exception"}
//   {"breadcrumb":{"category":"navigation","level":"info","message":"…","timestamp":"…"}}
//       zero or more, oldest first
//   {"stacktrace":"text"}
//   ./ledrin(_ZN6ledrin3app4Game4playEv+0x5d) [0x55d0c3a1b2f4]
//       the rest of the file: one frame per line, innermost first, as backtrace_symbols_fd
//       writes it (function names need the executable linked with -rdynamic)
//
// "ledrinCrashEvent" is the format's version; "user" is there only when one was set. Every line
// before the stack trace is a JSON object; a reader skips one that does not parse (a breadcrumb
// torn by a thread that crashed while adding it).

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <atomic>

namespace ledrin::kit {

class BreadcrumbRing;

class CrashCapture {
 public:
  struct Setup {
    QString folder;
    QByteArray headerLine;  // the first line, '\n' included
    const BreadcrumbRing* breadcrumbs = nullptr;
    const std::atomic<bool>* enabled = nullptr;  // nothing is written while it is false
  };
  static constexpr int kHeaderBytes = 4096;

  // Installs the handlers (once per process; a later call only changes the setup). Throws
  // CrashReporterError when the folder cannot be made or a handler cannot be installed.
  static void install(const Setup& setup);
  // Restores the handlers that were there before.
  static void uninstall();
  static bool isInstalled();
  // Replaces the first line; false (and nothing changed) when it is longer than kHeaderBytes.
  static bool setHeader(const QByteArray& line);
  // This process's event file name, "<start ms>-<pid>.crash".
  static QString eventFileName();
};

// The calling thread's stack, innermost first, one frame per entry.
QStringList currentStackTrace();

}  // namespace ledrin::kit
