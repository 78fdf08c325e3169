/*
 * Accumulates the person's lifetime figures from archived matches and stores them as JSON. `add`
 * turns one match into tallies, passing each scored hand through `_addHand`; `merge` joins two
 * sets of totals, and `toJson` and `fromJson` carry them to and from storage. Averages and overall
 * match counts are computed on request, so only sums are kept. Each hand is either declared or
 * defended, which keeps `hands` equal to `declared` plus `defended` through adding and merging. A
 * new counter has to be entered in `merge`, `toJson` and `fromJson` as well; the defaulted
 * comparison picks it up by itself.
 */
#include "lifetime_stats.h"

#include <cmath>
#include <limits>

#include "errors.h"
#include "json_text.h"
#include "match_archive.h"

namespace ledrin::app {

namespace {

// The person's seat, used both as an index into per-seat lists and for comparison with seat
// numbers. The lists may be too short to hold it, so their size is checked before each access.
constexpr int kPerson = 0;

// Checked against the range of the type it is read into before it is narrowed.
template <class Integer>
Integer integerMember(const Json& json, const char* key) {
  const auto found = json.find(key);
  // An absent member and one of another type fail alike. A number with a fraction part, even 3.0,
  // is not accepted as an integer.
  if (found == json.end() || !found->is_number_integer())
    throw FormatException(std::string("statistics: \"") + key + "\" must be an integer");
  using Limits = std::numeric_limits<Integer>;
  // Unsigned values are compared as unsigned, because 9223372036854775808 read as a signed 64-bit
  // number would turn negative and slip through the range test. For `int`, 3000000000 is rejected
  // here, being above 2147483647.
  const bool beyond = found->is_number_unsigned()
                          ? found->get<std::uint64_t>() > std::uint64_t(Limits::max())
                          : found->get<std::int64_t>() < Limits::min() ||
                                found->get<std::int64_t>() > Limits::max();
  if (beyond)
    throw FormatException(std::string("statistics: \"") + key + "\" " + describeJson(*found) +
                          " is out of range");
  return Integer(found->get<std::int64_t>());
}

int intMember(const Json& json, const char* key) {
  return integerMember<int>(json, key);
}

long long longMember(const Json& json, const char* key) {
  return integerMember<long long>(json, key);
}

// No mark is written as null, not left out; `markFromJson` reads both forms as no mark.
Json markToJson(const std::optional<MatchMark>& mark) {
  if (!mark) return nullptr;
  return Json{{"id", mark->id.toStdString()}, {"score", mark->score}};
}

// More lenient than the counters, where an absent member throws: here it just means no match yet.
// A value that is present but lacks a text id or an integer score still throws.
std::optional<MatchMark> markFromJson(const Json& json, const char* key) {
  const auto found = json.find(key);
  if (found == json.end() || found->is_null()) return std::nullopt;
  if (!found->is_object() || !found->contains("id") || !(*found)["id"].is_string())
    throw FormatException(std::string("statistics: \"") + key + "\" must be a match or null");
  return MatchMark{QString::fromStdString((*found)["id"].get<std::string>()),
                   intMember(*found, "score")};
}

// Keeps the better of two marks by `better`; the earlier one on a tie.
template <class Better>
void keep(std::optional<MatchMark>& mine, const std::optional<MatchMark>& theirs, Better better) {
  // An empty `theirs` never erases a mark, and an empty `mine` accepts whatever comes. The order
  // of the tests also ensures that neither optional is read while empty.
  if (theirs && (!mine || better(theirs->score, mine->score))) mine = theirs;
}

}  // namespace

// Needs `successes` between 0 and `trials`, since the root is taken of a term containing p * (1 -
// p). For 5 of 10 the centre is 0.5 and the half width about 0.263, giving roughly 0.237 to 0.763;
// few trials make the interval wide.
std::optional<WinRate> wilsonInterval(int successes, int trials) {
  if (trials <= 0) return std::nullopt;
  constexpr double z = 1.959963984540054;
  const double n = trials, p = double(successes) / n;
  const double denominator = 1 + z * z / n;
  const double centre = (p + z * z / (2 * n)) / denominator;
  const double half = z * std::sqrt(p * (1 - p) / n + z * z / (4 * n * n)) / denominator;
  // At 0 or all successes one bound falls exactly on 0 or 1 in theory, and rounding could push it
  // slightly past. The clamping keeps the bounds within the range of a share.
  return WinRate{p, std::max(0.0, centre - half), std::min(1.0, centre + half)};
}

int LifetimeTotals::played() const {
  int total = 0;
  for (const DifficultyTally& tally : byDifficulty) total += tally.played;
  return total;
}

int LifetimeTotals::won() const {
  int total = 0;
  for (const DifficultyTally& tally : byDifficulty) total += tally.won;
  return total;
}

// The cast comes before the division to keep the fraction: 250 points over 4 hands give 62.5, not
// 62.
std::optional<double> LifetimeTotals::pointsPerDeclared() const {
  if (declared == 0) return std::nullopt;
  return double(declaredPoints) / declared;
}

std::optional<double> LifetimeTotals::pointsPerDefended() const {
  if (defended == 0) return std::nullopt;
  return double(defendedPoints) / defended;
}

void LifetimeTotals::_addHand(const HandRecord& record, Points before, bool golden) {
  ++hands;
  // Without a recorded score for the person the old score is reused, so the hand still counts but
  // changes no points. From 300 to 420 as declarer adds 120 to `declaredPoints`; a loss adds a
  // negative amount.
  const Points after =
      kPerson < int(record.scoresAfter.size()) ? record.scoresAfter[kPerson] : before;
  if (record.declarerSeat == kPerson) {
    ++declared;
    made += record.madeContract ? 1 : 0;
    gaveUp += record.distributed ? 1 : 0;
    declaredPoints += after - before;
  } else {
    ++defended;
    defendedPoints += after - before;
  }
  bolts += kPerson < int(record.tookBolt.size()) && record.tookBolt[kPerson] ? 1 : 0;
  barrelMounts += record.eventFor(kPerson) == ScoreEvent::mountedBarrel ? 1 : 0;
  barrelFalls += record.eventFor(kPerson) == ScoreEvent::fellOffBarrel ? 1 : 0;
  goldenDeals += golden ? 1 : 0;
}

// Not idempotent: adding the same match twice doubles its figures. The difficulty is used directly
// as an array index and must be one of the four tallied values. `foldedThrough` is left alone, so
// whoever folds a match into a summary sets it separately.
void LifetimeTotals::add(const ArchivedMatch& match) {
  DifficultyTally& tally = byDifficulty[std::size_t(match.difficulty)];
  ++tally.played;
  if (match.ending == MatchEnding::won && match.winner == kPerson) ++tally.won;
  // Hands whose play was lost still count by their records; whether one was golden is lost too.
  if (match.lostHands() > 0) {
    // These records hold only the score after each hand, so the score before it is carried along
    // from the previous record, starting at 0. Scores of 120 and then 90 thus count as +120 and
    // -30. The history is taken from the first archived hand, which must exist when hands were
    // lost.
    Points before = 0;
    for (const HandRecord& record : match.hands.front().start.history) {
      _addHand(record, before, false);
      if (kPerson < int(record.scoresAfter.size())) before = record.scoresAfter[kPerson];
    }
  }
  for (const ArchivedHand& hand : match.hands) {
    // A hand without a record has no result to count, so it adds to no hand figure, though its
    // match has already been counted as played.
    if (!hand.record) continue;
    const Points before = kPerson < int(hand.start.scores.size()) ? hand.start.scores[kPerson] : 0;
    _addHand(*hand.record, before, hand.goldenDeal);
  }
  // Made for every match whatever its ending, so an abandoned one can become best or worst too.
  // The first match added to empty totals becomes both.
  const std::optional<MatchMark> mark = MatchMark{match.id, int(match.finalScore(kPerson))};
  keep(best, mark, [](int a, int b) { return a > b; });
  keep(worst, mark, [](int a, int b) { return a < b; });
}

void LifetimeTotals::merge(const LifetimeTotals& other) {
  for (std::size_t i = 0; i < byDifficulty.size(); ++i) {
    byDifficulty[i].played += other.byDifficulty[i].played;
    byDifficulty[i].won += other.byDifficulty[i].won;
  }
  hands += other.hands;
  declared += other.declared;
  made += other.made;
  gaveUp += other.gaveUp;
  declaredPoints += other.declaredPoints;
  defended += other.defended;
  defendedPoints += other.defendedPoints;
  bolts += other.bolts;
  barrelMounts += other.barrelMounts;
  barrelFalls += other.barrelFalls;
  goldenDeals += other.goldenDeals;
  // On equal scores the mark already in this object stays. To keep the earlier match, merge newer
  // totals into older ones, not the reverse.
  keep(best, other.best, [](int a, int b) { return a > b; });
  keep(worst, other.worst, [](int a, int b) { return a < b; });
  // Ids are compared as text, so this relies on newer matches having ids that sort later; as text,
  // "9" would come after "10". An empty id sorts before any other and never replaces one.
  if (other.foldedThrough > foldedThrough) foldedThrough = other.foldedThrough;
}

Json LifetimeTotals::toJson() const {
  Json difficulties = Json::object();
  // Tallies are stored under difficulty names, so the saved form does not depend on the numeric
  // order of the enumeration.
  for (AiDifficulty difficulty :
       {AiDifficulty::easy, AiDifficulty::normal, AiDifficulty::hard, AiDifficulty::master}) {
    const DifficultyTally& tally = byDifficulty[std::size_t(difficulty)];
    difficulties[std::string(aiDifficultyName(difficulty))] =
        Json{{"played", tally.played}, {"won", tally.won}};
  }
  return Json{{"byDifficulty", std::move(difficulties)},
              {"hands", hands},
              {"declared", declared},
              {"made", made},
              {"gaveUp", gaveUp},
              {"declaredPoints", declaredPoints},
              {"defended", defended},
              {"defendedPoints", defendedPoints},
              {"bolts", bolts},
              {"barrelMounts", barrelMounts},
              {"barrelFalls", barrelFalls},
              {"goldenDeals", goldenDeals},
              {"best", markToJson(best)},
              {"worst", markToJson(worst)},
              {"foldedThrough", foldedThrough.toStdString()}};
}

// Fills a local object and returns it only at the end, so a failure halfway leaves the caller
// without partly read totals.
LifetimeTotals LifetimeTotals::fromJson(const Json& json) {
  if (!json.is_object()) throw FormatException("statistics: not an object");
  LifetimeTotals totals;
  const auto difficulties = json.find("byDifficulty");
  if (difficulties == json.end() || !difficulties->is_object())
    throw FormatException("statistics: \"byDifficulty\" must be an object");
  // A difficulty absent from the object keeps its zero tally, but an unknown name is an error, so
  // no stored matches are dropped silently.
  for (const auto& [name, tally] : difficulties->items()) {
    const std::optional<AiDifficulty> difficulty = aiDifficultyFromName(name);
    if (!difficulty || !tally.is_object())
      throw FormatException("statistics: unknown difficulty " + describeJson(Json(name)));
    totals.byDifficulty[std::size_t(*difficulty)] = {intMember(tally, "played"),
                                                     intMember(tally, "won")};
  }
  // Each counter is required. Reading a further one the same way would make JSON saved without it
  // throw, unless its absence is handled as for the marks.
  totals.hands = intMember(json, "hands");
  totals.declared = intMember(json, "declared");
  totals.made = intMember(json, "made");
  totals.gaveUp = intMember(json, "gaveUp");
  totals.declaredPoints = longMember(json, "declaredPoints");
  totals.defended = intMember(json, "defended");
  totals.defendedPoints = longMember(json, "defendedPoints");
  totals.bolts = intMember(json, "bolts");
  totals.barrelMounts = intMember(json, "barrelMounts");
  totals.barrelFalls = intMember(json, "barrelFalls");
  totals.goldenDeals = intMember(json, "goldenDeals");
  totals.best = markFromJson(json, "best");
  totals.worst = markFromJson(json, "worst");
  const auto folded = json.find("foldedThrough");
  // The member must be present, but an empty text is accepted: that is what `toJson` writes for
  // totals whose `foldedThrough` was never set.
  if (folded == json.end() || !folded->is_string())
    throw FormatException("statistics: \"foldedThrough\" must be a text");
  totals.foldedThrough = QString::fromStdString(folded->get<std::string>());
  return totals;
}

}  // namespace ledrin::app
