// The server's configuration file: reading it either fails with std::invalid_argument (the
// program prints it and stops) or gives a configuration, whose check for problems then runs as
// the program runs it.

#include <stdexcept>

#include "errors.h"
#include "fuzz_input.h"
#include "scratch_folder.h"
#include "server_config.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace ledrin;
  const auto file = fuzz::freshScratchFolder().write("server.json", fuzz::asText(data, size));
  try {
    const server::ServerConfig config = server::ServerConfig::fromFile(file);
    config.problem();
  } catch (const std::invalid_argument&) {
  } catch (const FormatException&) {
  }
  return 0;
}
