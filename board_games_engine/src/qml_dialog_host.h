#pragma once

// The kit's dialogs for code that asks from C++: `DialogHost` requests become signals that the
// QML `KitDialogs` item turns into `AppDialog`s, and their answers come back by request number.
// QML may also run the gameplay-change check itself through `confirmGameplayChange`.

#include <QtQml/qqmlregistration.h>
#include <QJSValue>
#include <QObject>
#include <functional>
#include <map>

#include "gameplay_change.h"

namespace ledrin::kit {

class QmlDialogHost : public QObject, public DialogHost {
  Q_OBJECT
  QML_NAMED_ELEMENT(DialogHost)

 public:
  explicit QmlDialogHost(QObject* parent = nullptr) : QObject(parent) {}

  void showInfo(const QString& title, const QString& body, std::function<void()> closed) override;
  void showConfirm(const QString& title, const QString& body, const QString& confirm,
                   std::function<void(bool)> answered) override;

  // The answer to request `id`: true for OK or confirm, false for cancel, back or a tap outside.
  // An unknown or already answered id is ignored.
  Q_INVOKABLE void answer(int id, bool confirmed);
  // `running`: 0 none, 1 single player, 2 online. Calls `done` with the `GameplayChange` value.
  Q_INVOKABLE void confirmGameplayChange(bool storedMatch, int running, QJSValue done);
  // Requests shown and not answered yet.
  int pending() const { return int(_waiting.size()); }

 signals:
  // `confirm` empty: an information dialog with one OK button.
  void dialogRequested(int id, const QString& title, const QString& body, const QString& confirm);

 private:
  int _request(const QString& title, const QString& body, const QString& confirm,
               std::function<void(bool)> answered);

  int _nextId = 1;
  std::map<int, std::function<void(bool)>> _waiting;
};

}  // namespace ledrin::kit
