#pragma once

// The person's open questions. A prompt says what is asked, carries what its dialog shows and
// holds the completer through which the answer returns to the waiting game. The game page picks
// a view by `kind` and calls exactly one answer operation; a second answer fails with the state
// error "prompt answered twice" and the first one stands.

#include <QObject>
#include <QString>
#include <QVariantMap>
#include <optional>

#include "bidding.h"
#include "match_stats.h"
#include "task.h"

namespace ledrin::app {

// Where an acknowledging prompt sits on the table.
enum class PromptAnchor { belowTableCards = 0, belowBanner = 1 };

class Prompt : public QObject {
  Q_OBJECT
  Q_PROPERTY(QString kind READ kind CONSTANT)
  Q_PROPERTY(bool answered READ answered NOTIFY answeredChanged)
  Q_PROPERTY(int anchor READ anchorIndex CONSTANT)
  Q_PROPERTY(QString hint READ hint NOTIFY hintChanged)

 public:
  Prompt();
  ~Prompt() override;
  virtual QString kind() const = 0;
  bool answered() const { return _answered; }
  // The table position of an anchored prompt; none for a dialog.
  virtual std::optional<PromptAnchor> anchor() const { return std::nullopt; }
  // The button the advisor would press ("bid", "pass", "raise", "keep"), once a hint was asked
  // for; empty otherwise. The view highlights it; nothing is answered.
  QString hint() const { return _hint; }

 signals:
  void answeredChanged();
  void hintChanged();

 protected:
  // Every answer operation calls this first: throws StateError("prompt answered twice") when
  // already answered. Called from QML, the error becomes a script error instead.
  bool _markAnswered();
  void _setHint(const QString& hint);

 private:
  int anchorIndex() const { return anchor() ? int(*anchor()) : -1; }
  bool _answered = false;
  QString _hint;
};

// A prompt whose answer is a value of type T.
template <class T>
class Answer {
 public:
  Task<T> value() { co_return co_await _completer; }
  template <class... A>
  void complete(A&&... value) {
    _completer.complete(std::forward<A>(value)...);
  }

 private:
  Completer<T> _completer;
};

template <>
class Answer<void> {
 public:
  Task<void> value() { co_await _completer; }
  void complete() { _completer.complete(); }

 private:
  Completer<void> _completer;
};

class BidPrompt : public Prompt {
  Q_OBJECT
  Q_PROPERTY(bool mustOpen READ mustOpen CONSTANT)
  Q_PROPERTY(int initialBid READ initialBid CONSTANT)
  Q_PROPERTY(int ceiling READ ceiling CONSTANT)
  Q_PROPERTY(int startingHigh READ startingHigh CONSTANT)
  Q_PROPERTY(int value READ value WRITE setValue NOTIFY valueChanged)

 public:
  BidPrompt(bool mustOpen, Points initialBid, Points ceiling, Points startingHigh);
  QString kind() const override { return QStringLiteral("bid"); }
  bool mustOpen() const { return _mustOpen; }
  int initialBid() const { return _initialBid; }
  int ceiling() const { return _ceiling; }
  int startingHigh() const { return _startingHigh; }
  int value() const { return _value; }
  void setValue(int value);
  // A bid is within reach when the ceiling is at least the initial bid.
  bool reachable() const { return _ceiling >= _initialBid; }

  Q_INVOKABLE void bid(int value);
  Q_INVOKABLE void pass();
  Task<Bid> answer() { return _answer.value(); }
  // Shows the advice: the pad moves to the advised bid, and its button is marked.
  void showHint(Bid advice);

 signals:
  void valueChanged();

 private:
  bool _mustOpen;
  Points _initialBid, _ceiling, _startingHigh;
  int _value;
  Answer<Bid> _answer;
};

class RaisePrompt : public Prompt {
  Q_OBJECT
  Q_PROPERTY(int contract READ contract CONSTANT)
  Q_PROPERTY(int ceiling READ ceiling CONSTANT)
  Q_PROPERTY(int value READ value WRITE setValue NOTIFY valueChanged)

 public:
  RaisePrompt(Points contract, Points ceiling);
  QString kind() const override { return QStringLiteral("raise"); }
  int contract() const { return _contract; }
  int ceiling() const { return _ceiling; }
  int value() const { return _value; }
  void setValue(int value);

  Q_INVOKABLE void raiseTo(int value);
  Q_INVOKABLE void keep();
  // Shows the advice: the pad moves to the advised contract (the current one to keep it).
  void showHint(std::optional<Points> advice);
  Task<std::optional<Points>> answer() { return _answer.value(); }

 signals:
  void valueChanged();

 private:
  Points _contract, _ceiling;
  int _value;
  Answer<std::optional<Points>> _answer;
};

// A yes/no question; `Yes` and `No` name the answer operations in each subclass.
class ChoicePrompt : public Prompt {
  Q_OBJECT
 public:
  Task<bool> answer() { return _answer.value(); }

 protected:
  void _choose(bool yes);

 private:
  Answer<bool> _answer;
};

class DistributePrompt : public ChoicePrompt {
  Q_OBJECT
  Q_PROPERTY(int contract READ contract CONSTANT)
  Q_PROPERTY(int award READ award CONSTANT)
  Q_PROPERTY(int cost READ cost CONSTANT)

 public:
  DistributePrompt(Points contract, Points award, Points cost)
      : _contract(contract), _award(award), _cost(cost) {}
  QString kind() const override { return QStringLiteral("distribute"); }
  int contract() const { return _contract; }
  int award() const { return _award; }
  int cost() const { return _cost; }
  Q_INVOKABLE void distribute() { _choose(true); }
  Q_INVOKABLE void play() { _choose(false); }

 private:
  Points _contract, _award, _cost;
};

class HiddenGamePrompt : public ChoicePrompt {
  Q_OBJECT
  Q_PROPERTY(int hiddenContract READ hiddenContract CONSTANT)

 public:
  explicit HiddenGamePrompt(Points hiddenContract) : _hiddenContract(hiddenContract) {}
  QString kind() const override { return QStringLiteral("hiddenGame"); }
  int hiddenContract() const { return _hiddenContract; }
  Q_INVOKABLE void playDark() { _choose(true); }
  Q_INVOKABLE void playNormally() { _choose(false); }

 private:
  Points _hiddenContract;
};

class UnhidePrompt : public ChoicePrompt {
  Q_OBJECT
  Q_PROPERTY(int hiddenContract READ hiddenContract CONSTANT)
  Q_PROPERTY(int auctionContract READ auctionContract CONSTANT)
  Q_PROPERTY(bool reopensAuction READ reopensAuction CONSTANT)

 public:
  UnhidePrompt(Points hiddenContract, Points auctionContract, bool reopensAuction)
      : _hiddenContract(hiddenContract),
        _auctionContract(auctionContract),
        _reopensAuction(reopensAuction) {}
  QString kind() const override { return QStringLiteral("unhide"); }
  std::optional<PromptAnchor> anchor() const override { return PromptAnchor::belowTableCards; }
  int hiddenContract() const { return _hiddenContract; }
  int auctionContract() const { return _auctionContract; }
  bool reopensAuction() const { return _reopensAuction; }
  Q_INVOKABLE void backOut() { _choose(true); }
  Q_INVOKABLE void stayDark() { _choose(false); }

 private:
  Points _hiddenContract, _auctionContract;
  bool _reopensAuction;
};

class DiscardConfirmPrompt : public ChoicePrompt {
  Q_OBJECT
 public:
  QString kind() const override { return QStringLiteral("discardConfirm"); }
  std::optional<PromptAnchor> anchor() const override { return PromptAnchor::belowTableCards; }
  Q_INVOKABLE void confirm() { _choose(true); }
  Q_INVOKABLE void undo() { _choose(false); }
};

// A prompt answered by acknowledging it.
class NoticePrompt : public Prompt {
  Q_OBJECT
 public:
  Task<void> answer() { return _answer.value(); }
  // The acknowledging answer, under whichever name the subclass gives it.
  void acknowledge();

 private:
  Answer<void> _answer;
};

class AcknowledgePrompt : public NoticePrompt {
  Q_OBJECT
 public:
  explicit AcknowledgePrompt(PromptAnchor anchor) : _anchor(anchor) {}
  QString kind() const override { return QStringLiteral("acknowledge"); }
  std::optional<PromptAnchor> anchor() const override { return _anchor; }
  Q_INVOKABLE void ok() { acknowledge(); }

 private:
  PromptAnchor _anchor;
};

class TakeWidowPrompt : public NoticePrompt {
  Q_OBJECT
 public:
  QString kind() const override { return QStringLiteral("takeWidow"); }
  std::optional<PromptAnchor> anchor() const override { return PromptAnchor::belowTableCards; }
  Q_INVOKABLE void take() { acknowledge(); }
};

class AuctionWonPrompt : public NoticePrompt {
  Q_OBJECT
  Q_PROPERTY(int contract READ contract CONSTANT)
  Q_PROPERTY(QString winnerName READ winnerName CONSTANT)
  Q_PROPERTY(bool winnerIsHuman READ winnerIsHuman CONSTANT)

 public:
  AuctionWonPrompt(Points contract, QString winnerName, bool winnerIsHuman)
      : _contract(contract), _winnerName(std::move(winnerName)), _winnerIsHuman(winnerIsHuman) {}
  QString kind() const override { return QStringLiteral("auctionWon"); }
  int contract() const { return _contract; }
  QString winnerName() const { return _winnerName; }
  bool winnerIsHuman() const { return _winnerIsHuman; }
  Q_INVOKABLE void dismiss() { acknowledge(); }

 private:
  Points _contract;
  QString _winnerName;
  bool _winnerIsHuman;
};

class RoundOverPrompt : public NoticePrompt {
  Q_OBJECT
  Q_PROPERTY(QVariantMap summary READ summaryView CONSTANT)

 public:
  RoundOverPrompt(RoundSummary summary, QVariantMap view)
      : _summary(std::move(summary)), _view(std::move(view)) {}
  QString kind() const override { return QStringLiteral("roundOver"); }
  const RoundSummary& summary() const { return _summary; }
  QVariantMap summaryView() const { return _view; }
  Q_INVOKABLE void dismiss() { acknowledge(); }

 private:
  RoundSummary _summary;
  QVariantMap _view;
};

class GameOverPrompt : public NoticePrompt {
  Q_OBJECT
  Q_PROPERTY(QVariantMap summary READ summaryView CONSTANT)

 public:
  GameOverPrompt(MatchSummary summary, QVariantMap view)
      : _summary(std::move(summary)), _view(std::move(view)) {}
  QString kind() const override { return QStringLiteral("gameOver"); }
  const MatchSummary& summary() const { return _summary; }
  QVariantMap summaryView() const { return _view; }
  Q_INVOKABLE void ok() { acknowledge(); }

 private:
  MatchSummary _summary;
  QVariantMap _view;
};

}  // namespace ledrin::app
