#pragma once

// A breadcrumb: one short note of what the application did before a crash (a screen change, a
// log line). The last few travel with every crash event.

#include <QDateTime>
#include <QJsonObject>
#include <QString>
#include <optional>

namespace ledrin::kit {

struct Breadcrumb {
  QDateTime timestamp;  // UTC
  QString category;     // "navigation", "log", "http", …
  QString level;        // "debug", "info", "warning", "error" or "fatal"
  QString message;

  // {"timestamp": ISO 8601 with milliseconds, "category", "level", "message"}.
  QJsonObject toJson() const;
  // nullopt when the object lacks a category.
  static std::optional<Breadcrumb> fromJson(const QJsonObject& json);

  friend bool operator==(const Breadcrumb&, const Breadcrumb&) = default;
};

}  // namespace ledrin::kit
