#pragma once

// A WebSocket server on loopback that a test scripts by hand, and a reconnect timer the test
// fires itself: what the online client and the multiplayer page are tested against.

#include <QPointer>
#include <QStringList>
#include <QWebSocket>
#include <QWebSocketServer>
#include <functional>
#include <memory>
#include <vector>

#include "game_client.h"

namespace ledrin::app::testing {

// A reconnect timer that records every delay and fires only when the test says so.
class ManualTimer : public ReconnectTimer {
 public:
  std::vector<int>* delays;
  std::function<void()> pending;

  explicit ManualTimer(std::vector<int>* delays) : delays(delays) {}
  void start(int milliseconds, std::function<void()> fire) override {
    delays->push_back(milliseconds);
    pending = std::move(fire);
  }
  void cancel() override { pending = nullptr; }
  bool fire() {
    if (!pending) return false;
    std::exchange(pending, nullptr)();
    return true;
  }
};

// A loopback server that keeps its connections and the text frames each one sent.
class ScriptedServer : public QObject {
 public:
  ScriptedServer() : server("scripted", QWebSocketServer::NonSecureMode) {
    QObject::connect(&server, &QWebSocketServer::newConnection, this, [this] {
      while (QWebSocket* socket = server.nextPendingConnection()) {
        auto frames = std::make_shared<QStringList>();
        received.push_back(frames);
        QObject::connect(socket, &QWebSocket::textMessageReceived, this,
                         [frames](const QString& text) { frames->push_back(text); });
        QObject::connect(socket, &QWebSocket::disconnected, socket, &QObject::deleteLater);
        sockets.push_back(socket);
        urls.push_back(socket->requestUrl());
      }
    });
  }

  bool listen(quint16 port = 0) { return server.listen(QHostAddress::LocalHost, port); }
  void stopListening() { server.close(); }
  quint16 port() const { return server.serverPort(); }
  QUrl url() const { return QUrl(QString("ws://127.0.0.1:%1/").arg(port_)); }
  void rememberPort() { port_ = server.serverPort(); }

  int liveConnections() const {
    int live = 0;
    for (const auto& socket : sockets)
      if (socket && socket->state() == QAbstractSocket::ConnectedState) ++live;
    return live;
  }
  QWebSocket* last() const { return sockets.empty() ? nullptr : sockets.back().data(); }
  void sendToLast(const ServerMessage& message) {
    last()->sendTextMessage(QString::fromStdString(message.encode()));
  }

  QWebSocketServer server;
  std::vector<QPointer<QWebSocket>> sockets;
  std::vector<QUrl> urls;  // the address each connection opened, kept after it has gone
  std::vector<std::shared_ptr<QStringList>> received;
  quint16 port_ = 0;
};

}  // namespace ledrin::app::testing
