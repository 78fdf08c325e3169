#pragma once

// Screen constants shared by the pages and the table.

#include <QString>
#include <QUrl>

namespace ledrin::app {

struct Constants {
  // The application's web site; the Russian version lives under "/ru/".
  static constexpr const char* kWebsite = "https://ledrin.app/";
  static constexpr const char* kLegalNotice = "https://ledrin.app/impressum/";

  // The largest card scale: on a desktop screen the table fills the window up to cards twice their
  // base size, beyond which they would only crowd the dialogs between them.
  static constexpr double kMaxCardScale = 2.0;
  // The UI scale for a screen of that logical size: the smaller of width ÷ 740 and
  // height ÷ 420, clamped to 1.0 .. kMaxCardScale.
  static double scaleForScreen(double width, double height);
  // The web site in Russian for "ru", else the default version.
  static QUrl websiteFor(const QString& languageCode);
  // The address as a person reads it: without the scheme and the closing slash.
  static QString displayAddress(const QUrl& url);

  // The application's version ("1.0.0") and the build number of its package, fixed at build time.
  static QString version();
  static QString buildNumber();
};

}  // namespace ledrin::app
