#include "table_layout.h"

#include <algorithm>
#include <stdexcept>

#include "constants.h"

namespace ledrin::app {

namespace {

// Space kept free between the content and each side (or the bottom inset).
constexpr double kSideMargin = 10;
constexpr double kBottomMargin = 5;
constexpr double kFanTopMargin = 5;
// Room reserved for an opponent's fan: a small card plus 3 for each of up to 10 cards, 39 high.
constexpr double kFanCardWidth = 30;
constexpr double kFanCardStep = 3;
constexpr int kFanMaxCards = 10;
constexpr double kFanHeight = 39;
// An opponent's plate sits this far below its fan, and the trick row this far below the plates.
constexpr double kPlateGap = 10;
constexpr double kRowGap = 6;
// The left fan moves right of the buttons instead of below them only when its plate keeps at
// least this much width there.
constexpr double kMinShiftedPlateSlot = 120;
// Room between the trick row and the hand for the prompt buttons.
constexpr double kButtonRowClearance = 62;
// The human's badge sits this far above the top of the hand.
constexpr double kBadgeOffset = 36;
// Trick cards laid side by side keep this gap.
constexpr double kTrickCardGap = 5;
// The two opponent labels share the top row with this much between them.
constexpr double kLabelSpacing = 18;
// A banner keeps this distance to the trick row and to the top inset.
constexpr double kBannerClearance = 16;
// A prompt under the trick row (a button row this high) keeps these gaps to the row and the hand.
constexpr double kPromptHeight = 38;
constexpr double kPromptGap = 28;
constexpr double kPromptHandGap = 12;
// A prompt taller than the room under the trick row stops this far above the hand.
constexpr double kPromptHandClearance = 4;
// A dialog keeps this far above the top of the hand, so the corner indices stay in sight.
constexpr double kDialogHandGap = 8;

}  // namespace

double scaleForScreen(double width, double height) {
  return Constants::scaleForScreen(width, height);
}

TableLayout::TableLayout(double width, double height, SafeInsets insets, double chromeWidth,
                         double cardScale)
    : _width(width),
      _height(height),
      _insets(insets),
      _chromeWidth(chromeWidth),
      _cardScale(cardScale) {}

double TableLayout::_innerWidth() const {
  return _width - _insets.left - _insets.right;
}

double TableLayout::usableWidth() const {
  return std::max(0.0, _innerWidth() - 2 * kSideMargin);
}

double TableLayout::centerX() const {
  return ((_insets.left + kSideMargin) + (_width - _insets.right - kSideMargin)) / 2;
}

double TableLayout::clampToScreen(double x, double w) const {
  const double low = _insets.left + kSideMargin;
  const double high = std::max(low, _width - _insets.right - kSideMargin - w);
  return std::clamp(x, low, high);
}

double TableLayout::fittingScale(double width, double height, SafeInsets insets,
                                 double chromeWidth) {
  const double wanted = scaleForScreen(width, height);
  // Top to bottom: fan margin and fan, plate, trick row, prompt buttons, hand and its margin. The
  // card-sized parts scale, the rest does not.
  const TableLayout probe(width, height, insets, chromeWidth, wanted);
  const double fixed = (probe.fansDropped() ? kChromeHeight : 0) + kPlateGap + kPlateHeight +
                       kRowGap + kButtonRowClearance;
  const double scaled = kFanTopMargin + kFanHeight + kCardHeight + kCardHeight + kBottomMargin;
  const double fits = (height - insets.top - insets.bottom - fixed) / scaled;
  return std::max(kMinCardScale, std::min(wanted, fits));
}

double TableLayout::_maxFanWidth() const {
  return (kFanCardWidth + kFanMaxCards * kFanCardStep) * _cardScale;
}

double TableLayout::_leftFanStart() const {
  return _innerWidth() / 4 + _insets.left - _maxFanWidth() / 2;
}

bool TableLayout::fansClearChrome() const {
  return _leftFanStart() >= _insets.left + _chromeWidth;
}

bool TableLayout::leftFanShifted() const {
  if (fansClearChrome()) return false;
  return centerX() - kLabelSpacing / 2 - (_insets.left + _chromeWidth) >= kMinShiftedPlateSlot;
}

double TableLayout::opponentFanCenterX(int seat) const {
  if (seat == 1)
    return leftFanShifted() ? _insets.left + _chromeWidth + _maxFanWidth() / 2
                            : _insets.left + _innerWidth() / 4;
  if (seat == 2) return _insets.left + 3 * _innerWidth() / 4;
  throw std::invalid_argument("not an opponent seat");
}

double TableLayout::opponentFanY() const {
  return _insets.top + (fansDropped() ? kChromeHeight : 0) + kFanTopMargin * _cardScale;
}

double TableLayout::opponentFanHeight() const {
  return kFanHeight * _cardScale;
}

double TableLayout::opponentPlateY() const {
  return opponentFanY() + opponentFanHeight() + kPlateGap;
}

double TableLayout::fanFloor() const {
  return opponentPlateY() + kPlateHeight + kRowGap;
}

double TableLayout::userHandY() const {
  const double resting = _height - _insets.bottom - cardHeight() - kBottomMargin * _cardScale;
  const double clearOfTricks = fanFloor() + cardHeight() + kButtonRowClearance;
  if (resting >= clearOfTricks) return resting;
  // A short screen: the trick row wins over the bottom inset, but the hand stays on screen.
  return std::min(clearOfTricks, _height - cardHeight() - kBottomMargin * _cardScale);
}

double TableLayout::userBadgeCenterY() const {
  return userHandY() - kBadgeOffset;
}

double TableLayout::buttonCeiling() const {
  return userHandY() - kButtonRowClearance - cardHeight();
}

double TableLayout::trickCardY() const {
  const double fansBottom = opponentFanY() + opponentFanHeight();
  // Held upright, the screen has height to spare but little width: the row moves up by half the
  // room under it, which the bid pad and the panels need when they wrap to a second line.
  const bool upright = _height > _width;
  const double roomUnder = upright ? kButtonRowClearance + kBadgeOffset : 0;
  const double middle = (fansBottom + userHandY() - roomUnder) / 2 - cardHeight() / 2;
  const double floor = fanFloor();
  return std::clamp(middle, floor, std::max(floor, buttonCeiling()));
}

double TableLayout::trickCardStep(int count) const {
  if (count <= 1) return 0;
  const double card = cardWidth();
  const double sideBySide = kTrickCardGap + card;
  if (sideBySide * (count - 1) + card <= usableWidth()) return sideBySide;
  return std::max(0.0, (usableWidth() - card) / (count - 1));
}

double TableLayout::trickWidth(int count) const {
  return cardWidth() + trickCardStep(count) * (count - 1);
}

double TableLayout::trickCardX(int index, int count) const {
  return centerX() - trickWidth(count) / 2 + index * trickCardStep(count);
}

double TableLayout::discardPickX(int index) const {
  return trickCardX(index, 2);
}

std::vector<double> TableLayout::handCardXs(std::span<const int> groups) const {
  int cards = 0;
  int nonEmptyGroups = 0;
  for (int size : groups) {
    if (size <= 0) continue;
    cards += size;
    ++nonEmptyGroups;
  }
  if (cards == 0) return {};

  // 1. Natural spacing: overlapping cards, full gaps between suits.
  const int gaps = std::max(0, nonEmptyGroups - 1);
  const double available = usableWidth();
  const double card = cardWidth();
  double step = handOverlapStep();
  double gap = kSuitGroupGap;
  // 2. Too wide: the suit gaps give way first, then the overlap deepens.
  if (gaps * gap + step * (cards - 1) + card > available) {
    const double spare = available - (step * (cards - 1) + card);
    if (spare >= 0 && gaps > 0) {
      gap = std::min(spare / gaps, kSuitGroupGap);
    } else {
      gap = 0;
      step = cards < 2 ? 0 : std::max(0.0, (available - card) / (cards - 1));
    }
  }

  // 3. Centred as a whole; the gap goes in front of the first card of every later group.
  std::vector<double> xs;
  xs.reserve(cards);
  double x = centerX() - (card + (cards - 1) * step + gaps * gap) / 2;
  for (int size : groups) {
    if (size <= 0) continue;
    if (!xs.empty()) x += gap;
    for (int i = 0; i < size; ++i) {
      if (!xs.empty()) x += step;
      xs.push_back(x);
    }
  }
  return xs;
}

double TableLayout::opponentLabelSlotWidth() const {
  return std::max(0.0, (usableWidth() - kLabelSpacing) / 2);
}

double TableLayout::opponentLabelSlotStart(int seat) const {
  if (seat == 2) return centerX() + kLabelSpacing / 2;
  const bool levelWithButtons = opponentPlateY() < _insets.top + kChromeHeight;
  return _insets.left + (levelWithButtons ? _chromeWidth : kSideMargin);
}

double TableLayout::opponentLabelSlotWidth(int seat) const {
  if (seat == 2) return opponentLabelSlotWidth();
  return std::max(0.0, centerX() - kLabelSpacing / 2 - opponentLabelSlotStart(1));
}

double TableLayout::bannerCenterY(double bannerHeight) const {
  const double half = bannerHeight / 2;
  const double trickTop = trickCardY();
  const double aboveTricks = trickTop - half - kBannerClearance;
  const double platesBottom = opponentPlateY() + kPlateHeight;
  if (aboveTricks - half >= std::max(_insets.top + kBannerClearance, platesBottom))
    return aboveTricks;
  // No room between the plates and the trick row: under the row, where the table's prompts go.
  return belowTableCardsY() + half;
}

double TableLayout::promptBandBottom() const {
  return std::max(fanFloor(), userHandY() - kDialogHandGap);
}

double TableLayout::anchoredPromptTop(double promptHeight, double keepAbove) const {
  const double top = belowTableCardsY();
  const double lowest = std::min(userHandY(), keepAbove) - kPromptHandClearance - promptHeight;
  return top <= lowest ? top : std::max(fanFloor(), lowest);
}

double TableLayout::belowTableCardsY() const {
  const double trickBottom = trickCardY() + cardHeight();
  const double hand = userHandY();
  if (trickBottom + kPromptGap <= hand - kPromptHandGap - kPromptHeight)
    return trickBottom + kPromptGap;
  // Squeezed: centre the prompt between the row and the hand, never over the trick cards.
  return std::max(trickBottom, (hand + trickBottom - kPromptHeight) / 2);
}

}  // namespace ledrin::app
