// The table's own costs, measured offscreen: laying out a new deal, and replaying a whole hand in
// fast-forward the way a resumed match catches up. Run with QT_QPA_PLATFORM=offscreen.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QTemporaryDir>

#include "ai/classic_ai.h"
#include "card_table.h"
#include "game_audio.h"
#include "game_settings.h"
#include "ledrin.h"
#include "match_engine.h"
#include "replay.h"
#include "storage.h"

using namespace ledrin;
using namespace ledrin::app;

namespace {

class SilentPlayer : public SoundPlayer {
 public:
  bool isPlaying() const override { return false; }
  void play() override {}
};

struct Fixture {
  QTemporaryDir dir;
  Storage storage{dir.filePath("prefs.ini")};
  GameSettings settings{storage};
  GameAudio audio{[](const QString&) { return std::make_unique<SilentPlayer>(); }};
};

Fixture& fixture() {
  static Fixture f;
  return f;
}

// The first hand of a computer-only match: its snapshot and every decision taken in it.
struct RecordedHand {
  MatchSnapshot snapshot;
  std::vector<Decision> decisions;
};

RecordedHand recordFirstHand(std::int64_t seed) {
  auto log = std::make_shared<DecisionLog>();
  Seats seats;
  for (int seat = 0; seat < kSeatCount; ++seat)
    seats[seat] = std::make_shared<RecordingSeat>(
        std::make_shared<ClassicAi>(1, GameRandom(seed * 31 + seat + 1), seat), log);
  RecordedHand hand;
  int starts = 0;
  std::vector<Decision> firstHand;
  MatchEngine engine(
      seats, std::make_shared<GameObserver>(),
      [&](const MatchSnapshot& snapshot) {
        if (++starts == 1) hand.snapshot = snapshot;
        if (starts == 2) firstHand = log->entries();
        log->clear();
      },
      std::nullopt, GameRandom(seed), GameRules{});
  runSync(engine.run());
  hand.decisions = firstHand;
  return hand;
}

void BM_TableSetDeal(benchmark::State& state) {
  CardTable table(fixture().settings);
  table.setScreenSize({960, 540});
  GameRandom random(1);
  std::vector<Deal> deals;
  for (int i = 0; i < 100; ++i) {
    deals.push_back(Deal::fromDeck(Deck::shuffled(Deck::ordered(), random)));
  }
  std::size_t next = 0;
  for (auto _ : state) {
    const Deal& deal = deals[next++ % deals.size()];
    table.setDeal(deal.hands, deal.widow);
    benchmark::DoNotOptimize(table.components().size());
    state.PauseTiming();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_TableSetDeal)->Unit(benchmark::kMicrosecond);

// A resumed hand, rebuilt from its snapshot and replayed to its last decision in fast-forward:
// the time from the game object's load to the end of the catch-up.
void BM_ReplayHandFastForward(benchmark::State& state) {
  static const RecordedHand hand = recordFirstHand(5);
  std::vector<Decision> replay(hand.decisions.begin(), hand.decisions.end() - 1);
  std::size_t replayed = 0;
  for (auto _ : state) {
    LedrinSetup setup;
    setup.matchSeed = 5;
    setup.seatNames = {"You", "Anna", "Boris"};
    setup.resumeFrom = hand.snapshot;
    setup.replayDecisions = replay;
    Ledrin game(std::move(setup), fixture().settings, fixture().audio);
    game.setScreenSize(960, 540);
    game.load();
    if (game.catchingUp()) state.SkipWithError("the replay did not finish synchronously");
    replayed = game.decisions().size();
    state.PauseTiming();
    game.remove();
    state.ResumeTiming();
  }
  state.counters["decisions"] = double(replayed);
}
BENCHMARK(BM_ReplayHandFastForward)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
