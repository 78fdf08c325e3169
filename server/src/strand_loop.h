#pragma once

// The owner loop of one room: the room's game flow runs on an Asio strand, so that everything a
// room does (its engine, its seats, the answers that arrive for it) happens one piece at a time
// without a lock, while different rooms run in parallel on the server's threads.

#include <utility>  // before Boost: Asio 1.74 with g++ 12 needs it

#include <boost/asio/any_io_executor.hpp>
#include <boost/asio/strand.hpp>

#include "owner_loop.h"

namespace ledrin::server {

using Strand = boost::asio::strand<boost::asio::any_io_executor>;

class StrandLoop final : public OwnerLoop {
 public:
  explicit StrandLoop(Strand strand) : _strand(std::move(strand)) {}

  void post(std::function<void()> work) override;
  void postAfter(std::chrono::milliseconds delay, std::function<void()> work) override;

  const Strand& strand() const { return _strand; }

 private:
  Strand _strand;
};

}  // namespace ledrin::server
