// The server over TLS: a certificate made for the test, TLS 1.2 and 1.3 only.

#include <cstdlib>
#include <filesystem>

#include <boost/asio/ssl/context.hpp>

#include "server_fixture.h"

namespace ledrin::server::testing {
namespace {

namespace ssl = boost::asio::ssl;

// A self-signed certificate for 127.0.0.1, made once per test run by the openssl tool.
std::filesystem::path testCertificateDirectory() {
  // The process id keeps test processes that run at the same time out of each other's files.
  // Callers remove the directory when they finish, so a later call in the same process makes a new
  // pair.
  const auto directory =
      std::filesystem::temp_directory_path() / ("ledrin-tls-" + std::to_string(::getpid()));
  if (!std::filesystem::exists(directory / "cert.pem")) {
    std::filesystem::create_directories(directory);
    // With -nodes the key is written without a passphrase, so loading it needs no prompt.
    const std::string command =
        "openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -days 1 "
        "-subj /CN=127.0.0.1 -addext subjectAltName=IP:127.0.0.1 -keyout " +
        (directory / "key.pem").string() + " -out " + (directory / "cert.pem").string() +
        " 2>/dev/null";
    // The tool's error output is discarded, so a non-zero status, which a missing openssl also
    // gives, is the only sign of failure.
    if (std::system(command.c_str()) != 0) throw std::runtime_error("openssl could not make a key");
  }
  return directory;
}

TEST(Tls, APersonPlaysOverTlsWithTheCertificateVerified) {
  const auto directory = testCertificateDirectory();
  TestServer server(relaxedLimits(), directory / "cert.pem", directory / "key.pem");
  ssl::context tls(ssl::context::tls_client);
  // The certificate is self-signed, so it has to be loaded as its own authority; with verification
  // on and no such file, the handshake would fail.
  tls.set_verify_mode(ssl::verify_peer);
  tls.load_verify_file((directory / "cert.pem").string());
  TestPerson person(server.endpoint(), 1, &tls);
  runClients({[&]() -> awaitable<void> {
    co_await person.startAgainstComputers("Secure");
    // Without a stop condition, none comes back only after the match has finished and its seed was
    // revealed; a lost connection throws instead, and runClients rethrows it.
    EXPECT_EQ(co_await person.playUntil(), std::nullopt);
  }});
  EXPECT_TRUE(person.player.finished());
  std::filesystem::remove_all(directory);
}

TEST(Tls, OldProtocolVersionsAreRefused) {
  const auto directory = testCertificateDirectory();
  TestServer server(relaxedLimits(), directory / "cert.pem", directory / "key.pem");
  ssl::context tls(ssl::context::tlsv11_client);
  // Verification is off so that an unknown certificate cannot be what ends the handshake.
  tls.set_verify_mode(ssl::verify_none);
  TestPerson person(server.endpoint(), 1, &tls);
  bool refused = false;
  runClients({[&]() -> awaitable<void> {
    // Caught inside the coroutine, because an exception that left it would be rethrown by
    // runClients and fail the test.
    try {
      co_await person.connect();
    } catch (const boost::system::system_error&) {
      refused = true;
    }
  }});
  EXPECT_TRUE(refused);
  std::filesystem::remove_all(directory);
}

TEST(Tls, PlainWebSocketsAreRefusedAwayFromLoopback) {
  // No server starts here: one configuration is filled in step by step, and problem() names what
  // still stands in the way until both files are given.
  ServerConfig config;
  config.address = "0.0.0.0";
  EXPECT_EQ(config.problem(),
            "plain ws is allowed only on a loopback address; give a certificate and a key");
  config.certificateFile = "cert.pem";
  EXPECT_EQ(config.problem(), "TLS needs both a certificate and a private key");
  config.privateKeyFile = "key.pem";
  EXPECT_EQ(config.problem(), std::nullopt);
}

}  // namespace
}  // namespace ledrin::server::testing
