/*
 * Derives each deck from the seed, the salt and a deal number, and replays a match to compare one
 * seat's hands with those it received. checkDeals tests the commitment first, then rebuilds decks
 * through dealDeck, which shuffles with a fresh DealStream.
 */
#include "deal_proof.h"

#include <stdexcept>
#include <utility>

#include "../deck.h"
#include "../match_engine.h"

namespace ledrin {

namespace {

// The tags keep the commitment's input and the deal stream's inputs apart, and name the scheme's
// version: a changed scheme gets new tags.
constexpr std::string_view kSeedTag = "ledrin-seed-v1";
constexpr std::string_view kDeckTag = "ledrin-deck-v1";

}  // namespace

std::string DealSeed::commitment() const {
  return lowerHex(sha256(std::string(kSeedTag) + '|' + std::to_string(seed) + '|' + salt));
}

DealStream::DealStream(const DealSeed& seed, int k)
    : _prefix(std::string(kDeckTag) + '|' + std::to_string(seed.seed) + '|' + seed.salt + '|' +
              std::to_string(k) + '|') {
  if (k < 0) throw std::invalid_argument("deal number must not be negative");
}

int DealStream::nextByte() {
  // True on the first call too, as _used starts at the block's size.
  if (_used == _block.size()) {
    _block = sha256(_prefix + std::to_string(_blocks++));
    _used = 0;
  }
  return _block[_used++];
}

int DealStream::below(int n) {
  // For n = 24, 256 % 24 is 16 and the limit 240: bytes 240 to 255 are redrawn, leaving ten bytes
  // for each result.
  const int limit = 256 - 256 % n;
  for (;;) {
    const int byte = nextByte();
    if (byte < limit) return byte % n;
  }
}

Cards dealDeck(const DealSeed& seed, int k) {
  DealStream stream(seed, k);
  Cards deck = Deck::ordered();
  for (int top = kDeckSize - 1; top > 0; --top) std::swap(deck[top], deck[stream.below(top + 1)]);
  return deck;
}

DealCheck checkDeals(const DealSeed& revealed, std::string_view commitment, const GameRules& rules,
                     int seat, const std::vector<Cards>& handsDealt) {
  if (revealed.commitment() != commitment) return {DealCheck::Outcome::commitmentMismatch, 0};
  // Runs on across hands because thrown-back decks use up numbers too: if deck 0 is thrown back
  // and deck 1 kept, the second hand starts from deck 2.
  int next = 0;
  for (std::size_t hand = 0; hand < handsDealt.size(); ++hand) {
    Deal deal = Deal::fromDeck(dealDeck(revealed, next++));
    for (int thrownBack = 0;
         !dealAcceptable(deal, rules) && thrownBack < MatchEngine::kMaxRejectedDeals; ++thrownBack)
      deal = Deal::fromDeck(dealDeck(revealed, next++));
    if (seat < 0 || seat >= int(deal.hands.size()) || deal.hands[seat] != handsDealt[hand])
      return {DealCheck::Outcome::handMismatch, int(hand) + 1};
  }
  return {};
}

}  // namespace ledrin
