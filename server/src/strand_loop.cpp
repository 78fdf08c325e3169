#include "strand_loop.h"

#include <memory>

#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>

namespace ledrin::server {

void StrandLoop::post(std::function<void()> work) {
  boost::asio::post(_strand, std::move(work));
}

void StrandLoop::postAfter(std::chrono::milliseconds delay, std::function<void()> work) {
  // The timer owns itself through the handler, which keeps it alive until it fires.
  auto timer = std::make_shared<boost::asio::steady_timer>(_strand, delay);
  timer->async_wait([timer, work = std::move(work)](const boost::system::error_code& error) {
    if (!error) work();
  });
}

}  // namespace ledrin::server
