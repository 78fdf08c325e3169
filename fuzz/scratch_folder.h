#pragma once

// For the targets whose reader takes a file: a private folder per fuzzing process (libFuzzer's
// workers run side by side), emptied before each input is written into it, and removed at exit.

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <system_error>

namespace ledrin::fuzz {

class ScratchFolder {
 public:
  ScratchFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "ledrin-fuzz-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    _path = pattern;
  }
  ~ScratchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(_path, ignored);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::filesystem::path& path() const { return _path; }

  // Removes whatever the previous input and its reader left.
  void clear() const {
    for (const auto& entry : std::filesystem::directory_iterator(_path))
      std::filesystem::remove_all(entry.path());
  }

  std::filesystem::path write(std::string_view name, std::string_view bytes) const {
    const std::filesystem::path file = _path / name;
    std::ofstream(file, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
    return file;
  }

 private:
  std::filesystem::path _path;
};

// The process's folder, cleared: one per process, made at the first input.
inline const ScratchFolder& freshScratchFolder() {
  static const ScratchFolder folder;
  folder.clear();
  return folder;
}

}  // namespace ledrin::fuzz
