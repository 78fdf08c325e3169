/*
 * Waits for the window's first swapped frame, then prints the process's age and its resident
 * memory and quits the application. Both figures come from /proc: the age is the system's uptime
 * less the process's start time, both counted from boot.
 */
#include "startup_probe.h"

#include <unistd.h>
#include <QCoreApplication>
#include <QFile>
#include <QQuickWindow>
#include <QTextStream>
#include <cstdio>
#include <ctime>

namespace ledrin::app {

namespace {
// Seconds since boot, as /proc reports them.
double uptimeSeconds() {
  QFile file(QStringLiteral("/proc/uptime"));
  if (!file.open(QIODevice::ReadOnly)) return -1;
  return QString::fromLatin1(file.readAll()).section(' ', 0, 0).toDouble();
}
}  // namespace

double millisSinceProcessStart() {
  QFile file(QStringLiteral("/proc/self/stat"));
  const double uptime = uptimeSeconds();
  if (uptime < 0 || !file.open(QIODevice::ReadOnly)) return -1;
  // Field 22 is the start time in clock ticks after boot; the name in field 2 may hold spaces,
  // so count from the closing parenthesis.
  const QString stat = QString::fromLatin1(file.readAll());
  // The cut drops ") " as well, so index 0 holds field 3 and field 22 sits at index 19.
  const QStringList fields = stat.mid(stat.lastIndexOf(')') + 2).split(' ');
  if (fields.size() < 20) return -1;
  const double startTicks = fields[19].toDouble();
  // At 100 ticks a second, a start at tick 5000 and an uptime of 52.5 s give 2500 ms.
  return (uptime - startTicks / double(sysconf(_SC_CLK_TCK))) * 1000.0;
}

long residentKilobytes() {
  QFile file(QStringLiteral("/proc/self/statm"));
  if (!file.open(QIODevice::ReadOnly)) return -1;
  const QStringList fields = QString::fromLatin1(file.readAll()).split(' ');
  if (fields.size() < 2) return -1;
  // The second number counts pages: 300 pages of 4096 bytes give 1200 KB.
  return fields[1].toLong() * (sysconf(_SC_PAGESIZE) / 1024);
}

StartupProbe::StartupProbe(QQuickWindow* window) : QObject(window) {
  // Qt Quick may emit frameSwapped on its render thread; queueing moves the report to the probe's
  // own thread.
  connect(window, &QQuickWindow::frameSwapped, this, &StartupProbe::_frameDrawn,
          Qt::QueuedConnection);
}

void StartupProbe::_frameDrawn() {
  if (_reported) return;
  _reported = true;
  std::printf("startup: first frame after %.0f ms, resident %.1f MB\n", millisSinceProcessStart(),
              double(residentKilobytes()) / 1024.0);
  std::fflush(stdout);
  QCoreApplication::quit();
}

}  // namespace ledrin::app
