#pragma once

// One card on the table: where it lies (`seat`, `order`), where it is drawn, how large, which side
// up, dimmed or not, and its flight and scale animations. The QML delegate draws the card's
// sprites from these properties; nothing here knows about windows.
//
// Geometry is in logical pixels of the table; the position is the card's top-left corner and the
// scale is taken about that corner. A full card is 90·s × 135·s (s the table's card scale); an
// opponent's card is the same card drawn at scale 0.3.

#include <QObject>
#include <QPointF>
#include <QString>
#include <QVariantAnimation>
#include <optional>

#include "card.h"
#include "task.h"

namespace ledrin::app {

// Where a card lies: a seat's hand (0, 1, 2) or one of these places.
namespace CardPlace {
constexpr int trick = 100;
constexpr int widow = 101;
constexpr int discardPick = 102;
constexpr int inFlight = 103;
constexpr int collected = -1;
}  // namespace CardPlace

// Draw priorities; a higher one is drawn on top.
namespace DrawPriority {
constexpr int plate = 0;
constexpr int opponentHand = 50;
constexpr int humanBubble = 90;
constexpr int humanHand = 100;
constexpr int widow = 200;
constexpr int trick = 300;
constexpr int discardPick = 400;
constexpr int giftInFlight = 500;
constexpr int widowInFlight = 600;
constexpr int opponentBubble = 900;
constexpr int banner = 950;
}  // namespace DrawPriority

// "14h" for the ace of hearts: the rank number (9, 11 jack, 12 queen, 13 king, 10, 14 ace) and
// the suit letter (s, c, d, h). Names the card's face sprite and court-figure frame.
QString cardAssetKey(Card card);
// Jacks, queens and kings carry a court figure over their face.
bool hasCourtFigure(Card card);

class CardComponent : public QObject {
  Q_OBJECT
  Q_PROPERTY(QString faceKey READ faceKey CONSTANT)
  Q_PROPERTY(bool court READ court CONSTANT)
  Q_PROPERTY(double x READ x NOTIFY changed)
  Q_PROPERTY(double y READ y NOTIFY changed)
  Q_PROPERTY(double scale READ scale NOTIFY changed)
  Q_PROPERTY(int priority READ priority NOTIFY changed)
  Q_PROPERTY(bool backVisible READ backVisible NOTIFY changed)
  Q_PROPERTY(bool dimmed READ dimmed NOTIFY changed)
  Q_PROPERTY(double shadowOpacity READ shadowOpacity NOTIFY changed)
  Q_PROPERTY(double shadowHeight READ shadowHeight NOTIFY changed)
  Q_PROPERTY(double shadowRightX READ shadowRightX NOTIFY changed)
  Q_PROPERTY(int seat READ seat NOTIFY changed)
  Q_PROPERTY(bool hinted READ hinted NOTIFY changed)
  Q_PROPERTY(bool focused READ focused NOTIFY changed)
  Q_PROPERTY(bool beckoned READ beckoned NOTIFY changed)

 public:
  static constexpr double kWidth = 90;
  static constexpr double kHeight = 135;
  static constexpr double kSmallScale = 0.3;
  // An opponent's card in a replay's open hand: small, and still readable.
  static constexpr double kOpenHandScale = 0.6;
  static constexpr double kRaise = 32;
  static constexpr double kShadowOpacity = 0.7;
  // Animations shorter than this are applied at once: in fast-forward a flight lasts 1.4 ms,
  // shorter than one frame, and waiting for the next animation tick would only slow a replay.
  static constexpr int kInstantMs = 5;

  CardComponent(Card card, int seat, double cardScale, QObject* parent = nullptr);
  ~CardComponent() override;

  Card card() const { return _card; }
  QString faceKey() const { return cardAssetKey(_card); }
  bool court() const;

  int seat() const { return _seat; }
  int order() const { return _order; }
  void place(int seat, int order);

  double x() const { return _position.x(); }
  double y() const { return _position.y(); }
  QPointF position() const { return _position; }
  void setPosition(QPointF position);
  double layoutY() const { return _layoutY; }
  void setLayoutY(double y) { _layoutY = y; }

  double scale() const { return _scale; }
  int priority() const { return _priority; }
  void setPriority(int priority);
  bool backVisible() const { return _backVisible; }
  void setBackVisible(bool visible);
  bool dimmed() const { return _dimmed; }
  void setDimmed(bool dimmed);
  double shadowOpacity() const { return _shadowOpacity; }
  double shadowHeight() const { return _shadowHeight; }
  double shadowRightX() const { return _shadowRightX; }
  bool fullSize() const { return _scale > kSmallScale; }

  // Full size (scale 1, card-high shadows) or small (scale 0.3, short shadows).
  void setCardSize(bool full);
  // The size of an open opponent's hand, with shadows to match.
  void setOpenHandSize();
  // Lifted 32·s above `layoutY`, or back on it.
  void setUp(bool up);
  bool isUp() const { return _position.y() < _layoutY; }
  // A new card scale resizes the shadows; the table lays the cards out again itself.
  void applyCardScale(double cardScale);
  // The advisor's choice: the view gives it a glow until the question is answered.
  bool hinted() const { return _hinted; }
  void setHinted(bool hinted);
  // The keyboard points at this card: the view rings it.
  bool focused() const { return _focused; }
  void setFocused(bool focused);
  // One of the cards that may be played, shown for a moment after a tap on one that may not.
  bool beckoned() const { return _beckoned; }
  void setBeckoned(bool beckoned);

  // Flies from `from` (default: where it is) to `target` over `seconds` with an ease-out-cubic
  // curve; when it lands, `layoutY` is the target's y. A new flight replaces a running one, whose
  // awaiter then resumes at once.
  Task<void> moveTo(QPointF target, double seconds, std::optional<QPointF> from = std::nullopt);
  // Shadows off, scale to 0.3 (ease-in-cubic), then small.
  Task<void> shrinkToHandSize(double seconds);
  // Undimmed, shadows off, scale to 1 (ease-out-back), then card-high shadows at 0.7.
  Task<void> growToFullSize(double seconds);

 signals:
  void changed();

 private:
  struct Running {
    QVariantAnimation* animation = nullptr;
    std::optional<Completer<void>> done;
  };
  Task<void> _animate(Running& slot, QVariant from, QVariant to, double seconds,
                      QEasingCurve::Type curve, std::function<void(const QVariant&)> apply);
  static void _finish(Running& slot);
  void _setScale(double scale);
  void _setShadows(double opacity);

  Card _card;
  int _seat;
  int _order = 0;
  double _s;
  QPointF _position;
  double _layoutY = 0;
  double _scale = 1;
  int _priority = DrawPriority::widow;
  bool _backVisible = false;
  bool _dimmed = false;
  double _shadowOpacity = kShadowOpacity;
  double _shadowHeight;
  double _shadowRightX;
  Running _flight;
  Running _scaling;
  bool _hinted = false;
  bool _focused = false;
  bool _beckoned = false;
};

}  // namespace ledrin::app
