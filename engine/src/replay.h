#pragma once

// The decision log that makes a hand repeatable. `RecordingSeat` writes every answer of the seat
// it wraps into a `DecisionLog`; after a restart, `ReplayingSeat` feeds the logged answers back to
// the engine through a `ReplayCursor` shared by all seats, in the engine's own order of questions,
// until the log runs out, and then asks the real seat again. Together with the snapshot taken at
// the start of the hand this resumes a match exactly where it stopped.

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "bidding.h"
#include "controller.h"
#include "rules.h"
#include "trick.h"

namespace ledrin {

// One kind per seat question. Stored by name; the order is fixed.
enum class DecisionKind { bid, distribute, hiddenGame, unhide, discard, raise, play };

// "hiddenGame".
std::string_view decisionKindName(DecisionKind kind);
// Diagnostic form, "DecisionKind.hiddenGame".
std::string toString(DecisionKind kind);
// The kind of that name; none when the text names no kind.
std::optional<DecisionKind> decisionKindFromName(std::string_view name);

// One logged answer. `value` is the answer's stored form (see the encoders below).
struct Decision {
  DecisionKind kind = DecisionKind::bid;
  Json value;

  // {"kind": name, "value": value}.
  Json toJson() const;
  // Throws FormatException for a non-object, a "kind" that is not a text, a kind name that names
  // no kind (`unknown decision "name"`) and a missing "value". The value is taken as stored; it is
  // checked only when replayed.
  static Decision fromJson(const Json& json);

  friend bool operator==(const Decision&, const Decision&) = default;
};

// Stored forms of the answers. Decoders throw TypeError for a value of the wrong JSON type and
// ProtocolException (the card-index errors) for a card or suit index out of range.
//
//   bid          integer: -1 for a pass, the amount otherwise; any negative value reads as a pass
//   distribute,  boolean
//   hiddenGame,
//   unhide
//   discard      [[card index, receiving seat], ...] in gift order
//   raise        integer or null
//   play         [card index, marriage suit index or null]
Json encodeBid(Bid bid);
Bid decodeBid(const Json& value);
Json encodeFlag(bool flag);
// `kind` names the question in the error text.
bool decodeFlag(const Json& value, DecisionKind kind);
Json encodeGifts(const CardGifts& gifts);
CardGifts decodeGifts(const Json& value);
Json encodeRaise(std::optional<Points> raise);
std::optional<Points> decodeRaise(const Json& value);
Json encodePlay(const Play& play);
Play decodePlay(const Json& value);

// The current hand's decisions. The owner persists it with the saved match and clears it at the
// start of every hand; `onChanged` fires after every change so the owner can save at once.
class DecisionLog {
 public:
  std::function<void(const DecisionLog&)> onChanged;

  void add(Decision decision);
  void clear();
  // A copy the caller may keep.
  std::vector<Decision> entries() const { return _entries; }
  std::size_t size() const { return _entries.size(); }

  // The decision objects in order.
  Json toJson() const;
  // The decisions of a stored log. Throws FormatException when `list` is not an array or an
  // element is not a decision object.
  static std::vector<Decision> decode(const Json& list);

 private:
  void _notify() const;

  std::vector<Decision> _entries;
};

// The engine asked a question other than the next logged one.
class ReplayDivergence : public std::runtime_error {
 public:
  ReplayDivergence(DecisionKind expected, DecisionKind asked);

  DecisionKind expected;  // the logged kind
  DecisionKind asked;     // the kind the engine asked for
};

// Walks a stored log for the replaying seats of one hand. A correct log never diverges, because
// the engine's questions follow from the snapshot and the answers alone.
class ReplayCursor {
 public:
  explicit ReplayCursor(std::vector<Decision> decisions, std::function<void()> onExhausted = {})
      : onExhausted(std::move(onExhausted)), _decisions(std::move(decisions)) {}

  // Called once, at the first question after the log ran out (the table leaves fast-forward).
  std::function<void()> onExhausted;

  // The next logged decision when it is of `kind`; throws ReplayDivergence when it is of another
  // kind; none once the log has run out.
  std::optional<Decision> take(DecisionKind kind);
  bool exhausted() const { return _position >= _decisions.size(); }

  const std::vector<Decision>& decisions() const { return _decisions; }
  std::size_t position() const { return _position; }
  bool exhaustedNotified() const { return _exhaustedNotified; }

 private:
  std::vector<Decision> _decisions;
  std::size_t _position = 0;
  bool _exhaustedNotified = false;
};

// Asks the inner seat and logs every answer, unchanged.
class RecordingSeat : public PlayerController {
 public:
  RecordingSeat(std::shared_ptr<PlayerController> inner, std::shared_ptr<DecisionLog> log)
      : _inner(std::move(inner)), _log(std::move(log)) {}

  Task<Bid> bid(BidContext context) override;
  Task<bool> wantsHiddenGame(HiddenGameContext context) override;
  Task<bool> wantsToUnhide(UnhideContext context) override;
  Task<bool> wantsToDistribute(DiscardContext context) override;
  Task<CardGifts> discard(DiscardContext context) override;
  Task<std::optional<Points>> raiseContract(RaiseContext context) override;
  Task<Play> play(PlayContext context) override;

 private:
  std::shared_ptr<PlayerController> _inner;
  std::shared_ptr<DecisionLog> _log;
};

// Answers from the cursor while it holds decisions, without asking the inner seat, then asks the
// inner seat. Every answer, replayed or new, is logged again, so the log is rebuilt as the replay
// proceeds and afterwards holds the replayed decisions followed by the new ones.
class ReplayingSeat : public PlayerController {
 public:
  ReplayingSeat(std::shared_ptr<PlayerController> inner, std::shared_ptr<ReplayCursor> cursor,
                std::shared_ptr<DecisionLog> log)
      : _inner(std::move(inner)), _cursor(std::move(cursor)), _log(std::move(log)) {}

  Task<Bid> bid(BidContext context) override;
  Task<bool> wantsHiddenGame(HiddenGameContext context) override;
  Task<bool> wantsToUnhide(UnhideContext context) override;
  Task<bool> wantsToDistribute(DiscardContext context) override;
  Task<CardGifts> discard(DiscardContext context) override;
  Task<std::optional<Points>> raiseContract(RaiseContext context) override;
  Task<Play> play(PlayContext context) override;

 private:
  std::shared_ptr<PlayerController> _inner;
  std::shared_ptr<ReplayCursor> _cursor;
  std::shared_ptr<DecisionLog> _log;
};

}  // namespace ledrin
