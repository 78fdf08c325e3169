/*
 * Runs the neural search on a worker thread, so that seats can await a card without blocking the
 * thread that owns the game. A seat's play context becomes a Json request, filed under an id and
 * pushed to the channel; the worker rebuilds the context, searches, and posts the action to the
 * owner's loop, which completes the waiting task. The table of pending requests and the started
 * and dead states have no lock, so they must be touched on the owner's side only. When a request
 * fails, by timeout or by the death of the service, the seat searches for itself.
 */
#include "neural_service.h"

#include <condition_variable>
#include <deque>
#include <fstream>
#include <iostream>
#include <iterator>
#include <mutex>
#include <stdexcept>

#if defined(__linux__)
#include <pthread.h>
#endif

#include "neural_ai.h"

namespace ledrin {

namespace {

constexpr std::uint32_t kWorkerSeed = 20260713;
constexpr std::string_view kFallbackNote = " — falling back to the classical AI";

std::optional<std::vector<std::uint8_t>> readFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                  std::istreambuf_iterator<char>());
  if (in.bad()) return std::nullopt;
  return bytes;
}

void nameThisThread(const char* name) {
#if defined(__linux__)
  // Linux takes at most 15 characters plus the terminator; a longer name is refused and the thread
  // keeps its old one.
  pthread_setname_np(pthread_self(), name);
#else
  (void)name;
#endif
}

Json masksJson(const SuitMasks& masks) {
  return Json::array({masks[0], masks[1], masks[2], masks[3]});
}
SuitMasks masksFrom(const Json& json) {
  return {json.at(0).get<std::uint8_t>(), json.at(1).get<std::uint8_t>(),
          json.at(2).get<std::uint8_t>(), json.at(3).get<std::uint8_t>()};
}
template <class T>
Json seatsJson(const PerSeat<T>& values) {
  return Json::array({values[0], values[1], values[2]});
}
template <class T>
PerSeat<T> seatsFrom(const Json& json) {
  return {json.at(0).get<T>(), json.at(1).get<T>(), json.at(2).get<T>()};
}
Json cardIndexes(const Cards& cards) {
  Json list = Json::array();
  for (Card card : cards) list.push_back(card.index());
  return list;
}
Cards cardsFrom(const Json& json) {
  Cards cards;
  for (const Json& index : json) cards.push_back(Card::fromIndex(index.get<int>()));
  return cards;
}

}  // namespace

ModelFiles readModelFiles(const std::filesystem::path& directory) {
  // A file that cannot be opened becomes an empty optional. load insists on the hand and play
  // files and does without the world file.
  return ModelFiles{readFile(directory / kHandModelFile), readFile(directory / kPlayModelFile),
                    readFile(directory / kWorldModelFile)};
}

Json playRequest(const PlayContext& context, const SearchLimits& limits) {
  // The keys written here must match those read by playContextFromRequest and limitsFromRequest,
  // so a new field needs a change on both sides. Cards and suits travel as their indexes.
  const Belief& belief = context.belief;
  Json plays = Json::array();
  for (const PlayedCard& play : context.trick.plays())
    plays.push_back(Json::array({play.seat, play.card.index()}));
  Json declarable = Json::array();
  for (Suit suit : context.declarableMarriages) declarable.push_back(suitIndex(suit));
  // Null keeps a missing value apart from seat 0.
  const auto optional = [](const auto& value) { return value ? Json(int(*value)) : Json(nullptr); };
  Json request = Json::object();
  request["seat"] = context.seat;
  request["hand"] = cardIndexes(context.hand);
  request["beliefHand"] = Json::array(
      {masksJson(belief.hand[0]), masksJson(belief.hand[1]), masksJson(belief.hand[2])});
  request["beliefPool"] = masksJson(belief.pool);
  request["beliefKnown"] = seatsJson(belief.known);
  request["beliefTotal"] = seatsJson(belief.total);
  request["poolCount"] = belief.poolCount;
  request["leader"] = context.trick.leader;
  request["trump"] = context.trick.trump ? Json(suitIndex(*context.trick.trump)) : Json(nullptr);
  request["plays"] = std::move(plays);
  request["legal"] = cardIndexes(context.legalCards);
  request["declarable"] = std::move(declarable);
  request["trickPoints"] = seatsJson(context.trickPoints);
  request["marriagePoints"] = seatsJson(context.marriagePoints);
  request["contract"] = context.contract;
  request["declarerSeat"] = context.declarerSeat;
  request["trumpDeclarerSeat"] = optional(context.trumpDeclarerSeat);
  request["rules"] = context.rules.toJson();
  request["runningScores"] = seatsJson(context.runningScores);
  request["onBarrel"] = seatsJson(context.onBarrel);
  request["goldenDeal"] = context.goldenDeal;
  request["hiddenGame"] = context.hiddenGame;
  request["budgetMs"] =
      std::chrono::duration_cast<std::chrono::milliseconds>(limits.budget).count();
  request["maxWorlds"] = limits.maxWorlds;
  return request;
}

PlayContext playContextFromRequest(const Json& request) {
  PlayContext context;
  context.seat = request.at("seat").get<int>();
  context.hand = SharedCards(cardsFrom(request.at("hand")));
  // The belief's seat is not sent separately but taken from `seat`, and the one pool sent fills
  // both the belief and the context's own copy.
  Belief belief(context.seat);
  for (int seat = 0; seat < kSeatCount; ++seat)
    belief.hand[seat] = masksFrom(request.at("beliefHand").at(seat));
  belief.pool = masksFrom(request.at("beliefPool"));
  belief.known = seatsFrom<int>(request.at("beliefKnown"));
  belief.total = seatsFrom<int>(request.at("beliefTotal"));
  belief.poolCount = request.at("poolCount").get<int>();
  context.belief = belief;
  context.beliefPool = belief.pool;
  const Json& trump = request.at("trump");
  // The trick starts from its leader and trump and is then replayed card by card, in the order the
  // plays were sent.
  context.trick = Trick(request.at("leader").get<int>(),
                        trump.is_null() ? std::nullopt : std::optional(suitAt(trump.get<int>())));
  for (const Json& play : request.at("plays"))
    context.trick.add(play.at(0).get<int>(), Card::fromIndex(play.at(1).get<int>()));
  context.legalCards = cardsFrom(request.at("legal"));
  for (const Json& suit : request.at("declarable"))
    context.declarableMarriages.insert(suitAt(suit.get<int>()));
  context.trickPoints = seatsFrom<Points>(request.at("trickPoints"));
  context.marriagePoints = seatsFrom<Points>(request.at("marriagePoints"));
  context.contract = request.at("contract").get<Points>();
  context.declarerSeat = request.at("declarerSeat").get<int>();
  const Json& trumpDeclarer = request.at("trumpDeclarerSeat");
  if (!trumpDeclarer.is_null()) context.trumpDeclarerSeat = trumpDeclarer.get<int>();
  context.rules = GameRules::fromJson(request.at("rules"));
  context.runningScores = seatsFrom<Points>(request.at("runningScores"));
  context.onBarrel = seatsFrom<bool>(request.at("onBarrel"));
  context.goldenDeal = request.at("goldenDeal").get<bool>();
  context.hiddenGame = request.at("hiddenGame").get<bool>();
  return context;
}

SearchLimits limitsFromRequest(const Json& request) {
  return SearchLimits{std::chrono::milliseconds(request.at("budgetMs").get<std::int64_t>()),
                      request.at("maxWorlds").get<int>()};
}

WorkerAnswer neuralSearchWorker(const ModelFiles& files) {
  struct Worker {
    NeuralModel model;
    GameRandom random{kWorkerSeed};
    std::unique_ptr<NeuralSearch> search;
  };
  std::optional<ModelBytes> world;
  if (files.world) world = ModelBytes(*files.world);
  // The returned function owns the Worker through the shared pointer, so the model, generator and
  // search live as long as it does. The search is created only once the Worker sits at its final
  // address, because it is handed the model and generator inside it. A missing hand or play file
  // makes value() throw, which the worker thread reports as its death.
  auto worker = std::make_shared<Worker>(
      Worker{NeuralModel::fromBytes(files.hand.value(), files.play.value(), world),
             GameRandom(kWorkerSeed), nullptr});
  worker->search = std::make_unique<NeuralSearch>(worker->model, worker->random);
  return [worker](const Json& request) {
    return worker->search->run(playContextFromRequest(request), limitsFromRequest(request)).action;
  };
}

// The request queue from the owner to the worker; the only lock of the neural player, held for
// a push or a pop and never by the game flow while it waits.
struct NeuralService::Channel {
  struct Message {
    std::int64_t id;
    Json request;
  };

  void push(Message message) {
    {
      std::lock_guard lock(mutex);
      queue.push_back(std::move(message));
    }
    ready.notify_one();
  }
  // The next message, or none once the channel is closed.
  std::optional<Message> pop() {
    std::unique_lock lock(mutex);
    ready.wait(lock, [&] { return closed || !queue.empty(); });
    // Closing wins over waiting messages: those still queued are not answered. dispose fails their
    // tasks before it closes the channel, so no seat is left waiting for them.
    if (closed) return std::nullopt;
    Message message = std::move(queue.front());
    queue.pop_front();
    return message;
  }
  void close() {
    {
      std::lock_guard lock(mutex);
      closed = true;
    }
    ready.notify_all();
  }

  std::mutex mutex;
  std::condition_variable ready;
  std::deque<Message> queue;
  bool closed = false;
};

// The worker thread: builds its answer function, reports that it runs, then answers requests in
// arrival order until the channel closes. It reaches its owner only through posted work, which
// finds the service gone if it was destroyed meanwhile; it never holds the service itself, so the
// service is never destroyed on this thread.
void NeuralService::_workerMain(std::shared_ptr<Channel> requests, ModelFiles files,
                                WorkerFactory factory, std::shared_ptr<OwnerLoop> loop,
                                std::weak_ptr<NeuralService> owner) {
  nameThisThread("ledrin-neural");
  // The posted work gets its own copies of `owner` and `call`, since this frame may be gone when
  // it runs. The weak pointer is locked there, on the loop, and not on this thread.
  const auto notify = [&](auto call) {
    loop->post([owner, call] {
      if (auto service = owner.lock()) call(*service);
    });
  };
  try {
    const WorkerAnswer answer = factory(files);
    notify([](NeuralService& service) { service._workerStarted(); });
    while (auto message = requests->pop()) {
      const int action = answer(message->request);
      notify([id = message->id, action](NeuralService& service) { service._answered(id, action); });
    }
  } catch (...) {
    // Reached when the factory or a single search throws. An exception leaving a thread function
    // would end the process; instead the thread finishes and the service fails whatever is
    // waiting.
    notify([](NeuralService& service) { service._markDead(kDied); });
  }
}

NeuralService::NeuralService(std::shared_ptr<NeuralModel> model, std::shared_ptr<OwnerLoop> loop,
                             NeuralServiceOptions options)
    : _model(std::move(model)), _loop(std::move(loop)), _options(std::move(options)) {
  if (!_options.log) _options.log = [](std::string_view line) { std::cerr << line << std::endl; };
  if (!_options.worker) _options.worker = neuralSearchWorker;
}

NeuralService::~NeuralService() {
  dispose();
}

Task<std::shared_ptr<NeuralService>> NeuralService::load(ModelFiles files,
                                                         std::shared_ptr<OwnerLoop> loop,
                                                         NeuralServiceOptions options) {
  // Taken before `options` is moved into the service, because later failures still have to be
  // logged.
  const auto log =
      options.log ? options.log : [](std::string_view line) { std::cerr << line << std::endl; };
  if (!files.play || !files.hand) {
    log(std::string("neural model unavailable: the play or hand model file is missing") +
        std::string(kFallbackNote));
    co_return nullptr;
  }
  std::shared_ptr<NeuralService> service;
  try {
    std::optional<ModelBytes> world;
    if (files.world) world = ModelBytes(*files.world);
    // This model serves the hand decisions and local searches of the seats. The default worker
    // builds its own from the same files, so the two threads do not share one.
    auto model =
        std::make_shared<NeuralModel>(NeuralModel::fromBytes(*files.hand, *files.play, world));
    service.reset(new NeuralService(std::move(model), std::move(loop), std::move(options)));
    // Must come after the reset: _start calls weak_from_this, which gives an empty pointer until a
    // shared pointer owns the service.
    service->_start(std::move(files));
  } catch (const ModelFormatException& refusal) {
    log("neural model refused: " + std::string(refusal.what()) + std::string(kFallbackNote));
    co_return nullptr;
  } catch (const std::exception& error) {
    log("neural model unavailable: " + std::string(error.what()) + std::string(kFallbackNote));
    co_return nullptr;
  }
  try {
    // Resumes when the worker reports that its answer function is built, or throws when the start
    // timeout or the worker's death comes first.
    co_await service->_started;
  } catch (const std::exception& error) {
    log("neural model unavailable: " + std::string(error.what()) + std::string(kFallbackNote));
    service->dispose();
    co_return nullptr;
  }
  co_return service;
}

void NeuralService::_start(ModelFiles files) {
  _requests = std::make_shared<Channel>();
  const std::weak_ptr<NeuralService> self = weak_from_this();
  _worker = std::thread(_workerMain, _requests, std::move(files), _options.worker, _loop, self);
  // The timer holds only a weak pointer and so does not keep the service alive. If the worker has
  // reported in time, the check for completion makes it do nothing.
  _loop->postAfter(_options.startTimeout, [self] {
    if (auto service = self.lock(); service && !service->_started.isCompleted())
      service->_started.completeError(
          std::make_exception_ptr(std::runtime_error(std::string(kNeverStarted))));
  });
}

void NeuralService::_workerStarted() {
  if (!_started.isCompleted()) _started.complete();
}

Task<int> NeuralService::chooseAction(Json request) {
  if (_dead) throw std::runtime_error(std::string(kNotRunning));
  // Ids are not reused, so a late answer cannot reach a newer request: if request 7 times out, its
  // entry is gone and the worker's answer to 7 is dropped.
  const std::int64_t id = _nextId++;
  Completer<int> answer;
  // The copy in the table and the local one share their state: completing the former wakes the
  // await at the end of this function.
  _pending.emplace(id, answer);
  _requests->push(Channel::Message{id, std::move(request)});
  // The timer is not cancelled; after an answer, _fail finds no entry and returns. Its clock
  // starts at the push, so time spent queued behind other requests counts too.
  _loop->postAfter(_options.answerTimeout, [self = weak_from_this(), id] {
    if (auto service = self.lock()) service->_fail(id, kNoAnswer);
  });
  co_return co_await answer;
}

void NeuralService::_answered(std::int64_t id, int action) {
  const auto found = _pending.find(id);
  if (found == _pending.end()) return;  // timed out or failed before the answer came
  // The completer is copied out and its entry erased before it is completed, since completing may
  // resume a coroutine that changes the table while `found` is in use.
  Completer<int> answer = found->second;
  _pending.erase(found);
  answer.complete(action);
}

void NeuralService::_fail(std::int64_t id, std::string_view reason) {
  const auto found = _pending.find(id);
  if (found == _pending.end()) return;
  Completer<int> answer = found->second;
  _pending.erase(found);
  answer.completeError(std::make_exception_ptr(std::runtime_error(std::string(reason))));
}

void NeuralService::_markDead(std::string_view reason) {
  // The first reason wins: disposing of a service whose worker has died leaves the earlier error
  // in place and goes on to close and join.
  if (_dead) return;
  _dead = true;
  const auto error = std::make_exception_ptr(std::runtime_error(std::string(reason)));
  if (!_started.isCompleted()) _started.completeError(error);
  // Answering may resume seats that ask again; they find the service dead.
  auto pending = std::exchange(_pending, {});
  for (auto& [id, answer] : pending) answer.completeError(error);
}

void NeuralService::dispose() {
  // The order matters: waiting tasks are failed, then closing wakes the worker, and only then can
  // the join return. Without the join, destroying a running std::thread would end the process. A
  // second call finds nothing left to do, so the destructor may follow an explicit dispose.
  _markDead(kDisposed);
  if (_requests) _requests->close();
  // A search in progress ends within its budget; the worker then finds the channel closed.
  if (_worker.joinable()) _worker.join();
}

// `service` must not be null, since its model is read at once to build the seat's own player. A
// null result from load therefore cannot be passed on to a seat.
NeuralSeat::NeuralSeat(std::shared_ptr<NeuralService> service, GameRandom random)
    : _service(std::move(service)), _ai(std::make_unique<NeuralAi>(_service->model(), random)) {}

// This and the other hand decisions need network evaluations but no search, so the seat's own
// player answers them on the spot; only play goes to the worker.
Task<Bid> NeuralSeat::bid(BidContext context) {
  return _ai->bid(std::move(context));
}
Task<bool> NeuralSeat::wantsHiddenGame(HiddenGameContext context) {
  return _ai->wantsHiddenGame(std::move(context));
}
Task<bool> NeuralSeat::wantsToUnhide(UnhideContext context) {
  return _ai->wantsToUnhide(std::move(context));
}
Task<bool> NeuralSeat::wantsToDistribute(DiscardContext context) {
  return _ai->wantsToDistribute(std::move(context));
}
Task<CardGifts> NeuralSeat::discard(DiscardContext context) {
  return _ai->discard(std::move(context));
}
Task<std::optional<Points>> NeuralSeat::raiseContract(RaiseContext context) {
  return _ai->raiseContract(std::move(context));
}

Task<Play> NeuralSeat::play(PlayContext context) {
  std::optional<int> action;
  try {
    // The limits by hand size go to the worker only. The seat's own player was built without any,
    // so a local search runs with NeuralAi's defaults.
    action = co_await _service->chooseAction(
        playRequest(context, seatSearchLimits(int(context.hand.size()))));
  } catch (const std::exception&) {
    // Dead, disposed or slow: the seat searches itself.
  }
  // playOrSearch makes the same test, so the counter goes up exactly when the seat has to search
  // for itself.
  if (!action || !playForAction(*action, context)) ++_localSearches;
  co_return _ai->playOrSearch(action, context);
}

}  // namespace ledrin
