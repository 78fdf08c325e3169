#pragma once

// Start-up figures for `ledrin --measure-startup`: the time from the process's start to the first
// frame drawn with the main menu on screen, and the resident memory then.

#include <QObject>
#include <QString>

class QQuickWindow;

namespace ledrin::app {

// Milliseconds since the kernel started this process (from /proc/self/stat); -1 where unknown.
double millisSinceProcessStart();
// Resident set size in kilobytes (from /proc/self/statm); -1 where unknown.
long residentKilobytes();

// Prints "startup: first frame after N ms, resident M MB" once the window has drawn a frame and
// ends the application.
class StartupProbe : public QObject {
  Q_OBJECT
 public:
  explicit StartupProbe(QQuickWindow* window);

 private:
  void _frameDrawn();
  bool _reported = false;
};

}  // namespace ledrin::app
