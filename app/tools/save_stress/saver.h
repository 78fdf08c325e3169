#pragma once

// The saving side of the stress runs: plays matches of random seats and saves the match the way
// the game page does, at every hand start and after every decision, so each save is a real
// snapshot with a decision list that grows through the hand. A saver first resumes the match
// found in the store, so that over many kills the match runs on and its history grows, and
// every reloaded save is also shown to resume.

#include <QString>
#include <cstdint>

namespace ledrin::app {

struct SaverOptions {
  QString file;                // the preferences file
  std::int64_t firstSave = 1;  // the number of the first save
  std::int64_t saves = 0;      // how many to make; 0 saves until killed
  std::int64_t seed = 1;       // seed of the first match; each further match takes the next
};

// Prints "ready" before the first save and the number of each save once it reached the disk, one
// line each, so that a driver knows what was saved when it killed the process. A save carries
// its number as the saved game's match seed, so a reader can tell which save it got back.
// Answers 0 when all saves succeeded, kSaveFailed when one reported failure (the last number
// printed is then the save before it) and kNotResumable when the stored match did not resume.
int runSaver(const SaverOptions& options);

constexpr int kSaveFailed = 2;
constexpr int kNotResumable = 3;

}  // namespace ledrin::app
