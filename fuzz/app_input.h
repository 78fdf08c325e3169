#pragma once

// For the targets over the application's own readers (Qt Core): the readers log every file they
// refuse, which would flood the fuzzer's output and slow it down tenfold, so Qt's messages are
// dropped; and paths go to Qt as QString.

#include <QString>
#include <QtGlobal>
#include <filesystem>

namespace ledrin::fuzz {

inline void silenceQt() {
  static const bool silenced = [] {
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    return true;
  }();
  (void)silenced;
}

inline QString qtPath(const std::filesystem::path& path) {
  return QString::fromStdString(path.string());
}

}  // namespace ledrin::fuzz
