/*
 * Gives a file a free name in its own folder by rename or copy, and queues an entry about it until
 * the news is collected. `takeNewsList` draws on `takeNews`, so whichever is called first empties
 * the one queue for the other. `changed` fires when an entry joins and when a non-empty queue is
 * taken.
 */
#include "set_aside.h"

#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <QMetaEnum>

namespace ledrin::app {

SetAsideFiles& SetAsideFiles::instance() {
  static SetAsideFiles files;
  return files;
}

QString SetAsideFiles::asideName(const QString& path) {
  const QFileInfo info(path);
  const QString stamp =
      QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMdd'T'HHmmss"));
  // The name is split at its first dot, so "a.tar.gz" becomes
  // "a.unreadable-20270104T131500.tar.gz"; a name without a dot gets no trailing one.
  const QString suffix = info.completeSuffix().isEmpty() ? QString() : "." + info.completeSuffix();
  const QString stem = info.dir().filePath(info.baseName() + ".unreadable-" + stamp);
  // Two files set aside within one second get a count, so neither replaces the other.
  QString name = stem + suffix;
  for (int n = 2; QFileInfo::exists(name); ++n) name = stem + QStringLiteral("-%1").arg(n) + suffix;
  return name;
}

std::optional<QString> SetAsideFiles::setAside(const QString& path, Kind kind,
                                               const QString& reason, bool copy) {
  if (!QFileInfo::exists(path)) return std::nullopt;
  const QString aside = asideName(path);
  const bool moved = copy ? QFile::copy(path, aside) : QFile::rename(path, aside);
  if (!moved) {
    qWarning().noquote() << "SetAsideFiles: could not set aside " + path + " (" + reason + ")";
    return std::nullopt;
  }
  qWarning().noquote() << "SetAsideFiles: " + path + " could not be read (" + reason +
                              "); kept as " + aside;
  // Queued before the signal, so that a listener reading `hasNews` already sees the entry.
  _untold.push_back({kind, aside, reason});
  emit changed();
  return aside;
}

std::vector<SetAsideFiles::Entry> SetAsideFiles::takeNews() {
  std::vector<Entry> news = std::move(_untold);
  // A moved-from vector has no promised content; clearing it before the signal makes `hasNews`
  // false for listeners.
  _untold.clear();
  if (!news.empty()) emit changed();
  return news;
}

QVariantList SetAsideFiles::takeNewsList() {
  const QMetaEnum kinds = QMetaEnum::fromType<Kind>();
  QVariantList list;
  for (const Entry& entry : takeNews())
    list.append(QVariantMap{
        {QStringLiteral("kind"), QString::fromLatin1(kinds.valueToKey(int(entry.kind)))},
        {QStringLiteral("path"), QDir::toNativeSeparators(entry.path)}});
  return list;
}

}  // namespace ledrin::app
