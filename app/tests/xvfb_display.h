#pragma once

// A private X server for a test that needs a real window: Xvfb started on a display number it
// chooses itself among the free ones (-displayfd), so that parallel runs and other people's
// servers on the machine never collide, and stopped again when the test ends.

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <QByteArray>
#include <csignal>

extern char** environ;

namespace ledrin::app::testing {

class XvfbDisplay {
 public:
  XvfbDisplay() {
    int channel[2];
    if (pipe(channel) != 0) return;
    const QByteArray fd = QByteArray::number(channel[1]);
    const char* argv[] = {"Xvfb",        "-displayfd", fd.constData(), "-screen", "0",
                          "1280x800x24", "-nolisten",  "tcp",          nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addclose(&actions, channel[0]);
    const bool spawned = posix_spawnp(&_pid, "Xvfb", &actions, nullptr,
                                      const_cast<char* const*>(argv), environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    close(channel[1]);
    if (!spawned) {
      _pid = -1;
      close(channel[0]);
      return;
    }
    // The server writes its display number once it accepts connections.
    QByteArray number;
    char c = 0;
    while (read(channel[0], &c, 1) == 1 && c != '\n') number.append(c);
    close(channel[0]);
    bool ok = false;
    number.toInt(&ok);
    if (ok) _display = ':' + number;
  }
  ~XvfbDisplay() {
    if (_pid <= 0) return;
    kill(_pid, SIGTERM);
    waitpid(_pid, nullptr, 0);
  }
  XvfbDisplay(const XvfbDisplay&) = delete;
  XvfbDisplay& operator=(const XvfbDisplay&) = delete;

  // ":N", or empty when the server did not start.
  const QByteArray& display() const { return _display; }

 private:
  pid_t _pid = -1;
  QByteArray _display;
};

}  // namespace ledrin::app::testing
