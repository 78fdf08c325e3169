#pragma once

// Where the application finds the game server. The address is fixed when the application is
// built (the CMake cache variable LEDRIN_GAME_SERVER_URL); a person running a server of their own,
// and the tests, choose another without rebuilding: the flag `--server URL` first, then the
// environment variable LEDRIN_SERVER_URL. A self-hosted server's private certificate authority is
// trusted with `--server-ca FILE` or LEDRIN_SERVER_CA (a PEM file); peer verification stays on.
//
// Only "wss" addresses are accepted, and "ws" only for a loopback host (localhost, 127.0.0.0/8,
// ::1), where nothing crosses a network.

#include <QSslConfiguration>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <optional>
#include <variant>

namespace ledrin::app {

struct ServerEndpoint {
  QUrl url;
  // The TLS settings for this server: the system's authorities, plus the private one if given.
  std::optional<QSslConfiguration> ssl;
};

// The address built into the application.
QString builtInServerUrl();

// Checks one address: none when it may be used, else a short English reason.
std::optional<QString> serverUrlProblem(const QUrl& url);

// The endpoint from the run's arguments, the environment (`environment(name)` gives a variable's
// value or an empty string) and the built-in address, or the reason it cannot be used.
std::variant<ServerEndpoint, QString> resolveServerEndpoint(
    const QStringList& arguments, const std::function<QString(const char*)>& environment);

}  // namespace ledrin::app
