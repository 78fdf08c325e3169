#pragma once

// What the server counts for its metrics endpoint: connections, rooms, matches, decisions,
// errors by kind, and the latency from an answer to the next request. Thread-safe.

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace ledrin::server {

class MetricsRegistry;

class ServerStats {
 public:
  ServerStats();
  ~ServerStats();

  void connectionsChanged(int delta);
  void roomsChanged(int delta);
  void matchStarted();
  void matchEnded(bool stuck);
  // One decision of a person applied; `latency` runs from the answer's arrival to the next
  // request the room sends to a person (or to the end of the match).
  void decisionApplied();
  void answerToRequest(std::chrono::duration<double> latency);
  void error(std::string_view kind);

  // The Prometheus text of every metric, with the process's resident memory.
  std::string render() const;
  // The plain-text endpoint: "/health" ("ok") and "/metrics" (`render`); none for anything else.
  std::optional<std::string> answerGet(std::string_view target) const;

 private:
  struct Metrics;
  std::unique_ptr<Metrics> _metrics;
};

}  // namespace ledrin::server
