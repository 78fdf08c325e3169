#include "events.h"

#include <array>
#include <climits>
#include <concepts>
#include <string>
#include <utility>
#include <vector>

#include "../errors.h"
#include "../snapshot.h"
#include "readers.h"

namespace ledrin {

namespace {

// Each event lists its fields once, in wire order, through a visitor: the writer, the reader and
// the seat mapper all walk that one list, so the three cannot disagree on a key or its order.
// Seats go through `seat` because on the wire they are plain ints like any other; every other
// field is told apart by its C++ type.

template <class E, class Event>
concept Is = std::same_as<std::remove_const_t<E>, Event>;

template <Is<DealEvent> E, class V>
void fields(E& e, V& v) {
  v("hand", e.hand);
  v.seat("firstBidder", e.firstBidder);
}

template <Is<GoldenDealEvent> E, class V>
void fields(E&, V&) {}

template <Is<BidEvent> E, class V>
void fields(E& e, V& v) {
  v.seat("seat", e.seat);
  v("pass", e.pass);
  v.bidValue("value", e.value, e.pass);
}

template <class E, class V>
requires Is<E, AuctionWonEvent> || Is<E, HiddenGameEvent> || Is<E, DistributeEvent>
void fields(E& e, V& v) {
  v.seat("seat", e.seat);
  v("contract", e.contract);
}

template <Is<WidowRevealedEvent> E, class V>
void fields(E& e, V& v) {
  v("widow", e.widow);
  v("shownToTable", e.shownToTable);
}

template <class E, class V>
requires Is<E, WidowTakenEvent> || Is<E, RedealEvent> || Is<E, FourAcesEvent>
void fields(E& e, V& v) {
  v.seat("seat", e.seat);
}

template <Is<UnhideEvent> E, class V>
void fields(E& e, V& v) {
  v.seat("seat", e.seat);
  v("contract", e.contract);
  v("auctionReopened", e.auctionReopened);
}

template <Is<GiftEvent> E, class V>
void fields(E& e, V& v) {
  v.seat("fromSeat", e.fromSeat);
  v.seat("toSeat", e.toSeat);
  v("card", e.card);
  v("revealed", e.revealed);
}

template <Is<ContractRaisedEvent> E, class V>
void fields(E& e, V& v) {
  v.seat("seat", e.seat);
  v("from", e.from);
  v("to", e.to);
}

template <Is<TrickStartEvent> E, class V>
void fields(E& e, V& v) {
  v.seat("leader", e.leader);
  v("trickIndex", e.trickIndex);
}

template <Is<CardPlayedEvent> E, class V>
void fields(E& e, V& v) {
  v.seat("seat", e.seat);
  v("card", e.card);
}

template <Is<MarriageEvent> E, class V>
void fields(E& e, V& v) {
  v.seat("seat", e.seat);
  v("suit", e.suit);
  v("value", e.value);
}

template <Is<TrickWonEvent> E, class V>
void fields(E& e, V& v) {
  v.seat("seat", e.seat);
  v("points", e.points);
}

template <Is<HandFinishedEvent> E, class V>
void fields(E& e, V& v) {
  v("contract", e.contract);
  v.seat("declarerSeat", e.declarerSeat);
  v("distributed", e.distributed);
  v("hiddenGame", e.hiddenGame);
  v("redealt", e.redealt);
  v("trickPoints", e.trickPoints);
  v("marriagePoints", e.marriagePoints);
}

template <Is<HandScoredEvent> E, class V>
void fields(E& e, V& v) {
  v("record", e.record);
}

template <Is<MatchFinishedEvent> E, class V>
void fields(E& e, V& v) {
  v.seat("winner", e.winner);
  v("scores", e.scores);
}

template <Is<TurnEvent> E, class V>
void fields(E& e, V& v) {
  v.seat("seat", e.seat);
  v("thinking", e.thinking);
}

// --- Writing --------------------------------------------------------------------------------

Json encode(Points value) {
  return value;
}
Json encode(int value) {
  return value;
}
Json encode(bool value) {
  return value;
}
Json encode(const Cards& cards) {
  return encodeCards(cards);
}
Json encode(Card card) {
  return card.index();
}
Json encode(Suit suit) {
  return suitIndex(suit);
}
Json encode(const PerSeat<Points>& values) {
  return values;
}
Json encode(const HandRecord& record) {
  return handRecordToJson(record);
}
template <class T>
Json encode(const std::optional<T>& value) {
  return value ? encode(*value) : Json(nullptr);
}

class Writer {
 public:
  explicit Writer(Json& json) : _json(json) {}

  template <class T>
  void operator()(std::string_view key, const T& value) {
    _json[std::string(key)] = encode(value);
  }
  template <class T>
  void seat(std::string_view key, const T& value) {
    (*this)(key, value);
  }
  // A pass goes out as 0 whatever the struct holds, so a pass reads back as the same event.
  void bidValue(std::string_view key, Points value, bool pass) {
    (*this)(key, pass ? Points(0) : value);
  }

 private:
  Json& _json;
};

// --- Reading --------------------------------------------------------------------------------

// Lenient, as saved matches are: a name of no event and an entry that is no text read as none.
std::vector<ScoreEvent> readScoreEvents(const Json& map) {
  std::vector<ScoreEvent> events;
  const auto found = map.find("scoreEvents");
  if (found == map.end() || !found->is_array()) return events;
  for (const Json& entry : *found) {
    std::optional<ScoreEvent> event;
    if (entry.is_string()) event = scoreEventFromName(entry.get_ref<const std::string&>());
    events.push_back(event.value_or(ScoreEvent::none));
  }
  return events;
}

std::vector<Points> readBarrelAttemptsAfter(const Json& map) {
  const auto found = map.find("barrelAttemptsAfter");
  if (found == map.end() || !found->is_array()) return {};
  return readIntList(map, "barrelAttemptsAfter");
}

// Reads into a value-initialised event. `map` is known to be an object.
class Reader {
 public:
  explicit Reader(const Json& map) : _map(map) {}

  void operator()(std::string_view key, Points& value) { value = readInt(_map, key); }
  // A small count (the trick index): a 64-bit value would wrap silently if narrowed unchecked.
  void operator()(std::string_view key, int& value) {
    const std::int64_t read = readInt(_map, key);
    if (read < INT_MIN || read > INT_MAX)
      throw ProtocolException("expected int at \"" + std::string(key) + "\"");
    value = int(read);
  }
  void operator()(std::string_view key, bool& value) { value = readBool(_map, key); }
  void operator()(std::string_view key, Cards& value) { value = readCards(_map, key); }
  void operator()(std::string_view key, std::optional<Cards>& value) {
    value = readCardsOrNull(_map, key);
  }
  void operator()(std::string_view key, Card& value) { value = decodeCard(readInt(_map, key)); }
  void operator()(std::string_view key, std::optional<Card>& value) {
    const std::optional<std::int64_t> index = readIntOrNull(_map, key);
    value = index ? std::optional(decodeCard(*index)) : std::nullopt;
  }
  void operator()(std::string_view key, Suit& value) { value = checkedSuit(readInt(_map, key)); }
  void operator()(std::string_view key, PerSeat<Points>& value) { value = readSeatInts(_map, key); }
  // Absent and null both mean "no tally"; anything else must be a full per-seat list.
  void operator()(std::string_view key, std::optional<PerSeat<Points>>& value) {
    const auto found = _map.find(key);
    if (found == _map.end() || found->is_null())
      value.reset();
    else
      value = readSeatInts(_map, key);
  }
  void operator()(std::string_view key, HandRecord& value) {
    value = decodeHandRecord(readObject(_map, key));
  }

  void seat(std::string_view key, int& value) { value = readSeat(_map, key); }
  void seat(std::string_view key, std::optional<int>& value) { value = readSeatOrNull(_map, key); }
  // The value of a pass is not read at all: servers may send anything there.
  void bidValue(std::string_view key, Points& value, bool pass) {
    value = pass ? 0 : readInt(_map, key);
  }

 private:
  const Json& _map;
};

// --- Seat mapping ---------------------------------------------------------------------------

// Record lists from older servers may be shorter than the seat count; with no way to tell which
// seats the entries belong to, such a list is left as it came rather than shuffled wrongly.
template <class T>
void permuteIfPerSeat(std::vector<T>& values, const SeatMap& toLocal) {
  if (values.size() != std::size_t(kSeatCount)) return;
  std::vector<T> moved(values.size());
  for (int seat = 0; seat < kSeatCount; ++seat) moved[toLocal(seat)] = values[seat];
  values = std::move(moved);
}

}  // namespace

HandRecord mapSeats(HandRecord record, const SeatMap& toLocal) {
  record.declarerSeat = toLocal(record.declarerSeat);
  permuteIfPerSeat(record.scoresAfter, toLocal);
  permuteIfPerSeat(record.tookBolt, toLocal);
  permuteIfPerSeat(record.scoreEvents, toLocal);
  permuteIfPerSeat(record.barrelAttemptsAfter, toLocal);
  return record;
}

namespace {

class SeatMapper {
 public:
  explicit SeatMapper(const SeatMap& toLocal) : _toLocal(toLocal) {}

  // Cards, suits, contracts, points, flags and counts hold no seat.
  template <class T>
  void operator()(std::string_view, T&) {}
  void operator()(std::string_view, PerSeat<Points>& values) {
    values = permuteSeats(values, _toLocal);
  }
  void operator()(std::string_view key, std::optional<PerSeat<Points>>& values) {
    if (values) (*this)(key, *values);
  }
  void operator()(std::string_view, HandRecord& record) { record = mapSeats(record, _toLocal); }

  void seat(std::string_view, int& value) { value = _toLocal(value); }
  void seat(std::string_view, std::optional<int>& value) {
    if (value) *value = _toLocal(*value);
  }
  void bidValue(std::string_view, Points&, bool) {}

 private:
  const SeatMap& _toLocal;
};

// --- Decoding by kind -----------------------------------------------------------------------

template <class E>
GameEvent decodeAs(const Json& map) {
  E event{};
  Reader reader(map);
  fields(event, reader);
  return event;
}

using Decoder = GameEvent (*)(const Json&);

template <class... Events>
constexpr auto decodersOf(std::type_identity<std::variant<Events...>>) {
  return std::array<std::pair<std::string_view, Decoder>, sizeof...(Events)>{
      {{Events::kKind, &decodeAs<Events>}...}};
}

constexpr auto kDecoders = decodersOf(std::type_identity<GameEvent::Variant>{});

}  // namespace

std::string_view GameEvent::kind() const {
  return std::visit([](const auto& event) { return event.kKind; }, _value);
}

Json GameEvent::toJson() const {
  Json json = Json::object();
  std::visit(
      [&json](const auto& event) {
        json["kind"] = std::string(event.kKind);
        Writer writer(json);
        fields(event, writer);
      },
      _value);
  return json;
}

GameEvent GameEvent::mapSeats(const SeatMap& toLocal) const {
  return std::visit(
      [&toLocal](auto event) -> GameEvent {
        SeatMapper mapper(toLocal);
        fields(event, mapper);
        return event;
      },
      _value);
}

GameEvent GameEvent::fromJson(const Json& map) {
  requireObject(map);
  const std::string kind = readString(map, "kind");
  for (const auto& [tag, decode] : kDecoders)
    if (tag == kind) return decode(map);
  throw ProtocolException("unknown event kind: " + kind);
}

HandRecord decodeHandRecord(const Json& map) {
  requireObject(map);
  HandRecord record;
  record.declarerSeat = readSeat(map, "declarerSeat");
  record.contract = readInt(map, "contract");
  record.madeContract = readBool(map, "madeContract");
  record.distributed = readBool(map, "distributed");
  record.goldenDouble = readBool(map, "goldenDouble");
  record.scoresAfter = readIntList(map, "scoresAfter");
  record.tookBolt = readBoolList(map, "tookBolt");
  record.scoreEvents = readScoreEvents(map);
  record.barrelAttemptsAfter = readBarrelAttemptsAfter(map);
  return record;
}

}  // namespace ledrin
