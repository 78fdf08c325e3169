#pragma once

// The seven questions the engine asks a seat, as one value the room can hold while a person
// thinks: the request that goes out, the computer's answer when the person is away or silent,
// and the engine's decision built from a person's answer.

#include <cstdint>
#include <optional>
#include <variant>

#include "controller.h"
#include "protocol/messages.h"
#include "task.h"

namespace ledrin::server {

// The distribution question and the discard share their context; the tag tells them apart.
struct DistributeQuestion {
  DiscardContext context;
};

using Question = std::variant<BidContext, HiddenGameContext, UnhideContext, DistributeQuestion,
                              DiscardContext, RaiseContext, PlayContext>;
using Decision = std::variant<Bid, bool, CardGifts, std::optional<Points>, Play>;

// The request for `question` to `seat` with this id; `currentHighSeat` feeds the bid request only.
DecisionRequest requestFor(const Question& question, std::int64_t id, int seat,
                           std::optional<int> currentHighSeat);

// The answer `player` gives to `question`.
Task<Decision> askPlayer(PlayerController& player, Question question);

// The engine's decision from a person's answer that `answerProblem` accepted for the request.
// None for a message that is no answer.
std::optional<Decision> decisionFrom(const ClientMessage& answer);

// The id an answer echoes, or none for a message that is no answer.
std::optional<std::int64_t> answerId(const ClientMessage& message);

}  // namespace ledrin::server
