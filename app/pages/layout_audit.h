#pragma once

// Checks that nothing on screen covers something the person needs to see: on the table the
// page's round buttons, the opponents' fans and plates, the person's plate and the words over it, the widow and trick
// row, the banner, the question on screen and the corner indices of the person's cards; on the
// main menu its title, entries, round buttons and footer links; on the game-over overlay its
// trophy, headline, rank badges and actions. Each part is measured as drawn: an item together with
// everything it paints around it (a control's background may reach past its text), cut to the
// window and to every clipping view around it. Parts must not overlap, and a part the window or a
// scroll view cuts off counts too. The screenshot tour runs it at every size it shoots and prints
// one line per fault.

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
  // The whole of what the part draws, before the window and scroll views cut it.
  QRectF drawn = box;
};

class LayoutAudit {
 public:
  // The parts the table (when a game is given and no cover hides it) and the page show now, in
  // scene coordinates of `page`'s window.
  static std::vector<AuditedPart> partsOnScreen(Ledrin* game, QQuickItem* page);
  // One line per pair of parts that overlap by more than a sliver, and per part cut off.
  static QStringList overlaps(const std::vector<AuditedPart>& parts);
  // The visible items under `root` (in the scene's item tree) with that object name.
  static std::vector<QQuickItem*> visibleItemsNamed(QQuickItem* root, const QString& name);
};

}  // namespace ledrin::app
