/*
 * Shows the prompt dialogs, the game-over overlay, the score log and the kit's dialog in a real
 * window and checks what they display, where they sit and which answer they give. A fake prompt
 * written in QML stands in for the game's and logs each answer; the views are built from short QML
 * sources, either alone or inside a page with an overlay. Taps and keys are sent to the window, so
 * they pass through the usual hit testing and focus handling. The tap guards read a fake clock
 * that moves only when a test calls arm(), so a test must show its view first, then arm, then
 * answer. Each test and each data row gets a fresh window, which owns everything placed in it.
 */
#include <QtQml/QQmlExtensionPlugin>
#include <QtTest>

#include <QFont>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQmlExpression>
#include <QQuickItem>
#include <QQuickView>
#include <QRegularExpression>
#include <QScopeGuard>
#include <functional>
#include <memory>

#include "app_strings.h"
#include "table_strings.h"
#include "tap_guard.h"

// These are static plugins, which the linker would drop if nothing named them. Without these lines
// the imports of BoardGames and Ledrin.Ui in the QML sources below would not resolve.
Q_IMPORT_QML_PLUGIN(BoardGamesPlugin)
Q_IMPORT_QML_PLUGIN(LedrinI18nPlugin)
Q_IMPORT_QML_PLUGIN(Ledrin_UiPlugin)

using ledrin::app::S;
using ledrin::kit::TapGuard;

namespace {

// A prompt as the views see it: every property of every kind, and answer operations that log
// themselves and, like the game's prompts, refuse a second answer.
const char kFakePrompt[] = R"(
import QtQml
QtObject {
    property string kind
    property bool answered: false
    property var calls: []
    property int valueWrites: 0
    property bool mustOpen: false
    property int initialBid: 100
    property int ceiling: 120
    property int startingHigh: 0
    property int value: 100
    onValueChanged: valueWrites++
    property int contract: 100
    property int award: 0
    property int cost: 0
    property int hiddenContract: 240
    property int auctionContract: 120
    property bool reopensAuction: false
    property int anchor: 0
    property string winnerName
    property bool winnerIsHuman: false
    property var summary: ({})

    function _answer(call) {
        if (answered)
            throw new Error("prompt answered twice")
        answered = true
        calls = calls.concat([call])
    }
    function bid(v) { _answer("bid " + v) }
    function pass() { _answer("pass") }
    function raiseTo(v) { _answer("raiseTo " + v) }
    function keep() { _answer("keep") }
    function distribute() { _answer("distribute") }
    function play() { _answer("play") }
    function playDark() { _answer("playDark") }
    function playNormally() { _answer("playNormally") }
    function backOut() { _answer("backOut") }
    function stayDark() { _answer("stayDark") }
    function ok() { _answer("ok") }
    function take() { _answer("take") }
    function dismiss() { _answer("dismiss") }
    function confirm() { _answer("confirm") }
    function undo() { _answer("undo") }
}
)";

// The page around a prompt overlay: anchors lie at 200 (below the table cards) and 300 (below the
// banner) until the test moves them, and both page actions are logged. The page hands its keys to
// the overlay, as the game table does.
const char kPage[] = R"(
import QtQuick
import Ledrin.Ui
Item {
    id: page
    property alias overlay: overlay
    property var anchorTops: [200, 300]
    property var actions: []
    width: 480
    height: 640
    Keys.onPressed: event => event.accepted = overlay.pressKey(event)
    PromptOverlay {
        id: overlay
        anchors.fill: parent
        anchorY: a => page.anchorTops[a]
        // The band a dialog keeps to, whatever its width.
        dialogTop: width => 40
        dialogBottom: width => 600
        onMainMenuRequested: page.actions = page.actions.concat(["menu " + prompt.answered])
        onPlayAgainRequested: page.actions = page.actions.concat(["again " + prompt.answered])
    }
}
)";

// A kit dialog on a page that logs its answers.
const char kKitDialogPage[] = R"(
import QtQuick
import BoardGames
Item {
    property alias dialog: dialog
    property var answers: []
    anchors.fill: parent
    AppDialog {
        id: dialog
        onAnswered: confirmed => answers = answers.concat([confirmed])
    }
}
)";

// Builds the score log the views take as `history`. The figures follow from hand and seat: hand 3
// gives the scores 0, 60 and 120, and its declarer is seat 0 (3 % 3). Because the scores are
// multiples of 20, no score can be mistaken for hand number 1 or 31 when a test looks rows up by
// their text.
QVariantMap historyWithHands(int hands) {
  QVariantList rows;
  for (int hand = 1; hand <= hands; ++hand) {
    QVariantList cells;
    for (int seat = 0; seat < 3; ++seat)
      cells.append(QVariantMap{{"score", hand * 20 * seat},
                               {"declarer", seat == hand % 3},
                               {"tag", seat == 2 ? "barrel" : ""}});
    rows.append(QVariantMap{{"number", hand},
                            {"outcome", QStringLiteral("You made %1").arg(100 + hand)},
                            {"made", hand % 2 == 0},
                            {"golden", hand == 1},
                            {"cells", cells}});
  }
  // With no hands the rows stay empty, `empty` is true and the bolts row is an invalid QVariant
  // rather than an empty map, so the table can tell that there is no such row to show.
  return {{"empty", hands == 0},
          {"emptyText", "No hands have been played yet."},
          {"handTitle", "Hand"},
          {"names", QStringList{"You", "Mira", "Oskar"}},
          {"rows", rows},
          {"boltsRow", hands == 0 ? QVariant()
                                  : QVariantMap{{"label", "Bolts this match"},
                                                {"bolts", QVariantList{0, 2, 1}}}}};
}

// One finished hand with a gain, a zero and a loss. The change is ready-made text, so its sign
// travels separately in `negative`. No row has a `bolt` entry; roundOverShowsTheBoltsTaken adds
// one to a single row and relies on the others lacking it.
QVariantMap roundSummary() {
  const auto row = [](const char* name, bool declarer, const char* change, bool negative,
                      int total) {
    return QVariantMap{{"name", name},  {"declarer", declarer}, {"breakdown", "62 + 40 = 102"},
                       {"note", ""},    {"change", change},     {"negative", negative},
                       {"total", total}};
  };
  return {{"title", "Round over"},
          {"headline", "You made the contract"},
          {"icon", "complete"},
          {"contractLine", "Contract: 100"},
          {"rows",
           QVariantList{row("You", true, "+100", false, 340), row("Mira", false, "0", false, 120),
                        row("Oskar", false, "-120", true, 80)}}};
}

// A finished match: the winner is given as a seat index, the standings are already in order of
// place, and the log holds eight hands.
QVariantMap matchSummary() {
  QVariantList standings;
  standings.append(QVariantMap{{"place", 1}, {"name", "You"}, {"score", 1000}, {"winner", true}});
  standings.append(QVariantMap{{"place", 2}, {"name", "Mira"}, {"score", 640}, {"winner", false}});
  standings.append(QVariantMap{{"place", 3}, {"name", "Oskar"}, {"score", 415}, {"winner", false}});
  return {{"headline", "You win!"},
          {"winner", 0},
          {"standingsTitle", "Final standings"},
          {"standings", standings},
          {"history", historyWithHands(8)}};
}

// A type defined in QML gets a class name with a generated suffix, so only the start can be
// compared. The price is that a prefix also matches longer names: "QQuickText" would accept a
// QQuickTextEdit too.
bool isA(const QObject* object, const char* type) {
  return QString::fromLatin1(object->metaObject()->className()).startsWith(QLatin1String(type));
}

// Walks the tree depth first, a parent before its children, and goes on below an item that
// matched. The results therefore come in the order the items stand in the tree, which the tests
// use when they compare whole lists of button labels.
void collect(QQuickItem* item, const std::function<bool(QQuickItem*)>& wanted,
             QList<QQuickItem*>& found) {
  if (wanted(item)) found.append(item);
  for (QQuickItem* child : item->childItems()) collect(child, wanted, found);
}

// isVisible() is false for an item under a hidden parent, so hidden branches drop out as a whole.
// It says nothing about clipping: a row scrolled out of a list still counts as visible here, and
// tests that care must compare positions.
QList<QQuickItem*> visibleItems(QQuickItem* root, const char* type) {
  QList<QQuickItem*> found;
  collect(
      root, [type](QQuickItem* item) { return item->isVisible() && isA(item, type); }, found);
  return found;
}

// Reads the `text` property by name, so it works for buttons and plain texts alike; an item of a
// type without that property would contribute an empty string.
QStringList labels(QQuickItem* root, const char* type) {
  QStringList texts;
  for (QQuickItem* item : visibleItems(root, type)) texts.append(item->property("text").toString());
  return texts;
}

// The labels of the buttons the keyboard's ring stands around.
QStringList ringedLabels(QQuickItem* root) {
  // A ring is a child of the button it surrounds, so the label is read from the ring's parent. An
  // empty list means that no ring is showing.
  QStringList ringed;
  for (QQuickItem* ring : visibleItems(root, "FocusRing"))
    ringed.append(ring->parentItem()->property("text").toString());
  return ringed;
}

}  // namespace

// QTest calls init() and cleanup() around every test function and every data row, so nothing but
// the static clock value outlives a row, and init() sets that back.
class PromptViewsTest : public QObject {
  Q_OBJECT

  static inline qint64 _now = 0;
  // Owns the QML engine, and is made the parent of the prompts and, through its content item, of
  // the placed items. Resetting it ends all of them at once, so pointers kept by a test must not
  // be used after cleanup().
  std::unique_ptr<QQuickView> _window;

  QQmlEngine* engine() { return _window->engine(); }

  // Makes a fake prompt whose `fields` replace the defaults in kFakePrompt. They are set as
  // initial properties, before creation completes. Fields left out keep their defaults, so a bare
  // bid prompt runs from 100 to 120.
  QObject* makePrompt(const QVariantMap& fields) {
    QQmlComponent component(engine());
    component.setData(kFakePrompt, QUrl());
    QObject* prompt = component.createWithInitialProperties(fields);
    // QVERIFY expands to a plain return and cannot stand in a function that returns a value. A
    // source that does not compile is an error in the test itself, so the run stops here with the
    // QML message.
    if (!prompt) qFatal("%s", qPrintable(component.errorString()));
    // The prompt is not a visual item and would otherwise have no owner; the window now deletes it
    // at the end of the test.
    prompt->setParent(_window.get());
    return prompt;
  }

  // Builds a QML object from source and puts it on the window.
  QQuickItem* place(const QByteArray& source, const QVariantMap& properties) {
    QQmlComponent component(engine());
    component.setData(source, QUrl());
    QObject* object = component.createWithInitialProperties(properties);
    if (!object) qFatal("%s", qPrintable(component.errorString()));
    auto* item = qobject_cast<QQuickItem*>(object);
    // Two separate parents are needed: the QObject parent decides who deletes the item, the parent
    // item puts it in the scene. Without the second it would never be drawn or receive a tap.
    item->setParent(_window->contentItem());
    item->setParentItem(_window->contentItem());
    return item;
  }

  // A view of the module by its type name, as wide as the window.
  QQuickItem* show(const char* type, QVariantMap properties) {
    // The view stands alone, with no page to anchor it, so it needs a width from somewhere. A
    // width passed by the caller wins, as in the game-over layout test; a height is set only if
    // the caller gives one.
    if (!properties.contains(QStringLiteral("width")))
      properties.insert(QStringLiteral("width"), _window->width());
    return place(QByteArray("import Ledrin.Ui\n") + type + " {}", properties);
  }

  // Puts `prompt` on the overlay of a fresh page. The restart offer is set first, so it already
  // holds when the prompt arrives.
  QQuickItem* showPage(QObject* prompt, bool offerRestart = false) {
    QQuickItem* page = place(kPage, {});
    QObject* overlay = page->property("overlay").value<QObject*>();
    overlay->setProperty("offerRestart", offerRestart);
    overlay->setProperty("prompt", QVariant::fromValue(prompt));
    return page;
  }

  static QQuickItem* overlayOf(QQuickItem* page) {
    return page->property("overlay").value<QQuickItem*>();
  }
  // The view that the overlay holds for its current prompt, or null when it has none. Ask again
  // after changing the prompt: an earlier pointer belongs to the previous view.
  static QQuickItem* viewOf(QQuickItem* page) {
    return overlayOf(page)->property("view").value<QQuickItem*>();
  }

  // Moves the fake clock past the arming delay of every guard shown so far.
  static void arm() { _now += TapGuard::kArmingMs + 100; }

  // Clicks the middle of the item through the window, not by calling the item, so a disabled,
  // covered or off-screen item does not get the tap. That is what makes the checks on disabled pad
  // keys and unarmed buttons meaningful.
  void tap(QQuickItem* item) {
    const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    QTest::mouseClick(_window.get(), Qt::LeftButton, {}, centre.toPoint());
  }

  // Finds the first visible DialogButton whose label matches exactly, or null. Labels are compared
  // in the current language, which is English unless a test changes it.
  static QQuickItem* button(QQuickItem* root, const QString& text) {
    for (QQuickItem* item : visibleItems(root, "DialogButton"))
      if (item->property("text").toString() == text) return item;
    return nullptr;
  }

  // A missing button fails the test, but QVERIFY2 returns only from this helper. The calling test
  // runs on to its next check.
  void tapButton(QQuickItem* root, const QString& text) {
    QQuickItem* found = button(root, text);
    QVERIFY2(found, qPrintable(QStringLiteral("no button \"%1\"").arg(text)));
    tap(found);
  }

  // The answers logged so far, oldest first. An empty list means that the prompt has not been
  // answered through one of its operations.
  static QStringList calls(QObject* prompt) { return prompt->property("calls").toStringList(); }

  // Opens a kit dialog with `properties` on an active window, so that it has the keyboard; the
  // page is returned, its `dialog` open.
  QQuickItem* openKitDialog(const QVariantMap& properties) {
    QQuickItem* page = place(kKitDialogPage, {});
    auto* dialog = page->property("dialog").value<QObject*>();
    // The properties are set before open(), so the dialog comes up with its final texts and
    // buttons.
    for (auto field = properties.begin(); field != properties.end(); ++field)
      dialog->setProperty(field.key().toUtf8(), field.value());
    _window->requestActivate();
    // Timeouts in this helper only warn, because it returns a value and cannot use QVERIFY. The
    // checks of the calling test then show the failure.
    if (!QTest::qWaitForWindowActive(_window.get())) qWarning("the window is not active");
    QMetaObject::invokeMethod(dialog, "open");
    if (!QTest::qWaitFor([dialog] { return dialog->property("opened").toBool(); }))
      qWarning("the dialog did not open");
    return page;
  }
  static QObject* dialogOf(QQuickItem* page) {
    return page->property("dialog").value<QObject*>();
  }
  // The booleans the dialog reported, in order: true for confirm or OK, false for Cancel or
  // Escape. Tests compare the whole list, so a second report is noticed as well.
  static QVariantList answersOf(QQuickItem* page) {
    return page->property("answers").toList();
  }
  // The texts the open dialog shows, title, body and buttons.
  static QStringList dialogTexts(QQuickItem* page) {
    auto* panel = dialogOf(page)->property("contentItem").value<QQuickItem*>();
    return labels(panel, "QQuickText");
  }

 private slots:
  void initTestCase() {
    S::setLocale(QStringLiteral("en"));
    // A substitute is used where the named family is not installed. Fixing the substitutes keeps
    // text widths, and with them wrapping and cutting, from depending on whatever default font the
    // machine would pick.
    QFont::insertSubstitution(QStringLiteral("Aeromatics"), QStringLiteral("DejaVu Sans"));
    QFont::insertSubstitution(QStringLiteral("Ropa"), QStringLiteral("DejaVu Sans Condensed"));
    // From here on the tap guards see only `_now`. A slow machine cannot arm a button by itself,
    // and a test that forgets arm() gets no answer. Animations and the pad's key repeat still run
    // in real time, which is why some checks wait with QTRY or qWait.
    TapGuard::setClock([] { return _now; });
  }

  void init() {
    // Two answers to one prompt always show up as this error from the fake.
    QTest::failOnWarning(QRegularExpression(QStringLiteral("answered twice")));
    // Undoes the arm() calls of the previous test, so every test starts at the same clock time.
    _now = 10'000;
    _window = std::make_unique<QQuickView>();
    // The resource path under which Qt's build places QML modules. A new engine is made with each
    // window, so the path has to be added each time.
    _window->engine()->addImportPath(QStringLiteral("qrc:/qt/qml"));
    // The same size as the page in kPage, which lies at the origin; positions on the page and in
    // the window are therefore the same.
    _window->resize(480, 640);
    _window->show();
    QVERIFY(QTest::qWaitForWindowExposed(_window.get()));
  }

  // QTest runs this even after a failed check, so a test that returned early leaves no window
  // behind to cover the next one.
  void cleanup() { _window.reset(); }

  // The deciding comparison is ceiling against initialBid. With 100 and 120 a bid is possible, and
  // having to open removes Pass; with 100 and 95 no bid is possible, and Pass is the only button
  // even for a player who must open.
  void bidDialogOffersWhatTheHandAllows_data() {
    QTest::addColumn<bool>("mustOpen");
    QTest::addColumn<int>("initialBid");
    QTest::addColumn<int>("ceiling");
    QTest::addColumn<int>("startingHigh");
    QTest::addColumn<QStringList>("buttons");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("call");

    QTest::newRow("must open") << true << 100 << 120 << 0 << QStringList{"Declare"} << QString()
                               << "bid 100";
    // Someone has already bid 105, so the dialog names that contract and starts at 110. Pass comes
    // first in the row and is therefore the button this case taps.
    QTest::newRow("may pass") << false << 110 << 130 << 105 << QStringList{"Pass", "Declare"}
                              << "Highest contract: 105"
                              << "pass";
    QTest::newRow("must open, nothing reachable")
        << true << 100 << 95 << 0 << QStringList{"Pass"} << "Your hand cannot back 100."
        << "pass";
    // There is a highest contract here, 115, but the dialog must say only that the hand cannot
    // back 120.
    QTest::newRow("nothing reachable")
        << false << 120 << 115 << 115 << QStringList{"Pass"} << "Your hand cannot back 120."
        << "pass";
  }

  // Shows the dialog alone, without page or overlay, and checks buttons, text and pad before it
  // answers. The prompt's value starts at initialBid, so declaring without touching the pad bids
  // exactly that.
  void bidDialogOffersWhatTheHandAllows() {
    QFETCH(bool, mustOpen);
    QFETCH(int, initialBid);
    QFETCH(int, ceiling);
    QFETCH(int, startingHigh);
    QFETCH(QStringList, buttons);
    QFETCH(QString, message);
    QFETCH(QString, call);

    QObject* prompt = makePrompt({{"kind", "bid"},
                                  {"mustOpen", mustOpen},
                                  {"initialBid", initialBid},
                                  {"ceiling", ceiling},
                                  {"startingHigh", startingHigh},
                                  {"value", initialBid}});
    QQuickItem* view = show("BidDialog", {{"prompt", QVariant::fromValue(prompt)}});
    QVERIFY(view);

    QCOMPARE(labels(view, "DialogButton"), buttons);
    const QStringList texts = labels(view, "QQuickText");
    if (!message.isEmpty()) QVERIFY2(texts.contains(message), qPrintable(texts.join(" | ")));
    // The pad appears only when there is at least one value to choose: 110 to 130 gives one pad,
    // 100 with a ceiling of 95 gives none.
    QCOMPARE(visibleItems(view, "BidPad").size(), ceiling >= initialBid ? 1 : 0);
    // A startingHigh of 0 means that nobody has bid, so there is no contract to name. The
    // remaining case, a reachable bid over 105, is covered by the message check above.
    if (ceiling < initialBid || startingHigh == 0)
      QVERIFY(!texts.join(" ").contains(QLatin1String("Highest contract")));

    // Comes after the view is shown, since a guard counts its delay from then on; moving the clock
    // earlier would leave the buttons unarmed.
    arm();
    tapButton(view, buttons.first());
    QCOMPARE(calls(prompt), QStringList{call});
  }

  // Starts at 100 with a ceiling of 112, which is not a whole number of steps of five away, so the
  // last step has to be cut short.
  void holdingPlusStopsAtTheCeiling() {
    QObject* prompt =
        makePrompt({{"kind", "bid"}, {"initialBid", 100}, {"ceiling", 112}, {"value", 100}});
    QQuickItem* view = show("BidDialog", {{"prompt", QVariant::fromValue(prompt)}});
    auto* plus = view->findChild<QQuickItem*>(QStringLiteral("up"));
    QVERIFY(plus);
    // A baseline, so that writes made while the prompt and the view were being set up are not
    // counted as steps.
    const int writesBefore = prompt->property("valueWrites").toInt();

    const QPoint centre =
        plus->mapToScene(QPointF(plus->width() / 2, plus->height() / 2)).toPoint();
    // No arm() before this press: the pad's keys work at once, and only the buttons that answer
    // are guarded. The button stays down until the release below, so the later steps come from the
    // key's own repeat.
    QTest::mousePress(_window.get(), Qt::LeftButton, {}, centre);
    QCOMPARE(prompt->property("value").toInt(), 105);  // the first step comes at once
    QTRY_COMPARE(prompt->property("value").toInt(), 112);

    // 105, 110 and the clamped 112; held on, the key is spent and reports nothing more.
    QCOMPARE(prompt->property("valueWrites").toInt() - writesBefore, 3);
    QVERIFY(!plus->isEnabled());
    // Real time in which a repeat that was still running would write again and raise the count
    // above three.
    QTest::qWait(350);
    QCOMPARE(prompt->property("valueWrites").toInt() - writesBefore, 3);
    QTest::mouseRelease(_window.get(), Qt::LeftButton, {}, centre);

    arm();
    tapButton(view, QStringLiteral("Declare"));
    QCOMPARE(calls(prompt), QStringList{"bid 112"});
  }

  // « and » jump to the ends, every step is clamped into the range, and a key that cannot move
  // the value reports nothing.
  void padJumpsAndClamps() {
    // The handler stores each reported value back into `value`, so the next key starts from it.
    // `reports` holds only what the pad announced, which lets the test see keys that did nothing.
    QQuickItem* pad = place(R"(
        import Ledrin.Ui
        BidPad {
            property var reports: []
            min: 100
            max: 112
            value: 110
            onChanged: next => { reports = reports.concat([next]); value = next }
        })",
                            {});
    QVERIFY(pad);
    const auto key = [pad](const char* name) { return pad->findChild<QQuickItem*>(name); };
    // From 110, up is cut from 115 to 112; the second up and last are already at the end and stay
    // silent; first goes to 100, where down and first are silent; last returns to 112. That makes
    // the first three reports 112, 100 and 112.
    for (const char* name : {"up", "up", "last", "first", "down", "first", "last"}) tap(key(name));
    QVERIFY(!key("up")->isEnabled() && !key("last")->isEnabled());
    // Two above the minimum, so a full step down would give 97; the pad must report 100 instead.
    pad->setProperty("value", 102);
    tap(key("down"));
    QCOMPARE(pad->property("reports").toList(), (QVariantList{112, 100, 112, 100}));
    QVERIFY(!key("down")->isEnabled() && !key("first")->isEnabled());
  }

  // What counts is where the pad ends compared with the contract of 100, not whether it was
  // touched: 110 and back to 100 keeps the contract, just like no move at all.
  void raiseKeepsUnlessThePadMovedUp_data() {
    QTest::addColumn<QVariantList>("moves");
    QTest::addColumn<QString>("call");
    QTest::newRow("untouched") << QVariantList{} << "keep";
    QTest::newRow("raised") << QVariantList{105} << "raiseTo 105";
    QTest::newRow("raised to the ceiling") << QVariantList{105, 120} << "raiseTo 120";
    QTest::newRow("raised and lowered again") << QVariantList{110, 100} << "keep";
  }

  void raiseKeepsUnlessThePadMovedUp() {
    QFETCH(QVariantList, moves);
    QFETCH(QString, call);
    QObject* prompt =
        makePrompt({{"kind", "raise"}, {"contract", 100}, {"ceiling", 120}, {"value", 100}});
    QQuickItem* view = show("RaiseDialog", {{"prompt", QVariant::fromValue(prompt)}});
    QQuickItem* pad = visibleItems(view, "BidPad").value(0);
    QVERIFY(pad);
    // Calls the pad's own function instead of tapping its keys, so a row can jump to any value.
    // The argument is passed as a QVariant because that is the type of an untyped parameter of a
    // QML function.
    for (const QVariant& target : moves)
      QMetaObject::invokeMethod(pad, "moveTo", Q_ARG(QVariant, target));
    arm();
    tapButton(view, QStringLiteral("OK"));
    QCOMPARE(calls(prompt), QStringList{call});
  }

  // The sentence about giving up has two forms, chosen by the cost: 0 reads as costing nothing, 60
  // names the loss. The opponents' award appears in both.
  void distributionSaysWhatGivingUpCosts_data() {
    QTest::addColumn<int>("cost");
    QTest::addColumn<int>("award");
    QTest::addColumn<QString>("giveUp");
    QTest::newRow("free") << 0 << 40 << "Costs you nothing. Each opponent gets 40.";
    QTest::newRow("costly") << 60 << 30 << "You lose 60. Each opponent gets 30.";
  }

  void distributionSaysWhatGivingUpCosts() {
    QFETCH(int, cost);
    QFETCH(int, award);
    QFETCH(QString, giveUp);
    QObject* prompt =
        makePrompt({{"kind", "distribute"}, {"contract", 120}, {"cost", cost}, {"award", award}});
    QQuickItem* view = show("DistributeDialog", {{"prompt", QVariant::fromValue(prompt)}});
    const QStringList texts = labels(view, "QQuickText");
    QVERIFY2(texts.contains(giveUp), qPrintable(texts.join(" | ")));
    // The other half of the choice, with the contract of 120 filled in; it is the same in both
    // rows.
    QVERIFY(texts.contains("Make 120 and you gain it. Fall short and you lose it."));
    QCOMPARE(labels(view, "DialogButton"), (QStringList{"Give up", "Play"}));
    arm();
    tapButton(view, QStringLiteral("Give up"));
    QCOMPARE(calls(prompt), QStringList{"distribute"});
  }

  // Through the page's overlay: the view each kind gets, where it sits, and the answer its button
  // gives.
  void everyPromptGetsItsViewAndAnswer_data() {
    QTest::addColumn<QVariantMap>("fields");
    QTest::addColumn<QString>("view");
    QTest::addColumn<int>("anchor");  // -1: centred in the dialog band on the 40 % scrim
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("call");

    QTest::newRow("bid") << QVariantMap{{"kind", "bid"}} << "BidDialog" << 0 << "Declare"
                         << "bid 100";
    QTest::newRow("raise") << QVariantMap{{"kind", "raise"}} << "RaiseDialog" << -1 << "OK"
                           << "keep";
    QTest::newRow("distribute") << QVariantMap{{"kind", "distribute"}} << "DistributeDialog" << -1
                                << "Play"
                                << "play";
    QTest::newRow("hidden game") << QVariantMap{{"kind", "hiddenGame"}} << "HiddenGameDialog" << -1
                                 << "Play normally"
                                 << "playNormally";
    QTest::newRow("unhide: back out")
        << QVariantMap{{"kind", "unhide"}, {"anchor", 0}} << "UnhidePanel" << 0 << "Back out"
        << "backOut";
    // The label carries hiddenContract, 240, and not the auction's contract.
    QTest::newRow("unhide: stay dark") << QVariantMap{{"kind", "unhide"}, {"hiddenContract", 240}}
                                       << "UnhidePanel" << 0 << "Stay dark (240)"
                                       << "stayDark";
    // For this kind the prompt's own `anchor` field chooses the place: 0 is below the table cards,
    // 1 below the banner.
    QTest::newRow("acknowledge below the cards")
        << QVariantMap{{"kind", "acknowledge"}, {"anchor", 0}} << "AnchoredButtons" << 0 << "OK"
        << "ok";
    QTest::newRow("acknowledge below the banner")
        << QVariantMap{{"kind", "acknowledge"}, {"anchor", 1}} << "AnchoredButtons" << 1 << "OK"
        << "ok";
    // The prompt asks for anchor 1, yet 0 is expected: this kind sits below the table cards
    // whatever the field says.
    QTest::newRow("take the widow")
        << QVariantMap{{"kind", "takeWidow"}, {"anchor", 1}} << "AnchoredButtons" << 0 << "OK"
        << "take";
    QTest::newRow("confirm the discard: undo")
        << QVariantMap{{"kind", "discardConfirm"}} << "AnchoredButtons" << 0 << "Undo"
        << "undo";
    // Acknowledging, taking the widow and confirming the discard share one view type and the label
    // OK, but each must call its own operation: ok, take and confirm. Only the logged call tells
    // them apart.
    QTest::newRow("confirm the discard: OK")
        << QVariantMap{{"kind", "discardConfirm"}} << "AnchoredButtons" << 0 << "OK"
        << "confirm";
    QTest::newRow("auction won") << QVariantMap{{"kind", "auctionWon"},
                                                {"winnerName", "Mira"},
                                                {"contract", 110}}
                                 << "AuctionWonDialog" << -1 << "OK"
                                 << "dismiss";
    QTest::newRow("round over") << QVariantMap{{"kind", "roundOver"}, {"summary", roundSummary()}}
                                << "RoundOverDialog" << -1 << "OK"
                                << "dismiss";
  }

  // Checks in turn that the overlay picked the right view type, that it put the view in the right
  // place and that the named button calls the right operation exactly once.
  void everyPromptGetsItsViewAndAnswer() {
    QFETCH(QVariantMap, fields);
    QFETCH(QString, view);
    QFETCH(int, anchor);
    QFETCH(QString, button);
    QFETCH(QString, call);

    QObject* prompt = makePrompt(fields);
    QQuickItem* page = showPage(prompt);
    QQuickItem* shown = viewOf(page);
    QVERIFY(shown);
    QVERIFY2(isA(shown, view.toLatin1()), shown->metaObject()->className());

    const qreal top = shown->mapToItem(page, QPointF(0, 0)).y();
    if (anchor < 0) {
      QVERIFY(!overlayOf(page)->property("anchored").toBool());
      // The page's dialog band runs from 40 to 600, so 560 are available. A view 200 high starts
      // at 40 + 180 = 220; one higher than the band starts at 40 rather than above it.
      QCOMPARE(top, 40 + std::max(0.0, (560 - shown->height()) / 2));
    } else {
      QVERIFY(overlayOf(page)->property("anchored").toBool());
      // Matches the anchorTops of kPage: anchor 0 gives 200 and anchor 1 gives 300.
      QCOMPARE(top, 200.0 + 100 * anchor);
    }

    arm();
    tapButton(shown, button);
    QCOMPARE(calls(prompt), QStringList{call});
  }

  // Keys at the table: once the buttons are armed, Enter, Return and Space press the view's default
  // button, the cautious one where a key alone should not decide much; the bid pad takes + and –,
  // the arrows up and down and typed digits. The pads run from 100 to 120.
  void keysAnswerThroughTheDefaultButton_data() {
    QTest::addColumn<QVariantMap>("fields");
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<QString>("call");
    const QList<int> enter{Qt::Key_Return};
    QTest::newRow("bid: declare") << QVariantMap{{"kind", "bid"}} << enter << "bid 100";
    // Up twice and down once from 100: 105, 110, 105.
    QTest::newRow("bid: a step up")
        << QVariantMap{{"kind", "bid"}}
        << QList<int>{Qt::Key_Plus, Qt::Key_Plus, Qt::Key_Minus, Qt::Key_Enter} << "bid 105";
    QTest::newRow("bid: typed") << QVariantMap{{"kind", "bid"}}
                                << QList<int>{Qt::Key_1, Qt::Key_1, Qt::Key_5, Qt::Key_Space}
                                << "bid 115";
    // The digits make 190, and the pad brings that down to the ceiling of 120.
    QTest::newRow("bid: typed past the ceiling")
        << QVariantMap{{"kind", "bid"}}
        << QList<int>{Qt::Key_1, Qt::Key_9, Qt::Key_0, Qt::Key_Return} << "bid 120";
    // The opening of 125 is above the default ceiling of 120, so there is nothing to raise. Plus
    // must be harmless, and Return falls to Pass, the only button left.
    QTest::newRow("bid: out of reach passes")
        << QVariantMap{{"kind", "bid"}, {"initialBid", 125}, {"value", 125}}
        << QList<int>{Qt::Key_Plus, Qt::Key_Return} << "pass";
    QTest::newRow("bid: End and Home jump like » and «")
        << QVariantMap{{"kind", "bid"}} << QList<int>{Qt::Key_End, Qt::Key_Return} << "bid 120";
    QTest::newRow("bid: Home after a step")
        << QVariantMap{{"kind", "bid"}} << QList<int>{Qt::Key_Plus, Qt::Key_Home, Qt::Key_Return}
        << "bid 100";
    QTest::newRow("raise: keep") << QVariantMap{{"kind", "raise"}} << enter << "keep";
    QTest::newRow("raise: up") << QVariantMap{{"kind", "raise"}}
                               << QList<int>{Qt::Key_Up, Qt::Key_Return} << "raiseTo 105";
    QTest::newRow("distribute: play") << QVariantMap{{"kind", "distribute"}} << enter << "play";
    // The cautious default: a key alone plays normally, and playing dark takes a deliberate move
    // to the other button.
    QTest::newRow("hidden game: normally")
        << QVariantMap{{"kind", "hiddenGame"}} << enter << "playNormally";
    QTest::newRow("unhide: stay dark") << QVariantMap{{"kind", "unhide"}} << enter << "stayDark";
    QTest::newRow("acknowledge") << QVariantMap{{"kind", "acknowledge"}} << enter << "ok";
    QTest::newRow("take the widow") << QVariantMap{{"kind", "takeWidow"}} << enter << "take";
    QTest::newRow("confirm the discard")
        << QVariantMap{{"kind", "discardConfirm"}} << enter << "confirm";
    QTest::newRow("auction won") << QVariantMap{{"kind", "auctionWon"}, {"winnerName", "Mira"}}
                                 << enter << "dismiss";
    QTest::newRow("round over") << QVariantMap{{"kind", "roundOver"}, {"summary", roundSummary()}}
                                << enter << "dismiss";
  }
  void keysAnswerThroughTheDefaultButton() {
    QFETCH(QVariantMap, fields);
    QFETCH(QList<int>, keys);
    QFETCH(QString, call);
    QObject* prompt = makePrompt(fields);
    QQuickItem* page = showPage(prompt);
    _window->requestActivate();
    QVERIFY(QTest::qWaitForWindowActive(_window.get()));
    // The page, not a button, receives the keys and passes them to the overlay through pressKey.
    // The window must be active first, or focus inside it has no effect.
    page->forceActiveFocus();

    // Return before the delay is over must be ignored, as a tap would be. The same key answers in
    // most rows after arm(), so this shows that the guard covers keys too.
    QTest::keyClick(_window.get(), Qt::Key_Return);
    QCOMPARE(calls(prompt), QStringList{});
    arm();
    for (int key : keys) QTest::keyClick(_window.get(), Qt::Key(key));
    // A single entry also proves that the step and digit keys before the last one answered
    // nothing.
    QCOMPARE(calls(prompt), QStringList{call});
  }

  // Every answer is in reach of the keyboard: Tab (or Shift+Tab, or an arrow in a dialog) moves
  // a ring from the default button to the others, Enter presses the ringed one, and only the
  // ringed button shows a ring.
  void tabReachesEveryAnswer_data() {
    QTest::addColumn<QVariantMap>("fields");
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<QString>("ringed");
    QTest::addColumn<QString>("call");
    // The expected label is fetched here rather than written out. Data functions run after
    // initTestCase(), so the language is already set.
    QTest::newRow("bid: pass") << QVariantMap{{"kind", "bid"}} << QList<int>{Qt::Key_Tab}
                               << S::bidPass() << "pass";
    // With two buttons, two Tabs come full circle: from Declare to Pass and back to Declare.
    QTest::newRow("bid: round and back")
        << QVariantMap{{"kind", "bid"}} << QList<int>{Qt::Key_Tab, Qt::Key_Tab} << S::bidBid()
        << "bid 100";
    // Play is the default and Give up stands before it, so Shift+Tab and the left arrow both lead
    // to Give up.
    QTest::newRow("distribute: give up")
        << QVariantMap{{"kind", "distribute"}} << QList<int>{Qt::Key_Backtab} << S::bidDistribute()
        << "distribute";
    QTest::newRow("distribute: arrow")
        << QVariantMap{{"kind", "distribute"}} << QList<int>{Qt::Key_Left} << S::bidDistribute()
        << "distribute";
    QTest::newRow("hidden game: dark") << QVariantMap{{"kind", "hiddenGame"}}
                                       << QList<int>{Qt::Key_Tab} << S::hiddenYes() << "playDark";
    QTest::newRow("gift undo") << QVariantMap{{"kind", "discardConfirm"}} << QList<int>{Qt::Key_Tab}
                               << S::commonUndo() << "undo";
    QTest::newRow("unhide: back out") << QVariantMap{{"kind", "unhide"}} << QList<int>{Qt::Key_Tab}
                                      << S::unhideBackOut() << "backOut";
  }
  void tabReachesEveryAnswer() {
    QFETCH(QVariantMap, fields);
    QFETCH(QList<int>, keys);
    QFETCH(QString, ringed);
    QFETCH(QString, call);
    QObject* prompt = makePrompt(fields);
    QQuickItem* page = showPage(prompt);
    _window->requestActivate();
    QVERIFY(QTest::qWaitForWindowActive(_window.get()));
    page->forceActiveFocus();
    // The default button has no ring until the keyboard is used to move, although Enter would
    // already press it once armed.
    QCOMPARE(ringedLabels(viewOf(page)), QStringList());

    arm();
    for (int key : keys) QTest::keyClick(_window.get(), Qt::Key(key));
    QCOMPARE(ringedLabels(viewOf(page)), QStringList{ringed});
    // Moving the ring must not answer anything; only the Return that follows does.
    QCOMPARE(calls(prompt), QStringList{});
    QTest::keyClick(_window.get(), Qt::Key_Return);
    QCOMPARE(calls(prompt), QStringList{call});
  }

  // The page's anchors move with the table; the overlay reads them again at every table move.
  void anchoredViewsFollowTheTable() {
    QObject* prompt = makePrompt({{"kind", "takeWidow"}});
    QQuickItem* page = showPage(prompt);
    QQuickItem* overlay = overlayOf(page);
    QCOMPARE(viewOf(page)->mapToItem(page, QPointF(0, 0)).y(), 200.0);

    // Changes one element inside the array, which sends no change signal for anchorTops. Nothing
    // tells the overlay to read the anchor again until tableMoves changes two lines further on.
    // The expression is evaluated in the page's own context so that the name resolves.
    QQmlExpression move(engine()->contextForObject(page), page,
                        QStringLiteral("anchorTops[0] = 260"));
    move.evaluate();
    overlay->setProperty("tableMoves", 1);
    QCOMPARE(viewOf(page)->mapToItem(page, QPointF(0, 0)).y(), 260.0);

    // An invalid QVariant takes the prompt away; the overlay must then hide and give up its view,
    // not just leave it empty.
    overlay->setProperty("prompt", QVariant());
    QVERIFY(!overlay->isVisible());
    QVERIFY(!viewOf(page));
  }

  // The tap that answered one prompt must not answer the next, even one of the same kind.
  void aNewPromptGetsAFreshDisarmedView() {
    // Both prompts are of the same kind, so the overlay cannot rely on a change of kind to decide
    // that a new view is due.
    QObject* first = makePrompt({{"kind", "acknowledge"}});
    QObject* second = makePrompt({{"kind", "acknowledge"}});
    QQuickItem* page = showPage(first);
    arm();
    tapButton(viewOf(page), QStringLiteral("OK"));

    overlayOf(page)->setProperty("prompt", QVariant::fromValue(second));
    // The clock has not moved since the new prompt came, so its guard is still unarmed although
    // the previous view's was armed. The view is fetched again because the old one belonged to the
    // first prompt.
    tapButton(viewOf(page), QStringLiteral("OK"));
    QCOMPARE(calls(second), QStringList{});
    arm();
    tapButton(viewOf(page), QStringLiteral("OK"));
    QCOMPARE(calls(first), QStringList{"ok"});
    QCOMPARE(calls(second), QStringList{"ok"});
  }

  // The second tap falls either on the same button or on the other one. In both cases the first
  // answer stands, so the whole view must be spent and not just the button that was pressed.
  void aQuickDoubleTapAnswersOnce_data() {
    QTest::addColumn<QVariantMap>("fields");
    QTest::addColumn<QStringList>("taps");
    QTest::addColumn<QString>("call");
    QTest::newRow("declare twice")
        << QVariantMap{{"kind", "bid"}} << QStringList{"Declare", "Declare"} << "bid 100";
    QTest::newRow("OK twice") << QVariantMap{{"kind", "acknowledge"}} << QStringList{"OK", "OK"}
                              << "ok";
    QTest::newRow("play dark twice") << QVariantMap{{"kind", "hiddenGame"}}
                                     << QStringList{"Play dark", "Play dark"} << "playDark";
    QTest::newRow("undo, then OK")
        << QVariantMap{{"kind", "discardConfirm"}} << QStringList{"Undo", "OK"} << "undo";
    QTest::newRow("pass, then declare")
        << QVariantMap{{"kind", "bid"}} << QStringList{"Pass", "Declare"} << "pass";
  }

  void aQuickDoubleTapAnswersOnce() {
    QFETCH(QVariantMap, fields);
    QFETCH(QStringList, taps);
    QFETCH(QString, call);
    QObject* prompt = makePrompt(fields);
    QQuickItem* page = showPage(prompt);

    tapButton(viewOf(page), taps.first());  // the tap that brought the view up
    QCOMPARE(calls(prompt), QStringList{});

    arm();
    // The fake prompt stays on the overlay after it is answered, so the second tap still finds a
    // button. If the view passed that tap on, the prompt would throw, and the warning would fail
    // the test as set up in init().
    for (const QString& label : taps) tapButton(viewOf(page), label);
    QCOMPARE(calls(prompt), QStringList{call});
    arm();  // even armed again, the view has given its answer
    tapButton(viewOf(page), taps.last());
    QCOMPARE(calls(prompt), QStringList{call});
  }

  // Side by side from 720 of usable width, and on a screen held sideways from 560 (a phone's
  // 640 × 360 would otherwise scroll the headline and the ranks out of a short strip).
  void gameOverLayoutFollowsTheUsableWidth_data() {
    // The safe area counts on both sides: 760 - 2 × 24 = 712 is below 720, and 600 - 2 × 24 = 552
    // is below 560, so both are narrow although the full width would be enough.
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("safeSides");
    QTest::addColumn<QString>("layout");
    QTest::newRow("719 upright") << 719 << 900 << 0 << "narrow";
    QTest::newRow("720 upright") << 720 << 900 << 0 << "wide";
    QTest::newRow("760 less the safe area, upright") << 760 << 900 << 24 << "narrow";
    QTest::newRow("phone held upright") << 420 << 860 << 0 << "narrow";
    QTest::newRow("phone held sideways") << 640 << 360 << 0 << "wide";
    QTest::newRow("559 sideways") << 559 << 360 << 0 << "narrow";
    QTest::newRow("600 less the safe area, sideways") << 600 << 360 << 24 << "narrow";
  }

  void gameOverLayoutFollowsTheUsableWidth() {
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(int, safeSides);
    QFETCH(QString, layout);
    _window->resize(width, height);
    QQuickItem* view = show("GameOverOverlay", {{"summary", matchSummary()},
                                                {"width", width},
                                                {"height", height},
                                                {"safeLeft", safeSides},
                                                {"safeRight", safeSides}});
    QVERIFY(view);
    // The `layout` column doubles as the object name of the layout expected inside the view, so
    // the test sees which one was built and not only what the `wide` flag claims.
    QVERIFY(view->findChild<QQuickItem*>(layout));
    QCOMPARE(view->property("wide").toBool(), layout == QLatin1String("wide"));
  }

  // Either action answers the prompt first (unless that already happened) and is reported once;
  // Play Again appears only when the page offers a restart.
  void gameOverActions_data() {
    // The reported text is put together by the page when the signal arrives and contains
    // prompt.answered at that moment. "menu true" therefore proves that the answer came before the
    // report.
    QTest::addColumn<bool>("offerRestart");
    QTest::addColumn<bool>("answeredBefore");
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("reported");
    QTest::newRow("main menu") << false << false << "mainMenu"
                               << "menu true";
    QTest::newRow("play again") << true << false << "playAgain"
                                << "again true";
    QTest::newRow("already answered") << true << true << "mainMenu"
                                      << "menu true";
  }

  void gameOverActions() {
    QFETCH(bool, offerRestart);
    QFETCH(bool, answeredBefore);
    QFETCH(QString, action);
    QFETCH(QString, reported);
    QObject* prompt = makePrompt({{"kind", "gameOver"}, {"summary", matchSummary()}});
    // Sets the flag without calling an operation, so the log stays empty. The overlay must then
    // leave the prompt alone, and the last check expects no calls at all.
    if (answeredBefore) prompt->setProperty("answered", true);
    QQuickItem* page = showPage(prompt, offerRestart);
    QQuickItem* view = viewOf(page);
    QVERIFY2(isA(view, "GameOverOverlay"), view->metaObject()->className());

    auto* again = view->findChild<QQuickItem*>(QStringLiteral("playAgain"));
    auto* menu = view->findChild<QQuickItem*>(QStringLiteral("mainMenu"));
    QVERIFY(again && menu);
    QCOMPARE(again->isVisible(), offerRestart);
    // The actions come up some time after the overlay, in real time, so the test has to wait for
    // them before it can tap.
    QTRY_VERIFY(view->property("actionsShown").toBool());

    arm();
    tap(action == QLatin1String("playAgain") ? again : menu);
    // Arms once more so that an unarmed guard cannot be the reason why the second tap is ignored.
    arm();
    tap(menu);  // a second choice after the first is ignored
    QCOMPARE(page->property("actions").toStringList(), QStringList{reported});
    QCOMPARE(calls(prompt), answeredBefore ? QStringList{} : QStringList{"ok"});
  }

  // Both actions of the game-over overlay are Tab stops in reading order, and Enter takes the
  // one reached.
  void gameOverActionsByKeys() {
    QObject* prompt = makePrompt({{"kind", "gameOver"}, {"summary", matchSummary()}});
    QQuickItem* page = showPage(prompt, true);
    QQuickItem* view = viewOf(page);
    _window->requestActivate();
    QVERIFY(QTest::qWaitForWindowActive(_window.get()));
    QTRY_VERIFY(view->property("actionsShown").toBool());
    page->forceActiveFocus();
    arm();
    QStringList reached;
    // Collects the name of each stop and ends at mainMenu, after at most three Tabs so that a
    // missing stop cannot loop forever. The comparison below then fixes both the order and that
    // nothing else takes focus in between.
    for (int i = 0; i < 3 && !reached.contains(QLatin1String("mainMenu")); ++i) {
      QTest::keyClick(_window.get(), Qt::Key_Tab);
      reached.append(_window->activeFocusItem()->objectName());
    }
    QCOMPARE(reached, QStringList({"playAgain", "mainMenu"}));
    QTest::keyClick(_window.get(), Qt::Key_Return);
    QCOMPARE(page->property("actions").toStringList(), QStringList{"menu true"});
  }

  // The table behind the game-over overlay does not show through, neither the standings nor the
  // backdrop around the headline: a white and a black screen behind give them the same colour.
  void standingsHideTheTable() {
    _window->resize(800, 480);
    // Placed before the overlay and so beneath it in the scene; it plays the part of the table.
    QQuickItem* behind =
        place("import QtQuick\nRectangle { anchors.fill: parent; color: \"white\" }", {});
    QQuickItem* view =
        show("GameOverOverlay", {{"summary", matchSummary()}, {"width", 800}, {"height", 480}});
    // Colours sampled while the overlay is still coming in would differ between the two grabs for
    // reasons that have nothing to do with the table.
    QTRY_VERIFY(view->property("actionsShown").toBool());
    QTRY_COMPARE(view->property("t").toReal(), 1.0);
    QQuickItem* panel = visibleItems(view, "StandingsPanel").value(0);
    QVERIFY(panel);
    // One spot just inside the left edge of the standings panel at half its height, the other in
    // the window's corner, where only the backdrop lies.
    const QPoint spots[] = {panel->mapToScene(QPointF(8, panel->height() / 2)).toPoint(),
                            QPoint(4, 4)};
    // Grabs the window anew at every call, so a sample taken after the colour change shows the
    // scene as it is then. The grabbed colours must be equal exactly, so even a slight
    // transparency fails.
    const auto colourAt = [&](QPoint spot) { return _window->grabWindow().pixelColor(spot); };
    const QColor overWhite[] = {colourAt(spots[0]), colourAt(spots[1])};
    behind->setProperty("color", QColor(Qt::black));
    QCOMPARE(colourAt(spots[0]), overWhite[0]);
    QCOMPARE(colourAt(spots[1]), overWhite[1]);
  }

  // A long match's log opens on its latest hand.
  void scoreLogOpensOnTheLatestHand() {
    QQuickItem* log =
        show("ScoreLogDialog", {{"history", historyWithHands(31)}, {"height", _window->height()}});
    QQuickItem* table = visibleItems(log, "HandHistoryTable").value(0);
    QVERIFY(table);
    QQuickItem* rows = visibleItems(table, "QQuickFlickable").value(0);
    QVERIFY(rows);
    // With 31 hands the rows must be higher than their viewport, or being scrolled to the end
    // would mean nothing. It is polled because the content height settles only after layout.
    QTRY_VERIFY2(rows->property("contentHeight").toReal() > rows->height(),
                 qPrintable(QStringLiteral("%1 in %2")
                                .arg(rows->property("contentHeight").toReal())
                                .arg(rows->height())));
    // The top of the row with this hand number, relative to the viewport; negative means scrolled
    // out above. A number that is not found gives -1000, which fails the check for hand 31 but
    // counts as scrolled out for hand 1.
    const auto rowTop = [&](const QString& number) {
      for (QQuickItem* text : visibleItems(rows, "QQuickText"))
        if (text->property("text").toString() == number) return text->mapToItem(rows, {0, 0}).y();
      return qreal(-1000);
    };
    QTRY_VERIFY2(rowTop("31") >= 0 && rowTop("31") < rows->height(),
                 qPrintable(QString::number(rowTop("31"))));
    QVERIFY(rowTop("1") < 0);
  }

  // The seats' names head their columns whole: two words on two lines, one long word smaller. A
  // name too long even so is cut, and a tap on it shows it whole.
  void scoreLogNamesFitTheirColumns_data() {
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<bool>("cut");
    QTest::newRow("English") << QStringList{"You", "Scheherazade", "Friar Tuck"} << false;
    QTest::newRow("Russian") << QStringList{QStringLiteral("Вы"), QStringLiteral("Мюнхгаузен"),
                                            QStringLiteral("д'Артаньян")}
                             << false;
    QTest::newRow("a long online name")
        << QStringList{"You", "Alexandrina-Konstantinopolskaya the Great", "Sadko"} << true;
  }
  void scoreLogNamesFitTheirColumns() {
    QFETCH(QStringList, names);
    QFETCH(bool, cut);
    // A small screen held sideways, so the three columns are tight and the names have to wrap or
    // shrink.
    _window->resize(640, 360);
    QVariantMap history = historyWithHands(3);
    history.insert(QStringLiteral("names"), names);
    QQuickItem* log = show("ScoreLogDialog", {{"history", history}, {"height", 360}});
    QList<QQuickItem*> columns;
    for (const QString& name : names) {
      // The `text` property keeps the full name even when the display cuts it, so an exact
      // comparison finds cut names too. Three matches in all, gathered in the order of the names,
      // make the index below equal to the seat.
      for (QQuickItem* text : visibleItems(log, "QQuickText"))
        if (text->property("text").toString() == name) columns.append(text);
    }
    QCOMPARE(columns.size(), 3);
    for (int seat = 0; seat < 3; ++seat) {
      QQuickItem* column = columns[seat];
      const bool longOne = seat == 1;
      QVERIFY2(column->property("truncated").toBool() == (cut && longOne), qPrintable(names[seat]));
      // The half pixel allows for fractional text widths; without it a name that fits could fail
      // through rounding.
      QVERIFY2(column->property("contentWidth").toReal() <= column->width() + 0.5,
               qPrintable(names[seat]));
      QVERIFY2(column->property("contentHeight").toReal() <= column->height() + 0.5,
               qPrintable(names[seat]));
    }
    if (!cut) return;
    // The column's own text holds the whole name too; the tip is a second one.
    QCOMPARE(labels(_window->contentItem(), "QQuickText").count(names[1]), 1);
    // No arm() here: showing the whole name is not an answer and is not guarded. The search covers
    // the whole window because the tip need not lie inside the log.
    tap(columns[1]);
    QTRY_COMPARE(labels(_window->contentItem(), "QQuickText").count(names[1]), 2);
  }

  // After a hand, each seat that took a bolt in it has a line saying so.
  void roundOverShowsTheBoltsTaken() {
    QVariantMap summary = roundSummary();
    QVariantList rows = summary[QStringLiteral("rows")].toList();
    // QVariant hands out copies, so the row is taken out, changed and put back, and then the same
    // is done with the list in the summary.
    QVariantMap mira = rows[1].toMap();
    mira.insert(QStringLiteral("bolt"), QStringLiteral("Took a bolt (2 this match)"));
    rows[1] = mira;
    summary.insert(QStringLiteral("rows"), rows);
    QObject* prompt = makePrompt({{"kind", "roundOver"}, {"summary", summary}});
    QQuickItem* view = viewOf(showPage(prompt));
    QList<QQuickItem*> lines;
    collect(
        view,
        [](QQuickItem* item) {
          return item->isVisible() && item->objectName() == QLatin1String("bolt-line");
        },
        lines);
    // Only the row given a `bolt` text may have a line; the other two rows have no such entry and
    // must show none.
    QCOMPARE(lines.size(), 1);
    QCOMPARE(labels(lines.front(), "QQuickText"), QStringList{"Took a bolt (2 this match)"});
  }

  void scoreLog_data() {
    QTest::addColumn<int>("hands");
    QTest::newRow("no hands") << 0;
    QTest::newRow("a long match") << 24;
  }

  // The hands scroll inside the 320 the dialog allows them; an empty log says so instead, and OK
  // closes the dialog.
  void scoreLog() {
    QFETCH(int, hands);
    QQuickItem* log = show("ScoreLogDialog",
                           {{"history", historyWithHands(hands)}, {"height", _window->height()}});
    QVERIFY(log);
    QCOMPARE(visibleItems(log, "PromptDialog").value(0)->property("title").toString(),
             QStringLiteral("Score log"));
    QQuickItem* table = visibleItems(log, "HandHistoryTable").value(0);
    QVERIFY(table);
    const QStringList texts = labels(table, "QQuickText");
    QCOMPARE(texts.contains("No hands have been played yet."), hands == 0);
    QCOMPARE(texts.contains("Bolts this match"), hands > 0);
    if (hands > 0) {
      // 24 hands need more room than there is, so the table takes its full 320 and the rest
      // scrolls, which the check on the content height confirms.
      QCOMPARE(table->height(), 320.0);
      QQuickItem* rows = visibleItems(table, "QQuickFlickable").value(0);
      QVERIFY(rows->property("contentHeight").toReal() > rows->height());
    }

    // The signal is declared in QML and has no C++ member to point to, so it is connected by name.
    QSignalSpy closed(log, SIGNAL(closed()));
    arm();
    tapButton(log, QStringLiteral("OK"));
    // The log stays in the window after it reports, so this second tap does reach it; closed must
    // still be sent only once.
    tapButton(log, QStringLiteral("OK"));
    QCOMPARE(closed.count(), 1);
  }

  // The kit's own labels in the kit's language, whatever the application's catalogue says.
  void kitDialogButtonsSpeakTheKitsLanguage_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("confirm");
    QTest::addColumn<QStringList>("buttons");
    // An empty confirm text makes an information dialog with a single OK; any other text becomes
    // the first button, with Cancel beside it.
    QTest::newRow("English info") << "en" << QString() << QStringList{"OK"};
    QTest::newRow("English confirm") << "en" << "Leave" << QStringList{"Leave", "Cancel"};
    // The expected label is written with the Cyrillic letters О and К, which look like the Latin
    // OK but do not compare equal to it.
    QTest::newRow("Russian info") << "ru" << QString() << QStringList{QStringLiteral("ОК")};
    QTest::newRow("Russian confirm")
        << "ru" << QStringLiteral("Покинуть") << QStringList{QStringLiteral("Покинуть"), QStringLiteral("Отмена")};
  }

  void kitDialogButtonsSpeakTheKitsLanguage() {
    QFETCH(QString, language);
    QFETCH(QString, confirm);
    QFETCH(QStringList, buttons);
    S::setLocale(language);
    // Restores English even when a check below returns early; otherwise the tests that follow
    // would look for English labels in a Russian dialog.
    const auto backToEnglish = qScopeGuard([] { S::setLocale(QStringLiteral("en")); });
    QQuickItem* page = openKitDialog({{"title", "Title"}, {"body", "Body"}, {"confirmText", confirm}});
    QCOMPARE(dialogTexts(page), QStringList({"Title", "Body"}) + buttons);
  }

  // Enter, Return and Space press the default button (confirm, else OK) once it is armed, as a tap
  // would; a key held from before the dialog came up does nothing.
  void keysPressTheDefaultButton_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("confirm");
    QTest::newRow("Return on confirm") << int(Qt::Key_Return) << "Leave";
    QTest::newRow("Enter on confirm") << int(Qt::Key_Enter) << "Leave";
    QTest::newRow("Space on OK") << int(Qt::Key_Space) << QString();
    QTest::newRow("Return on OK") << int(Qt::Key_Return) << QString();
  }

  void keysPressTheDefaultButton() {
    QFETCH(int, key);
    QFETCH(QString, confirm);
    QQuickItem* page = openKitDialog({{"body", "Body"}, {"confirmText", confirm}});

    // Sent while the buttons are unarmed: no answer may be given, and the dialog must stay open.
    QTest::keyClick(_window.get(), Qt::Key(key));
    QCOMPARE(answersOf(page), QVariantList{});
    QVERIFY(dialogOf(page)->property("visible").toBool());

    arm();
    QTest::keyClick(_window.get(), Qt::Key(key));
    // A repeated key after the answer must not be reported again, so the list below has one entry.
    // The dialog may still be closing at this point, which is also why its disappearance is
    // polled.
    QTest::keyClick(_window.get(), Qt::Key(key));
    QCOMPARE(answersOf(page), QVariantList{true});
    QTRY_VERIFY(!dialogOf(page)->property("visible").toBool());
  }

  // There is no arm() here on purpose: Escape works from the first moment and counts as a no.
  void escapeAnswersNo() {
    QQuickItem* page = openKitDialog({{"body", "Body"}, {"confirmText", "Leave"}});
    QTest::keyClick(_window.get(), Qt::Key_Escape);
    QCOMPARE(answersOf(page), QVariantList{false});
  }

  // Cancel is in reach of the keyboard: Tab rings it, Enter answers no; Tab again goes back.
  void tabReachesCancel_data() {
    QTest::addColumn<int>("tabs");
    QTest::addColumn<bool>("answer");
    QTest::newRow("cancel") << 1 << false;
    QTest::newRow("back to confirm") << 2 << true;
  }
  void tabReachesCancel() {
    QFETCH(int, tabs);
    QFETCH(bool, answer);
    QQuickItem* page = openKitDialog({{"body", "Body"}, {"confirmText", "Leave"}});
    auto* panel = dialogOf(page)->property("contentItem").value<QQuickItem*>();
    QCOMPARE(ringedLabels(panel), QStringList());
    arm();
    for (int i = 0; i < tabs; ++i) QTest::keyClick(_window.get(), Qt::Key_Tab);
    // Cancel's expected label comes from the kit's current strings, since it is the kit that
    // supplies it; Leave is the text given to the dialog.
    QCOMPARE(ringedLabels(panel),
             QStringList{answer ? QStringLiteral("Leave")
                                : ledrin::kit::KitStrings::instance()->current().cancel});
    QTest::keyClick(_window.get(), Qt::Key_Return);
    QCOMPARE(answersOf(page), QVariantList{answer});
  }

  // A body that fits shows no scroll bar, not even for a moment; one that does not shows it
  // beside the text, never over it.
  void scrollBarOnlyWhenTheBodyScrolls_data() {
    QTest::addColumn<int>("sentences");
    QTest::addColumn<bool>("scrolls");
    QTest::newRow("fits") << 2 << false;
    QTest::newRow("scrolls") << 400 << true;
  }
  void scrollBarOnlyWhenTheBodyScrolls() {
    QFETCH(int, sentences);
    QFETCH(bool, scrolls);
    _window->resize(800, 480);
    QQuickItem* page = openKitDialog(
        {{"title", "Title"}, {"body", QStringLiteral("A body sentence. ").repeated(sentences)}});
    auto* panel = dialogOf(page)->property("contentItem").value<QQuickItem*>();
    QQuickItem* bar = nullptr;
    QList<QQuickItem*> found;
    // Finds the bar by object name without asking for visibility, because in the row that fits the
    // bar exists but must stay hidden.
    collect(
        panel,
        [](QQuickItem* item) { return item->objectName() == QLatin1String("dialog-scroll-bar"); },
        found);
    QCOMPARE(found.size(), 1);
    bar = found[0];
    // Watched over the time a scroll bar used to flash after the dialog came up.
    for (int i = 0; i < 15; ++i) {
      // Fifteen looks at intervals of 100 ms, so about a second and a half is covered. The loop
      // index is the failure message and shows at which look the bar was wrong.
      QTest::qWait(100);
      const bool shown = bar->isVisible() && bar->opacity() > 0;
      QVERIFY2(shown == scrolls, qPrintable(QString::number(i)));
    }
    if (!scrolls) return;
    QQuickItem* text = nullptr;
    // Picks the body out of the title and button labels by how it begins.
    for (QQuickItem* item : visibleItems(panel, "QQuickText"))
      if (item->property("text").toString().startsWith(QLatin1String("A body"))) text = item;
    QVERIFY(text);
    const qreal textRight = text->mapToItem(panel, QPointF(text->width(), 0)).x();
    // Compares the bar's left edge with the text's right edge in the panel's coordinates; touching
    // is allowed, overlapping is not.
    QVERIFY2(bar->mapToItem(panel, QPointF(0, 0)).x() >= textRight, "the bar covers the text");
  }

  // The panel keeps 28 from the sides and 40 from the top and bottom, at most 420 wide; a long
  // body scrolls in the height the title and the buttons leave it.
  void kitDialogPanelFitsTheScreen_data() {
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<QSizeF>("panel");
    // 800 - 2 × 28 = 744 is cut to the limit of 420, and 480 - 2 × 40 leaves 400. On the upright
    // screen 360 - 56 = 304 is below the limit and stands, with 640 - 80 = 560 for the height.
    QTest::newRow("800 x 480") << QSize(800, 480) << QSizeF(420, 400);
    QTest::newRow("360 x 640") << QSize(360, 640) << QSizeF(304, 560);
  }

  void kitDialogPanelFitsTheScreen() {
    QFETCH(QSize, screen);
    QFETCH(QSizeF, panel);
    _window->resize(screen);
    // The resize reaches the content item only after the window system has handled it. Opening the
    // dialog earlier could lay it out for the old size.
    QTRY_COMPARE(_window->contentItem()->size(), QSizeF(screen));
    QQuickItem* page = openKitDialog({{"title", "Title"},
                                      {"body", QStringLiteral("A long body. ").repeated(400)},
                                      {"confirmText", "Leave"}});
    QObject* dialog = dialogOf(page);
    QTRY_COMPARE(QSizeF(dialog->property("width").toReal(), dialog->property("height").toReal()),
                 panel);
    auto* panelItem = dialog->property("contentItem").value<QQuickItem*>();
    QQuickItem* body = visibleItems(panelItem, "QQuickFlickable").value(0);
    QVERIFY(body);
    QVERIFY(body->property("contentHeight").toReal() > body->height());
    const QList<QQuickItem*> buttons = visibleItems(panelItem, "PillButton");
    // The dialog has two answers here, but only one of its buttons is a PillButton; its top edge
    // marks where the body has to end.
    QCOMPARE(buttons.size(), 1);
    const qreal buttonsTop = buttons.first()->mapToItem(panelItem, QPointF(0, 0)).y();
    QVERIFY2(body->mapToItem(panelItem, QPointF(0, body->height())).y() <= buttonsTop,
             "the body runs under the buttons");
    // The long body must get most of the panel, more than 200 of 400 or 280 of 560, so that a
    // layout that squeezes it to a strip fails even though it scrolls.
    QVERIFY2(body->height() > panel.height() / 2, qPrintable(QString::number(body->height())));
  }
};

// Creates the application object first, which a QQuickView cannot do without, and then runs the
// private slots.
QTEST_MAIN(PromptViewsTest)
#include "prompt_views_test.moc"
