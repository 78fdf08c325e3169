// A sequence of server frames as a client receives them, one per line: each is decoded, and the
// fair-deal record is kept as the network match driver keeps it (the commitment of "gameStarted",
// every hand dealt, a resync's repeated deal left out); a "seedReveal" runs the client's check of
// the deals for each seat. Decoding may refuse a frame (the driver logs it and goes on); the check
// must give an outcome for any reveal, commitment and hands, never throw or crash.
//
// The driver itself drives the Qt Quick table, which a fuzzer cannot run headless at speed; this
// is the layer below it that takes the frames.

#include <optional>
#include <string>
#include <vector>

#include "errors.h"
#include "fuzz_input.h"
#include "protocol/deal_proof.h"
#include "protocol/messages.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace ledrin;
  std::optional<std::string> commitment;
  GameRules rules;
  std::vector<Cards> handsDealt;
  bool resyncing = false;
  fuzz::forEachLine(fuzz::asText(data, size), [&](std::string_view frame) {
    std::optional<ServerMessage> message;
    try {
      message = ServerMessage::decode(frame);
    } catch (const ProtocolException&) {
      return;
    }
    if (const auto* started = message->get<GameStartedMsg>()) {
      commitment = started->seedCommitment;
      rules = started->rules;
    } else if (message->get<ResyncStartMsg>()) {
      resyncing = true;
    } else if (message->get<ResyncEndMsg>()) {
      resyncing = false;
    } else if (const auto* event = message->get<GameEventMsg>()) {
      const auto* deal = event->event.get<DealEvent>();
      const bool replayed =
          deal && resyncing && !handsDealt.empty() && handsDealt.back() == deal->hand;
      if (deal && !replayed) handsDealt.push_back(deal->hand);
    } else if (const auto* reveal = message->get<SeedRevealMsg>(); reveal && commitment) {
      for (int seat = 0; seat < kSeatCount; ++seat) {
        const DealCheck check =
            checkDeals(DealSeed{reveal->seed, reveal->salt}, *commitment, rules, seat, handsDealt);
        fuzz::require(check.outcome != DealCheck::Outcome::handMismatch ||
                          (check.firstBadHand >= 1 && check.firstBadHand <= int(handsDealt.size())),
                      "a mismatched hand is one of the hands dealt");
      }
    }
  });
  return 0;
}
