#pragma once

// The pure rules of trick play, shared by the hand engine and the computer players' searches,
// which must reach the same verdicts.

#include <optional>
#include <span>
#include <string>

#include "card.h"
#include "marriage.h"
#include "rules.h"

namespace ledrin {

struct PlayedCard {
  int seat = 0;
  Card card;

  // "seat1:10♥".
  std::string text() const;
  friend constexpr bool operator==(const PlayedCard&, const PlayedCard&) = default;
};

// A seat's answer to `play`: the card and the marriage it declares with this lead, if any.
struct Play {
  Card card;
  std::optional<Suit> marriage;

  friend constexpr bool operator==(const Play&, const Play&) = default;
};

// One trick: at most one card per seat, kept inline so that copying a trick allocates nothing.
class Trick {
 public:
  Trick() = default;
  Trick(int leader, std::optional<Suit> trump) : leader(leader), trump(trump) {}

  int leader = 0;
  std::optional<Suit> trump;  // the trump in force for this trick

  std::span<const PlayedCard> plays() const { return {_plays.data(), std::size_t(_count)}; }
  int size() const { return _count; }
  bool empty() const { return _count == 0; }
  void add(int seat, Card card) { _plays[_count++] = PlayedCard{seat, card}; }

  std::optional<Suit> ledSuit() const;
  std::optional<PlayedCard> winner() const;
  int points() const;

  friend bool operator==(const Trick& a, const Trick& b) {
    return a.leader == b.leader && a.trump == b.trump && std::ranges::equal(a.plays(), b.plays());
  }

 private:
  PerSeat<PlayedCard> _plays{};
  int _count = 0;
};

// Whether `challenger` beats `best` in a trick led in `led` with `trump` in force.
bool beats(Card challenger, Card best, Suit led, std::optional<Suit> trump);

// What narrows a seat's choice below its whole hand, so that a refused card can be explained.
enum class PlayLimit {
  none,
  followSuit,     // the led suit is held
  trumpWhenVoid,  // void in the led suit, trumps held, and the rules make trumping compulsory
  borrowedTrump,  // leading, and the rules keep another seat's declared trump from being led
};

struct LegalPlays {
  Cards cards;
  PlayLimit limit = PlayLimit::none;
};

// The cards of `hand` that may be played to a trick someone else led: the led suit if held; else,
// when trumping is compulsory and a trump is set, the trumps if held; else any card. Nobody is
// obliged to beat the cards already played.
LegalPlays followOptions(const Cards& hand, const Trick& trick, const GameRules& rules);
inline Cards legalFollows(const Cards& hand, const Trick& trick, const GameRules& rules) {
  return followOptions(hand, trick, rules).cards;
}

// The cards a seat may lead: all of them, except that with `forbidLeadingBorrowedTrump` a seat
// that did not declare the trump leads trumps only when it holds nothing else.
LegalPlays leadOptions(const Cards& hand, int seat, std::optional<Suit> trump,
                       std::optional<int> trumpDeclarerSeat, const GameRules& rules);
inline Cards legalLeads(const Cards& hand, int seat, std::optional<Suit> trump,
                        std::optional<int> trumpDeclarerSeat, const GameRules& rules) {
  return leadOptions(hand, seat, trump, trumpDeclarerSeat, rules).cards;
}

// The lead's options while `trick` is empty (its trump is the one in force), else the follow's.
LegalPlays playOptions(const Cards& hand, const Trick& trick, int seat,
                       std::optional<int> trumpDeclarerSeat, const GameRules& rules);

}  // namespace ledrin
