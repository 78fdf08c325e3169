#pragma once

// The one kind of HTTP answer the server gives (the health and metrics endpoint, and a refused
// upgrade): plain text, and the connection closes after it.

#include <utility>  // before Boost: Asio 1.74 with g++ 12 needs it

#include <boost/beast/http.hpp>
#include <string>

namespace ledrin::server {

inline boost::beast::http::response<boost::beast::http::string_body> plainTextAnswer(
    unsigned version, boost::beast::http::status status, std::string body) {
  namespace http = boost::beast::http;
  http::response<http::string_body> response;
  response.version(version);
  response.keep_alive(false);
  response.set(http::field::content_type, "text/plain; version=0.0.4; charset=utf-8");
  response.result(status);
  response.body() = std::move(body);
  response.prepare_payload();
  return response;
}

}  // namespace ledrin::server
