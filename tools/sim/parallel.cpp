/*
 * Hands out match indices to threads through one atomic counter and reports progress under a lock,
 * so slow matches don't hold up a fixed share of the work.
 */
#include "parallel.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <thread>
#include <vector>

namespace ledrin::sim {

Progress::Progress(int total) : _total(total), _terminal(isatty(STDERR_FILENO) != 0) {}

void Progress::step() {
  std::lock_guard lock(_mutex);
  ++_done;
  if (_terminal)
    std::fprintf(stderr, "\r%d of %d matches", _done, _total);
  else if (_done % std::max(1, _total / 10) == 0 && _done < _total)
    std::fprintf(stderr, "%d of %d matches\n", _done, _total);
  if (_terminal && _done == _total) std::fprintf(stderr, "\n");
}

void forEachInParallel(int count, int jobs, Progress& progress,
                       const std::function<void(int)>& task) {
  std::atomic<int> next{0};
  auto work = [&] {
    for (int i = next++; i < count; i = next++) {
      task(i);
      progress.step();
    }
  };
  std::vector<std::thread> workers;
  // Starts at 1 because the calling thread works too: four jobs start three threads, and one job
  // starts none.
  for (int j = 1; j < jobs; ++j) workers.emplace_back(work);
  work();
  for (auto& worker : workers) worker.join();
}

}  // namespace ledrin::sim
