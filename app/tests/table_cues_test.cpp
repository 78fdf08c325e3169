// What the table tells a person beyond the cards, through the real table view in a window: why a
// tapped card may not be played (and which may), and names too long for their place, which are
// shortened rather than broken. The table is an online one, so that a test can put any question
// to the person; a tap goes through the view's own touch handling.

#include <QtQml/QQmlExtensionPlugin>
#include <QtTest>

#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <functional>
#include <memory>

#include "app_qml_types.h"
#include "app_strings.h"
#include "card_art.h"
#include "deck.h"
#include "ledrin.h"
#include "quiet_home.h"
#include "test_cards.h"
#include "trick.h"

Q_IMPORT_QML_PLUGIN(BoardGamesPlugin)
Q_IMPORT_QML_PLUGIN(LedrinI18nPlugin)
Q_IMPORT_QML_PLUGIN(Ledrin_UiPlugin)
Q_IMPORT_QML_PLUGIN(LedrinPlugin)

using namespace ledrin;
using namespace ledrin::app;

Q_DECLARE_METATYPE(std::optional<Suit>)

namespace {

// The longest names the online page lets a person choose (32 characters): one that breaks
// between words, and one word that fits no narrow place whole.
const QString kLongSpaced = QStringLiteral("Bartholomew Fitzwilliam-Ashcroft");
const QString kLongWord = QStringLiteral("Wolfeschlegelsteinhausenbergerdo");

// The visible items under `root` with that object name.
void collect(QQuickItem* root, const QString& name, QList<QQuickItem*>& found) {
  if (!root->isVisible() || root->opacity() == 0) return;
  if (root->objectName() == name) found << root;
  for (QQuickItem* child : root->childItems()) collect(child, name, found);
}

}  // namespace

class TableCuesTest : public QObject {
  Q_OBJECT

  std::unique_ptr<testing::QuietHome> _home;
  std::unique_ptr<Ledrin> _game;
  std::unique_ptr<QQuickView> _view;

  // An online table in a window of this size, the person holding `hand`.
  void openTable(const GameRules& rules, const Cards& hand, QSize size = {960, 540}) {
    _game = Ledrin::network([] {}, {"You", "Anna", "Boris"}, rules, _home->settings, _home->audio);
    _game->setScreenSize(size.width(), size.height());
    _game->load();
    QTRY_VERIFY(_game->loaded());
    Cards others;
    for (Card card : Deck::ordered())
      if (!contains(hand, card)) others.push_back(card);
    _game->table()->setDeal({hand, Cards(others.begin(), others.begin() + 7),
                             Cards(others.begin() + 7, others.begin() + 14)},
                            {});
    _view = std::make_unique<QQuickView>();
    _view->engine()->addImportPath(QStringLiteral("qrc:/qt/qml"));
    _view->engine()->addImageProvider(QStringLiteral("cards"), new CardImageProvider);
    _view->setInitialProperties({{"game", QVariant::fromValue<QObject*>(_game.get())}});
    _view->setResizeMode(QQuickView::SizeRootObjectToView);
    _view->setSource(QUrl(QStringLiteral("qrc:/qt/qml/Ledrin/qml/GameTable.qml")));
    QVERIFY2(_view->status() == QQuickView::Ready, "the table view did not load");
    _view->resize(size);
    _view->show();
    QVERIFY(QTest::qWaitForWindowExposed(_view.get()));
  }

  // A finger on the card's corner index, as the person taps it.
  void tapCard(Card card) {
    CardComponent* component = _game->table()->componentFor(card);
    QVERIFY(component);
    const QPoint point(int(component->x() + 8), int(component->layoutY() + 24));
    QTest::mouseClick(_view.get(), Qt::LeftButton, {}, point);
  }

  QList<QQuickItem*> shown(const QString& name) const {
    QList<QQuickItem*> found;
    collect(_view->rootObject(), name, found);
    return found;
  }

  // The words shown over the person's plate, in as many lines as they take.
  QString cueLines() const {
    const QList<QQuickItem*> cues = shown(QStringLiteral("hand-cue"));
    return cues.isEmpty() ? QString() : cues.front()->property("text").toString();
  }
  QString cueText() const { return cueLines().replace(QLatin1Char('\n'), QLatin1Char(' ')); }

 private slots:
  void initTestCase() { registerAppQmlTypes(); }
  void init() { _home = std::make_unique<testing::QuietHome>(); }
  void cleanup() {
    _view.reset();
    _game.reset();
    _home.reset();
  }

  // The engine's verdict on the hand picks the words; the refused tap answers nothing, and the
  // cards that may be played are marked even with "highlight playable cards" off.
  void refusedCardSaysWhy_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<bool>("mustTrump");
    QTest::addColumn<bool>("forbidBorrowedTrump");
    QTest::addColumn<std::optional<Suit>>("trump");
    QTest::addColumn<QString>("played");
    QTest::addColumn<QString>("hand");
    QTest::addColumn<QString>("refused");
    QTest::addColumn<QString>("reason");
    S::setLocale(QStringLiteral("en"));
    QTest::newRow("must follow suit") << "en" << true << false << std::optional<Suit>() << "9S"
                                      << "KS AH 9D JS"
                                      << "AH"
                                      << "You must follow suit: spades";
    QTest::newRow("must follow suit, in Russian")
        << "ru" << true << false << std::optional<Suit>() << "9S"
        << "KS AH 9D JS"
        << "9D"
        << "Нужно ходить в масть: пики";
    QTest::newRow("must trump") << "en" << true << false << std::optional(Suit::hearts) << "9S"
                                << "AH 9D 10H KC"
                                << "KC" << S::agrMustTrumpWhenVoid();
    QTest::newRow("may not lead the borrowed trump")
        << "en" << true << true << std::optional(Suit::diamonds) << ""
        << "9D KC AD 10C"
        << "AD" << S::agrForbidLeadingBorrowedTrump();
  }
  void refusedCardSaysWhy() {
    QFETCH(QString, locale);
    QFETCH(bool, mustTrump);
    QFETCH(bool, forbidBorrowedTrump);
    QFETCH(std::optional<Suit>, trump);
    QFETCH(QString, played);
    QFETCH(QString, hand);
    QFETCH(QString, refused);
    QFETCH(QString, reason);
    S::setLocale(locale);
    QVERIFY(!_home->settings.highlightPlayable());
    const GameRules rules = GameRules{}.copyWith([&](GameRules& r) {
      r.mustTrumpWhenVoid = mustTrump;
      r.forbidLeadingBorrowedTrump = forbidBorrowedTrump;
    });
    const Cards cards = parseCards(hand.toStdString());
    openTable(rules, cards);
    if (QTest::currentTestFailed()) return;

    // Seat 2 led, or the person leads; the trump, when there is one, was declared by seat 1.
    PlayContext context;
    context.seat = 0;
    context.hand = SharedCards(cards);
    context.rules = rules;
    context.trick = Trick(played.isEmpty() ? 0 : 2, trump);
    for (Card card : parseCards(played.toStdString())) context.trick.add(2, card);
    if (trump) context.trumpDeclarerSeat = 1;
    context.legalCards =
        playOptions(cards, context.trick, 0, context.trumpDeclarerSeat, rules).cards;
    std::optional<Play> answer;
    Task<void> asked =
        start(_game->askPlay(context), [&](TaskResult<Play> result) { answer = result.take(); });
    QTRY_VERIFY(_game->table()->userMayPlay());
    const QString turn = played.isEmpty() ? S::turnYourLead() : S::turnYourTurn();
    QTRY_COMPARE(cueText(), turn);
    QVERIFY(shown(QStringLiteral("card-beckon-ring")).isEmpty());

    tapCard(parseCards(refused.toStdString()).front());
    QTRY_COMPARE(cueText(), reason);
    QVERIFY(!answer);
    QVERIFY(shown(QStringLiteral("hand-cue")).front()->property("visible").toBool());
    for (Card card : cards) {
      const bool legal = contains(context.legalCards, card);
      QVERIFY2(_game->table()->componentFor(card)->beckoned() == legal, card.text().c_str());
      QVERIFY(!_game->table()->componentFor(card)->dimmed());
    }
    QCOMPARE(shown(QStringLiteral("card-beckon-ring")).size(),
             qsizetype(context.legalCards.size()));

    // A card that may be played ends the notice and the marks with the turn.
    tapCard(context.legalCards.front());
    QTRY_VERIFY(answer.has_value());
    QCOMPARE(answer->card, context.legalCards.front());
    QTRY_VERIFY(shown(QStringLiteral("hand-cue")).isEmpty());
    QVERIFY(shown(QStringLiteral("card-beckon-ring")).isEmpty());
  }

  // The longest allowed names on the trick's tags, the give-away's slots, the banner, the plates
  // and the words over the person's plate: one line on a tag and the banner, on the screen,
  // shortened with "…" where it does not fit, and a line of the words never ends inside a word.
  void longNamesAreShortenedNotBroken_data() {
    QTest::addColumn<QSize>("size");
    QTest::newRow("640×360") << QSize(640, 360);
    QTest::newRow("420×860") << QSize(420, 860);
    QTest::newRow("1480×840") << QSize(1480, 840);
  }
  void longNamesAreShortenedNotBroken() {
    QFETCH(QSize, size);
    const Cards hand = parseCards("AS KS QC JD 10H 9H AC");
    openTable(GameRules{}, hand, size);
    if (QTest::currentTestFailed()) return;
    _game->setSeatName(1, kLongSpaced);
    _game->setSeatName(2, kLongWord);
    CardTable& table = *_game->table();

    auto captionsFitOnOneLine = [&](int expected) {
      const QList<QQuickItem*> texts = shown(QStringLiteral("row-caption-text"));
      QCOMPARE(texts.size(), qsizetype(expected));
      for (QQuickItem* text : texts) {
        const QString what = text->property("text").toString();
        QCOMPARE(text->property("wrapMode").toInt(), 0);  // Text.NoWrap
        QVERIFY2(text->property("lineCount").toInt() == 1, qPrintable(what));
        QVERIFY2(text->property("contentWidth").toDouble() <= text->width() + 0.5,
                 qPrintable(what));
      }
    };
    table.showPickSlots({kLongSpaced, kLongWord});
    QTRY_COMPARE(shown(QStringLiteral("row-caption-text")).size(), qsizetype(2));
    captionsFitOnOneLine(2);
    table.showPickSlots({});
    std::vector<Task<void>> flights;
    flights.push_back(start(table.playToTrick(parseCards("9D").front(), 0, kLongSpaced),
                            [](TaskResult<void>) {}));
    flights.push_back(
        start(table.playToTrick(parseCards("9C").front(), 1, kLongWord), [](TaskResult<void>) {}));
    QTRY_COMPARE(shown(QStringLiteral("row-caption-text")).size(), qsizetype(2));
    captionsFitOnOneLine(2);

    table.setBanner(S::bannerGiftTo(kLongWord));
    QTRY_COMPARE(shown(QStringLiteral("banner-text")).size(), qsizetype(1));
    const QQuickItem* banner = shown(QStringLiteral("banner-text")).front();
    QCOMPARE(banner->property("lineCount").toInt(), 1);
    QVERIFY(banner->property("contentWidth").toDouble() <= banner->width() + 0.5);
    const QRectF bannerBox =
        banner->parentItem()->mapRectToScene(banner->parentItem()->boundingRect());
    QVERIFY(bannerBox.left() >= 0 && bannerBox.right() <= size.width());

    for (int seat : {1, 2}) {
      const PlayerInfo& plate = table.plate(seat);
      QVERIFY(plate.maxWidth());
      QVERIFY2(plate.width() <= *plate.maxWidth() + 0.5, qPrintable(plate.shownName()));
      QVERIFY(plate.shownName() == plate.name() || plate.shownName().endsWith(QChar(0x2026)));
    }

    for (const QString& name : {kLongSpaced, kLongWord}) {
      const QString words = S::turnGiveCardTo(name);
      table.setTurnCue(words);
      QTRY_COMPARE(cueText().isEmpty(), false);
      const QStringList whole = words.split(QLatin1Char(' '));
      const QStringList lines = cueLines().split(QLatin1Char('\n'));
      QVERIFY(lines.size() <= HandCue::kMaxLines);
      for (const QString& line : lines) {
        if (line.endsWith(QChar(0x2026))) continue;
        for (const QString& word : line.split(QLatin1Char(' ')))
          QVERIFY2(whole.contains(word), qPrintable(line + QStringLiteral(" splits a word")));
      }
      const QQuickItem* pill = shown(QStringLiteral("hand-cue")).front();
      const QQuickItem* text = shown(QStringLiteral("hand-cue-text")).front();
      QVERIFY(text->property("contentWidth").toDouble() <= pill->width());
      QVERIFY(pill->x() >= 0 && pill->x() + pill->width() <= size.width());
    }
  }
};

QTEST_MAIN(TableCuesTest)
#include "table_cues_test.moc"
