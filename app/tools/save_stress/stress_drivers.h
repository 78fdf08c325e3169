#pragma once

// The checking side of the stress runs. Each starts this same executable in its saver mode
// ("saver", see saver.h) and judges what `SavedGame::load` finds afterwards.

#include <QString>
#include <cstdint>

namespace ledrin::app {

struct KillOptions {
  int kills = 1000;
  std::int64_t seed = 1;  // seeds the moments of the kills and the matches played
  int maxDelayMs = 100;   // each kill comes 0 .. maxDelayMs after the saver is ready
  QString dir;            // where the preferences file lives; a fresh temporary one if empty
};

// Kills a saver with SIGKILL at a random moment, reloads, and starts the next saver where the
// reloaded match left off, `kills` times. A reload must give the last save the saver reported
// or the one it was making when it died; anything else is counted as corrupt (a saved match
// that does not load or does not resume) or lost (an older match, or none after the first save).
// Prints a summary and answers 0 when every reload was intact and the savers made progress.
int runKills(const KillOptions& options);

// Saves a match, then makes a saver's next save fail through strace fault injection (a full
// disk on write, an I/O error on fsync and on rename) and checks that the failure is reported
// and the first match is still there. Answers 0 when it is, 1 when not, 77 when strace cannot
// trace here.
int runFailures(const QString& dir);

}  // namespace ledrin::app
