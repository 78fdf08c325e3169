/*
 * Keeps the cards and labels of one table and turns the hand's events into positions and flights.
 * A card's seat decides which layout handles it: an event changes the seat with place, lays out
 * the hands that are left and awaits the flights, and positionElements puts everything where
 * _layout says. Cards marked inFlight belong to no layout, so hands can be rearranged around them.
 * _legalCards decides which cards can be raised, reached by keyboard or left undimmed. The screen
 * setters rebuild _layout but move nothing, so positionElements has to follow them.
 */
#include "card_table.h"

#include <QFontMetricsF>
#include <QRectF>
#include <QTimer>
#include <algorithm>

#include "game_settings.h"
#include "qt_tasks.h"

namespace ledrin::app {

namespace {

// Room between the person's plate ring and the words over it.
constexpr double kCueAir = 4;

// Where the words over the person's plate end at the bottom: just above the plate's ring.
double cueBottom(const PlayerInfo& own) {
  return own.y() - PlayerInfo::kRingY - kCueAir;
}

// Spades, clubs, diamonds, hearts; with alternating colours spades, diamonds, clubs, hearts.
int suitDisplayOrder(Suit suit, bool alternateColours) {
  if (!alternateColours) return suitIndex(suit);
  // Indexed by suitIndex: clubs (1) move to place 2 and diamonds (2) to place 1, which puts a red
  // suit between the two black ones.
  static constexpr int kAlternating[kSuitCount] = {0, 2, 1, 3};
  return kAlternating[suitIndex(suit)];
}

}  // namespace

// All plates, bubbles, captions, the banner and the cue are created here, so the other methods use
// them without a null check. The person's bubble gets a priority below their cards, the opponents'
// bubbles one above all cards.
CardTable::CardTable(GameSettings& settings, QObject* parent)
    : QObject(parent),
      _settings(settings),
      _banner(std::make_unique<TableBanner>()),
      _cue(std::make_unique<HandCue>()) {
  for (int seat = 0; seat < kSeatCount; ++seat) {
    _plates[seat] = std::make_unique<PlayerInfo>();
    _bubbles[seat] = std::make_unique<BidBubble>(seat == 0 ? DrawPriority::humanBubble
                                                           : DrawPriority::opponentBubble);
  }
  for (auto& caption : _captions) caption = std::make_unique<RowCaption>();
  _rebuildLayout();
}

CardTable::~CardTable() = default;

// ---- screen ----

void CardTable::_rebuildLayout() {
  // The scale goes first because TableLayout is built with it.
  _applyCardScale();
  _layout =
      TableLayout(_screenSize.width(), _screenSize.height(), _insets, _chromeWidth, _cardScale);
  emit layoutChanged();
}

// Like the two setters below, keeps the other inputs and rebuilds from all of them, so the three
// can be called in any order.
void CardTable::setScreenSize(QSizeF size) {
  _screenSize = size;
  _rebuildLayout();
}

void CardTable::setSafeInsets(const SafeInsets& insets) {
  _insets = insets;
  _rebuildLayout();
}

void CardTable::setChromeWidth(double width) {
  _chromeWidth = width;
  _rebuildLayout();
}

void CardTable::_applyCardScale() {
  const double scale =
      TableLayout::fittingScale(_screenSize.width(), _screenSize.height(), _insets, _chromeWidth);
  // Changes below 0.001, such as 1.2000 to 1.2004, keep the old scale and spare every card a
  // changed signal.
  if (std::abs(scale - _cardScale) < 0.001) return;
  _cardScale = scale;
  for (auto& card : _cards) card->applyCardScale(scale);
}

// Read anew for each flight, so a changed speed setting takes effect with the next one. The factor
// multiplies time: a smaller one makes flights shorter, and below 5 ms the card jumps.
double CardTable::flightSeconds() const {
  return kFlightSeconds * _settings.speedFactor();
}

// Order matters for the labels: bubbles and cue are placed from the plates' positions, so
// _positionLabels runs before them. Safe to repeat at any time, since it derives everything from
// the cards' seats and orders.
void CardTable::positionElements() {
  _layoutHumanHand();
  _layoutOpponentHands();
  _layoutWidow();
  _layoutPicks();
  _layoutTrick();
  _positionLabels();
  _positionBubbles();
  _positionBanner();
  _positionCaptions();
  _positionCue();
  updateHints();
}

// The cards come in the order of _cards, not by their own order, so callers that need the latter
// sort. The pointers do not own and hold until setDeal replaces the cards.
std::vector<CardComponent*> CardTable::_inPlace(int seat) const {
  std::vector<CardComponent*> found;
  for (const auto& card : _cards)
    if (card->seat() == seat) found.push_back(card.get());
  return found;
}

void CardTable::_layoutHumanHand() {
  auto hand = _inPlace(0);
  // Picked cards are sorted in with the hand so that they use up a place in it, although they are
  // drawn in the middle row.
  if (holdsPickGaps())
    for (CardComponent* picked : _inPlace(CardPlace::discardPick)) hand.push_back(picked);
  const bool alternate = _settings.alternateSuitColours();
  const bool ascending = _settings.handOrder() == HandOrder::ascending;
  std::sort(hand.begin(), hand.end(), [&](CardComponent* a, CardComponent* b) {
    const int suitA = suitDisplayOrder(a->card().suit, alternate);
    const int suitB = suitDisplayOrder(b->card().suit, alternate);
    if (suitA != suitB) return suitA < suitB;
    const int rankA = rankOrder(a->card().rank), rankB = rankOrder(b->card().rank);
    // By rankOrder, so ascending runs 9, jack, queen, king, 10, ace.
    return ascending ? rankA < rankB : rankA > rankB;
  });
  // Lengths of the runs of one suit, which works only because the hand is sorted by suit: two
  // spades and three diamonds give {2, 3}.
  std::vector<int> groups;
  for (std::size_t i = 0; i < hand.size(); ++i)
    if (i == 0 || hand[i]->card().suit != hand[i - 1]->card().suit)
      groups.push_back(1);
    else
      ++groups.back();
  const std::vector<double> xs = _layout.handCardXs(groups);
  const double y = _layout.userHandY();
  for (std::size_t i = 0; i < hand.size(); ++i) {
    CardComponent* card = hand[i];
    if (card->seat() != 0) continue;  // a picked card, whose place stays empty
    // The order is the index in the sorted hand, gaps included. It also sets the priority, so a
    // card overlaps the one to its left, and userCardAt relies on that to find the topmost.
    card->place(0, int(i));
    card->setPriority(DrawPriority::humanHand + int(i));
    card->setCardSize(true);
    card->setBackVisible(false);
    card->setLayoutY(y);
    card->setPosition({xs[i], y});
    // The position just set puts the card down on the line, so a raised card is lifted again;
    // setUp needs the layoutY from above.
    if (card == _raisedCard) card->setUp(true);
  }
}

void CardTable::setOpenHands(bool open) {
  if (open == _openHands) return;
  // The widow follows this flag too: positionElements turns it face up while hands are open.
  _openHands = open;
  positionElements();
}

// Under the plate, each card's corner index in sight, on the screen, each hand on its own half.
// Where the room allows (a desktop window), the cards spread until they lie side by side. Where
// the hand comes down beside the middle row (a short screen), it keeps to its side of the row,
// closing up if it must.
void CardTable::_layoutOpenOpponentHands() {
  const double s = _cardScale;
  const double width = CardComponent::kWidth * CardComponent::kOpenHandScale * s;
  const double height = CardComponent::kHeight * CardComponent::kOpenHandScale * s;
  const double y = _layout.fanFloor();
  // True when the bottom of the hands would reach below the top of the middle row; only then does
  // the row limit them sideways.
  const bool besideRow = y + height > _layout.trickCardY();
  const double rowLeft = _layout.trickCardX(0) - 6;
  const double rowRight = _layout.trickCardX(2) + CardComponent::kWidth * s + 6;
  const double middle = _layout.centerX();
  for (int seat : {1, 2}) {
    const auto hand = _inPlace(seat);
    // At least 1, so that a hand of one card or none does not divide by zero; eight cards have
    // seven gaps.
    const double gaps = double(std::max<std::size_t>(hand.size(), 2) - 1);
    // The room the hand may take.
    double low = seat == 1 ? 4 : middle + kOpenHandGap / 2;
    double high = seat == 1 ? middle - kOpenHandGap / 2 : _screenSize.width() - 4;
    if (besideRow && seat == 1) high = std::min(high, rowLeft);
    if (besideRow && seat == 2) low = std::max(low, rowRight);
    // Spreads the cards over the room: with s = 1, low 4, high 400 and ten cards, (396 − 54) / 9
    // gives 38. The step never falls below 6·s, and the inner max keeps the upper bound of the
    // clamp from dropping under the lower one.
    const double step =
        std::clamp((high - low - width) / gaps, 6 * s, std::max(6 * s, width + kOpenHandGap * s));
    const double span = width + gaps * step;
    // Centred on the fan, then pushed inside the room. A hand too wide even at the smallest step
    // starts at low and runs past high.
    const double left =
        std::clamp(_layout.opponentFanCenterX(seat) - span / 2, low, std::max(low, high - span));
    for (std::size_t j = 0; j < hand.size(); ++j) {
      CardComponent* card = hand[j];
      card->place(seat, int(j));
      card->setPriority(DrawPriority::opponentHand + int(j));
      card->setOpenHandSize();
      card->setBackVisible(false);
      card->setDimmed(false);
      card->setLayoutY(y);
      card->setPosition({left + double(j) * step, y});
    }
  }
}

void CardTable::_layoutOpponentHands() {
  if (_openHands) {
    _layoutOpenOpponentHands();
    return;
  }
  const double s = _cardScale;
  for (int seat : {1, 2}) {
    const auto hand = _inPlace(seat);
    const double n = double(hand.size());
    // Each card shows 3·s of its back. At s = 1 eight cards count as 30 + 24 = 54 wide, so the
    // first lies 27 left of the centre and the last 21 further right.
    const double left = _layout.opponentFanCenterX(seat) - (30 * s + n * 3 * s) / 2;
    const double y = _layout.opponentFanY();
    for (std::size_t j = 0; j < hand.size(); ++j) {
      CardComponent* card = hand[j];
      card->place(seat, int(j));
      card->setPriority(DrawPriority::opponentHand + int(j));
      card->setCardSize(false);
      card->setBackVisible(!_peekHiddenCards);
      // Also restores the shadow of a card that has just shrunk to hand size with its shadow off.
      card->setDimmed(false);
      card->setLayoutY(y);
      card->setPosition({left + double(j) * 3 * s, y});
    }
  }
}

void CardTable::_layoutWidow() {
  // The order is the card's slot in the row and is not renumbered here, so the cards keep the
  // slots setDeal gave them.
  for (CardComponent* card : _inPlace(CardPlace::widow)) {
    card->setCardSize(true);
    // Any one of the three flags turns the widow face up.
    card->setBackVisible(!_widowRevealed && !_peekHiddenCards && !_openHands);
    card->setLayoutY(_layout.trickCardY());
    card->setPosition({_layout.trickCardX(card->order()), _layout.trickCardY()});
  }
}

void CardTable::_layoutPicks() {
  // As with the widow, the order is the slot, here the one pickForDiscard was given.
  for (CardComponent* card : _inPlace(CardPlace::discardPick)) {
    card->setCardSize(true);
    card->setBackVisible(false);
    card->setDimmed(false);
    card->setLayoutY(_layout.trickCardY());
    card->setPosition({_layout.discardPickX(card->order()), _layout.trickCardY()});
  }
}

void CardTable::_layoutTrick() {
  auto trick = _inPlace(CardPlace::trick);
  std::sort(trick.begin(), trick.end(),
            [](CardComponent* a, CardComponent* b) { return a->order() < b->order(); });
  // Width and step are those of a full trick of three even when fewer cards lie there, so the
  // first card does not shift when the next arrives.
  const double left = _layout.centerX() - _layout.trickWidth(3) / 2;
  for (std::size_t i = 0; i < trick.size(); ++i) {
    trick[i]->setLayoutY(_layout.trickCardY());
    trick[i]->setPosition({left + double(i) * _layout.trickCardStep(3), _layout.trickCardY()});
  }
  // Collected cards stay in _cards and are parked two card widths left of the screen: at scale 1,
  // x is −180.
  for (CardComponent* card : _inPlace(CardPlace::collected))
    card->setPosition({-2 * CardComponent::kWidth * _cardScale, card->y()});
}

// Each tag belongs to a card slot of the middle row; a picked card's slot loses its outline once
// the card lies in it.
void CardTable::_positionCaptions() {
  const bool picks = _captionRow == CaptionRow::picks;
  for (int slot = 0; slot < int(_captions.size()); ++slot) {
    RowCaption& caption = *_captions[slot];
    // Hidden captions are skipped, so whoever shows one has to position it afterwards, as
    // playToTrick does.
    if (!caption.shown()) continue;
    const double x = picks ? _layout.discardPickX(slot) : _layout.trickCardX(slot);
    caption.setBox(x, _layout.trickCardY(), _layout.cardWidth(), _layout.cardHeight());
    if (picks) {
      // Worked out afresh on every pass, so the outline returns when a pick is taken back.
      bool filled = false;
      for (CardComponent* card : _inPlace(CardPlace::discardPick)) filled |= card->order() == slot;
      caption.setOutline(!filled);
    }
  }
}

void CardTable::_hideCaptions() {
  for (auto& caption : _captions) caption->hide();
}

// ---- the hand's events ----

void CardTable::setDeal(const std::vector<Cards>& hands, const Cards& widow) {
  // Removed cards may still be emitting their animation's signals; they go on the next turn.
  for (auto& card : _cards) card.release()->deleteLater();
  // The pointers were released above, so this deletes nothing. The two raw card pointers are
  // cleared next, before any layout or focus change could use them for a card that is gone.
  _cards.clear();
  _raisedCard = nullptr;
  _focusedCard = nullptr;
  _legalCards.clear();
  _widowRevealed = false;
  // A refusal timer may still be pending; when it fires, _endRefusal finds this false and does
  // nothing.
  _refusing = false;
  _turnCue.reset();
  _cue->hide();
  setActiveSeat(std::nullopt);
  clearBids();
  setBanner(std::nullopt);
  _hideCaptions();
  // Back to the trick row, so that captions shown in the new hand are not placed in the pick
  // slots.
  _captionRow = CaptionRow::trick;
  for (int seat = 0; seat < int(hands.size()); ++seat)
    for (Card card : hands[seat])
      _cards.push_back(std::make_unique<CardComponent>(card, seat, _cardScale));
  for (std::size_t i = 0; i < widow.size(); ++i) {
    auto card = std::make_unique<CardComponent>(widow[i], CardPlace::widow, _cardScale);
    // The constructor leaves the order at 0, and _layoutWidow needs the real slot. Hand cards need
    // no such step, since the layout numbers them.
    card->place(CardPlace::widow, int(i));
    card->setPriority(DrawPriority::widow + int(i));
    _cards.push_back(std::move(card));
  }
  positionElements();
  // Sent after the layout, so listeners first see the new cards already in place.
  emit cardsChanged();
}

void CardTable::revealWidow() {
  // The flag keeps the cards face up through later layouts, until the next setDeal.
  _widowRevealed = true;
  for (CardComponent* card : _inPlace(CardPlace::widow)) card->setBackVisible(false);
}

// Finds the landing places by trial: the cards are laid out as if they were already in the hand,
// their positions noted, and then they are put back at their starts to fly. Returns at once when
// there is no widow.
Task<void> CardTable::giveWidowTo(int seat) {
  auto widow = _inPlace(CardPlace::widow);
  if (widow.empty()) co_return;
  std::vector<QPointF> starts, destinations;
  for (CardComponent* card : widow) {
    starts.push_back(card->position());
    // A provisional order; the layout of the hand renumbers it.
    card->place(seat, 100 + card->order());
  }
  // This pass also decides which side shows during the flight: face up for seat 0, and for an
  // opponent whatever the hand's own cards show.
  _layoutHumanHand();
  _layoutOpponentHands();
  for (CardComponent* card : widow) destinations.push_back(card->position());
  for (std::size_t i = 0; i < widow.size(); ++i) {
    widow[i]->place(CardPlace::inFlight, widow[i]->order());
    widow[i]->setPriority(DrawPriority::widowInFlight);
    // The trial layout made the card small if an opponent gets it; it flies at full size and
    // shrinks on landing.
    widow[i]->setCardSize(true);
    widow[i]->setPosition(starts[i]);
  }
  // With the cards in flight the hands close up again, and room for them opens only when they
  // land.
  _layoutHumanHand();
  _layoutOpponentHands();
  std::vector<Task<void>> flights;
  for (std::size_t i = 0; i < widow.size(); ++i)
    flights.push_back(widow[i]->moveTo(destinations[i], flightSeconds()));
  co_await whenAll(std::move(flights));
  for (CardComponent* card : widow) card->place(seat, 100 + card->order());
  positionElements();
}

Task<void> CardTable::pickForDiscard(Card card, int slot) {
  CardComponent* component = componentFor(card);
  if (!component) co_return;
  // Lowered while it still lies in the hand, and before its seat changes.
  raiseCard(nullptr);
  component->setHinted(false);
  component->place(CardPlace::discardPick, slot);
  // A picked card cannot be raised or focused; unpickForDiscard makes it legal again.
  std::erase(_legalCards, card);
  // The card is no longer in seat 0, so this layout leaves it where it was and the flight starts
  // from there.
  _layoutHumanHand();
  component->setPriority(DrawPriority::discardPick + slot);
  component->setBackVisible(false);
  component->setDimmed(false);
  co_await component->moveTo({_layout.discardPickX(slot), _layout.trickCardY()}, flightSeconds());
  positionElements();
}

void CardTable::unpickForDiscard(Card card) {
  CardComponent* component = componentFor(card);
  if (!component) return;
  // The order 0 is provisional; positionElements sorts the card in and puts it there without a
  // flight.
  component->place(0, 0);
  if (!isLegal(card)) _legalCards.push_back(card);
  positionElements();
}

// The card goes to the middle row, waits there to be seen, then flies to its receiver. A card
// already picked lies in the row and skips the first leg.
Task<void> CardTable::giftCard(Card card, bool shownToTable, int toSeat) {
  CardComponent* component = componentFor(card);
  if (!component) co_return;
  const double s = _cardScale;
  // Read before place changes the seat to inFlight.
  const bool picked = component->seat() == CardPlace::discardPick;
  const QPointF display(picked ? _layout.discardPickX(component->order()) : _layout.trickCardX(1),
                        _layout.trickCardY());
  // The person may see the face of a card given to everyone's view or to themselves; otherwise it
  // travels face down.
  const bool readable = shownToTable || toSeat == 0;
  component->place(CardPlace::inFlight, component->order());
  component->setPriority(DrawPriority::giftInFlight);
  component->setDimmed(false);
  component->setBackVisible(!readable);
  if (!picked) {
    _layoutHumanHand();
    _layoutOpponentHands();
    std::vector<Task<void>> moves;
    // Growing and flying use different animation slots, so neither cuts the other short.
    moves.push_back(component->growToFullSize(_settings.animDelay()));
    moves.push_back(component->moveTo(display, flightSeconds()));
    co_await whenAll(std::move(moves));
  }
  co_await delay(this, _settings.giftDwellMs(readable));
  if (toSeat != 0) co_await component->shrinkToHandSize(_settings.animDelay());
  // For the person, the middle of the hand: half a card width left of the centre line. The final
  // layout then moves the card to its sorted place.
  const QPointF target =
      toSeat == 0 ? QPointF(_layout.centerX() - CardComponent::kWidth * s / 2, _layout.userHandY())
                  : _opponentFanSpot(toSeat);
  co_await component->moveTo(target, flightSeconds());
  component->place(toSeat, 100);
  positionElements();
}

QPointF CardTable::_opponentFanSpot(int seat) const {
  return {_layout.opponentFanCenterX(seat), _layout.opponentFanY()};
}

Task<void> CardTable::playToTrick(Card card, int position, const QString& playedBy) {
  CardComponent* component = componentFor(card);
  if (!component) co_return;
  // Captions of the pick slots must not stay behind once the row holds a trick.
  if (_captionRow != CaptionRow::trick) _hideCaptions();
  _captionRow = CaptionRow::trick;
  // An empty name or a position outside the row plays the card without a caption.
  if (position >= 0 && position < int(_captions.size()) && !playedBy.isEmpty()) {
    _captions[position]->show(playedBy, false);
    _positionCaptions();
  }
  // Noted before raiseCard lowers the card, so a raised card flies from where the player sees it.
  const QPointF from = component->position();
  raiseCard(nullptr);
  component->place(CardPlace::trick, position);
  component->setPriority(DrawPriority::trick + position);
  component->setCardSize(true);
  component->setBackVisible(false);
  component->setDimmed(false);
  _layoutHumanHand();
  _layoutOpponentHands();
  // Playing ends the choice: this clears hints, beckoning, keyboard focus and dimming in one go.
  setLegalCards({});
  // Position 2 is the third card, so the trick is full and nobody is to move.
  if (position == kSeatCount - 1) setActiveSeat(std::nullopt);
  co_await component->moveTo({_layout.trickCardX(position), _layout.trickCardY()}, flightSeconds(),
                             from);
}

Task<void> CardTable::collectTrick(int winner) {
  _hideCaptions();
  // A winner outside the seats is taken as the nearest one, so the index stays valid.
  const PlayerInfo& plate = *_plates[std::clamp(winner, 0, kSeatCount - 1)];
  const double s = _cardScale;
  // The cards shrink (about their top-left corner) as they fly and land centred on the plate.
  const double small = CardComponent::kSmallScale * s;
  // The offset is half the shrunken card: at s = 1 it measures 27 × 40.5, so its corner lands 13.5
  // left of and 20.25 above the plate's centre.
  const QPointF target(plate.x() + plate.width() / 2 - CardComponent::kWidth * small / 2,
                       plate.y() + plate.height() / 2 - CardComponent::kHeight * small / 2);
  const auto trick = _inPlace(CardPlace::trick);
  std::vector<Task<void>> flights;
  for (CardComponent* card : trick) {
    flights.push_back(card->moveTo(target, flightSeconds()));
    flights.push_back(card->shrinkToHandSize(flightSeconds()));
  }
  co_await whenAll(std::move(flights));
  // Done only after all flights have ended; _layoutTrick then takes the cards off the screen
  // before the plate flashes.
  for (CardComponent* card : trick) card->place(CardPlace::collected, card->order());
  _layoutTrick();
  _plates[std::clamp(winner, 0, kSeatCount - 1)]->flash();
}

void CardTable::showPickSlots(const QStringList& receivers) {
  _hideCaptions();
  // An empty list switches the row back to the trick.
  _captionRow = receivers.isEmpty() ? CaptionRow::trick : CaptionRow::picks;
  for (int slot = 0; slot < int(receivers.size()) && slot < int(_captions.size()); ++slot)
    _captions[slot]->show(QStringLiteral("→ ") + receivers[slot], true);
  positionElements();
}

// ---- the human's cards ----

void CardTable::setLegalCards(const Cards& cards, CardComponent* keepRaised) {
  // Stored first, because every step below asks isLegal or reads the list.
  _legalCards = cards;
  _endRefusal();
  setHintedCards({});
  // Only an empty list lowers the raised card, and not if it is keepRaised; a non-empty list
  // leaves it up.
  if (_legalCards.empty() && _raisedCard && _raisedCard != keepRaised) raiseCard(nullptr);
  if (_focusedCard && !isLegal(_focusedCard->card())) clearKeyboardFocus();
  updateHints();
}

void CardTable::setHintedCards(const Cards& cards) {
  // Writes the flag of every card, so hints from an earlier call disappear and an empty list
  // clears them all.
  for (const auto& card : _cards)
    card->setHinted(std::find(cards.begin(), cards.end(), card->card()) != cards.end());
}

bool CardTable::isLegal(Card card) const {
  return std::find(_legalCards.begin(), _legalCards.end(), card) != _legalCards.end();
}

bool CardTable::inMiddleRow(double x, double y) const {
  const double left = _layout.trickCardX(0), right = _layout.trickCardX(2) + _layout.cardWidth();
  const double top = _layout.trickCardY();
  return x >= left && x <= right && y >= top && y <= top + _layout.cardHeight();
}

// Takes the whole column from the raised height down to the screen's bottom edge. It measures from
// layoutY rather than y, so lifting a card does not change where it can be hit: with layoutY 500
// at scale 1, y from 468 counts either way. Cards that are not legal are found too.
CardComponent* CardTable::userCardAt(double x, double y) const {
  if (y > _screenSize.height()) return nullptr;
  const double width = CardComponent::kWidth * _cardScale;
  const double raise = CardComponent::kRaise * _cardScale;
  CardComponent* found = nullptr;
  for (CardComponent* card : _inPlace(0)) {
    if (x < card->x() || x > card->x() + width) continue;
    if (y < card->layoutY() - raise) continue;
    // Overlapping cards all match; the one with the highest order is drawn on top.
    if (!found || card->order() > found->order()) found = card;
  }
  return found;
}

// At most one card is up. Asking for a card that is not legal still lowers the current one and
// raises none.
void CardTable::raiseCard(CardComponent* component) {
  if (component == _raisedCard) return;
  if (_raisedCard) _raisedCard->setUp(false);
  _raisedCard = nullptr;
  if (component && isLegal(component->card())) {
    component->setUp(true);
    _raisedCard = component;
  }
}

void CardTable::updateHints() {
  // With no legal cards nothing is dimmed, so the hand looks normal while others play.
  const bool hint = _settings.highlightPlayable() && !_legalCards.empty();
  for (CardComponent* card : _inPlace(0)) {
    const bool dim = hint && !isLegal(card->card());
    // Compared here because setDimmed emits changed even for the same value.
    if (dim != card->dimmed()) card->setDimmed(dim);
  }
}

// Finds collected cards as well. Null when the card was not dealt, which the callers answer by
// doing nothing.
CardComponent* CardTable::componentFor(Card card) const {
  for (const auto& component : _cards)
    if (component->card() == card) return component.get();
  return nullptr;
}

std::vector<CardComponent*> CardTable::components() const {
  std::vector<CardComponent*> all;
  for (const auto& card : _cards) all.push_back(card.get());
  return all;
}

// Exchanges the places of two cards, in hands or in the middle row, and shows the result without a
// flight. Does nothing if either is not on the table.
void CardTable::swapCards(Card a, Card b) {
  if (a == b) return;
  CardComponent* first = componentFor(a);
  CardComponent* second = componentFor(b);
  if (!first || !second) return;
  const int seat = first->seat(), order = first->order();
  first->place(second->seat(), second->order());
  second->place(seat, order);
  positionElements();
}

void CardTable::setPeekHiddenCards(bool peek) {
  if (peek == _peekHiddenCards) return;
  _peekHiddenCards = peek;
  positionElements();
}

void CardTable::refreshCardFaces(const QString& faceSet) {
  if (faceSet == _faceSet) return;
  _faceSet = faceSet;
  emit facesChanged();
}

// ---- keyboard ----

std::vector<CardComponent*> CardTable::_keyboardStops() const {
  auto stops = _inPlace(0);
  // Only legal cards can be reached; sorted by order, they run from left to right as drawn.
  std::erase_if(stops, [this](CardComponent* card) { return !isLegal(card->card()); });
  std::sort(stops.begin(), stops.end(),
            [](CardComponent* a, CardComponent* b) { return a->order() < b->order(); });
  return stops;
}

void CardTable::moveKeyboardFocus(int step) {
  const auto stops = _keyboardStops();
  if (stops.empty() || step == 0) return;
  const int count = int(stops.size());
  const auto at = std::find(stops.begin(), stops.end(), _focusedCard);
  // Without a focused card, a step forward starts at the first stop and a step back at the last.
  // Otherwise it wraps: from 0 by −1 among five stops, (−1 % 5 + 5) % 5 is 4. Adding count is
  // needed because % keeps the negative sign.
  const int next = at == stops.end() ? (step > 0 ? 0 : count - 1)
                                     : ((int(at - stops.begin()) + step) % count + count) % count;
  _setFocusedCard(stops[next]);
}

void CardTable::clearKeyboardFocus() {
  _setFocusedCard(nullptr);
}

void CardTable::_setFocusedCard(CardComponent* component) {
  if (component == _focusedCard) return;
  if (_focusedCard) _focusedCard->setFocused(false);
  _focusedCard = component;
  if (_focusedCard) _focusedCard->setFocused(true);
}

// ---- plates, bubbles, banner ----

void CardTable::setActiveSeat(std::optional<int> seat) {
  // An empty optional equals no number, so nullopt switches every plate off.
  for (int i = 0; i < kSeatCount; ++i) _plates[i]->setActive(seat == i);
}

void CardTable::setTurnCue(const std::optional<QString>& text) {
  // Kept even during a refusal, whose words stay up; _endRefusal then shows the newest text.
  _turnCue = text;
  if (!_refusing) _showTurnCue();
}

void CardTable::_showTurnCue() {
  if (_turnCue)
    _cue->show(*_turnCue, false);
  else
    _cue->hide();
  _positionCue();
}

void CardTable::refuse(const QString& reason) {
  _refusing = true;
  // Each refusal gets its own number, so a second one within kRefusalMs runs its full time: the
  // first timer finds its number outdated.
  const int generation = ++_refusalGeneration;
  for (CardComponent* card : _inPlace(0)) card->setBeckoned(isLegal(card->card()));
  // Without a reason the legal cards still beckon, and the cue keeps what it shows.
  if (!reason.isEmpty()) {
    _cue->show(reason, true);
    _positionCue();
  }
  QTimer::singleShot(kRefusalMs, this, [this, generation] {
    if (generation == _refusalGeneration) _endRefusal();
  });
}

void CardTable::_endRefusal() {
  if (!_refusing) return;
  _refusing = false;
  // Makes a timer that is still pending outdated when the refusal ends early, as when
  // setLegalCards is called.
  ++_refusalGeneration;
  for (const auto& card : _cards) card->setBeckoned(false);
  _showTurnCue();
}

// Over the person's plate and its ring, left-aligned with it; where two lines of it would reach
// down beside the middle row, it keeps left of the row.
void CardTable::_positionCue() {
  if (!_cue->shown()) return;
  const PlayerInfo& own = *_plates[0];
  const double x = own.x() - PlayerInfo::kRingX;
  const double bottom = cueBottom(own);
  const QFontMetricsF metrics(tableCueFont());
  // Measured for the greatest number of lines rather than the actual text, so the width limit does
  // not depend on what is said.
  const double tallest =
      metrics.height() + metrics.lineSpacing() * (HandCue::kMaxLines - 1) + HandCue::kPadY;
  double right = _screenSize.width() - _layout.insets().right - 10;
  if (bottom - tallest < _layout.trickCardY() + _layout.cardHeight())
    right = std::min(right, _layout.trickCardX(0) - 8);
  // The max keeps the width from going negative where the row leaves no room.
  _cue->setMaxWidth(std::max(0.0, right - x));
  _cue->placeAbove(x, bottom);
}

std::optional<int> CardTable::plateAt(double x, double y) const {
  for (int seat = 0; seat < kSeatCount; ++seat) {
    const PlayerInfo& plate = *_plates[seat];
    // A plate without a width takes no taps. The ring around a plate counts as part of it.
    if (plate.width() <= 0) continue;
    const QRectF ringed(plate.x() - PlayerInfo::kRingX, plate.y() - PlayerInfo::kRingY,
                        plate.width() + 2 * PlayerInfo::kRingX,
                        plate.height() + 2 * PlayerInfo::kRingY);
    if (ringed.contains(x, y)) return seat;
  }
  return std::nullopt;
}

void CardTable::setPlayerName(int seat, const QString& name) {
  _plates[seat]->setName(name);
  // The plate's width is read when it is placed, so a new name calls for placing it again.
  _positionLabels();
}

void CardTable::showBid(int seat, const QString& text, bool isPass) {
  _bubbles[seat]->show(text, isPass);
  _positionBubbles();
}

void CardTable::clearBids() {
  for (auto& bubble : _bubbles) bubble->clear();
}

void CardTable::setBanner(const std::optional<QString>& text) {
  // Counts every call, hiding included, so a flash still waiting to end cannot remove a later
  // banner.
  ++_bannerFlash.counter;
  if (!text) {
    _banner->hide();
    return;
  }
  _banner->show(*text, _layout.usableWidth());
  _positionBanner();
}

void CardTable::flashBanner(const QString& text, int durationMs) {
  setBanner(text);
  // Read after setBanner has counted up: if it is 5 here and another banner makes it 6, the timer
  // leaves that one alone.
  const int generation = _bannerFlash.counter;
  QTimer::singleShot(durationMs, this, [this, generation] {
    if (_bannerFlash.counter == generation) setBanner(std::nullopt);
  });
}

void CardTable::_positionLabels() {
  const double w = _screenSize.width();
  PlayerInfo& human = *_plates[0];
  // Keeps the plate in the left half: a screen 400 wide allows 162, and one under 236 gets the
  // floor of 80. The limit is set before width() is read below.
  human.setMaxWidth(std::max(80.0, w / 2 - 10 - 28));
  human.moveTo(_layout.clampToScreen(10, human.width()),
               _layout.userBadgeCenterY() - human.height() / 2);
  for (int seat : {1, 2}) {
    PlayerInfo& plate = *_plates[seat];
    const double slot = _layout.opponentLabelSlotWidth(seat);
    plate.setMaxWidth(slot);
    const double start = _layout.opponentLabelSlotStart(seat);
    const double centred = _layout.opponentFanCenterX(seat) - plate.width() / 2;
    // Under the fan's centre if the slot allows. A slot of 100 starting at 20 lets a plate of 60
    // start between 20 and 60; a plate wider than the slot starts at its left edge.
    plate.moveTo(std::clamp(centred, start, start + std::max(0.0, slot - plate.width())),
                 _layout.opponentPlateY());
  }
}

void CardTable::_positionBubbles() {
  const double w = _screenSize.width();
  const SafeInsets& insets = _layout.insets();
  for (int seat : {1, 2}) {
    BidBubble& bubble = *_bubbles[seat];
    if (!bubble.shown()) continue;
    const PlayerInfo& plate = *_plates[seat];
    const double low = insets.left + 10;
    // The max keeps the clamp's bounds in order; a bubble wider than the screen starts at the left
    // margin.
    const double high = std::max(low, w - insets.right - 10 - bubble.width());
    const double x = std::clamp(_layout.opponentFanCenterX(seat) - bubble.width() / 2, low, high);
    // 8 pixels below the plate, so the plates must have been placed before.
    const double centerY = plate.y() + plate.height() + 8 + bubble.height() / 2;
    bubble.moveTo(x, centerY - bubble.height() / 2);
  }
  BidBubble& own = *_bubbles[0];
  // The person's bubble is centred on the screen, level with their plate.
  if (own.shown())
    own.moveTo(w / 2 - own.width() / 2, _layout.userBadgeCenterY() - own.height() / 2);
}

void CardTable::_positionBanner() {
  // The text is shown again below without going through setBanner, so the flash counter stays and
  // a flash in progress still ends on time.
  if (!_banner->shown()) return;
  // The screen may have narrowed since the text was shown.
  _banner->show(_banner->text(), _layout.usableWidth());
  const double h = _banner->height();
  _banner->moveTo(_screenSize.width() / 2 - _banner->width() / 2, _layout.bannerCenterY(h) - h / 2);
}

double CardTable::clearTopFor(double left, double right) const {
  constexpr double kAir = 8;
  const SafeInsets& insets = _layout.insets();
  // Starts under the top inset and is pushed down by each obstacle that overlaps the span: with an
  // inset of 20 it is 28, and a plate ending at 90 makes it 98.
  double top = insets.top + kAir;
  const auto below = [&](const QRectF& box) {
    // Boxes that merely touch the span's edge do not count.
    if (box.right() > left && box.left() < right) top = std::max(top, box.bottom() + kAir);
  };
  below(QRectF(0, 0, insets.left + _layout.chromeWidth(), insets.top + kChromeHeight));
  for (int seat : {1, 2}) {
    const PlayerInfo& plate = *_plates[seat];
    below(QRectF(plate.x(), plate.y(), plate.width(), plate.height()));
    const double fanWidth = _layout.opponentFanWidth();
    below(QRectF(_layout.opponentFanCenterX(seat) - fanWidth / 2, _layout.opponentFanY(), fanWidth,
                 _layout.opponentFanHeight()));
  }
  return top;
}

double CardTable::clearBottomFor(double left, double right) const {
  constexpr double kAir = 8;
  // With the hand played out (the round is over) the dialog may take the hand's place.
  double bottom = _inPlace(0).empty() ? _screenSize.height() - _layout.insets().bottom - kAir
                                      : _layout.promptBandBottom();
  const PlayerInfo& own = *_plates[0];
  // The plate limits the span only where they overlap; a plate without a width is ignored.
  if (own.width() > 0 && own.x() + own.width() > left && own.x() < right)
    bottom = std::min(bottom, own.y() - kAir);
  return bottom;
}

double CardTable::anchoredPromptWidth() const {
  constexpr double kAir = 8;
  const PlayerInfo& own = *_plates[0];
  const double centre = _screenSize.width() / 2;
  if (own.width() <= 0) return _layout.usableWidth();
  // The prompt is centred, so the room beside the plate counts twice: with the centre at 400 and
  // the plate ending at 150, 2 · (400 − 158) gives 484. A plate reaching past the centre leaves 0.
  return std::max(0.0, 2 * (centre - (own.x() + own.width() + kAir)));
}

double CardTable::anchoredPromptTop(double height, double width) const {
  // A prompt too wide to pass beside the person's plate stays above the plate and above the line
  // of words over it, which name the very question the prompt asks.
  if (width <= anchoredPromptWidth()) return _layout.anchoredPromptTop(height, _layout.userHandY());
  // Reserves one line of the cue, whether or not it is shown.
  const double cueLine = QFontMetricsF(tableCueFont()).height() + HandCue::kPadY;
  return _layout.anchoredPromptTop(height, cueBottom(*_plates[0]) - cueLine);
}

double CardTable::belowBannerY() const {
  // Without a banner, the top of the middle row serves instead.
  if (!_banner->shown()) return _layout.trickCardY();
  return _banner->y() + _banner->height() + 14;
}

// ---- QML ----

QList<QObject*> CardTable::cardObjects() const {
  // The list only lends the cards, and the table keeps owning them. It follows _cards; what lies
  // on top is decided by each card's priority.
  QList<QObject*> list;
  for (const auto& card : _cards) list.append(card.get());
  return list;
}

// The index in this list is the seat, with the person at 0; bubbleObjects follows the same order.
QList<QObject*> CardTable::plateObjects() const {
  QList<QObject*> list;
  for (const auto& plate : _plates) list.append(plate.get());
  return list;
}

// The index is the slot in the middle row. Hidden captions are listed too, so the list keeps its
// length.
QList<QObject*> CardTable::captionObjects() const {
  QList<QObject*> list;
  for (const auto& caption : _captions) list.append(caption.get());
  return list;
}

QList<QObject*> CardTable::bubbleObjects() const {
  QList<QObject*> list;
  for (const auto& bubble : _bubbles) list.append(bubble.get());
  return list;
}

}  // namespace ledrin::app
