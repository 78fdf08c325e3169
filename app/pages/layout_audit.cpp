#include "layout_audit.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <functional>

#include "card_component.h"
#include "card_table.h"
#include "ledrin.h"

namespace ledrin::app {

namespace {

// Overlaps thinner than this are anti-aliasing and rounding, not a covered part.
constexpr double kSliver = 1.0;
// The corner index of a card: its top-left corner, this share of the card's width and height.
constexpr double kIndexWidthShare = 0.2;
constexpr double kIndexHeightShare = 0.3;

// Both scales act on the size, while the position is taken as it stands: a table scale of 0.5 and
// a card scale of 1.2 give 0.6 of the standard width and height.
QRectF cardBox(const CardComponent& card, double cardScale) {
  const double s = cardScale * card.scale();
  return QRectF(card.x(), card.y(), kCardWidth * s, kCardHeight * s);
}

QRectF united(const std::vector<QRectF>& boxes) {
  QRectF all;
  for (const QRectF& box : boxes) all = all.isNull() ? box : all.united(box);
  return all;
}

// The visible items under `root` whose object name `wanted` accepts.
void collectItems(QQuickItem* root, const std::function<bool(const QString&)>& wanted,
                  std::vector<QQuickItem*>& found) {
  // Stopping here skips the whole subtree. Opacity has to be tested on the way down, because a
  // child of a fully transparent item still reports its own opacity.
  if (!root->isVisible() || root->opacity() == 0) return;
  if (wanted(root->objectName())) found.push_back(root);
  for (QQuickItem* child : root->childItems()) collectItems(child, wanted, found);
}

// An item that wraps an effect (a control's elevation, a soft shadow) rather than drawing content.
bool isEffect(const QQuickItem* item) {
  const QByteArray type = item->metaObject()->className();
  return type.startsWith("QQuickShaderEffect") || type.contains("Effect");
}

QRectF sceneBox(QQuickItem* item) {
  return item->mapRectToScene(item->boundingRect());
}

// What an item draws, in the scene. A control (anything with a background and a content item)
// draws its background and its content, either of which may reach past the control's own box;
// its shadow is left out, as a shadow may fall on a neighbour. Any other item draws its own box
// and whatever its visible descendants draw.
QRectF drawnBox(QQuickItem* item) {
  QRectF box = sceneBox(item);
  auto* background = item->property("background").value<QQuickItem*>();
  auto* content = item->property("contentItem").value<QQuickItem*>();
  if (background || content) {
    for (QQuickItem* part : {background, content})
      if (part && part->isVisible()) box |= sceneBox(part);
    return box;
  }
  for (QQuickItem* child : item->childItems()) {
    if (!child->isVisible() || child->opacity() == 0 || isEffect(child)) continue;
    // A clipping child draws nothing outside itself.
    const QRectF inner = child->clip() ? sceneBox(child) : drawnBox(child);
    if (!inner.isEmpty()) box |= inner;
  }
  return box;
}

// The part of `box` the window shows, cut to the viewport of every clipping item around `item`.
QRectF visibleBox(QQuickItem* item, QRectF box) {
  for (QQuickItem* up = item->parentItem(); up; up = up->parentItem())
    if (up->clip()) box &= up->mapRectToScene(up->boundingRect());
  if (const QQuickWindow* window = item->window())
    box &= QRectF(QPointF(0, 0), QSizeF(window->size()));
  return box;
}

// The named items the audit measures: the round buttons, entries and links of every page, the
// question's frame, and the parts of the main menu and of the game-over overlay.
bool audited(const QString& name) {
  static const QStringList kExact{"prompt-frame",       "menu-title", "trophy",  "game-over-title",
                                  "game-over-headline", "playAgain",  "mainMenu"};
  return name.endsWith(QLatin1String("-button")) || name.endsWith(QLatin1String("-link")) ||
         name.endsWith(QLatin1String("-badge")) || kExact.contains(name);
}

// Screens that hide the table completely while they are up.
bool tableCovered(QQuickItem* page) {
  return !LayoutAudit::visibleItemsNamed(page, QStringLiteral("game-over-overlay")).empty() ||
         !LayoutAudit::visibleItemsNamed(page, QStringLiteral("resume-felt-cover")).empty();
}

void addTableParts(Ledrin& game, std::vector<AuditedPart>& parts) {
  CardTable& table = *game.table();
  const double scale = table.cardScale();
  std::vector<QRectF> fans[kSeatCount], row;
  std::vector<CardComponent*> hand;
  for (CardComponent* card : table.components()) {
    const int seat = card->seat();
    if (seat == 1 || seat == 2) fans[seat].push_back(cardBox(*card, scale));
    if (seat == CardPlace::trick || seat == CardPlace::widow || seat == CardPlace::discardPick)
      row.push_back(cardBox(*card, scale));
    if (seat == 0) hand.push_back(card);
  }
  for (int seat : {1, 2})
    if (!fans[seat].empty()) parts.push_back({QStringLiteral("fan %1").arg(seat), united(fans[seat])});
  if (!row.empty()) parts.push_back({QStringLiteral("trick row"), united(row)});
  for (int seat = 0; seat < kSeatCount; ++seat) {
    const PlayerInfo& plate = table.plate(seat);
    if (plate.width() > 0)
      parts.push_back({QStringLiteral("plate %1").arg(seat),
                       QRectF(plate.x(), plate.y(), plate.width(), plate.height())});
  }
  if (table.cue().shown()) {
    const HandCue& cue = table.cue();
    parts.push_back(
        {QStringLiteral("turn cue"), QRectF(cue.x(), cue.y(), cue.width(), cue.height())});
  }
  if (table.banner().shown()) {
    const TableBanner& banner = table.banner();
    parts.push_back({QStringLiteral("banner"),
                     QRectF(banner.x(), banner.y(), banner.width(), banner.height())});
  }
  // The index shows at the card's resting place, left of the next card.
  std::sort(hand.begin(), hand.end(), [](auto* a, auto* b) { return a->x() < b->x(); });
  for (CardComponent* card : hand) {
    const QRectF box = cardBox(*card, scale);
    parts.push_back({QStringLiteral("index of %1").arg(cardAssetKey(card->card())),
                     QRectF(box.x(), card->layoutY(), box.width() * kIndexWidthShare,
                            box.height() * kIndexHeightShare)});
  }
}

}  // namespace

std::vector<AuditedPart> LayoutAudit::partsOnScreen(Ledrin* game, QQuickItem* page) {
  std::vector<AuditedPart> parts;
  if (!page) return parts;
  if (game && game->table() && !tableCovered(page)) addTableParts(*game, parts);
  std::vector<QQuickItem*> items;
  collectItems(page, audited, items);
  for (QQuickItem* item : items) {
    const QRectF drawn = drawnBox(item);
    if (drawn.isEmpty()) continue;
    parts.push_back({item->objectName(), visibleBox(item, drawn), drawn});
  }
  return parts;
}

std::vector<QQuickItem*> LayoutAudit::visibleItemsNamed(QQuickItem* root, const QString& name) {
  std::vector<QQuickItem*> found;
  if (root) collectItems(root, [&name](const QString& object) { return object == name; }, found);
  return found;
}

QStringList LayoutAudit::overlaps(const std::vector<AuditedPart>& parts) {
  const auto isIndex = [](const AuditedPart& part) {
    return part.name.startsWith(QLatin1String("index of"));
  };
  QStringList found;
  for (const AuditedPart& part : parts) {
    const QRectF& seen = part.box;
    const QRectF& drawn = part.drawn;
    if (seen.width() < drawn.width() - kSliver || seen.height() < drawn.height() - kSliver)
      found << QStringLiteral("%1 cut off").arg(part.name);
  }
  for (std::size_t i = 0; i < parts.size(); ++i)
    for (std::size_t j = i + 1; j < parts.size(); ++j) {
      // Neighbouring cards of the hand overlap by design; their indices never do.
      if (isIndex(parts[i]) && isIndex(parts[j])) continue;
      const QRectF common = parts[i].box & parts[j].box;
      if (common.width() > kSliver && common.height() > kSliver)
        found << QStringLiteral("%1 × %2").arg(parts[i].name, parts[j].name);
    }
  return found;
}

}  // namespace ledrin::app
