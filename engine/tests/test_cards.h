#pragma once

// Cards written the way players write them, so a test's hand reads at a glance:
// parseCards("KH QH 10S 9C") is the king and queen of hearts, the ten of spades and the nine of
// clubs.

#include <sstream>
#include <stdexcept>
#include <string>

#include "ai/hand_mask.h"
#include "card.h"

namespace ledrin {

inline Card parseCard(const std::string& text) {
  if (text.size() < 2) throw std::invalid_argument("parseCard: " + text);
  const std::string rank = text.substr(0, text.size() - 1);
  const char suit = text.back();
  const std::string suits = "SCDH";
  const std::string ranks[] = {"9", "J", "Q", "K", "10", "A"};
  const auto suitAtText = suits.find(suit);
  for (int order = 0; order < kRankCount; ++order)
    if (ranks[order] == rank && suitAtText != std::string::npos)
      return Card{suitAt(int(suitAtText)), rankAt(order)};
  throw std::invalid_argument("parseCard: " + text);
}

inline Cards parseCards(const std::string& text) {
  std::istringstream words(text);
  Cards out;
  for (std::string word; words >> word;) out.push_back(parseCard(word));
  return out;
}

// The same cards as four suit masks.
inline SuitMasks masksOf(const std::string& text) {
  return HandMask::fromCards(parseCards(text)).suits;
}

}  // namespace ledrin
