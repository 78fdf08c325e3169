#pragma once

// The numbers behind the server's health endpoint, rendered in the Prometheus text exposition
// format (version 0.0.4). Registering takes a lock; updating a metric is one atomic operation, so
// rooms and connections on any thread update freely and a scrape never stops them.

#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace ledrin::server {

// Label names and values of one series, in the order they are written.
using MetricLabels = std::vector<std::pair<std::string, std::string>>;

class Counter {
 public:
  void inc(std::uint64_t by = 1) { _value.fetch_add(by, std::memory_order_relaxed); }
  std::uint64_t value() const { return _value.load(std::memory_order_relaxed); }

 private:
  std::atomic<std::uint64_t> _value{0};
};

class Gauge {
 public:
  void set(double value) { _value.store(value, std::memory_order_relaxed); }
  void add(double by) { _value.fetch_add(by, std::memory_order_relaxed); }
  double value() const { return _value.load(std::memory_order_relaxed); }

 private:
  std::atomic<double> _value{0};
};

// Observations in seconds, counted into fixed buckets. Each bucket is counted on its own and the
// cumulative counts are formed when rendering, so an observation is two atomic additions.
class Histogram {
 public:
  // Upper bounds, finite and strictly increasing; +Inf is implicit. Throws std::invalid_argument.
  explicit Histogram(std::vector<double> bounds);

  // A value equal to a bound falls into that bound's bucket. NaN is ignored.
  void observe(double seconds);
  template <class Rep, class Period>
  void observe(std::chrono::duration<Rep, Period> elapsed) {
    observe(std::chrono::duration<double>(elapsed).count());
  }

  const std::vector<double>& bounds() const { return _bounds; }
  // Observations up to each bound, then up to +Inf (the total count).
  std::vector<std::uint64_t> cumulativeCounts() const;
  double sum() const { return _sum.load(std::memory_order_relaxed); }

 private:
  std::vector<double> _bounds;
  std::unique_ptr<std::atomic<std::uint64_t>[]> _counts;  // one per bound, then the +Inf bucket
  std::atomic<double> _sum{0};
};

class MetricsRegistry {
 public:
  // The value of the Content-Type header for `render()`.
  static constexpr std::string_view kContentType = "text/plain; version=0.0.4; charset=utf-8";

  // The metric with this name and labels, registered on first use; later calls with the same name
  // and labels return the same object (and their help text is ignored). A name already used by
  // another type, a bad name, or a histogram registered again with other bounds throws
  // std::invalid_argument. Returned references live as long as the registry.
  Counter& counter(std::string_view name, std::string_view help, const MetricLabels& labels = {});
  Gauge& gauge(std::string_view name, std::string_view help, const MetricLabels& labels = {});
  Histogram& histogram(std::string_view name, std::string_view help, std::vector<double> bounds);

  // Families in the order they were registered, each with its HELP and TYPE lines once and its
  // series in the order they were registered.
  std::string render() const;

 private:
  using Metric =
      std::variant<std::unique_ptr<Counter>, std::unique_ptr<Gauge>, std::unique_ptr<Histogram>>;
  struct Series {
    MetricLabels labels;
    Metric metric;
  };
  struct Family {
    std::string name;
    std::string help;
    std::size_t type = 0;  // the index of the Metric alternative
    std::vector<Series> series;
  };

  // Finds or registers the series; `fresh` becomes its metric when it is new.
  template <class T>
  T& _metric(std::string_view name, std::string_view help, const MetricLabels& labels,
             std::unique_ptr<T> fresh);
  static void _render(std::string& out, const Family& family, const Series& series);

  mutable std::mutex _mutex;
  std::vector<Family> _families;
};

}  // namespace ledrin::server
