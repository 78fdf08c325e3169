#pragma once

// Whether this copy of the application is a test installation, which offers the hidden test
// panel. A desktop copy has no installing store to ask, so a copy run from its build tree or
// started with "--test-install" counts as a test installation, and an installed copy does not.

#include <QString>
#include <QStringList>

namespace ledrin::app {

class TestMode {
 public:
  // Sets the process-wide flag from the command line and the directory of the executable.
  // When the directory is unknown, logs "[test-mode] could not identify the installer: " with
  // the reason and counts the copy as an installed one.
  static void resolve(const QStringList& arguments, const QString& applicationDir);
  // `resolve` for the running application; call it after the QCoreApplication exists.
  static void resolve();
  static bool isTestInstall();

  // A build tree: the directory, or one of the two above it, holds a CMakeCache.txt.
  static bool inBuildTree(const QString& applicationDir);
};

}  // namespace ledrin::app
