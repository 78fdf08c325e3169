#pragma once

// One rule for changes that would spoil a match in progress (house rules, opponents): online
// they are refused, over a running or stored single-player match they end it after a
// confirmation, otherwise they simply apply.

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QString>
#include <functional>

#include "table_strings.h"

namespace ledrin::kit {

class GameplayChanges : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("enumerations only")
 public:
  // What is running when a setting is changed.
  enum class RunningGame { none, singlePlayer, online };
  Q_ENUM(RunningGame)
  // The answer of the check.
  enum class GameplayChange { blocked, proceed, proceedAndEndGame, cancelled };
  Q_ENUM(GameplayChange)
};

// `endsMatchNote` for QML: the `EndsMatchNote` line under settings a match depends on.
class GameplayNotes : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON
 public:
  // `running`: 0 none, 1 single player, 2 online; in the language of the kit's texts now.
  Q_INVOKABLE static QString note(int running, bool storedMatch);
};
using RunningGame = GameplayChanges::RunningGame;
using GameplayChange = GameplayChanges::GameplayChange;

// The dialogs the check may show; the application's implementation shows the kit's dialogs.
class DialogHost {
 public:
  virtual ~DialogHost() = default;
  virtual void showInfo(const QString& title, const QString& body,
                        std::function<void()> closed) = 0;
  virtual void showConfirm(const QString& title, const QString& body, const QString& confirm,
                           std::function<void(bool)> answered) = 0;
};

// 1. Online: the info dialog, `blocked`.
// 2. No single-player match running and none stored: `proceed` without a dialog.
// 3. Otherwise the end-game confirmation: `proceedAndEndGame` on confirm, else `cancelled`.
void confirmGameplayChange(bool storedMatch, RunningGame running, const TableStrings& strings,
                           DialogHost& host, std::function<void(GameplayChange)> done);

// The muted line under such settings: why changing them is locked or what it costs; empty when
// nothing is at stake.
QString endsMatchNote(RunningGame running, bool storedMatch, const TableStrings& strings);

}  // namespace ledrin::kit
