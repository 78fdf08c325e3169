/*
 * Measures the table's texts in one font family and works out the boxes, marker positions and
 * shortened strings to draw. A player's plate is laid out from left to right: first the number
 * boxes, then the status markers, then the name. Each stage starts where the one before ended, so
 * a change has to be carried on to the stages after it. The cue, bubbles, banner and captions
 * share a base that holds their text, size and position. Its inner helpers change that state
 * silently, and the outer methods emit `changed` once the values agree.
 */
#include "table_labels.h"

#include <QFontMetricsF>
#include <QQmlEngine>
#include <QStringList>
#include <QVariantMap>
#include <cmath>

namespace ledrin::app {

namespace {

// Added once to a measured width or height, not once per side.
constexpr double kBoxPadding = 4;
constexpr double kGap = 6;
constexpr double kMarkerStep = 2;
constexpr double kBadgeRadius = 7.5;

QSizeF textSize(const QFont& font, const QString& text) {
  const QFontMetricsF metrics(font);
  return {metrics.horizontalAdvance(text), metrics.height()};
}

}  // namespace

// A marker "bolt" with a count of 2 gives "bolt×2"; without a count the key stands alone.
QString StatusMarker::toString() const {
  return count ? key + QStringLiteral("×") + QString::number(*count) : key;
}

// The order of the keys must follow `suitIndex`, and `isEssentialMarker` repeats the same strings,
// so a renamed key has to change in both places.
QString suitStatusKey(Suit suit) {
  static const char* const kKeys[kSuitCount] = {"spades", "clubs", "diamonds", "hearts"};
  return QLatin1String(kKeys[suitIndex(suit)]);
}

QFont tableTextFont() {
  QFont font(QStringLiteral("Ropa"));
  font.setPixelSize(15);
  return font;
}

QFont tableBoldFont() {
  QFont font(QStringLiteral("Ropa"));
  font.setPixelSize(17);
  font.setWeight(QFont::Bold);
  return font;
}

QFont tableBadgeFont() {
  QFont font(QStringLiteral("Ropa"));
  font.setPixelSize(9);
  font.setWeight(QFont::Bold);
  return font;
}

QFont tableCueFont() {
  QFont font(QStringLiteral("Ropa"));
  font.setPixelSize(15);
  font.setWeight(QFont::Bold);
  return font;
}

// ---- PlayerInfo ----

PlayerInfo::PlayerInfo(QObject* parent) : QObject(parent) {
  // The engine must not garbage-collect this object from script: the table holds it in a
  // `unique_ptr`.
  QQmlEngine::setObjectOwnership(this, QQmlEngine::CppOwnership);
  // Gives the boxes, height and name position real values before the first score arrives.
  setScore(0, 0);
}

// The order here is the order on the plate and also the order in which markers are given up for
// space. Counts of zero add no marker, except that a cask with fewer than one try is shown without
// a number.
StatusMarkers PlayerInfo::markersFor(int barrelTries, int bolts, int distributions, bool goldenDeal,
                                     bool onBarrel, std::optional<Suit> trump) {
  StatusMarkers markers;
  if (bolts > 0) markers.push_back({QStringLiteral("bolt"), bolts});
  if (distributions > 0) markers.push_back({QStringLiteral("distr"), distributions});
  if (onBarrel)
    markers.push_back(
        {QStringLiteral("cask"), barrelTries < 1 ? std::nullopt : std::optional(barrelTries)});
  if (goldenDeal) markers.push_back({QStringLiteral("golden"), std::nullopt});
  if (trump) markers.push_back({suitStatusKey(*trump), std::nullopt});
  return markers;
}

bool PlayerInfo::isEssentialMarker(const QString& key) {
  return key == QLatin1String("cask") || key == QLatin1String("spades") ||
         key == QLatin1String("clubs") || key == QLatin1String("diamonds") ||
         key == QLatin1String("hearts");
}

// Drops the leftmost marker that is not essential until the rest fit. From bolt, distr and cask,
// bolt goes first, then distr; cask stays even when it alone is over the budget. No budget keeps
// the whole list.
StatusMarkers PlayerInfo::markersWithinBudget(StatusMarkers markers, std::optional<double> budget) {
  if (!budget) return markers;
  auto total = [&] {
    double width = 0;
    for (const auto& marker : markers) width += slotWidth(marker);
    return width;
  };
  while (total() > *budget) {
    auto droppable = std::find_if(markers.begin(), markers.end(),
                                  [](const StatusMarker& m) { return !isEssentialMarker(m.key); });
    if (droppable == markers.end()) break;
    markers.erase(droppable);
  }
  return markers;
}

QString PlayerInfo::badgeText(int count) {
  return count < 4 ? QString::number(count) : QStringLiteral("3+");
}

// The order matters: the marker row is centred in `_height`, the name starts after
// `_markersWidth`, and the name's room depends on `_nameX`. `_layName` emits `changed` for the
// whole update.
void PlayerInfo::setScore(int score, int handPoints, int bolts, int distributions, bool onBarrel,
                          int barrelTries, bool goldenDeal, std::optional<Suit> trump) {
  const QFont font = tableTextFont();
  _handPoints = handPoints;
  _score = score;
  _handPointsText = QString::number(handPoints);
  const QSizeF handSize = textSize(font, _handPointsText);
  _handBoxWidth = handSize.width() + kBoxPadding;
  _scoreText = QString::number(score);
  _scoreBoxWidth = textSize(font, _scoreText).width() + kBoxPadding;
  _height = handSize.height() + kBoxPadding;
  _markers = markersFor(barrelTries, bolts, distributions, goldenDeal, onBarrel, trump);
  _rebuildMarkers();
  _placeName();
  _layName();
}

// A plate with a name keeps 36 free for it. With a maximum width of 200 and markers starting at
// 60, that leaves 200 - 60 - 36 - 6 = 98 for markers.
std::optional<double> PlayerInfo::_markerBudget() const {
  if (!_maxWidth) return std::nullopt;
  return std::max(0.0, *_maxWidth - _markersStart() - (_name.isEmpty() ? 0 : 36) - kGap);
}

void PlayerInfo::_rebuildMarkers() {
  _markerSprites.clear();
  _markersWidth = 0;
  if (!_hasSprites) return;
  const double start = _markersStart();
  const double y = (_height - kMarkerSize) / 2;
  double x = start;
  for (const auto& marker : markersWithinBudget(_markers, _markerBudget())) {
    QVariantMap sprite{{"key", marker.key}, {"x", x}, {"y", y}};
    x += kMarkerSize;
    if (marker.count) {
      sprite.insert("badge", badgeText(*marker.count));
      // The badge is centred half a unit past the marker's right edge, and the next marker starts
      // beyond the badge's radius. A counted marker therefore advances x by 0.5 + 7.5 + 2 = 10
      // more than its size, a plain one by 2.
      sprite.insert("badgeCenterX", x + 0.5);
      sprite.insert("badgeCenterY", y + 8);
      x = x + 0.5 + kBadgeRadius;
    }
    x += kMarkerStep;
    _markerSprites.append(sprite);
  }
  // Takes off the step after the last marker. With no markers this would be -2, hence the clamp to
  // zero.
  _markersWidth = std::max(0.0, x - kMarkerStep - start);
}

void PlayerInfo::_placeName() {
  _nameX = _markersStart() + (_markersWidth > 0 ? _markersWidth + kGap : 0);
}

void PlayerInfo::_layName() {
  const QFont font = tableTextFont();
  const QFontMetricsF metrics(font);
  const std::optional<double> available =
      _maxWidth ? std::optional(*_maxWidth - _nameX) : std::nullopt;
  auto fits = [&](const QString& text) {
    return !available || metrics.horizontalAdvance(text) <= *available;
  };
  // Stays empty when there is no room, or when even one letter with the ellipsis is too wide.
  _shownName.clear();
  if (!available || *available > 0) {
    if (fits(_name)) {
      _shownName = _name;
    } else {
      // Tries the longest prefix first. Trailing spaces go before the ellipsis is added, so "Anna
      // Maria" cut after five characters reads "Anna…".
      for (qsizetype n = _name.size() - 1; n >= 1; --n) {
        QString shortened = _name.left(n);
        while (!shortened.isEmpty() && shortened.back().isSpace()) shortened.chop(1);
        shortened += QStringLiteral("…");
        if (fits(shortened)) {
          _shownName = shortened;
          break;
        }
      }
    }
  }
  _nameWidth = _shownName.isEmpty() ? 0 : metrics.horizontalAdvance(_shownName);
  _width = _nameX + _nameWidth;
  emit changed();
}

void PlayerInfo::setName(const QString& name) {
  _name = name;
  _layName();
}

void PlayerInfo::setMaxWidth(std::optional<double> maxWidth) {
  if (maxWidth == _maxWidth) return;
  _maxWidth = maxWidth;
  // `_markers` keeps the full list, including those dropped for space, so a wider plate gets them
  // back. Without markers the name's start does not depend on the maximum width.
  if (!_markers.empty()) {
    _rebuildMarkers();
    _placeName();
  }
  _layName();
}

void PlayerInfo::moveTo(double x, double y) {
  if (x == _x && y == _y) return;
  _x = x;
  _y = y;
  emit changed();
}

void PlayerInfo::setActive(bool active) {
  if (active == _active) return;
  _active = active;
  emit changed();
}

// ---- TableText ----

TableText::TableText(QObject* parent) : QObject(parent) {
  QQmlEngine::setObjectOwnership(this, QQmlEngine::CppOwnership);
}

void TableText::_show(const QString& text) {
  _text = text;
  _shown = true;
}

void TableText::_fitBoldText(double padX, double padY) {
  const QSizeF size = textSize(tableBoldFont(), _text);
  _width = size.width() + padX;
  _height = size.height() + padY;
}

void TableText::_setSize(double width, double height) {
  _width = width;
  _height = height;
}

void TableText::hide() {
  _shown = false;
  _text.clear();
  emit changed();
}

// Emits even when the position is unchanged, because `RowCaption::setBox` relies on it to announce
// a new size.
void TableText::moveTo(double x, double y) {
  _x = x;
  _y = y;
  emit changed();
}

// ---- HandCue ----

QString HandCue::fitLines(const QString& text, const QFont& font, double width, int maxLines) {
  // Fills each line but the last greedily, and the last takes all remaining words, elided to the
  // width. Every line takes at least one word, so the loop always advances; with `maxLines` of 1
  // it is skipped.
  const QFontMetricsF metrics(font);
  const QStringList words = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
  QStringList lines;
  qsizetype next = 0;
  while (next < words.size() && lines.size() < maxLines - 1) {
    QString line = words[next++];
    while (next < words.size() &&
           metrics.horizontalAdvance(line + QLatin1Char(' ') + words[next]) <= width)
      line += QLatin1Char(' ') + words[next++];
    // A word wider than a line is shortened where it stands rather than broken in two.
    lines << metrics.elidedText(line, Qt::ElideRight, width);
  }
  if (next < words.size())
    lines << metrics.elidedText(words.mid(next).join(QLatin1Char(' ')), Qt::ElideRight, width);
  return lines.join(QLatin1Char('\n'));
}

void HandCue::show(const QString& text, bool warning) {
  _show(text);
  _warning = warning;
  _layOut();
}

void HandCue::setMaxWidth(double width) {
  if (width == _maxWidth) return;
  _maxWidth = width;
  // A hidden cue just remembers the width; the next `show` lays it out.
  if (shown()) _layOut();
}

void HandCue::_layOut() {
  const QFont font = tableCueFont();
  const QFontMetricsF metrics(font);
  // Starts again from the full text, so a wider cue regains words that were elided.
  _shownText = fitLines(text(), font, std::max(0.0, _maxWidth - kPadX), kMaxLines);
  double widest = 0;
  const QStringList lines = _shownText.split(QLatin1Char('\n'));
  for (const QString& line : lines) widest = std::max(widest, metrics.horizontalAdvance(line));
  // Splitting an empty string still yields one line, so the factor is not negative. With a height
  // of 18 and a spacing of 20, two lines take 38.
  const double textHeight = metrics.height() + metrics.lineSpacing() * double(lines.size() - 1);
  _setSize(std::ceil(widest) + kPadX, textHeight + kPadY);
  emit changed();
}

// Uses the current height, so the cue must be placed again after its text or maximum width
// changes.
void HandCue::placeAbove(double x, double bottom) {
  moveTo(x, bottom - height());
}

// ---- BidBubble, TableBanner, RowCaption ----

BidBubble::BidBubble(int priority, QObject* parent) : TableText(parent), _priority(priority) {}

void BidBubble::show(const QString& text, bool isPass) {
  _show(text);
  _isPass = isPass;
  _fitBoldText(24, 14);
  emit changed();
}

void TableBanner::show(const QString& text, std::optional<double> maxWidth) {
  _show(text);
  _fitBoldText(32, 16);
  // Narrows the box alone; the text stays whole and the height stays that of one line.
  if (maxWidth && width() > *maxWidth) _setSize(std::max(0.0, *maxWidth), height());
  emit changed();
}

// The text is not measured here: a caption's size comes from `setBox`.
void RowCaption::show(const QString& text, bool outline) {
  _show(text);
  _outline = outline;
  emit changed();
}

void RowCaption::setOutline(bool outline) {
  if (outline == _outline) return;
  _outline = outline;
  emit changed();
}

void RowCaption::setBox(double x, double y, double width, double height) {
  _setSize(width, height);
  moveTo(x, y);
}

}  // namespace ledrin::app
