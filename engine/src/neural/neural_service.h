#pragma once

// The background worker of the neural player. The play search takes up to 600 ms; it runs on a
// worker thread named "ledrin-neural" so that the table stays responsive. The worker shares no
// memory with its owner: it builds its own model from copies of the file bytes, receives requests
// as plain JSON messages [id, request] through a queue, and hands each answer [id, action] to the
// owner's loop, where it completes the waiting question. A worker that dies, never starts, or does
// not answer in time costs only speed: each seat then searches on its own thread.
//
// States: loading → running → dead (worker died or the service was disposed). A dead service
// fails every request at once.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "../controller.h"
#include "../owner_loop.h"
#include "../rules.h"
#include "../task.h"
#include "search.h"

namespace ledrin {

// The bytes of the three model files; the world network is optional.
struct ModelFiles {
  std::optional<std::vector<std::uint8_t>> hand;
  std::optional<std::vector<std::uint8_t>> play;
  std::optional<std::vector<std::uint8_t>> world;
};

inline constexpr std::string_view kHandModelFile = "hand.bin";
inline constexpr std::string_view kPlayModelFile = "play.bin";
inline constexpr std::string_view kWorldModelFile = "world.bin";

// Reads "hand.bin", "play.bin" and "world.bin" from `directory`; a file that cannot be read counts
// as missing.
ModelFiles readModelFiles(const std::filesystem::path& directory);

// The request message for a play decision (the keys the worker reads back), and the worker's
// reconstruction of the context from it. The reconstruction's bids and declared marriages are
// zeros: the worker does not judge layouts against the auction.
Json playRequest(const PlayContext& context, const SearchLimits& limits);
PlayContext playContextFromRequest(const Json& request);
SearchLimits limitsFromRequest(const Json& request);

// What runs on the worker: answers one request with an action. Built on the worker's thread
// from its own copy of the model files.
using WorkerAnswer = std::function<int(const Json& request)>;
using WorkerFactory = std::function<WorkerAnswer(const ModelFiles& files)>;

// The worker of the application: its own model, a leaf evaluator over its world network (the
// material one without), a generator seeded 20260713, and the neural search.
WorkerAnswer neuralSearchWorker(const ModelFiles& files);

struct NeuralServiceOptions {
  std::chrono::milliseconds startTimeout{10'000};
  std::chrono::milliseconds answerTimeout{5'000};
  // Where refusals and failures are logged; standard error when empty.
  std::function<void(std::string_view)> log;
  // The worker's body; the neural search when empty.
  WorkerFactory worker;
};

class NeuralService : public std::enable_shared_from_this<NeuralService> {
 public:
  static constexpr std::string_view kDied = "the neural worker died";
  static constexpr std::string_view kNeverStarted = "the neural worker never started";
  static constexpr std::string_view kNotRunning = "the neural worker is not running";
  static constexpr std::string_view kNoAnswer = "the neural worker did not answer in time";
  static constexpr std::string_view kDisposed = "the neural worker was disposed";

  // Validates the files on the owner's thread and starts the worker. Answers nothing (and logs
  // why) when the play or hand file is missing, a file is refused, or the worker fails to start.
  static Task<std::shared_ptr<NeuralService>> load(ModelFiles files,
                                                   std::shared_ptr<OwnerLoop> loop,
                                                   NeuralServiceOptions options = {});

  ~NeuralService();
  NeuralService(const NeuralService&) = delete;
  NeuralService& operator=(const NeuralService&) = delete;

  // The worker's action for a request; fails with one of the texts above.
  Task<int> chooseAction(Json request);
  void dispose();

  bool isDead() const { return _dead; }
  // The owner's copy of the networks, for the seats' local decisions.
  const std::shared_ptr<NeuralModel>& model() const { return _model; }

 private:
  struct Channel;
  NeuralService(std::shared_ptr<NeuralModel> model, std::shared_ptr<OwnerLoop> loop,
                NeuralServiceOptions options);

  static void _workerMain(std::shared_ptr<Channel> requests, ModelFiles files,
                          WorkerFactory factory, std::shared_ptr<OwnerLoop> loop,
                          std::weak_ptr<NeuralService> owner);
  void _start(ModelFiles files);
  void _workerStarted();
  void _answered(std::int64_t id, int action);
  void _fail(std::int64_t id, std::string_view reason);
  void _markDead(std::string_view reason);

  std::shared_ptr<NeuralModel> _model;
  std::shared_ptr<OwnerLoop> _loop;
  NeuralServiceOptions _options;
  std::shared_ptr<Channel> _requests;
  std::thread _worker;
  Completer<void> _started;
  std::map<std::int64_t, Completer<int>> _pending;
  std::int64_t _nextId = 0;
  bool _dead = false;
};

// A master seat: play decisions go to the worker with a budget by hand size, everything else is
// decided at once by the seat's own neural player, which also plays whenever the worker fails.
class NeuralSeat : public PlayerController {
 public:
  NeuralSeat(std::shared_ptr<NeuralService> service, GameRandom random);

  Task<Bid> bid(BidContext context) override;
  Task<bool> wantsHiddenGame(HiddenGameContext context) override;
  Task<bool> wantsToUnhide(UnhideContext context) override;
  Task<bool> wantsToDistribute(DiscardContext context) override;
  Task<CardGifts> discard(DiscardContext context) override;
  Task<std::optional<Points>> raiseContract(RaiseContext context) override;
  Task<Play> play(PlayContext context) override;

  // Play decisions the seat searched itself because the worker failed.
  int localSearches() const { return _localSearches; }

 private:
  std::shared_ptr<NeuralService> _service;
  std::unique_ptr<class NeuralAi> _ai;
  int _localSearches = 0;
};

}  // namespace ledrin
