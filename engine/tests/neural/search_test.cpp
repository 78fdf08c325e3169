/*
 * Runs the neural search on recorded and hand-built positions and checks the chosen action, the
 * number of worlds searched and the way leaves are judged. The networks are random but come from
 * fixed seeds, so the tests assert rules that should hold for whatever weights come out, not
 * particular moves. A run takes a context and limits and returns an action, the averages per
 * action and the world count; ties and runs without worlds are compared with the priors. The tests
 * at the end check leaf evaluation and relative utilities against numbers worked out by hand.
 */
#include "neural/search.h"

#include <gtest/gtest.h>

#include "neural/determinize.h"
#include "neural/neural_ai.h"
#include "neural_fixtures.h"
#include "test_cards.h"

namespace ledrin {
namespace {

// Counts the leaves it is asked to judge and judges them as the material heuristic would.
class CountingEvaluator : public LeafEvaluator {
 public:
  // Keeps a reference, so the counter must outlive the evaluator and the search that takes it
  // over.
  explicit CountingEvaluator(int& count) : _count(count) {}
  LeafValue evaluate(const World& world, int seat) override {
    ++_count;
    return MaterialLeafEvaluator().evaluate(world, seat);
  }

 private:
  int& _count;
};

// With no time limit the world count alone ends the search, so the tests do not depend on the
// speed of the machine.
SearchLimits worlds(int count) {
  return SearchLimits{SearchLimits::kUnlimited, count};
}

// The positions are recorded on the first call and then shared by the tests. They are handed out
// as const, so a test that alters a context has to work on its own copy.
const std::vector<PlayContext>& realContexts() {
  static const std::vector<PlayContext> contexts = recordedPlayContexts(12, 5);
  return contexts;
}

TEST(NeuralSearch, AnswersALegalPlayInEveryRealPosition) {
  for (bool withWorld : {true, false}) {
    const auto model = randomModel(11, withWorld);
    GameRandom random(3);
    NeuralSearch search(*model, random);
    for (const PlayContext& context : realContexts()) {
      const SearchResult result = search.run(context, worlds(4));
      ASSERT_TRUE(playForAction(result.action, context).has_value())
          << "action " << result.action << " with " << context.hand.size() << " cards";
      EXPECT_EQ(result.worlds, 4);
      // Actions that were valued but not chosen must be playable too, otherwise another seed could
      // turn one of them into the answer.
      for (const auto& [action, value] : result.values)
        EXPECT_TRUE(playForAction(action, context).has_value()) << action;
    }
  }
}

TEST(NeuralSearch, InconsistentBeliefLetsThePriorDecide) {
  const auto model = randomModel(12);
  GameRandom random(1);
  NeuralSearch search(*model, random);
  int checked = 0;
  // Taken by value, since the belief is altered below and the shared positions must stay as
  // recorded.
  for (PlayContext context : realContexts()) {
    // With a single legal card any rule would pick it, and the comparison with the prior would
    // prove nothing.
    if (context.legalCards.size() < 2) continue;
    context.belief.total[(context.seat + 1) % kSeatCount] += 1;  // one card nobody can deal
    ASSERT_FALSE(Determinizer(context.belief).isConsistent());
    const SearchResult result = search.run(context, worlds(48));
    EXPECT_EQ(result.worlds, 0);
    EXPECT_EQ(result.action,
              bestByPrior(NeuralSearch::legalActions(context), search.priors(context)));
    ++checked;
  }
  // Guards against a recording so short of real choices that the loop above checks almost nothing.
  EXPECT_GT(checked, 20);
}

TEST(NeuralSearch, LeavesAreJudgedOnlyFarFromTheEnd) {
  const auto model = randomModel(13);
  GameRandom random(2);
  int early = 0, late = 0;
  for (const PlayContext& context : realContexts()) {
    // Declared before the search because the evaluator inside it writes to this counter.
    int leaves = 0;
    NeuralSearch search(*model, random, std::make_unique<CountingEvaluator>(leaves));
    search.run(context, worlds(2));
    // Seats that have already played to the trick hold one card fewer than the mover. With 5 cards
    // in hand and 2 on the table, 5 * 3 - 2 = 13 remain.
    const int remaining = int(context.hand.size()) * kSeatCount - context.trick.size();
    if (remaining <= SearchLimits::kFullDepthCards) {
      EXPECT_EQ(leaves, 0) << remaining << " cards remain";
      ++late;
    } else if (context.hand.size() == 8) {
      EXPECT_GT(leaves, 0);
      ++early;
    }
  }
  // Both kinds of position must have occurred; those in between are run but not asserted.
  EXPECT_GT(early, 0);
  EXPECT_GT(late, 0);
}

TEST(NeuralSearch, TheFirstWorldIsSearchedWhateverTheBudget) {
  const auto model = randomModel(14);
  GameRandom random(4);
  NeuralSearch search(*model, random);
  const PlayContext& context = realContexts().front();
  // A budget of zero is spent at once, yet one of the 48 allowed worlds is still searched, so the
  // answer rests on at least one deal.
  EXPECT_EQ(search.run(context, SearchLimits{std::chrono::nanoseconds(0), 48}).worlds, 1);
  EXPECT_EQ(search.run(context, worlds(7)).worlds, 7);
}

// Seat 0 leads from 9♣ 9♦ against two void hands of spades: both leads win both tricks, so the
// two actions average the same and the prior alone separates them.
PlayContext twinNinesContext() {
  PlayContext context;
  context.seat = 0;
  context.hand = SharedCards(parseCards("9C 9D"));
  context.legalCards = parseCards("9C 9D");
  context.trick = Trick(0, std::nullopt);
  context.contract = 100;
  // Each seat's known count equals its total and the pool is empty, so nothing is left to deal and
  // the three worlds searched later are identical.
  Belief belief(0);
  belief.hand = {masksOf("9C 9D"), masksOf("AS 10S"), masksOf("KS QS")};
  belief.pool = {};
  belief.known = {2, 2, 2};
  belief.total = {2, 2, 2};
  belief.poolCount = 0;
  context.belief = belief;
  return context;
}

TEST(NeuralSearch, EqualAveragesAreSeparatedByThePrior) {
  const PlayContext context = twinNinesContext();
  const auto model = randomModel(15);
  GameRandom random(5);
  NeuralSearch search(*model, random);
  const SearchResult result = search.run(context, worlds(3));
  ASSERT_EQ(result.values.size(), 2u);
  EXPECT_DOUBLE_EQ(result.values[0].second, result.values[1].second);
  const ActionPriors priors = search.priors(context);
  const int nineClubs = parseCard("9C").index(), nineDiamonds = parseCard("9D").index();
  // Without different priors the next check could not show what broke the tie.
  ASSERT_NE(priors[nineClubs], priors[nineDiamonds]);
  EXPECT_EQ(result.action, priors[nineClubs] > priors[nineDiamonds] ? nineClubs : nineDiamonds);

  // A play network that prefers nothing: the earlier legal action wins.
  DenseLayer flat;
  // Zero weights and biases give the same output for each action whatever the input, so neither
  // the averages nor the prior can separate the nines. 9C has index 6 and 9D has 12, so clubs come
  // first.
  flat.inputs = PlayFeatures::size();
  flat.outputs = PlayHead::kOutputs;
  flat.weights.assign(std::size_t(flat.inputs * flat.outputs), 0.0f);
  flat.biases.assign(std::size_t(flat.outputs), 0.0f);
  const ModelFiles files = randomModelFiles(16);
  NeuralModel flatModel = NeuralModel::fromBytes(*files.hand, DenseNet({flat}).toBytes());
  NeuralSearch flatSearch(flatModel, random);
  EXPECT_EQ(flatSearch.run(context, worlds(3)).action, nineClubs);
}

TEST(MaterialLeafEvaluator, JudgesTheLeavesWhenThereIsNoWorldNetwork) {
  EXPECT_NE(dynamic_cast<NetLeafEvaluator*>(makeLeafEvaluator(*randomModel(17, true)).get()),
            nullptr);
  EXPECT_NE(dynamic_cast<MaterialLeafEvaluator*>(makeLeafEvaluator(*randomModel(17, false)).get()),
            nullptr);
}

// The strengths 3.5, 4 and 0.5 add up to 8, and 60 of the 120 card points are already taken,
// leaving 60 to share. Seat 1 gets 20 + 60 + 4 / 8 * 60 = 110, where the 60 is its marriage, kept
// apart from the trick points.
TEST(MaterialLeafEvaluator, SharesTheOutstandingPointsByStrength) {
  World world;
  world.hands[0] = masksOf("AS");   // 0.5 + 3
  world.hands[1] = masksOf("10H");  // 0.5 + 2 + 1.5 for a trump
  world.hands[2] = masksOf("9C");   // 0.5
  world.trump = suitIndex(Suit::hearts);
  world.trickPoints = {40, 20, 0};
  world.marriagePoints = {0, 60, 0};
  world.declarer = 1;
  world.contract = 120;
  const LeafValue value = MaterialLeafEvaluator().evaluate(world, 0);
  EXPECT_DOUBLE_EQ(value.points[0], 40 + 3.5 / 8 * 60);
  EXPECT_DOUBLE_EQ(value.points[1], 80 + 4.0 / 8 * 60);
  EXPECT_DOUBLE_EQ(value.points[2], 0.5 / 8 * 60);
  // The declarer's expected 110 falls 10 short of the contract, so the sigmoid is given -10 / 40 =
  // -0.25.
  EXPECT_DOUBLE_EQ(value.makes, net_sigmoid((110.0 - 120.0) / 40.0));
}

// Seat 0 has 100 against a mean of (40 + 10) / 2 = 25, which gives 75. The three results add up to
// zero.
TEST(NeuralSearch, RelativeUtilitiesCompareEachSeatWithTheOthersMean) {
  const SeatValues relative = relativeUtilities({100, 40, 10});
  EXPECT_DOUBLE_EQ(relative[0], 75);
  EXPECT_DOUBLE_EQ(relative[1], -15);
  EXPECT_DOUBLE_EQ(relative[2], -60);
}

}  // namespace
}  // namespace ledrin
