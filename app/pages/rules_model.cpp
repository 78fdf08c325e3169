/*
 * Turns a parsed rules document into list rows for QML and keeps track of which sections are open.
 * A load runs once, from locale name to resource path to parsed sections, and ends in either the
 * ready or the failed status. Open sections are remembered by row index, which holds because the
 * rows never change after that load.
 */
#include "rules_model.h"

#include <QLocale>
#include <QVariantMap>

#include <algorithm>

#include "game_settings.h"
#include "rules_document.h"

namespace ledrin::app {

namespace {

// Blocks are converted once at load time; QML reads them as plain lists and maps.
struct BlockToVariant {
  // `std::visit` picks the overload by block type, so a new kind of block without one here does
  // not compile.
  QVariant operator()(const RulesDocument::Heading& heading) const {
    return QVariantMap{{"kind", "heading"}, {"text", heading.text}};
  }
  QVariant operator()(const RulesDocument::Paragraph& paragraph) const {
    return QVariantMap{{"kind", "paragraph"}, {"text", paragraph.text}};
  }
  QVariant operator()(const RulesDocument::Bullets& bullets) const {
    return QVariantMap{{"kind", "bullets"}, {"items", bullets.items}};
  }
  QVariant operator()(const RulesDocument::Table& table) const {
    QVariantList rows;
    for (const RulesDocument::TableRow& row : table.rows)
      rows.append(QVariantMap{{"label", row.label}, {"value", row.value}});
    return QVariantMap{{"kind", "table"}, {"rows", rows}};
  }
};

}  // namespace

RulesModel::RulesModel(QObject* parent) : QAbstractListModel(parent) {}

void RulesModel::load(const QString& localeName) {
  // The numbers are written into the text at load time; a later change of the house rules does not
  // reach a loaded page.
  load(localeName, GameSettings::instance().rules());
}

void RulesModel::load(const QString& localeName, const GameRules& rules) {
  loadFile(RulesDocument::resourcePath(QLocale(localeName)), rules);
}

void RulesModel::loadFile(const QString& filePath, const GameRules& rules) {
  if (_started) return;
  // Set before reading, so a failed load is not retried either.
  _started = true;
  const std::optional<RulesDocument> document = RulesDocument::load(filePath, rules);
  if (!document) {
    _status = Status::failed;
    emit statusChanged();
    return;
  }
  beginResetModel();
  for (const RulesDocument::Section& section : document->sections) {
    Row row{section.title, section.anchor, {}};
    for (const RulesDocument::Block& block : section.blocks)
      row.blocks.append(std::visit(BlockToVariant{}, block));
    _rows.push_back(std::move(row));
  }
  endResetModel();
  // The rows are in place before the status changes, so whoever reacts to the signal finds them.
  _status = Status::ready;
  emit statusChanged();
}

void RulesModel::toggle(int index) {
  if (index < 0 || index >= rowCount() || _rows[index].blocks.isEmpty()) return;
  // `remove` tells whether the section was open, so one call both tests and closes.
  if (!_expanded.remove(index)) _expanded.insert(index);
  const QModelIndex changed = createIndex(index, 0);
  emit dataChanged(changed, changed, {expandedRole});
}

int RulesModel::openSection(const QString& anchor) {
  // Sections without an anchor store an empty one, so an empty search would match the first of
  // them.
  if (anchor.isEmpty()) return -1;
  const auto found =
      std::ranges::find_if(_rows, [&](const Row& row) { return row.anchor == anchor; });
  if (found == _rows.end()) return -1;
  const int index = int(found - _rows.begin());
  // Toggling an open section would close it. A group header stays as it is, but its index is still
  // returned.
  if (!_expanded.contains(index)) toggle(index);
  return index;
}

int RulesModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : int(_rows.size());
}

QVariant RulesModel::data(const QModelIndex& index, int role) const {
  // Rejects foreign and out-of-range indices, which keeps the row access below within bounds.
  if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
    return {};
  const Row& row = _rows[index.row()];
  switch (role) {
    case titleRole:
      return row.title;
    case blocksRole:
      return row.blocks;
    case hasBlocksRole:
      return !row.blocks.isEmpty();
    case expandedRole:
      return _expanded.contains(index.row());
    default:
      return {};
  }
}

QHash<int, QByteArray> RulesModel::roleNames() const {
  return {{titleRole, "title"},
          {blocksRole, "blocks"},
          {hasBlocksRole, "hasBlocks"},
          {expandedRole, "expanded"}};
}

}  // namespace ledrin::app
