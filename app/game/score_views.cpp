/*
 * Converts hand records, round summaries and match summaries into nested maps and lists, which are
 * read by string key, so a renamed key breaks its reader without a compile error. The history path
 * makes one row per hand with one cell per seat, then adds the bolt totals; the game-over map
 * embeds that same history beside its standings. The round-over path picks one headline and makes
 * one row per seat. No state is kept between calls, so new data or another language shows only
 * once the map is built again.
 */
#include "score_views.h"

#include <QVariantList>
#include <algorithm>

#include "app_strings.h"

namespace ledrin::app {

namespace {

constexpr int kHumanSeat = 0;

// Bounds-checked read of a per-seat list: with two entries, seat 2 gives the fallback, and so does
// seat -1. Callers name T explicitly because it cannot be deduced from a vector; once it is named,
// the vector converts to the span.
template <class T>
T entryOr(std::span<const T> list, int seat, T fallback) {
  return seat >= 0 && seat < int(list.size()) ? list[seat] : fallback;
}

int pointsAt(const std::vector<Points>& list, int seat) {
  return int(entryOr<Points>(list, seat, 0));
}

// A failed contract leaves the switch and shares the last return, so the function has a result on
// every path. For a contract of 120 that was made, seat 0 reads "You made 120" and another seat
// "<name> made 120".
QString outcomeText(const HandRecord& record, const QStringList& names) {
  const bool you = record.declarerSeat == kHumanSeat;
  // QStringList::value gives an empty string for an index outside the list, where operator[] would
  // require a valid one.
  const QString name = names.value(record.declarerSeat);
  const int contract = int(record.contract);
  switch (recordOutcome(record)) {
    case RecordOutcome::gaveUp:
      return you ? S::scoreLogYouGaveUp(contract) : S::scoreLogGaveUp(name, contract);
    case RecordOutcome::made:
      return you ? S::scoreLogYouMade(contract) : S::scoreLogMade(name, contract);
    case RecordOutcome::failed:
      break;
  }
  return you ? S::scoreLogYouFailed(contract) : S::scoreLogFailed(name, contract);
}

// The score in a cell is the running total after the hand, not what the hand brought. Cells are
// made for kSeatCount seats even if scoresAfter is shorter, in which case the rest read 0, so they
// stay aligned with the column names.
QVariantMap historyRow(const HandRecord& record, int number, const QStringList& names,
                       const GameRules& rules) {
  QVariantList cells;
  for (int seat = 0; seat < kSeatCount; ++seat) {
    cells.append(QVariantMap{
        {QStringLiteral("score"), pointsAt(record.scoresAfter, seat)},
        {QStringLiteral("declarer"), seat == record.declarerSeat},
        {QStringLiteral("tag"), handTagText(handTag(record, seat, rules))},
    });
  }
  return QVariantMap{
      {QStringLiteral("number"), number},
      {QStringLiteral("outcome"), outcomeText(record, names)},
      {QStringLiteral("made"), recordOutcome(record) == RecordOutcome::made},
      {QStringLiteral("golden"), record.goldenDouble},
      {QStringLiteral("cells"), cells},
  };
}

// Returns an invalid QVariant rather than an empty map when no seat has a bolt, so that the
// absence of the row can be told from a row with no content.
QVariant boltsRow(std::span<const HandRecord> history) {
  QVariantList bolts;
  bool anyBolt = false;
  for (int count : boltsPerSeat(history, kSeatCount)) {
    bolts.append(count);
    anyBolt = anyBolt || count > 0;
  }
  if (!anyBolt) return {};
  return QVariantMap{{QStringLiteral("label"), S::scoreLogBoltsTotal()},
                     {QStringLiteral("bolts"), bolts}};
}

// The icon is a borrowed pointer. It is filled from string literals, which live for the whole run;
// a pointer into a temporary string would dangle.
struct Headline {
  QString text;
  const char* icon;
};

Headline roundHeadline(const RoundSummary& summary, const QStringList& names) {
  const bool you = summary.declarerSeat == kHumanSeat;
  const QString name = names.value(summary.declarerSeat);
  // Giving up is tested first, so such a hand gets its own headline and icon whatever madeContract
  // holds.
  if (summary.distributed)
    return {you ? S::roundYouDistributed() : S::roundDistributed(name), "distr"};
  if (summary.madeContract) return {you ? S::roundYouMade() : S::roundMade(name), "complete"};
  return {you ? S::roundYouFailed() : S::roundFailed(name), "failed"};
}

// The switch has no default, which lets a compiler with switch warnings point out a new event that
// has no text here. No event gives an empty string.
QString roundNote(ScoreEvent event) {
  switch (event) {
    case ScoreEvent::mountedBarrel:
      return S::roundNoteMountedBarrel();
    case ScoreEvent::fellOffBarrel:
      return S::roundNoteFellOffBarrel();
    case ScoreEvent::barrelZeroed:
      return S::roundNoteBarrelZeroed();
    case ScoreEvent::boltPenalty:
      return S::roundNoteBoltPenalty();
    case ScoreEvent::trap:
      return S::roundNoteTrap();
    case ScoreEvent::none:
      break;
  }
  return {};
}

QString boltNote(const RoundSummary& summary, int seat, std::span<const int> boltsThisMatch) {
  const bool tookBolt =
      seat >= 0 && seat < int(summary.tookBolt.size()) && summary.tookBolt[std::size_t(seat)];
  if (!tookBolt) return {};
  // The count includes the bolt just taken, so it cannot read below 1: an empty list falls back to
  // 1, a stale 0 is raised to 1, and 3 stays 3.
  return S::roundNoteBolt(std::max(1, entryOr<int>(boltsThisMatch, seat, 1)));
}

QVariantMap roundRow(const RoundSummary& summary, int seat, const QStringList& names,
                     std::span<const int> boltsThisMatch) {
  // A hand without a tally (a distribution) has nothing to break down.
  const bool hasTally = summary.trickPoints.size() == std::size_t(kSeatCount) &&
                        summary.marriagePoints.size() == std::size_t(kSeatCount);
  // The direct indexing relies on hasTally, which requires both lists to have exactly kSeatCount
  // entries. With 70 trick points and 40 marriage points the text is "70 + 40 = 110".
  const QString breakdown = hasTally ? S::roundBreakdown(int(summary.trickPoints[seat]),
                                                         int(summary.marriagePoints[seat]))
                                     : QString();
  // The change comes from the deltas and not from the breakdown above, so the two may differ, and
  // a row without a tally still shows its change.
  const Points change = entryOr<Points>(summary.deltas, seat, 0);
  const ScoreEvent event = entryOr<ScoreEvent>(summary.events, seat, ScoreEvent::none);
  return QVariantMap{
      {QStringLiteral("name"), names.value(seat)},
      {QStringLiteral("declarer"), seat == summary.declarerSeat},
      {QStringLiteral("breakdown"), breakdown},
      {QStringLiteral("note"), roundNote(event)},
      {QStringLiteral("bolt"), boltNote(summary, seat, boltsThisMatch)},
      {QStringLiteral("change"), scoreChangeText(change)},
      {QStringLiteral("negative"), change < 0},
      {QStringLiteral("total"), pointsAt(summary.totals, seat)},
  };
}

// The empty winner must be ruled out first, because the lines after it dereference the optional.
QString gameOverHeadline(const MatchSummary& summary, const QStringList& names,
                         const GameRules& rules) {
  if (!summary.winner) return S::gameOverNoWinner(int(rules.winningScore));
  if (*summary.winner == kHumanSeat) return S::gameOverYouWin();
  return S::gameOverYouLose(names.value(*summary.winner));
}

}  // namespace

QString handTagText(const HandTag& tag) {
  switch (tag.kind) {
    case HandTagKind::barrel:
      // The count is added only when both numbers are positive: try 2 of 3 reads "barrel 2/3" in
      // English, while 0 of 3 leaves the plain word.
      if (tag.tries > 0 && tag.attempts > 0)
        return S::scoreLogTagBarrel() + QLatin1Char(' ') + QString::number(tag.tries) +
               QLatin1Char('/') + QString::number(tag.attempts);
      return S::scoreLogTagBarrel();
    case HandTagKind::offBarrel:
      return S::scoreLogTagOffBarrel();
    case HandTagKind::reset:
      return S::scoreLogTagReset();
    case HandTagKind::penalty:
      return S::scoreLogTagPenalty();
    case HandTagKind::trap:
      return S::scoreLogTagTrap();
    case HandTagKind::none:
      break;
  }
  return {};
}

QString scoreChangeText(Points change) {
  const QString number = QString::number(change);
  // Only the plus sign is added here; the minus of a negative number already comes from
  // QString::number, and 0 gets no sign.
  return change >= 1 ? QLatin1Char('+') + number : number;
}

QVariantMap handHistoryView(std::span<const HandRecord> history, const QStringList& names,
                            const GameRules& rules) {
  QVariantList rows;
  for (std::size_t i = 0; i < history.size(); ++i)
    rows.append(historyRow(history[i], int(i) + 1, names, rules));
  QStringList columnNames;
  // Taking one name per seat, instead of passing the list on, keeps the columns equal in number to
  // the cells of a row even when the list is shorter or longer.
  for (int seat = 0; seat < kSeatCount; ++seat) columnNames.append(names.value(seat));
  return QVariantMap{
      {QStringLiteral("empty"), history.empty()},
      {QStringLiteral("emptyText"), S::scoreLogEmpty()},
      {QStringLiteral("handTitle"), S::scoreLogHand()},
      {QStringLiteral("names"), columnNames},
      {QStringLiteral("rows"), rows},
      {QStringLiteral("boltsRow"), boltsRow(history)},
  };
}

// Leaving out boltsThisMatch is allowed: a seat that took a bolt is then shown with a count of 1.
// The rows come in seat order, not by score.
QVariantMap roundOverView(const RoundSummary& summary, const QStringList& names,
                          std::span<const int> boltsThisMatch) {
  const Headline headline = roundHeadline(summary, names);
  const int contract = int(summary.contract);
  QVariantList rows;
  for (int seat = 0; seat < kSeatCount; ++seat)
    rows.append(roundRow(summary, seat, names, boltsThisMatch));
  return QVariantMap{
      {QStringLiteral("title"), S::roundOverTitle()},
      {QStringLiteral("headline"), headline.text},
      {QStringLiteral("icon"), QString::fromLatin1(headline.icon)},
      {QStringLiteral("contractLine"),
       summary.goldenDouble ? S::roundContractDoubled(contract) : S::roundContract(contract)},
      {QStringLiteral("rows"), rows},
  };
}

QVariantMap gameOverView(const MatchSummary& summary, const QStringList& names,
                         const GameRules& rules) {
  // With no winner this is -1, which matches no seat numbered from 0, so no standing is marked as
  // the winner.
  const int winner = summary.winner.value_or(-1);
  QVariantList standings;
  int place = 0;
  for (int seat : summary.ranking()) {
    // The place goes up with each entry and takes no account of ties: two seats with equal scores
    // still get places 1 and 2, in the order ranking() returns them.
    standings.append(QVariantMap{
        {QStringLiteral("place"), ++place},
        {QStringLiteral("name"), names.value(seat)},
        {QStringLiteral("score"), pointsAt(summary.scores, seat)},
        {QStringLiteral("winner"), seat == winner},
    });
  }
  return QVariantMap{
      {QStringLiteral("headline"), gameOverHeadline(summary, names, rules)},
      {QStringLiteral("winner"), winner},
      {QStringLiteral("standingsTitle"), S::gameOverStandings()},
      {QStringLiteral("standings"), standings},
      {QStringLiteral("history"), handHistoryView(summary.history, names, rules)},
  };
}

}  // namespace ledrin::app
