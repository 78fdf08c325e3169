/*
 * Exercises the metrics registry through its public calls: exact text output, identity of metrics,
 * refused registrations and concurrent updates. Each test builds its own registry, registers
 * metrics, updates them through the references it gets back, and reads the result from render() or
 * from the metrics' own accessors.
 */
#include "metrics.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <thread>
#include <vector>

namespace ledrin::server {
namespace {

TEST(MetricsRegistryTest, RendersTheTextExpositionFormat) {
  MetricsRegistry registry;
  // The family keeps the help of its first registration, so the text "ignored" passed later must
  // not appear in the output.
  registry.counter("ledrin_errors_total", "Errors sent to clients.", {{"kind", "illegal_move"}})
      .inc(3);
  registry.gauge("ledrin_rooms", "Open rooms.").set(2);
  // Registered after the gauge, it still joins its family's lines.
  registry.counter("ledrin_errors_total", "ignored", {{"kind", "odd \"kind\"\\\n"}}).inc();
  registry.gauge("ledrin_load", "Help with a \\ and\na line feed.").set(0.25);
  // Binary fractions, so the sum is exact; 0.5 sits on a bound and counts in that bucket.
  Histogram& latency = registry.histogram("ledrin_answer_latency_seconds",
                                          "From an answer to the next request.", {0.25, 0.5, 1});
  // Buckets are cumulative: 0.125 gives 1 at bound 0.25, 0.5 makes 2 at 0.5, 0.75 makes 3 at 1,
  // and 2.0 is above every bound, so only +Inf reaches 4. The sum is 3.375.
  for (double seconds : {0.125, 0.5, 0.75, 2.0}) latency.observe(seconds);

  // The whole text is compared, so families must come out in order of first registration, not by
  // name, and whole numbers without a decimal point.
  EXPECT_EQ(registry.render(),
            "# HELP ledrin_errors_total Errors sent to clients.\n"
            "# TYPE ledrin_errors_total counter\n"
            "ledrin_errors_total{kind=\"illegal_move\"} 3\n"
            "ledrin_errors_total{kind=\"odd \\\"kind\\\"\\\\\\n\"} 1\n"
            "# HELP ledrin_rooms Open rooms.\n"
            "# TYPE ledrin_rooms gauge\n"
            "ledrin_rooms 2\n"
            "# HELP ledrin_load Help with a \\\\ and\\na line feed.\n"
            "# TYPE ledrin_load gauge\n"
            "ledrin_load 0.25\n"
            "# HELP ledrin_answer_latency_seconds From an answer to the next request.\n"
            "# TYPE ledrin_answer_latency_seconds histogram\n"
            "ledrin_answer_latency_seconds_bucket{le=\"0.25\"} 1\n"
            "ledrin_answer_latency_seconds_bucket{le=\"0.5\"} 2\n"
            "ledrin_answer_latency_seconds_bucket{le=\"1\"} 3\n"
            "ledrin_answer_latency_seconds_bucket{le=\"+Inf\"} 4\n"
            "ledrin_answer_latency_seconds_sum 3.375\n"
            "ledrin_answer_latency_seconds_count 4\n");
}

TEST(MetricsRegistryTest, SameNameAndLabelsGiveTheSameMetric) {
  MetricsRegistry registry;
  Counter& first = registry.counter("ledrin_errors_total", "Errors.", {{"kind", "room_full"}});
  // Addresses are compared, because equal values would not show that both calls reach one object.
  EXPECT_EQ(&registry.counter("ledrin_errors_total", "Errors.", {{"kind", "room_full"}}), &first);
  EXPECT_NE(&registry.counter("ledrin_errors_total", "Errors.", {{"kind", "room_not_found"}}),
            &first);
  Histogram& histogram = registry.histogram("ledrin_wait_seconds", "Waits.", {1, 2});
  EXPECT_EQ(&registry.histogram("ledrin_wait_seconds", "Waits.", {1, 2}), &histogram);
}

TEST(MetricsRegistryTest, RefusesConflictsAndBadNames) {
  MetricsRegistry registry;
  registry.counter("ledrin_matches_total", "Matches.");
  registry.histogram("ledrin_wait_seconds", "Waits.", {1, 2});
  EXPECT_THROW(registry.gauge("ledrin_matches_total", "Matches."), std::invalid_argument);
  EXPECT_THROW(registry.histogram("ledrin_wait_seconds", "Waits.", {1, 3}), std::invalid_argument);
  EXPECT_THROW(registry.counter("2fast", "x"), std::invalid_argument);
  EXPECT_THROW(registry.counter("ledrin-dash", "x"), std::invalid_argument);
  EXPECT_THROW(registry.counter("", "x"), std::invalid_argument);
  // The metric name is valid here and in the next check, so only the label name can cause the
  // refusal.
  EXPECT_THROW(registry.counter("ok_total", "x", {{"bad-label", "v"}}), std::invalid_argument);
  EXPECT_THROW(registry.counter("ok_total", "x", {{"__reserved", "v"}}), std::invalid_argument);
  // Bounds must strictly increase, so both a descending pair and a repeated bound are refused.
  EXPECT_THROW(registry.histogram("h1", "x", {2, 1}), std::invalid_argument);
  EXPECT_THROW(registry.histogram("h2", "x", {1, 1}), std::invalid_argument);
  // Rendering writes a +Inf bucket after the given bounds, and an explicit infinite bound would
  // duplicate it.
  EXPECT_THROW(registry.histogram("h3", "x", {1, std::numeric_limits<double>::infinity()}),
               std::invalid_argument);
  // Nothing of the refused registrations shows.
  EXPECT_EQ(registry.render().find("ok_total"), std::string::npos);
}

TEST(MetricsRegistryTest, UpdatesFromTwoThreadsAllCount) {
  MetricsRegistry registry;
  Counter& counter = registry.counter("ledrin_decisions_total", "Decisions.");
  Gauge& gauge = registry.gauge("ledrin_connections", "Connections.");
  Histogram& histogram = registry.histogram("ledrin_latency_seconds", "Latency.", {0.5});
  constexpr int kEach = 50000;
  auto work = [&] {
    for (int i = 0; i < kEach; ++i) {
      counter.inc();
      gauge.add(1);
      histogram.observe(i % 2 == 0 ? 0.25 : 1.0);
      // Registering while the other thread updates and renders must be safe too.
      if (i % 1000 == 0) registry.counter("ledrin_errors_total", "Errors.", {{"kind", "k"}}).inc();
      if (i % 5000 == 0) (void)registry.render();
    }
  };
  std::thread other(work);
  work();
  // The totals are final only once the other thread has ended.
  other.join();

  EXPECT_EQ(counter.value(), 2u * kEach);
  EXPECT_EQ(gauge.value(), 2.0 * kEach);
  // Each thread puts 25000 values under the 0.5 bound, 50000 in all; the second entry is +Inf and
  // counts all 100000.
  EXPECT_EQ(histogram.cumulativeCounts(), (std::vector<std::uint64_t>{kEach, 2 * kEach}));
  // Both observed values are binary fractions, so the sum is exact in whatever order the threads
  // add.
  EXPECT_EQ(histogram.sum(), kEach * 0.25 + kEach * 1.0);
  // Each thread increments this at i = 0, 1000, up to 49000, which is 50 times, so two threads
  // make 100.
  EXPECT_EQ(registry.counter("ledrin_errors_total", "Errors.", {{"kind", "k"}}).value(),
            2u * kEach / 1000);
}

}  // namespace
}  // namespace ledrin::server
