#pragma once

// Plays a match on screen as a patient person would and saves a picture of each notable moment:
// the auction dialog, the widow face up, the give-away, a trick in play with markers on the
// plates, a hint, the last trick, the round-over dialog and the game-over overlay in its wide and
// narrow layouts. The
// pictures of the manual and the README come from it:
//   ledrin --tour DIR [--language ru]   →   DIR/<moment>_<language>.png, then quits
// With a list of window sizes it shoots the moments of one hand at every size instead, then the
// main menu with the match saved, and, after resuming it and playing it out without pauses, the
// game-over overlay:
//   ledrin --tour DIR --tour-sizes 640x360,800x480   →   DIR/<moment>_<w>x<h>_<language>.png
// and with --tour-audit it checks each of those pictures for parts that cover each other (see
// LayoutAudit), prints every finding and ends with exit status 1 when there was one.

#include <QDir>
#include <QObject>
#include <QPointer>
#include <QList>
#include <QSet>
#include <QSize>
#include <QTimer>
#include <functional>

class QQuickWindow;

namespace ledrin::app {

class Ledrin;
class MainGamePage;

class ScreenshotTour : public QObject {
  Q_OBJECT
 public:
  ScreenshotTour(QQuickWindow* window, QString directory, QString language,
                 QList<QSize> sizes = {}, bool audit = false, QObject* parent = nullptr);
  // "640x360,800x480" → the sizes; entries that are not "<w>x<h>" are skipped with a warning.
  static QList<QSize> parseSizes(const QString& list);

  // The page currently showing a match; set by the page itself.
  static inline QPointer<MainGamePage> page;

 private:
  void _step();
  QString _moment(Ledrin& game) const;
  void _answer(Ledrin& game);
  void _shoot(const QString& moment);
  bool _shootAside(Ledrin& game);
  void _whenHintShown(int polls, std::function<void()> then);
  void _auditLayout(const QString& shot);
  void _finish();
  // Leaves the table for the main menu, shoots it at every size, and resumes the saved match.
  void _visitMenu();
  void _resumeFromMenu();
  // Shoots the moment at each of `_sizes` in turn, then puts the first size back and calls `done`.
  void _shootAtSizes(const QString& moment, int index, std::function<void()> done);

  QQuickWindow* _window;
  QDir _directory;
  QString _language;
  QList<QSize> _sizes;
  bool _audit = false;
  int _findings = 0;
  QSet<QString> _taken;
  QTimer _poll;
  bool _busy = false;
  // The size tour's later stages: the menu once the next hand has begun, then the rest of the
  // match at full speed up to its end.
  bool _menuDue = false;
  bool _atMenu = false;
  bool _playingOut = false;
};

}  // namespace ledrin::app
