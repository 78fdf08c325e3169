#include "neural/neural_service.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#if defined(__linux__)
#include <pthread.h>
#endif

#include "neural/neural_ai.h"
#include "neural_fixtures.h"

namespace ledrin {
namespace {

using namespace std::chrono_literals;

// A service on a hand-run loop, with its log kept.
struct ServiceFixture {
  std::shared_ptr<EventLoop> loop = std::make_shared<EventLoop>();
  std::vector<std::string> log;

  NeuralServiceOptions options(WorkerFactory worker = nullptr) {
    NeuralServiceOptions options;
    // The callback keeps a pointer to the fixture, so the fixture must stay in place for as long
    // as the service may log.
    options.log = [this](std::string_view line) { log.emplace_back(line); };
    options.worker = std::move(worker);
    options.startTimeout = 2s;
    options.answerTimeout = 2s;
    return options;
  }

  std::shared_ptr<NeuralService> load(ModelFiles files, NeuralServiceOptions serviceOptions) {
    // Two levels of emptiness: the optional is empty until loading ends, while a null pointer
    // inside it means that loading ended without a service.
    std::optional<std::shared_ptr<NeuralService>> loaded;
    Task<void> root =
        start(NeuralService::load(std::move(files), loop, std::move(serviceOptions)),
              [&](TaskResult<std::shared_ptr<NeuralService>> result) { loaded = result.take(); });
    EXPECT_TRUE(loop->runUntil([&] { return loaded.has_value(); }));
    return loaded.value_or(nullptr);
  }

  // Runs a task to its end on the loop; the error text, or the value.
  template <class T>
  std::variant<T, std::string> await(Task<T> task) {
    // Empty while the task is running, which is what the loop waits on. Only exceptions derived
    // from std::exception become text; if the loop gives up first, the caller gets "never
    // finished" instead of a value.
    std::optional<std::variant<T, std::string>> outcome;
    Task<void> root = start(std::move(task), [&](TaskResult<T> result) {
      try {
        outcome = result.take();
      } catch (const std::exception& error) {
        outcome = std::string(error.what());
      }
    });
    EXPECT_TRUE(loop->runUntil([&] { return outcome.has_value(); }));
    return outcome.value_or(std::string("never finished"));
  }
};

// An early decision with a choice of cards.
const PlayContext& someContext() {
  // Recorded once and then reused, so the returned reference stays valid and each call yields the
  // same decision. Tests depend on this when they send someRequest() and judge the answer against
  // someContext().
  static const std::vector<PlayContext> contexts = recordedPlayContexts(12, 5);
  for (const PlayContext& context : contexts)
    if (context.legalCards.size() >= 3 && context.hand.size() >= 6) return context;
  throw std::logic_error("no early decision recorded among " + std::to_string(contexts.size()));
}

Json someRequest() {
  // 10 ms and 4 worlds keep the real search short.
  return playRequest(someContext(), SearchLimits{10ms, 4});
}

TEST(NeuralRequest, CarriesEverythingTheWorkerSearchesWith) {
  for (const PlayContext& original : recordedPlayContexts(2, 3)) {
    const Json request = playRequest(original, SearchLimits{350ms, 48});
    // Goes through text and back, so a value that does not survive being written as JSON would
    // show up as a difference.
    const PlayContext copy = playContextFromRequest(Json::parse(request.dump()));
    EXPECT_EQ(copy.seat, original.seat);
    EXPECT_EQ(copy.hand, original.hand);
    EXPECT_EQ(copy.belief, original.belief);
    EXPECT_EQ(copy.trick, original.trick);
    EXPECT_EQ(copy.legalCards, original.legalCards);
    EXPECT_EQ(copy.declarableMarriages, original.declarableMarriages);
    EXPECT_EQ(copy.trickPoints, original.trickPoints);
    EXPECT_EQ(copy.marriagePoints, original.marriagePoints);
    EXPECT_EQ(copy.contract, original.contract);
    EXPECT_EQ(copy.declarerSeat, original.declarerSeat);
    EXPECT_EQ(copy.trumpDeclarerSeat, original.trumpDeclarerSeat);
    EXPECT_EQ(copy.rules, original.rules);
    EXPECT_EQ(copy.runningScores, original.runningScores);
    EXPECT_EQ(copy.onBarrel, original.onBarrel);
    // The bids are the one field not carried over: the worker sees them as defaults, whatever the
    // original held.
    EXPECT_EQ(copy.bids, (PerSeat<Points>{}));
    const SearchLimits limits = limitsFromRequest(request);
    EXPECT_EQ(limits.budget, 350ms);
    EXPECT_EQ(limits.maxWorlds, 48);
  }
}

TEST(NeuralServiceLoad, AnswersALegalActionWithOrWithoutTheWorldNetwork) {
  for (bool withWorld : {true, false}) {
    ServiceFixture fixture;
    auto service = fixture.load(randomModelFiles(21, withWorld), fixture.options());
    ASSERT_NE(service, nullptr) << withWorld;
    const auto answer = fixture.await(service->chooseAction(someRequest()));
    ASSERT_TRUE(std::holds_alternative<int>(answer)) << std::get<std::string>(answer);
    // An action number alone proves little; it must also convert to a play in the context that was
    // sent.
    EXPECT_TRUE(playForAction(std::get<int>(answer), someContext()).has_value());
    // The world network is optional: doing without it is not even logged.
    EXPECT_TRUE(fixture.log.empty());
  }
}

TEST(NeuralServiceLoad, MissingOrRefusedFilesFallBackWithTheirReason) {
  // Flipping the first byte breaks the file's magic number, so reading stops before any layer.
  ModelFiles corruptHand = randomModelFiles(22);
  (*corruptHand.hand)[0] ^= 0xFF;
  ModelFiles wrongShape = randomModelFiles(22);
  // A well-formed net that chains, but with 3 outputs where the hand net needs 2: it fails the
  // check of its role, not that of the file format.
  wrongShape.hand = randomNetBytes("130:8:relu,8:3", 1);
  ModelFiles noPlay = randomModelFiles(22);
  // A missing file is logged as "unavailable", in contrast to the "refused" of a file that was
  // read and rejected.
  noPlay.play.reset();
  struct Case {
    const char* name;
    ModelFiles files;
    std::string logged;
  };
  const Case cases[] = {
      {"corrupt hand", corruptHand,
       "neural model refused: not a LNN1 model file — falling back to the classical AI"},
      {"hand shape", wrongShape,
       "neural model refused: hand net has 3 outputs, expected 2 — falling back to the classical "
       "AI"},
      {"no play file", noPlay,
       "neural model unavailable: the play or hand model file is missing — falling back to the "
       "classical AI"},
  };
  for (const Case& test : cases) {
    ServiceFixture fixture;
    EXPECT_EQ(fixture.load(test.files, fixture.options()), nullptr) << test.name;
    // Compares the whole log, so a second line would fail as well.
    EXPECT_EQ(fixture.log, std::vector<std::string>{test.logged}) << test.name;
  }
}

TEST(NeuralServiceLoad, AWorkerThatNeverStartsIsGivenUp) {
  ServiceFixture fixture;
  NeuralServiceOptions options = fixture.options([](const ModelFiles&) -> WorkerAnswer {
    // The factory itself is slow: 300 ms against the start time-out of 50 ms set below. The answer
    // function it returns is not reached.
    std::this_thread::sleep_for(300ms);
    return [](const Json&) { return 0; };
  });
  options.startTimeout = 50ms;
  EXPECT_EQ(fixture.load(randomModelFiles(23), std::move(options)), nullptr);
  EXPECT_EQ(fixture.log, std::vector<std::string>{"neural model unavailable: the neural worker "
                                                  "never started — falling back to the classical "
                                                  "AI"});
}

TEST(NeuralServiceWorker, RunsOnItsOwnNamedThread) {
  ServiceFixture fixture;
  // Shared pointers captured by value keep these alive for the worker thread. The name is a plain
  // string, so reading it after load relies on the factory having finished by then.
  auto name = std::make_shared<std::string>();
  const auto caller = std::this_thread::get_id();
  auto sameThread = std::make_shared<std::atomic<bool>>(true);
  auto service = fixture.load(randomModelFiles(24),
                              fixture.options([=](const ModelFiles& files) -> WorkerAnswer {
                                char buffer[32] = "";
#if defined(__linux__)
                                pthread_getname_np(pthread_self(), buffer, sizeof buffer);
#endif
                                *name = buffer;
                                *sameThread = std::this_thread::get_id() == caller;
                                return neuralSearchWorker(files);
                              }));
  ASSERT_NE(service, nullptr);
  EXPECT_FALSE(*sameThread);
#if defined(__linux__)
  // Linux allows 15 characters in a thread name; this one has 13 and is not cut.
  EXPECT_EQ(*name, "ledrin-neural");
#endif
}

TEST(NeuralServiceWorker, ADeadWorkerFailsEveryRequest) {
  ServiceFixture fixture;
  auto service = fixture.load(randomModelFiles(25), fixture.options([](const ModelFiles&) {
    // The factory succeeds, so the service loads normally and the failure comes only with the
    // first request.
    return WorkerAnswer([](const Json&) -> int { throw std::runtime_error("search crashed"); });
  }));
  ASSERT_NE(service, nullptr);
  // The request that meets the crash is told that the worker died; later ones are refused at once
  // as not running.
  EXPECT_EQ(fixture.await(service->chooseAction(someRequest())),
            (std::variant<int, std::string>(std::string(NeuralService::kDied))));
  EXPECT_TRUE(service->isDead());
  EXPECT_EQ(fixture.await(service->chooseAction(someRequest())),
            (std::variant<int, std::string>(std::string(NeuralService::kNotRunning))));
}

TEST(NeuralServiceWorker, ALateAnswerIsDroppedAndTheNextRequestGetsItsOwn) {
  // The first request is answered (3) half a time-out too late; the second, sent as soon as the
  // first failed, is answered (7) at once after it, well within its own time.
  ServiceFixture fixture;
  auto calls = std::make_shared<std::atomic<int>>(0);
  NeuralServiceOptions options = fixture.options([calls](const ModelFiles&) {
    return WorkerAnswer([calls](const Json&) {
      // fetch_add returns the value before the increment, so only the first call sees 0 and takes
      // the slow path.
      if (calls->fetch_add(1) > 0) return 7;
      std::this_thread::sleep_for(450ms);
      return 3;
    });
  });
  // The second request leaves at about 300 ms, the late 3 arrives at about 450 ms while it is
  // waiting, and its own 7 follows directly, some 150 ms into its 300 ms. Without matching answers
  // to requests, the 3 would be taken for the second.
  options.answerTimeout = 300ms;
  auto service = fixture.load(randomModelFiles(26), std::move(options));
  ASSERT_NE(service, nullptr);
  EXPECT_EQ(fixture.await(service->chooseAction(someRequest())),
            (std::variant<int, std::string>(std::string(NeuralService::kNoAnswer))));
  // Unlike an exception, a time-out does not end the worker: the service stays usable.
  EXPECT_FALSE(service->isDead());
  EXPECT_EQ(fixture.await(service->chooseAction(someRequest())),
            (std::variant<int, std::string>(7)));
}

TEST(NeuralServiceWorker, DisposingFailsWhatIsPending) {
  ServiceFixture fixture;
  auto service = fixture.load(randomModelFiles(27), fixture.options([](const ModelFiles&) {
    return WorkerAnswer([](const Json&) {
      // Long enough for the request to be still unanswered when dispose is called.
      std::this_thread::sleep_for(50ms);
      return 0;
    });
  }));
  ASSERT_NE(service, nullptr);
  std::optional<std::string> failure;
  Task<void> root = start(service->chooseAction(someRequest()), [&](TaskResult<int> result) {
    try {
      result.take();
    } catch (const std::exception& error) {
      failure = error.what();
    }
  });
  service->dispose();
  // The loop has not been run since the request was sent, so dispose itself must deliver the
  // failure before it returns.
  EXPECT_EQ(failure, std::string(NeuralService::kDisposed));
  EXPECT_EQ(fixture.await(service->chooseAction(someRequest())),
            (std::variant<int, std::string>(std::string(NeuralService::kNotRunning))));
}

TEST(NeuralSeat, PlaysTheWorkersActionOrSearchesItself) {
  struct Case {
    const char* name;
    std::function<int(const Json&)> worker;
    int localSearches;
  };
  // A card index without the added 24 is the plain play of that card, legal here by choice.
  const int legal = someContext().legalCards.front().index();
  // 47 is 23 + 24, card 23 with a declaration, which this decision does not allow. The slow worker
  // needs 200 ms against the 50 ms time-out below, so even its legal answer comes too late and the
  // seat searches once itself.
  const Case cases[] = {
      {"answers", [=](const Json&) { return legal; }, 0},
      {"illegal action", [](const Json&) { return 47; }, 1},
      {"dies", [](const Json&) -> int { throw std::runtime_error("gone"); }, 1},
      {"too slow",
       [=](const Json&) {
         std::this_thread::sleep_for(200ms);
         return legal;
       },
       1},
  };
  for (const Case& test : cases) {
    ServiceFixture fixture;
    NeuralServiceOptions options =
        fixture.options([&](const ModelFiles&) { return WorkerAnswer(test.worker); });
    options.answerTimeout = 50ms;
    auto service = fixture.load(randomModelFiles(28), std::move(options));
    ASSERT_NE(service, nullptr);
    NeuralSeat seat(service, GameRandom(5));
    const auto answer = fixture.await(seat.play(someContext()));
    ASSERT_TRUE(std::holds_alternative<Play>(answer)) << test.name;
    EXPECT_TRUE(contains(someContext().legalCards, std::get<Play>(answer).card)) << test.name;
    // The exact card is known only when the worker's action is used; a local search may settle on
    // another legal one.
    if (test.localSearches == 0) {
      EXPECT_EQ(std::get<Play>(answer).card.index(), legal);
    }
    EXPECT_EQ(seat.localSearches(), test.localSearches) << test.name;
  }
}

}  // namespace
}  // namespace ledrin
