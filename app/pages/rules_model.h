#pragma once

// The rules page's state: the loaded document as a list of sections, and which sections are
// expanded. QML draws one delegate per row and calls toggle(); it computes nothing itself.
//
// Roles of a row:
//   title      the section's title
//   blocks     a list of maps, each with "kind" = "heading" | "paragraph" | "bullets" | "table" and
//              "text" (heading, paragraph), "items" (bullets: a list of texts) or "rows" (table: a
//              list of maps with "label" and "value")
//   hasBlocks  false for a plain group header, which is drawn without a panel and is not tappable
//   expanded   the section is open; every section starts closed
//
// The expanded set lives in the model, so it dies with the page: leaving the rules and coming back
// shows every section closed again.

#include <QAbstractListModel>
#include <QSet>
#include <QString>
#include <QVariantList>

#include <vector>

#include "rules.h"

namespace ledrin::app {

class RulesModel : public QAbstractListModel {
  Q_OBJECT
  Q_PROPERTY(bool loading READ loading NOTIFY statusChanged)
  Q_PROPERTY(bool failed READ failed NOTIFY statusChanged)

 public:
  enum Role { titleRole = Qt::UserRole + 1, blocksRole, hasBlocksRole, expandedRole };

  explicit RulesModel(QObject* parent = nullptr);

  // Loads the document of the interface language (a locale name such as "ru" or "en_GB"), naming
  // the goal and the barrel of the settings' rules. Only the first call of any load counts: the
  // page reads its language once.
  Q_INVOKABLE void load(const QString& localeName);
  void load(const QString& localeName, const GameRules& rules);
  void loadFile(const QString& filePath, const GameRules& rules = {});

  // Opens or closes a section with blocks; group headers and indices out of range are ignored.
  Q_INVOKABLE void toggle(int index);
  // Opens the section with this anchor, as a link into the rules does, and returns its index
  // for the view to scroll to; -1 when no section of the document has it (an open section stays
  // open).
  Q_INVOKABLE int openSection(const QString& anchor);

  bool loading() const { return _status == Status::loading; }
  bool failed() const { return _status == Status::failed; }

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QHash<int, QByteArray> roleNames() const override;

 signals:
  void statusChanged();

 private:
  enum class Status { loading, ready, failed };

  struct Row {
    QString title;
    QString anchor;
    QVariantList blocks;
  };

  Status _status = Status::loading;
  bool _started = false;
  std::vector<Row> _rows;
  QSet<int> _expanded;
};

}  // namespace ledrin::app
