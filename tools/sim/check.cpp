// `ledrin-sim check`: plays many matches and checks on every hand that
//   1. the eight tricks hold every card exactly once and add up to 120 card points;
//   2. the hand record agrees with the hand and with the match scores;
//   3. the hand-start snapshot and the hand record survive a JSON round trip unchanged;
//   4. an engine restored from that JSON, fed the hand's decision log through replaying seats,
//      reproduces the hand notification for notification, with the same record.

#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "commands.h"
#include "match_engine.h"
#include "parallel.h"
#include "replay.h"
#include "seats.h"
#include "trace_observer.h"

namespace ledrin::sim {

namespace {

// Thrown to end a replay once the replayed hand is over.
struct ReplayFinished {};

// The seat behind a replaying seat: the log should answer everything in its hand, so being asked
// at all means the log ran out early.
class ExhaustedSeat : public PlayerController {
 public:
  Task<Bid> bid(BidContext) override { throw ReplayFinished{}; }
  Task<bool> wantsHiddenGame(HiddenGameContext) override { return _ranOut<bool>(); }
  Task<bool> wantsToUnhide(UnhideContext) override { return _ranOut<bool>(); }
  Task<bool> wantsToDistribute(DiscardContext) override { return _ranOut<bool>(); }
  Task<CardGifts> discard(DiscardContext) override { return _ranOut<CardGifts>(); }
  Task<std::optional<Points>> raiseContract(RaiseContext) override {
    return _ranOut<std::optional<Points>>();
  }
  Task<Play> play(PlayContext) override { return _ranOut<Play>(); }

 private:
  template <class T>
  Task<T> _ranOut() {
    throw std::runtime_error("the decision log ran out in the middle of the hand");
  }
};

// Faults found in one match, each labelled with its hand.
struct Faults {
  std::uint32_t matchSeed = 0;
  int handNo = 0;
  std::vector<std::string> texts;

  void add(const std::string& text) {
    texts.push_back("match " + std::to_string(matchSeed) + ", hand " + std::to_string(handNo + 1) +
                    ": " + text);
  }
};

// Traces the hand and checks the cards and points of every trick as they happen.
class CheckingObserver : public TraceObserver {
 public:
  CheckingObserver(std::ostream& trace, Faults& faults) : TraceObserver(trace), _faults(faults) {}

  const MatchEngine* engine = nullptr;

  Task<void> onDeal(const Deal& deal) override {
    _played = 0;
    _trickPointsSum = 0;
    std::uint32_t dealt = 0;
    int count = 0;
    auto add = [&](const Cards& cards) {
      for (Card card : cards) dealt |= 1u << card.index(), ++count;
    };
    for (const Cards& hand : deal.hands) add(hand);
    add(deal.widow);
    if (dealt != kAllCards || count != kDeckSize)
      _fault("the deal does not hold the 24 cards once");
    return TraceObserver::onDeal(deal);
  }

  Task<void> onCardPlayed(int seat, Card card, const Trick& trick) override {
    if (_played & (1u << card.index())) _fault("card " + card.text() + " played twice");
    _played |= 1u << card.index();
    return TraceObserver::onCardPlayed(seat, card, trick);
  }

  Task<void> onTrickWon(int winner, int points) override {
    _trickPointsSum += points;
    return TraceObserver::onTrickWon(winner, points);
  }

  Task<void> onHandFinished(const HandPlayOutcome& outcome) override {
    _last = outcome;
    if (outcome.tally) {
      if (_played != kAllCards) _fault("the tricks do not hold all 24 cards");
      if (_trickPointsSum != kDeckPoints)
        _fault("the tricks add up to " + std::to_string(_trickPointsSum) + " points");
      Points tallied = 0;
      for (Points p : outcome.tally->trickPoints) tallied += p;
      if (tallied != kDeckPoints)
        _fault("the tally's trick points add up to " + std::to_string(tallied));
    }
    return TraceObserver::onHandFinished(outcome);
  }

  Task<void> onHandScored(const HandRecord& record) override {
    _checkRecord(record);
    if (handRecordFromJson(Json::parse(handRecordToJson(record).dump())) != record)
      _fault("the hand record changes in a JSON round trip");
    return TraceObserver::onHandScored(record);
  }

 private:
  static constexpr std::uint32_t kAllCards = (1u << kDeckSize) - 1;

  void _checkRecord(const HandRecord& record) {
    const GameRules& rules = engine->rules();
    const PerSeat<Points>& scores = engine->counters().scores;
    if (record.declarerSeat != _last.declarerSeat || record.contract != _last.contract ||
        record.distributed != _last.distributed)
      _fault("the hand record names another declarer, contract or distribution than the hand");
    if (record.scoresAfter != std::vector<Points>(scores.begin(), scores.end()))
      _fault("the hand record's scores differ from the match scores");
    if (record.distributed && record.madeContract) _fault("a distributed hand counts as made");
    if (_last.tally) {
      Points points = _last.tally->handPoints(_last.declarerSeat);
      if (rules.roundDeclarerOwnGame) points = Scoring(rules).round(points);
      if (record.madeContract != (points >= _last.contract))
        _fault("madeContract does not follow from the declarer's points");
      for (int seat = 0; seat < kSeatCount; ++seat)
        if (record.tookBolt[seat] && _last.tally->handPoints(seat) != 0)
          _fault(seatName(seat) + " took a bolt with points");
    }
  }

  void _fault(const std::string& text) { _faults.add(text); }

  Faults& _faults;
  std::uint32_t _played = 0;
  int _trickPointsSum = 0;
  HandPlayOutcome _last;
};

// One hand of the match under check: its start and what happened in it.
struct HandUnderCheck {
  MatchSnapshot snapshot;
  std::vector<Decision> decisions;
  std::string trace;
};

// Replays `hand` from `start` and returns the replay's trace of that hand.
std::string replay(const HandUnderCheck& hand, const MatchSnapshot& start, const GameRules& rules) {
  auto cursor = std::make_shared<ReplayCursor>(hand.decisions);
  auto log = std::make_shared<DecisionLog>();
  auto stop = std::make_shared<ExhaustedSeat>();
  Seats seats;
  for (auto& seat : seats) seat = std::make_shared<ReplayingSeat>(stop, cursor, log);
  std::ostringstream trace;
  int handsStarted = 0;
  auto onHandStart = [&](const MatchSnapshot&) {
    if (++handsStarted > 1) throw ReplayFinished{};
  };
  MatchEngine engine(seats, std::make_shared<TraceObserver>(trace), onHandStart, start,
                     GameRandom(0), rules);
  try {
    runSync(engine.run());
  } catch (const ReplayFinished&) {
  }
  if (!cursor->exhausted()) throw std::runtime_error("the replay left logged decisions unused");
  if (log->entries() != hand.decisions)
    throw std::runtime_error("the replay logged other decisions");
  return trace.str();
}

void checkHand(const HandUnderCheck& hand, const GameRules& rules, Faults& faults) {
  try {
    // The history's records were each round-tripped when they were made (onHandScored); leaving
    // them out here keeps the check linear in the length of the match.
    MatchSnapshot withoutHistory = hand.snapshot;
    withoutHistory.history.clear();
    MatchSnapshot restored = MatchSnapshot::fromJson(Json::parse(withoutHistory.toJson().dump()));
    if (restored != withoutHistory) faults.add("the snapshot changes in a JSON round trip");
    restored.history = hand.snapshot.history;
    const std::string replayed = replay(hand, restored, rules);
    if (replayed != hand.trace)
      faults.add("the replay differs from the hand:\n" + hand.trace + "replayed as:\n" + replayed);
  } catch (const std::exception& error) {
    faults.add(std::string("the replay failed: ") + error.what());
  }
}

// Plays one match, checking every hand, and returns its faults.
std::vector<std::string> checkMatch(std::uint32_t seed, const PerSeat<SeatKind>& kinds,
                                    const GameRules& rules, int& handsChecked) {
  Faults faults{seed, 0, {}};
  auto log = std::make_shared<DecisionLog>();
  Seats seats = makeSeats(kinds, seed);
  for (auto& seat : seats) seat = std::make_shared<RecordingSeat>(seat, log);
  std::ostringstream trace;
  auto observer = std::make_shared<CheckingObserver>(trace, faults);

  // A hand is checked when the next one starts, or when the match ends, so that its trace and
  // decision log are complete.
  std::optional<HandUnderCheck> current;
  auto finishHand = [&] {
    if (!current) return;
    current->decisions = log->entries();
    current->trace = trace.str();
    checkHand(*current, rules, faults);
    ++handsChecked;
  };
  auto onHandStart = [&](const MatchSnapshot& snapshot) {
    finishHand();
    current = HandUnderCheck{snapshot, {}, {}};
    faults.handNo = snapshot.handNo;
    log->clear();
    trace.str("");
  };
  MatchEngine engine(seats, observer, onHandStart, std::nullopt, GameRandom(seed), rules);
  observer->engine = &engine;
  try {
    runSync(engine.run());
    finishHand();
  } catch (const std::exception& error) {
    faults.add(std::string("the match failed: ") + error.what());
  }
  return faults.texts;
}

}  // namespace

int runCheck(int matches, std::uint32_t seed, const PerSeat<SeatKind>& kinds,
             const RulesChoice& choice, int jobs) {
  struct Checked {
    std::vector<std::string> faults;
    int hands = 0;
  };
  std::vector<Checked> checked(matches);
  Progress progress(matches);
  forEachInParallel(matches, jobs, progress, [&](int i) {
    const std::uint32_t matchSeed = seed + std::uint32_t(i);
    checked[i].faults =
        checkMatch(matchSeed, kinds, rulesForMatch(choice, matchSeed), checked[i].hands);
  });

  int failedMatches = 0;
  int handsChecked = 0;
  for (const Checked& match : checked) {
    handsChecked += match.hands;
    if (match.faults.empty()) continue;
    ++failedMatches;
    for (std::size_t f = 0; f < match.faults.size() && f < 5; ++f)
      std::cerr << match.faults[f] << '\n';
  }
  std::cout << matches << " matches, " << handsChecked << " hands checked, " << failedMatches
            << " with faults\n";
  return failedMatches == 0 ? 0 : 1;
}

}  // namespace ledrin::sim
