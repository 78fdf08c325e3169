#include "rules_document.h"

#include <QFile>
#include <QStringDecoder>

#include <algorithm>
#include <utility>

namespace ledrin::app {

namespace {

using Section = RulesDocument::Section;
using TableRow = RulesDocument::TableRow;

// An unterminated "<!--" is left as text, so a forgotten "-->" shows up on the page instead of
// silently swallowing the rest of the rules.
QString withoutComments(QStringView text) {
  QString out;
  out.reserve(text.size());
  qsizetype pos = 0;
  for (;;) {
    const qsizetype open = text.indexOf(u"<!--", pos);
    if (open < 0) break;
    const qsizetype close = text.indexOf(u"-->", open + 4);
    if (close < 0) break;
    out += text.sliced(pos, open - pos);
    pos = close + 3;
  }
  out += text.sliced(pos);
  return out;
}

QStringView trimmedEnd(QStringView line) {
  qsizetype length = line.size();
  while (length > 0 && line[length - 1].isSpace()) --length;
  return line.first(length);
}

// A Markdown alignment rule such as "---", ":--" or ":-:".
bool isDashRule(QStringView cell) {
  if (cell.startsWith(u':')) cell = cell.sliced(1);
  if (cell.endsWith(u':')) cell.chop(1);
  return !cell.isEmpty() &&
         std::all_of(cell.begin(), cell.end(), [](QChar c) { return c == u'-'; });
}

// The label/value pair of a table line, or nothing for a dash rule or a single cell.
std::optional<TableRow> tableRow(QStringView line) {
  QStringList cells;
  for (QStringView cell : line.split(u'|')) {
    cell = cell.trimmed();
    if (!cell.isEmpty()) cells.append(cell.toString());
  }
  const bool allRules = std::all_of(cells.begin(), cells.end(), isDashRule);
  if (allRules || cells.size() < 2) return std::nullopt;
  return TableRow{cells[0], cells[1]};
}

struct Title {
  QString text;
  QString anchor;
};

// "The barrel {#barrel}" is the title "The barrel" with the anchor "barrel". Braces that hold
// anything else, a space say, are left in the title, where they show.
Title splitAnchor(QStringView heading) {
  const qsizetype open = heading.lastIndexOf(u"{#");
  if (open < 0 || !heading.endsWith(u'}')) return {heading.toString(), {}};
  const QStringView anchor = heading.sliced(open + 2, heading.size() - open - 3);
  if (anchor.isEmpty() ||
      std::any_of(anchor.begin(), anchor.end(), [](QChar c) { return c.isSpace(); }))
    return {heading.toString(), {}};
  return {heading.first(open).trimmed().toString(), anchor.toString()};
}

class Parser {
 public:
  std::vector<Section> run(QStringView text) {
    const QString clean = withoutComments(text);
    for (QStringView line : QStringView(clean).split(u'\n')) _line(trimmedEnd(line));
    _flushAll();
    _closeSection();
    return std::move(_sections);
  }

 private:
  void _line(QStringView line) {
    if (line.startsWith(u"# ")) {
      _flushAll();
      _closeSection();
      _title = splitAnchor(line.sliced(2));
    } else if (line.startsWith(u"### ")) {
      _flushAll();
      _blocks.push_back(RulesDocument::Heading{line.sliced(4).toString()});
    } else if (line.startsWith(u'|')) {
      _flushParagraph();
      _flushBullets();
      if (auto row = tableRow(line)) _rows.push_back(*row);
    } else if (line.startsWith(u"- ") || line.startsWith(u"* ")) {
      _flushParagraph();
      _flushTable();
      _bullets.append(line.sliced(2).toString());
    } else if (!line.isEmpty()) {
      _flushBullets();
      _flushTable();
      _paragraph.append(line.trimmed().toString());
    } else {
      _flushAll();
    }
  }

  void _flushParagraph() {
    if (_paragraph.isEmpty()) return;
    _blocks.push_back(RulesDocument::Paragraph{_paragraph.join(u' ')});
    _paragraph.clear();
  }

  void _flushBullets() {
    if (_bullets.isEmpty()) return;
    _blocks.push_back(RulesDocument::Bullets{std::move(_bullets)});
    _bullets.clear();
  }

  // The first row of a Markdown table is its header, which the page does not show. A table of a
  // header alone stays as an empty table block.
  void _flushTable() {
    if (_rows.empty()) return;
    _blocks.push_back(RulesDocument::Table{std::vector<TableRow>(_rows.begin() + 1, _rows.end())});
    _rows.clear();
  }

  void _flushAll() {
    _flushParagraph();
    _flushBullets();
    _flushTable();
  }

  // Blocks gathered before the first title belong to no section and are dropped here.
  void _closeSection() {
    if (_title)
      _sections.push_back(
          Section{std::move(_title->text), std::move(_title->anchor), std::move(_blocks)});
    _title.reset();
    _blocks.clear();
  }

  QStringList _paragraph;
  QStringList _bullets;
  std::vector<TableRow> _rows;
  std::optional<Title> _title;
  std::vector<RulesDocument::Block> _blocks;
  std::vector<Section> _sections;
};

}  // namespace

RulesDocument RulesDocument::parse(QStringView text) {
  return RulesDocument{Parser().run(text)};
}

QString RulesDocument::assetPath(const QLocale& locale) {
  return locale.language() == QLocale::Russian ? QStringLiteral("assets/rules/rules_ru.md")
                                               : QStringLiteral("assets/rules/rules_en.md");
}

QString RulesDocument::resourcePath(const QLocale& locale) {
  return QStringLiteral(":/") + assetPath(locale);
}

QString RulesDocument::fillIn(QString text, const GameRules& rules) {
  const std::pair<QLatin1String, std::int64_t> numbers[] = {
      {QLatin1String("{goal}"), rules.winningScore},
      {QLatin1String("{goal+1}"), rules.winningScore + 1},
      {QLatin1String("{barrel}"), rules.barrelThreshold},
      {QLatin1String("{barrel-120}"), rules.barrelThreshold - 120},
  };
  for (const auto& [name, value] : numbers) text.replace(name, QString::number(value));
  return text;
}

std::optional<RulesDocument> RulesDocument::load(const QString& filePath, const GameRules& rules) {
  QFile file(filePath);
  if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
  const QByteArray bytes = file.readAll();
  if (file.error() != QFileDevice::NoError) return std::nullopt;
  // The decoder skips a leading byte-order mark, which would otherwise hide the first "# ".
  QStringDecoder decoder(QStringConverter::Utf8);
  const QString text = decoder.decode(bytes);
  if (decoder.hasError()) return std::nullopt;
  return parse(fillIn(text, rules));
}

}  // namespace ledrin::app
