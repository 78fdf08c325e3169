/*
 * Goes through the stored crash files once, oldest first, and deletes those that were accepted,
 * dropped by the hook or unreadable. Sending is asynchronous: the loop only starts the deliveries,
 * and each file's fate is settled later by its own callback. A failed delivery leaves the file for
 * a later call.
 */
#include "crash_uploader.h"

#include <QCoreApplication>
#include <QFile>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>

#include "crash_event_store.h"

namespace ledrin::kit {

namespace {

// A service that does not answer must not keep a request open for as long as the game runs.
constexpr int kTransferTimeoutMs = 30'000;

}  // namespace

void CrashUploader::sendStored(const QString& folder, const BeforeSendHook& beforeSend,
                               const CrashEventSender& send) {
  const CrashEventStore store(folder);
  // Pruning before the listing also limits how many events one start can send.
  store.prune(kMaxStoredEvents);
  for (const QString& path : store.pendingFiles()) {
    std::optional<CrashEvent> event = CrashEventStore::readEvent(path);
    if (event && beforeSend) event = beforeSend(std::move(*event));
    if (!event) {
      QFile::remove(path);
    } else if (send) {
      // The path is captured by value because the callback may run long after the loop has ended.
      send(*event, [path](bool sent) {
        if (sent) QFile::remove(path);
      });
    }
  }
}

CrashEventSender CrashUploader::httpSender(const QUrl& endpoint) {
  QUrl url = endpoint;
  const QByteArray key = url.userName().toUtf8();
  // The key travels in a header instead, so it is taken out of the address before any request.
  url.setUserInfo({});
  // Owned by the application, so replies still in flight at the end are aborted, not leaked.
  QPointer network = new QNetworkAccessManager(QCoreApplication::instance());
  return [network, url, key](const CrashEvent& event, std::function<void(bool)> done) {
    // The pointer turns null once the application has destroyed the manager; reporting failure
    // keeps the file.
    if (!network) {
      done(false);
      return;
    }
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
    if (!key.isEmpty()) request.setRawHeader("X-Crash-Key", key);
    request.setTransferTimeout(kTransferTimeoutMs);
    QNetworkReply* reply =
        network->post(request, QJsonDocument(event).toJson(QJsonDocument::Compact));
    QObject::connect(reply, &QNetworkReply::finished, reply, [reply, done = std::move(done)] {
      const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
      // Without an HTTP answer the status is 0 and counts as failure; 204 counts as accepted.
      done(reply->error() == QNetworkReply::NoError && status >= 200 && status < 300);
      // The reply is still emitting its signal here, so its deletion has to wait for the event
      // loop.
      reply->deleteLater();
    });
  };
}

}  // namespace ledrin::kit
