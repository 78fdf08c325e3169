/*
 * Turns the events that the server reports into metrics and answers the plain-text requests that
 * show them. The event methods forward to metrics registered in the private Metrics struct, and
 * render writes that registry out after refreshing the memory gauge. Connections and rooms move by
 * deltas, so the caller must match each increase with a decrease.
 */
#include "server_stats.h"

#include <fstream>

#include "metrics.h"

namespace ledrin::server {

namespace {

// From 1 ms to 2 s: the turnaround a table should keep is a few milliseconds.
const std::vector<double> kLatencyBounds = {0.001, 0.002, 0.005, 0.01, 0.02, 0.05,
                                            0.1,   0.2,   0.5,   1.0,  2.0};

// Linux gives VmRSS in units of 1024 bytes, so "VmRSS: 2048 kB" becomes 2097152; stod skips the
// leading blanks and stops at the unit. Without the file or the line the result is 0.
double residentBytes() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6)) * 1024;
  return 0;
}

}  // namespace

struct ServerStats::Metrics {
  // Must stay the first member: the references below are initialized from it, in declaration
  // order.
  MetricsRegistry registry;
  Gauge& connections = registry.gauge("ledrin_connections", "Open client connections.");
  Gauge& rooms = registry.gauge("ledrin_rooms", "Rooms on the server, in any phase.");
  Counter& matchesStarted = registry.counter("ledrin_matches_started_total", "Matches started.");
  Counter& matchesFinished =
      registry.counter("ledrin_matches_finished_total", "Matches played to their end.");
  Counter& matchesStuck =
      registry.counter("ledrin_matches_stuck_total", "Matches ended because their engine failed.");
  Counter& decisions =
      registry.counter("ledrin_decisions_total", "Answers of people applied to their matches.");
  Histogram& answerToRequest = registry.histogram(
      "ledrin_answer_to_request_seconds",
      "From a person's answer arriving to the room's next request to a person.", kLatencyBounds);
  Gauge& resident =
      registry.gauge("process_resident_memory_bytes", "Resident memory of the server process.");
};

ServerStats::ServerStats() : _metrics(std::make_unique<Metrics>()) {}
// Defined here because unique_ptr can only destroy Metrics where the type is complete.
ServerStats::~ServerStats() = default;

void ServerStats::connectionsChanged(int delta) {
  _metrics->connections.add(delta);
}
void ServerStats::roomsChanged(int delta) {
  _metrics->rooms.add(delta);
}
void ServerStats::matchStarted() {
  _metrics->matchesStarted.inc();
}
void ServerStats::matchEnded(bool stuck) {
  (stuck ? _metrics->matchesStuck : _metrics->matchesFinished).inc();
}
void ServerStats::decisionApplied() {
  _metrics->decisions.inc();
}
void ServerStats::answerToRequest(std::chrono::duration<double> latency) {
  _metrics->answerToRequest.observe(latency);
}
// The kind is a label known only at the call, so this counter is requested from the registry each
// time.
void ServerStats::error(std::string_view kind) {
  _metrics->registry
      .counter("ledrin_errors_total", "Errors by kind: refusals sent and connections dropped.",
               {{"kind", std::string(kind)}})
      .inc();
}

std::string ServerStats::render() const {
  // Memory is sampled only when someone asks for the metrics.
  _metrics->resident.set(residentBytes());
  return _metrics->registry.render();
}

std::optional<std::string> ServerStats::answerGet(std::string_view target) const {
  if (target == "/health") return std::string("ok\n");
  if (target == "/metrics") return render();
  return std::nullopt;
}

}  // namespace ledrin::server
