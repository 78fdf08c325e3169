#pragma once

// The archive's kill run: an archiver process adds matches to a small archive (so that trims,
// with their summary writes and deletes, happen all the time) and a driver kills it at random
// moments, then checks that the archive is readable and holds every match it was told of.

#include <QString>
#include <cstdint>

#include "stress_drivers.h"

namespace ledrin::app {

// Prints "ready", then "archived <id>" for every match once it reached the disk, until killed.
int runArchiver(const QString& dir, std::int64_t seed);

// Plays `count` whole matches between classic players (of the three levels in turn) and archives
// each through a recorder, as the game page does: an archive of real matches to measure with.
int runArchiveFill(const QString& dir, int count, std::int64_t seed);

// Kills an archiver `kills` times. After each kill every match file must read, and the archive's
// totals must count exactly the matches reported, or one more (the add in flight at the kill).
// Prints a summary and answers 0 when every check held and the archivers made progress.
int runArchiveKills(const KillOptions& options);

}  // namespace ledrin::app
