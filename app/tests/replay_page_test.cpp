// The replay screen's controller over a real recorded match: every hand face up, one decision per
// step, back by building again, on to the next stored hand once the next deal is the stored one;
// a record that parts from the engine stops and says so, and an unfinished one ends where it stops.
#include <QTemporaryDir>
#include <QTest>
#include <functional>

#include "quiet_home.h"
#include "recorded_match_fixture.h"
#include "replay_page.h"

using namespace ledrin;
using namespace ledrin::app;

namespace {

// The number of play decisions among the first `count` of a hand.
int playsAmong(const ArchivedHand& hand, std::size_t count) {
  int plays = 0;
  for (std::size_t i = 0; i < count && i < hand.decisions.size(); ++i)
    plays += hand.decisions[i].kind == DecisionKind::play;
  return plays;
}

// The first hand from `from` on whose cards were played.
int handWithTricks(const ArchivedMatch& match, int from) {
  for (int hand = from; hand < int(match.hands.size()); ++hand)
    if (playsAmong(match.hands[std::size_t(hand)], SIZE_MAX) == 24) return hand;
  return -1;
}

}  // namespace

class ReplayPageTest : public QObject {
  Q_OBJECT

  QTemporaryDir _archiveDir;
  ArchivedMatch _match;
  std::unique_ptr<testing::QuietHome> _home;
  std::unique_ptr<ReplayPage> _page;

  // The page's game is laid out and started as the page's view does it.
  void openPage(ArchivedMatch match) {
    _page = std::make_unique<ReplayPage>(_home->settings, _home->audio, _home->storage);
    connect(_page.get(), &ReplayPage::gameChanged, _page.get(), [this] {
      if (!_page->game()) return;
      _page->game()->setScreenSize(960, 540);
      _page->game()->load();
      _page->game()->resumeQuestions();
    });
    _page->open(std::move(match));
  }

  // The table stands still at `decision` of `hand`, waiting for a step.
  bool standsAt(int hand, int decision) {
    return QTest::qWaitFor(
        [&] {
          return _page->hand() == hand && _page->decision() == decision && _page->game() &&
                 _page->game()->loaded() && !_page->game()->catchingUp();
        },
        20000);
  }

  // Every card on the table, face up or not.
  bool allFaceUp() const {
    for (CardComponent* card : _page->game()->table()->components())
      if (card->backVisible()) return false;
    return true;
  }

 private slots:
  void initTestCase() {
    ReplayPage::pauseScale = 0;
    MatchArchive archive(_archiveDir.path());
    _match = fixture::recordedMatch(archive);
    QVERIFY(handWithTricks(_match, 1) > 0);
  }
  void init() { _home = std::make_unique<testing::QuietHome>(); }
  void cleanup() { _page.reset(); }

  void stepsThroughTheRecordedHands() {
    openPage(_match);
    QVERIFY(standsAt(0, 0));
    QCOMPARE(_page->state(), ReplayPage::State::playing);
    QVERIFY(allFaceUp());
    _page->forward();
    _page->forward();
    QVERIFY(standsAt(0, 2));
    QVERIFY(_page->game()->decisions().entries() ==
            std::vector<Decision>(_match.hands[0].decisions.begin(),
                                  _match.hands[0].decisions.begin() + 2));
    _page->back();
    QVERIFY(standsAt(0, 1));

    // To the end of the first trick of a played hand: three cards lie in the trick row.
    const int played = handWithTricks(_match, 1);
    while (_page->hand() < played) _page->nextHand();
    QVERIFY(standsAt(played, 0));
    QVERIFY(allFaceUp());
    _page->nextTrick();
    const ArchivedHand& hand = _match.hands[std::size_t(played)];
    QTRY_COMPARE_WITH_TIMEOUT(playsAmong(hand, std::size_t(_page->decision())), 3, 20000);
    QVERIFY(_page->decision() < int(hand.decisions.size()));
    QCOMPARE(_page->decisionCount(), int(hand.decisions.size()));

    // Its last decision ends the hand; the next stored hand follows from its own start.
    while (_page->decision() + 1 < _page->decisionCount()) {
      const int before = _page->decision();
      _page->forward();
      QVERIFY(standsAt(played, before + 1));
    }
    _page->forward();
    QVERIFY(standsAt(played + 1, 0));
    QCOMPARE(_page->state(), ReplayPage::State::playing);
    _page->back();
    QVERIFY(standsAt(played, int(hand.decisions.size()) - 1));
  }

  // Each record parts from the engine at a point; the replay stops there and says so.
  void aRecordThatPartsFromTheEngineSaysSo() {
    const int played = handWithTricks(_match, 1);
    const struct {
      const char* name;
      std::function<void(ArchivedMatch&)> edit;
    } cases[] = {
        {"a bid where a card was played",
         [played](ArchivedMatch& m) {
           std::vector<Decision>& decisions = m.hands[std::size_t(played)].decisions;
           decisions.back() = Decision{DecisionKind::bid, -1};
         }},
        {"another next deal",
         [played](ArchivedMatch& m) {
           std::swap(m.hands[std::size_t(played) + 1].start.deck[0],
                     m.hands[std::size_t(played) + 1].start.deck[5]);
         }},
    };
    for (const auto& broken : cases) {
      ArchivedMatch match = _match;
      broken.edit(match);
      openPage(match);
      while (_page->hand() < played) _page->nextHand();
      QVERIFY2(standsAt(played, 0), broken.name);
      // Never past the hand's end: there the replay would move on to the next hand itself.
      for (int step = 0; step < 60 && _page->state() == ReplayPage::State::playing; ++step) {
        if (_page->decision() < _page->decisionCount()) _page->nextTrick();
        QTest::qWait(20);
      }
      QTRY_COMPARE_WITH_TIMEOUT(_page->state(), ReplayPage::State::diverged, 20000);
      QVERIFY2(!_page->fault().isEmpty(), broken.name);
      QCOMPARE(_page->hand(), played);
    }
  }

  // An id that names no archived match, or no id at all, opens nothing.
  void anUnknownMatchOpensNothing() {
    _page = std::make_unique<ReplayPage>(_home->settings, _home->audio, _home->storage);
    QVERIFY(!_page->open(QStringLiteral("20991231T235959999-0000")));
    QVERIFY(!_page->open(QStringLiteral("../../preferences")));
    QCOMPARE(_page->state(), ReplayPage::State::closed);
    QVERIFY(!_page->game());
  }

  // An abandoned match's record stops in its last hand: the replay ends there, not in a deal of
  // its own.
  void anUnfinishedRecordEndsWhereItStops() {
    ArchivedMatch match = _match;
    const int played = handWithTricks(_match, 1);
    match.hands.resize(std::size_t(played) + 1);
    std::vector<Decision>& last = match.hands.back().decisions;
    last.resize(last.size() / 2);
    match.hands.back().record.reset();
    match.ending = MatchEnding::abandoned;
    match.winner.reset();
    openPage(match);
    while (_page->hand() < played) _page->nextHand();
    QVERIFY(standsAt(played, 0));
    for (std::size_t step = 0; step < last.size(); ++step) _page->forward();
    QTRY_COMPARE_WITH_TIMEOUT(_page->state(), ReplayPage::State::ended, 20000);
    QCOMPARE(_page->decision(), int(last.size()));
  }
};

QTEST_MAIN(ReplayPageTest)
#include "replay_page_test.moc"
