/*
 * Checks the interface texts in both languages and the rule that picks between them. The fields
 * are mostly read by name through Qt's property system, the same way QML reaches them, so a text
 * that exists in C++ but is not exposed counts as missing. The name list below is kept by hand and
 * drives the checks on order and translation; a new field has to be added there at its proper
 * position. The last test follows the KitStrings singleton through several changes of locale and
 * counts its signals.
 */
#include <QtTest>

#include "table_strings.h"

using ledrin::kit::KitStrings;
using ledrin::kit::TableStrings;

namespace {

// The record's fields in their fixed order.
const char* const kFields[] = {"resumeGame",
                               "newGame",
                               "playOnline",
                               "settings",
                               "leaveGame",
                               "rules",
                               "quit",
                               "about",
                               "resetSettingsAndRules",
                               "applicationHeader",
                               "dataHeader",
                               "ok",
                               "cancel",
                               "back",
                               "gotIt",
                               "leaveGameTitle",
                               "leaveGameBody",
                               "leave",
                               "quitTitle",
                               "quitBody",
                               "resetAllTitle",
                               "resetAllBody",
                               "reset",
                               "resetSettings",
                               "resetSettingsTitle",
                               "resetSettingsBody",
                               "endGameTitle",
                               "endGameBody",
                               "endGameConfirm",
                               "endsGameNote",
                               "onlineLockedTitle",
                               "onlineLockedBody",
                               "onlineLockedNote",
                               "onlineTitle",
                               "onlineIntro",
                               "yourName",
                               "quickMatch",
                               "quickMatchHint",
                               "createRoom",
                               "createRoomHint",
                               "join",
                               "joinHint",
                               "roomCode",
                               "emptySeatNote",
                               "close",
                               "retry",
                               "integrityRefusal"};

// Both members point to string literals, which live as long as the program, so nothing here owns
// memory. The field is a property name as passed to field().
struct QuotedText {
  const char* field;
  const char* english;
};

// The English texts that the screens quote, word for word.
const QuotedText kQuotedEnglish[] = {
    {"resumeGame", "Resume game"},
    {"newGame", "New game"},
    {"playOnline", "Play online"},
    {"settings", "Settings"},
    {"leaveGame", "Leave game"},
    {"rules", "Rules"},
    {"quit", "Quit"},
    {"about", "About"},
    {"resetSettingsAndRules", "Reset settings and rules"},
    {"applicationHeader", "Application"},
    {"dataHeader", "Data"},
    {"ok", "OK"},
    {"cancel", "Cancel"},
    {"back", "Back"},
    {"gotIt", "Got it"},
    {"leaveGameTitle", "Leave the game?"},
    {"leaveGameBody",
     "The others carry on without you, and your seat is played by the computer. You cannot come "
     "back to this table."},
    {"leave", "Leave"},
    {"quitTitle", "Quit?"},
    {"quitBody", "The game closes. Anything unfinished is kept for next time."},
    {"resetAllTitle", "Reset settings and rules?"},
    {"reset", "Reset"},
    {"resetSettings", "Reset settings"},
    {"resetSettingsTitle", "Reset settings?"},
    {"endGameTitle", "End the game in progress?"},
    {"endGameBody",
     "The match was dealt under the current rules, and this is one of the things it cannot be "
     "changed to halfway through. Changing it ends the game, and there will be nothing to "
     "resume."},
    {"endGameConfirm", "Change it and end the game"},
    {"endsGameNote", "Changing these ends a game in progress."},
    {"onlineLockedTitle", "Network game in progress"},
    {"onlineLockedBody",
     "The rules and the opponents cannot be changed while you are playing online — the table is "
     "shared, and no one seat re-deals it. Terminate the game first if you want to change them."},
    {"onlineLockedNote", "Locked while a network game is on."},
    {"onlineTitle", "Play online"},
    {"onlineIntro",
     "Play against other people. Quick match seats you with whoever is waiting; a room is yours "
     "to share with people you choose."},
    {"yourName", "Your name"},
    {"quickMatch", "Quick match"},
    {"quickMatchHint", "Seats you at the next table with room, whoever is at it."},
    {"createRoom", "Create room"},
    {"createRoomHint", "Opens a table under your own rules and gives you a code to pass on."},
    {"join", "Join"},
    {"joinHint", "Enter the code somebody has given you."},
    {"roomCode", "Room code"},
    {"emptySeatNote",
     "A seat nobody takes is played by the computer, so a table never waits on somebody who is "
     "not coming."},
};

// Reads one text by its property name. TableStrings is a plain value and not a QObject, hence
// readOnGadget. An unknown name gives an invalid property and in the end an empty string, so a
// misspelt or unexposed field fails the checks for non-empty text instead of crashing.
QString field(const TableStrings& strings, const char* name) {
  const QMetaObject& meta = TableStrings::staticMetaObject;
  return meta.property(meta.indexOfProperty(name)).readOnGadget(&strings).toString();
}

}  // namespace

class TableStringsTest : public QObject {
  Q_OBJECT
 private slots:
  // QML reads the record through its properties, so a field without one is invisible there.
  void fieldsInOrder() {
    const QMetaObject& meta = TableStrings::staticMetaObject;
    // Comes before the loop because it also keeps the index into kFields within bounds.
    QCOMPARE(meta.propertyCount(), int(std::size(kFields)));
    for (int i = 0; i < meta.propertyCount(); ++i) {
      // QCOMPARE compares the characters of two C strings and not their addresses. Both name and
      // position must match, so two swapped fields fail although the count is right.
      QCOMPARE(meta.property(i).name(), kFields[i]);
    }
  }

  // Every field is filled in both records, and the Russian one is really Russian: a field copied
  // over from the English record, or left at its default, shows up here.
  void everyFieldTranslated() {
    for (const char* name : kFields) {
      const QString english = field(TableStrings::english(), name);
      const QString russian = field(TableStrings::russian(), name);
      // Trimmed first, so a text made only of spaces counts as empty. The name is passed along as
      // the message, since the failure would not otherwise say which field is at fault.
      QVERIFY2(!english.trimmed().isEmpty(), name);
      QVERIFY2(!russian.trimmed().isEmpty(), name);
      QVERIFY2(russian != english, name);
    }
  }

  // Covers only the texts in the quoted list. Others, such as resetAllBody, are merely required to
  // be present and to differ between the languages, so their wording can change without touching
  // this test.
  void quotedEnglishTexts() {
    for (const QuotedText& quoted : kQuotedEnglish) {
      // Decoded as UTF-8 because some texts contain a dash outside ASCII.
      QCOMPARE(field(TableStrings::english(), quoted.field), QString::fromUtf8(quoted.english));
    }
  }

  void choiceByLanguage_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<bool>("russian");
    QTest::newRow("ru") << "ru" << true;
    QTest::newRow("ru_RU") << "ru_RU" << true;
    // Only the language part counts, with either separator and whatever the territory.
    QTest::newRow("ru-UA") << "ru-UA" << true;
    QTest::newRow("en") << "en" << false;
    QTest::newRow("German") << "de_DE" << false;
    // Shares its territory with the ru-UA row above but has another language, so it falls back to
    // English like German does.
    QTest::newRow("Ukrainian is not Russian") << "uk_UA" << false;
    QTest::newRow("deprecated Hebrew code") << "iw" << false;
    QTest::newRow("not a locale") << "xx" << false;
  }
  void choiceByLanguage() {
    QFETCH(QString, locale);
    QFETCH(bool, russian);
    const TableStrings& expected = russian ? TableStrings::russian() : TableStrings::english();
    // Compares addresses, not contents: the shared record itself has to be returned, not a copy
    // that happens to be equal.
    QCOMPARE(&TableStrings::forLanguage(locale), &expected);
  }

  void singletonFollowsTheLocale() {
    KitStrings* strings = KitStrings::instance();
    QSignalSpy changed(strings, &KitStrings::changed);
    // The singleton takes its first language from outside this test, so it is put into a known
    // state first. Whether this call emits changed() depends on that earlier state and is not
    // checked.
    strings->setLocale(QLocale(QStringLiteral("en")));
    QCOMPARE(strings->language(), QStringLiteral("en"));

    strings->setLocale(QLocale(QStringLiteral("ru_RU")));
    QCOMPARE(strings->language(), QStringLiteral("ru"));
    QCOMPARE(strings->current(), TableStrings::russian());
    // Taken as the baseline for the counts below, since the first call may or may not have added a
    // signal of its own.
    const int afterSwitch = changed.count();
    QVERIFY(afterSwitch >= 1);

    // Going from ru_RU to ru changes the locale but not the record.
    strings->setLocale(QLocale(QStringLiteral("ru")));
    QCOMPARE(changed.count(), afterSwitch);  // same record: nothing to redraw

    // What a QML binding to `KitStrings.current.cancel` reads.
    const QVariant current = strings->property("current");
    QCOMPARE(current.value<TableStrings>().cancel, QStringLiteral("Отмена"));

    strings->setLocale(QLocale(QStringLiteral("de")));
    // German has no record of its own and gets the English one. Coming from Russian that is a real
    // change, so exactly one more signal is due.
    QCOMPARE(changed.count(), afterSwitch + 1);
    QCOMPARE(strings->current().cancel, QStringLiteral("Cancel"));
  }
};

QTEST_GUILESS_MAIN(TableStringsTest)
#include "table_strings_test.moc"
