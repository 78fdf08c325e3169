#pragma once

// The owner loop of the application: the Qt main thread. The neural worker posts its answers
// here from its own thread; they run in posting order on the main thread, where the game flow
// lives.

#include <QCoreApplication>
#include <QMetaObject>
#include <QTimer>
#include <memory>

#include "owner_loop.h"

namespace ledrin::app {

class QtOwnerLoop final : public OwnerLoop {
 public:
  static std::shared_ptr<QtOwnerLoop> shared() {
    static auto loop = std::make_shared<QtOwnerLoop>();
    return loop;
  }

  // The application object lives as long as the process's event loop, so posting to it is safe
  // from any thread at any time.
  void post(std::function<void()> work) override {
    QMetaObject::invokeMethod(QCoreApplication::instance(), std::move(work), Qt::QueuedConnection);
  }
  void postAfter(std::chrono::milliseconds delay, std::function<void()> work) override {
    QTimer::singleShot(delay, QCoreApplication::instance(), std::move(work));
  }
};

}  // namespace ledrin::app
