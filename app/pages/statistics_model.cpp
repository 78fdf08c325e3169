/*
 * Turns match archive indexes into the text rows, chart points and match list that QML shows. Data
 * moves in two stages: `reload()` fills `_totals`, `_recent` and `_listed` from disk, and
 * `_layOut()` words them in the interface language and emits `changed`. A language change
 * therefore repeats only the second stage. A directory must be set before anything loads. An
 * import checks its file on a pool thread and returns through a queued call to `_imported()`, so
 * the model's members are touched only on its own thread.
 */
#include "statistics_model.h"

#include <QCoreApplication>
#include <QDate>
#include <QDebug>
#include <QDir>
#include <QLocale>
#include <QPointer>
#include <QSet>
#include <QThreadPool>
#include <QVariantMap>
#include <algorithm>
#include <cmath>

#include "app_strings.h"
#include "match_exchange.h"
#include "storage.h"

namespace ledrin::app {

namespace {

// The person's seat. An entry counts as won only if its ending is `won` and its winner is this
// seat.
constexpr int kPerson = 0;
const QString kNoFigure = QStringLiteral("—");

// `key` must be zero-terminated, as its length is found by scanning; this also holds for the
// difficulty names passed in by `matchRows`.
QVariantMap row(const char* key, const QString& label, const QString& value) {
  return {{QStringLiteral("key"), QLatin1String(key)},
          {QStringLiteral("label"), label},
          {QStringLiteral("value"), value}};
}

QVariantMap section(const QString& title, const QVariantList& rows) {
  return {{QStringLiteral("title"), title}, {QStringLiteral("rows"), rows}};
}

// Built anew at each call, so numbers and dates follow a language change at the next layout,
// whatever the system's locale is.
QLocale interfaceLocale() {
  return QLocale(S::language());
}

// Takes a share from 0 to 1 and rounds halves away from zero: 0.375 gives 38.
int percent(double share) {
  return int(std::lround(share * 100));
}

// The range is added from `kIntervalFrom` matches on: 9 played show the bare rate, 10 show it with
// its low and high bounds.
QString winRate(const LifetimeTotals& totals) {
  const std::optional<WinRate> rate = wilsonInterval(totals.won(), totals.played());
  if (!rate) return kNoFigure;
  if (totals.played() < StatisticsModel::kIntervalFrom) return S::statsPercent(percent(rate->rate));
  return S::statsPercentWithRange(percent(rate->rate), percent(rate->low), percent(rate->high));
}

QString average(const std::optional<double>& points) {
  if (!points) return kNoFigure;
  const QString number = interfaceLocale().toString(*points, 'f', 1);
  return *points > 0 ? QLatin1Char('+') + number : number;
}

// Ids begin with the day the match ended.
QString markText(const std::optional<MatchMark>& mark) {
  if (!mark) return kNoFigure;
  // An id starting "20261216T1740" gives 16 Dec 2026.
  const QDate day = QDate::fromString(mark->id.left(8), QStringLiteral("yyyyMMdd"));
  return S::statsMatchMark(mark->score, interfaceLocale().toString(day, QStringLiteral("d MMM yyyy")));
}

// There is no `default`, so a compiler can warn about a level added to the enum but not here; a
// value outside the enum gives an empty label.
QString difficultyLabel(AiDifficulty difficulty) {
  switch (difficulty) {
    case AiDifficulty::easy: return S::settingsDifficultyEasy();
    case AiDifficulty::normal: return S::settingsDifficultyNormal();
    case AiDifficulty::hard: return S::settingsDifficultyHard();
    case AiDifficulty::master: return S::settingsDifficultyMaster();
  }
  return {};
}

QVariantList matchRows(const LifetimeTotals& totals) {
  QVariantList rows{row("played", S::statsPlayed(), QString::number(totals.played())),
                    row("won", S::statsWon(), QString::number(totals.won())),
                    row("winRate", S::statsWinRate(), winRate(totals))};
  // The index doubles as the enum's value, so `byDifficulty` must keep the order of
  // `AiDifficulty`. Levels never played get no row.
  for (int level = 0; level < int(totals.byDifficulty.size()); ++level) {
    const DifficultyTally& tally = totals.byDifficulty[std::size_t(level)];
    if (tally.played == 0) continue;
    const AiDifficulty difficulty = AiDifficulty(level);
    rows.append(row(aiDifficultyName(difficulty).data(), difficultyLabel(difficulty),
                    S::statsWonOf(tally.won, tally.played)));
  }
  rows.append(row("hands", S::statsHands(), QString::number(totals.hands)));
  return rows;
}

QString resultText(const MatchIndexEntry& match) {
  switch (match.ending) {
    case MatchEnding::won:
      return match.winner == kPerson ? S::matchResultWon() : S::matchResultLost();
    case MatchEnding::undecided: return S::matchResultUndecided();
    case MatchEnding::abandoned: return S::matchResultAbandoned();
  }
  return {};
}

QVariantMap matchRow(const MatchIndexEntry& match, bool imported) {
  const QString when =
      interfaceLocale().toString(match.finished.toLocalTime(), QStringLiteral("d MMM yyyy, HH:mm"));
  return {{QStringLiteral("id"), match.id},
          {QStringLiteral("title"), S::matchRowTitle(when, resultText(match))},
          {QStringLiteral("detail"),
           S::matchRowDetail(difficultyLabel(match.difficulty), match.hands, match.score)},
          {QStringLiteral("imported"), imported}};
}

// Gives only the wording for the person; the refusal's `detail` goes to the log in `_imported`.
QString refusalText(const ImportRefusal& refusal) {
  switch (refusal.reason) {
    case ImportRefusal::Reason::unreadable: return S::importUnreadable();
    case ImportRefusal::Reason::otherVersion: return S::importOtherVersion();
    case ImportRefusal::Reason::malformed: return S::importMalformed();
    case ImportRefusal::Reason::doesNotReplay: return S::importDoesNotReplay();
    case ImportRefusal::Reason::notKept: return S::importNotKept();
  }
  return {};
}

}  // namespace

StatisticsModel::StatisticsModel(QObject* parent) : QObject(parent) {
  connect(S::instance(), &S::languageChanged, this, &StatisticsModel::_layOut);
}

void StatisticsModel::componentComplete() {
  // A directory given through `loadFrom` before QML completes the object is kept, not replaced by
  // the default archive.
  if (_directory.isEmpty()) loadFrom(Storage::instance().archiveDirectory());
}

void StatisticsModel::loadFrom(const QString& directory) {
  _directory = directory;
  reload();
}

// Only the archives' indexes are read: a match file is opened when its match is replayed.
void StatisticsModel::reload() {
  if (_directory.isEmpty()) return;
  const MatchArchive archive(_directory);
  const ArchiveIndex own = archive.index();
  const ArchiveIndex imported = MatchArchive(_importedDirectory(), kImportedLimit).index();
  // Assigned, not merged, so that a repeated reload starts afresh and counts no match twice.
  // Imported matches never enter the totals or the chart.
  _totals = archive.summary();
  for (const MatchIndexEntry& match : own.matches) _totals.merge(match.totals);
  _unreadable = own.unreadableCount() + imported.unreadableCount();
  _recent.clear();
  // The index runs oldest first, so the newest matches are its tail: of 25, the loop starts at
  // index 5. With fewer than `kChartMatches` it takes them all and never steps before `begin()`.
  const std::size_t charted = std::min<std::size_t>(own.matches.size(), kChartMatches);
  for (auto match = own.matches.end() - std::ptrdiff_t(charted); match != own.matches.end();
       ++match)
    _recent.emplace_back(match->score,
                         match->ending == MatchEnding::won && match->winner == kPerson);
  _listed.clear();
  for (auto match = own.matches.rbegin(); match != own.matches.rend(); ++match)
    _listed.emplace_back(*match, false);
  // A match exported from this archive and imported back is the same match: it is listed (and
  // replayed) once, from the person's own archive.
  QSet<QString> ownKeys;
  // Matches without a key stay out of the set, and an imported one without a key is listed
  // regardless, as nothing shows it to be a duplicate.
  for (const MatchIndexEntry& match : own.matches)
    if (!match.matchKey.isEmpty()) ownKeys.insert(match.matchKey);
  for (auto match = imported.matches.rbegin(); match != imported.matches.rend(); ++match)
    if (match->matchKey.isEmpty() || !ownKeys.contains(match->matchKey))
      _listed.emplace_back(*match, true);
  // Being stable, the sort leaves the person's own match ahead of an imported one that ended at
  // the same instant.
  std::stable_sort(_listed.begin(), _listed.end(), [](const auto& a, const auto& b) {
    return a.first.finished > b.first.finished;
  });
  _layOut();
}

QUrl StatisticsModel::exchangeFolder() const {
  return QUrl::fromLocalFile(app::exchangeFolder(Storage::instance()));
}

bool StatisticsModel::removeMatch(const QString& id, bool imported) {
  const auto listed = std::find_if(_listed.begin(), _listed.end(), [&](const auto& entry) {
    return entry.first.id == id && entry.second == imported;
  });
  // Refused during an import, because the worker may be writing to the imported folder at that
  // time.
  if (listed == _listed.end() || _importing) return false;
  MatchArchive archive =
      imported ? MatchArchive(_importedDirectory(), kImportedLimit) : MatchArchive(_directory);
  const bool removed = archive.remove(id);
  // Runs even after a failed removal, so the list shows what the archive really holds.
  reload();
  return removed;
}

// Needs a set `_directory`: an empty one would resolve against the working directory.
QString StatisticsModel::_importedDirectory() const {
  return QDir(_directory).filePath(QLatin1String(kImportedFolder));
}

void StatisticsModel::importFile(const QUrl& file) {
  if (_importing) return;
  if (_directory.isEmpty()) {
    emit importFinished(S::importNotKept(), {});
    return;
  }
  _importing = true;
  emit importingChanged();
  // A URL that is not a local file, such as Android's content: kind, is passed whole, since
  // `toLocalFile()` would return an empty string for it.
  const QString path = file.isLocalFile() ? file.toLocalFile() : file.toString();
  rememberExchangeFolder(Storage::instance(), path);
  const QString folder = _importedDirectory();
  const QString ownFolder = _directory;
  // The worker touches only the imported matches' folder and the file; the outcome comes back
  // through the application object, which outlives the page, and reaches this model only if it
  // is still there then.
  QThreadPool::globalInstance()->start([path, folder, ownFolder, self = QPointer(this)] {
    MatchArchive imported(folder, kImportedLimit);
    const MatchArchive own(ownFolder);
    bool alreadyHeld = false;
    const auto result = importMatchFile(path, imported, &alreadyHeld, &own);
    // `self` is tested inside the queued call, on the application object's thread, where the page
    // cannot be destroyed between the test and the use.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [self, result, alreadyHeld, path] {
          if (self) self->_imported(result, alreadyHeld, path);
        },
        Qt::QueuedConnection);
  });
}

void StatisticsModel::_imported(const std::variant<ArchivedMatch, ImportRefusal>& result,
                                bool alreadyHeld, const QString& path) {
  // Cleared before `importFinished`, so a handler of that signal can already start another import
  // or remove a match.
  _importing = false;
  emit importingChanged();
  if (const auto* refusal = std::get_if<ImportRefusal>(&result)) {
    qWarning().noquote() << "StatisticsModel: import of " + path + " refused: " + refusal->detail;
    emit importFinished(refusalText(*refusal), {});
    return;
  }
  // Comes before the signal, so the match named in the notice is already in `matches`.
  reload();
  // The list is sorted by the matches' ends, so the match is named as its row names it.
  const QString title =
      matchRow(MatchIndexEntry::of(std::get<ArchivedMatch>(result), 0), true)
          .value(QStringLiteral("title"))
          .toString();
  emit importFinished({}, alreadyHeld ? S::importAlreadyHeld(title) : S::importDone(title));
}

void StatisticsModel::_layOut() {
  const LifetimeTotals& t = _totals;
  _sections = {
      section(S::statsMatches(), matchRows(t)),
      section(S::statsContracts(),
              {row("declared", S::statsDeclared(), QString::number(t.declared)),
               row("made", S::statsMade(), QString::number(t.made)),
               row("gaveUp", S::statsGaveUp(), QString::number(t.gaveUp)),
               row("pointsDeclared", S::statsPointsDeclared(), average(t.pointsPerDeclared())),
               row("pointsDefended", S::statsPointsDefended(), average(t.pointsPerDefended()))}),
      section(S::statsAtTheTable(),
              {row("bolts", S::statsBolts(), QString::number(t.bolts)),
               row("barrelMounts", S::statsBarrelMounts(), QString::number(t.barrelMounts)),
               row("barrelFalls", S::statsBarrelFalls(), QString::number(t.barrelFalls)),
               row("goldenDeals", S::statsGoldenDeals(), QString::number(t.goldenDeals))}),
      section(S::statsBestAndWorst(), {row("best", S::statsBest(), markText(t.best)),
                                       row("worst", S::statsWorst(), markText(t.worst))}),
  };
  _chart.clear();
  // Starting both ends at 0 keeps zero in the range: scores 120 and 145 span 0 to 145, and -50 and
  // 300 span -50 to 300.
  _chartLow = _chartHigh = 0;
  for (const auto& [score, won] : _recent) {
    _chart.append(QVariantMap{{QStringLiteral("score"), score}, {QStringLiteral("won"), won}});
    _chartLow = std::min(_chartLow, score);
    _chartHigh = std::max(_chartHigh, score);
  }
  // Equal ends mean that both are still 0, with no matches or only zero scores; the chart then
  // spans 0 to 100 and its height is never zero.
  if (_chartHigh == _chartLow) _chartHigh = _chartLow + 100;
  _matchRows.clear();
  for (const auto& [match, imported] : _listed) _matchRows.append(matchRow(match, imported));
  _unreadableNote = _unreadable > 0 ? S::statsUnreadable(_unreadable) : QString();
  // Emitted last, because every property bound to it is read again at once and must already have
  // its new value.
  emit changed();
}

}  // namespace ledrin::app
