#include "single_instance.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QLocalSocket>
#include <QThread>

namespace ledrin::app {

namespace {

constexpr QByteArrayView kRaise = "raise\n";
constexpr int kRetryMs = 100;

}  // namespace

SingleInstance::SingleInstance(QString dataFolder, QObject* parent)
    : QObject(parent),
      _folder(std::move(dataFolder)),
      _lock(QDir(_folder).filePath(QLatin1String(kLockFile))) {
  // No age makes a lock stale: a copy that has run for hours still holds its folder. A crashed
  // holder is recognised by its process id, which the lock file records.
  _lock.setStaleLockTime(0);
}

SingleInstance::~SingleInstance() = default;

QString SingleInstance::serverName(const QString& dataFolder) {
  const QFileInfo info(dataFolder);
  const QString path = info.exists() ? info.canonicalFilePath() : info.absoluteFilePath();
  // A hash keeps the name short and free of slashes, so the socket lands in the temporary folder
  // whatever the data folder's path looks like.
  const QByteArray hash = QCryptographicHash::hash(path.toUtf8(), QCryptographicHash::Sha256);
  return QStringLiteral("ledrin-") + QString::fromLatin1(hash.toHex().left(24));
}

SingleInstance::Claim SingleInstance::claim() {
  if (!QDir().mkpath(_folder)) {
    qWarning().noquote() << "SingleInstance: cannot create " + _folder + "; running unguarded";
    return Claim::unguarded;
  }
  if (_lock.tryLock(0)) {
    _listen();
    return Claim::first;
  }
  if (_lock.error() == QLockFile::LockFailedError) return Claim::another;
  qWarning().noquote() << "SingleInstance: cannot lock " + _folder + "; running unguarded";
  return Claim::unguarded;
}

SingleInstance::Claim SingleInstance::takeOver() {
  _lock.removeStaleLockFile();
  if (_lock.tryLock(0)) {
    _listen();
    return Claim::first;
  }
  qWarning().noquote() << "SingleInstance: cannot take over " + _folder + "; running unguarded";
  return Claim::unguarded;
}

void SingleInstance::_listen() {
  const QString name = serverName(_folder);
  // A socket file left by a crashed holder: the lock is ours, so nobody else listens on it.
  QLocalServer::removeServer(name);
  _server = std::make_unique<QLocalServer>();
  _server->setSocketOptions(QLocalServer::UserAccessOption);
  connect(_server.get(), &QLocalServer::newConnection, this, &SingleInstance::_onConnection);
  if (!_server->listen(name))
    qWarning().noquote() << "SingleInstance: later starts cannot reach this one: " +
                                _server->errorString();
}

void SingleInstance::_onConnection() {
  while (QLocalSocket* socket = _server->nextPendingConnection()) {
    connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
      if (!socket->canReadLine()) return;
      // Only the one request is known; anything else on the socket is dropped.
      if (socket->readLine(64) == kRaise) emit raiseRequested();
      socket->disconnectFromServer();
    });
  }
}

bool SingleInstance::askHolderToRaise(int timeoutMs) const {
  // The holder may have taken the lock a moment ago and not be listening yet.
  const QDeadlineTimer deadline(timeoutMs);
  while (true) {
    QLocalSocket socket;
    socket.connectToServer(serverName(_folder));
    if (socket.waitForConnected(int(deadline.remainingTime()))) {
      socket.write(kRaise.data(), kRaise.size());
      if (!socket.waitForBytesWritten(int(deadline.remainingTime()))) return false;
      socket.disconnectFromServer();
      return true;
    }
    if (deadline.hasExpired()) return false;
    QThread::msleep(kRetryMs);
  }
}

}  // namespace ledrin::app
