/*
 * Converts seat answers to stored JSON and back, appends them to an ordered log, and feeds a
 * stored log to the engine again. Both seat wrappers forward every question to the coroutine
 * `answerAndLog`, which finds the operation, encoder and decoder through the question's kind. A
 * replaying seat also passes its cursor: while that holds decisions the answer is decoded from it,
 * and afterwards the inner seat is asked. Either way the answer is logged before the engine
 * receives it. The cursor matches decisions by position and kind, so questions must come in the
 * order in which they were logged.
 */
#include "replay.h"

#include <cstdint>
#include <utility>

#include "card_codec.h"
#include "errors.h"
#include "json_text.h"

namespace ledrin {

namespace {

// Indexed by the numeric value of `DecisionKind`, so the order must match the enum: hiddenGame is
// 2 and finds the third name. The names are also the stored form, so a log written with one
// spelling cannot be decoded after that spelling changes.
constexpr std::string_view kKindNames[] = {"bid",     "distribute", "hiddenGame", "unhide",
                                           "discard", "raise",      "play"};

// A JSON integer that fits `Points`; unsigned numbers above the signed range do not.
bool isPoints(const Json& value) {
  // `is_number_integer` is also true for unsigned numbers, hence the extra bound. Without it 2^63
  // would turn negative on conversion, and `decodeBid` would read it as a pass.
  return value.is_number_integer() &&
         !(value.is_number_unsigned() && value.get<std::uint64_t>() > std::uint64_t(INT64_MAX));
}

[[noreturn]] void wrongType(std::string_view what, std::string_view expected, const Json& value) {
  throw TypeError(std::string(what) + " value must be " + std::string(expected) + ", got " +
                  describeJson(value));
}

// The type is checked first because `get` converts between number types silently: 2.5 would become
// 2.
Points pointsOrThrow(const Json& value, std::string_view what, std::string_view expected) {
  if (!isPoints(value)) wrongType(what, expected, value);
  return value.get<Points>();
}

// A [first, second] pair of a discard or play value.
const Json& pairOrThrow(const Json& value, std::string_view what, std::string_view expected) {
  // The size must be settled here, since callers read elements 0 and 1 without a check of their
  // own. The result refers to the argument and lives no longer than it does.
  if (!value.is_array() || value.size() != 2) wrongType(what, expected, value);
  return value;
}

}  // namespace

std::string_view decisionKindName(DecisionKind kind) {
  return kKindNames[int(kind)];
}

std::string toString(DecisionKind kind) {
  return "DecisionKind." + std::string(decisionKindName(kind));
}

// The match is exact and case-sensitive. The position found becomes the enum value, so "discard"
// at index 4 gives `DecisionKind::discard`.
std::optional<DecisionKind> decisionKindFromName(std::string_view name) {
  for (int i = 0; i < int(std::size(kKindNames)); ++i)
    if (kKindNames[i] == name) return DecisionKind(i);
  return std::nullopt;
}

Json Decision::toJson() const {
  Json json = Json::object();
  json["kind"] = decisionKindName(kind);
  json["value"] = value;
  return json;
}

Decision Decision::fromJson(const Json& json) {
  if (!json.is_object())
    throw FormatException("a decision must be an object, got " + describeJson(json));
  auto kindIt = json.find("kind");
  // The string test has to precede `get_ref`, which throws the JSON library's own exception for
  // another type instead of a FormatException.
  if (kindIt == json.end() || !kindIt->is_string())
    throw FormatException("\"kind\" of a decision must be a text");
  const auto& name = kindIt->get_ref<const std::string&>();
  std::optional<DecisionKind> kind = decisionKindFromName(name);
  if (!kind) throw FormatException("unknown decision \"" + name + "\"");
  // A missing value would read as null, which `raise` would silently take as "keep".
  auto valueIt = json.find("value");
  if (valueIt == json.end()) throw FormatException("\"value\" of a decision is missing");
  return Decision{*kind, *valueIt};
}

Json encodeBid(Bid bid) {
  return bid.isPass ? Points(-1) : bid.amount;
}

Bid decodeBid(const Json& value) {
  const Points amount = pointsOrThrow(value, "bid", "an integer");
  // Zero is an amount, not a pass. Whether the amount is a legal bid is not examined here.
  return amount < 0 ? Bid::pass() : Bid::of(amount);
}

Json encodeFlag(bool flag) {
  return flag;
}

bool decodeFlag(const Json& value, DecisionKind kind) {
  // Only true and false are accepted; 0, 1 and null are type errors.
  if (!value.is_boolean()) wrongType(decisionKindName(kind), "a boolean", value);
  return value.get<bool>();
}

Json encodeGifts(const CardGifts& gifts) {
  Json list = Json::array();
  // A gift of card index 7 to seat 2 is stored as [7,2].
  for (const CardGift& gift : gifts) list.push_back(Json::array({gift.card.index(), gift.toSeat}));
  return list;
}

CardGifts decodeGifts(const Json& value) {
  constexpr std::string_view kExpected = "a list of [card index, seat] pairs";
  // Tested before the loop because iterating over a JSON null visits nothing, so null would
  // otherwise decode as an empty list of gifts.
  if (!value.is_array()) wrongType("discard", kExpected, value);
  CardGifts gifts;
  for (const Json& entry : value) {
    const Json& pair = pairOrThrow(entry, "discard", kExpected);
    const Card card = cardFromIndexChecked(pair[0]);
    const Points seat = pointsOrThrow(pair[1], "discard", kExpected);
    // A seat beyond int is no seat; the engine rejects any other wrong seat as an illegal gift.
    if (seat < INT32_MIN || seat > INT32_MAX) wrongType("discard", kExpected, value);
    // The range check above makes this cast lossless; without it seat 2^32 + 1 would become seat
    // 1.
    gifts.push_back(CardGift{card, int(seat)});
  }
  return gifts;
}

Json encodeRaise(std::optional<Points> raise) {
  // The test is for presence, not for a nonzero value, so a raise of 0 is stored as 0 and stays
  // distinct from null.
  return raise ? Json(*raise) : Json(nullptr);
}

std::optional<Points> decodeRaise(const Json& value) {
  if (value.is_null()) return std::nullopt;
  return pointsOrThrow(value, "raise", "an integer or null");
}

Json encodePlay(const Play& play) {
  return Json::array(
      {play.card.index(), play.marriage ? Json(suitIndex(*play.marriage)) : Json(nullptr)});
}

Play decodePlay(const Json& value) {
  constexpr std::string_view kExpected = "a [card index, suit index or null] pair";
  const Json& pair = pairOrThrow(value, "play", kExpected);
  Play play{cardFromIndexChecked(pair[0]), std::nullopt};
  const Json& suit = pair[1];
  if (suit.is_null()) return play;
  if (!suit.is_number_integer()) wrongType("play", kExpected, value);
  // Same words as a bad card index: both are indices of the one card encoding.
  const bool inRange = suit.is_number_unsigned()
                           ? suit.get<std::uint64_t>() < std::uint64_t(kSuitCount)
                           : suit.get<std::int64_t>() >= 0 && suit.get<std::int64_t>() < kSuitCount;
  if (!inRange) throw ProtocolException("card index out of range: " + describeJson(suit));
  // Narrowed to int only after the range check, so 2^32 cannot turn into suit 0. Whether the card
  // belongs to this suit is not examined here.
  play.marriage = suitAt(suit.get<int>());
  return play;
}

void DecisionLog::add(Decision decision) {
  _entries.push_back(std::move(decision));
  // Runs after the append, so the callback sees the new decision in the log.
  _notify();
}

void DecisionLog::clear() {
  _entries.clear();
  _notify();
}

void DecisionLog::_notify() const {
  // Calling an empty `std::function` throws, so a log without a listener must skip the call.
  if (onChanged) onChanged(*this);
}

Json DecisionLog::toJson() const {
  // Made an array explicitly: a default JSON value is null, which `decode` would refuse for an
  // empty log.
  Json list = Json::array();
  for (const Decision& decision : _entries) list.push_back(decision.toJson());
  return list;
}

std::vector<Decision> DecisionLog::decode(const Json& list) {
  if (!list.is_array())
    throw FormatException("a decision log must be a list, got " + describeJson(list));
  std::vector<Decision> decisions;
  decisions.reserve(list.size());
  // The first bad element throws, so the caller never gets a partial list.
  for (const Json& element : list) decisions.push_back(Decision::fromJson(element));
  return decisions;
}

ReplayDivergence::ReplayDivergence(DecisionKind expected, DecisionKind asked)
    : std::runtime_error("ReplayDivergence: the log expected " + toString(expected) +
                         ", the engine asked " + toString(asked)),
      expected(expected),
      asked(asked) {}

std::optional<Decision> ReplayCursor::take(DecisionKind kind) {
  if (!exhausted()) {
    const Decision& next = _decisions[_position];
    // Thrown before the position moves, so the cursor still points at the decision that did not
    // match.
    if (next.kind != kind) throw ReplayDivergence(next.kind, kind);
    ++_position;
    return next;
  }
  if (!_exhaustedNotified) {
    // Set before the call, so a callback that throws or asks the cursor again cannot trigger a
    // second notice. With three logged decisions the third `take` is silent and the fourth
    // notifies.
    _exhaustedNotified = true;
    if (onExhausted) onExhausted();
  }
  return std::nullopt;
}

namespace {

// One entry per kind: the seat operation that asks it and the stored form of its answer. Both
// wrappers go through `answerAndLog`, so a kind is encoded and decoded in exactly one place.
template <DecisionKind K>
struct Question;

template <>
struct Question<DecisionKind::bid> {
  using Context = BidContext;
  using Answer = Bid;
  // Calling through a pointer to a virtual member still dispatches on the object, so the inner
  // seat's override runs.
  static constexpr auto ask = &PlayerController::bid;
  static Json encode(Bid bid) { return encodeBid(bid); }
  static Bid decode(const Json& value) { return decodeBid(value); }
};

// The three yes/no questions differ only in their operation.
template <DecisionKind K, class C, Task<bool> (PlayerController::*Ask)(C)>
struct FlagQuestion {
  using Context = C;
  using Answer = bool;
  static constexpr auto ask = Ask;
  static Json encode(bool flag) { return encodeFlag(flag); }
  static bool decode(const Json& value) { return decodeFlag(value, K); }
};

// Shares its context type with `discard`; only the kind tells the two questions apart in the log.
template <>
struct Question<DecisionKind::distribute>
    : FlagQuestion<DecisionKind::distribute, DiscardContext, &PlayerController::wantsToDistribute> {
};
template <>
struct Question<DecisionKind::hiddenGame>
    : FlagQuestion<DecisionKind::hiddenGame, HiddenGameContext,
                   &PlayerController::wantsHiddenGame> {};
template <>
struct Question<DecisionKind::unhide>
    : FlagQuestion<DecisionKind::unhide, UnhideContext, &PlayerController::wantsToUnhide> {};

template <>
struct Question<DecisionKind::discard> {
  using Context = DiscardContext;
  using Answer = CardGifts;
  static constexpr auto ask = &PlayerController::discard;
  static Json encode(const CardGifts& gifts) { return encodeGifts(gifts); }
  static CardGifts decode(const Json& value) { return decodeGifts(value); }
};

// The answer is itself an optional, so `answerAndLog` holds two layers: the outer one says whether
// there is an answer, the inner one whether the contract is raised.
template <>
struct Question<DecisionKind::raise> {
  using Context = RaiseContext;
  using Answer = std::optional<Points>;
  static constexpr auto ask = &PlayerController::raiseContract;
  static Json encode(std::optional<Points> raise) { return encodeRaise(raise); }
  static std::optional<Points> decode(const Json& value) { return decodeRaise(value); }
};

template <>
struct Question<DecisionKind::play> {
  using Context = PlayContext;
  using Answer = Play;
  static constexpr auto ask = &PlayerController::play;
  static Json encode(const Play& play) { return encodePlay(play); }
  static Play decode(const Json& value) { return decodePlay(value); }
};

// Answers from the cursor while it holds a decision (a recording seat passes none), else from the
// inner seat, and logs the answer either way. Parameters are taken by value: the coroutine frame
// must own everything it uses across the await.
template <DecisionKind K>
Task<typename Question<K>::Answer> answerAndLog(std::shared_ptr<PlayerController> inner,
                                                typename Question<K>::Context context,
                                                std::shared_ptr<DecisionLog> log,
                                                std::shared_ptr<ReplayCursor> cursor) {
  using Q = Question<K>;
  std::optional<typename Q::Answer> answer;
  if (cursor) {
    // Decoding may throw on a malformed value; the cursor has then already moved past that
    // decision, and nothing is logged.
    if (std::optional<Decision> logged = cursor->take(K)) answer.emplace(Q::decode(logged->value));
  }
  if (!answer) answer.emplace(co_await ((*inner).*Q::ask)(std::move(context)));
  // Must precede the `co_return`, which moves the answer away. A replayed answer is encoded
  // afresh, so a stored bid of -5 is logged again as -1.
  log->add(Decision{K, Q::encode(*answer)});
  co_return std::move(*answer);
}

}  // namespace

// This and the methods below copy the shared pointers into the coroutine, so the inner seat and
// the log outlive the wrapper if it is destroyed while an answer is pending.
Task<Bid> RecordingSeat::bid(BidContext context) {
  return answerAndLog<DecisionKind::bid>(_inner, std::move(context), _log, nullptr);
}
Task<bool> RecordingSeat::wantsHiddenGame(HiddenGameContext context) {
  return answerAndLog<DecisionKind::hiddenGame>(_inner, std::move(context), _log, nullptr);
}
Task<bool> RecordingSeat::wantsToUnhide(UnhideContext context) {
  return answerAndLog<DecisionKind::unhide>(_inner, std::move(context), _log, nullptr);
}
Task<bool> RecordingSeat::wantsToDistribute(DiscardContext context) {
  return answerAndLog<DecisionKind::distribute>(_inner, std::move(context), _log, nullptr);
}
Task<CardGifts> RecordingSeat::discard(DiscardContext context) {
  return answerAndLog<DecisionKind::discard>(_inner, std::move(context), _log, nullptr);
}
Task<std::optional<Points>> RecordingSeat::raiseContract(RaiseContext context) {
  return answerAndLog<DecisionKind::raise>(_inner, std::move(context), _log, nullptr);
}
Task<Play> RecordingSeat::play(PlayContext context) {
  return answerAndLog<DecisionKind::play>(_inner, std::move(context), _log, nullptr);
}

// A decision names no seat, so whichever seat is asked takes the next entry; only a difference in
// kind is detected.
Task<Bid> ReplayingSeat::bid(BidContext context) {
  return answerAndLog<DecisionKind::bid>(_inner, std::move(context), _log, _cursor);
}
Task<bool> ReplayingSeat::wantsHiddenGame(HiddenGameContext context) {
  return answerAndLog<DecisionKind::hiddenGame>(_inner, std::move(context), _log, _cursor);
}
Task<bool> ReplayingSeat::wantsToUnhide(UnhideContext context) {
  return answerAndLog<DecisionKind::unhide>(_inner, std::move(context), _log, _cursor);
}
Task<bool> ReplayingSeat::wantsToDistribute(DiscardContext context) {
  return answerAndLog<DecisionKind::distribute>(_inner, std::move(context), _log, _cursor);
}
Task<CardGifts> ReplayingSeat::discard(DiscardContext context) {
  return answerAndLog<DecisionKind::discard>(_inner, std::move(context), _log, _cursor);
}
// A logged null counts as an answer: it replays as no raise, and the inner seat is not asked.
Task<std::optional<Points>> ReplayingSeat::raiseContract(RaiseContext context) {
  return answerAndLog<DecisionKind::raise>(_inner, std::move(context), _log, _cursor);
}
// A replayed card and marriage are returned as stored, without being compared with the context.
Task<Play> ReplayingSeat::play(PlayContext context) {
  return answerAndLog<DecisionKind::play>(_inner, std::move(context), _log, _cursor);
}

}  // namespace ledrin
