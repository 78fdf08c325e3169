/*
 * Tests the rules text from the parser up: small literals through RulesDocument::parse, temporary
 * files through load and RulesModel, then the two bundled documents against engine values, page
 * labels and the lists below. Parsed documents are flattened to strings by render, so one
 * comparison covers titles, anchors, blocks and their order. House-rule bullets are read twice,
 * raw by ruleLines for their keys and parsed by itemsByHeading for what the page receives. The
 * bundled-document tests mostly run once per language: addLanguages supplies an index that picks
 * kEnglish or kRussian.
 */
#include <QFile>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <type_traits>

#include "app_strings.h"
#include "bidding.h"
#include "card.h"
#include "house_rule_labels.h"
#include "rules.h"
#include "rules_document.h"
#include "rules_model.h"

using ledrin::app::RulesDocument;
using ledrin::app::RulesModel;

namespace {

// One line per section title and per block, so that a failed comparison shows the whole shape:
// "# title" (with " @anchor" when it names one), "### heading", "p text", "- item / item",
// "| label=value; label=value".
struct BlockText {
  // One overload per block kind that render visits; a kind added to RulesDocument::Block does not
  // compile there until it has an overload here.
  QString operator()(const RulesDocument::Heading& heading) const { return "### " + heading.text; }
  QString operator()(const RulesDocument::Paragraph& paragraph) const {
    return "p " + paragraph.text;
  }
  QString operator()(const RulesDocument::Bullets& bullets) const {
    return "- " + bullets.items.join(" / ");
  }
  QString operator()(const RulesDocument::Table& table) const {
    QStringList rows;
    for (const RulesDocument::TableRow& row : table.rows) rows.append(row.label + "=" + row.value);
    // Trimming matters for a table without rows: the text would be a bar and a space, and the
    // expected strings have the bare bar.
    return ("| " + rows.join("; ")).trimmed();
  }
};

// A document without sections renders as an empty string, which is how the parser tests recognise
// that everything was dropped.
QString render(const RulesDocument& document) {
  QStringList lines;
  for (const RulesDocument::Section& section : document.sections) {
    lines.append("# " + section.title + (section.anchor.isEmpty() ? "" : " @" + section.anchor));
    for (const RulesDocument::Block& block : section.blocks)
      lines.append(std::visit(BlockText{}, block));
  }
  return lines.join("\n");
}

// Returns the path written, or an empty string when the file cannot be opened or is written short.
// The file closes as the function returns, so the caller can load it at once.
QString writeFile(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes) {
  const QString path = dir.filePath(name);
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) return {};
  return path;
}

// Gives the text as stored, with comments and placeholders still in it, which a parsed document no
// longer has. Failure gives an empty string, so a caller that only searches for bad lines must
// check for that first.
QString readResource(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return QString::fromUtf8(file.readAll());
}

struct Language {
  const char* code;
  // In document order. Tests also reach sections by position: 1 for the card tables, 3 for the
  // auction, 10 for the barrel and the last for the house rules, so a moved section needs those
  // indexes changed too.
  QStringList sections;
  QString houseRules;    // the title of the house-rules section
  QString defaultLabel;  // what precedes every house rule's standard value
  // The words for a true and a false standard value, compared literally at the end of a flag's
  // bullet.
  QString on;
  QString off;
};

// The house-rules title must equal the last entry of the section list, because that section is
// fetched with back() and then compared with it.
const Language kEnglish{
    "en",
    {"The aim of the game", "Cards and their values", "The deal and the widow", "The auction",
     "The widow and the gifts", "Raising the contract", "Trick play", "Marriages and trumps",
     "Scoring a hand", "The match", "The barrel", "Bolts", "Traps", "The golden ring",
     "Giving up the hand", "Reshuffles", "The dark game", "Agreements"},
    "Agreements",
    "Default: ",
    "on",
    "off"};

// Keeps the section order of kEnglish, since the same fixed positions serve both languages.
const Language kRussian{
    "ru",
    {"Цель игры", "Карты и их достоинство", "Раздача и прикуп", "Торги", "Прикуп и передача карт",
     "Повышение заказа", "Розыгрыш взяток", "Марьяжи и козыри", "Подсчёт очков за раздачу",
     "Партия", "Бочка", "Болты", "Самосвал", "Золотой круг", "Отказ от игры", "Пересдача", "Тёмная",
     "Договорённости"},
    "Договорённости",
    "По умолчанию: ",
    "включено",
    "выключено"};

// The house-rule groups with their titles from the message catalogue, plus the values no screen
// edits.
struct RuleGroup {
  QString english;
  QString russian;
  // Field names exactly as GameRules::forEachField reports them, which are also the keys in the
  // documents' trailing comments.
  QStringList keys;
};

// A field added to GameRules must be entered here as well as in both documents, or
// documentsDescribeEveryHouseRule fails for it. Titles are compared exactly with the "### "
// headings.
const QList<RuleGroup> kRuleGroups{
    {"Scoring",
     "Подсчёт очков",
     {"winningScore", "mustExceedWinningScore", "roundDeclarerOwnGame"}},
    {"The barrel",
     "Бочка",
     {"barrelThreshold", "barrelAttempts", "barrelPenalty", "minOrderOnBarrel",
      "resetToZeroAfterThreeCasks", "knockOthersOffBarrelOnMount", "singleSeatOnBarrel",
      "oneAttemptOnBarrel"}},
    {"Contracts", "Заказы", {"openAtMinimumBid", "forbidJumpBids", "allowBiddingWithoutMarriage"}},
    {"Penalties",
     "Штрафы",
     {"trapHigh", "trapLow", "zeroWinsPenalty", "zeroWinsInARowLimit", "trapsEnabled",
      "trapLowEnabled", "boltsTotalPenalty", "boltsInARowPenalty", "declarerAvoidsBolt"}},
    {"Giving up the hand",
     "Отказ от игры",
     {"flatDistribution60", "distributionCostsNothing", "allowDistributeOnBarrel",
      "allowDistributeInGolden", "subtract120OnThirdDistribution",
      "onlyThreeDistributionsPerGame"}},
    {"Trumps",
     "Козыри",
     {"trumpsFromFirstMoveEnabled", "forbidLeadingBorrowedTrump", "fourAcesLeadBonus",
      "mustTrumpWhenVoid"}},
    {"Open cards",
     "Открытые карты",
     {"revealWidowToTable", "hideWidowOnMinimumBid", "revealDiscardToTable"}},
    {"Golden ring",
     "Золотой круг",
     {"goldenRingPeriod", "goldenRingEnabled", "goldenRingResetScoresOnArm", "allowRaiseInGolden",
      "doubleMarriageInGolden", "doubleBoltsInGolden"}},
    {"Dark game",
     "Тёмная",
     {"allowHiddenGame", "hideWidowInHiddenGame", "forbidHiddenGameOnBarrel",
      "allowDistributeInHiddenGame", "allowUnhide", "unhiderTakesWidowUncontested",
      "capHiddenGameAt240", "doubleBoltsInHiddenGame"}},
    {"Reshuffle",
     "Пересдача",
     {"minHandPointsBeforeReshuffle", "reshuffleOnFourNines", "reshuffleOnTwoNinesInWidow",
      "reshuffleOnFourNinesAfterWidow", "reshuffleOnlyAtMinimumBid"}},
    {"Miscellaneous", "Разное", {"fourNinesBonus"}},
    {"Fixed values",
     "Постоянные значения",
     {"minBid", "bidIncrement", "maxBidWithoutMarriage", "distributionsPerGame", "roundToNearest"}},
};

// A house rule as written in a document: the "### " group above its bullet and the bullet's text.
struct RuleLine {
  QString group;
  // Without the bullet mark and the key comment, so it can be looked up unchanged among the parsed
  // bullets.
  QString item;
};

// Each house rule's bullet ends with "<!-- key -->". Comments vanish in parsing, so the key is
// looked up in the raw text and the item is then checked in the parsed document.
QMultiHash<QString, RuleLine> ruleLines(const QString& raw) {
  // The leading white space belongs to the match, so cutting the line where the match starts also
  // removes the gap before the comment. Anchoring at the line's end leaves comments in the middle
  // of a line alone.
  static const QRegularExpression keyComment(R"(\s*<!--\s*(\w+)\s*-->\s*$)");
  // A multi-hash keeps both entries when a key is described twice; a plain hash would overwrite
  // the first and hide the duplicate from the count.
  QMultiHash<QString, RuleLine> lines;
  QString group;
  for (const QString& line : raw.split('\n')) {
    if (line.startsWith("### ")) group = line.sliced(4).trimmed();
    // A new section ends the group, so a bullet above its first sub-heading does not inherit one
    // from the section before. A "### " line does not start with "# ", so the two tests never both
    // match.
    if (line.startsWith("# ")) group.clear();
    const QRegularExpressionMatch match = keyComment.match(line);
    if (!match.hasMatch() || !line.startsWith("- ")) continue;
    // For "- Some rule: text. <!-- someKey -->" the key is someKey; the cut leaves "- Some rule:
    // text." and dropping two characters leaves "Some rule: text."
    lines.insert(match.captured(1), {group, line.first(match.capturedStart()).sliced(2)});
  }
  return lines;
}

// The bullet items under each "### " heading of one section.
QHash<QString, QStringList> itemsByHeading(const RulesDocument::Section& section) {
  QHash<QString, QStringList> items;
  QString heading;
  for (const RulesDocument::Block& block : section.blocks) {
    if (auto* h = std::get_if<RulesDocument::Heading>(&block)) heading = h->text;
    // Appending matters because a paragraph or blank line can split the bullets under one heading
    // into several blocks. Bullets above the first heading go under the empty string.
    if (auto* b = std::get_if<RulesDocument::Bullets>(&block)) items[heading] += b->items;
  }
  return items;
}

// Joins the values of a section's tables in document order, so two tables can be checked against
// one list. Labels are not returned, as they differ by language.
QStringList tableValues(const RulesDocument::Section& section) {
  QStringList values;
  for (const RulesDocument::Block& block : section.blocks)
    if (auto* table = std::get_if<RulesDocument::Table>(&block))
      for (const RulesDocument::TableRow& row : table->rows) values.append(row.value);
  return values;
}

}  // namespace

// Qt Test runs the private slots as tests, and a slot named with the suffix _data fills the table
// for its namesake. A helper must therefore stay outside the slots section, as addLanguages does.
class RulesDocumentTest : public QObject {
  Q_OBJECT

 private slots:
  // Each row pairs a source text with the form render gives its parse.
  void parsesBlocks_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("no section heading gives an empty document")
        << "Intro\n- bullet\n### Heading\n| a | b |\n| c | d |"
        << "";
    QTest::newRow("table drops its header and dash rule")
        << "# T\n| Card | Points |\n|---|:---:|\n| Ace | 11 |"
        << "# T\n| Ace=11";
    QTest::newRow("dash rule with colons on either side") << "# T\n| h | h |\n|:--|--:|\n| a | b |"
                                                          << "# T\n| a=b";
    QTest::newRow("first row is the header even without a dash rule") << "# T\n| a | b |\n| c | d |"
                                                                      << "# T\n| c=d";
    // The third row has three cells but only the middle one is filled; it counts like the one-cell
    // row, since a label and a value are both needed.
    QTest::newRow("single cell row adds nothing")
        << "# T\n| h | h |\n| lonely |\n|  | x |  |\n| a | b |"
        << "# T\n| a=b";
    QTest::newRow("cells beyond the second are ignored") << "# T\n| h | h |\n| a | b | c |"
                                                         << "# T\n| a=b";
    // The table block itself survives without rows, so the result is a lone bar rather than
    // nothing.
    QTest::newRow("header alone leaves an empty table") << "# T\n| h | v |"
                                                        << "# T\n|";
    // Lines of a paragraph are trimmed and joined with one space, and both bullet marks feed the
    // same list.
    QTest::newRow("bullet closes a paragraph, text closes bullets")
        << "# T\nline one\n   line two   \n- item\n* star item\nafter"
        << "# T\np line one line two\n- item / star item\np after";
    QTest::newRow("table between paragraphs") << "# T\ntext\n| h | h |\n| a | b |\nmore"
                                              << "# T\np text\n| a=b\np more";
    // A line holding just a space counts as blank, so the two bullets land in separate lists.
    QTest::newRow("blank lines and sub-headings end blocks")
        << "# T\npara\n\npara two\n### Sub\n- a\n \n- b\n### Next"
        << "# T\np para\np para two\n### Sub\n- a\n- b\n### Next";
    // Unsupported markup is kept as text: the four lines, the indented bullet included, run
    // together into one paragraph.
    QTest::newRow("only one and three hashes are headings")
        << "# T\n## two\n#### four\n#none\n  - indented"
        << "# T\np ## two #### four #none - indented";
    QTest::newRow("blocks before the first section are dropped, empty sections kept")
        << "lead\n- x\n# Group\n# Body\ntext"
        << "# Group\n# Body\np text";
    // Removing the comment that spans two lines joins them into "before after". The line that held
    // nothing but a comment becomes blank and so ends the paragraph before "next".
    QTest::newRow("comments vanish, also across lines")
        << "<!-- head -->\n# T\nbefore<!-- one\ntwo --> after\n<!-- x -->\nnext\n- a <!-- key -->"
        << "# T\np before after\np next\n- a";
    QTest::newRow("an unterminated comment stays text") << "# T\ntext <!-- open"
                                                        << "# T\np text <!-- open";
    // White space around the braces goes with the anchor, while a sub-heading keeps its braces as
    // text.
    QTest::newRow("a section's anchor is split off its title")
        << "# The barrel {#barrel}\ntext\n# Bolts  {#bolts}  \n### Sub {#not-here}"
        << "# The barrel @barrel\np text\n# Bolts @bolts\n### Sub {#not-here}";
    // In turn: a space inside the name, text after the braces, an empty name and a missing hash.
    QTest::newRow("braces that are no anchor stay in the title")
        << "# A {#b c}\n# {#x} D\n# E {#}\n# F {x}"
        << "# A {#b c}\n# {#x} D\n# E {#}\n# F {x}";
    QTest::newRow("carriage returns are trailing white space") << "# T\r\nline\r\n- item\r\n"
                                                               << "# T\np line\n- item";
  }
  void parsesBlocks() {
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(render(RulesDocument::parse(text)), expected);
  }

  // The language decides, not the country: Russian as written in Ukraine gets the Russian text,
  // Ukrainian the English one. An empty name makes the C locale, which also falls back to English.
  void choosesDocumentByLanguage_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("path");
    const QString ru = "assets/rules/rules_ru.md";
    const QString en = "assets/rules/rules_en.md";
    QTest::newRow("ru") << "ru" << ru;
    QTest::newRow("ru_RU") << "ru_RU" << ru;
    QTest::newRow("ru-UA") << "ru-UA" << ru;
    QTest::newRow("en_GB") << "en_GB" << en;
    QTest::newRow("German") << "de" << en;
    QTest::newRow("Ukrainian") << "uk_UA" << en;
    QTest::newRow("no locale") << "" << en;
  }
  void choosesDocumentByLanguage() {
    QFETCH(QString, locale);
    QFETCH(QString, path);
    QCOMPARE(RulesDocument::assetPath(QLocale(locale)), path);
    // The resource path is the asset path behind ":/", so both must keep the same directory
    // layout.
    QCOMPARE(RulesDocument::resourcePath(QLocale(locale)), ":/" + path);
  }

  void loadFailsOnUnreadableOrInvalidText() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(!RulesDocument::load(dir.filePath("missing.md")));
    // The byte C3 opens a two-byte UTF-8 sequence and 28 cannot continue it. The whole file is
    // refused, not loaded with a replacement character.
    const QString broken = writeFile(dir, "broken.md", "# Rules\nbad \xC3\x28 byte\n");
    QVERIFY(!broken.isEmpty());
    QVERIFY(!RulesDocument::load(broken));

    // A byte-order mark must not hide the first title.
    const QString bom = writeFile(dir, "bom.md", "\xEF\xBB\xBF# Правила\nтекст\n");
    // If the mark stayed in the text, the first line would not begin with a hash, no section would
    // open and the document would come out empty.
    const std::optional<RulesDocument> document = RulesDocument::load(bom);
    QVERIFY(document);
    QCOMPARE(render(*document), QString("# Правила\np текст"));
  }

  void modelExposesSectionsAndExpansion() {
    QTemporaryDir dir;
    const QString path =
        writeFile(dir, "rules.md",
                  "# Group\n# Cards {#cards}\n| Card | Points |\n|---|---|\n| Ace | 11 |\n"
                  "### Sub\n- one\n- two\ntext\n");
    RulesModel model;
    // A new model counts as loading until a load has finished, which keeps "not yet read" apart
    // from "failed".
    QVERIFY(model.loading());
    QCOMPARE(model.rowCount(), 0);

    QSignalSpy status(&model, &RulesModel::statusChanged);
    model.loadFile(path);
    // The signal has arrived by the time loadFile returns, so the test needs no event loop.
    QCOMPARE(status.count(), 1);
    QVERIFY(!model.loading());
    QVERIFY(!model.failed());
    QCOMPARE(model.rowCount(), 2);

    const QModelIndex group = model.index(0);
    const QModelIndex cards = model.index(1);
    QCOMPARE(group.data(RulesModel::titleRole).toString(), QString("Group"));
    QVERIFY(!group.data(RulesModel::hasBlocksRole).toBool());
    QVERIFY(cards.data(RulesModel::hasBlocksRole).toBool());

    const QVariantList blocks = cards.data(RulesModel::blocksRole).toList();
    // The table, the sub-heading, the bullets and the paragraph. The fixed indexes below rely on
    // this check having passed.
    QCOMPARE(blocks.size(), 4);
    const QVariantMap table = blocks[0].toMap();
    QCOMPARE(table["kind"].toString(), QString("table"));
    // value(0) yields an empty variant when there is no row, so a missing row shows up as a failed
    // comparison instead of an out-of-range access.
    const QVariantMap row = table["rows"].toList().value(0).toMap();
    QCOMPARE(row["label"].toString(), QString("Ace"));
    QCOMPARE(row["value"].toString(), QString("11"));
    QCOMPARE(blocks[1].toMap()["kind"].toString(), QString("heading"));
    QCOMPARE(blocks[2].toMap()["items"].toStringList(), QStringList({"one", "two"}));
    QCOMPARE(blocks[3].toMap()["text"].toString(), QString("text"));

    // Every section starts closed; only a section with blocks opens, and a second tap closes it.
    QSignalSpy changed(&model, &RulesModel::dataChanged);
    // A section without blocks, an index past the end and a negative index are all ignored without
    // a signal.
    model.toggle(0);
    model.toggle(7);
    model.toggle(-1);
    QCOMPARE(changed.count(), 0);
    QVERIFY(!cards.data(RulesModel::expandedRole).toBool());
    model.toggle(1);
    QVERIFY(cards.data(RulesModel::expandedRole).toBool());
    QCOMPARE(changed.count(), 1);
    // The third argument of dataChanged lists the roles that changed; naming one role spares a
    // view from reading the blocks again.
    QCOMPARE(changed[0][2].value<QList<int>>(), QList<int>{RulesModel::expandedRole});
    model.toggle(1);
    QVERIFY(!cards.data(RulesModel::expandedRole).toBool());

    // A link opens its section and leaves it open; an anchor nobody has opens nothing.
    QCOMPARE(model.openSection("cards"), 1);
    QVERIFY(cards.data(RulesModel::expandedRole).toBool());
    QCOMPARE(model.openSection("cards"), 1);
    QVERIFY(cards.data(RulesModel::expandedRole).toBool());
    QCOMPARE(model.openSection("missing"), -1);
    // The section "Group" has an empty anchor, so an empty request must be turned away before it
    // can match that section.
    QCOMPARE(model.openSection(""), -1);
    model.toggle(1);

    // The document is read once: a later load, even of another language, changes nothing.
    model.load("ru", ledrin::GameRules{});
    QCOMPARE(model.rowCount(), 2);
    QCOMPARE(status.count(), 1);

    // A new page starts with every section closed again.
    RulesModel again;
    again.loadFile(path);
    QVERIFY(!again.index(1).data(RulesModel::expandedRole).toBool());
  }

  // A failed load ends the loading state too and reports it with one signal, so a page can stop
  // waiting and show the failure.
  void modelReportsFailure() {
    RulesModel model;
    QSignalSpy status(&model, &RulesModel::statusChanged);
    model.loadFile(":/assets/rules/rules_xx.md");
    QCOMPARE(status.count(), 1);
    QVERIFY(model.failed());
    QVERIFY(!model.loading());
    QCOMPARE(model.rowCount(), 0);
  }

  // Goes through load with a locale name instead of a path, so the choice of language, the
  // resource and the parser are covered together.
  void modelLoadsBundledDocument() {
    RulesModel model;
    model.load("ru_RU", ledrin::GameRules{});
    QVERIFY(!model.failed());
    QCOMPARE(model.index(0).data(RulesModel::titleRole).toString(), kRussian.sections.first());
  }

  void documentsHaveEverySection() {
    QFETCH(int, language);
    const Language& lang = language == 0 ? kEnglish : kRussian;
    const std::optional<RulesDocument> document = RulesDocument::loadFor(QLocale(lang.code));
    QVERIFY(document);

    QStringList titles;
    for (const RulesDocument::Section& section : document->sections) {
      titles.append(section.title);
      // The model does not open a section without blocks, so an empty one would be a dead row on
      // the page.
      QVERIFY2(!section.blocks.empty(), qPrintable("empty section " + section.title));
    }
    // A failure here leaves the test, so the fixed index used for the tables below is known to
    // exist.
    QCOMPARE(titles, lang.sections);

    // The card and marriage tables carry the engine's numbers: ace down to nine, spades to hearts.
    QStringList expected;
    // The ranks are walked backwards to put the ace first, then the marriages follow in the order
    // of kSuits, matching the two tables read one after the other.
    for (auto rank = ledrin::kRanks.rbegin(); rank != ledrin::kRanks.rend(); ++rank)
      expected.append(QString::number(ledrin::rankPoints(*rank)));
    for (ledrin::Suit suit : ledrin::kSuits)
      expected.append(QString::number(ledrin::marriageValue(suit)));
    // The lists are compared whole, so an extra row or a third table in this section fails as
    // well.
    QCOMPARE(tableValues(document->sections[1]), expected);
  }
  void documentsHaveEverySection_data() { addLanguages(); }

  // Links into the rules name a section by its anchor, whatever the language: both documents
  // name every section, with the same anchors in the same order.
  void documentsShareTheirAnchors() {
    // Index 0 is English and 1 Russian. Both are gathered in one run because the comparison needs
    // the two lists together, which one data row per language could not give.
    QStringList anchors[2];
    for (int language : {0, 1}) {
      const std::optional<RulesDocument> document =
          RulesDocument::loadFor(QLocale(language == 0 ? kEnglish.code : kRussian.code));
      QVERIFY(document);
      for (const RulesDocument::Section& section : document->sections) {
        QVERIFY2(!section.anchor.isEmpty(), qPrintable(section.title + " has no anchor"));
        // openSection answers with a single index, so a repeated anchor would leave one of its
        // sections out of reach of links.
        QVERIFY2(!anchors[language].contains(section.anchor), qPrintable(section.anchor));
        anchors[language].append(section.anchor);
      }
    }
    QCOMPARE(anchors[1], anchors[0]);
  }

  // The documents call the page where the rules are chosen by the title the page shows.
  void documentsNameTheAgreementsPageAsItIsTitled() {
    QFETCH(int, language);
    const Language& lang = language == 0 ? kEnglish : kRussian;
    ledrin::app::S::setLocale(QLocale(lang.code));
    const QString title = ledrin::app::S::settingsAgreements();
    const std::optional<RulesDocument> document = RulesDocument::loadFor(QLocale(lang.code));
    QVERIFY(document);
    QCOMPARE(document->sections.back().title, title);
    // The sentence naming the page must be the last block of the first section; any other kind of
    // block there gives a null pointer, which the next check reports.
    const auto* intro =
        std::get_if<RulesDocument::Paragraph>(&document->sections.front().blocks.back());
    QVERIFY(intro);
    // The wording differs by language: "the Agreements page" in English, the title in angle quotes
    // in Russian.
    const QString quoted = language == 0 ? "the " + title + " page" : "«" + title + "»";
    QVERIFY2(intro->text.contains(quoted), qPrintable(intro->text));
    // The locale is set through S and outlasts this function, so English is put back for the tests
    // that follow.
    ledrin::app::S::setLocale(QLocale("en"));
  }
  void documentsNameTheAgreementsPageAsItIsTitled_data() { addLanguages(); }

  // The list of agreements names each group and each rule exactly as the agreements page does,
  // so that a relabelled row cannot leave the rules speaking of something the page no longer
  // shows.
  void documentsNameEveryRuleAsThePageDoes() {
    QFETCH(int, language);
    const Language& lang = language == 0 ? kEnglish : kRussian;
    ledrin::app::S::setLocale(QLocale(lang.code));
    // The text is filled in with the standard rules, the same ones handed to flagLabel below,
    // because a label may depend on the rules.
    const QMultiHash<QString, RuleLine> lines = ruleLines(RulesDocument::fillIn(
        readResource(RulesDocument::resourcePath(QLocale(lang.code))), ledrin::GameRules{}));
    const ledrin::GameRules defaults;
    // A failed check returns from the lambda alone, so the loops carry on with the remaining
    // rules. A key without a bullet gives an empty RuleLine, which fails on its group.
    const auto named = [&](std::string_view key, const QString& group, const QString& label) {
      // The length is passed along because a string view need not end in a zero byte.
      const RuleLine line = lines.value(QString::fromUtf8(key.data(), qsizetype(key.size())));
      const QString start = language == 0 ? label + ": " : "«" + label + "» — ";
      QVERIFY2(line.group == group, qPrintable(line.group + " is not " + group));
      QVERIFY2(line.item.startsWith(start), qPrintable(line.item + " does not start " + start));
    };
    // The qualified name is the page's own group type; plain RuleGroup would mean the struct
    // defined above for this test.
    for (const ledrin::app::RuleGroup& group : ledrin::app::ruleCatalogue()) {
      const QString title = ledrin::app::groupTitle(group.id);
      for (const ledrin::app::RuleNumber& number : group.numbers)
        named(number.key, title, ledrin::app::numberLabel(number.key));
      for (const ledrin::app::RuleFlag& flag : group.flags)
        named(flag.key, title, ledrin::app::flagLabel(flag.key, defaults));
    }
    ledrin::app::S::setLocale(QLocale("en"));
  }
  void documentsNameEveryRuleAsThePageDoes_data() { addLanguages(); }

  // Every field of the rules record is described once, in its group, with its standard value.
  void documentsDescribeEveryHouseRule() {
    QFETCH(int, language);
    const Language& lang = language == 0 ? kEnglish : kRussian;
    const QString raw = RulesDocument::fillIn(
        readResource(RulesDocument::resourcePath(QLocale(lang.code))), ledrin::GameRules{});
    const std::optional<RulesDocument> document = RulesDocument::loadFor(QLocale(lang.code));
    QVERIFY(document);
    QCOMPARE(document->sections.back().title, lang.houseRules);
    const QHash<QString, QStringList> items = itemsByHeading(document->sections.back());
    const QMultiHash<QString, RuleLine> lines = ruleLines(raw);

    QHash<QString, QString> groupOf;
    for (const RuleGroup& group : kRuleGroups)
      for (const QString& key : group.keys)
        groupOf[key] = language == 0 ? group.english : group.russian;

    const ledrin::GameRules defaults;
    // Takes a field's name and a pointer to that member, so one body serves number and flag fields
    // alike.
    auto check = [&](const char* name, auto member) {
      const QString key = QString::fromLatin1(name);
      const auto value = defaults.*member;
      QString standard;
      // The value is declared const, so its type is const bool; without removing the const, no
      // field would be taken for a flag and the words for on and off would not be used.
      if constexpr (std::is_same_v<std::remove_const_t<decltype(value)>, bool>)
        standard = value ? lang.on : lang.off;
      else
        standard = QString::number(value);

      QVERIFY2(groupOf.contains(key), qPrintable(key + " has no group in this test"));
      QVERIFY2(lines.count(key) == 1, qPrintable(key + " is not described exactly once"));
      const RuleLine line = lines.value(key);
      QVERIFY2(line.group == groupOf[key], qPrintable(key + " is under " + line.group));
      // Ties the two readings together: the bullet found by its key in the raw text must also
      // reach the page under the same heading.
      QVERIFY2(items[line.group].contains(line.item), qPrintable(key + " is not a parsed bullet"));
      // A flag that is on must end with "Default: on." in English, full stop included, so a
      // changed engine default fails until the text follows.
      QVERIFY2(line.item.endsWith(lang.defaultLabel + standard + "."),
               qPrintable(key + " does not end with its default " + standard));
    };
    // The walk over the fields cannot be broken off from here, so the remaining ones are skipped
    // after the first failure and one message is reported.
    ledrin::GameRules::forEachField([&](const char* name, auto member) {
      if (!QTest::currentTestFailed()) check(name, member);
    });
    // Each field was found exactly once above, so an equal total means that no bullet carries a
    // key the rules record lacks.
    QCOMPARE(lines.size(), ledrin::GameRules::kFieldCount);
  }
  void documentsDescribeEveryHouseRule_data() { addLanguages(); }

  // The goal and the barrel are those of the rules in force: playing to 500, no section before the
  // house-rule list speaks of 1000, 880 or 760, and no placeholder is left unfilled anywhere. The
  // list itself describes the choices, which name both goals.
  void documentsNameTheGoalAndBarrelInForce() {
    QFETCH(int, language);
    const Language& lang = language == 0 ? kEnglish : kRussian;
    const ledrin::GameRules toFive = ledrin::withGoal(ledrin::GameRules{}, 500);
    const std::optional<RulesDocument> document =
        RulesDocument::loadFor(QLocale(lang.code), toFive);
    QVERIFY(document);
    const QStringList lines = render(*document).split('\n');
    // Valid anchors are split off their titles by the parser and rendered with an at sign, so a
    // brace here points to an unfilled placeholder.
    for (const QString& line : lines) QVERIFY2(!line.contains('{'), qPrintable(line));
    const qsizetype list = lines.indexOf("# " + lang.houseRules + " @agreements");
    // A missing list gives -1, and 0 would leave no lines before it to examine.
    QVERIFY(list > 0);
    // The word boundaries keep these numbers from matching inside longer ones, such as 880 in
    // 5880.
    static const QRegularExpression classic(R"(\b(1000|1001|880|760)\b)");
    for (const QString& line : lines.first(list))
      QVERIFY2(!classic.match(line).hasMatch(), qPrintable(line));
    // One section is wrapped in a document of its own so that render can serve here too. For a
    // goal of 500 the expected numbers go down in steps of 120: 500, 380, 260.
    const QString aim = render(RulesDocument{{document->sections.front()}});
    QVERIFY2(aim.contains("500") && aim.contains("380"), qPrintable(aim));
    const QString barrel = render(RulesDocument{{document->sections[10]}});
    QVERIFY2(barrel.contains("380") && barrel.contains("260") && barrel.contains("500"),
             qPrintable(barrel));
  }
  void documentsNameTheGoalAndBarrelInForce_data() { addLanguages(); }

  // What the auction section says of a player on the barrel, as the auction decides it: only a
  // barrel minimum above what a hand without a marriage may bid keeps a first bidder from opening,
  // whether jumps are allowed or not, and the section names that minimum.
  void documentsDescribeTheBarrelAuction() {
    QFETCH(int, language);
    const Language& lang = language == 0 ? kEnglish : kRussian;
    const std::optional<RulesDocument> document = RulesDocument::loadFor(QLocale(lang.code));
    QVERIFY(document);
    const QString auction = render(RulesDocument{{document->sections[3]}});

    // An ace of hearts and a king of spades: no king and queen of one suit, hence no marriage to
    // bid on.
    const ledrin::Cards noMarriage{{ledrin::Suit::hearts, ledrin::Rank::ace},
                                   {ledrin::Suit::spades, ledrin::Rank::king}};
    // Reached by position in the catalogue; the key check on the next line catches a reordering
    // before another rule's values are used.
    const ledrin::app::RuleNumber& minimum = ledrin::app::ruleCatalogue()[1].numbers[3];
    QCOMPARE(QString::fromLatin1(minimum.key.data()), QStringLiteral("minOrderOnBarrel"));
    QStringList blocking;
    // Goes through the values the page offers for this rule, so a newly offered one is examined
    // without a change here.
    for (const std::int64_t value : minimum.offered(ledrin::GameRules{})) {
      bool blocked[2] = {};
      for (const bool noJumps : {false, true}) {
        ledrin::GameRules rules;
        rules.minOrderOnBarrel = value;
        rules.forbidJumpBids = noJumps;
        // An empty result means that no bid is legal. The flag doubles as the index: 0 with jumps
        // allowed, 1 with jumps forbidden.
        blocked[noJumps] = !ledrin::Bidding(rules).lowestLegal(noMarriage, 0, true);
      }
      QCOMPARE(blocked[0], blocked[1]);
      if (blocked[0]) blocking << QString::number(value);
    }
    // Without a blocking value the loop below would check nothing and pass.
    QVERIFY(!blocking.isEmpty());
    for (const QString& value : blocking) QVERIFY2(auction.contains(value), qPrintable(auction));

    // Without jumps the barrel player opens with, and answers a lower high with, its minimum.
    ledrin::GameRules noJumps;
    noJumps.forbidJumpBids = true;
    const ledrin::Bidding bidding(noJumps);
    QCOMPARE(bidding.lowestLegal(noMarriage, 0, true), std::optional<ledrin::Points>(120));
    QCOMPARE(bidding.lowestLegal(noMarriage, 105, true), std::optional<ledrin::Points>(120));
    // Going from 105 to the minimum of 120 is allowed although jumps are forbidden, but 125 goes
    // beyond that minimum and is a jump again.
    QVERIFY(!bidding.isLegal(ledrin::Bid::of(125), 105, noMarriage, true));
    QVERIFY2(auction.contains(QString::number(noJumps.minOrderOnBarrel)), qPrintable(auction));
  }
  void documentsDescribeTheBarrelAuction_data() { addLanguages(); }

  // The page knows no other Markdown: such markup would show as literal characters.
  void documentsUseOnlyKnownSyntax() {
    QFETCH(int, language);
    const Language& lang = language == 0 ? kEnglish : kRussian;
    // The raw text is read because the parser turns unknown markup into plain text, where it could
    // no longer be told apart.
    QString text = readResource(RulesDocument::resourcePath(QLocale(lang.code)));
    QVERIFY(!text.isEmpty());
    // The lazy match stops at the nearest end mark; a greedy one would remove everything between
    // the first comment and the last. The option lets a comment span lines.
    text.remove(QRegularExpression("<!--.*?-->", QRegularExpression::DotMatchesEverythingOption));
    static const QRegularExpression numbered(R"(^\d+[.)] )");
    for (const QString& line : text.split('\n')) {
      const bool badHeading =
          line.startsWith('#') && !line.startsWith("# ") && !line.startsWith("### ");
      // The parser takes an indented bullet as paragraph text, so its dash would appear on the
      // page.
      const bool indentedBullet = line.trimmed().startsWith("- ") && !line.startsWith("- ");
      const bool emphasis = line.contains("**") || line.contains("__") || line.contains('`');
      const bool bad = badHeading || indentedBullet || emphasis || numbered.match(line).hasMatch();
      QVERIFY2(!bad, qPrintable("unsupported markup: " + line));
    }
  }
  void documentsUseOnlyKnownSyntax_data() { addLanguages(); }

 private:
  // Shared by the language tests. They take 0 as English and anything else as Russian, so a third
  // language needs more than a new row here.
  static void addLanguages() {
    QTest::addColumn<int>("language");
    QTest::newRow("English") << 0;
    QTest::newRow("Russian") << 1;
  }
};

// A core application without a window is enough, as the model is read directly and no page is
// shown.
QTEST_GUILESS_MAIN(RulesDocumentTest)
#include "rules_document_test.moc"
