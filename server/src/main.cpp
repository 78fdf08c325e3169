// ledrin-server: online matches over secure WebSockets.
//
//   ledrin-server --cert server.pem --key server.key --address 0.0.0.0 --port 8443
//   ledrin-server --config /etc/ledrin/server.json
//   ledrin-server --address 127.0.0.1 --port 0        (plain ws, loopback only: tests)
//
// Logs one JSON object per line on standard error; the first is "listening" with the port.

#include <utility>  // before Boost: Asio 1.74 with g++ 12 needs it

#include <iostream>

#include <CLI/CLI.hpp>

#include "lobby.h"
#include "log.h"
#include "server.h"
#include "server_stats.h"

using namespace ledrin;
using namespace ledrin::server;

namespace {

// A member stays empty unless its flag was given, which lets `configFrom` tell an absent flag from
// one that repeats a default: with port 9000 in the file, no --port keeps 9000, while --port 0
// replaces it with 0.
struct Flags {
  std::string configFile;
  std::optional<std::string> address;
  // Wider than the field, so that 70000 reaches the range check instead of wrapping.
  std::optional<int> port;
  std::optional<std::string> certificate;
  std::optional<std::string> key;
  std::optional<int> threads;
  std::optional<std::string> models;
  std::optional<std::string> logLevel;
  std::optional<double> reconnectWindow;
  std::optional<double> turnTimeout;
  std::optional<int> connectionsPerAddress;
  std::optional<std::string> roomCodePrefix;
};

// Leaves the target alone when the flag is absent, so the file's value or the default survives. T
// and U may differ as long as a T can be assigned to a U.
template <class T, class U>
void override(const std::optional<T>& flag, U& target) {
  if (flag) target = *flag;
}

// Layers the settings: built-in defaults, then the file if one is named, then the flags. The
// merged result is checked as a whole when `Server` is constructed.
ServerConfig configFrom(const Flags& flags) {
  ServerConfig config =
      flags.configFile.empty() ? ServerConfig{} : ServerConfig::fromFile(flags.configFile);
  override(flags.address, config.address);
  if (flags.port) config.port = static_cast<std::uint16_t>(*flags.port);  // checked to fit
  override(flags.certificate, config.certificateFile);
  override(flags.key, config.privateKeyFile);
  override(flags.threads, config.threads);
  override(flags.models, config.modelsDirectory);
  override(flags.logLevel, config.logLevel);
  if (flags.reconnectWindow) config.limits.reconnectWindow = Seconds(*flags.reconnectWindow);
  if (flags.turnTimeout) config.limits.turnTimeout = Seconds(*flags.turnTimeout);
  override(flags.connectionsPerAddress, config.limits.connectionsPerAddress);
  override(flags.roomCodePrefix, config.roomCodePrefix);
  return config;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App cli{"ledrin-server: online matches over secure WebSockets"};
  Flags flags;
  cli.set_version_flag("--version", std::string("ledrin-server ") + LEDRIN_VERSION);
  cli.add_option("--config", flags.configFile, "JSON configuration file (flags win over it)");
  cli.add_option("--address", flags.address, "address to listen on");
  // The same ranges as the file's keys; CLI11 names the flag in the refusal.
  auto within = [](NumberRange range) {
    // CLI11 takes an empty result as acceptance and anything else as the error text.
    return CLI::Validator(
        [range](std::string& text) -> std::string {
          double value = 0;
          // Text that is no number fails the cast and gets the same refusal as a number out of
          // range; both quote the text as typed.
          if (CLI::detail::lexical_cast(text, value) && range.holds(value)) return {};
          return "must be " + range.text() + ", got " + text;
        },
        "", "range");
  };
  cli.add_option("--port", flags.port, "port to listen on; 0 lets the system choose")
      ->check(within(kPortRange));
  cli.add_option("--cert", flags.certificate, "TLS certificate chain (PEM)");
  cli.add_option("--key", flags.key, "TLS private key (PEM)");
  cli.add_option("--threads", flags.threads, "I/O threads")->check(within(kThreadsRange));
  cli.add_option("--models", flags.models, "directory of the master's network files");
  cli.add_option("--log-level", flags.logLevel, "debug, info, warn or error");
  cli.add_option("--reconnect-window", flags.reconnectWindow, "seconds a seat waits for its person")
      ->check(within(kSecondsRange));
  cli.add_option("--turn-timeout", flags.turnTimeout, "seconds before the computer answers")
      ->check(within(kSecondsRange));
  cli.add_option("--connections-per-address", flags.connectionsPerAddress,
                 "connections one address may hold")
      ->check(within(kPerAddressRange));
  cli.add_option("--room-code-prefix", flags.roomCodePrefix,
                 "put before this process's room codes (one prefix per process behind a balancer)");
  // Returns from main on --help, --version or a bad flag, with the exit code CLI11 chooses, so
  // nothing below runs on a half-read command line.
  CLI11_PARSE(cli, argc, argv);

  try {
    const ServerConfig config = configFrom(flags);
    const auto level = parseLogLevel(config.logLevel);
    // Checking the merged setting covers a level from the file as well as one from the flag.
    if (!level) throw std::invalid_argument("unknown log level: " + config.logLevel);
    // The log, the counters and the address table come before the lobby and the server, which
    // refer to them, so they are destroyed after both.
    Log log(*level);
    ServerStats stats;
    AddressTable addresses(config.limits);
    auto models = std::make_shared<const ModelFiles>(readModelFiles(config.modelsDirectory));
    // Declared before the server, whose stopping hook captures it, but filled afterwards, because
    // the lobby needs the server's executor. The hook does not meet a null pointer: it runs from
    // work on the I/O context, which starts only in `run()`.
    std::unique_ptr<Lobby> lobby;
    Server server(config, addresses,
                  ServerHooks{[&](std::string_view target) { return stats.answerGet(target); },
                              [&](std::string_view kind) { stats.error(kind); },
                              [&](int delta) { stats.connectionsChanged(delta); },
                              [&] { lobby->shutdown(CloseCode::goingAway); }});
    lobby =
        std::make_unique<Lobby>(server.io().get_executor(), config, addresses, stats, log, models);
    // The constructor has already bound the socket, so this is the real port even when 0 was
    // configured. Clients that connect before `run()` wait in the listen queue.
    log.info("listening", {{"address", config.address},
                           {"port", int(server.port())},
                           {"tls", config.usesTls() ? "on" : "off"},
                           {"threads", config.threads}});
    // Blocks until the server stops. Its worker threads are joined before it returns, so no
    // handler runs beside the reset below.
    server.run(*lobby);
    // Before the server and its I/O context go: the rooms still hold timers on them.
    lobby.reset();
    log.info("stopped", {});
  } catch (const std::exception& error) {
    // The failure may come before a `Log` exists, so it is reported as plain text.
    std::cerr << "ledrin-server: " << error.what() << "\n";
    return 1;
  }
  return 0;
}
