/*
 * Carries a question from the engine to a person or a computer player and brings the answer back
 * as a Decision. For a person, requestFor builds the message to send, answerId gives the id that
 * ties a reply to its request, and decisionFrom turns the reply into the engine's value. For a
 * PlayerController, askPlayer puts the same Question directly and awaits the result. The functions
 * keep no state between calls.
 */
#include "decisions.h"

namespace ledrin::server {

namespace {

// Inheriting from every lambda and pulling in each call operator makes one overload set for
// std::visit. An exact parameter type wins over a `const auto&` lambda, which therefore works as
// the fallback wherever it stands.
template <class... F>
struct Overloaded : F... {
  using F::operator()...;
};
// C++20 deduces this from the aggregate's initialiser; clang 14 does not implement that yet.
template <class... F>
Overloaded(F...) -> Overloaded<F...>;

}  // namespace

DecisionRequest requestFor(const Question& question, std::int64_t id, int seat,
                           std::optional<int> currentHighSeat) {
  // There is no fallback lambda here, so a new alternative in Question fails to compile until it
  // has a request.
  return std::visit(
      Overloaded{
          [&](const BidContext& c) {
            return DecisionRequest(BidRequest::of(id, c, currentHighSeat));
          },
          [&](const HiddenGameContext& c) { return DecisionRequest(HiddenGameRequest::of(id, c)); },
          [&](const UnhideContext& c) { return DecisionRequest(UnhideRequest::of(id, c)); },
          [&](const DistributeQuestion& q) {
            return DecisionRequest(DistributeRequest::of(id, q.context));
          },
          [&](const DiscardContext& c) { return DecisionRequest(DiscardRequest::of(id, c)); },
          [&](const RaiseContext& c) { return DecisionRequest(RaiseRequest::of(id, seat, c)); },
          [&](const PlayContext& c) { return DecisionRequest(PlayRequest::of(id, c)); },
      },
      question);
}

// The case numbers are the positions in Question: reordering the variant without changing them
// makes std::get throw std::bad_variant_access. The question is taken by value and so lives in the
// coroutine's frame across suspension, but `player` is a reference and must outlive the task.
Task<Decision> askPlayer(PlayerController& player, Question question) {
  switch (question.index()) {
    case 0:
      co_return co_await player.bid(std::get<BidContext>(std::move(question)));
    case 1:
      co_return co_await player.wantsHiddenGame(std::get<HiddenGameContext>(std::move(question)));
    case 2:
      co_return co_await player.wantsToUnhide(std::get<UnhideContext>(std::move(question)));
    case 3:
      co_return co_await player.wantsToDistribute(
          std::get<DistributeQuestion>(std::move(question)).context);
    case 4:
      co_return co_await player.discard(std::get<DiscardContext>(std::move(question)));
    case 5:
      co_return co_await player.raiseContract(std::get<RaiseContext>(std::move(question)));
    default:
      co_return co_await player.play(std::get<PlayContext>(std::move(question)));
  }
}

std::optional<Decision> decisionFrom(const ClientMessage& answer) {
  return std::visit(Overloaded{
                        [](const BidAnswer& a) -> std::optional<Decision> { return a.bid(); },
                        [](const BoolAnswer& a) -> std::optional<Decision> { return a.value; },
                        [](const RaiseAnswer& a) -> std::optional<Decision> {
                          // Index 3 is std::optional<Points> in Decision and must follow that
                          // variant's order. The outer optional is filled even when the points are
                          // empty, so a raise answer without points stays distinct from a message
                          // that is no answer.
                          return Decision(std::in_place_index<3>, a.value);
                        },
                        [](const PlayAnswer& a) -> std::optional<Decision> { return a.play(); },
                        [](const DiscardAnswer& a) -> std::optional<Decision> { return a.gifts; },
                        [](const auto&) -> std::optional<Decision> { return std::nullopt; },
                    },
                    answer.value());
}

std::optional<std::int64_t> answerId(const ClientMessage& message) {
  return std::visit(Overloaded{
                        [](const BidAnswer& a) -> std::optional<std::int64_t> { return a.id; },
                        [](const BoolAnswer& a) -> std::optional<std::int64_t> { return a.id; },
                        [](const RaiseAnswer& a) -> std::optional<std::int64_t> { return a.id; },
                        [](const PlayAnswer& a) -> std::optional<std::int64_t> { return a.id; },
                        [](const DiscardAnswer& a) -> std::optional<std::int64_t> { return a.id; },
                        [](const auto&) -> std::optional<std::int64_t> { return std::nullopt; },
                    },
                    message.value());
}

}  // namespace ledrin::server
