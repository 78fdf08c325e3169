#pragma once

// Every user preference and the house rules for new matches. Loaded from the store once at
// start-up, each change written back at the moment it is made, and announced through `changed`,
// after which the screens and the table follow it.

#include <QLocale>
#include <QObject>
#include <QStringList>
#include <functional>

#include "ai/ai_difficulty.h"
#include "rules.h"

namespace ledrin::app {

class Storage;

class GameSettings : public QObject {
  Q_OBJECT

  // QML sees each enumeration as its index in declaration order.
  Q_PROPERTY(
      AnimationSpeed animationSpeed READ animationSpeed WRITE setAnimationSpeed NOTIFY changed)
  Q_PROPERTY(TableFelt tableFelt READ tableFelt WRITE setTableFelt NOTIFY changed)
  Q_PROPERTY(AppLanguage language READ language WRITE setLanguage NOTIFY changed)
  Q_PROPERTY(FirstDealer firstDealer READ firstDealer WRITE setFirstDealer NOTIFY changed)
  Q_PROPERTY(HandOrder handOrder READ handOrder WRITE setHandOrder NOTIFY changed)
  Q_PROPERTY(bool soundOn READ soundOn WRITE setSoundOn NOTIFY changed)
  Q_PROPERTY(bool hapticsOn READ hapticsOn WRITE setHapticsOn NOTIFY changed)
  Q_PROPERTY(
      bool highlightPlayable READ highlightPlayable WRITE setHighlightPlayable NOTIFY changed)
  Q_PROPERTY(bool undoEnabled READ undoEnabled WRITE setUndoEnabled NOTIFY changed)
  Q_PROPERTY(bool alternateSuitColours READ alternateSuitColours WRITE setAlternateSuitColours
                 NOTIFY changed)
  Q_PROPERTY(bool confirmQuit READ confirmQuit WRITE setConfirmQuit NOTIFY changed)
  Q_PROPERTY(bool tutorialMode READ tutorialMode WRITE setTutorialMode NOTIFY changed)
  Q_PROPERTY(bool crashReportsOn READ crashReportsOn WRITE setCrashReportsOn NOTIFY changed)
  Q_PROPERTY(bool crashConsentAnswered READ crashConsentAnswered NOTIFY changed)
  Q_PROPERTY(bool confirmSteps READ confirmSteps WRITE setConfirmSteps NOTIFY changed)
  Q_PROPERTY(bool showYouOnTable READ showYouOnTable WRITE setShowYouOnTable NOTIFY changed)
  Q_PROPERTY(GameServer gameServer READ gameServer WRITE setGameServer NOTIFY changed)
  Q_PROPERTY(int aiDifficulty READ aiDifficultyIndex WRITE setAiDifficultyIndex NOTIFY changed)
  Q_PROPERTY(bool fastForward READ fastForward WRITE setFastForward NOTIFY fastForwardChanged)

 public:
  // Stored by name; the order of the values is fixed.
  enum class AnimationSpeed { slow, normal, fast, instant };
  Q_ENUM(AnimationSpeed)
  enum class TableFelt { green, blue, crimson, charcoal };
  Q_ENUM(TableFelt)
  enum class AppLanguage { system, english, russian };
  Q_ENUM(AppLanguage)
  enum class FirstDealer { random, rotate };
  Q_ENUM(FirstDealer)
  enum class HandOrder { ascending, descending };
  Q_ENUM(HandOrder)
  // Stored as the server's id, "paris"; every stored value reads as `main`.
  enum class GameServer { main };
  Q_ENUM(GameServer)

  // The process-wide settings over `Storage::instance()`.
  static GameSettings& instance();
  explicit GameSettings(Storage& storage, QObject* parent = nullptr);

  // Reads every key, animation speed first and rules last; a missing key, a value of the wrong
  // type or an enum name that names no value gives that field its default. Emits `changed` once.
  void load();
  // Calls every setter with its default: only the fields that differ are written and announced,
  // and the rules, which are always written.
  void resetToDefaults();

  // Setters store, write the key and emit `changed` only when the value differs; `setRules`
  // always does all three.
  AnimationSpeed animationSpeed() const { return _values.animationSpeed; }
  void setAnimationSpeed(AnimationSpeed speed);
  TableFelt tableFelt() const { return _values.tableFelt; }
  void setTableFelt(TableFelt felt);
  AppLanguage language() const { return _values.language; }
  void setLanguage(AppLanguage language);
  FirstDealer firstDealer() const { return _values.firstDealer; }
  void setFirstDealer(FirstDealer dealer);
  HandOrder handOrder() const { return _values.handOrder; }
  void setHandOrder(HandOrder order);
  bool soundOn() const { return _values.soundOn; }
  void setSoundOn(bool on);
  bool hapticsOn() const { return _values.hapticsOn; }
  void setHapticsOn(bool on);
  bool highlightPlayable() const { return _values.highlightPlayable; }
  void setHighlightPlayable(bool on);
  bool undoEnabled() const { return _values.undoEnabled; }
  void setUndoEnabled(bool on);
  bool alternateSuitColours() const { return _values.alternateSuitColours; }
  void setAlternateSuitColours(bool on);
  bool confirmQuit() const { return _values.confirmQuit; }
  void setConfirmQuit(bool on);
  bool tutorialMode() const { return _values.tutorialMode; }
  void setTutorialMode(bool on);
  bool crashReportsOn() const { return _values.crashReportsOn; }
  // Also switches the crash reporter through `crashReporterSwitch`, and counts as an answer to
  // the consent question.
  void setCrashReportsOn(bool on);
  // Whether the person has said yes or no to crash reports (asked once, at the first start, or
  // by using the switch). Until then nothing is reported, whatever `crashReportsOn` says.
  bool crashConsentAnswered() const { return _crashConsentAnswered; }
  // The answer to the question: stored even when it equals the default, so it is never asked
  // again.
  Q_INVOKABLE void answerCrashConsent(bool send);
  // What the crash reporter may do now: report only with a consent given.
  bool crashReportingAllowed() const { return _crashConsentAnswered && _values.crashReportsOn; }
  bool confirmSteps() const { return _values.confirmSteps; }
  void setConfirmSteps(bool on);
  bool showYouOnTable() const { return _values.showYouOnTable; }
  void setShowYouOnTable(bool on);
  GameServer gameServer() const { return _values.gameServer; }
  void setGameServer(GameServer server);
  AiDifficulty aiDifficulty() const { return _values.aiDifficulty; }
  void setAiDifficulty(AiDifficulty difficulty);
  const GameRules& rules() const { return _values.rules; }
  void setRules(const GameRules& rules);

  // Set by the table while it skips ahead. A state of the table, not a preference: it is never
  // stored and does not emit `changed`.
  bool fastForward() const { return _fastForward; }
  void setFastForward(bool on);

  // Installed by the crash reporting set-up; called with the new consent when it changes.
  std::function<void(bool)> crashReporterSwitch;

  // How much longer or shorter than normal the table's animations run: 1.6, 1.0, 0.5, 0.05 by
  // speed, 0.005 while fast-forwarding.
  double speedFactor() const;
  // The table's base beat in milliseconds: 550, 350, 150, 80 by speed, 0 while fast-forwarding.
  int turnDelayMs() const;
  // The base duration of card animations in seconds: 0.2 × the speed factor.
  double animDelay() const;
  // How long a gifted card stays in view: the speed's gift base × 6 when the local player can
  // read the card's face, × 2 otherwise.
  int giftDwellMs(bool faceReadable) const;

  // English or Russian: `english` and `russian` as chosen; `system` follows the first of the
  // platform's preferred locales (BCP 47 names, as QLocale::uiLanguages gives them) when its
  // language is Russian, and is English otherwise, also when there is none.
  static QLocale resolveLocale(AppLanguage language, const QStringList& preferredLocales);
  // `resolveLocale` over the system's preferred locales.
  QLocale effectiveLocale() const;

 signals:
  void changed();
  // A change is in use but did not reach the store (`Storage::WriteProblem`).
  void storeFailed(const QString& cause, const QString& detail);
  void fastForwardChanged();

 private:
  // The default of each field is its initialiser.
  struct Values {
    AnimationSpeed animationSpeed = AnimationSpeed::fast;
    TableFelt tableFelt = TableFelt::green;
    AppLanguage language = AppLanguage::system;
    FirstDealer firstDealer = FirstDealer::random;
    HandOrder handOrder = HandOrder::ascending;
    bool soundOn = true;
    bool hapticsOn = true;
    bool highlightPlayable = false;
    bool undoEnabled = true;
    bool alternateSuitColours = false;
    bool confirmQuit = true;
    bool tutorialMode = true;
    bool crashReportsOn = true;
    bool confirmSteps = false;
    bool showYouOnTable = true;
    GameServer gameServer = GameServer::main;
    AiDifficulty aiDifficulty = AiDifficulty::normal;
    GameRules rules;
  };

  int aiDifficultyIndex() const { return int(_values.aiDifficulty); }
  void setAiDifficultyIndex(int index);

  // Stores the value when it differs from the current one, then writes it and emits `changed`.
  void _setFlag(bool Values::*field, bool value, const char* key);
  template <class E>
  void _setEnum(E Values::*field, E value, const char* key);
  template <class T, class Write>
  void _change(T Values::*field, T value, Write write);
  void _reportStoreFailure();
  GameRules _loadRules() const;

  Storage& _storage;
  Values _values;
  bool _fastForward = false;
  bool _crashConsentAnswered = false;
};

using AnimationSpeed = GameSettings::AnimationSpeed;
using TableFelt = GameSettings::TableFelt;
using AppLanguage = GameSettings::AppLanguage;
using FirstDealer = GameSettings::FirstDealer;
using HandOrder = GameSettings::HandOrder;
using GameServer = GameSettings::GameServer;

}  // namespace ledrin::app
