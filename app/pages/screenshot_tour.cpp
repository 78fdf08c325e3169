#include "screenshot_tour.h"

#include <QCoreApplication>
#include <QQuickItem>
#include <QQuickWindow>

#include "layout_audit.h"
#include "ledrin.h"
#include "main_game_page.h"

namespace ledrin::app {

namespace {

constexpr int kSettleMs = 900;  // long enough for every flight and dialog entrance to finish
constexpr int kSplashMs = 4000;
constexpr int kGameOverMs = 2200;  // the overlay's staged entrance, actions included

bool trickInPlay(const CardTable& table) {
  for (CardComponent* card : table.components())
    if (card->seat() == CardPlace::trick) return true;
  return false;
}

bool anyMarkers(CardTable& table) {
  for (int seat = 0; seat < kSeatCount; ++seat)
    if (!table.plate(seat).markers().empty()) return true;
  return false;
}

}  // namespace

QList<QSize> ScreenshotTour::parseSizes(const QString& list) {
  QList<QSize> sizes;
  for (const QString& entry : list.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
    const QStringList sides = entry.split(QLatin1Char('x'));
    bool wide = false, high = false;
    const QSize size = sides.size() == 2 ? QSize(sides[0].toInt(&wide), sides[1].toInt(&high))
                                         : QSize();
    if (wide && high && !size.isEmpty())
      sizes.append(size);
    else
      qWarning("--tour-sizes: %s is not <width>x<height>", qPrintable(entry));
  }
  return sizes;
}

ScreenshotTour::ScreenshotTour(QQuickWindow* window, QString directory, QString language,
                               QList<QSize> sizes, bool audit, QObject* parent)
    : QObject(parent),
      _window(window),
      _directory(directory),
      _language(std::move(language)),
      _sizes(std::move(sizes)),
      _audit(audit) {
  _directory.mkpath(QStringLiteral("."));
  connect(&_poll, &QTimer::timeout, this, &ScreenshotTour::_step);
  // The first question waits for its answer while the boot splash hands over.
  QTimer::singleShot(kSplashMs, this, [this] { _poll.start(50); });
}

// Which notable moment the table shows now, or what kind of question waits; empty when nothing
// is asked.
QString ScreenshotTour::_moment(Ledrin& game) const {
  if (Prompt* prompt = game.currentPrompt()) {
    if (prompt->answered()) return {};
    const QString kind = prompt->kind();
    if (kind == QLatin1String("bid")) return QStringLiteral("auction");
    if (kind == QLatin1String("takeWidow")) return QStringLiteral("widow");
    if (kind == QLatin1String("roundOver")) return QStringLiteral("round_over");
    if (kind == QLatin1String("gameOver")) return QStringLiteral("game_over_wide");
    return kind;
  }
  CardTable* table = game.table();
  if (!table || !table->userMayPlay()) return {};
  if (table->banner().shown() && table->banner().text() == game.giveAwayCards(2))
    return QStringLiteral("giveaway");
  // The size matrix has one hand to show a trick in, markers or not.
  if (trickInPlay(*table) && (anyMarkers(*table) || !_sizes.isEmpty()))
    return QStringLiteral("trick");
  return QStringLiteral("play");
}

void ScreenshotTour::_step() {
  if (_busy || !page || !page->game() || !page->game()->loaded()) return;
  Ledrin& game = *page->game();
  if (_playingOut) game.observer()->pauseScale = 0;
  const QString moment = _moment(game);
  if (moment.isEmpty()) return;
  if (_menuDue) {
    _menuDue = false;
    _busy = true;
    _visitMenu();
    return;
  }
  if (moment == QLatin1String("play") && _sizes.isEmpty() && _shootAside(game)) return;
  static const QStringList kNotable{"auction", "widow",      "giveaway",
                                    "distribute", "trick",  "round_over", "game_over_wide"};
  const bool notable = kNotable.contains(moment) && !_taken.contains(moment);
  _busy = true;
  const bool gameOver = moment == QLatin1String("game_over_wide");
  const int wait = gameOver ? kGameOverMs : notable ? kSettleMs : 30;
  QTimer::singleShot(wait, this, [this, moment, notable] {
    if (!page || !page->game()) return;
    const auto answerAndGoOn = [this] {
      if (page && page->game()) _answer(*page->game());
      _busy = false;
    };
    if (!notable) return answerAndGoOn();
    if (!_sizes.isEmpty()) {
      // One hand is enough at every size; after the round's end come the menu and the match's
      // end, which closes the tour.
      _taken.insert(moment);
      if (moment == QLatin1String("round_over")) _menuDue = true;
      if (moment == QLatin1String("game_over_wide")) {
        _shootAtSizes(QStringLiteral("game_over"), 0, [this] { _finish(); });
        return;
      }
      _shootAtSizes(moment, 0, answerAndGoOn);
      return;
    }
    _shoot(moment);
    if (moment == QLatin1String("game_over_wide")) {
      // The narrow layout: a phone held upright.
      _window->resize(420, 760);
      QTimer::singleShot(kGameOverMs, this, [this] {
        _shoot(QStringLiteral("game_over_narrow"));
        QCoreApplication::quit();
      });
      return;
    }
    answerAndGoOn();
  });
}

// The two views a person opens beside a card play: the hint, once a trick is under way, and the
// last trick. Each is shot once; false when neither is due now.
bool ScreenshotTour::_shootAside(Ledrin& game) {
  const auto goOn = [this] { _busy = false; };
  if (!_taken.contains(QStringLiteral("hint")) && trickInPlay(*game.table())) {
    _busy = true;
    game.requestHint();
    _whenHintShown(0, [this, goOn] {
      _shoot(QStringLiteral("hint"));
      goOn();
    });
    return true;
  }
  if (!_taken.contains(QStringLiteral("last_trick")) && game.hasLastTrick()) {
    _busy = true;
    emit game.lastTrickRequested();
    QTimer::singleShot(kSettleMs, this, [this, goOn] {
      _shoot(QStringLiteral("last_trick"));
      for (QQuickItem* view :
           LayoutAudit::visibleItemsNamed(_window->contentItem(), QStringLiteral("last-trick-view")))
        QMetaObject::invokeMethod(view, "close");
      QTimer::singleShot(kSettleMs, this, goOn);
    });
    return true;
  }
  return false;
}

// Polls until the advisor's choice shows, for at most ten seconds.
void ScreenshotTour::_whenHintShown(int polls, std::function<void()> then) {
  const bool shown = page && page->game() && page->game()->hintState() == QLatin1String("shown");
  if (shown || polls >= 200) {
    QTimer::singleShot(kSettleMs, this, std::move(then));
    return;
  }
  QTimer::singleShot(50, this, [this, polls, then = std::move(then)] {
    _whenHintShown(polls + 1, then);
  });
}

void ScreenshotTour::_shootAtSizes(const QString& moment, int index, std::function<void()> done) {
  if (index == _sizes.size()) {
    _window->resize(_sizes.front());
    QTimer::singleShot(kSettleMs, this, std::move(done));
    return;
  }
  const QSize size = _sizes[index];
  _window->resize(size);
  QTimer::singleShot(kSettleMs, this, [this, moment, index, size, done = std::move(done)] {
    const QString shot = QStringLiteral("%1_%2x%3").arg(moment).arg(size.width()).arg(size.height());
    _shoot(shot);
    if (_audit) _auditLayout(shot);
    _shootAtSizes(moment, index + 1, done);
  });
}

void ScreenshotTour::_visitMenu() {
  _atMenu = true;
  QMetaObject::invokeMethod(_window, "pop");
  QTimer::singleShot(kSettleMs, this, [this] {
    _shootAtSizes(QStringLiteral("menu"), 0, [this] { _resumeFromMenu(); });
  });
}

void ScreenshotTour::_resumeFromMenu() {
  const auto resume =
      LayoutAudit::visibleItemsNamed(_window->contentItem(), QStringLiteral("resume-button"));
  if (resume.empty()) {
    qWarning("layout: the main menu offers no saved match to resume");
    ++_findings;
    _finish();
    return;
  }
  QMetaObject::invokeMethod(resume.front(), "clicked");
  _atMenu = false;
  _playingOut = true;
  _busy = false;
}

void ScreenshotTour::_auditLayout(const QString& shot) {
  const QStringList found = LayoutAudit::overlaps(LayoutAudit::partsOnScreen(
      page && !_atMenu ? page->game() : nullptr, _window->contentItem()));
  for (const QString& overlap : found)
    qWarning("layout: %s: %s", qPrintable(shot), qPrintable(overlap));
  _findings += int(found.size());
}

void ScreenshotTour::_finish() {
  if (_audit) qInfo("layout: %d overlaps", _findings);
  QCoreApplication::exit(_findings > 0 ? 1 : 0);
}

void ScreenshotTour::_shoot(const QString& moment) {
  _taken.insert(moment);
  const QString file = _directory.filePath(moment + QLatin1Char('_') + _language + ".png");
  if (!_window->grabWindow().save(file)) qWarning("cannot write %s", qPrintable(file));
}

// Bids the lowest possible amount while it can, plays on, never raises, and plays or gives the
// first allowed cards: a person who likes to declare, which brings every dialog to the table.
void ScreenshotTour::_answer(Ledrin& game) {
  Prompt* prompt = game.currentPrompt();
  if (auto* bid = qobject_cast<BidPrompt*>(prompt)) {
    bid->reachable() ? bid->bid(bid->initialBid()) : bid->pass();
    return;
  }
  game.releaseOutstandingQuestion();
}

}  // namespace ledrin::app
