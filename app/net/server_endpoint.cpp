/*
 * Turns the run's arguments and environment into one checked endpoint or an error text. The
 * address is chosen and checked first, and only then is the certificate file read, so a bad
 * address is reported before a bad file. Nothing is kept between calls and no connection is made.
 */
#include "server_endpoint.h"

#include <QFile>
#include <QHostAddress>
#include <QSslCertificate>

namespace ledrin::app {

namespace {

// The first occurrence of the flag counts. As the last argument it has no value and is treated as
// absent, so the environment is asked next.
std::optional<QString> valueAfter(const QStringList& arguments, const QString& flag) {
  const qsizetype at = arguments.indexOf(flag);
  if (at < 0 || at + 1 >= arguments.size()) return std::nullopt;
  return arguments.at(at + 1);
}

// The flag's value, else the environment variable's, else none.
std::optional<QString> chosen(const QStringList& arguments, const QString& flag,
                              const std::function<QString(const char*)>& environment,
                              const char* variable) {
  // An empty argument still counts as a value, while an empty variable counts as unset.
  if (auto value = valueAfter(arguments, flag)) return value;
  const QString fromEnvironment = environment(variable);
  if (!fromEnvironment.isEmpty()) return fromEnvironment;
  return std::nullopt;
}

bool isLoopback(const QString& host) {
  if (host.compare(QStringLiteral("localhost"), Qt::CaseInsensitive) == 0) return true;
  // QHostAddress parses numeric addresses without a name lookup, so any other host name gives a
  // null address and is not loopback.
  const QHostAddress address(host);
  return !address.isNull() && address.isLoopback();
}

}  // namespace

QString builtInServerUrl() {
  return QStringLiteral(LEDRIN_GAME_SERVER_URL);
}

std::optional<QString> serverUrlProblem(const QUrl& url) {
  if (!url.isValid() || url.host().isEmpty()) return QStringLiteral("not a server address");
  const QString scheme = url.scheme().toLower();
  if (scheme == QLatin1String("wss")) return std::nullopt;
  if (scheme == QLatin1String("ws"))
    return isLoopback(url.host()) ? std::nullopt
                                  : std::optional<QString>(
                                        QStringLiteral("ws:// is accepted only for a loopback "
                                                       "host; use wss://"));
  return QStringLiteral("the address must start with wss://");
}

std::variant<ServerEndpoint, QString> resolveServerEndpoint(
    const QStringList& arguments, const std::function<QString(const char*)>& environment) {
  const QString text =
      chosen(arguments, QStringLiteral("--server"), environment, "LEDRIN_SERVER_URL")
          .value_or(builtInServerUrl());
  // Strict parsing makes malformed text an invalid URL instead of repairing it, so the check below
  // rejects it.
  ServerEndpoint endpoint{QUrl(text, QUrl::StrictMode), std::nullopt};
  if (auto problem = serverUrlProblem(endpoint.url)) return text + ": " + *problem;

  if (auto caFile =
          chosen(arguments, QStringLiteral("--server-ca"), environment, "LEDRIN_SERVER_CA")) {
    const QList<QSslCertificate> authorities = QSslCertificate::fromPath(*caFile);
    if (authorities.isEmpty()) return *caFile + ": no PEM certificate could be read";
    // Starting from the default configuration keeps its authorities; the file's are added to them.
    QSslConfiguration ssl = QSslConfiguration::defaultConfiguration();
    ssl.addCaCertificates(authorities);
    endpoint.ssl = ssl;
  }
  return endpoint;
}

}  // namespace ledrin::app
