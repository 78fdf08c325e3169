#pragma once

// Files the application keeps that it can no longer read are never deleted and never overwritten:
// each is moved aside under a name that says so ("game_state.json" becomes
// "game_state.unreadable-20270104T131500.json" in the same folder), the application goes on
// without it, and the person is told once, on the next screen that shows such news, what was set
// aside and where it lies now.

#include <QObject>
#include <QString>
#include <QVariantList>
#include <optional>
#include <vector>

namespace ledrin::app {

class SetAsideFiles : public QObject {
  Q_OBJECT
  Q_PROPERTY(bool hasNews READ hasNews NOTIFY changed)

 public:
  // What a file was to the application; the screens name it in the person's language, by the
  // value's name.
  // `settings`: a copy of the preferences kept for the house rules in it; `preferences`: the
  // preferences file itself, moved.
  enum class Kind {
    savedMatch,
    settings,
    preferences,
    archivedMatch,
    statisticsSummary,
    runningMatchRecord
  };
  Q_ENUM(Kind)

  struct Entry {
    Kind kind;
    QString path;    // where the file lies now
    QString reason;  // in English, for the log
  };

  static SetAsideFiles& instance();

  // Moves `path` aside and keeps the entry for the person; the new path, or none when the file is
  // gone or the move failed (logged; the file then stays where it is). `copy` leaves the original
  // in place, for a file the application goes on writing (the settings).
  std::optional<QString> setAside(const QString& path, Kind kind, const QString& reason,
                                  bool copy = false);
  // The name `path` is moved to: beside it, marked unreadable and stamped with the time.
  static QString asideName(const QString& path);

  bool hasNews() const { return !_untold.empty(); }
  // The entries not told yet; taking them counts them as told.
  std::vector<Entry> takeNews();
  // `takeNews` for the screens: per file {"kind": the Kind's name, "path": where it lies now}.
  Q_INVOKABLE QVariantList takeNewsList();

 signals:
  void changed();

 private:
  std::vector<Entry> _untold;
};

}  // namespace ledrin::app
