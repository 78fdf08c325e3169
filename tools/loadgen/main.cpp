// ledrin-loadgen: many simulated people playing online matches against one server.
//
//   ledrin-loadgen --port 8443 --tls --insecure --clients 3000 --duration 600 --server-pid PID
//
// Each simulated person connects, asks for a quick match, answers every request with a classic
// computer player after a think time, and starts another match when one ends. With
// --mean-lifetime S each connection is dropped at a decision point after an exponentially
// distributed life (mean S seconds) and comes back with "rejoin"; every resync is checked
// against the view the person had before the drop.
//
// Latency is the server's turnaround at a table: from an answer leaving one person to the next
// request reaching any person at that table, skipped when a server computer player decided in
// between. Reported as p50/p99/p99.9 with the errors and the server's resident memory.

#include <utility>  // before Boost: Asio 1.74 with g++ 12 needs it

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <fstream>
#include <iostream>
#include <map>
#include <mutex>
#include <random>
#include <thread>

#include <CLI/CLI.hpp>
#include <boost/asio/co_spawn.hpp>
#include <boost/asio/detached.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ssl/context.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/use_awaitable.hpp>

#include "online_player.h"
#include "protocol/room_address.h"
#include "ws_client.h"

using namespace ledrin;
namespace asio = boost::asio;
using Clock = std::chrono::steady_clock;

namespace {

struct Options {
  Endpoint endpoint{"127.0.0.1", "8443", "/"};
  bool tls = false;
  bool insecure = false;
  std::string caFile;
  int clients = 30;
  double duration = 60;
  double ramp = 10;
  double thinkMs = 800;
  double meanLifetime = 0;  // seconds; 0: never drop
  int level = 0;
  std::uint32_t seed = 1;
  int threads = 1;
  std::vector<int> serverPids;  // sampled for memory and CPU: the server's processes, a balancer
  std::string reportFile;
};

// Everything the simulated people count, shared by all of them.
struct Tally {
  std::mutex mutex;
  std::vector<double> latencies;                          // seconds
  std::map<std::string, Clock::time_point> lastAnswerAt;  // per room
  std::map<std::string, int> errors;
  std::atomic<long> requests{0};
  std::atomic<long> matchesFinished{0};
  std::atomic<long> drops{0};
  std::atomic<long> resyncsMatched{0};
  std::atomic<long> resyncsMismatched{0};
  std::atomic<long> connectFailures{0};
  std::atomic<int> connected{0};
  // Tables that went quiet: a person in a match heard nothing for kStallSeconds (with people
  // thinking at most a second or two, a live table speaks every few seconds). The most seen at
  // once over the run.
  std::atomic<long> stalledPeak{0};

  void error(const std::string& kind) {
    std::lock_guard lock(mutex);
    // The first few of each kind are shown as they happen.
    if (++errors[kind] <= 3) std::cerr << "error: " << kind << "\n";
  }
  long errorCount() {
    std::lock_guard lock(mutex);
    long total = 0;
    for (const auto& [kind, count] : errors) total += count;
    return total;
  }
};

long residentKilobytes(int pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
  return -1;
}

double cpuSeconds(int pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string text((std::istreambuf_iterator<char>(stat)), {});
  const auto close = text.rfind(')');
  if (close == std::string::npos) return -1;
  std::istringstream fields(text.substr(close + 2));
  std::string field;
  double ticks = 0;
  for (int i = 3; i <= 15 && fields >> field; ++i)
    if (i == 14 || i == 15) ticks += std::stod(field);
  return ticks / double(sysconf(_SC_CLK_TCK));
}

// One sampled process: its CPU time at the start and its peak resident memory.
struct WatchedProcess {
  int pid = 0;
  double cpuBefore = 0;
  long peakKb = 0;
};

double percentile(std::vector<double> sorted, double p) {
  if (sorted.empty()) return 0;
  const auto index = std::min(sorted.size() - 1, std::size_t(std::ceil(p * sorted.size())) - 1);
  return sorted[index];
}

constexpr double kStallSeconds = 30;

long secondsSince(const std::atomic<std::int64_t>& stamp) {
  const std::int64_t now = Clock::now().time_since_epoch().count();
  return long(std::chrono::duration<double>(Clock::duration(now - stamp.load())).count());
}

class Person {
 public:
  Person(int index, const Options& options, Tally& tally, asio::ssl::context* tls,
         Clock::time_point deadline)
      : _index(index),
        _options(options),
        _tally(tally),
        _tls(tls),
        _deadline(deadline),
        _random(options.seed * 7919u + std::uint32_t(index)) {}

  // In a match and silent for too long (read by the monitor thread).
  bool stalled() const { return _inMatch && secondsSince(_lastMessageAt) > kStallSeconds; }

  asio::awaitable<void> run() {
    auto executor = co_await asio::this_coro::executor;
    co_await _sleep(executor, _options.ramp * _index / std::max(1, _options.clients));
    while (Clock::now() < _deadline) {
      bool failed = false;
      try {
        co_await _playOneMatch(executor);
      } catch (const std::exception& error) {
        _tally.error(std::string("exception: ") + error.what());
        failed = true;
      }
      if (failed) co_await _sleep(executor, 1.0);
    }
  }

 private:
  // Opens the server's address, or with `room` the address that names the room, as the
  // application does for a rejoin: a balancer routes it to the process that owns the room.
  asio::awaitable<std::unique_ptr<WsClient>> _connect(asio::any_io_executor executor,
                                                      std::string room = {}) {
    Endpoint endpoint = _options.endpoint;
    if (!room.empty()) endpoint.target = roomPath(endpoint.target, room);
    for (int attempt = 0;; ++attempt) {
      std::unique_ptr<WsClient> client;
      try {
        client = co_await WsClient::open(executor, endpoint, _tls);
      } catch (const std::exception&) {
        ++_tally.connectFailures;
        if (attempt >= 5) throw;
      }
      if (client) {
        ++_tally.connected;
        co_return client;
      }
      co_await _sleep(executor, 0.2 * (attempt + 1));
    }
  }

  asio::awaitable<void> _playOneMatch(asio::any_io_executor executor) {
    OnlinePlayer player(_options.level, _random());
    auto client = co_await _connect(executor);
    // Frames are built before the co_await: g++ 12 destroys some temporaries of an awaited
    // expression twice.
    std::string hello =
        ClientMessage(QuickMatch{"load " + std::to_string(_index), 2, GameRules{}}).encode();
    co_await client->send(std::move(hello));
    Clock::time_point death = _lifetimeEnd();
    bool computerThinking = false;
    _heard();
    _inMatch = true;
    for (;;) {
      std::optional<std::string> text = co_await client->receive();
      _heard();
      if (!text) {
        --_tally.connected;
        _inMatch = false;
        if (player.finished()) co_return;
        _tally.error("connection lost");
        co_return;
      }
      ServerMessage message = ServerMessage::decode(*text);
      if (const auto* error = message.get<ErrorMsg>())
        _tally.error(error->code + ": " + error->message);
      if (const auto* event = message.get<GameEventMsg>())
        if (const auto* turn = event->event.get<TurnEvent>()) computerThinking |= turn->thinking;
      const bool resyncEnd = message.get<ResyncEndMsg>() != nullptr;
      const int mismatchesBefore = player.resyncsMismatched();
      const auto* request = message.get<DecisionRequestMsg>();
      if (request) {
        ++_tally.requests;
        _noteRequest(player.roomCode(), computerThinking);
        computerThinking = false;
      }
      std::optional<ClientMessage> answer = player.handle(message);
      if (resyncEnd)
        (player.resyncsMismatched() > mismatchesBefore ? _tally.resyncsMismatched
                                                       : _tally.resyncsMatched) += 1;
      if (player.finished() && player.revealed()) {
        _inMatch = false;
        ++_tally.matchesFinished;
        co_await client->close();
        --_tally.connected;
        co_return;
      }
      if (!answer) continue;
      if (request && Clock::now() >= death) {
        // Gone at a decision point; back a moment later on a new connection.
        client->drop();
        --_tally.connected;
        ++_tally.drops;
        co_await _sleep(executor, 0.05 + 0.45 * _unit());
        client = co_await _connect(executor, player.roomCode());
        std::string rejoin = player.rejoin().encode();
        co_await client->send(std::move(rejoin));
        death = _lifetimeEnd();
        continue;
      }
      co_await _sleep(executor, _options.thinkMs / 1000.0 * (0.5 + _unit()));
      _noteAnswer(player.roomCode());
      std::string frame = answer->encode();
      co_await client->send(std::move(frame));
    }
  }

  void _heard() { _lastMessageAt = Clock::now().time_since_epoch().count(); }

  void _noteAnswer(const std::string& room) {
    std::lock_guard lock(_tally.mutex);
    _tally.lastAnswerAt[room] = Clock::now();
  }

  void _noteRequest(const std::string& room, bool computerThinking) {
    std::lock_guard lock(_tally.mutex);
    const auto found = _tally.lastAnswerAt.find(room);
    if (found == _tally.lastAnswerAt.end()) return;
    if (!computerThinking)
      _tally.latencies.push_back(
          std::chrono::duration<double>(Clock::now() - found->second).count());
    _tally.lastAnswerAt.erase(found);
  }

  Clock::time_point _lifetimeEnd() {
    if (_options.meanLifetime <= 0) return Clock::time_point::max();
    std::exponential_distribution<double> life(1.0 / _options.meanLifetime);
    return Clock::now() + std::chrono::duration_cast<Clock::duration>(
                              std::chrono::duration<double>(life(_random)));
  }

  double _unit() { return std::uniform_real_distribution<double>(0, 1)(_random); }

  static asio::awaitable<void> _sleep(asio::any_io_executor executor, double seconds) {
    asio::steady_timer timer(executor, std::chrono::duration_cast<Clock::duration>(
                                           std::chrono::duration<double>(seconds)));
    co_await timer.async_wait(asio::use_awaitable);
  }

  int _index;
  const Options& _options;
  Tally& _tally;
  asio::ssl::context* _tls;
  Clock::time_point _deadline;
  std::mt19937 _random;
  std::atomic<bool> _inMatch{false};
  std::atomic<std::int64_t> _lastMessageAt{0};
};

}  // namespace

int main(int argc, char** argv) {
  CLI::App cli{"ledrin-loadgen: simulated people against a game server"};
  Options o;
  // A flag given twice takes its last value, so that a script's flags can be overridden after it.
  cli.option_defaults()->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
  cli.add_option("--host", o.endpoint.host);
  cli.add_option("--port", o.endpoint.port);
  cli.add_flag("--tls", o.tls, "connect with wss");
  cli.add_flag("--insecure", o.insecure, "accept any server certificate (test certificates)");
  cli.add_option("--ca", o.caFile, "certificate authority file to verify the server with");
  cli.add_option("--clients", o.clients, "simulated people");
  cli.add_option("--duration", o.duration, "seconds to run");
  cli.add_option("--ramp", o.ramp, "seconds over which the people arrive");
  cli.add_option("--think-ms", o.thinkMs, "mean think time per decision");
  cli.add_option("--mean-lifetime", o.meanLifetime,
                 "mean seconds a connection lives before it drops and rejoins (0: never)");
  cli.add_option("--level", o.level, "classic player level of the people (0..2)");
  cli.add_option("--seed", o.seed);
  cli.add_option("--threads", o.threads);
  cli.add_option("--server-pid", o.serverPids,
                 "a process to sample memory and CPU from (repeat it for several)")
      ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
  cli.add_option("--report", o.reportFile, "write the figures as JSON here");
  CLI11_PARSE(cli, argc, argv);

  asio::io_context io(o.threads);
  std::optional<asio::ssl::context> tls;
  if (o.tls) {
    tls.emplace(asio::ssl::context::tls_client);
    if (o.insecure) {
      tls->set_verify_mode(asio::ssl::verify_none);
    } else {
      tls->set_verify_mode(asio::ssl::verify_peer);
      if (o.caFile.empty())
        tls->set_default_verify_paths();
      else
        tls->load_verify_file(o.caFile);
    }
  }

  Tally tally;
  const auto begin = Clock::now();
  const auto deadline = begin + std::chrono::duration_cast<Clock::duration>(
                                    std::chrono::duration<double>(o.duration));
  std::vector<std::unique_ptr<Person>> people;
  for (int i = 0; i < o.clients; ++i) {
    people.push_back(std::make_unique<Person>(i, o, tally, tls ? &*tls : nullptr, deadline));
    asio::co_spawn(io, people.back()->run(), asio::detached);
  }

  std::atomic<bool> done{false};
  long peakKb = 0;
  std::vector<std::pair<double, long>> memory;  // (seconds, kB of all watched processes)
  std::vector<WatchedProcess> watched;
  for (const int pid : o.serverPids) watched.push_back({pid, cpuSeconds(pid), 0});
  std::thread monitor([&] {
    while (!done) {
      std::this_thread::sleep_for(std::chrono::seconds(10));
      const double at = std::chrono::duration<double>(Clock::now() - begin).count();
      long kb = watched.empty() ? -1 : 0;
      for (WatchedProcess& process : watched) {
        const long own = residentKilobytes(process.pid);
        process.peakKb = std::max(process.peakKb, own);
        kb += own;
      }
      const long stalled = std::count_if(people.begin(), people.end(),
                                         [](const auto& person) { return person->stalled(); });
      tally.stalledPeak = std::max(tally.stalledPeak.load(), stalled);
      peakKb = std::max(peakKb, kb);
      memory.emplace_back(at, kb);
      std::cerr << "t=" << int(at) << "s connected=" << tally.connected
                << " requests=" << tally.requests << " matches=" << tally.matchesFinished
                << " drops=" << tally.drops << " stalled=" << stalled
                << " errors=" << tally.errorCount() << " server_rss_mb=" << kb / 1024 << "\n";
    }
  });
  // Whatever is still waiting shortly after the deadline is cut off.
  asio::steady_timer stop(io, deadline + std::chrono::seconds(3));
  stop.async_wait([&](const boost::system::error_code&) { io.stop(); });
  std::vector<std::thread> threads;
  for (int i = 1; i < o.threads; ++i) threads.emplace_back([&] { io.run(); });
  io.run();
  for (auto& thread : threads) thread.join();
  done = true;
  monitor.join();
  const double elapsed = std::chrono::duration<double>(Clock::now() - begin).count();
  double cpu = 0;
  Json processes = Json::array();
  for (const WatchedProcess& process : watched) {
    const double own = cpuSeconds(process.pid) - process.cpuBefore;
    cpu += own;
    processes.push_back({{"pid", process.pid},
                         {"peakRssMb", process.peakKb / 1024.0},
                         {"cpuShare", elapsed > 0 ? own / elapsed : 0}});
  }

  std::vector<double> sorted = tally.latencies;
  std::sort(sorted.begin(), sorted.end());
  Json report = {
      {"clients", o.clients},
      {"seconds", elapsed},
      {"requests", tally.requests.load()},
      {"matchesFinished", tally.matchesFinished.load()},
      {"drops", tally.drops.load()},
      {"resyncsMatched", tally.resyncsMatched.load()},
      {"resyncsMismatched", tally.resyncsMismatched.load()},
      {"connectFailures", tally.connectFailures.load()},
      {"stalledPeoplePeak", tally.stalledPeak.load()},
      {"latencySamples", sorted.size()},
      {"p50ms", percentile(sorted, 0.50) * 1000},
      {"p99ms", percentile(sorted, 0.99) * 1000},
      {"p999ms", percentile(sorted, 0.999) * 1000},
      {"maxms", sorted.empty() ? 0 : sorted.back() * 1000},
      {"errors", tally.errors},
      // Of all the watched processes together; each one's own figures follow.
      {"serverPeakRssMb", peakKb / 1024.0},
      {"serverCpuShare", elapsed > 0 ? cpu / elapsed : 0},
      {"processes", processes},
  };
  Json samples = Json::array();
  for (const auto& [at, kb] : memory) samples.push_back({at, kb});
  report["serverRssKbOverTime"] = samples;
  std::cout << report.dump(2) << "\n";
  if (!o.reportFile.empty()) std::ofstream(o.reportFile) << report.dump(2) << "\n";
  const bool clean =
      tally.errorCount() == 0 && tally.resyncsMismatched == 0 && tally.stalledPeak == 0;
  return clean ? 0 : 1;
}
