#include "crash_capture.h"

#include <cxxabi.h>
#include <execinfo.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <array>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <exception>
#include <memory>

#include "breadcrumb_ring.h"
#include "crash_file_writer.h"
#include "crash_options.h"
#include "signal_safe_lock.h"

namespace ledrin::kit {

namespace {

static_assert(std::atomic<bool>::is_always_lock_free, "handlers read atomics");

constexpr std::array<int, 5> kFatalSignals{SIGSEGV, SIGABRT, SIGFPE, SIGILL, SIGBUS};
constexpr int kMaxFrames = 128;
constexpr int kHandlerLockAttempts = 1 << 16;
// Large enough for backtrace() and the writers; the main thread's handler runs on it so that a
// stack overflow can still be reported.
constexpr std::size_t kAltStackBytes = 128 * 1024;

// The pointers are borrowed, so their text must outlive the report. When message is set, type and
// value are left out of the file.
struct ExceptionInfo {
  const char* type = nullptr;
  const char* value = nullptr;
  const char* message = nullptr;  // instead of type and value
};

struct CaptureState {
  char folderPath[PATH_MAX] = {};
  char eventPath[PATH_MAX] = {};
  char partPath[PATH_MAX] = {};
  char header[CrashCapture::kHeaderBytes] = {};
  int headerSize = 0;
  SignalSafeLock headerLock;
  const BreadcrumbRing* breadcrumbs = nullptr;
  const std::atomic<bool>* enabled = nullptr;
  bool installed = false;
  std::array<struct sigaction, kFatalSignals.size()> previousActions{};
  std::terminate_handler previousTerminate = nullptr;
  stack_t previousAltStack{};
  bool altStackSet = false;
};

CaptureState gState;
alignas(16) char gAltStack[kAltStackBytes];
// The first fatal error claims the report; any later one (another thread, or the SIGABRT that
// std::terminate ends in) waits for it to be written and then dies without writing a second.
std::atomic<bool> gCrashing{false};
std::atomic<bool> gWritten{false};

void writeException(int fd, const ExceptionInfo& info) noexcept {
  if (info.message != nullptr) {
    writeText(fd, "{\"message\":");
    writeJsonString(fd, info.message, std::strlen(info.message));
    writeText(fd, "}\n");
    return;
  }
  writeText(fd, "{\"exception\":{\"type\":");
  writeJsonString(fd, info.type, std::strlen(info.type));
  writeText(fd, ",\"value\":");
  writeJsonString(fd, info.value, std::strlen(info.value));
  writeText(fd, "}}\n");
}

// Most runs never crash, so the folder is made only for a report; mkdir is async-signal-safe.
// Walks the path in place, cutting it at each separator in turn.
void makeFolders(char* path) noexcept {
  for (char* at = path + 1; *at != '\0'; ++at) {
    if (*at != '/') continue;
    *at = '\0';
    ::mkdir(path, 0700);
    *at = '/';
  }
  ::mkdir(path, 0700);
}

void writeEvent(const ExceptionInfo& info) noexcept {
  if (gState.enabled != nullptr && !gState.enabled->load()) return;
  makeFolders(gState.folderPath);
  const int fd = ::open(gState.partPath, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) return;
  const bool locked = gState.headerLock.tryLock(kHandlerLockAttempts);
  writeFully(fd, gState.header, gState.headerSize);
  if (locked) gState.headerLock.unlock();
  timespec now{};
  ::clock_gettime(CLOCK_REALTIME, &now);
  writeText(fd, "{\"timestamp\":");
  writeDecimal(fd, now.tv_sec);
  writeText(fd, "}\n");
  writeException(fd, info);
  if (gState.breadcrumbs != nullptr) gState.breadcrumbs->writeTo(fd);
  writeText(fd, "{\"stacktrace\":\"text\"}\n");
  void* frames[kMaxFrames];
  ::backtrace_symbols_fd(frames, ::backtrace(frames, kMaxFrames), fd);
  ::close(fd);
  ::rename(gState.partPath, gState.eventPath);
}

ExceptionInfo describeSignal(int signal) noexcept {
  switch (signal) {
    case SIGSEGV:
      return {"SIGSEGV", "Segmentation fault"};
    case SIGABRT:
      return {"SIGABRT", "Aborted"};
    case SIGFPE:
      return {"SIGFPE", "Floating-point exception"};
    case SIGILL:
      return {"SIGILL", "Illegal instruction"};
    case SIGBUS:
      return {"SIGBUS", "Bus error"};
    default:
      return {"signal", "Fatal signal"};
  }
}

void waitForReport() noexcept {
  // Bounded: should the reporting thread hang, the process must still die.
  const timespec step{0, 10'000'000};
  // 500 steps of 10 ms make about five seconds.
  for (int i = 0; i < 500 && !gWritten.load(); ++i) ::nanosleep(&step, nullptr);
}

[[noreturn]] void dieWith(int signal) noexcept {
  // The default action must be back in place before raise, or the signal would land in
  // onFatalSignal again. Should raise return, the exit status 128 + signal, such as 139 for
  // SIGSEGV, follows the shell's convention.
  struct sigaction fallback {};
  fallback.sa_handler = SIG_DFL;
  sigemptyset(&fallback.sa_mask);
  ::sigaction(signal, &fallback, nullptr);
  // A handler runs with its own signal blocked; unblocked, the raised signal ends the process at
  // once, with the exit status and core dump of the original crash.
  sigset_t unblock;
  sigemptyset(&unblock);
  sigaddset(&unblock, signal);
  ::pthread_sigmask(SIG_UNBLOCK, &unblock, nullptr);
  ::raise(signal);
  ::_exit(128 + signal);
}

void report(const ExceptionInfo& info) noexcept {
  // exchange returns true for all callers but the first. After onTerminate has reported, the
  // SIGABRT from abort comes through here, finds gWritten set and returns without delay.
  if (gCrashing.exchange(true)) {
    waitForReport();
    return;
  }
  writeEvent(info);
  gWritten.store(true);
}

void onFatalSignal(int signal, siginfo_t*, void*) {
  report(describeSignal(signal));
  dieWith(signal);
}

// std::terminate is not a signal handler, so it may ask the runtime for the exception's type and
// message; writing still goes through the same signal-safe path.
[[noreturn]] void onTerminate() {
  // Owns the malloc'd buffer from __cxa_demangle that info.type points into; it must live until
  // the report is written.
  std::unique_ptr<char, decltype(&std::free)> demangled(nullptr, &std::free);
  ExceptionInfo info{nullptr, "", "terminate called without an exception"};
  if (const std::type_info* type = abi::__cxa_current_exception_type()) {
    int status = 0;
    demangled.reset(abi::__cxa_demangle(type->name(), nullptr, nullptr, &status));
    info = {demangled ? demangled.get() : type->name(), "", nullptr};
    // Rethrowing gives access to the object as a std::exception; a thrown int lands in the second
    // catch and leaves value empty.
    try {
      std::rethrow_exception(std::current_exception());
    } catch (const std::exception& error) {
      info.value = error.what();
    } catch (...) {
    }
  }
  report(info);
  std::abort();
}

void copyPath(char (&target)[PATH_MAX], const QByteArray& path) {
  if (path.size() >= PATH_MAX) throw CrashReporterError(QStringLiteral("path too long: ") + path);
  std::memcpy(target, path.constData(), path.size() + 1);
}

// Whether the folder exists or could be made: its nearest existing ancestor is a folder we may
// write to.
bool folderCanBeMade(const QString& folder) {
  for (QFileInfo at(QDir(folder).absolutePath());; at = QFileInfo(at.absolutePath())) {
    if (at.exists()) return at.isDir() && at.isWritable();
    if (at.isRoot() || at.absolutePath() == at.absoluteFilePath()) return false;
  }
}

void installAltStack() {
  stack_t stack{};
  stack.ss_sp = gAltStack;
  stack.ss_size = sizeof gAltStack;
  gState.altStackSet = ::sigaltstack(&stack, &gState.previousAltStack) == 0;
}

void restoreSignals(std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) {
    ::sigaction(kFatalSignals[i], &gState.previousActions[i], nullptr);
  }
}

void installHandlers() {
  // backtrace() loads the unwinder on its first call, which allocates: do it now, not in a crash.
  void* frame = nullptr;
  ::backtrace(&frame, 1);
  struct sigaction action {};
  action.sa_sigaction = onFatalSignal;
  action.sa_flags = SA_SIGINFO | SA_ONSTACK;
  sigemptyset(&action.sa_mask);
  for (std::size_t i = 0; i < kFatalSignals.size(); ++i) {
    if (::sigaction(kFatalSignals[i], &action, &gState.previousActions[i]) != 0) {
      // Entries 0 to i - 1 were replaced, so restoring exactly i of them undoes a partial
      // installation before the throw.
      restoreSignals(i);
      throw CrashReporterError(QStringLiteral("cannot install the handler of signal %1: %2")
                                   .arg(kFatalSignals[i])
                                   .arg(QString::fromLocal8Bit(std::strerror(errno))));
    }
  }
  installAltStack();
  gState.previousTerminate = std::set_terminate(onTerminate);
}

}  // namespace

CrashReporterError::CrashReporterError(const QString& message)
    : std::runtime_error(message.toStdString()), _trace(currentStackTrace()) {}

QString CrashCapture::eventFileName() {
  // The clock is read once, at the first call; later calls and a repeated install therefore name
  // the same file.
  static const QString name = QStringLiteral("%1-%2.crash")
                                  .arg(QDateTime::currentMSecsSinceEpoch())
                                  .arg(QCoreApplication::applicationPid());
  return name;
}

void CrashCapture::install(const Setup& setup) {
  if (setup.folder.isEmpty() || !folderCanBeMade(setup.folder)) {
    throw CrashReporterError(
        QStringLiteral("cannot create the crash reports folder \"%1\"").arg(setup.folder));
  }
  copyPath(gState.folderPath, QFile::encodeName(QDir(setup.folder).absolutePath()));
  const QByteArray path = QFile::encodeName(QDir(setup.folder).absoluteFilePath(eventFileName()));
  copyPath(gState.eventPath, path);
  copyPath(gState.partPath, path + ".part");
  if (!setHeader(setup.headerLine)) {
    throw CrashReporterError(QStringLiteral("the crash event header does not fit"));
  }
  gState.breadcrumbs = setup.breadcrumbs;
  gState.enabled = setup.enabled;
  if (gState.installed) return;
  installHandlers();
  gState.installed = true;
}

void CrashCapture::uninstall() {
  if (!gState.installed) return;
  std::set_terminate(gState.previousTerminate);
  if (gState.altStackSet) ::sigaltstack(&gState.previousAltStack, nullptr);
  restoreSignals(kFatalSignals.size());
  gState.installed = false;
}

bool CrashCapture::isInstalled() {
  return gState.installed;
}

bool CrashCapture::setHeader(const QByteArray& line) {
  // An oversized line leaves the old header untouched; one of exactly kHeaderBytes fits, as the
  // length is kept apart and no terminating zero is needed.
  if (line.size() > kHeaderBytes) return false;
  gState.headerLock.lock();
  std::memcpy(gState.header, line.constData(), line.size());
  gState.headerSize = static_cast<int>(line.size());
  gState.headerLock.unlock();
  return true;
}

QStringList currentStackTrace() {
  void* frames[kMaxFrames];
  const int count = ::backtrace(frames, kMaxFrames);
  // backtrace_symbols returns null when it cannot allocate, and the trace is then empty. One free
  // releases the array and its strings together.
  std::unique_ptr<char*, decltype(&std::free)> symbols(::backtrace_symbols(frames, count),
                                                       &std::free);
  QStringList trace;
  for (int i = 0; symbols && i < count; ++i) trace.append(QString::fromLocal8Bit(symbols.get()[i]));
  return trace;
}

}  // namespace ledrin::kit
