#pragma once

// Running independent matches on several threads, with a progress line.

#include <functional>
#include <mutex>

namespace ledrin::sim {

// Shows how far a run is: a rewritten line on a terminal, a line per tenth otherwise.
class Progress {
 public:
  explicit Progress(int total);

  void step();

 private:
  std::mutex _mutex;
  int _done = 0;
  int _total;
  bool _terminal;
};

// Calls `task(i)` for every i in 0..count − 1 on `jobs` threads (the caller's among them), each
// taking the next index when it is free, and steps `progress` after each task. Tasks must share
// nothing but what they synchronise themselves.
void forEachInParallel(int count, int jobs, Progress& progress,
                       const std::function<void(int)>& task);

}  // namespace ledrin::sim
