#include "screenshot_tour.h"

#include <QCoreApplication>
#include <QQuickWindow>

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

ScreenshotTour::ScreenshotTour(QQuickWindow* window, QString directory, QString language,
                               QObject* parent)
    : QObject(parent), _window(window), _directory(directory), _language(std::move(language)) {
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
  if (trickInPlay(*table) && anyMarkers(*table)) return QStringLiteral("trick");
  return QStringLiteral("play");
}

void ScreenshotTour::_step() {
  if (_busy || !page || !page->game() || !page->game()->loaded()) return;
  Ledrin& game = *page->game();
  const QString moment = _moment(game);
  if (moment.isEmpty()) return;
  const bool notable = moment == QLatin1String("auction") || moment == QLatin1String("widow") ||
                       moment == QLatin1String("giveaway") || moment == QLatin1String("trick") ||
                       moment == QLatin1String("round_over") ||
                       moment == QLatin1String("game_over_wide");
  _busy = true;
  const bool gameOver = moment == QLatin1String("game_over_wide");
  const int wait = gameOver ? kGameOverMs : notable && !_taken.contains(moment) ? kSettleMs : 30;
  QTimer::singleShot(wait, this, [this, moment, notable] {
    if (!page || !page->game()) return;
    if (notable && !_taken.contains(moment)) _shoot(moment);
    if (moment == QLatin1String("game_over_wide")) {
      // The narrow layout: a phone held upright.
      _window->resize(420, 760);
      QTimer::singleShot(kGameOverMs, this, [this] {
        _shoot(QStringLiteral("game_over_narrow"));
        QCoreApplication::quit();
      });
      return;
    }
    _answer(*page->game());
    _busy = false;
  });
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
