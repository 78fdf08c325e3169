#pragma once

// The table of one hand: the human's fan at the bottom, the opponents' small fans at the top, the
// widow, the give-away picks and the trick in one row in the middle, three seat plates with their
// bid bubbles, and the banner. It keeps one `CardComponent` per card of the deal and moves cards
// between places; it decides nothing. The observer and the game object tell it what happened,
// and it answers which card lies under a touch.

#include <QList>
#include <QObject>
#include <QSizeF>
#include <QStringList>
#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "card.h"
#include "card_component.h"
#include "deck.h"
#include "table_labels.h"
#include "table_layout.h"
#include "task.h"

namespace ledrin::app {

class GameSettings;

class CardTable : public QObject {
  Q_OBJECT
  Q_PROPERTY(QList<QObject*> cards READ cardObjects NOTIFY cardsChanged)
  Q_PROPERTY(QList<QObject*> plates READ plateObjects CONSTANT)
  Q_PROPERTY(QList<QObject*> bubbles READ bubbleObjects CONSTANT)
  Q_PROPERTY(QObject* banner READ bannerObject CONSTANT)
  Q_PROPERTY(QList<QObject*> captions READ captionObjects CONSTANT)
  Q_PROPERTY(QObject* cue READ cueObject CONSTANT)
  Q_PROPERTY(double cardScale READ cardScale NOTIFY layoutChanged)
  Q_PROPERTY(QString faceSet READ faceSet NOTIFY facesChanged)

 public:
  static constexpr double kFlightSeconds = 0.28;
  // How long a refused card's reason and the playable cards stay marked.
  static constexpr int kRefusalMs = 2600;

  explicit CardTable(GameSettings& settings, QObject* parent = nullptr);
  ~CardTable() override;

  // ---- screen ----
  QSizeF screenSize() const { return _screenSize; }
  void setScreenSize(QSizeF size);
  const SafeInsets& safeInsets() const { return _insets; }
  void setSafeInsets(const SafeInsets& insets);
  double chromeWidth() const { return _chromeWidth; }
  void setChromeWidth(double width);
  const TableLayout& layout() const { return _layout; }
  double cardScale() const { return _cardScale; }
  // Lays out, in order: the human's hand, the opponents' hands, the widow, the picks, the trick,
  // the plates, the bubbles, the banner; then the hints.
  void positionElements();

  // ---- cards ----
  // A new hand: every card in place at once, no raised card, no legal card, widow face down,
  // bubbles and banner cleared.
  void setDeal(const std::vector<Cards>& hands, const Cards& widow);
  void revealWidow();
  bool widowRevealed() const { return _widowRevealed; }
  Task<void> giveWidowTo(int seat);
  Task<void> pickForDiscard(Card card, int slot);
  void unpickForDiscard(Card card);
  Task<void> giftCard(Card card, bool shownToTable, int toSeat);
  // The card flies to its place in the trick; `playedBy` is the name its tag shows there.
  Task<void> playToTrick(Card card, int position, const QString& playedBy = {});
  // The trick flies to the winner's plate, which flashes as it lands.
  Task<void> collectTrick(int winner);
  // While the person chooses the give-away cards: the pick slots show, each tagged with the name
  // of the seat its card goes to, and the hand keeps the picked cards' places so that a second
  // tap lands where the person saw the card. Empty names end it.
  void showPickSlots(const QStringList& receivers);
  bool holdsPickGaps() const { return _captionRow == CaptionRow::picks; }

  // New legal cards end any hint on the old ones.
  void setLegalCards(const Cards& cards, CardComponent* keepRaised = nullptr);
  // Marks the advisor's cards; every other card loses its mark.
  void setHintedCards(const Cards& cards);
  bool isLegal(Card card) const;
  bool userMayPlay() const { return !_legalCards.empty(); }
  const Cards& legalCards() const { return _legalCards; }
  // Whether the point lies on the middle row, where the trick is played.
  bool inMiddleRow(double x, double y) const;
  // The topmost of the human's cards under the point, or none.
  CardComponent* userCardAt(double x, double y) const;
  CardComponent* raisedCard() const { return _raisedCard; }
  void raiseCard(CardComponent* component);
  void updateHints();
  CardComponent* componentFor(Card card) const;
  std::vector<CardComponent*> components() const;
  void swapCards(Card a, Card b);
  bool peekHiddenCards() const { return _peekHiddenCards; }
  void setPeekHiddenCards(bool peek);
  // Every hand face up and readable, for a replay: the opponents' cards lie under their plates at
  // `CardComponent::kOpenHandScale`, fanned so that each corner index shows, and the widow is open.
  bool openHands() const { return _openHands; }
  void setOpenHands(bool open);

  // The card faces' language; QML asks the image provider for faces of this set.
  QString faceSet() const { return _faceSet; }
  void refreshCardFaces(const QString& faceSet);

  // ---- keyboard ----
  // The card the keyboard points at: one of the legal cards in the person's hand, or none until
  // an arrow is pressed (and again after a tap, so touch alone never shows it). A step walks the
  // legal cards in hand order and wraps around at either end; from no card, a step forward starts
  // at the first legal card and a step back at the last. Cards that stop being legal lose it.
  CardComponent* focusedCard() const { return _focusedCard; }
  void moveKeyboardFocus(int step);
  void clearKeyboardFocus();

  // ---- plates, bubbles, banner ----
  PlayerInfo& plate(int seat) { return *_plates[seat]; }
  BidBubble& bubble(int seat) { return *_bubbles[seat]; }
  TableBanner& banner() { return *_banner; }
  // The seat to act: its plate is ringed. The third card of a trick ends the turn of everyone.
  void setActiveSeat(std::optional<int> seat);
  // The words over the person's plate while the person is asked something; none hides them.
  void setTurnCue(const std::optional<QString>& text);
  const std::optional<QString>& turnCue() const { return _turnCue; }
  // A tapped card may not be played: the reason (when there is one) takes the turn cue's place,
  // and the cards that may be played are beckoned, for `kRefusalMs` or until the legal cards
  // change.
  void refuse(const QString& reason);
  bool refusing() const { return _refusing; }
  HandCue& cue() { return *_cue; }
  // The seat whose plate (with its ring) lies under the point, or none.
  std::optional<int> plateAt(double x, double y) const;
  void setPlayerName(int seat, const QString& name);
  void showBid(int seat, const QString& text, bool isPass);
  void clearBids();
  void setBanner(const std::optional<QString>& text);
  void flashBanner(const QString& text, int durationMs = 2000);
  int bannerGeneration() const { return _bannerFlash.counter; }

  double belowBannerY() const;
  // The highest top a box spanning [left, right] across the table may have without covering the
  // page's buttons, an opponent's fan or plate.
  double clearTopFor(double left, double right) const;
  // The lowest bottom such a box may have without covering the person's plate or the corner
  // indices of the hand.
  double clearBottomFor(double left, double right) const;
  double belowTableCardsY() const { return _layout.belowTableCardsY(); }
  // The widest a prompt centred under the trick row may be and still pass beside the person's
  // plate; and the top of one `height` high and `width` wide, above the plate when it is wider.
  double anchoredPromptWidth() const;
  double anchoredPromptTop(double height, double width) const;
  double flightSeconds() const;

  QList<QObject*> cardObjects() const;
  QList<QObject*> plateObjects() const;
  QList<QObject*> bubbleObjects() const;
  QObject* bannerObject() const { return _banner.get(); }
  QObject* cueObject() const { return _cue.get(); }
  QList<QObject*> captionObjects() const;
  RowCaption& caption(int slot) { return *_captions[slot]; }

 signals:
  void cardsChanged();
  void layoutChanged();
  void facesChanged();

 private:
  void _rebuildLayout();
  std::vector<CardComponent*> _inPlace(int seat) const;
  void _layoutHumanHand();
  void _layoutOpponentHands();
  void _layoutOpenOpponentHands();
  // The air between two open cards laid side by side, and between the two open hands.
  static constexpr double kOpenHandGap = 4;
  void _layoutWidow();
  void _layoutPicks();
  void _layoutTrick();
  void _positionLabels();
  void _positionBubbles();
  void _positionBanner();
  void _positionCaptions();
  void _positionCue();
  void _showTurnCue();
  void _endRefusal();
  void _hideCaptions();
  void _applyCardScale();
  QPointF _opponentFanSpot(int seat) const;
  std::vector<CardComponent*> _keyboardStops() const;
  void _setFocusedCard(CardComponent* component);

  GameSettings& _settings;
  std::vector<std::unique_ptr<CardComponent>> _cards;
  std::array<std::unique_ptr<PlayerInfo>, kSeatCount> _plates;
  std::array<std::unique_ptr<BidBubble>, kSeatCount> _bubbles;
  std::unique_ptr<TableBanner> _banner;
  std::unique_ptr<HandCue> _cue;
  std::optional<QString> _turnCue;
  bool _refusing = false;
  int _refusalGeneration = 0;
  // The middle row's tags name the trick's players, or the give-away's receivers.
  enum class CaptionRow { trick, picks };
  CaptionRow _captionRow = CaptionRow::trick;
  std::array<std::unique_ptr<RowCaption>, 3> _captions;
  QSizeF _screenSize{800, 600};
  SafeInsets _insets;
  double _chromeWidth = kChromeWidth;
  double _cardScale = 1;
  TableLayout _layout;
  CardComponent* _raisedCard = nullptr;
  Cards _legalCards;
  bool _widowRevealed = false;
  bool _peekHiddenCards = false;
  bool _openHands = false;
  QString _faceSet;
  BannerFlash _bannerFlash;
  CardComponent* _focusedCard = nullptr;
};

}  // namespace ledrin::app
