#pragma once

// The pure geometry of the table screen: where the fans, the trick row, the human's hand, the
// banner and the prompts sit for a given screen, its safe insets and the width the page's buttons
// take. Logical pixels, x to the right, y downwards, origin at the screen's top-left corner; a
// card's position is its top-left corner. Every card-derived size is multiplied by the card scale.

#include <span>
#include <vector>

namespace ledrin::app {

// The parts of the screen covered by notches, rounded corners and system bars.
struct SafeInsets {
  double left = 0;
  double top = 0;
  double right = 0;
  double bottom = 0;

  friend bool operator==(const SafeInsets&, const SafeInsets&) = default;
};

// The card scale for a screen of that logical size: the smaller of width ÷ 740 and height ÷ 420,
// clamped to 1.0 .. 2.0, so that a phone in landscape shows cards at their base size and a desktop
// window fills with the table without blowing the cards up past twice that.
double scaleForScreen(double width, double height);

// Card sizes at scale 1.0.
inline constexpr double kCardWidth = 90;
inline constexpr double kCardHeight = 135;
// An opponent's card is the full card drawn at this scale.
inline constexpr double kSmallCardScale = 0.3;
// How far a card under the finger is lifted.
inline constexpr double kRaisedCardOffset = 32;
// Neighbouring cards of the human's hand overlap by a fifth of a card, leaving the index visible.
inline constexpr double kHandOverlapStep = 0.8 * kCardWidth;
// The widest gap between two suit groups of the hand; it shrinks before the cards overlap more.
inline constexpr double kSuitGroupGap = 30;

// The game page's round buttons sit in one row from (12, 12) below the top inset: 48 wide each with
// 8 between them. The chrome width is where that row ends plus 8 of air.
constexpr double chromeWidthFor(int buttons) {
  return 12 + buttons * 48 + (buttons - 1) * 8 + 8;
}
// The online table: menu, score log, last trick.
inline constexpr double kChromeWidth = chromeWidthFor(3);
// A local match adds undo and the hint, and the test console's button when it is unlocked.
inline constexpr double kLocalChromeWidth = chromeWidthFor(5);
inline constexpr double kCheatChromeWidth = chromeWidthFor(6);
// The bottom of the button row below the top inset.
inline constexpr double kChromeHeight = 12 + 48;
// Room kept for a seat plate's text line (a 15-pixel text in a box 4 taller, with air).
inline constexpr double kPlateHeight = 24;
// Cards never shrink below this scale, however short the screen.
inline constexpr double kMinCardScale = 0.6;

class TableLayout {
 public:
  // The card scale for this screen: `scaleForScreen`, lowered on short screens until the opponents'
  // fans and plates, the trick row, the prompt buttons and the hand fit one above the other.
  static double fittingScale(double width, double height, SafeInsets insets, double chromeWidth);

  // The layout the card table starts with, before it knows the screen: 800 × 600, no insets,
  // the normal chrome width and the base card scale.
  TableLayout() = default;
  TableLayout(double width, double height, SafeInsets insets, double chromeWidth, double cardScale);

  double width() const { return _width; }
  double height() const { return _height; }
  const SafeInsets& insets() const { return _insets; }
  double chromeWidth() const { return _chromeWidth; }
  double cardScale() const { return _cardScale; }

  // Scaled card sizes.
  double cardWidth() const { return kCardWidth * _cardScale; }
  double cardHeight() const { return kCardHeight * _cardScale; }
  double raisedOffset() const { return kRaisedCardOffset * _cardScale; }
  double handOverlapStep() const { return kHandOverlapStep * _cardScale; }

  // The width between the side margins inside the insets (never negative).
  double usableWidth() const;
  double centerX() const;
  // The left edge for something `w` wide, kept inside the side margins; a thing wider than the
  // usable width sticks to the left margin.
  double clampToScreen(double x, double w) const;

  // Whether the left opponent's fan starts right of the page's button column. When it does not,
  // the left fan and its plate move right of the buttons if the plate keeps room enough there;
  // otherwise both fans and their plates move down below the buttons.
  bool fansClearChrome() const;
  bool leftFanShifted() const;
  bool fansDropped() const { return !fansClearChrome() && !leftFanShifted(); }
  // Throws std::invalid_argument("not an opponent seat") for any seat but 1 and 2.
  double opponentFanCenterX(int seat) const;
  double opponentFanY() const;
  // The room an opponent's fan takes: up to ten small cards, around its centre x.
  double opponentFanWidth() const { return _maxFanWidth(); }
  double opponentFanHeight() const;
  // Top of the opponents' plates, just below their fans.
  double opponentPlateY() const;
  // The highest the trick row may sit: just below the opponents' plates.
  double fanFloor() const;

  // Top of the human's cards.
  double userHandY() const;
  double userBadgeCenterY() const;
  // The lowest the trick row may sit: the prompt buttons above the hand need room under it.
  double buttonCeiling() const;

  // Top of the row that shows the trick, the widow and the cards given away.
  double trickCardY() const;
  double trickCardStep(int count) const;
  double trickWidth(int count) const;
  double trickCardX(int index, int count = 3) const;
  double discardPickX(int index) const;

  // The left x of every card of the human's hand, given the sizes of its suit groups in display
  // order (empty groups allowed).
  std::vector<double> handCardXs(std::span<const int> groups) const;

  // The width for each of the two opponents' name labels in the top row.
  double opponentLabelSlotWidth() const;
  // Where an opponent's plate may lie: its left edge and width (seat 1's slot starts right of the
  // buttons when the plates are level with them).
  double opponentLabelSlotStart(int seat) const;
  double opponentLabelSlotWidth(int seat) const;
  // The centre y of a banner `bannerHeight` high, above the trick row when there is room.
  double bannerCenterY(double bannerHeight) const;
  // The top edge for prompts anchored under the trick row.
  double belowTableCardsY() const;
  // The top edge for a prompt `promptHeight` high anchored under the trick row: there when it
  // fits above the hand; otherwise it rises over the row (never over the plates) so that the
  // hand, the one thing the person decides from, stays in sight.
  // `keepAbove` is a further line the prompt stays above (the person's plate beside it).
  double anchoredPromptTop(double promptHeight, double keepAbove) const;
  double anchoredPromptTop(double promptHeight) const {
    return anchoredPromptTop(promptHeight, userHandY());
  }
  // The lowest a dialog may reach: above the hand's corner indices (never above the plates).
  double promptBandBottom() const;

  friend bool operator==(const TableLayout&, const TableLayout&) = default;

 private:
  double _innerWidth() const;
  double _maxFanWidth() const;
  double _leftFanStart() const;

  double _width = 800;
  double _height = 600;
  SafeInsets _insets;
  double _chromeWidth = kChromeWidth;
  double _cardScale = 1.0;
};

}  // namespace ledrin::app
