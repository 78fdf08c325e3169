#pragma once

// The statistics page's state: the person's lifetime figures from the match archive, laid out as
// titled sections of label/value rows in the interface language, and the person's final score in
// the newest matches for the chart. QML draws what this lists; it computes nothing itself.
//
//   sections  [{"title": text, "rows": [{"key": id, "label": text, "value": text}]}]
//             (`key` names the figure for tests and never changes with the language)
//   chart     [{"score": int, "won": bool}], oldest first, at most `kChartMatches`
//   chartLow, chartHigh  the range the chart spans: the scores' and 0, widened when flat
//   matches   [{"id", "title", "detail", "imported": bool}], newest first: the person's archived
//             matches and the ones imported from shared files, for the replay
//   unreadableNote  a line saying how many archived match files could not be read, or empty
//
// It reads only the archives' small indexes (`ArchiveIndex`), never the match files themselves.

#include <QObject>
#include <QQmlParserStatus>
#include <QString>
#include <QUrl>
#include <QVariantList>
#include <variant>

#include "lifetime_stats.h"
#include "match_archive.h"
#include "match_exchange.h"

namespace ledrin::app {

class StatisticsModel : public QObject, public QQmlParserStatus {
  Q_OBJECT
  Q_INTERFACES(QQmlParserStatus)
  Q_PROPERTY(bool importing READ importing NOTIFY importingChanged)
  Q_PROPERTY(bool empty READ empty NOTIFY changed)
  Q_PROPERTY(QVariantList sections READ sections NOTIFY changed)
  Q_PROPERTY(QVariantList chart READ chart NOTIFY changed)
  Q_PROPERTY(int chartLow READ chartLow NOTIFY changed)
  Q_PROPERTY(int chartHigh READ chartHigh NOTIFY changed)
  Q_PROPERTY(QVariantList matches READ matches NOTIFY changed)
  Q_PROPERTY(QString unreadableNote READ unreadableNote NOTIFY changed)

 public:
  static constexpr int kChartMatches = 20;
  // Below this many matches a win rate's interval says too little to show.
  static constexpr int kIntervalFrom = 10;

  // Made by QML, it reads the archive beside the saved match once its properties are set; the
  // texts follow the language.
  explicit StatisticsModel(QObject* parent = nullptr);

  void classBegin() override {}
  void componentComplete() override;

  // Reads the archive in `directory`.
  Q_INVOKABLE void loadFrom(const QString& directory);
  Q_INVOKABLE void reload();
  // Imports a shared match file among the imported matches, on a worker thread (a long match
  // takes seconds to check): `importFinished` tells the outcome; `importing` meanwhile.
  Q_INVOKABLE void importFile(const QUrl& file);
  // Where the import dialog opens: where shared match files were last exported or imported.
  Q_INVOKABLE QUrl exchangeFolder() const;
  bool importing() const { return _importing; }
  // Deletes a listed match from its archive (the imported ones, or the person's: the two may use
  // the same ids) and lists and counts again; false when it could not be removed.
  Q_INVOKABLE bool removeMatch(const QString& id, bool imported);

  bool empty() const { return _totals.played() == 0; }
  QVariantList sections() const { return _sections; }
  QVariantList chart() const { return _chart; }
  int chartLow() const { return _chartLow; }
  int chartHigh() const { return _chartHigh; }
  QVariantList matches() const { return _matchRows; }
  QString unreadableNote() const { return _unreadableNote; }
  int unreadable() const { return _unreadable; }

 signals:
  void changed();
  void importingChanged();
  // `refusal`: empty, or what the person reads about the refusal; `notice`: where the imported
  // match now is in the list.
  void importFinished(const QString& refusal, const QString& notice);

 private:
  void _layOut();
  QString _importedDirectory() const;
  void _imported(const std::variant<ArchivedMatch, ImportRefusal>& result, bool alreadyHeld,
                 const QString& path);

  QString _directory;
  LifetimeTotals _totals;
  // The person's final score in the newest matches, oldest first, and whether they won it.
  std::vector<std::pair<int, bool>> _recent;
  // Every match to replay, newest first, and whether it was imported.
  std::vector<std::pair<MatchIndexEntry, bool>> _listed;
  int _unreadable = 0;
  bool _importing = false;
  QString _unreadableNote;
  QVariantList _matchRows;
  QVariantList _sections;
  QVariantList _chart;
  int _chartLow = 0;
  int _chartHigh = 0;
};

}  // namespace ledrin::app
