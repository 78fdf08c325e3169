#pragma once

// Real processes for tests of a deployment: `ledrin-server` programs and HAProxy in front of them,
// configured by the repository's reference configuration. Each process writes its output to a file
// in the fixture's own directory, which is removed afterwards.

#include <utility>  // before Boost: Asio 1.74 with g++ 12 needs it

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <regex>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <boost/asio/connect.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/local/stream_protocol.hpp>
#include <boost/asio/read.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>

#include "rules.h"
#include "ws_client.h"

extern char** environ;

namespace ledrin::server::testing {

using Environment = std::map<std::string, std::string>;

// A directory of the test's own, removed with everything in it.
class ScratchDirectory {
 public:
  ScratchDirectory() {
    static int counter = 0;
    path = std::filesystem::temp_directory_path() /
           ("ledrin-deploy-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
    std::filesystem::remove_all(path);
    std::filesystem::create_directories(path);
  }
  ~ScratchDirectory() { std::filesystem::remove_all(path); }
  ScratchDirectory(const ScratchDirectory&) = delete;
  ScratchDirectory& operator=(const ScratchDirectory&) = delete;

  std::filesystem::path path;
};

// A program started with extra environment, its standard output and error going to `output`.
// Terminated (and waited for) at the latest when the object goes.
class ChildProcess {
 public:
  ChildProcess(const std::vector<std::string>& arguments, const Environment& extra,
               const std::filesystem::path& output) {
    Environment environment;
    for (char** entry = environ; *entry; ++entry) {
      const std::string text = *entry;
      const auto equals = text.find('=');
      if (equals != std::string::npos)
        environment[text.substr(0, equals)] = text.substr(equals + 1);
    }
    for (const auto& [name, value] : extra) environment[name] = value;
    std::vector<std::string> entries;
    for (const auto& [name, value] : environment) entries.push_back(name + "=" + value);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    const int failed = posix_spawnp(&_pid, arguments.front().c_str(), &actions, nullptr,
                                    pointers(arguments).data(), pointers(entries).data());
    posix_spawn_file_actions_destroy(&actions);
    if (failed != 0) throw std::runtime_error("cannot start " + arguments.front());
  }
  ~ChildProcess() {
    if (running()) terminate();
  }
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  bool running() {
    if (_status) return false;
    int status = 0;
    if (::waitpid(_pid, &status, WNOHANG) == _pid) _status = status;
    return !_status;
  }

  // SIGTERM, then SIGKILL when the process has not ended within `patience`; the exit status.
  int terminate(std::chrono::seconds patience = std::chrono::seconds(10)) {
    if (running()) {
      ::kill(_pid, SIGTERM);
      const auto deadline = std::chrono::steady_clock::now() + patience;
      while (running() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
      if (running()) {
        ::kill(_pid, SIGKILL);
        int status = 0;
        ::waitpid(_pid, &status, 0);
        _status = status;
      }
    }
    return WIFEXITED(*_status) ? WEXITSTATUS(*_status) : 128 + WTERMSIG(*_status);
  }

 private:
  static std::vector<char*> pointers(const std::vector<std::string>& texts) {
    std::vector<char*> result;
    for (const std::string& text : texts) result.push_back(const_cast<char*>(text.c_str()));
    result.push_back(nullptr);
    return result;
  }

  pid_t _pid = 0;
  std::optional<int> _status;
};

// Waits for `condition` up to `limit`; its last answer.
inline bool within(std::chrono::milliseconds limit, const std::function<bool()>& condition) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (std::chrono::steady_clock::now() < deadline) {
    if (condition()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return condition();
}

// The body of a plain HTTP GET to 127.0.0.1:`port`; empty when nothing answers.
inline std::string httpGet(std::uint16_t port, std::string_view target) {
  namespace beast = boost::beast;
  namespace http = beast::http;
  try {
    boost::asio::io_context io;
    beast::tcp_stream stream(io);
    stream.expires_after(std::chrono::seconds(5));
    stream.connect({boost::asio::ip::make_address("127.0.0.1"), port});
    http::request<http::empty_body> request(http::verb::get, target, 11);
    request.set(http::field::host, "127.0.0.1");
    http::write(stream, request);
    beast::flat_buffer buffer;
    http::response<http::string_body> response;
    http::read(stream, buffer, response);
    return response.body();
  } catch (const boost::system::system_error&) {
    return {};
  }
}

// A port on loopback that nothing listened on a moment ago.
inline std::uint16_t unusedLoopbackPort() {
  boost::asio::io_context io;
  boost::asio::ip::tcp::acceptor acceptor(
      io, {boost::asio::ip::make_address("127.0.0.1"), std::uint16_t(0)});
  return acceptor.local_endpoint().port();
}

// One `ledrin-server` program on a loopback port it picks, configured by `config` (the JSON of a
// configuration file).
class ServerProcess {
 public:
  ServerProcess(const std::filesystem::path& directory, const std::string& name, const Json& config)
      : _log(directory / (name + ".log")) {
    const auto configFile = directory / (name + ".json");
    std::ofstream(configFile) << config.dump();
    _process =
        std::make_unique<ChildProcess>(std::vector<std::string>{LEDRIN_SERVER_PROGRAM, "--config",
                                                                configFile.string(), "--port", "0"},
                                       Environment{}, _log);
    const std::regex listening(R"("event":"listening".*"port":(\d+))");
    // The first line of the log ("info" and above) tells the port.
    const bool started = within(std::chrono::seconds(20), [&] {
      if (!_process->running()) return false;
      std::smatch found;
      const std::string text = log();
      if (!std::regex_search(text, found, listening)) return false;
      _port = std::uint16_t(std::stoi(found[1].str()));
      return true;
    });
    if (!started) throw std::runtime_error(name + " did not start: " + log());
  }

  std::uint16_t port() const { return _port; }
  std::string address() const { return "127.0.0.1:" + std::to_string(_port); }
  std::string metrics() const { return httpGet(_port, "/metrics"); }
  std::string log() const {
    std::ifstream in(_log);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  // Stops the program as an operator does (SIGTERM); its exit status.
  int stop() { return _process->terminate(); }

 private:
  std::filesystem::path _log;
  std::unique_ptr<ChildProcess> _process;
  std::uint16_t _port = 0;
};

// HAProxy with the reference configuration, in front of processes a and b.
class Balancer {
 public:
  struct Backends {
    std::string aAddress, bAddress;
    std::string aPrefix, bPrefix;
  };

  // With `certificate` (chain and key in one PEM file) the balancer terminates TLS.
  Balancer(const std::filesystem::path& directory, const Backends& backends, Environment extra = {},
           const std::filesystem::path& certificate = {})
      : _socket(directory / "haproxy.sock"), _log(directory / "haproxy.log") {
    _port = unusedLoopbackPort();
    Environment environment{{"LEDRIN_BIND", "127.0.0.1:" + std::to_string(_port)},
                            {"LEDRIN_A_ADDRESS", backends.aAddress},
                            {"LEDRIN_B_ADDRESS", backends.bAddress},
                            {"LEDRIN_A_PREFIX", backends.aPrefix},
                            {"LEDRIN_B_PREFIX", backends.bPrefix},
                            {"LEDRIN_HAPROXY_SOCKET", _socket.string()},
                            {"LEDRIN_MAXCONN", "200"}};
    if (!certificate.empty()) environment["LEDRIN_TLS_CERTIFICATE"] = certificate.string();
    for (auto& [name, value] : extra) environment[name] = value;
    _process = std::make_unique<ChildProcess>(
        std::vector<std::string>{haproxyProgram(), "-db", "-f", LEDRIN_HAPROXY_CONFIG}, environment,
        _log);
    // Ready once the runtime API answers and both processes passed a health check.
    const bool ready = within(std::chrono::seconds(20), [&] {
      if (!_process->running()) return false;
      const std::string state = admin("show servers state health");
      return upCount(state) == 2;
    });
    if (!ready) throw std::runtime_error("HAProxy did not start: " + log());
  }

  Endpoint endpoint() const { return {"127.0.0.1", std::to_string(_port), "/"}; }
  std::uint16_t port() const { return _port; }

  // A command on the runtime API ("set server new_rooms/a state drain"); its answer.
  std::string admin(const std::string& command) {
    namespace local = boost::asio::local;
    try {
      boost::asio::io_context io;
      local::stream_protocol::socket socket(io);
      socket.connect(local::stream_protocol::endpoint(_socket.string()));
      boost::asio::write(socket, boost::asio::buffer(command + "\n"));
      std::string answer;
      boost::system::error_code error;
      boost::asio::read(socket, boost::asio::dynamic_buffer(answer), error);
      return answer;
    } catch (const boost::system::system_error&) {
      return {};
    }
  }

  std::string log() const {
    std::ifstream in(_log);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

 private:
  static std::string haproxyProgram() {
    return std::filesystem::exists("/usr/sbin/haproxy") ? "/usr/sbin/haproxy" : "haproxy";
  }
  // Servers whose operational state is 2 (up) in "show servers state".
  static int upCount(const std::string& state) {
    std::istringstream lines(state);
    std::string line;
    int up = 0;
    while (std::getline(lines, line)) {
      std::istringstream fields(line);
      std::vector<std::string> field(std::istream_iterator<std::string>(fields), {});
      if (field.size() > 5 && field[0] != "#" && field[5] == "2") ++up;
    }
    return up;
  }

  std::filesystem::path _socket;
  std::filesystem::path _log;
  std::uint16_t _port = 0;
  std::unique_ptr<ChildProcess> _process;
};

}  // namespace ledrin::server::testing
