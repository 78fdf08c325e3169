#include <QRegularExpression>
#include <QSet>
#include <QtTest>

#include "app_strings.h"
#include "house_rule_help.h"
#include "house_rule_labels.h"
#include "rules_document.h"

using namespace ledrin::app;

namespace {

QString text(std::string_view view) {
  return QString::fromUtf8(view.data(), qsizetype(view.size()));
}

// Every rule the house-rules page shows a row for, in catalogue order.
QStringList catalogueKeys() {
  QStringList keys;
  for (const RuleGroup& group : ruleCatalogue()) {
    for (const RuleNumber& number : group.numbers) keys.append(text(number.key));
    for (const RuleFlag& flag : group.flags) keys.append(text(flag.key));
  }
  return keys;
}

}  // namespace

class HouseRuleHelpTest : public QObject {
  Q_OBJECT

 private slots:
  void cleanup() { S::setLocale(QStringLiteral("en")); }

  // One explanation per row, no more: a rule added to the page without one, or an explanation
  // left behind by a rule that went, shows here.
  void theTableExplainsExactlyTheRowsOfThePage() {
    QStringList explained;
    for (const RuleHelp& help : ruleHelpTable()) explained.append(text(help.key));
    QStringList rows = catalogueKeys();
    explained.sort();
    rows.sort();
    QCOMPARE(explained, rows);
  }

  // Each explanation is its own sentence in each language; the Russian one holds no English
  // (an untranslated entry falls back to it).
  void everyRuleIsExplainedInBothLanguages() {
    static const QRegularExpression latin("[A-Za-z]");
    static const QRegularExpression cyrillic("[А-Яа-яЁё]");
    QHash<QString, QString> english;
    for (const char* language : {"en", "ru"}) {
      S::setLocale(QString::fromLatin1(language));
      QSet<QString> seen;
      for (const QString& key : catalogueKeys()) {
        const QString help = ruleHelp(key.toStdString());
        QVERIFY2(help.size() > 20, qPrintable(key + ": " + help));
        QVERIFY2(!seen.contains(help), qPrintable(key + " repeats another rule: " + help));
        seen.insert(help);
        if (QLatin1String(language) == "en") {
          QVERIFY2(!help.contains(cyrillic), qPrintable(key));
          english[key] = help;
        } else {
          QVERIFY2(!help.contains(latin), qPrintable(key + ": " + help));
          QVERIFY2(help != english[key], qPrintable(key));
        }
      }
    }
  }

  // The goal and the barrel are values of the rules, not fixed numbers: the explanations speak
  // of them by name, so they stay true whatever the match is played to.
  void explanationsNameNoGoalOrBarrelScore() {
    static const QRegularExpression fixedScore(R"(\b(500|880|900|1000|1001)\b)");
    for (const char* language : {"en", "ru"}) {
      S::setLocale(QString::fromLatin1(language));
      for (const QString& key : catalogueKeys()) {
        const QString help = ruleHelp(key.toStdString());
        QVERIFY2(!help.contains(fixedScore), qPrintable(key + ": " + help));
      }
    }
  }

  // "Read more in the rules" lands on a section that exists in the document of either language.
  void everyRuleLinksToASectionOfBothDocuments() {
    for (const char* language : {"en", "ru"}) {
      const std::optional<RulesDocument> document =
          RulesDocument::loadFor(QLocale(QString::fromLatin1(language)));
      QVERIFY(document);
      QSet<QString> anchors;
      for (const RulesDocument::Section& section : document->sections) {
        if (!section.blocks.empty()) anchors.insert(section.anchor);
      }
      for (const QString& key : catalogueKeys()) {
        const QString section = ruleSection(key.toStdString());
        QVERIFY2(anchors.contains(section),
                 qPrintable(key + " links to \"" + section + "\" in " + language));
      }
    }
  }

  void aKeyWithoutAnExplanationHasNone() {
    QVERIFY(ruleHelp("minBid").isEmpty());
    QVERIFY(ruleSection("minBid").isEmpty());
    QVERIFY(ruleHelp("").isEmpty());
  }
};

QTEST_GUILESS_MAIN(HouseRuleHelpTest)
#include "house_rule_help_test.moc"
