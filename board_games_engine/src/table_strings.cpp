/*
 * Holds the two text records and the switch between them. Each record is a function-local static,
 * built on first use and const from then on, so its address is enough to tell the language. A
 * locale name becomes a QLocale, the QLocale picks a record, and KitStrings keeps only a pointer
 * to that record. When the pointer moves, the changed signal makes QML bindings read current and
 * language again. C++ and QML work on one KitStrings object, so both see the same choice.
 */
#include "table_strings.h"

#include <QJSEngine>
#include <QQmlEngine>

namespace ledrin::kit {

const TableStrings& TableStrings::english() {
  // Designated initializers have to follow the order in which the struct declares its fields. A
  // field without an entry here is simply an empty QString, so a new text needs a line in both
  // records. Long texts are adjacent literals that the compiler joins, and the space at the end of
  // a piece is what separates the words.
  static const TableStrings strings{
      .resumeGame = QStringLiteral("Resume game"),
      .newGame = QStringLiteral("New game"),
      .playOnline = QStringLiteral("Play online"),
      .settings = QStringLiteral("Settings"),
      .leaveGame = QStringLiteral("Leave game"),
      .rules = QStringLiteral("Rules"),
      .quit = QStringLiteral("Quit"),
      .about = QStringLiteral("About"),
      .resetSettingsAndRules = QStringLiteral("Reset settings and rules"),
      .applicationHeader = QStringLiteral("Application"),
      .dataHeader = QStringLiteral("Data"),
      .ok = QStringLiteral("OK"),
      .cancel = QStringLiteral("Cancel"),
      .back = QStringLiteral("Back"),
      .gotIt = QStringLiteral("Got it"),
      .leaveGameTitle = QStringLiteral("Leave the game?"),
      .leaveGameBody = QStringLiteral(
          "The others carry on without you, and your seat is played by the computer. You cannot "
          "come back to this table."),
      .leave = QStringLiteral("Leave"),
      .quitTitle = QStringLiteral("Quit?"),
      .quitBody = QStringLiteral("The game closes. Anything unfinished is kept for next time."),
      .resetAllTitle = QStringLiteral("Reset settings and rules?"),
      .resetAllBody =
          QStringLiteral("Every setting and every house rule goes back to its default."),
      .reset = QStringLiteral("Reset"),
      .resetSettings = QStringLiteral("Reset settings"),
      .resetSettingsTitle = QStringLiteral("Reset settings?"),
      .resetSettingsBody = QStringLiteral("Every setting goes back to its default."),
      .endGameTitle = QStringLiteral("End the game in progress?"),
      .endGameBody = QStringLiteral(
          "The match was dealt under the current rules, and this is one of the things it cannot "
          "be changed to halfway through. Changing it ends the game, and there will be nothing "
          "to resume."),
      .endGameConfirm = QStringLiteral("Change it and end the game"),
      .endsGameNote = QStringLiteral("Changing these ends a game in progress."),
      .onlineLockedTitle = QStringLiteral("Network game in progress"),
      .onlineLockedBody = QStringLiteral(
          "The rules and the opponents cannot be changed while you are playing online — the "
          "table is shared, and no one seat re-deals it. Terminate the game first if you want "
          "to change them."),
      .onlineLockedNote = QStringLiteral("Locked while a network game is on."),
      .onlineTitle = QStringLiteral("Play online"),
      .onlineIntro = QStringLiteral(
          "Play against other people. Quick match seats you with whoever is waiting; a room is "
          "yours to share with people you choose."),
      .yourName = QStringLiteral("Your name"),
      .quickMatch = QStringLiteral("Quick match"),
      .quickMatchHint = QStringLiteral("Seats you at the next table with room, whoever is at it."),
      .createRoom = QStringLiteral("Create room"),
      .createRoomHint =
          QStringLiteral("Opens a table under your own rules and gives you a code to pass on."),
      .join = QStringLiteral("Join"),
      .joinHint = QStringLiteral("Enter the code somebody has given you."),
      .roomCode = QStringLiteral("Room code"),
      .emptySeatNote = QStringLiteral(
          "A seat nobody takes is played by the computer, so a table never waits on somebody "
          "who is not coming."),
      .close = QStringLiteral("Close"),
      .retry = QStringLiteral("Try again"),
      .integrityRefusal = QStringLiteral(
          "Online play is not available on this copy of the game: it did not pass the "
          "integrity check. Games against the computer are not affected."),
  };
  return strings;
}

// Returns the same object on each call, which language() relies on when it compares addresses.
const TableStrings& TableStrings::russian() {
  // QStringLiteral produces UTF-16 data at compile time, so the compiler has to read this source
  // as UTF-8 for the Cyrillic to come out right.
  static const TableStrings strings{
      .resumeGame = QStringLiteral("Продолжить игру"),
      .newGame = QStringLiteral("Новая игра"),
      .playOnline = QStringLiteral("Игра по сети"),
      .settings = QStringLiteral("Настройки"),
      .leaveGame = QStringLiteral("Покинуть игру"),
      .rules = QStringLiteral("Правила"),
      .quit = QStringLiteral("Выход"),
      .about = QStringLiteral("О программе"),
      .resetSettingsAndRules = QStringLiteral("Сбросить настройки и правила"),
      .applicationHeader = QStringLiteral("Приложение"),
      .dataHeader = QStringLiteral("Данные"),
      .ok = QStringLiteral("ОК"),
      .cancel = QStringLiteral("Отмена"),
      .back = QStringLiteral("Назад"),
      .gotIt = QStringLiteral("Понятно"),
      .leaveGameTitle = QStringLiteral("Покинуть игру?"),
      .leaveGameBody = QStringLiteral(
          "Остальные продолжат без вас, а за ваше место будет играть компьютер. Вернуться за "
          "этот стол будет нельзя."),
      .leave = QStringLiteral("Покинуть"),
      .quitTitle = QStringLiteral("Выйти?"),
      .quitBody =
          QStringLiteral("Игра закроется. Всё незаконченное сохранится до следующего раза."),
      .resetAllTitle = QStringLiteral("Сбросить настройки и правила?"),
      .resetAllBody =
          QStringLiteral("Все настройки и все договорённости вернутся к значениям по умолчанию."),
      .reset = QStringLiteral("Сбросить"),
      .resetSettings = QStringLiteral("Сбросить настройки"),
      .resetSettingsTitle = QStringLiteral("Сбросить настройки?"),
      .resetSettingsBody = QStringLiteral("Все настройки вернутся к значениям по умолчанию."),
      .endGameTitle = QStringLiteral("Завершить текущую игру?"),
      .endGameBody = QStringLiteral(
          "Партия сдана по текущим правилам, и это из того, что нельзя менять посреди игры. "
          "Изменение завершит игру, и продолжить её будет нельзя."),
      .endGameConfirm = QStringLiteral("Изменить и завершить игру"),
      .endsGameNote = QStringLiteral("Изменение этих настроек завершит текущую игру."),
      .onlineLockedTitle = QStringLiteral("Идёт сетевая игра"),
      .onlineLockedBody = QStringLiteral(
          "Во время сетевой игры нельзя менять правила и соперников: стол общий, и никто из "
          "игроков не может пересдать его в одиночку. Чтобы что-то изменить, сначала завершите "
          "игру."),
      .onlineLockedNote = QStringLiteral("Недоступно во время сетевой игры."),
      .onlineTitle = QStringLiteral("Игра по сети"),
      .onlineIntro = QStringLiteral(
          "Играйте с живыми людьми. Быстрая игра посадит вас за стол с теми, кто уже ждёт, а "
          "комнату вы можете открыть для тех, кого выберете сами."),
      .yourName = QStringLiteral("Ваше имя"),
      .quickMatch = QStringLiteral("Быстрая игра"),
      .quickMatchHint =
          QStringLiteral("Посадит вас за ближайший стол со свободным местом, кто бы за ним ни "
                         "сидел."),
      .createRoom = QStringLiteral("Создать комнату"),
      .createRoomHint =
          QStringLiteral("Откроет стол по вашим правилам и даст код, который можно передать "
                         "другим."),
      .join = QStringLiteral("Войти"),
      .joinHint = QStringLiteral("Введите код, который вам дали."),
      .roomCode = QStringLiteral("Код комнаты"),
      .emptySeatNote = QStringLiteral(
          "За свободное место играет компьютер, так что стол никогда не ждёт того, кто не "
          "придёт."),
      .close = QStringLiteral("Закрыть"),
      .retry = QStringLiteral("Повторить"),
      .integrityRefusal = QStringLiteral(
          "Сетевая игра недоступна на этой копии игры: она не прошла проверку целостности. "
          "Играть с компьютером можно как обычно."),
  };
  return strings;
}

const TableStrings& TableStrings::forLocale(const QLocale& locale) {
  // Territory and script play no part: ru_RU and ru_KZ both give the Russian record, de_AT the
  // English one.
  return locale.language() == QLocale::Russian ? russian() : english();
}

// A name that QLocale cannot interpret becomes its C locale, whose language is not Russian, so it
// ends in English rather than in an error.
const TableStrings& TableStrings::forLanguage(const QString& localeName) {
  return forLocale(QLocale(localeName));
}

// Points at a static record from the start, and setLocale only ever replaces it with another such
// address, so _current is never null and current() can dereference it without a check.
KitStrings::KitStrings(QObject* parent) : QObject(parent), _current(&TableStrings::english()) {}

KitStrings* KitStrings::instance() {
  // Created on first use and never deleted, so the pointer stays valid through program exit. The
  // object has no parent and belongs to the thread of the first call; the QML engine expects its
  // singletons to live in its own thread, so that call should come from there.
  static KitStrings* const strings = new KitStrings;
  return strings;
}

// The QML engine calls this static function to obtain the singleton instead of constructing one
// itself, which the private constructor would not allow. Neither engine argument is needed.
KitStrings* KitStrings::create(QQmlEngine*, QJSEngine*) {
  KitStrings* strings = instance();
  // Without this the engine would treat the returned object as its own and delete it on shutdown,
  // leaving instance() with a dangling pointer.
  QJSEngine::setObjectOwnership(strings, QJSEngine::CppOwnership);
  return strings;
}

QString KitStrings::language() const {
  // Compares addresses, not texts. Whatever is not the Russian record reports "en", so a third
  // language would need its own case here. The call builds the Russian record if nothing has used
  // it before.
  return _current == &TableStrings::russian() ? QStringLiteral("ru") : QStringLiteral("en");
}

void KitStrings::setLocale(const QLocale& locale) {
  const TableStrings* next = &TableStrings::forLocale(locale);
  // Compares records, not locales: going from en_US to de_DE stays on the English record, so
  // nothing is emitted and no binding runs again.
  if (next == _current) return;
  // Set before the signal, because slots and bindings read current() and language() while it is
  // being emitted. A reference taken from current() earlier stays valid but still shows the
  // previous language.
  _current = next;
  emit changed();
}

}  // namespace ledrin::kit
