#pragma once

// The texts around the cards: a plate per seat (`PlayerInfo`) with the hand points, the match
// score, status markers and the seat's name; a bid bubble per seat (`BidBubble`); the banner in
// the middle (`TableBanner`). Each is a QObject whose geometry the card table sets and whose
// content the game sets; QML draws them. Text sizes are measured with the real fonts, so a name
// is shortened exactly where the drawn text would overflow.

#include <QFont>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <optional>
#include <vector>

#include "card.h"

namespace ledrin::app {

// A status icon on a plate, with an optional count: "bolt", "distr", "cask", "golden" or a suit
// key ("spades", …). Its text form is the key, or key + "×" + count.
struct StatusMarker {
  QString key;
  std::optional<int> count;

  QString toString() const;
  friend bool operator==(const StatusMarker&, const StatusMarker&) = default;
};
using StatusMarkers = std::vector<StatusMarker>;

// The suit's status key, "spades" …
QString suitStatusKey(Suit suit);

// Fonts of the table: the regular text (the plate's numbers and name), the bold 17 of bubbles
// and banner, and the small bold badge.
QFont tableTextFont();
QFont tableBoldFont();
QFont tableBadgeFont();
// The bold 15 of the words over the person's plate.
QFont tableCueFont();

class PlayerInfo : public QObject {
  Q_OBJECT
  Q_PROPERTY(double x READ x NOTIFY changed)
  Q_PROPERTY(double y READ y NOTIFY changed)
  Q_PROPERTY(double width READ width NOTIFY changed)
  Q_PROPERTY(double height READ height NOTIFY changed)
  Q_PROPERTY(bool active READ active NOTIFY changed)
  Q_PROPERTY(QString handPointsText READ handPointsText NOTIFY changed)
  Q_PROPERTY(QString scoreText READ scoreText NOTIFY changed)
  Q_PROPERTY(int handPoints READ handPoints NOTIFY changed)
  Q_PROPERTY(int score READ score NOTIFY changed)
  Q_PROPERTY(double handBoxWidth READ handBoxWidth NOTIFY changed)
  Q_PROPERTY(double scoreBoxWidth READ scoreBoxWidth NOTIFY changed)
  Q_PROPERTY(QVariantList markerSprites READ markerSprites NOTIFY changed)
  Q_PROPERTY(double nameX READ nameX NOTIFY changed)
  Q_PROPERTY(QString shownName READ shownName NOTIFY changed)

 public:
  static constexpr double kMarkerSize = 16;
  // How far the ring of the seat to act reaches beyond the plate, sideways and up and down.
  static constexpr double kRingX = 6;
  static constexpr double kRingY = 4;

  explicit PlayerInfo(QObject* parent = nullptr);

  // Algorithm of the plate: numbers, markers, then the name after them.
  void setScore(int score, int handPoints, int bolts = 0, int distributions = 0,
                bool onBarrel = false, int barrelTries = 0, bool goldenDeal = false,
                std::optional<Suit> trump = std::nullopt);

  QString name() const { return _name; }
  void setName(const QString& name);
  std::optional<double> maxWidth() const { return _maxWidth; }
  void setMaxWidth(std::optional<double> maxWidth);
  // Without status sprites no marker is drawn (the markers still exist).
  void setHasSprites(bool has) { _hasSprites = has; }

  static StatusMarkers markersFor(int barrelTries, int bolts, int distributions, bool goldenDeal,
                                  bool onBarrel, std::optional<Suit> trump);
  static bool isEssentialMarker(const QString& key);
  // Drops the first non-essential marker while the slots exceed the budget.
  static StatusMarkers markersWithinBudget(StatusMarkers markers, std::optional<double> budget);
  static double slotWidth(const StatusMarker& marker) { return marker.count ? 26 : 18; }
  // The badge's text: the count below 4, "3+" from 4 on.
  static QString badgeText(int count);

  const StatusMarkers& markers() const { return _markers; }
  double markersWidth() const { return _markersWidth; }

  double x() const { return _x; }
  double y() const { return _y; }
  void moveTo(double x, double y);
  double width() const { return _width; }
  double height() const { return _height; }
  bool active() const { return _active; }
  void setActive(bool active);
  // Draws the eye to the plate for a moment: its seat has just taken a trick.
  void flash() { emit flashed(); }
  QString handPointsText() const { return _handPointsText; }
  QString scoreText() const { return _scoreText; }
  int handPoints() const { return _handPoints; }
  int score() const { return _score; }
  double handBoxWidth() const { return _handBoxWidth; }
  double scoreBoxWidth() const { return _scoreBoxWidth; }
  QVariantList markerSprites() const { return _markerSprites; }
  double nameX() const { return _nameX; }
  QString shownName() const { return _shownName; }

 signals:
  void changed();
  void flashed();

 private:
  double _boxesWidth() const { return _handBoxWidth + _scoreBoxWidth; }
  double _markersStart() const { return _boxesWidth() + 6; }
  std::optional<double> _markerBudget() const;
  void _rebuildMarkers();
  void _placeName();
  void _layName();

  QString _name;
  std::optional<double> _maxWidth;
  bool _hasSprites = true;
  StatusMarkers _markers;
  QVariantList _markerSprites;
  double _markersWidth = 0;
  double _x = 0, _y = 0, _width = 0, _height = 0;
  bool _active = false;
  QString _handPointsText, _scoreText;
  int _handPoints = 0, _score = 0;
  double _handBoxWidth = 0, _scoreBoxWidth = 0;
  double _nameX = 0;
  double _nameWidth = 0;
  QString _shownName;
};

// What the bubbles, the banner and the row's tags share: a text, shown or not, in a box the card
// table places. QML reads the box and the text; only the table changes them.
class TableText : public QObject {
  Q_OBJECT
  Q_PROPERTY(QString text READ text NOTIFY changed)
  Q_PROPERTY(bool shown READ shown NOTIFY changed)
  Q_PROPERTY(double x READ x NOTIFY changed)
  Q_PROPERTY(double y READ y NOTIFY changed)
  Q_PROPERTY(double width READ width NOTIFY changed)
  Q_PROPERTY(double height READ height NOTIFY changed)

 public:
  explicit TableText(QObject* parent = nullptr);

  void hide();
  void moveTo(double x, double y);

  QString text() const { return _text; }
  bool shown() const { return _shown; }
  double x() const { return _x; }
  double y() const { return _y; }
  double width() const { return _width; }
  double height() const { return _height; }

 signals:
  void changed();

 protected:
  // Shows `text`; a box measured around the bold table font, `padX` and `padY` wider and taller
  // than the text, unless a subclass sets its box itself.
  void _show(const QString& text);
  void _fitBoldText(double padX, double padY);
  void _setSize(double width, double height);

 private:
  QString _text;
  bool _shown = false;
  double _x = 0, _y = 0, _width = 0, _height = 0;
};

class BidBubble : public TableText {
  Q_OBJECT
  Q_PROPERTY(bool isPass READ isPass NOTIFY changed)
  Q_PROPERTY(int priority READ priority CONSTANT)

 public:
  explicit BidBubble(int priority, QObject* parent = nullptr);

  void show(const QString& text, bool isPass);
  void clear() { hide(); }
  bool isPass() const { return _isPass; }
  int priority() const { return _priority; }

 private:
  bool _isPass = false;
  int _priority;
};

class TableBanner : public TableText {
  Q_OBJECT

 public:
  using TableText::TableText;
  // A text wider than `maxWidth` allows gets a box that wide; the view shrinks the text into it,
  // and past its smallest size shortens it with "…".
  void show(const QString& text, std::optional<double> maxWidth = std::nullopt);
};

// A name tag on a card slot of the middle row: who played the trick card lying there, or to whom
// the give-away card picked into that slot goes. Its box is the card slot; `outline` marks a slot
// still waiting for its card, so that the slot and its tag show before the first pick.
class RowCaption : public TableText {
  Q_OBJECT
  Q_PROPERTY(bool outline READ outline NOTIFY changed)

 public:
  using TableText::TableText;

  void show(const QString& text, bool outline);
  bool outline() const { return _outline; }
  void setOutline(bool outline);
  // The card slot the tag belongs to.
  void setBox(double x, double y, double width, double height);

 private:
  bool _outline = false;
};

// The words over the person's plate: that it is their turn and what is asked ("Your lead"), or,
// for a moment, why the card just tapped may not be played (`warning`). The text breaks between
// words into at most two lines no wider than the room the card table gives; what still does not
// fit ends in "…", so a name is shortened, never split.
class HandCue : public TableText {
  Q_OBJECT
  Q_PROPERTY(QString shownText READ shownText NOTIFY changed)
  Q_PROPERTY(bool warning READ warning NOTIFY changed)

 public:
  static constexpr int kMaxLines = 2;
  static constexpr double kPadX = 20;
  static constexpr double kPadY = 8;

  using TableText::TableText;

  void show(const QString& text, bool warning);
  // The lines of `text` in `font` within `width`, joined by line breaks.
  static QString fitLines(const QString& text, const QFont& font, double width, int maxLines);
  // The room for the text, box padding included; the box shrinks to its text.
  void setMaxWidth(double width);
  double maxWidth() const { return _maxWidth; }
  QString shownText() const { return _shownText; }
  bool warning() const { return _warning; }
  // The box's bottom-left corner, where it hangs from.
  void placeAbove(double x, double bottom);

 private:
  void _layOut();

  QString _shownText;
  bool _warning = false;
  double _maxWidth = 0;
};

// The generation of the banner's content: every change advances it, so a flash clears the banner
// only if nothing replaced its text meanwhile.
struct BannerFlash {
  int counter = 0;
};

}  // namespace ledrin::app
