#include "storage.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QStorageInfo>
#include <cerrno>
#include <cstring>

#include "errors.h"
#include "json_text.h"
#include "safe_file.h"
#include "set_aside.h"

namespace ledrin::app {

namespace {

QString statusText(QSettings::Status status) {
  return status == QSettings::AccessError ? QStringLiteral("access error")
                                          : QStringLiteral("format error");
}

}  // namespace

Storage& Storage::instance() {
  static Storage storage(defaultPath());
  return storage;
}

QString Storage::defaultPath() {
  return QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) +
         QStringLiteral("/preferences.ini");
}

Storage::Storage(QString preferencesPath)
    : _preferencesPath(std::move(preferencesPath)),
      _gameStatePath(QFileInfo(_preferencesPath).dir().filePath(QLatin1String(kGameStateFile))) {
  _setAsideUnreadablePreferences();
}

// QSettings reads the whole file at the first access and would block for ever on a pipe, so what
// no settings file can be (no regular file, or far larger than all settings together) is moved
// aside before it is opened, and the settings start from their defaults.
void Storage::_setAsideUnreadablePreferences() const {
  const QFileInfo info(_preferencesPath);
  if (!info.exists() && !info.isSymLink()) return;
  QString reason;
  if (!info.isFile())
    reason = QStringLiteral("not a regular file");
  else if (info.size() > kMaxPreferencesBytes)
    reason = QStringLiteral("larger than %1 bytes").arg(kMaxPreferencesBytes);
  if (reason.isEmpty()) return;
  qWarning().noquote() << "Storage: the preferences file " + _preferencesPath + " is " + reason;
  SetAsideFiles::instance().setAside(_preferencesPath, SetAsideFiles::Kind::preferences, reason);
}

QString Storage::archiveDirectory() const {
  return QFileInfo(_gameStatePath).dir().filePath(QStringLiteral("archive"));
}

std::optional<bool> Storage::getBool(const QString& key) const {
  const QVariant value = QSettings(_preferencesPath, QSettings::IniFormat).value(key);
  if (value.typeId() == QMetaType::Bool) return value.toBool();
  if (value.typeId() != QMetaType::QString) return std::nullopt;
  const QString text = value.toString();
  if (text == QLatin1String("true")) return true;
  if (text == QLatin1String("false")) return false;
  return std::nullopt;
}

std::optional<QString> Storage::getString(const QString& key) const {
  const QVariant value = QSettings(_preferencesPath, QSettings::IniFormat).value(key);
  if (value.typeId() != QMetaType::QString) return std::nullopt;
  return value.toString();
}

bool Storage::putBool(const QString& key, bool value) {
  return _write(key, value);
}

bool Storage::putString(const QString& key, const QString& value) {
  return _write(key, value);
}

bool Storage::remove(const QString& key) {
  return _write(key, QVariant());
}

std::optional<Json> Storage::loadGameState() const {
  if (!QFileInfo::exists(_gameStatePath)) return std::nullopt;
  // One that cannot be opened (its rights) is left where it is: moving it would fail the same way.
  // A file that is there but is no regular file, or larger than any saved match, is damaged.
  const QFileInfo info(_gameStatePath);
  if (info.isFile() && !info.isReadable()) {
    qWarning().noquote() << "Storage: could not read the saved game: permission denied";
    return std::nullopt;
  }
  Json state;
  try {
    state = readJsonFile(_gameStatePath);
    if (!state.is_object()) throw FormatException("the saved game is no JSON object");
  } catch (const FormatException& refused) {
    qWarning().noquote() << "Discarding corrupted game state: " + QString::fromUtf8(refused.what());
    setAsideGameState(QString::fromUtf8(refused.what()));
    return std::nullopt;
  }
  return state;
}

void Storage::setAsideGameState(const QString& reason) const {
  removeInterruptedWrites(_gameStatePath);
  SetAsideFiles::instance().setAside(_gameStatePath, SetAsideFiles::Kind::savedMatch, reason);
}

bool Storage::saveGameState(const Json& state) {
  QString error;
  if (writeFileSafely(_gameStatePath, QByteArray::fromStdString(state.dump()), &error)) return true;
  qWarning().noquote() << "Storage: could not save the game to " + _gameStatePath + ": " + error;
  _lastWriteError = error;
  return false;
}

Storage::WriteProblem Storage::lastWriteProblem() const {
  // The system's words are compared with its own texts for the two causes a person can act on;
  // the folder's state is asked too, since QSettings reports every refusal as one "access error".
  const auto is = [this](int error) {
    return _lastWriteError.contains(QString::fromLocal8Bit(std::strerror(error)));
  };
  const QString folder = QFileInfo(_preferencesPath).absolutePath();
  const QStorageInfo volume(folder);
  const bool full = is(ENOSPC) || is(EDQUOT) || (volume.isValid() && volume.bytesAvailable() == 0);
  if (full) return {QStringLiteral("diskFull"), _lastWriteError};
  const QFileInfo dir(folder);
  if (is(EACCES) || is(EPERM) || is(EROFS) || volume.isReadOnly() ||
      (dir.exists() && !dir.isWritable()))
    return {QStringLiteral("noAccess"), _lastWriteError};
  return {QStringLiteral("other"), _lastWriteError};
}

bool Storage::clearGameState() {
  removeInterruptedWrites(_gameStatePath);
  QFile file(_gameStatePath);
  if (!file.exists() || file.remove()) return true;
  qWarning().noquote() << "Storage: could not remove the saved game: " + file.errorString();
  return false;
}

std::optional<QString> Storage::keepAbortedGameState() const {
  if (!QFile::exists(_gameStatePath)) return std::nullopt;
  const QString copy = QFileInfo(_gameStatePath).dir().filePath(QLatin1String(kAbortedMatchFile));
  QFile::remove(copy);
  QFile source(_gameStatePath);
  if (source.copy(copy)) return copy;
  qWarning().noquote() << "Storage: could not copy the saved game to " + copy + ": " +
                              source.errorString();
  return std::nullopt;
}

bool Storage::_write(const QString& key, const QVariant& value) {
  QSettings settings(_preferencesPath, QSettings::IniFormat);
  // A file edited by hand may not parse; QSettings then keeps what it could read, rewrites the
  // file from that, and reports the format error for the rest of the object's life.
  const bool malformed = settings.status() == QSettings::FormatError;
  // Never fall back to rewriting the file in place when the temporary file cannot be made: a
  // crash in the middle would leave a torn file.
  settings.setAtomicSyncRequired(true);
  if (value.isValid())
    settings.setValue(key, value);
  else
    settings.remove(key);
  settings.sync();
  QSettings::Status status = settings.status();
  // The inherited format error hides the write's own result. A second object writes whatever is
  // still pending and parses the file again: clean now, unless the disk refused.
  if (malformed && status == QSettings::FormatError)
    status = QSettings(_preferencesPath, QSettings::IniFormat).status();
  if (status == QSettings::NoError) return true;
  qWarning().noquote() << QStringLiteral("Storage: could not write \"%1\" to %2 (%3)")
                              .arg(key, _preferencesPath, statusText(status));
  _lastWriteError = statusText(status);
  return false;
}

}  // namespace ledrin::app
