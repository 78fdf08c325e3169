/*
 * Keeps named counters, gauges and histograms and renders them as Prometheus text. Registration
 * checks the names, then finds or creates a family (one name, one type) and within it a series
 * (one set of labels) under the registry's lock, and hands out a reference to the metric. Callers
 * update through that reference without the lock. `render` takes the lock to walk the families and
 * reads the current values with relaxed atomic loads, so a scrape is no exact snapshot across
 * metrics.
 */
#include "metrics.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <stdexcept>

namespace ledrin::server {

namespace {

// Indexed by `Family::type`, so the order must match the alternatives of
// `MetricsRegistry::Metric`.
constexpr std::string_view kTypeNames[] = {"counter", "gauge", "histogram"};

// Digits are refused in the first position: "http_2xx" passes, "2xx" fails at its first character.
// Colons are for metric names, not for label names.
bool isNameChar(char c, bool first, bool colonAllowed) {
  const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
  return letter || (colonAllowed && c == ':') || (!first && c >= '0' && c <= '9');
}

bool validName(std::string_view name, bool colonAllowed) {
  if (name.empty()) return false;
  for (std::size_t i = 0; i < name.size(); ++i)
    if (!isNameChar(name[i], i == 0, colonAllowed)) return false;
  return true;
}

// Runs before the registry is touched, so a bad name leaves no half-registered family behind.
void checkNames(std::string_view name, const MetricLabels& labels) {
  if (!validName(name, true)) throw std::invalid_argument("bad metric name: " + std::string(name));
  for (const auto& [label, value] : labels)
    // Names starting with "__" are reserved for the scraper.
    if (!validName(label, false) || label.starts_with("__"))
      throw std::invalid_argument("bad label name: " + label);
}

// `to_chars` does not depend on the locale, so the decimal separator stays a point. NaN and the
// infinities are spelled out first, because the format wants "NaN", "+Inf" and "-Inf" where
// `to_chars` would write "nan" and "inf".
std::string number(double value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "+Inf" : "-Inf";
  char text[32];
  // The shortest text that reads back as the same double: 0.005, 3, 1e-05.
  const auto end = std::to_chars(text, text + sizeof text, value).ptr;
  return std::string(text, end);
}

// Label values escape backslash, double quote and line feed; help texts the first and the last.
void appendEscaped(std::string& out, std::string_view text, bool quotes) {
  for (char c : text) {
    if (c == '\\')
      out += "\\\\";
    else if (c == '\n')
      out += "\\n";
    else if (c == '"' && quotes)
      out += "\\\"";
    else
      out += c;
  }
}

// Writes one line such as `name{a="x",b="y"} 3`; without labels the braces are left out. Names are
// copied as they are, which relies on `checkNames` having passed them, while values are escaped.
void appendSample(std::string& out, std::string_view name, const MetricLabels& labels,
                  std::string_view value) {
  out += name;
  if (!labels.empty()) {
    out += '{';
    for (std::size_t i = 0; i < labels.size(); ++i) {
      if (i > 0) out += ',';
      out += labels[i].first;
      out += "=\"";
      appendEscaped(out, labels[i].second, true);
      out += '"';
    }
    out += '}';
  }
  out += ' ';
  out += value;
  out += '\n';
}

}  // namespace

// Allocates one counter more than there are bounds; the extra last slot is the +Inf bucket.
// `make_unique` value-initializes the array, so the counts start at zero.
Histogram::Histogram(std::vector<double> bounds)
    : _bounds(std::move(bounds)),
      _counts(std::make_unique<std::atomic<std::uint64_t>[]>(_bounds.size() + 1)) {
  // Writing the comparison as `!(a < b)` refuses equal neighbours as well as falling ones.
  for (std::size_t i = 0; i < _bounds.size(); ++i)
    if (!std::isfinite(_bounds[i]) || (i > 0 && !(_bounds[i - 1] < _bounds[i])))
      throw std::invalid_argument("histogram bounds must be finite and strictly increasing");
}

// `lower_bound` finds the first bound not below the value. With bounds {0.1, 0.5, 1}, 0.5 goes to
// slot 1, 0.7 to slot 2, and 3 lies past the end, in slot 3, the +Inf bucket. A NaN must be
// dropped first, since it would turn the sum into NaN for good.
void Histogram::observe(double seconds) {
  if (std::isnan(seconds)) return;
  const auto bucket = std::lower_bound(_bounds.begin(), _bounds.end(), seconds) - _bounds.begin();
  _counts[static_cast<std::size_t>(bucket)].fetch_add(1, std::memory_order_relaxed);
  _sum.fetch_add(seconds, std::memory_order_relaxed);
}

// A running total over the separate buckets: counts of {2, 0, 1, 4} come out as {2, 2, 3, 7}. The
// result never decreases from one entry to the next, even while other threads observe.
std::vector<std::uint64_t> Histogram::cumulativeCounts() const {
  std::vector<std::uint64_t> out(_bounds.size() + 1);
  std::uint64_t total = 0;
  for (std::size_t i = 0; i < out.size(); ++i)
    out[i] = total += _counts[i].load(std::memory_order_relaxed);
  return out;
}

// `fresh` is built by the caller before the lock is taken and is simply destroyed when the series
// already exists.
template <class T>
T& MetricsRegistry::_metric(std::string_view name, std::string_view help,
                            const MetricLabels& labels, std::unique_ptr<T> fresh) {
  checkNames(name, labels);
  // An empty pointer of the right type is enough to learn which variant alternative T is.
  const std::size_t type = Metric(std::unique_ptr<T>()).index();
  std::lock_guard lock(_mutex);
  auto family = std::find_if(_families.begin(), _families.end(),
                             [&](const Family& f) { return f.name == name; });
  if (family == _families.end())
    family =
        _families.insert(_families.end(), Family{std::string(name), std::string(help), type, {}});
  else if (family->type != type)
    throw std::invalid_argument("metric " + std::string(name) + " is already a " +
                                std::string(kTypeNames[family->type]));

  // Labels are compared as an ordered list, so the same pairs in another order make a separate
  // series.
  for (Series& series : family->series) {
    if (series.labels != labels) continue;
    T& existing = *std::get<std::unique_ptr<T>>(series.metric);
    if constexpr (std::is_same_v<T, Histogram>)
      if (existing.bounds() != fresh->bounds())
        throw std::invalid_argument("histogram " + std::string(name) + " has other bounds");
    return existing;
  }
  // The reference is taken before the pointer moves into the series. It stays valid when the
  // vectors grow later, because they move the pointers and not the metrics.
  T& created = *fresh;
  family->series.push_back(Series{labels, std::move(fresh)});
  return created;
}

Counter& MetricsRegistry::counter(std::string_view name, std::string_view help,
                                  const MetricLabels& labels) {
  return _metric(name, help, labels, std::make_unique<Counter>());
}

Gauge& MetricsRegistry::gauge(std::string_view name, std::string_view help,
                              const MetricLabels& labels) {
  return _metric(name, help, labels, std::make_unique<Gauge>());
}

Histogram& MetricsRegistry::histogram(std::string_view name, std::string_view help,
                                      std::vector<double> bounds) {
  return _metric(name, help, {}, std::make_unique<Histogram>(std::move(bounds)));
}

// The lock keeps families and series from being added during the walk; it does not hold back
// updates of the values.
std::string MetricsRegistry::render() const {
  std::string out;
  std::lock_guard lock(_mutex);
  for (const Family& family : _families) {
    out += "# HELP " + family.name + ' ';
    appendEscaped(out, family.help, false);
    out += "\n# TYPE " + family.name + ' ' + std::string(kTypeNames[family.type]) + '\n';
    for (const Series& series : family.series) _render(out, family, series);
  }
  return out;
}

void MetricsRegistry::_render(std::string& out, const Family& family, const Series& series) {
  if (const auto* counter = std::get_if<std::unique_ptr<Counter>>(&series.metric)) {
    appendSample(out, family.name, series.labels, std::to_string((*counter)->value()));
  } else if (const auto* gauge = std::get_if<std::unique_ptr<Gauge>>(&series.metric)) {
    appendSample(out, family.name, series.labels, number((*gauge)->value()));
  } else {
    const Histogram& histogram = *std::get<std::unique_ptr<Histogram>>(series.metric);
    // The count is the +Inf bucket rather than a separate atomic, so that a scrape during an
    // observation still shows a count equal to its last bucket.
    const std::vector<std::uint64_t> counts = histogram.cumulativeCounts();
    const std::string bucket = family.name + "_bucket";
    for (std::size_t i = 0; i < counts.size(); ++i) {
      // A copy, so that each bucket line gets its own "le" label after the series' labels. With
      // bounds {0.1, 0.5} there are three lines: "0.1", "0.5" and "+Inf".
      MetricLabels labels = series.labels;
      labels.emplace_back("le", i < histogram.bounds().size() ? number(histogram.bounds()[i])
                                                              : std::string("+Inf"));
      appendSample(out, bucket, labels, std::to_string(counts[i]));
    }
    appendSample(out, family.name + "_sum", series.labels, number(histogram.sum()));
    appendSample(out, family.name + "_count", series.labels, std::to_string(counts.back()));
  }
}

}  // namespace ledrin::server
