/*
 * Converts a breadcrumb to a JSON object and back, with the time written in UTC to the
 * millisecond.
 */
#include "breadcrumb.h"

namespace ledrin::kit {

QJsonObject Breadcrumb::toJson() const {
  return {{QStringLiteral("timestamp"), timestamp.toUTC().toString(Qt::ISODateWithMs)},
          {QStringLiteral("category"), category},
          {QStringLiteral("level"), level},
          {QStringLiteral("message"), message}};
}

std::optional<Breadcrumb> Breadcrumb::fromJson(const QJsonObject& json) {
  const QString category = json.value(QStringLiteral("category")).toString();
  // A missing category and one that is not a string both read as empty, so either is rejected
  // here.
  if (category.isEmpty()) return std::nullopt;
  return Breadcrumb{
      QDateTime::fromString(json.value(QStringLiteral("timestamp")).toString(), Qt::ISODateWithMs),
      category, json.value(QStringLiteral("level")).toString(),
      json.value(QStringLiteral("message")).toString()};
}

}  // namespace ledrin::kit
