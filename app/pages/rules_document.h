#pragma once

// The rules page's document: the game's rules as a small Markdown-like text per language, read from
// the resources at run time and parsed into collapsible sections.
//
// The syntax is deliberately tiny, so that the documents can be edited without a Markdown engine:
//   "# Title"      starts a section (blocks before the first one are dropped); a trailing
//                  "{#anchor}" names it for links, in words no language changes
//   "### Title"    a heading inside the section
//   "- item"       a bullet ("* item" too); one line per item
//   "| a | b |"    a two-column table row; the first row of each table is its header and is
//   dropped,
//                  dash rules ("|---|:--:|") add nothing
//   other text     paragraph lines, joined with single spaces; an empty line ends any block
//   "<!-- ... -->" a comment, removed before anything else, also across lines
// Everything else ("## ", "#### ", emphasis, numbered lists) is plain text.

#include <QLocale>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>
#include <variant>
#include <vector>

#include "rules.h"

namespace ledrin::app {

struct RulesDocument {
  struct Heading {
    QString text;
    friend bool operator==(const Heading&, const Heading&) = default;
  };
  struct Paragraph {
    QString text;
    friend bool operator==(const Paragraph&, const Paragraph&) = default;
  };
  struct Bullets {
    QStringList items;
    friend bool operator==(const Bullets&, const Bullets&) = default;
  };
  struct TableRow {
    QString label;
    QString value;
    friend bool operator==(const TableRow&, const TableRow&) = default;
  };
  struct Table {
    std::vector<TableRow> rows;  // body rows only: the header row is already gone
    friend bool operator==(const Table&, const Table&) = default;
  };
  using Block = std::variant<Heading, Paragraph, Bullets, Table>;

  // One top-level heading and everything under it. A section without blocks is a group header.
  struct Section {
    QString title;
    QString anchor;  // empty when the heading names none
    std::vector<Block> blocks;
    friend bool operator==(const Section&, const Section&) = default;
  };

  std::vector<Section> sections;

  // Never fails: any text is a document, at worst one without sections.
  static RulesDocument parse(QStringView text);

  // "assets/rules/rules_ru.md" when the locale's language is Russian, else
  // "assets/rules/rules_en.md". QLocale has already replaced deprecated language codes.
  static QString assetPath(const QLocale& locale);
  // The same asset inside the application's resources (":/assets/rules/...").
  static QString resourcePath(const QLocale& locale);

  // The goal and the barrel follow the house rules, so the documents name them by placeholders:
  // "{goal}", "{goal+1}", "{barrel}" and "{barrel-120}" become the numbers of `rules`.
  static QString fillIn(QString text, const GameRules& rules);

  // Reads a UTF-8 document with the numbers of `rules` filled in; nothing when the file cannot be
  // read or is not valid UTF-8, which the page shows as "rules unavailable" rather than as garbled
  // text.
  static std::optional<RulesDocument> load(const QString& filePath, const GameRules& rules = {});
  static std::optional<RulesDocument> loadFor(const QLocale& locale, const GameRules& rules = {}) {
    return load(resourcePath(locale), rules);
  }

  friend bool operator==(const RulesDocument&, const RulesDocument&) = default;
};

}  // namespace ledrin::app
