#pragma once

// Checks that nothing on the table covers something the person needs to see: the page's round
// buttons, the opponents' fans and plates, the person's plate and the words over it, the widow
// and trick row, the banner, the question on screen and the corner indices of the person's cards
// must not overlap.
// The screenshot tour runs it at every size it shoots; each finding is one line naming the two
// parts.

#include <QRectF>
#include <QString>
#include <QStringList>
#include <vector>

class QQuickItem;

namespace ledrin::app {

class Ledrin;

struct AuditedPart {
  QString name;
  QRectF box;
};

class LayoutAudit {
 public:
  // The parts the table and the page show now, in scene coordinates of `page`'s window.
  static std::vector<AuditedPart> partsOnScreen(Ledrin& game, QQuickItem* page);
  // One line per pair of parts that overlap by more than a sliver.
  static QStringList overlaps(const std::vector<AuditedPart>& parts);
  // The visible items under `root` (in the scene's item tree) with that object name.
  static std::vector<QQuickItem*> visibleItemsNamed(QQuickItem* root, const QString& name);
};

}  // namespace ledrin::app
