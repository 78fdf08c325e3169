/*
 * Derives the interface scale from a screen's size, the site address from a language code and the
 * readable form of an address; no function here keeps state.
 */
#include "constants.h"

#include <algorithm>

namespace ledrin::app {

double Constants::scaleForScreen(double width, double height) {
  // A 1480 × 630 screen gives min(2.0, 1.5) = 1.5; one smaller than 740 × 420 stays at 1.0.
  return std::clamp(std::min(width / 740.0, height / 420.0), 1.0, kMaxCardScale);
}

QUrl Constants::websiteFor(const QString& languageCode) {
  const QUrl site(QString::fromLatin1(kWebsite));
  return languageCode == QLatin1String("ru") ? site.resolved(QUrl(QStringLiteral("ru/"))) : site;
}

QString Constants::displayAddress(const QUrl& url) {
  QString text = url.toString(QUrl::RemoveScheme);
  while (text.startsWith(QLatin1Char('/'))) text.remove(0, 1);
  while (text.endsWith(QLatin1Char('/'))) text.chop(1);
  return text;
}

QString Constants::version() {
  return QStringLiteral(LEDRIN_VERSION);
}

QString Constants::buildNumber() {
  return QStringLiteral(LEDRIN_BUILD_NUMBER);
}

}  // namespace ledrin::app
