#pragma once

// Fixtures of the protocol tests: a seat that passes every question on to a computer player and
// keeps each context with the answer given, which is what a server sees of a match, and matches
// of such seats under the house rules that reach every kind of question.

#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "ai/classic_ai.h"
#include "controller.h"
#include "match_engine.h"
#include "observer.h"
#include "random_seat.h"
#include "rules.h"

namespace ledrin {

template <class Context, class Answer>
struct Asked {
  Context context;
  Answer answer;
};

// Computer seats answer at once, so each answer is taken here and kept beside its question.
class KeepingSeat : public PlayerController {
 public:
  KeepingSeat(int seat, std::shared_ptr<PlayerController> player)
      : seat(seat), _player(std::move(player)) {}

  const int seat;  // a raise context does not name its seat
  std::function<void(const BidContext&)> beforeBid;

  std::vector<Asked<BidContext, Bid>> bids;
  std::vector<Asked<HiddenGameContext, bool>> hiddenGames;
  std::vector<Asked<UnhideContext, bool>> unhides;
  std::vector<Asked<DiscardContext, bool>> distributions;
  std::vector<Asked<DiscardContext, CardGifts>> discards;
  std::vector<Asked<RaiseContext, std::optional<Points>>> raises;
  std::vector<Asked<PlayContext, Play>> plays;

  Task<Bid> bid(BidContext context) override {
    if (beforeBid) beforeBid(context);
    return _keep(bids, std::move(context), [&](auto c) { return _player->bid(c); });
  }
  Task<bool> wantsHiddenGame(HiddenGameContext context) override {
    return _keep(hiddenGames, std::move(context),
                 [&](auto c) { return _player->wantsHiddenGame(c); });
  }
  Task<bool> wantsToUnhide(UnhideContext context) override {
    return _keep(unhides, std::move(context), [&](auto c) { return _player->wantsToUnhide(c); });
  }
  Task<bool> wantsToDistribute(DiscardContext context) override {
    return _keep(distributions, std::move(context),
                 [&](auto c) { return _player->wantsToDistribute(c); });
  }
  Task<CardGifts> discard(DiscardContext context) override {
    return _keep(discards, std::move(context), [&](auto c) { return _player->discard(c); });
  }
  Task<std::optional<Points>> raiseContract(RaiseContext context) override {
    return _keep(raises, std::move(context), [&](auto c) { return _player->raiseContract(c); });
  }
  Task<Play> play(PlayContext context) override {
    return _keep(plays, std::move(context), [&](auto c) { return _player->play(c); });
  }

 private:
  template <class Context, class Answer, class Ask>
  static Task<Answer> _keep(std::vector<Asked<Context, Answer>>& kept, Context context, Ask ask) {
    Answer answer = runSync(ask(context));
    kept.push_back({std::move(context), answer});
    return Task<Answer>::ready(std::move(answer));
  }

  std::shared_ptr<PlayerController> _player;
};

// Rules under which random players meet every question and every kind of event: the hidden game
// and abandoning it (reopening the auction), golden deals with distribution and raises in them,
// the four-aces bonus, marriages from the first lead, the throw-in after the widow, and gifts
// passed face down.
inline GameRules everyQuestionRules() {
  GameRules rules;
  rules.allowHiddenGame = true;
  rules.allowUnhide = true;
  rules.allowDistributeInHiddenGame = true;
  rules.goldenRingEnabled = true;
  rules.goldenRingPeriod = 2;
  rules.allowDistributeInGolden = true;
  rules.allowRaiseInGolden = true;
  rules.fourAcesLeadBonus = true;
  rules.trumpsFromFirstMoveEnabled = true;
  rules.reshuffleOnFourNinesAfterWidow = true;
  rules.revealDiscardToTable = false;
  return rules;
}

struct KeptMatch {
  PerSeat<std::shared_ptr<KeepingSeat>> seats;
  MatchResult result;
};

// One whole match under `rules`, every seat kept: the first `classicSeats` seats are played by
// the rule-based computer player at its lowest level, the others by random players.
// `onHandStart` and `beforeBid` are handed on when given.
inline KeptMatch playKeptMatch(const GameRules& rules, std::int64_t seed, int classicSeats,
                               std::shared_ptr<GameObserver> observer,
                               MatchEngine::HandStartCallback onHandStart = nullptr,
                               std::function<void(const BidContext&)> beforeBid = nullptr) {
  KeptMatch match;
  Seats seats;
  for (int seat = 0; seat < kSeatCount; ++seat) {
    const GameRandom random(seed * 10 + seat);
    std::shared_ptr<PlayerController> player;
    if (seat < classicSeats)
      player = std::make_shared<ClassicAi>(0, random);
    else
      player = std::make_shared<RandomSeat>(random);
    match.seats[seat] = std::make_shared<KeepingSeat>(seat, std::move(player));
    match.seats[seat]->beforeBid = beforeBid;
    seats[seat] = match.seats[seat];
  }
  MatchEngine engine(seats, std::move(observer), std::move(onHandStart), std::nullopt,
                     GameRandom(seed), rules);
  match.result = runSync(engine.run());
  return match;
}

}  // namespace ledrin
