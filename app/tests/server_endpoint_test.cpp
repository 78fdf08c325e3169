// Which game server the application connects to: the built-in address, the flag and the
// environment variable that replace it, the loopback-only rule for plain ws://, and the private
// certificate authority.

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <map>

#include "server_endpoint.h"

using namespace ledrin::app;

namespace {

using Environment = std::map<std::string, QString>;

std::variant<ServerEndpoint, QString> resolve(const QStringList& arguments,
                                              const Environment& environment = {}) {
  // The program name goes first, as in a real argument list. Variables are looked up in the map,
  // so ones set on the machine running the test are not picked up here. A name missing from the
  // map gives a null string, which stands for unset.
  return resolveServerEndpoint(QStringList{"ledrin"} + arguments, [&](const char* name) {
    const auto found = environment.find(name);
    return found == environment.end() ? QString() : found->second;
  });
}

QString urlOf(const std::variant<ServerEndpoint, QString>& resolved) {
  if (const auto* endpoint = std::get_if<ServerEndpoint>(&resolved))
    return endpoint->url.toString();
  // The prefix keeps a refusal from equalling an expected address and puts its reason in the
  // failure output.
  return "refused: " + std::get<QString>(resolved);
}

}  // namespace

class ServerEndpointTest : public QObject {
  Q_OBJECT

 private slots:
  void theFlagBeatsTheEnvironmentWhichBeatsTheBuiltInAddress() {
    QCOMPARE(urlOf(resolve({})), builtInServerUrl());
    QVERIFY(builtInServerUrl().startsWith("wss://"));
    const Environment environment{{"LEDRIN_SERVER_URL", "wss://env.example/"}};
    QCOMPARE(urlOf(resolve({}, environment)), QString("wss://env.example/"));
    QCOMPARE(urlOf(resolve({"--server", "wss://flag.example:8443/"}, environment)),
             QString("wss://flag.example:8443/"));
  }

  void plainWebSocketsOnlyOnLoopback() {
    struct Case {
      const char* url;
      bool accepted;
    };
    const Case cases[] = {
        {"wss://play.example/", true},          {"ws://127.0.0.1:9000/", true},
        {"ws://127.8.0.1:9000/", true},         {"ws://localhost:9000/", true},
        {"ws://[::1]:9000/", true},             {"ws://192.168.1.5:9000/", false},
        {"ws://play.example/", false},          {"http://127.0.0.1:9000/", false},
        {"https://play.example/", false},       {"wss://", false},
        {"not an address", false},
    };
    for (const Case& c : cases) {
      const auto resolved = resolve({"--server", c.url});
      QVERIFY2(std::holds_alternative<ServerEndpoint>(resolved) == c.accepted,
               qPrintable(QString(c.url) + " -> " + urlOf(resolved)));
    }
  }

  void aPrivateAuthorityIsAddedToTheTrustedOnes() {
    QTemporaryDir directory;
    const QString pem = directory.filePath("ca.pem");
    // Needs the openssl program on the path; execute returns a negative number if it cannot be
    // started, which the comparison with 0 catches. The -nodes option leaves the key unencrypted,
    // so no passphrase is asked for.
    const int made = QProcess::execute(
        "openssl", {"req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1",
                    "-nodes", "-days", "1", "-subj", "/CN=Private test authority", "-keyout",
                    directory.filePath("ca.key"), "-out", pem});
    QCOMPARE(made, 0);

    const auto resolved = resolve({"--server", "wss://127.0.0.1:9443/"},
                                  {{"LEDRIN_SERVER_CA", pem}});
    const auto* endpoint = std::get_if<ServerEndpoint>(&resolved);
    QVERIFY(endpoint && endpoint->ssl);
    bool found = false;
    for (const QSslCertificate& authority : endpoint->ssl->caCertificates())
      found = found || authority.subjectInfo(QSslCertificate::CommonName).contains(
                           "Private test authority");
    QVERIFY(found);
    // Adding an authority must extend the list without changing how the server's certificate is
    // checked, which stays at Qt's default.
    QCOMPARE(endpoint->ssl->peerVerifyMode(), QSslConfiguration::defaultConfiguration().peerVerifyMode());

    // An authority file that cannot be read gives an error instead of an endpoint, so the request
    // for a private authority is not silently dropped.
    const auto unreadable = resolve({"--server-ca", directory.filePath("missing.pem")});
    QVERIFY(std::holds_alternative<QString>(unreadable));
    QVERIFY(std::get<QString>(unreadable).contains("no PEM certificate"));
  }
};

QTEST_GUILESS_MAIN(ServerEndpointTest)
#include "server_endpoint_test.moc"
