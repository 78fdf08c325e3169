#pragma once

// What the application keeps between runs: the settings and the multiplayer entries in an ini
// file in the application's config location, and the saved match in a file of its own beside it.
//
// Every write is synchronous and checked: a write the disk refused is logged and answered with
// false, and the file keeps its previous content. Both files are replaced through a temporary
// file and a rename, so a crash or a power cut leaves the old or the new content, never a torn
// one.
//
// The saved match, rewritten after every decision, does not go through QSettings: QSettings
// guards each write with a lock file, and a process killed while taking that lock leaves a lock
// that blocks every later write, on the UI thread, for up to 30 seconds; it also ignores a
// failing fsync. The rarely written settings keep QSettings.
//
// Every settings operation opens its own QSettings on the file. QSettings keeps the first error
// of an object for the object's whole life, so after one refused write a long-lived object would
// call every later write failed; a fresh object judges each write on its own, at the price of
// re-reading a small file.

#include <QString>
#include <QVariant>
#include <optional>

#include "rules.h"

namespace ledrin::app {

class Storage {
 public:
  // The saved match's file, in the directory of the preferences file.
  static constexpr const char* kGameStateFile = "game_state.json";
  // All settings together take a few kilobytes; a preferences file beyond this is not one.
  static constexpr qint64 kMaxPreferencesBytes = 1 << 20;

  // The process-wide store over `defaultPath()`; first use after the application's name is set.
  static Storage& instance();
  // "<application config location>/preferences.ini".
  static QString defaultPath();

  explicit Storage(QString preferencesPath);

  const QString& preferencesPath() const { return _preferencesPath; }
  const QString& gameStatePath() const { return _gameStatePath; }
  // The archive of finished matches, a folder beside the saved match.
  QString archiveDirectory() const;

  // The stored value, or none when the key is missing or holds another type. An ini file keeps
  // no types, so a boolean written by an earlier run reads back as the text "true" or "false";
  // getBool accepts exactly those two texts.
  std::optional<bool> getBool(const QString& key) const;
  std::optional<QString> getString(const QString& key) const;
  // True when the value reached the disk.
  bool putBool(const QString& key, bool value);
  bool putString(const QString& key, const QString& value);
  bool remove(const QString& key);

  // The saved match as a JSON object, or none: no saved match, or one that cannot be read. A file
  // that holds no JSON object (cut short, larger than any saved match, nested too deep, or no
  // regular file) is logged as "Discarding corrupted game state: " with the reason and set aside
  // (`SetAsideFiles`), so that the next save does not overwrite it.
  std::optional<Json> loadGameState() const;
  // Sets the saved match aside: its JSON was read, but its content was refused for `reason`.
  void setAsideGameState(const QString& reason) const;
  // Replaces the saved match with the compact JSON text of `state`; false when it did not reach
  // the disk, and then the previous saved match is still there.
  bool saveGameState(const Json& state);
  // Removes the saved match, and temporary files that interrupted saves left behind.
  bool clearGameState();

  // Why the last write that failed did not reach the disk: `cause` is "diskFull", "noAccess"
  // (the folder may not be written to) or "other", and `detail` the system's own words. The
  // screens put it in the person's words.
  struct WriteProblem {
    QString cause;
    QString detail;
  };
  WriteProblem lastWriteProblem() const;

  // Beside the saved match: a copy of the save of a match that stopped on an error, kept for
  // whoever looks into the fault after the person has moved on to a new match.
  static constexpr const char* kAbortedMatchFile = "aborted_match.json";
  // Copies the saved match, byte for byte, over any earlier copy; the copy's path, or none when
  // there is no saved match or the copy failed (logged).
  std::optional<QString> keepAbortedGameState() const;

 private:
  void _setAsideUnreadablePreferences() const;
  // Sets the key, or removes it when `value` is invalid, and syncs.
  bool _write(const QString& key, const QVariant& value);

  QString _preferencesPath;
  QString _gameStatePath;
  QString _lastWriteError;  // the system's words, as the write reported them
};

}  // namespace ledrin::app
