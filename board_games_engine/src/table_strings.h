#pragma once

// The kit's own texts: the few labels, titles and notices that its dialogs, menus and online form
// show, in English and Russian. The kit does not use the application's message catalogue, so a
// game built on it gets these texts without bringing a catalogue of its own.
//
// C++ reads a record with `TableStrings::forLocale(locale)`. QML reads the record of the current
// language from the `KitStrings` singleton, `KitStrings.current.ok`; the application switches it
// with `KitStrings::instance()->setLocale(locale)` whenever its own language changes.

#include <QtQml/qqmlregistration.h>
#include <QLocale>
#include <QObject>
#include <QString>

class QQmlEngine;
class QJSEngine;

namespace ledrin::kit {

struct TableStrings {
  Q_GADGET
  QML_VALUE_TYPE(tableStrings)
  Q_PROPERTY(QString resumeGame MEMBER resumeGame CONSTANT)
  Q_PROPERTY(QString newGame MEMBER newGame CONSTANT)
  Q_PROPERTY(QString playOnline MEMBER playOnline CONSTANT)
  Q_PROPERTY(QString settings MEMBER settings CONSTANT)
  Q_PROPERTY(QString leaveGame MEMBER leaveGame CONSTANT)
  Q_PROPERTY(QString rules MEMBER rules CONSTANT)
  Q_PROPERTY(QString quit MEMBER quit CONSTANT)
  Q_PROPERTY(QString about MEMBER about CONSTANT)
  Q_PROPERTY(QString resetSettingsAndRules MEMBER resetSettingsAndRules CONSTANT)
  Q_PROPERTY(QString applicationHeader MEMBER applicationHeader CONSTANT)
  Q_PROPERTY(QString dataHeader MEMBER dataHeader CONSTANT)
  Q_PROPERTY(QString ok MEMBER ok CONSTANT)
  Q_PROPERTY(QString cancel MEMBER cancel CONSTANT)
  Q_PROPERTY(QString back MEMBER back CONSTANT)
  Q_PROPERTY(QString gotIt MEMBER gotIt CONSTANT)
  Q_PROPERTY(QString leaveGameTitle MEMBER leaveGameTitle CONSTANT)
  Q_PROPERTY(QString leaveGameBody MEMBER leaveGameBody CONSTANT)
  Q_PROPERTY(QString leave MEMBER leave CONSTANT)
  Q_PROPERTY(QString quitTitle MEMBER quitTitle CONSTANT)
  Q_PROPERTY(QString quitBody MEMBER quitBody CONSTANT)
  Q_PROPERTY(QString resetAllTitle MEMBER resetAllTitle CONSTANT)
  Q_PROPERTY(QString resetAllBody MEMBER resetAllBody CONSTANT)
  Q_PROPERTY(QString reset MEMBER reset CONSTANT)
  Q_PROPERTY(QString resetSettings MEMBER resetSettings CONSTANT)
  Q_PROPERTY(QString resetSettingsTitle MEMBER resetSettingsTitle CONSTANT)
  Q_PROPERTY(QString resetSettingsBody MEMBER resetSettingsBody CONSTANT)
  Q_PROPERTY(QString endGameTitle MEMBER endGameTitle CONSTANT)
  Q_PROPERTY(QString endGameBody MEMBER endGameBody CONSTANT)
  Q_PROPERTY(QString endGameConfirm MEMBER endGameConfirm CONSTANT)
  Q_PROPERTY(QString endsGameNote MEMBER endsGameNote CONSTANT)
  Q_PROPERTY(QString onlineLockedTitle MEMBER onlineLockedTitle CONSTANT)
  Q_PROPERTY(QString onlineLockedBody MEMBER onlineLockedBody CONSTANT)
  Q_PROPERTY(QString onlineLockedNote MEMBER onlineLockedNote CONSTANT)
  Q_PROPERTY(QString onlineTitle MEMBER onlineTitle CONSTANT)
  Q_PROPERTY(QString onlineIntro MEMBER onlineIntro CONSTANT)
  Q_PROPERTY(QString yourName MEMBER yourName CONSTANT)
  Q_PROPERTY(QString quickMatch MEMBER quickMatch CONSTANT)
  Q_PROPERTY(QString quickMatchHint MEMBER quickMatchHint CONSTANT)
  Q_PROPERTY(QString createRoom MEMBER createRoom CONSTANT)
  Q_PROPERTY(QString createRoomHint MEMBER createRoomHint CONSTANT)
  Q_PROPERTY(QString join MEMBER join CONSTANT)
  Q_PROPERTY(QString joinHint MEMBER joinHint CONSTANT)
  Q_PROPERTY(QString roomCode MEMBER roomCode CONSTANT)
  Q_PROPERTY(QString emptySeatNote MEMBER emptySeatNote CONSTANT)
  Q_PROPERTY(QString close MEMBER close CONSTANT)
  Q_PROPERTY(QString retry MEMBER retry CONSTANT)
  Q_PROPERTY(QString integrityRefusal MEMBER integrityRefusal CONSTANT)

 public:
  QString resumeGame;
  QString newGame;
  QString playOnline;
  QString settings;
  QString leaveGame;
  QString rules;
  QString quit;
  QString about;
  QString resetSettingsAndRules;
  QString applicationHeader;
  QString dataHeader;
  QString ok;
  QString cancel;
  QString back;
  QString gotIt;
  QString leaveGameTitle;
  QString leaveGameBody;
  QString leave;
  QString quitTitle;
  QString quitBody;
  QString resetAllTitle;
  QString resetAllBody;
  QString reset;
  QString resetSettings;
  QString resetSettingsTitle;
  QString resetSettingsBody;
  QString endGameTitle;
  QString endGameBody;
  QString endGameConfirm;
  QString endsGameNote;
  QString onlineLockedTitle;
  QString onlineLockedBody;
  QString onlineLockedNote;
  QString onlineTitle;
  QString onlineIntro;
  QString yourName;
  QString quickMatch;
  QString quickMatchHint;
  QString createRoom;
  QString createRoomHint;
  QString join;
  QString joinHint;
  QString roomCode;
  QString emptySeatNote;
  // The dismiss label of a notice that needs no decision, and the label that repeats a failed
  // attempt (a connection, a download).
  QString close;
  QString retry;
  // Shown instead of starting online play when the installation fails its integrity check.
  QString integrityRefusal;

  static const TableStrings& english();
  static const TableStrings& russian();
  // Russian when the locale's language is Russian, English for every other language.
  static const TableStrings& forLocale(const QLocale& locale);
  // The same choice for a locale name such as "ru", "ru_RU" or "de-AT"; QLocale maps deprecated
  // language codes to their current form before the choice.
  static const TableStrings& forLanguage(const QString& localeName);

  bool operator==(const TableStrings&) const = default;
};

// The record of the current language, for QML. It starts in English.
class KitStrings : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON
  Q_PROPERTY(ledrin::kit::TableStrings current READ current NOTIFY changed)
  Q_PROPERTY(QString language READ language NOTIFY changed)

 public:
  static KitStrings* instance();
  // QML shares the C++ instance, so a switch made from C++ reaches every binding.
  static KitStrings* create(QQmlEngine* qmlEngine, QJSEngine* jsEngine);

  const TableStrings& current() const { return *_current; }
  // "ru" or "en".
  QString language() const;
  void setLocale(const QLocale& locale);

 signals:
  void changed();

 private:
  explicit KitStrings(QObject* parent = nullptr);

  const TableStrings* _current;
};

}  // namespace ledrin::kit
