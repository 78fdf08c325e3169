/*
 * Keeps the preferences in memory and mirrors them to a key-value store. load() must run before
 * the stored values count; until then the fields hold their defaults. Most setters pass through
 * one routine that compares, assigns, writes and then announces, while the rules and the first
 * crash-report answer take their own paths because they must be written even when nothing differs.
 * A failed write is signalled but does not undo the change. The timing methods combine the chosen
 * speed with the fast-forward state, which is never stored.
 */
#include "game_settings.h"

#include <QDebug>
#include <QMetaEnum>

#include "errors.h"
#include "json_text.h"
#include "set_aside.h"
#include "storage.h"

namespace ledrin::app {

namespace {

// These strings are the stored format: renaming one makes load() miss the value saved under the
// old key and fall back to the default.
constexpr const char* kAnimationSpeed = "set_animation_speed";
constexpr const char* kTableFelt = "set_table_felt";
constexpr const char* kLanguage = "set_language";
constexpr const char* kFirstDealer = "set_first_dealer";
constexpr const char* kHandOrder = "set_hand_order";
constexpr const char* kSoundOn = "set_sound_on";
constexpr const char* kHapticsOn = "set_haptics_on";
constexpr const char* kHighlightPlayable = "set_highlight_playable";
constexpr const char* kUndoEnabled = "set_undo_enabled";
constexpr const char* kAlternateSuitColours = "set_alternate_suit_colours";
constexpr const char* kConfirmQuit = "set_confirm_quit";
constexpr const char* kTutorialMode = "set_tutorial_mode";
constexpr const char* kCrashReportsOn = "privacy_crash_reports";
constexpr const char* kConfirmSteps = "set_confirm_steps";
constexpr const char* kShowYouOnTable = "set_show_you_on_table";
constexpr const char* kGameServer = "mp_server";
constexpr const char* kAiDifficulty = "set_ai_difficulty";
constexpr const char* kRules = "set_rules";

constexpr const char* kMainServerId = "paris";

// The enumerator's own name is what gets stored, so renaming an enumerator makes values already
// saved under the old name unreadable.
template <class E>
QString nameOf(E value) {
  return QString::fromLatin1(QMetaEnum::fromType<E>().valueToKey(int(value)));
}

// The value of exactly that name; QMetaEnum::keyToValue would also take qualified names.
template <class E>
std::optional<E> enumNamed(const QString& name) {
  const QMetaEnum meta = QMetaEnum::fromType<E>();
  for (int i = 0; i < meta.keyCount(); ++i)
    if (name == QLatin1String(meta.key(i))) return E(meta.value(i));
  // The match is exact and case-sensitive: "fast" is found, while "Fast" and
  // "AnimationSpeed::fast" end here and the caller takes its default.
  return std::nullopt;
}

struct Pace {
  double factor;
  int turnDelayMs;
};

// Fast-forward overrides the chosen speed. Its factor is tiny but not zero, so durations
// multiplied by it stay positive, while the delay between turns drops to 0.
Pace paceOf(AnimationSpeed speed, bool fastForward) {
  if (fastForward) return {0.005, 0};
  switch (speed) {
    case AnimationSpeed::slow:
      return {1.6, 550};
    case AnimationSpeed::normal:
      return {1.0, 350};
    case AnimationSpeed::fast:
      return {0.5, 150};
    case AnimationSpeed::instant:
      return {0.05, 80};
  }
  return {1.0, 350};
}

}  // namespace

GameSettings& GameSettings::instance() {
  static GameSettings settings(Storage::instance());
  return settings;
}

// The store is held by reference and must outlive this object. Nothing is read here; that waits
// for load().
GameSettings::GameSettings(Storage& storage, QObject* parent)
    : QObject(parent), _storage(storage) {}

void GameSettings::load() {
  const Values defaults;
  auto flag = [&](const char* key, bool Values::*field) {
    _values.*field = _storage.getBool(QLatin1String(key)).value_or(defaults.*field);
  };
  // An absent key and an unknown name both become an empty optional, so value_or handles the two
  // cases alike.
  auto choice = [&]<class E>(const char* key, E Values::*field) {
    const std::optional<QString> name = _storage.getString(QLatin1String(key));
    _values.*field = (name ? enumNamed<E>(*name) : std::nullopt).value_or(defaults.*field);
  };
  choice(kAnimationSpeed, &Values::animationSpeed);
  choice(kTableFelt, &Values::tableFelt);
  choice(kLanguage, &Values::language);
  choice(kFirstDealer, &Values::firstDealer);
  choice(kHandOrder, &Values::handOrder);
  flag(kSoundOn, &Values::soundOn);
  flag(kHapticsOn, &Values::hapticsOn);
  flag(kHighlightPlayable, &Values::highlightPlayable);
  flag(kUndoEnabled, &Values::undoEnabled);
  flag(kAlternateSuitColours, &Values::alternateSuitColours);
  flag(kConfirmQuit, &Values::confirmQuit);
  flag(kTutorialMode, &Values::tutorialMode);
  flag(kCrashReportsOn, &Values::crashReportsOn);
  // The flag above turns a missing key into the default, which hides whether the person ever
  // answered. The key's presence is therefore asked for separately.
  _crashConsentAnswered = _storage.getBool(QLatin1String(kCrashReportsOn)).has_value();
  flag(kConfirmSteps, &Values::confirmSteps);
  flag(kShowYouOnTable, &Values::showYouOnTable);
  // There is one server: whatever "mp_server" holds, it is that one.
  _values.gameServer = GameServer::main;
  // AiDifficulty has its own name functions instead of the meta-object names used by the other
  // enumerations, so reading and writing must both go through them.
  const std::optional<QString> difficulty = _storage.getString(QLatin1String(kAiDifficulty));
  _values.aiDifficulty =
      (difficulty ? aiDifficultyFromName(difficulty->toStdString()) : std::nullopt)
          .value_or(defaults.aiDifficulty);
  _values.rules = _loadRules();
  emit changed();
}

GameRules GameSettings::_loadRules() const {
  const std::optional<QString> text = _storage.getString(QLatin1String(kRules));
  // An absent key and a JSON value that is not an object both give the standard rules and leave
  // the store untouched.
  if (!text) return GameRules();
  try {
    const Json json = parseJson(text->toStdString());
    if (!json.is_object()) return GameRules();
    // The barrel is adjusted to the goal before the check, so rulesProblem judges the rules as
    // they will be used.
    const GameRules rules = withBarrelBelowGoal(recordedRulesFromJson(json));
    // Rules that parse but cannot be played are thrown into the handler below, so they get the
    // same copy and replacement as unreadable text.
    if (const std::optional<std::string> problem = rulesProblem(rules))
      throw FormatException("the rules cannot be played: " + *problem);
    return rules;
  } catch (const FormatException& error) {
    qWarning().noquote() << "Discarding corrupted rules: " + QString::fromUtf8(error.what());
    // The standard rules take their place, and the next change of a rule writes over the text: a
    // copy of the whole file keeps the person's own.
    SetAsideFiles::instance().setAside(_storage.preferencesPath(), SetAsideFiles::Kind::settings,
                                       QString::fromUtf8(error.what()), /*copy=*/true);
    // Written back at once, so the next start neither reads the damage again nor tells of it twice.
    _storage.putString(QLatin1String(kRules), QString::fromStdString(GameRules().toJson().dump()));
    return GameRules();
  }
}

// Each setter announces its own change, so a listener can run while later fields still hold their
// old values.
void GameSettings::resetToDefaults() {
  const Values defaults;
  setAiDifficulty(defaults.aiDifficulty);
  setConfirmSteps(defaults.confirmSteps);
  setShowYouOnTable(defaults.showYouOnTable);
  setGameServer(defaults.gameServer);
  setRules(defaults.rules);
  setAnimationSpeed(defaults.animationSpeed);
  setTableFelt(defaults.tableFelt);
  setLanguage(defaults.language);
  setFirstDealer(defaults.firstDealer);
  setHandOrder(defaults.handOrder);
  setSoundOn(defaults.soundOn);
  setHapticsOn(defaults.hapticsOn);
  setHighlightPlayable(defaults.highlightPlayable);
  setUndoEnabled(defaults.undoEnabled);
  setAlternateSuitColours(defaults.alternateSuitColours);
  setConfirmQuit(defaults.confirmQuit);
  setTutorialMode(defaults.tutorialMode);
  // Resetting is no answer to the consent question: unanswered, it stays so.
  if (_crashConsentAnswered) setCrashReportsOn(defaults.crashReportsOn);
}

// The early return keeps a control that writes back the value it was just told from causing
// another write and signal. The field is assigned before the signal, so listeners read the new
// value, and the signal goes out even if the write failed.
template <class T, class Write>
void GameSettings::_change(T Values::*field, T value, Write write) {
  if (_values.*field == value) return;
  _values.*field = value;
  if (!write()) _reportStoreFailure();
  emit changed();
}

// Call this straight after the failed write: it reads the store's last problem, which a later
// write could replace.
void GameSettings::_reportStoreFailure() {
  // The value is in use already; only the next start would lose it, and the person should know.
  const Storage::WriteProblem problem = _storage.lastWriteProblem();
  emit storeFailed(problem.cause, problem.detail);
}

// The write is passed as a callback so that _change can skip it when the value is unchanged.
void GameSettings::_setFlag(bool Values::*field, bool value, const char* key) {
  _change(field, value, [&] { return _storage.putBool(QLatin1String(key), value); });
}

template <class E>
void GameSettings::_setEnum(E Values::*field, E value, const char* key) {
  _change(field, value, [&] { return _storage.putString(QLatin1String(key), nameOf(value)); });
}

void GameSettings::setAnimationSpeed(AnimationSpeed speed) {
  _setEnum(&Values::animationSpeed, speed, kAnimationSpeed);
}
void GameSettings::setTableFelt(TableFelt felt) {
  _setEnum(&Values::tableFelt, felt, kTableFelt);
}
void GameSettings::setLanguage(AppLanguage language) {
  _setEnum(&Values::language, language, kLanguage);
}
void GameSettings::setFirstDealer(FirstDealer dealer) {
  _setEnum(&Values::firstDealer, dealer, kFirstDealer);
}
void GameSettings::setHandOrder(HandOrder order) {
  _setEnum(&Values::handOrder, order, kHandOrder);
}
void GameSettings::setSoundOn(bool on) {
  _setFlag(&Values::soundOn, on, kSoundOn);
}
void GameSettings::setHapticsOn(bool on) {
  _setFlag(&Values::hapticsOn, on, kHapticsOn);
}
void GameSettings::setHighlightPlayable(bool on) {
  _setFlag(&Values::highlightPlayable, on, kHighlightPlayable);
}
void GameSettings::setUndoEnabled(bool on) {
  _setFlag(&Values::undoEnabled, on, kUndoEnabled);
}
void GameSettings::setAlternateSuitColours(bool on) {
  _setFlag(&Values::alternateSuitColours, on, kAlternateSuitColours);
}
void GameSettings::setConfirmQuit(bool on) {
  _setFlag(&Values::confirmQuit, on, kConfirmQuit);
}
void GameSettings::setTutorialMode(bool on) {
  _setFlag(&Values::tutorialMode, on, kTutorialMode);
}
void GameSettings::setConfirmSteps(bool on) {
  _setFlag(&Values::confirmSteps, on, kConfirmSteps);
}
void GameSettings::setShowYouOnTable(bool on) {
  _setFlag(&Values::showYouOnTable, on, kShowYouOnTable);
}

void GameSettings::setCrashReportsOn(bool on) {
  // A first use of the switch must take the answering path: with the default already true,
  // choosing true would look unchanged to _change, and the consent would be neither stored nor
  // marked as given.
  if (!_crashConsentAnswered) {
    answerCrashConsent(on);
    return;
  }
  _change(&Values::crashReportsOn, on, [&] {
    // Inside the write callback, the reporter is told only of a real change, and before listeners
    // hear of it.
    if (crashReporterSwitch) crashReporterSwitch(on);
    return _storage.putBool(QLatin1String(kCrashReportsOn), on);
  });
}

void GameSettings::answerCrashConsent(bool send) {
  // Only the first answer counts here; later changes go through setCrashReportsOn.
  if (_crashConsentAnswered) return;
  _values.crashReportsOn = send;
  // Both fields are set before the reporter and the listeners are called, so
  // crashReportingAllowed() already gives the new answer to them.
  _crashConsentAnswered = true;
  if (crashReporterSwitch) crashReporterSwitch(send);
  if (!_storage.putBool(QLatin1String(kCrashReportsOn), send)) _reportStoreFailure();
  emit changed();
}

void GameSettings::setGameServer(GameServer server) {
  _change(&Values::gameServer, server, [&] {
    return _storage.putString(QLatin1String(kGameServer), QLatin1String(kMainServerId));
  });
}

void GameSettings::setAiDifficulty(AiDifficulty difficulty) {
  _change(&Values::aiDifficulty, difficulty, [&] {
    return _storage.putString(QLatin1String(kAiDifficulty),
                              QString::fromLatin1(aiDifficultyName(difficulty)));
  });
}

void GameSettings::setAiDifficultyIndex(int index) {
  // The index arrives as a plain number from QML, so the range is checked before the cast; an
  // index outside it is ignored without a signal.
  if (index >= int(AiDifficulty::easy) && index <= int(AiDifficulty::master))
    setAiDifficulty(AiDifficulty(index));
}

void GameSettings::setRules(const GameRules& rules) {
  // Going round _change means that even equal rules replace the stored text.
  _values.rules = rules;
  if (!_storage.putString(QLatin1String(kRules), QString::fromStdString(rules.toJson().dump())))
    _reportStoreFailure();
  emit changed();
}

void GameSettings::setFastForward(bool on) {
  // The guard keeps repeated calls from the table from emitting the signal again.
  if (_fastForward == on) return;
  _fastForward = on;
  emit fastForwardChanged();
}

double GameSettings::speedFactor() const {
  return paceOf(_values.animationSpeed, _fastForward).factor;
}

int GameSettings::turnDelayMs() const {
  return paceOf(_values.animationSpeed, _fastForward).turnDelayMs;
}

double GameSettings::animDelay() const {
  // Fast speed gives 0.2 × 0.5 = 0.1 s and slow 0.2 × 1.6 = 0.32 s; fast-forwarding gives 0.001 s.
  return 0.2 * paceOf(_values.animationSpeed, _fastForward).factor;
}

int GameSettings::giftDwellMs(bool faceReadable) const {
  // At fast speed a readable card stays 150 × 6 = 900 ms and a hidden one 150 × 2 = 300 ms. While
  // fast-forwarding both are 0.
  return turnDelayMs() * (faceReadable ? 6 : 2);
}

QLocale GameSettings::resolveLocale(AppLanguage language, const QStringList& preferredLocales) {
  const QLocale russian(QLocale::Russian, QLocale::Russia);
  const QLocale english(QLocale::English);
  switch (language) {
    case AppLanguage::english:
      return english;
    case AppLanguage::russian:
      return russian;
    case AppLanguage::system:
      break;
  }
  // QLocale maps deprecated codes ("iw", "in") to their modern languages.
  const bool systemRussian = !preferredLocales.isEmpty() &&
                             QLocale(preferredLocales.first()).language() == QLocale::Russian;
  return systemRussian ? russian : english;
}

QLocale GameSettings::effectiveLocale() const {
  // The system's list is asked for on each call and not kept here.
  return resolveLocale(_values.language, QLocale::system().uiLanguages());
}

}  // namespace ledrin::app
