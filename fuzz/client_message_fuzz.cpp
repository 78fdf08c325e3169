// Client frames as the server receives them: decoding either fails with a ProtocolException or
// gives a message that encodes and decodes to itself.

#include "errors.h"
#include "fuzz_input.h"
#include "protocol/messages.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace ledrin;
  try {
    const ClientMessage message = ClientMessage::decode(fuzz::asText(data, size));
    fuzz::require(ClientMessage::decode(message.encode()) == message, "client message round trip");
  } catch (const ProtocolException&) {
  }
  return 0;
}
