// What a connection sends before the WebSocket upgrade: the request is parsed with the limits the
// session sets (8 KiB of header, no body), then handled as the session handles it: an upgrade's
// target names a room or is refused as malformed, a trusted proxy's "X-Forwarded-For" names the
// client, and anything else is a GET of the health and metrics endpoint, answered with a response
// that must serialize. A refused request only drops the connection.
//
// The session reads with Asio's coroutines, which clang 14 does not build (see server/); the
// steps after the read are the session's own, on the parsed request, without a socket.

#include <utility>  // before Boost: Asio 1.74 with g++ 12 needs it

#include <boost/asio/buffer.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket/rfc6455.hpp>
#include <sstream>

#include "address_table.h"
#include "fuzz_input.h"
#include "http_answer.h"
#include "protocol/room_address.h"
#include "server_stats.h"

namespace {

using namespace ledrin;
namespace http = boost::beast::http;

void answer(const http::request<http::string_body>& request, http::status status,
            std::string body) {
  std::ostringstream written;
  written << server::plainTextAnswer(request.version(), status, std::move(body));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace ledrin;
  static const server::ServerStats stats;
  http::request_parser<http::string_body> parser;
  parser.header_limit(8 * 1024);
  parser.body_limit(0);
  boost::beast::error_code error;
  std::size_t used = 0;
  while (used < size && !parser.is_done() && !error)
    used += parser.put(boost::asio::buffer(data + used, size - used), error);
  if (error == http::error::need_more) {
    error = {};
    parser.put_eof(error);
  }
  if (error || !parser.is_done()) return 0;
  const http::request<http::string_body> request = parser.release();

  if (!boost::beast::websocket::is_upgrade(request)) {
    std::optional<std::string> body;
    if (request.method() == http::verb::get) body = stats.answerGet(request.target());
    if (body)
      answer(request, http::status::ok, std::move(*body));
    else
      answer(request, http::status::not_found, "not found\n");
    return 0;
  }
  const AddressedRoom room = addressedRoom(request.target());
  if (room.kind == AddressedRoom::Kind::malformed) {
    answer(request, http::status::bad_request, "malformed room code in the address\n");
    return 0;
  }
  fuzz::require(room.kind == AddressedRoom::Kind::none || !room.code.empty(),
                "a named room has a code");
  const auto [begin, end] = request.equal_range("X-Forwarded-For");
  for (auto field = begin; field != end; ++field) {
    const std::optional<std::string> client = server::forwardedClientAddress(field->value());
    fuzz::require(!client || *client == server::forwardedClientAddress(*client),
                  "a forwarded address reads back as itself");
  }
  return 0;
}
