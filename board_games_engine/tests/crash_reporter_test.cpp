/*
 * Tests crash reporting from the collected breadcrumb to the delivered event. Real crashes happen
 * in a separate probe process, which leaves its event file in a temporary folder; the test then
 * starts the reporter in its own process on the same folder, as the next launch of an app would,
 * and checks what is sent and what stays on disk. Deliveries go to an in-process fake, except in
 * the HTTP test, which talks to a local server. The reporter is reached through static calls and
 * so is shared by all tests: its switch is set before each test and the client closed after it.
 */
#include <QtTest>

#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <csignal>
#include <memory>

#include "breadcrumb_ring.h"
#include "crash_event_store.h"
#include "crash_file_writer.h"
#include "crash_reporter.h"
#include "crash_uploader.h"

using ledrin::kit::Breadcrumb;
using ledrin::kit::BreadcrumbRing;
using ledrin::kit::CrashClientOptions;
using ledrin::kit::CrashEvent;
using ledrin::kit::CrashEventSender;
using ledrin::kit::CrashEventStore;
using ledrin::kit::CrashReporter;
using ledrin::kit::CrashUploader;

namespace {

Breadcrumb crumb(const QString& category, const QString& message = QStringLiteral("m")) {
  return {QDateTime::currentDateTimeUtc(), category, QStringLiteral("info"), message};
}

// Names only, sorted, with hidden files included so that a leftover of any name is noticed. A
// folder that does not exist gives an empty list just like an empty one, so a test that cares
// about the difference has to ask for existence itself.
QStringList filesIn(const QString& folder) {
  return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

// Compact JSON escapes newlines inside strings, so one object is exactly one line, the unit in
// which event files are written and read.
QByteArray lineOf(const QJsonObject& json) {
  return QJsonDocument(json).toJson(QJsonDocument::Compact) + '\n';
}

QStringList messagesOf(const QList<Breadcrumb>& crumbs) {
  QStringList messages;
  for (const Breadcrumb& c : crumbs) messages.append(c.message);
  return messages;
}

// After a crash `status` is CrashExit and `exitCode` holds the number of the signal that ended the
// process, not a value returned from main.
struct ProbeResult {
  QProcess::ExitStatus status;
  int exitCode;
};

// Runs the probe to its crash. ASan and UBSan keep out of the way of the handlers under test.
ProbeResult runProbe(const QString& folder, const QString& consent, const QString& how) {
  QProcess probe;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  const QString asan = environment.value(QStringLiteral("ASAN_OPTIONS"));
  // Appended after the inherited options because the last setting of a flag wins; otherwise the
  // sanitizer's own signal handlers could stand in front of the reporter's.
  environment.insert(QStringLiteral("ASAN_OPTIONS"),
                     asan + QStringLiteral(":handle_segv=0:handle_abort=0:handle_sigbus=0"));
  probe.setProcessEnvironment(environment);
  // What the probe prints to stderr appears in the test's output, where it helps to explain a
  // failed run.
  probe.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  probe.start(QStringLiteral(LEDRIN_CRASH_PROBE), {folder, consent, how});
  // The limit of a minute keeps a probe stuck in its crash handler from blocking the whole test
  // run.
  if (!probe.waitForFinished(60'000)) probe.kill();
  return {probe.exitStatus(), probe.exitCode()};
}

// A client started on `folder` whose deliveries go to `send` instead of the network.
CrashReporter::Configure storedIn(const QString& folder, CrashEventSender send = {}) {
  // Both values are captured by copy, so the returned function does not depend on the caller's
  // temporaries.
  return [folder, send](CrashClientOptions& options) {
    options.reportsFolder = folder;
    // Assigned even when empty, replacing whatever the options held before; with an empty sender
    // events stay on disk.
    options.sender = send;
  };
}

// Records what it is handed and answers with `accept`.
struct FakeService {
  // `accept` is read at each delivery, so a test can change the answer between two starts. The
  // sender keeps a pointer to this object and must not be called after it is gone. It calls `done`
  // before it returns, which lets tests check the outcome right after `run` without waiting in an
  // event loop.
  bool accept = true;
  QList<CrashEvent> received;
  CrashEventSender sender() {
    return [this](const CrashEvent& event, std::function<void(bool)> done) {
      received.append(event);
      done(accept);
    };
  }
};

// Answers one HTTP request with a fixed status and keeps the request.
class OneRequestServer : public QObject {
 public:
  // Listens on the loopback interface at a port chosen by the system, so parallel runs do not
  // collide. The request may come in several pieces: each readyRead appends to `request`, and the
  // answer goes out once the whole body is there. `request` is never cleared, so one object serves
  // one request.
  explicit OneRequestServer(int status) : _status(status) {
    _server.listen(QHostAddress::LocalHost);
    connect(&_server, &QTcpServer::newConnection, this, [this] {
      QTcpSocket* socket = _server.nextPendingConnection();
      connect(socket, &QTcpSocket::readyRead, this, [this, socket] {
        request += socket->readAll();
        if (!isComplete()) return;
        // The zero length and the closing connection tell the client that the reply ends with its
        // headers.
        socket->write(QByteArrayLiteral("HTTP/1.1 ") + QByteArray::number(_status) +
                      QByteArrayLiteral(" X\r\nContent-Length: 0\r\nConnection: close\r\n\r\n"));
        // Closes only after the written reply has been flushed.
        socket->disconnectFromHost();
      });
    });
  }
  quint16 port() const { return _server.serverPort(); }
  // Meaningful only once the blank line after the headers has arrived; until then indexOf gives -1
  // and the result would start at byte 3 of the request. isComplete therefore tests `end` before
  // it relies on this.
  QByteArray body() const { return request.mid(request.indexOf("\r\n\r\n") + 4); }
  QByteArray request;

 private:
  // A request is complete when the blank line has arrived and the body is at least as long as
  // announced: with "Content-Length: 42" that means 42 bytes after the blank line. A request
  // without that header never counts as complete and gets no answer.
  bool isComplete() const {
    const qsizetype end = request.indexOf("\r\n\r\n");
    static const QRegularExpression length(QStringLiteral("content-length:\\s*(\\d+)"),
                                           QRegularExpression::CaseInsensitiveOption);
    // Only the headers are searched, so text in the body cannot be taken for a length.
    const auto match = length.match(QString::fromLatin1(request.left(end)));
    return end >= 0 && match.hasMatch() && body().size() >= match.captured(1).toLongLong();
  }
  QTcpServer _server;
  int _status;
};

}  // namespace

// QTest calls each test slot once per row of the `_data` slot with the same name, and wraps every
// such call in init and cleanup.
class CrashReporterTest : public QObject {
  Q_OBJECT

 private slots:
  // Several tests switch reporting off; without this the next one would start with that setting.
  void init() { CrashReporter::setEnabled(true); }
  // Runs even when a check has failed and left the test early, so no client or message handler
  // leaks into the next test.
  void cleanup() { CrashReporter::close(); }

  // With reporting on, the category alone decides. The "ui" row shows that "ui.input" is matched
  // as a whole and not by its first part. With reporting off, even the categories that are
  // otherwise kept are dropped.
  void breadcrumbScrubber_data() {
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QString>("category");
    QTest::addColumn<bool>("kept");
    QTest::newRow("navigation") << true << "navigation" << true;
    QTest::newRow("log") << true << "log" << true;
    QTest::newRow("http") << true << "http" << false;
    QTest::newRow("ui.input") << true << "ui.input" << false;
    QTest::newRow("user") << true << "user" << false;
    QTest::newRow("query") << true << "query" << false;
    QTest::newRow("near miss ui") << true << "ui" << true;
    QTest::newRow("off: navigation") << false << "navigation" << false;
    QTest::newRow("off: log") << false << "log" << false;
  }
  void breadcrumbScrubber() {
    QFETCH(bool, enabled);
    QFETCH(QString, category);
    QFETCH(bool, kept);
    CrashReporter::setEnabled(enabled);
    const Breadcrumb original = crumb(category, QStringLiteral("/ -> /game"));
    const std::optional<Breadcrumb> result = CrashReporter::scrubBreadcrumb(original);
    QCOMPARE(result.has_value(), kept);
    // A kept breadcrumb must come through unchanged, its time included.
    if (kept) QVERIFY(*result == original);
  }

  // The user object is replaced as a whole, so no field such as an e-mail address survives beside
  // the anonymous id. An absent or empty user has nothing to hide and stays as it is. In the
  // dropped rows `expected` is only a filler that is not compared.
  void eventScrubber_data() {
    const QJsonObject plain{{"release", "ledrin@1.0.0+1"}, {"message", "boom"}};
    QJsonObject withUser = plain;
    withUser.insert("user",
                    QJsonObject{{"id", "42"}, {"email", "a@b.c"}, {"ip_address", "1.2.3.4"}});
    QJsonObject anonymous = plain;
    anonymous.insert("user", QJsonObject{{"id", "anonymous"}});
    QJsonObject emptyUser = plain;
    emptyUser.insert("user", QJsonObject{});

    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QJsonObject>("event");
    QTest::addColumn<bool>("sent");
    QTest::addColumn<QJsonObject>("expected");
    QTest::newRow("user becomes anonymous") << true << withUser << true << anonymous;
    QTest::newRow("no user: unchanged") << true << plain << true << plain;
    QTest::newRow("empty user: unchanged") << true << emptyUser << true << emptyUser;
    QTest::newRow("off: dropped") << false << plain << false << QJsonObject{};
    QTest::newRow("off with user: dropped") << false << withUser << false << QJsonObject{};
  }
  void eventScrubber() {
    QFETCH(bool, enabled);
    QFETCH(QJsonObject, event);
    QFETCH(bool, sent);
    QFETCH(QJsonObject, expected);
    CrashReporter::setEnabled(enabled);
    const std::optional<CrashEvent> result = CrashReporter::scrubEvent(event);
    QCOMPARE(result.has_value(), sent);
    if (sent) QCOMPARE(*result, expected);
  }

  void releaseName_data() {
    QTest::addColumn<QString>("version");
    QTest::addColumn<QString>("build");
    QTest::addColumn<QString>("release");
    QTest::newRow("known") << "1.4.0"
                           << "52"
                           << "ledrin@1.4.0+52";
    QTest::newRow("no version") << ""
                                << "52"
                                << "ledrin@unknown";
    QTest::newRow("no build") << "1.4.0"
                              << ""
                              << "ledrin@unknown";
  }
  void releaseName() {
    QFETCH(QString, version);
    QFETCH(QString, build);
    QFETCH(QString, release);
    QCOMPARE(CrashReporter::releaseName(QStringLiteral("ledrin"), version, build), release);
  }

  // Besides the plain values this checks that the default hooks are the scrubbers: an "http"
  // breadcrumb is refused and a user becomes anonymous. Both results rely on reporting being on,
  // which init has seen to.
  void defaultOptions() {
    const CrashClientOptions options = CrashReporter::defaultOptions(QStringLiteral("ledrin@1+2"));
    QCOMPARE(options.release, QStringLiteral("ledrin@1+2"));
    QCOMPARE(options.environment, QStringLiteral("production"));
    QCOMPARE(options.maxBreadcrumbs, 40);
    QCOMPARE(options.tracesSampleRate, 0.0);
    QVERIFY(options.reportsFolder.endsWith(QStringLiteral("/crash-reports")));
    QVERIFY(!options.beforeBreadcrumb(crumb(QStringLiteral("http"))));
    const CrashEvent withUser{{"user", QJsonObject{{"id", "7"}}}};
    QCOMPARE(options.beforeSend(withUser)->value("user"), QJsonObject({{"id", "anonymous"}}));
  }

  // The ring holds at most 40 breadcrumbs, or `limit` if that is lower, so the first one kept is
  // `pushed` minus that number, or 0 if fewer were pushed. 95 pushed into 40 leaves 55 to 94;
  // limit 10 with 45 pushed leaves 35 to 44; limit 99 is cut to 40, so 45 pushed leaves 5 to 44.
  void ringKeepsNewest_data() {
    QTest::addColumn<int>("limit");
    QTest::addColumn<int>("pushed");
    QTest::addColumn<int>("firstKept");
    QTest::newRow("fewer than fit") << 40 << 3 << 0;
    QTest::newRow("exactly full") << 40 << 40 << 0;
    QTest::newRow("wrapped") << 40 << 45 << 5;
    QTest::newRow("wrapped twice") << 40 << 95 << 55;
    QTest::newRow("lower limit") << 10 << 45 << 35;
    QTest::newRow("limit above capacity") << 99 << 45 << 5;
  }
  void ringKeepsNewest() {
    QFETCH(int, limit);
    QFETCH(int, pushed);
    QFETCH(int, firstKept);
    auto ring = std::make_unique<BreadcrumbRing>();
    ring->setLimit(limit);
    for (int i = 0; i < pushed; ++i) ring->push(crumb(QStringLiteral("log"), QString::number(i)));
    QStringList expected;
    for (int i = firstKept; i < pushed; ++i) expected.append(QString::number(i));
    QCOMPARE(messagesOf(ring->contents()), expected);

    // What a crash handler writes is the same list.
    QTemporaryFile file;
    QVERIFY(file.open());
    ring->writeTo(file.handle());
    // The ring wrote through the raw descriptor, which leaves the file position behind the last
    // line; reading has to begin at the start again.
    QVERIFY(file.seek(0));
    QStringList written;
    for (const QByteArray& line : file.readAll().split('\n')) {
      // Splitting after the final newline yields one empty piece, which is not a breadcrumb.
      if (line.isEmpty()) continue;
      const QJsonObject json = QJsonDocument::fromJson(line).object();
      written.append(json.value("breadcrumb").toObject().value("message").toString());
    }
    QCOMPARE(written, expected);
  }

  // `whole` tells whether the message fits into a slot uncut. The size that counts is that of the
  // escaped UTF-8: 900 control characters become 900 times six bytes, 5400 in all, and 600 emoji
  // of four bytes take 2400.
  void ringLineFitsAndParses_data() {
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("whole");
    QTest::newRow("quotes, newline, Cyrillic, emoji") << QString::fromUtf8("\"Пас\"\n\\ 🂡") << true;
    QTest::newRow("long ASCII") << QString(5000, u'x') << false;
    QTest::newRow("control characters escape six-fold") << QString(900, QChar(1)) << false;
    QTest::newRow("emoji are not split") << QString::fromUtf8("🂡").repeated(600) << false;
  }
  // A message that is too long must be shortened before the JSON is closed, not by cutting the
  // finished line, or the line would no longer parse.
  void ringLineFitsAndParses() {
    QFETCH(QString, message);
    QFETCH(bool, whole);
    const QByteArray line = BreadcrumbRing::lineOf(crumb(QStringLiteral("log"), message));
    QVERIFY(line.size() <= BreadcrumbRing::kSlotBytes);
    QJsonParseError error;
    const QJsonDocument json = QJsonDocument::fromJson(line, &error);
    QCOMPARE(error.error, QJsonParseError::NoError);
    const QString kept = json.object().value("breadcrumb").toObject().value("message").toString();
    QVERIFY(message.startsWith(kept));
    QCOMPARE(kept == message, whole);
    // Guards against a cut that fits only because it throws nearly everything away.
    if (!whole) QVERIFY(kept.size() > 100);
    // A high surrogate at the end would be the first half of a split emoji.
    QVERIFY(kept.isEmpty() || !kept.back().isHighSurrogate());
  }

  // The handler writes exception messages by hand: whatever bytes they hold, the line is JSON.
  void handWrittenJsonStrings_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("parsed");
    QTest::newRow("plain") << QByteArray("probe failure") << "probe failure";
    QTest::newRow("escapes") << QByteArray("a\"b\\c\nd\te\x01") << "a\"b\\c\nd\te\x01";
    QTest::newRow("UTF-8 kept") << QByteArray("Пас 🂡") << QString::fromUtf8("Пас 🂡");
    // The literal is in two pieces because b is a hex digit: written together, the escape would
    // swallow it.
    QTest::newRow("stray byte") << QByteArray(
                                       "a\xff"
                                       "b")
                                << "a?b";
    // 0xd0 opens a two-byte character whose second byte never comes, so it turns into one question
    // mark.
    QTest::newRow("cut sequence") << QByteArray("a\xd0") << "a?";
    // Each byte of an invalid sequence is replaced on its own, so three bytes give three question
    // marks.
    QTest::newRow("overlong") << QByteArray("\xe0\x80\x80") << "???";
    // These bytes would encode U+D800, half of a surrogate pair, which UTF-8 does not allow.
    QTest::newRow("surrogate") << QByteArray("\xed\xa0\x80") << "???";
  }
  void handWrittenJsonStrings() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, parsed);
    QTemporaryFile file;
    QVERIFY(file.open());
    ledrin::kit::writeJsonString(file.handle(), bytes.constData(), bytes.size());
    QVERIFY(file.seek(0));
    // The parser accepts only an array or an object at the top level, so the bare string is
    // wrapped in an array.
    const QByteArray array = '[' + file.readAll() + ']';
    QJsonParseError error;
    const QJsonDocument json = QJsonDocument::fromJson(array, &error);
    QCOMPARE(error.error, QJsonParseError::NoError);
    QCOMPARE(json.array().at(0).toString(), parsed);
  }

  // Log lines become breadcrumbs through the scrubber and still reach the previous handler
  // (QTest's, which checks the ignored messages).
  void logLinesBecomeBreadcrumbs() {
    QTemporaryDir folder;
    // The app body is empty and `run` returns at once, but the client keeps running until `close`,
    // so the test can go on using it.
    CrashReporter::run([] {}, true, QStringLiteral("ledrin@1+1"), storedIn(folder.path()));
    QVERIFY(CrashReporter::isRunning());
    // Must come before the warning. QTest fails the test if the announced message never arrives,
    // and this proves that the line was passed on.
    QTest::ignoreMessage(QtWarningMsg, "table dealt");
    qWarning("table dealt");
    CrashReporter::addBreadcrumb(crumb(QStringLiteral("http"), QStringLiteral("GET /")));
    CrashReporter::addBreadcrumb(crumb(QStringLiteral("navigation"), QStringLiteral("/rules")));
    QList<Breadcrumb> crumbs = CrashReporter::breadcrumbs();
    QCOMPARE(crumbs.size(), 2);
    QCOMPARE(crumbs[0].category, QStringLiteral("log"));
    QCOMPARE(crumbs[0].level, QStringLiteral("warning"));
    QCOMPARE(crumbs[0].message, QStringLiteral("table dealt"));
    QCOMPARE(crumbs[1].message, QStringLiteral("/rules"));

    // Switched off: nothing more is collected.
    CrashReporter::setEnabled(false);
    QTest::ignoreMessage(QtWarningMsg, "not recorded");
    qWarning("not recorded");
    CrashReporter::addBreadcrumb(crumb(QStringLiteral("navigation")));
    // Switching off stops collecting but does not empty the ring: the two earlier breadcrumbs are
    // still there.
    QCOMPARE(CrashReporter::breadcrumbs().size(), 2);
  }

  void clientThatCannotStartStillRunsTheApp() {
    // A folder below a regular file can never be created, whatever rights the test runs with,
    // which makes the start fail reliably.
    QTemporaryFile notAFolder;
    QVERIFY(notAFolder.open());
    QTest::ignoreMessage(
        QtWarningMsg,
        QRegularExpression(QStringLiteral("^crash reporting unavailable: cannot create the crash "
                                          "reports folder \"[^\"]+\"\\n.+"),
                           QRegularExpression::DotMatchesEverythingOption));
    bool started = false;
    CrashReporter::run([&] { started = true; }, true, QStringLiteral("ledrin@1+1"),
                       storedIn(notAFolder.fileName() + QStringLiteral("/reports")));
    QVERIFY(started);
    QVERIFY(!CrashReporter::isRunning());
    // Consent and a running client are separate: a failed start must not change the user's
    // setting.
    QVERIFY(CrashReporter::isEnabled());
  }

  // A start that never crashes leaves no trace on disk; the first report makes the folders.
  void reportsFolderIsMadeOnlyForAReport() {
    // Neither level of the path exists yet, so the crashing process has to create both.
    QTemporaryDir home;
    const QString folder = home.filePath(QStringLiteral("data/crash-reports"));
    CrashReporter::run([] {}, true, QStringLiteral("ledrin@1+1"), storedIn(folder));
    QVERIFY(CrashReporter::isRunning());
    QVERIFY(!QFileInfo::exists(home.filePath(QStringLiteral("data"))));

    runProbe(folder, QStringLiteral("on"), QStringLiteral("abort"));
    QCOMPARE(filesIn(folder).size(), 1);
  }

  // `signal` is what ends the process, `type` and `value` are what the event reports. They differ
  // for the uncaught exception: the runtime ends such a process through abort, hence SIGABRT, but
  // the event names the exception and its message.
  void crashWritesOneEvent_data() {
    QTest::addColumn<QString>("how");
    QTest::addColumn<int>("signal");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("function");
    QTest::newRow("abort") << "abort" << SIGABRT << "SIGABRT"
                           << "Aborted"
                           << "crashProbeAbort";
    QTest::newRow("null dereference") << "segv" << SIGSEGV << "SIGSEGV"
                                      << "Segmentation fault"
                                      << "crashProbeSegv";
    QTest::newRow("uncaught exception") << "throw" << SIGABRT << "std::runtime_error"
                                        << "probe failure"
                                        << "crashProbeThrow";
  }
  void crashWritesOneEvent() {
    QFETCH(QString, how);
    QFETCH(int, signal);
    QFETCH(QString, type);
    QFETCH(QString, value);
    QFETCH(QString, function);
    QTemporaryDir folder;
    const ProbeResult result = runProbe(folder.path(), QStringLiteral("on"), how);
    // The handler must not swallow the crash: after writing the event the process still dies from
    // the original signal.
    QCOMPARE(result.status, QProcess::CrashExit);
    QCOMPARE(result.exitCode, signal);

    const QStringList files = filesIn(folder.path());
    QCOMPARE(files.size(), 1);
    // The plain ending marks a finished event; one still being written ends in ".crash.part".
    QVERIFY(files[0].endsWith(QStringLiteral(".crash")));
    const std::optional<CrashEvent> event = CrashEventStore::readEvent(folder.filePath(files[0]));
    QVERIFY(event);
    QCOMPARE(event->value("release").toString(), QStringLiteral("ledrin@9.8.7+65"));
    QCOMPARE(event->value("environment").toString(), QStringLiteral("production"));
    QVERIFY(QDateTime::fromString(event->value("timestamp").toString(), Qt::ISODate).isValid());
    const QJsonObject exception = event->value("exception").toObject();
    QCOMPARE(exception.value("type").toString(), type);
    QCOMPARE(exception.value("value").toString(), value);
    // Stored as set; the scrubber anonymises it when the event is sent.
    QCOMPARE(event->value("user").toObject().value("name").toString(), QStringLiteral("Probe"));

    QList<Breadcrumb> crumbs;
    for (const QJsonValue crumbJson : event->value("breadcrumbs").toArray()) {
      crumbs.append(*Breadcrumb::fromJson(crumbJson.toObject()));
    }
    QCOMPARE(crumbs.size(), 2);  // the "http" one was never kept
    QCOMPARE(crumbs[0].category, QStringLiteral("navigation"));
    QCOMPARE(crumbs[1].category, QStringLiteral("log"));
    QCOMPARE(crumbs[1].level, QStringLiteral("info"));
    QCOMPARE(crumbs[1].message, QStringLiteral("probe is about to crash"));

    const QJsonArray frames = event->value("stacktrace").toObject().value("frames").toArray();
    QVERIFY(frames.size() > 2);
    // Looks for the name inside the frame, since a frame may hold more text around it, such as a
    // mangled symbol.
    const auto names = [&](const QJsonValue& frame) { return frame.toString().contains(function); };
    QVERIFY2(std::any_of(frames.begin(), frames.end(), names),
             qPrintable(QJsonDocument(frames).toJson()));
  }

  // Consent is withdrawn after the handlers are in place, so they have to respect the switch at
  // the moment of the crash. The process must still die in the same way, only without leaving a
  // file.
  void switchedOffBeforeTheCrashWritesNothing() {
    QTemporaryDir folder;
    const ProbeResult result =
        runProbe(folder.path(), QStringLiteral("switched-off"), QStringLiteral("abort"));
    QCOMPARE(result.status, QProcess::CrashExit);
    QCOMPARE(result.exitCode, SIGABRT);
    QCOMPARE(filesIn(folder.path()), QStringList());
  }

  void storedEventIsSentOnceAndRemoved() {
    QTemporaryDir folder;
    runProbe(folder.path(), QStringLiteral("on"), QStringLiteral("throw"));
    QCOMPARE(filesIn(folder.path()).size(), 1);
    FakeService service;
    // Started under a newer release than the probe's, to show that the event keeps the release
    // that crashed.
    CrashReporter::run([] {}, true, QStringLiteral("ledrin@9.8.8+66"),
                       storedIn(folder.path(), service.sender()));
    QCOMPARE(service.received.size(), 1);
    const CrashEvent& sent = service.received[0];
    QCOMPARE(sent.value("release").toString(),
             QStringLiteral("ledrin@9.8.7+65"));  // the crashed one
    QCOMPARE(sent.value("user").toObject(), QJsonObject({{"id", "anonymous"}}));
    QCOMPARE(sent.value("exception").toObject().value("value").toString(),
             QStringLiteral("probe failure"));
    QCOMPARE(sent.value("breadcrumbs").toArray().size(), 2);
    QCOMPARE(filesIn(folder.path()), QStringList());

    // Closing and running again stands for another launch; the count must stay at 1 because the
    // delivered file is gone.
    CrashReporter::close();
    CrashReporter::run([] {}, true, QStringLiteral("ledrin@9.8.8+66"),
                       storedIn(folder.path(), service.sender()));
    QCOMPARE(service.received.size(), 1);
  }

  // Without consent at the next start a stored event is dropped: nothing is sent, and it is
  // deleted so that switching reporting on later cannot send it either.
  void storedEventWithoutConsentIsDeletedUnsent() {
    QTemporaryDir folder;
    runProbe(folder.path(), QStringLiteral("on"), QStringLiteral("abort"));
    QCOMPARE(filesIn(folder.path()).size(), 1);
    FakeService service;
    // The second argument is the consent, here withheld.
    CrashReporter::run([] {}, false, QStringLiteral("ledrin@1+1"),
                       storedIn(folder.path(), service.sender()));
    QCOMPARE(service.received.size(), 0);
    QCOMPARE(filesIn(folder.path()), QStringList());
  }

  // A file is deleted only after the sender reports success. The refused event stays, and the next
  // start hands over the same content again before removing it.
  void failedSendIsRetriedAtTheNextStart() {
    QTemporaryDir folder;
    runProbe(folder.path(), QStringLiteral("on"), QStringLiteral("abort"));
    FakeService service;
    service.accept = false;
    CrashReporter::run([] {}, true, QStringLiteral("ledrin@1+1"),
                       storedIn(folder.path(), service.sender()));
    QCOMPARE(service.received.size(), 1);
    QCOMPARE(filesIn(folder.path()).size(), 1);

    CrashReporter::close();
    service.accept = true;
    CrashReporter::run([] {}, true, QStringLiteral("ledrin@1+1"),
                       storedIn(folder.path(), service.sender()));
    QCOMPARE(service.received.size(), 2);
    QCOMPARE(service.received[0], service.received[1]);
    QCOMPARE(filesIn(folder.path()), QStringList());
  }

  void withoutSenderEventsWaitOnDisk() {
    QTemporaryDir folder;
    runProbe(folder.path(), QStringLiteral("on"), QStringLiteral("abort"));
    CrashReporter::run([] {}, true, QStringLiteral("ledrin@1+1"), storedIn(folder.path()));
    QCOMPARE(filesIn(folder.path()).size(), 1);
  }

  // Files that are not complete events: what can be read is sent, what cannot is deleted, and
  // an event still being written by a live process is left alone.
  void unfinishedAndForeignFiles() {
    // File names are a number, a dash and the writer's process id. A ".part" file is taken for
    // abandoned only when that process no longer runs.
    QTemporaryDir folder;
    const QByteArray header =
        lineOf(
            {{"ledrinCrashEvent", 1}, {"release", "ledrin@2+3"}, {"environment", "production"}}) +
        lineOf({{"timestamp", 1718000000}});
    const QByteArray goodCrumb = lineOf({{"breadcrumb", crumb("navigation", "/game").toJson()}});
    // Cut after 30 bytes, in the middle of the JSON and without a newline, as when a process dies
    // while writing.
    const QByteArray tornCrumb = lineOf({{"breadcrumb", crumb("log", "cut").toJson()}}).left(30);
    const QByteArray laterVersion = lineOf({{"ledrinCrashEvent", 2}, {"release", "ledrin@2+3"}});
    const auto write = [&](const QString& name, const QByteArray& bytes) {
      QFile file(folder.filePath(name));
      QVERIFY(file.open(QIODevice::WriteOnly));
      file.write(bytes);
    };
    // Carries the id of this test process, which is certainly alive.
    const QString live =
        QStringLiteral("100-%1.crash.part").arg(QCoreApplication::applicationPid());
    // Its process id is too high to belong to a running process, so the file counts as abandoned
    // and its readable lines are sent.
    write(QStringLiteral("200-2147483646.crash.part"), header + goodCrumb + tornCrumb);
    write(QStringLiteral("300-1.crash"), "not a crash event\n");
    write(QStringLiteral("400-1.crash"), laterVersion);
    write(live, header);
    write(QStringLiteral("notes.txt"), "kept");

    FakeService service;
    CrashReporter::run([] {}, true, QStringLiteral("ledrin@1+1"),
                       storedIn(folder.path(), service.sender()));
    QCOMPARE(service.received.size(), 1);
    const CrashEvent& sent = service.received[0];
    QCOMPARE(sent.value("release").toString(), QStringLiteral("ledrin@2+3"));
    // The file holds seconds since 1970, while the event carries the same moment as ISO text in
    // UTC.
    QCOMPARE(sent.value("timestamp").toString(), QStringLiteral("2024-06-10T06:13:20Z"));
    // The whole breadcrumb survives and the torn one is skipped without costing the rest of the
    // event.
    QCOMPARE(sent.value("breadcrumbs").toArray().size(), 1);
    QCOMPARE(sent.value("stacktrace").toObject().value("frames").toArray(), QJsonArray());
    // The foreign text and the event of format version 2 are deleted unsent; a file without the
    // crash ending is not touched.
    QCOMPARE(filesIn(folder.path()), QStringList({live, QStringLiteral("notes.txt")}));
  }

  // Writes three files more than the cap, numbered from 1000 upwards. Without a sender nothing
  // leaves by delivery, so 1000, 1001 and 1002 can only have been removed by the cap, and 1003 is
  // now first.
  void unsentEventsAreCapped() {
    QTemporaryDir folder;
    const int stored = CrashUploader::kMaxStoredEvents + 3;
    for (int i = 0; i < stored; ++i) {
      QFile file(folder.filePath(QStringLiteral("%1-1.crash").arg(1000 + i)));
      QVERIFY(file.open(QIODevice::WriteOnly));
      file.write(lineOf({{"ledrinCrashEvent", 1}, {"release", "r"}}));
    }
    CrashReporter::run([] {}, true, QStringLiteral("ledrin@1+1"), storedIn(folder.path()));
    const QStringList files = filesIn(folder.path());
    QCOMPARE(files.size(), CrashUploader::kMaxStoredEvents);
    QCOMPARE(files.first(), QStringLiteral("1003-1.crash"));  // the oldest went first
  }

  // The status decides what the sender reports: 200 counts as delivered, 503 as failed, so the
  // event would be kept for another try.
  void httpSenderPostsTheEvent_data() {
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("sent");
    QTest::newRow("accepted") << 200 << true;
    QTest::newRow("service unavailable") << 503 << false;
  }
  void httpSenderPostsTheEvent() {
    QFETCH(int, status);
    QFETCH(bool, sent);
    OneRequestServer server(status);
    // The key travels as the user part of the endpoint. The checks below expect it in a header of
    // its own, and neither in the request line nor as an Authorization header.
    const QUrl endpoint(
        QStringLiteral("http://publickey@127.0.0.1:%1/api/7/crash").arg(server.port()));
    const CrashEvent event{{"release", "ledrin@1+1"}, {"message", "boom"}};
    std::optional<bool> result;
    // The sender is a temporary that is gone before the reply comes, so the pending request must
    // not depend on it.
    CrashUploader::httpSender(endpoint)(event, [&](bool ok) { result = ok; });
    // Client and server share this thread, so both advance only while this line keeps the event
    // loop running.
    QTRY_VERIFY(result.has_value());
    QCOMPARE(*result, sent);
    QVERIFY(server.request.startsWith("POST /api/7/crash HTTP/1.1\r\n"));
    QVERIFY(server.request.contains("\r\nX-Crash-Key: publickey\r\n"));
    QVERIFY(server.request.contains("\r\nContent-Type: application/json\r\n"));
    QVERIFY(!server.request.contains("Authorization"));
    QCOMPARE(QJsonDocument::fromJson(server.body()).object(), event);
  }
};

// Creates a QCoreApplication without a GUI: timers, sockets and processes work, and no display is
// needed.
QTEST_GUILESS_MAIN(CrashReporterTest)
#include "crash_reporter_test.moc"
