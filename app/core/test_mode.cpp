/*
 * Keeps one process-wide flag that resolve sets and isTestInstall reads; it is false until resolve
 * has run. The command-line switch is looked at first, so it counts even when the executable's
 * directory is unknown.
 */
#include "test_mode.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFileInfo>

namespace ledrin::app {

namespace {

bool testInstall = false;

}  // namespace

void TestMode::resolve(const QStringList& arguments, const QString& applicationDir) {
  if (arguments.contains(QLatin1String("--test-install"))) {
    testInstall = true;
    return;
  }
  if (applicationDir.isEmpty()) {
    qWarning().noquote() << "[test-mode] could not identify the installer: "
                            "the application's directory is unknown";
    testInstall = false;
    return;
  }
  testInstall = inBuildTree(applicationDir);
}

void TestMode::resolve() {
  resolve(QCoreApplication::arguments(), QCoreApplication::applicationDirPath());
}

bool TestMode::isTestInstall() {
  return testInstall;
}

bool TestMode::inBuildTree(const QString& applicationDir) {
  QDir dir(applicationDir);
  // For /src/build/app/bin this looks in bin, app and build, but not in src.
  for (int up = 0; up <= 2; ++up) {
    if (QFileInfo::exists(dir.filePath(QStringLiteral("CMakeCache.txt")))) return true;
    if (!dir.cdUp()) return false;
  }
  return false;
}

}  // namespace ledrin::app
