/*
 * Plays card deals with computer seats and turns what happened into training examples for the
 * hand, play and world networks. playDeal draws a table and a deal from one seed, makes each seat
 * in turn the declarer of a random Plan and runs playouts of it. In a playout LabSeat steers the
 * auction towards the plan, lets a Player choose the cards, writes play examples straight to the
 * batch and parks world positions until the result is known. Hand examples follow from the points
 * made. The random draws run in a fixed order, so adding or moving one changes what a seed
 * produces.
 */
#include "self_play.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <random>

#include "ai/classic_ai.h"
#include "ai/hand_mask.h"
#include "bidding.h"
#include "deck.h"
#include "hand_engine.h"
#include "neural/features.h"
#include "neural/neural_ai.h"
#include "neural/search.h"
#include "neural/world.h"
#include "random_rules.h"

namespace ledrin::train {

namespace {

constexpr int kHardLevel = 2;
constexpr Points kHighestLevel = 300;
// World positions are kept while this many cards remain in all hands: the search asks its leaf
// judge only about positions of at least seven cards.
constexpr int kWorldMinCards = 7;

using Rng = std::mt19937_64;

// Draws 0..n−1 by remainder, so n must be positive. The bias towards low values is negligible
// because n is tiny beside 2^64.
int below(Rng& rng, int n) {
  return int(rng() % std::uint64_t(n));
}

// What a playout is for: who declares, at which contract, and whether hidden.
struct Plan {
  int declarer = 0;
  // The contract aimed at. The declarer bids as low as it can and then raises to this value; if
  // the auction already went past it, the higher contract stands.
  Points contract = 100;
  bool hidden = false;
};

// The table a deal is played at: rules, scores and flags, drawn once per deal.
struct Table {
  GameRules rules;
  PerSeat<Points> scores{};
  PerSeat<bool> onBarrel{};
  bool golden = false;
};

Table drawTable(Rng& rng, GameRandom& rulesRandom) {
  Table table;
  const auto& presets = rulePresets();
  table.rules = below(rng, 5) < 2 ? presets[std::size_t(below(rng, int(presets.size())))].rules
                                  : sim::randomRules(rulesRandom);
  const GameRules& rules = table.rules;
  for (int seat = 0; seat < kSeatCount; ++seat) {
    // Scores are multiples of 5 from −200 to just under the winning score: with 1000 there are 240
    // steps, the last giving −200 + 5 · 239 = 995. No seat starts a deal having already won.
    const int steps = int((rules.winningScore + 200) / 5);
    table.scores[seat] = Points(-200 + 5 * below(rng, steps));
    // Half the seats at or above the threshold are put on the barrel, so the networks see both
    // states at the same score. Below the threshold no random number is drawn.
    table.onBarrel[seat] = table.scores[seat] >= rules.barrelThreshold && below(rng, 2) == 0;
  }
  table.golden = rules.goldenRingEnabled && below(rng, 6) == 0;
  return table;
}

// One group for all examples of a deal, including its redealt playouts. The shift folds high bits
// into the 32 that are kept; without it the group would depend on the low half of the seed alone.
// Two deals may share a group, which merely puts them on the same side of the held-out split.
std::uint32_t groupOf(std::uint64_t dealSeed) {
  std::uint64_t h = dealSeed * 0x9E3779B97F4A7C15ull;
  h ^= h >> 29;
  return std::uint32_t(h);
}

// Playing a card with its marriage declared is a different action from playing it plainly,
// kDeclareOffset higher. The numbering has to agree with that of NeuralSearch, since targets and
// masks are filled from both.
int actionOf(const Play& play) {
  return play.card.index() + (play.marriage ? kDeclareOffset : 0);
}

// Action 5 sets bit 5, value 32. The shift is defined only for action numbers below 64.
std::uint64_t legalMask(const PlayContext& context) {
  std::uint64_t mask = 0;
  for (int action : NeuralSearch::legalActions(context)) mask |= std::uint64_t(1) << action;
  return mask;
}

PerSeat<SuitMasks> handMasks(const PerSeat<Cards>& hands) {
  PerSeat<SuitMasks> masks{};
  for (int seat = 0; seat < kSeatCount; ++seat)
    masks[seat] = HandMask::fromCards(hands[seat]).suits;
  return masks;
}

// The decisions of one seat in a playout: the chosen player, with the target it gives for a play.
class Player {
 public:
  virtual ~Player() = default;
  virtual PlayerController& controller() = 0;
  // Returns the play to make and leaves in target weights over the actions that sum to 1.
  virtual Play choose(const PlayContext& context, std::array<float, kActionCount>& target) = 0;
};

class HardPlayer final : public Player {
 public:
  HardPlayer(GameRandom random, int style) : _ai(kHardLevel, random, style) {}
  PlayerController& controller() override { return _ai; }
  Play choose(const PlayContext& context, std::array<float, kActionCount>& target) override {
    const Play play = _ai.decidePlay(context);
    target.fill(0);
    target[std::size_t(actionOf(play))] = 1;
    return play;
  }

 private:
  ClassicAi _ai;
};

// The master with a fixed number of worlds; its target is the softmax of the search's values.
class MasterPlayer final : public Player {
 public:
  // options.model is dereferenced here, so it must be set whenever the master plays.
  MasterPlayer(const SelfPlayOptions& options, GameRandom random)
      : _ai(std::make_shared<NeuralModel>(*options.model), random,
            [worlds = options.worlds](int) {
              return SearchLimits{SearchLimits::kUnlimited, worlds};
            }),
        _temperature(options.valueTemperature) {}

  PlayerController& controller() override { return _ai; }

  Play choose(const PlayContext& context, std::array<float, kActionCount>& target) override {
    const NeuralAi::SearchedPlay searched = _ai.searchPlay(context);
    target.fill(0);
    double top = -1e300;
    for (const auto& [action, value] : searched.search.values) top = std::max(top, value);
    double sum = 0;
    for (const auto& [action, value] : searched.search.values) {
      // Subtracting the best value makes the largest exponent 0, so exp cannot overflow and the
      // best action weighs 1 before scaling. With values 10 and 8 and temperature 2 the weights
      // are 1 and 0.368, which become 0.731 and 0.269. The temperature must be positive.
      const double weight = std::exp((value - top) / _temperature);
      target[std::size_t(action)] = float(weight);
      sum += weight;
    }
    // A play that did not come from the search has no values to trust as a distribution, so the
    // target is that play alone.
    if (!searched.fromSearch) return oneHot(searched.play, target);
    // The best action contributes 1, so the sum is 0 only when the search gave no values; the
    // classic player then decides and the division below is avoided.
    if (sum <= 0) return oneHot(_ai.classic().decidePlay(context), target);
    for (float& value : target) value = float(value / sum);
    return searched.play;
  }

 private:
  static Play oneHot(const Play& play, std::array<float, kActionCount>& target) {
    target.fill(0);
    target[std::size_t(actionOf(play))] = 1;
    return play;
  }

  NeuralAi _ai;
  double _temperature;
};

// What one playout leaves behind.
struct Playout {
  std::optional<HandPlayOutcome> outcome;
  Cards dealt;  // the planned declarer's seven cards
  Cards kept;   // the declarer's eight cards after the gifts
  // The contract when the gifts were asked for, before any raise; it stays 0 if they never were.
  Points auctionContract = 0;
  struct Position {
    std::vector<float> features;
    int seat = 0;
  };
  std::vector<Position> worlds;
};

// A seat that follows the plan in the auction and otherwise asks its player, recording every play.
class LabSeat final : public PlayerController {
 public:
  // Plan, player, record, batch and options are held by reference and must outlive the seat's part
  // in the hand.
  LabSeat(int seat, const Plan& plan, Player& player, Playout& record, ExampleBatch& out,
          std::uint32_t group, const SelfPlayOptions& options)
      : _seat(seat),
        _plan(plan),
        _player(player),
        _record(record),
        _out(out),
        _group(group),
        _options(options) {}

  // The engine is built from the seats, so they can learn of it only afterwards. This has to
  // happen before the engine runs, because recording a world position reads its hands.
  void attach(const HandEngine& engine) { _engine = &engine; }

  // The planned declarer answers each request with the lowest legal bid, keeping the auction cheap
  // and leaving the planned level to the raise. With no legal bid left it does as the other seats
  // do. Another seat may therefore still end up as declarer, which declaredAsPlanned checks.
  Task<Bid> bid(BidContext context) override {
    if (_seat == _plan.declarer) {
      const auto lowest =
          Bidding(context.rules)
              .lowestLegal(context.hand, context.startingHigh, context.onBarrel[context.seat]);
      if (lowest) return Task<Bid>::ready(Bid::of(*lowest));
    }
    return Task<Bid>::ready(passOrOpen(context));
  }
  Task<bool> wantsHiddenGame(HiddenGameContext) override {
    return Task<bool>::ready(_seat == _plan.declarer && _plan.hidden);
  }
  // Unhiding and distributing are refused so that hands get played out and yield points to learn
  // from.
  Task<bool> wantsToUnhide(UnhideContext) override { return Task<bool>::ready(false); }
  Task<bool> wantsToDistribute(DiscardContext) override { return Task<bool>::ready(false); }
  Task<CardGifts> discard(DiscardContext context) override {
    const CardGifts gifts = runSync(_player.controller().discard(context));
    // The kept cards are the hand at this moment less the gifts; the hand examples after the
    // auction are built from them.
    _record.kept = context.hand.cards();
    for (const auto& gift : gifts) removeFirst(_record.kept, gift.card);
    _record.auctionContract = context.contract;
    return Task<CardGifts>::ready(gifts);
  }
  Task<std::optional<Points>> raiseContract(RaiseContext context) override {
    if (_seat == _plan.declarer && _plan.contract > context.contract)
      return Task<std::optional<Points>>::ready(_plan.contract);
    return Task<std::optional<Points>>::ready(std::nullopt);
  }
  Task<Play> play(PlayContext context) override {
    _recordWorld(context);
    std::array<float, kActionCount> target{};
    const Play chosen = _player.choose(context, target);
    const std::uint64_t mask = legalMask(context);
    // Forced plays teach nothing and are not counted either, since the counter moves only when
    // there are two or more actions. With playEvery 3, choices 0, 3 and 6 are recorded. playEvery
    // must not be 0.
    if (std::popcount(mask) >= 2 && _decisions++ % _options.playEvery == 0) {
      _features.assign(std::size_t(PlayFeatures::size()), 0.0f);
      encodePlayContext(_features.data(), context);
      _out.play.add(_features, target, _group, mask);
    }
    return Task<Play>::ready(chosen);
  }

 private:
  void _recordWorld(const PlayContext& context) {
    // Built from the real hands of all seats, not just what this seat can see. Features are taken
    // before the card is chosen; the targets wait for the end of the hand.
    const World world = World::fromContext(handMasks(_engine->hands()), context);
    if (world.cardsRemaining() < kWorldMinCards) return;
    if (_positions++ % _options.worldEvery != 0) return;
    Playout::Position position{std::vector<float>(std::size_t(WorldFeatures::size())), _seat};
    WorldFeatures::encode(position.features.data(), world, _seat);
    _record.worlds.push_back(std::move(position));
  }

  int _seat;
  const Plan& _plan;
  Player& _player;
  Playout& _record;
  ExampleBatch& _out;
  std::uint32_t _group;
  const SelfPlayOptions& _options;
  const HandEngine* _engine = nullptr;
  std::vector<float> _features;
  int _decisions = 0;
  int _positions = 0;
};

// The seat number arrives as the style, so the hard players at one table are given different ones;
// the master does not take it.
std::unique_ptr<Player> makePlayer(const SelfPlayOptions& options, GameRandom random, int style) {
  if (options.player == PlayerKind::master) return std::make_unique<MasterPlayer>(options, random);
  return std::make_unique<HardPlayer>(random, style);
}

Playout playOut(const Deal& deal, const Table& table, const Plan& plan,
                const SelfPlayOptions& options, std::uint64_t seatSeed, ExampleBatch& out,
                std::uint32_t group) {
  Playout record;
  record.dealt = deal.hands[std::size_t(plan.declarer)];
  std::array<std::unique_ptr<Player>, kSeatCount> players;
  std::array<std::shared_ptr<LabSeat>, kSeatCount> labSeats;
  Seats seats;
  for (int seat = 0; seat < kSeatCount; ++seat) {
    players[seat] =
        makePlayer(options, GameRandom(std::int64_t(seatSeed + std::uint64_t(seat))), seat);
    labSeats[seat] =
        std::make_shared<LabSeat>(seat, plan, *players[seat], record, out, group, options);
    seats[seat] = labSeats[seat];
  }
  HandEngine engine(seats, deal, PerSeat<Points>{}, plan.declarer, table.golden,
                    std::make_shared<GameObserver>(), table.onBarrel, table.rules, table.scores);
  for (auto& seat : labSeats) seat->attach(engine);
  record.outcome = runSync(engine.run());
  out.playouts += 1;
  return record;
}

// The deal with the planned declarer's cards kept and the other seventeen dealt anew.
Deal redealUnseen(const Deal& deal, int declarer, GameRandom& random) {
  Cards unseen;
  for (int seat = 0; seat < kSeatCount; ++seat)
    if (seat != declarer)
      unseen.insert(unseen.end(), deal.hands[seat].begin(), deal.hands[seat].end());
  unseen.insert(unseen.end(), deal.widow.begin(), deal.widow.end());
  unseen = Deck::shuffled(unseen, random);
  // Copying the whole deal keeps the declarer's hand and gives the other hands and the widow their
  // full size, which the copies below overwrite in place.
  Deal fresh = deal;
  auto next = unseen.begin();
  for (int seat = 0; seat < kSeatCount; ++seat) {
    if (seat == declarer) continue;
    std::copy(next, next + kHandSize, fresh.hands[seat].begin());
    next += kHandSize;
  }
  std::copy(next, next + kWidowSize, fresh.widow.begin());
  return fresh;
}

// Bids from the minimum upwards in steps of the increment. With minimum 100, increment 10 and top
// 125 the result is 100, 110, 120; with top 80 it is just 100. It is never empty, so callers may
// pick an index at random. The step of at least 1 keeps the loop finite.
std::vector<Points> bidLevels(const GameRules& rules, Points top) {
  std::vector<Points> levels;
  const Points step = std::max<Points>(rules.bidIncrement, 1);
  for (Points bid = rules.minBid; bid <= std::max(top, rules.minBid); bid += step)
    levels.push_back(bid);
  return levels;
}

void addHandExample(ExampleBatch& out, const Table& table, int seat, const Cards& cards, Points bid,
                    Points currentHigh, bool hidden, float made, float points,
                    std::uint32_t group) {
  HandQuery query;
  query.hand = HandMask::fromCards(cards).suits;
  query.bestMarriageSuit = bestMarriageSuit(query.hand);
  query.bid = bid;
  query.currentHigh = currentHigh;
  query.declarerSeat = query.seat = seat;
  query.goldenDeal = table.golden;
  query.hiddenGame = hidden;
  query.onBarrel = table.onBarrel;
  query.runningScores = table.scores;
  std::vector<float> features(static_cast<std::size_t>(HandFeatures::size()));
  HandFeatures::encode(features.data(), query, table.rules);
  // Points come before made here, the reverse of the parameters. The caller has already divided
  // the points by 300.
  const std::array<float, 2> targets{points, made};
  out.hand.add(features, targets, group);
}

// The declarer's eight kept cards at its contract and at levels up to what they could back, as the
// give-away and the raise ask.
void addKeptExamples(const Playout& playout, const Table& table, const Plan& plan,
                     const SelfPlayOptions& options, Rng& rng, ExampleBatch& out,
                     std::uint32_t group) {
  const GameRules& rules = table.rules;
  const Points points = playout.outcome->tally->handPoints(plan.declarer);
  const Points contract = playout.outcome->contract;
  const Points keptTop =
      std::min(kHighestLevel, maximumBid(HandMask::fromCards(playout.kept).suits, rules));
  const std::vector<Points> keptLevels = bidLevels(rules, std::max(keptTop, plan.contract));
  // One result labels several levels: 135 points make a contract of 130 but not one of 140. The
  // contract really played is asked first, the others at random.
  std::vector<Points> asked{contract};
  for (int k = 0; k < options.extraLevels; ++k)
    asked.push_back(keptLevels[std::size_t(below(rng, int(keptLevels.size())))]);
  for (Points bid : asked) {
    const Points high = below(rng, 2) == 0 ? std::min(bid, contract) : bid;
    addHandExample(out, table, plan.declarer, playout.kept, bid, high, false,
                   points >= bid ? 1.0f : 0.0f, float(points) / 300.0f, group);
  }
}

// True only if the points say something about the planned declarer's cards. It also guarantees the
// outcome and tally that addKeptExamples dereferences.
bool declaredAsPlanned(const Playout& playout, const Plan& plan) {
  return playout.outcome && playout.outcome->tally && !playout.outcome->distributed &&
         !playout.outcome->redeal && playout.outcome->declarerSeat == plan.declarer;
}

// Uses whoever really declared, so playouts that missed the plan still give world examples.
// Without a tally there is nothing to label.
void addWorldExamples(const Playout& playout, ExampleBatch& out, std::uint32_t group) {
  if (!playout.outcome || !playout.outcome->tally) return;
  const HandTally& tally = *playout.outcome->tally;
  const int declarer = playout.outcome->declarerSeat;
  const float made = tally.handPoints(declarer) >= playout.outcome->contract ? 1.0f : 0.0f;
  for (const auto& position : playout.worlds) {
    std::array<float, 4> targets{};
    // Targets turn with the seat to move: for seat 2 they are the points of seats 2, 0 and 1.
    for (int k = 0; k < kSeatCount; ++k)
      targets[std::size_t(k)] = float(tally.handPoints((position.seat + k) % kSeatCount)) / 300.0f;
    targets[3] = made;
    out.world.add(position.features, targets, group);
  }
}

}  // namespace

void ExampleBatch::append(const ExampleBatch& other) {
  hand.append(other.hand);
  play.append(other.play);
  world.append(other.world);
  playouts += other.playouts;
}

void playDeal(std::uint64_t dealSeed, const SelfPlayOptions& options, ExampleBatch& out) {
  Rng rng(dealSeed);
  GameRandom random{std::int64_t(rng())};
  const Table table = drawTable(rng, random);
  const GameRules& rules = table.rules;
  const Deal deal = Deal::fromDeck(Deck::shuffled(Deck::ordered(), random));
  const std::uint32_t group = groupOf(dealSeed);

  for (int declarer = 0; declarer < kSeatCount; ++declarer) {
    const Cards& dealt = deal.hands[std::size_t(declarer)];
    const std::vector<Points> dealtLevels = bidLevels(
        rules, std::min(kHighestLevel, maximumBid(HandMask::fromCards(dealt).suits, rules)));
    Plan plan;
    plan.declarer = declarer;
    plan.contract = dealtLevels[std::size_t(below(rng, int(dealtLevels.size())))];
    plan.hidden = rules.allowHiddenGame && !table.onBarrel[declarer] && below(rng, 6) == 0;

    std::vector<Points> levels{plan.contract};
    for (int k = 0; k < options.extraLevels; ++k)
      levels.push_back(dealtLevels[std::size_t(below(rng, int(dealtLevels.size())))]);

    std::vector<float> madeSum(levels.size(), 0.0f);
    float pointsSum = 0;
    int counted = 0;
    for (int p = 0; p < std::max(1, options.playouts); ++p) {
      // The first playout uses the deal as drawn; later ones keep only the declarer's cards, so
      // the averages cover different unseen cards.
      const Deal played = p == 0 ? deal : redealUnseen(deal, declarer, random);
      const Playout playout = playOut(played, table, plan, options, rng(), out, group);
      addWorldExamples(playout, out, group);
      if (!declaredAsPlanned(playout, plan)) continue;
      const Points points = playout.outcome->tally->handPoints(declarer);
      const bool hidden = playout.outcome->hiddenGame;
      // Hidden hands get their own example, labelled by this playout alone at the contract it
      // ended with, and stay out of the averages for open play.
      if (hidden) {
        addHandExample(
            out, table, declarer, dealt, playout.outcome->contract, playout.auctionContract, true,
            points >= playout.outcome->contract ? 1.0f : 0.0f, float(points) / 300.0f, group);
        continue;
      }
      ++counted;
      pointsSum += float(points);
      addKeptExamples(playout, table, plan, options, rng, out, group);
      for (std::size_t i = 0; i < levels.size(); ++i)
        if (points >= levels[i]) madeSum[i] += 1;
    }
    // Every playout may have been hidden or missed the plan; the averages below would then divide
    // by zero.
    if (counted == 0) continue;
    // The seven dealt cards, judged at the opening of the auction: labels averaged over the
    // playouts of different unseen cards.
    for (std::size_t i = 0; i < levels.size(); ++i) {
      // Two in five examples have no earlier bid. Otherwise one of the levels up to this index is
      // drawn; as the levels are unsorted it can exceed the bid, so it is capped: levels 120, 100
      // may draw 120 for the second, which becomes 100.
      const Points high = below(rng, 5) < 2 ? 0 : levels[std::size_t(below(rng, int(i) + 1))];
      addHandExample(out, table, declarer, dealt, levels[i], std::min(high, levels[i]), false,
                     madeSum[i] / float(counted), pointsSum / float(counted) / 300.0f, group);
    }
  }
}

}  // namespace ledrin::train
