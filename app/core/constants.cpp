#include "constants.h"

#include <algorithm>

namespace ledrin::app {

double Constants::scaleForScreen(double width, double height) {
  return std::clamp(std::min(width / 740.0, height / 420.0), 1.0, 1.2);
}

QUrl Constants::websiteFor(const QString& languageCode) {
  const QUrl site(QString::fromLatin1(kWebsite));
  return languageCode == QLatin1String("ru") ? site.resolved(QUrl(QStringLiteral("ru/"))) : site;
}

}  // namespace ledrin::app
