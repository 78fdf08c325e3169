#pragma once

// Plays a match on screen as a patient person would and saves a picture of each notable moment:
// the auction dialog, the widow face up, the give-away, a trick in play with markers on the
// plates, the round-over dialog and the game-over overlay in its wide and narrow layouts. The
// pictures of the manual and the README come from it:
//   ledrin --tour DIR [--language ru]   →   DIR/<moment>_<language>.png, then quits

#include <QDir>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QTimer>

class QQuickWindow;

namespace ledrin::app {

class Ledrin;
class MainGamePage;

class ScreenshotTour : public QObject {
  Q_OBJECT
 public:
  ScreenshotTour(QQuickWindow* window, QString directory, QString language,
                 QObject* parent = nullptr);

  // The page currently showing a match; set by the page itself.
  static inline QPointer<MainGamePage> page;

 private:
  void _step();
  QString _moment(Ledrin& game) const;
  void _answer(Ledrin& game);
  void _shoot(const QString& moment);

  QQuickWindow* _window;
  QDir _directory;
  QString _language;
  QSet<QString> _taken;
  QTimer _poll;
  bool _busy = false;
};

}  // namespace ledrin::app
